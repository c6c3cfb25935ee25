#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class GalleryFilterBox;
class QCheckBox;
class QSortFilterProxyModel;
class QStandardItemModel;
class QVUXTableView;
struct DatumTransformation;

/// Lists the datum transformations, each in both directions, to be filtered, inspected and picked.
class VUXPROMPTER_EXPORT QVUXTransformationGallery : public QVUXDialog
{
    Q_OBJECT

public:
    enum class Mode {
        Pick = 0,
        Browse = 1, ///< No OK button; a double click shows the properties.
    };

    /// When picking, only \a allowedNames are listed until the user asks for all. The first row
    /// whose name begins with \a currentName becomes the current one.
    QVUXTransformationGallery(Mode mode, const QStringList &allowedNames,
                              const QString &currentName, QWidget *parent);

    /// Empty without a current row.
    QString selectedTransformationName() const;

protected:
    void loadSettings() override;
    void saveSettings() override;
    void showEvent(QShowEvent *event) override;

private slots:
    void showProperties();
    void onShowAll(int state);
    void updateFilter();
    void updateButtonStates();

private:
    void loadTransformations();
    void appendRow(const DatumTransformation &transformation, int position, bool reversed);
    void createWidgets(Mode mode);
    void restrictTo(const QStringList &names);
    void showName(const QString &name, Qt::MatchFlags flags = Qt::MatchExactly);

    QStandardItemModel *const model_;
    QSortFilterProxyModel *const nameFilter_;
    QSortFilterProxyModel *const textFilter_;
    QVUXTableView *view_ = nullptr;
    GalleryFilterBox *filterBox_ = nullptr;
    QCheckBox *showAll_ = nullptr;
    QPushButton *propertiesButton_ = nullptr;
    QPushButton *okButton_ = nullptr;
};

#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxplatform_export.h"

class CoordSysTableModel;
class GalleryFilterBox;
class QVUXTableView;
class QLabel;

/// Lists every coordinate system, to be filtered, inspected and picked from.
///
///     QVUXCoordSysGallery gallery(QVUXCoordSysGallery::Mode::Pick, parent);
///     gallery.setCurrentCoordSys(name);
///     if (gallery.exec() == QDialog::Accepted)
///         name = gallery.selectedCoordSys();
class VUXPLATFORM_EXPORT QVUXCoordSysGallery : public QVUXDialog
{
    Q_OBJECT

public:
    enum class Mode {
        Pick = 0,
        Browse = 1, ///< Nothing is picked; a double click shows the properties.
        Proj = 2,   ///< Picks among PROJ's own systems.
    };

    explicit QVUXCoordSysGallery(Mode mode, QWidget *parent = nullptr);

    /// Clears the filter and goes to the system, or to the first row when \a name is empty. A
    /// definition that the list lacks (a PROJ string, WKT, an URN) is shown as the user's own, with
    /// no row current, and is what OK keeps until a row is picked.
    void setCurrentCoordSys(const QString &name);
    /// The name in the current row, in Proj mode its display string. Without a row, the user's own
    /// definition as it was given, else empty.
    QString selectedCoordSys() const;

protected:
    CoordSysTableModel *model() const { return model_; }

    /// Whether OK would pick something.
    virtual bool hasChoice() const;
    virtual void onDoubleClicked(const QModelIndex &index);
    void updateButtonStates();

    void loadSettings() override;
    void saveSettings() override;
    void showEvent(QShowEvent *event) override;

private:
    void layOut();
    QString currentName() const;
    void updateFilter();
    void showProperties();

    const Mode mode_;
    CoordSysTableModel *const model_;
    QVUXTableView *const view_;
    GalleryFilterBox *const filter_;
    QPushButton *propertiesButton_ = nullptr;
    QPushButton *okButton_ = nullptr;
    QLabel *ownDefinitionLabel_ = nullptr;
    QString ownDefinition_;
};

#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

/// Edits the grid files of one grid-based datum transformation (file, direction and grid type per
/// row) and picks the transformation that is used where its grids do not reach.
///
///     QVUXGridFileDialog dialog(name, allNames, fallback, types, this);
///     dialog.setGridFiles(files);
///     if (dialog.exec() == QDialog::Accepted) use(dialog.gridFiles(), dialog.fallbackXform());
class VUXPROMPTER_EXPORT QVUXGridFileDialog : public QVUXDialog
{
    Q_OBJECT

public:
    struct GridFile
    {
        /// A file in the home folder's Reproject folder is "./" and the path below it, in native
        /// separators; any other file is an absolute path.
        QString path;
        bool forward = true;
        QString type;

        bool operator==(const GridFile &) const = default;
    };

    struct GridType
    {
        QString name;
        QString description;
        QString extension; ///< Without the dot.
    };

    static constexpr char kForward[] = "FORWARD";
    static constexpr char kReverse[] = "REVERSE";
    static constexpr char kFallbackParameter[] = "FALLBACK";

    QVUXGridFileDialog(const QString &transformation, const QStringList &transformations,
                       const QString &fallback, const QList<GridType> &gridTypes,
                       QWidget *parent = nullptr);
    ~QVUXGridFileDialog() override;

    void setGridFiles(const QList<GridFile> &files);
    QList<GridFile> gridFiles() const;
    QString fallbackXform() const;

    /// A path below the Reproject folder made absolute and canonical: empty when no such file
    /// exists. An absolute path is returned as it is.
    static QString toFullPath(const QString &path);
    /// A path below the Reproject folder as "./" and the path below it; any other as it is.
    static QString toRelativePath(const QString &path);

private slots:
    void onGridTableChanged();

private:
    void setupUi(const QString &transformation, const QStringList &transformations,
                 const QString &fallback);
    QWidget *createGridTable();
    QWidget *createFallbackView(const QStringList &transformations, const QString &fallback);
    void updateOkButton();

    struct Private;
    std::unique_ptr<Private> d_;
};

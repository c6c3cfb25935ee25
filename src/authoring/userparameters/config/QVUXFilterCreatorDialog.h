#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QStringList>

class QStandardItemModel;
class QVUXCoordSysGalleryMultiSelect;
class QVUXFormatGalleryMultiSelect;

namespace ui::param::def {
class IUIContext;
}

/// Edits the configuration of a choice that shows one text and stores another. Rows are typed, or
/// taken from a dataset, the coordinate systems or the formats.
///
///     QVUXFilterCreatorDialog dialog("Metres,m%US<space>Feet,ftUS", context, this);
///     if (dialog.exec() == QDialog::Accepted)
///         use(dialog.getConfigString());
class VUXPROMPTER_EXPORT QVUXFilterCreatorDialog : public QVUXDialog
{
    Q_OBJECT

public:
    /// \a context may be null.
    QVUXFilterCreatorDialog(const QString &config, ui::param::def::IUIContext *context,
                            QWidget *parent = nullptr);

    QString getConfigString() const;
    /// Drops the entries that are not one display name and one value.
    void setConfigString(const QString &config);

    /// Display names and values in turn, in the order in which the rows were added.
    QStringList tableData() const;
    void setTableData(const QStringList &cells, bool append);

public slots:
    /// Refuses while a cell holds "%".
    void accept() override;

    void import();
    void addCoordinateSystem();
    void addSrcFormat();
    void addDstFormat();

private:
    void setupUi();
    QPushButton *createImportButton();
    void addFormat(QVUXFormatGalleryMultiSelect *gallery);
    void addRows(const QStringList &values, const QStringList &displayNames);

    ui::param::def::IUIContext *const context_;
    QStandardItemModel *const model_;
    QVUXCoordSysGalleryMultiSelect *coordSysGallery_ = nullptr;
    QVUXFormatGalleryMultiSelect *srcFormatGallery_ = nullptr;
    QVUXFormatGalleryMultiSelect *dstFormatGallery_ = nullptr;
};

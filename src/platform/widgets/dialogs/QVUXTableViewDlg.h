#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxplatform_export.h"

class QStandardItemModel;

/// Edits a flat list as a table of a few columns, row by row: with two columns the list is
/// code, description, code, description... A blank last row takes a new entry.
///
///     QVUXTableViewDlg dialog({"a", "b"}, {"Items"}, 1, true, "Values", "Enter values:", parent);
///     if (dialog.exec() == QDialog::Accepted)
///         list = dialog.data();
class VUXPLATFORM_EXPORT QVUXTableViewDlg : public QVUXDialog
{
    Q_OBJECT
public:
    QVUXTableViewDlg(const QStringList &items, const QStringList &headers, int columns,
                     bool editable, const QString &title, const QString &prompt,
                     QWidget *parent = nullptr);

    /// The rows that hold anything, in order, each with all its cells.
    QStringList data() const;

private:
    QStandardItemModel *model_;
};

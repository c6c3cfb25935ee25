#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"

#include <QStringList>

class QGroupBox;
class QStringListModel;
class QVUXDisclosureGroupBox;
class QVUXLineEdit;

namespace ui::param::def {
class IUIContext;
}

/// Edits a list of texts, such as the choices of a parameter.
class QVUXListEntryDlg : public QVUXDialog
{
    Q_OBJECT

public:
    /// \a context may be null.
    QVUXListEntryDlg(ui::param::def::IUIContext *context, QWidget *parent);

    void setListTitle(const QString &title);
    void setImportVisible(bool visible);

    /// Leaves out the rows that were left blank.
    QStringList items() const;
    void setItems(const QStringList &items);

    /// Offers to show the list as a tree, which it is already unless \a delimiter is empty.
    void offerTree(const QString &delimiter);
    /// Empty unless the list is to be a tree.
    QString treeDelimiter() const;

private:
    void createTreeBox();
    void createListBox();
    void import();

    ui::param::def::IUIContext *const context_;
    QStringListModel *const model_;
    QVUXDisclosureGroupBox *const useTreeBox_;
    QVUXLineEdit *const delimiterEdit_;
    QGroupBox *const listBox_;
    QPushButton *const importButton_;
};

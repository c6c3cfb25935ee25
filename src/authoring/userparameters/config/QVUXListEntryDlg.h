#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"

#include <QStringList>

class QGroupBox;
class QLabel;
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
    /// Tells the user when an item is a word that a list of choices reads as something else.
    void warnOfChoiceWords();

private:
    void createTreeBox();
    void createListBox();
    void import();
    /// A definition line can't hold an item with a line break, so OK waits until there is none.
    void checkItems();

    ui::param::def::IUIContext *const context_;
    QStringListModel *const model_;
    QVUXDisclosureGroupBox *const useTreeBox_;
    QVUXLineEdit *const delimiterEdit_;
    QGroupBox *const listBox_;
    QPushButton *const importButton_;
    QLabel *const message_;
    QPushButton *okButton_ = nullptr;
    bool warnsOfChoiceWords_ = false;
};

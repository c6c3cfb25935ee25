/*
 * Operates a user parameter dialog and its tables and menus by looking up the controls by name at
 * the time of each call. UserParameterFields only borrows the dialog, which must outlive it; the
 * free functions take a widget and find its table or menu button the same way.
 */
#pragma once

#include "authoring/userparameters/QVUXPublishedParameterDlg.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "support/FormTestSupport.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace vuxtest {

/// Operates the user parameter dialog.
struct UserParameterFields
{
    QVUXPublishedParameterDlg &dialog;

    QComboBox *types() const { return child<QComboBox>(dialog, "Type"); }
    QLineEdit *name() const { return child<QLineEdit>(dialog, "Name"); }
    QLineEdit *prompt() const { return child<QLineEdit>(dialog, "Prompt"); }
    QLineEdit *config() const { return child<QLineEdit>(dialog, "Config"); }
    QCheckBox *published() const { return child<QCheckBox>(dialog, "P&ublished"); }
    QCheckBox *required() const { return child<QCheckBox>(dialog, "&Required"); }
    QVUXParameter *defaultValue() const
    {
        return child<QVUXStackedParameter>(dialog)->currentParameter();
    }

    void chooseType(const QString &text) const
    {
        // A combo box that cannot be edited ignores a text it does not list, so a misspelt type
        // would leave the old one chosen. A failed ASSERT returns from this function only, and the
        // calling test goes on.
        ASSERT_GE(types()->findText(text), 0) << text;
        types()->setCurrentText(text);
    }
    void editConfig() const { click(child<QAbstractButton>(dialog, "Config")); }
    bool okEnabled() const { return button(dialog, QDialogButtonBox::Ok)->isEnabled(); }
};

inline QAbstractItemModel *tableOf(const QWidget &dialog)
{
    return child<QTableView>(dialog)->model();
}

inline void setCell(const QWidget &dialog, int row, int column, const QString &text)
{
    QAbstractItemModel *table = tableOf(dialog);
    ASSERT_TRUE(table->setData(table->index(row, column), text));
}

/// An entry of the menu of the push button of that name, as it is when the menu opens.
inline QAction *buttonMenuEntry(const QWidget &dialog, const QString &name, const QString &text)
{
    QMenu *menu = child<QPushButton>(dialog, name)->menu();
    // Emitted by hand, so that slots which fill or update the menu on opening run without a popup
    // that would wait for input.
    emit menu->aboutToShow();
    for (QAction *action : menu->actions()) {
        // Works on the copy that text() returns, so "&Delete" matches "Delete" and the action
        // keeps its mnemonic.
        if (action->text().remove('&') == text)
            return action;
    }
    throw std::runtime_error("no such menu entry: " + text.toStdString());
}

} // namespace vuxtest

/*
 * Checks the Toolbar options page together with the QVUXToolBarManager of a host window.
 * HostWindow supplies a real tool bar, and passing its window as the dialog's parent is what makes
 * the page's editor usable; without it the editor is disabled. Edits made in the page's lists are
 * followed both into the stored layout and onto the host's tool bar. A layout is a list of action
 * names, so the stored value, the default and shownActions can be compared directly.
 */
#include "OptionsFixture.h"

#include "settings/LMHSettingsToolBar.h"
#include "settings/OptionsDialogBuilder.h"
#include "settings/toolbar/QVUXEditToolBarWidget.h"
#include "settings/toolbar/QVUXToolBarManager.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QToolBar>

using namespace vuxtest;
using namespace optionstest;

namespace {

// A "-" stands for a separator. "stop" is left out, so it is there to be added from the available
// actions.
const QStringList kDefaultLayout = {"open", "save", "-", "run"};

/// A host window whose tool bar a manager keeps.
struct HostWindow
{
    HostWindow()
    {
        for (const char *name : {"open", "save", "run", "stop"}) {
            // The text carries an ampersand and dots, the object name does not. Layouts use the
            // object name, and selectRow finds rows by the plain "open", so neither mark may show
            // in the lists.
            auto *action = new QAction(QString("&%1...").arg(QLatin1String(name)), &window);
            action->setObjectName(QLatin1String(name));
            actions.append(action);
        }
        new QVUXToolBarManager(toolBar, actions, kDefaultLayout, &window);
        show(window);
    }

    QStringList shownActions() const
    {
        QStringList names;
        for (const QAction *action : toolBar->actions())
            names.append(action->isSeparator() ? "-" : action->objectName());
        return names;
    }

    // Must stay ahead of toolBar, whose initializer calls addToolBar on it; members are
    // initialized in the order of their declaration.
    QMainWindow window;
    QToolBar *toolBar = window.addToolBar("Tools");
    QList<QAction *> actions;
};

void selectRow(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << text;
    // visualItemRect is given in viewport coordinates, so the click goes to the viewport and not
    // to the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
}

TEST(ToolBarPage, StoresALayoutOnlyWhileItDiffersFromTheDefault)
{
    writeSetting(QVUXToolBarManager::kLayoutKey, kDefaultLayout);
    HostWindow host;
    EXPECT_EQ(host.shownActions(), kDefaultLayout);

    // An untouched page writes nothing, not even to tidy up.
    runOptions(clickOk, kOptionsToolbarPage, 0, &host.window);
    EXPECT_EQ(setting(QVUXToolBarManager::kLayoutKey).toStringList(), kDefaultLayout);

    runOptions(
        [&](OptionsDialog &dialog) {
            auto *page = dynamic_cast<LMHSettingsToolBar *>(dialog.page(dialog.currentIndex()));
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(page->editor()->isEnabled());
            auto *layout = child<QListWidget>(*page, "ToolBarActions");
            // Moving "open" down gives save, open, -, run. "open" stays selected, and "stop" is
            // added right behind it: save, open, stop, -, run.
            selectRow(layout, "open");
            click(button(*page, "Move Down"));
            selectRow(child<QListWidget>(*page, "AvailableActions"), "stop");
            click(button(*page, "Add"));
            choose(page->editor()->textStyleComboBox(), "Icons only");
            screenshot(dialog);
            click(button(dialog, QDialogButtonBox::Apply));
            const QStringList edited = {"save", "open", "stop", "-", "run"};
            EXPECT_EQ(setting(QVUXToolBarManager::kLayoutKey).toStringList(), edited);
            EXPECT_EQ(host.shownActions(), edited);
            EXPECT_EQ(host.toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);

            // Undoes the edits: without "stop", and with "open" moved up again, the layout equals
            // the default, so OK removes the key instead of storing the list.
            selectRow(layout, "stop");
            click(button(*page, "Remove"));
            selectRow(layout, "open");
            click(button(*page, "Move Up"));
            clickOk(dialog);
        },
        kOptionsToolbarPage, 0, &host.window);
    EXPECT_FALSE(hasSetting(QVUXToolBarManager::kLayoutKey));
    EXPECT_EQ(host.shownActions(), kDefaultLayout);
    // The text style has a key of its own and outlasts the removal of the layout.
    EXPECT_EQ(setting(QVUXToolBarManager::kTextStyleKey).toInt(), QVUXEditToolBarWidget::IconOnly);
}

TEST(ToolBarPage, SaysSoWhenTheLayoutCannotBeStored)
{
    HostWindow host;
    ASSERT_TRUE(QDir().mkpath(openStore(Store::Loomhall)->fileName()));
    runOptions(
        [](OptionsDialog &dialog) {
            QWidget *page = dialog.page(dialog.currentIndex());
            selectRow(child<QListWidget>(*page, "ToolBarActions"), "run");
            click(button(*page, "Remove"));
            // Every page of that store is named, the Toolbar among them.
            expectMessage("Toolbar");
            clickOk(dialog);
            EXPECT_TRUE(dialog.isVisible());
            clickCancel(dialog);
        },
        kOptionsToolbarPage, 0, &host.window);
    // The layout without "run" was not stored, so it must not have reached the host's tool bar
    // either.
    EXPECT_EQ(host.shownActions(), kDefaultLayout);
}

// No parent window is passed, so the page finds no manager and disables its editor. Even Restore
// Defaults followed by OK must then leave both files as they were, byte for byte.
TEST(ToolBarPage, WithoutAToolBarManagerStoresNothing)
{
    writeSetting(QVUXToolBarManager::kLayoutKey, QStringList{"run"});
    writeSetting(QVUXToolBarManager::kTextStyleKey, 2);
    // The other pages store their defaults the first time.
    runOptions(clickOk, kOptionsToolbarPage);
    const QByteArray before = storeBytes();
    runOptions(
        [](OptionsDialog &dialog) {
            auto *page = dynamic_cast<LMHSettingsToolBar *>(dialog.page(dialog.currentIndex()));
            ASSERT_NE(page, nullptr);
            EXPECT_FALSE(page->editor()->isEnabled());
            click(button(dialog, QDialogButtonBox::RestoreDefaults));
            clickOk(dialog);
        },
        kOptionsToolbarPage);
    EXPECT_EQ(storeBytes(), before);
}

} // namespace

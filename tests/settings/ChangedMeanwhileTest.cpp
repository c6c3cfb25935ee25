/*
 * Checks that pressing OK in the options dialog does not overwrite settings that another process
 * changed while the dialog was open. The pages are opened first, a forked child then stores new
 * values, and OK is clicked after the child has ended. Nothing is edited in the dialog, so every
 * value of the child must still be stored afterwards.
 */
#include "OptionsFixture.h"

#include "platform/core/QVUXSettings.h"
#include "settings/toolbar/QVUXToolBarManager.h"
#include "support/ChildProcess.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

using namespace vuxtest;
using namespace optionstest;

namespace {

struct Change
{
    Store store;
    QString key;
    QVariant value;
};

/// What another window changes while the options dialog is open, in every page's keys.
QList<Change> otherWindowsChanges()
{
    return {
        {Store::Product, "Current Loomhall Theme", "DarkMode"},
        {Store::Product, "Link Styles", R"([{"name":"Theirs"}])"},
        {Store::Product, "Custom Bookmark Palette", R"([{"colour":"#123456"}])"},
        {Store::Product, "Shared Resource Directory", "/srv/theirs"},
        {Store::Product, QVUXSettingsMgr::webAddressKey(QVUXSettingsMgr::WebAddress::Help),
         "https://help.theirs.example/"},
        {Store::Loomhall, QVUXToolBarManager::kLayoutKey, QStringList{"run"}},
    };
}

TEST(OptionsChangedMeanwhile, OkOnUntouchedPagesKeepsWhatAnotherProcessStored)
{
    QMainWindow window;
    auto *run = new QAction("&Run", &window);
    run->setObjectName("run");
    // The default layout differs from the one the other process stores, so the two can be told
    // apart.
    new QVUXToolBarManager(window.addToolBar("Tools"), {run}, {"run", "-", "run"}, &window);
    show(window);
    // These are the values the pages load. A page that wrote them back on OK would replace the
    // other process's values.
    writeSetting("Shared Resource Directory", "/srv/mine", Store::Product);
    writeSetting(QVUXSettingsMgr::webAddressKey(QVUXSettingsMgr::WebAddress::Help),
                 "https://help.mine.example/", Store::Product);

    runOptions(
        [](OptionsDialog &dialog) {
            // Each page loads what is stored when it is first shown.
            for (const QString &title : pageTitles(dialog))
                openPage<OptionsPage>(dialog, title);
            // Must come after the pages have loaded, otherwise they would already hold the new
            // values and the check would prove nothing.
            const pid_t other = forkChild([] {
                for (const Change &change : otherWindowsChanges()) {
                    if (!QVUXSettings::store(*openStore(change.store), change.key, change.value))
                        return false;
                }
                return true;
            });
            EXPECT_EQ(exitStatusOf(other), 0);
            clickOk(dialog);
            EXPECT_FALSE(dialog.isVisible());
        },
        0, 0, &window);

    for (const Change &change : otherWindowsChanges())
        EXPECT_EQ(setting(change.key, change.store).toStringList(), change.value.toStringList())
            << change.key.toStdString();
}

} // namespace

/*
 * Tests the Default Paths page as a whole: the labels for the connection storage, their layout and
 * keyboard access, the list of shared folders and the online help address. Settings are prepared
 * in the product store, the options dialog is run with a callback that types and clicks, and the
 * store is examined once the dialog has closed. Where it matters that something was really saved,
 * a second dialog is opened on the same settings. The connection labels only show what is stored:
 * neither OK nor Restore Defaults on this page may alter it.
 */
#include "settings/OptionsFixture.h"

#include "paramform/view/QVUXQueryDialog.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/core/Paths.h"
#include "settings/paths/LMHSettingsPaths.h"
#include "settings/paths/QVUXDirEdit.h"
#include "support/ConnectionFixtures.h"
#include "support/FormTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

using namespace vuxtest;
using namespace optionstest;

namespace {

constexpr char kDirectoryKey[] = "Settings/Named Connection Directory";
constexpr char kKeyValuesKey[] = "Settings/Named Connection Key Values";

LMHSettingsPaths *pathsPage(OptionsDialog &dialog)
{
    return openPage<LMHSettingsPaths>(dialog, "Default Paths");
}

QString label(const QWidget &page, const QString &name)
{
    return child<QLabel>(page, name)->text();
}

QStringList labels(const QWidget &page)
{
    return {label(page, "DataPath"), label(page, "PublicKeyFile"), label(page, "PrivateKeyFile")};
}

void runPathsPage(const std::function<void(LMHSettingsPaths &, OptionsDialog &)> &answer)
{
    // The callback has to close the dialog by OK or Cancel itself, as it is given the dialog along
    // with the page.
    runOptions([&answer](OptionsDialog &dialog) { answer(*pathsPage(dialog), dialog); });
}

// Without a name this gives the directory itself, since QDir::filePath adds nothing for an empty
// name.
QString appData(const QString &name = {})
{
    return QDir(QVUXUserAppDataDirectory()).filePath(name);
}

TEST(PathsPage, ShowsWhereTheConnectionsAndTheirKeysAreKept)
{
    const QString elsewhere = scratchPath("store");
    QDir().mkpath(elsewhere);
    // An invalid variant means that the key is absent from the store, while an empty string is a
    // stored value. The page has to show the defaults for the directory in both cases.
    struct Case
    {
        QVariant directory;
        QVariant keyValues;
        QStringList shown;
    };
    // The public key follows the data directory, but the private key stays in the user's own
    // directory unless the record names another file. A trailing slash is shown as stored and not
    // doubled in the key's path. In the last case the public key is recorded with an empty value,
    // which is shown as empty and not replaced by the default.
    const Case cases[] = {
        {{}, {}, {appData(), appData("vux_publicKey.jceks"), appData("vux_privateKey.jceks")}},
        {"", "PUBLIC_KEY_FILE,/k/pub", {appData(), "/k/pub", appData("vux_privateKey.jceks")}},
        {elsewhere + "/",
         {},
         {elsewhere + "/", elsewhere + "/vux_publicKey.jceks", appData("vux_privateKey.jceks")}},
        {elsewhere, "PUBLIC_KEY_FILE,,PRIVATE_KEY_FILE,/k/mine", {elsewhere, QString(), "/k/mine"}},
    };
    for (const Case &item : cases) {
        // An absent value is removed explicitly, because the case before may have stored one: the
        // third case would otherwise still see "/k/pub" from the second.
        for (const auto &[key, value] : {std::pair{QString(kDirectoryKey), item.directory},
                                         std::pair{QString(kKeyValuesKey), item.keyValues}}) {
            if (value.isValid())
                writeSetting(key, value, Store::Product);
            else
                openStore(Store::Product)->remove(key);
        }
        runPathsPage([&item](LMHSettingsPaths &page, OptionsDialog &dialog) {
            EXPECT_EQ(labels(page), item.shown) << item.directory.toString();
            screenshot(dialog);
            clickCancel(dialog);
        });
    }
}

TEST(PathsPage, ALongFolderIsElidedWithTheWholePathInItsTooltip)
{
    // Eight nested folders of 24 characters each, with the slash, make 192 characters on top of
    // the scratch path, too many for a dialog 800 pixels wide.
    const QString folder = scratchPath(QString("a-folder-of-a-long-name/").repeated(8));
    QDir().mkpath(folder);
    writeSetting(kDirectoryKey, folder, Store::Product);
    runOptions([&folder](OptionsDialog &dialog) {
        dialog.resize(800, 600);
        LMHSettingsPaths *page = pathsPage(dialog);
        settle();
        screenshot(dialog);
        // The page's parent is the viewport of the scroll area, and the scroll area is the parent
        // of that.
        auto *area = qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget());
        ASSERT_TRUE(area);
        // A maximum of 0 shows that the long path did not widen the page beyond the visible area.
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
        auto *path = child<QLabel>(*page, "DataPath");
        // The label still returns the whole path as its text; the shortening concerns only what is
        // painted.
        EXPECT_EQ(path->text(), folder);
        // The tooltip is read only after this event, so it may be set at the moment it is asked
        // for.
        QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), path->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(path, &tip);
        EXPECT_EQ(path->toolTip(), folder);
        clickCancel(dialog);
    });
}

TEST(PathsPage, EachCaptionTakesTheKeyboardToItsPath)
{
    runPathsPage([](LMHSettingsPaths &page, OptionsDialog &dialog) {
        // The letters are the Alt shortcuts of the captions, and each has to lead to the label
        // beside it, which must therefore accept the focus.
        const std::pair<Qt::Key, QString> captions[] = {
            {Qt::Key_D, "DataPath"}, {Qt::Key_P, "PublicKeyFile"}, {Qt::Key_V, "PrivateKeyFile"}};
        for (const auto &[key, name] : captions) {
            auto *field = child<QLabel>(page, name);
            QTest::keyClick(&dialog, key, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), field) << name;
        }
        screenshot(dialog);
        clickCancel(dialog);
    });
}

TEST(PathsPage, OffersToMakeTheSubfoldersThatASharedFolderLacks)
{
    const QString complete = scratchPath("complete");
    const QString partial = scratchPath("partial");
    // The first folder gets the whole set of subfolders, the second everything but ProjData, so
    // exactly one is left to be made.
    for (const QString &name : LMHSettingsPaths::sharedSubfolders()) {
        QDir().mkpath(complete + "/" + name);
        if (name != "ProjData")
            QDir().mkpath(partial + "/" + name);
    }
    writeFile(partial + "/Formats/keep.txt", "mine");

    const QByteArray untouched = storeBytes();
    runPathsPage([&](LMHSettingsPaths &page, OptionsDialog &dialog) {
        auto *folders = child<QVUXDirEdit>(page);
        // No message is expected for the complete folder; the question belongs to the next one
        // alone.
        folders->addFolder(complete);
        expectMessage("One or more of the required subfolders does not exist", "Yes");
        folders->addFolder(partial);
        EXPECT_TRUE(page.modified());
        clickOk(dialog);
    });
    EXPECT_TRUE(QFileInfo(partial + "/ProjData").isDir());
    // Making the missing subfolder must not replace those that exist, along with their files.
    EXPECT_EQ(readFile(partial + "/Formats/keep.txt"), "mine");
    EXPECT_NE(storeBytes(), untouched);

    runPathsPage([&](LMHSettingsPaths &page, OptionsDialog &dialog) {
        auto *folders = child<QVUXDirEdit>(page);
        // A fresh dialog reads the list back from the settings, in the order of adding, and does
        // not take it for a change.
        EXPECT_EQ(folders->folders(), QStringList({complete, partial}));
        EXPECT_FALSE(page.modified());
        clickOk(dialog);
    });
}

TEST(PathsPage, OkOnAnUntouchedPageWritesNothingAndDefaultsKeepTheStorage)
{
    const QString shared = scratchPath("shared");
    QDir().mkpath(shared);
    writeSetting("Shared Resource Directory", shared, Store::Product);
    writeSetting(kKeyValuesKey, "PRIVATE_KEY_FILE,/k/mine", Store::Product);
    // The first OK stores the defaults of the keys that hold nothing, the second nothing more.
    runPathsPage([](LMHSettingsPaths &, OptionsDialog &dialog) { clickOk(dialog); });
    EXPECT_EQ(setting("Shared Resource Directory", Store::Product).toString(), shared);
    EXPECT_EQ(setting(kKeyValuesKey, Store::Product).toString(), "PRIVATE_KEY_FILE,/k/mine");
    // Taken after the first OK, so that the defaults it stored are already included and the second
    // OK can be compared byte for byte.
    const QByteArray before = storeBytes();
    runPathsPage([](LMHSettingsPaths &, OptionsDialog &dialog) { clickOk(dialog); });
    EXPECT_EQ(storeBytes(), before);

    runPathsPage([&](LMHSettingsPaths &page, OptionsDialog &dialog) {
        const QStringList storage = labels(page);
        click(button(dialog, QDialogButtonBox::RestoreDefaults));
        // The defaults empty the list of shared folders, but the storage labels stay, because the
        // location of the connections is changed through the page's menu and not by this button.
        EXPECT_EQ(child<QVUXDirEdit>(page)->folders(), QStringList());
        EXPECT_EQ(labels(page), storage);
        EXPECT_TRUE(page.modified());
        clickOk(dialog);
    });
    // The emptied list reaches the store only through OK, while the record of the key file
    // outlives it.
    EXPECT_EQ(setting("Shared Resource Directory", Store::Product).toString(), QString());
    EXPECT_EQ(setting(kKeyValuesKey, Store::Product).toString(), "PRIVATE_KEY_FILE,/k/mine");
}

TEST(PathsPage, TheOnlineHelpAddressMustBeAWebAddress)
{
    const QString key = "Web Addresses/Help";
    runPathsPage([&key](LMHSettingsPaths &page, OptionsDialog &dialog) {
        auto *address = child<QLineEdit>(page, "HelpAddress");
        // Without a scheme this is no web address, so OK has to be refused.
        typeText(address, "docs.example");
        expectMessage("is not a web address");
        clickOk(dialog);
        // The steps that follow type into this dialog, so the test cannot go on if it has closed.
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_FALSE(hasSetting(key, Store::Product));
        typeText(address, "https://help.example/vux/");
        clickOk(dialog);
    });
    EXPECT_EQ(setting(key, Store::Product).toString(), "https://help.example/vux/");
    // The address is also asked for through the settings manager, which shows that the value
    // stored by the page is the one in use.
    EXPECT_EQ(QVUXSettingsMgr::webAddress(QVUXSettingsMgr::WebAddress::Help),
              QUrl("https://help.example/vux/"));

    // Emptied, the field gives the product's own address back.
    runPathsPage([](LMHSettingsPaths &page, OptionsDialog &dialog) {
        typeText(child<QLineEdit>(page, "HelpAddress"), QString());
        clickOk(dialog);
    });
    // The key is removed and not stored as an empty text, so the product's own address applies
    // again.
    EXPECT_FALSE(hasSetting(key, Store::Product));
}

TEST(PathsPage, AnAddressThatCouldNotBeStoredIsNotTakenForStored)
{
    // A folder where the file should be defeats even a user who may write anywhere.
    ASSERT_TRUE(QDir().mkpath(openStore(Store::Product)->fileName()));
    runPathsPage([](LMHSettingsPaths &page, OptionsDialog &dialog) {
        typeText(child<QLineEdit>(page, "HelpAddress"), "https://help.example/vux/");
        // The message names the page whose settings could not be written, and the dialog stays
        // open with the typed address.
        expectMessage("Default Paths");
        clickOk(dialog);
        ASSERT_TRUE(dialog.isVisible());
        // The second OK has to try again and fail again. Had the page taken the address for stored
        // after the first attempt, it would see no change and the dialog would close.
        expectMessage("Default Paths.");
        clickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        clickCancel(dialog);
    });
}

} // namespace

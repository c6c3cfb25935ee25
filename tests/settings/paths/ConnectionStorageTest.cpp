/*
 * Checks how the Default Paths page moves the store of named connections and renews its encryption
 * keys, and above all what remains when a step fails. A test saves connections with known
 * passwords, answers the page's menu and forms through expectations set up beforehand, and then
 * compares the labels, the product settings and the passwords read back. Reading a password back
 * is the real proof, since it needs the right store, the right key file and the right key password
 * together. The connection manager is shared by the process and keeps its state between steps;
 * restartFromSettings makes it depend on the saved settings alone.
 */
#include "settings/OptionsFixture.h"

#include "paramform/view/QVUXQueryDialog.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/Paths.h"
#include "settings/paths/LMHSettingsPaths.h"
#include "support/ConnectionFixtures.h"
#include "support/FormTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QMenu>

using namespace vuxtest;
using namespace optionstest;

namespace {

constexpr char kDirectoryKey[] = "Settings/Named Connection Directory";
constexpr char kKeyValuesKey[] = "Settings/Named Connection Key Values";

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

/// Saves a database connection of the user's own, or a public one.
void saveConnection(const QString &name, bool isPublic = false)
{
    // The password contains the connection's name, so "Parcels" holds "s3cret-Parcels" and a
    // mix-up between two connections would show.
    saveDatabaseConnection(name, "POSTGIS", {{"PASSWORD", "s3cret-" + name}});
    if (isPublic) {
        auto saved = manager().getNamedConnection(name);
        // An empty owner is what makes a connection public; secretOf has to be given the same
        // empty owner to find it.
        saved->setOwner({});
        manager().updateNamedConnection(*saved);
    }
}

/// What the connection holds, read through its key.
QString secretOf(const QString &name, const QString &owner)
{
    // Gives an empty string when the connection is not found, is no database connection or has no
    // parameters, so a comparison with the expected password fails without a crash. The password
    // is the first parameter because saveConnection stores no other.
    const auto saved = narrowTo<IVUXDatabaseConnection>(manager().getNamedConnection(name, owner));
    return saved ? saved->getParameters().value(0).second : QString();
}

/// Has the manager open the store as a process that starts now would, from the settings.
void restartFromSettings()
{
    // The record is one comma-separated list in which names and values alternate, such as
    // "PRIVATE_KEY_FILE,/k/mine". It is split into a list first and then paired up.
    const QString record = setting(kKeyValuesKey, Store::Product).toString();
    manager().setNamedConnectionDatabase(
        setting(kDirectoryKey, Store::Product).toString(),
        QVUXNameValuePairStringListToDict(QVUXStringToList(record, ",")));
}

// The order is data path, public key, private key; the tests pick single labels by the indexes 0
// to 2.
QStringList labels(const QWidget &page)
{
    return {child<QLabel>(page, "DataPath")->text(), child<QLabel>(page, "PublicKeyFile")->text(),
            child<QLabel>(page, "PrivateKeyFile")->text()};
}

// Triggers the first entry with this text. The forms and messages that it brings up have to be
// expected before this call.
void choose(const QWidget &page, const QString &entry)
{
    for (QAction *action : child<QMenu>(page, "ConnectionStorageMenu")->actions()) {
        if (action->text() == entry) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no menu entry " << entry;
}

/// Opens the Default Paths page and runs @p answer on it; the options dialog is then cancelled,
/// since what the menu does stays whether the dialog is accepted or not.
void onPathsPage(const std::function<void(LMHSettingsPaths &)> &answer)
{
    runOptions([&answer](OptionsDialog &dialog) {
        answer(*openPage<LMHSettingsPaths>(dialog, "Default Paths"));
        clickCancel(dialog);
    });
}

/// Answers the storage form with the values given, by typing.
void expectStorageForm(const QHash<QString, QString> &typed, bool accept = true)
{
    // The values are captured by copy, because the form is answered only after this function has
    // returned.
    expectModal<QVUXQueryDialog>([typed, accept](QVUXQueryDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Change Connection Storage");
        // A QHash has no fixed order, so the fields may be filled in any sequence and the form
        // must not depend on it.
        for (auto it = typed.begin(); it != typed.end(); ++it)
            typeValue(parameterWidget(dialog, it.key()), it.value());
        screenshot(dialog);
        accept ? clickOk(dialog) : clickCancel(dialog);
    });
}

// Joins both settings for a comparison in one go. When neither holds anything, the result is just
// "|".
QString storedSettings()
{
    return setting(kDirectoryKey, Store::Product).toString() + '|'
           + setting(kKeyValuesKey, Store::Product).toString();
}

TEST(ConnectionStorage, CancellingOrChangingNothingLeavesAllAsItWas)
{
    saveConnection("Parcels");
    // The bytes of the store are compared at the end, so even rewriting a setting with the same
    // meaning in another form would be noticed.
    const QByteArray before = storeBytes();
    onPathsPage([](LMHSettingsPaths &page) {
        const QStringList shown = labels(page);
        expectStorageForm({}, false);
        choose(page, "Data Path...");
        // Accepting the form without typing anything has to count as no change, just as cancelling
        // does.
        expectStorageForm({});
        choose(page, "Data Path...");
        expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) { clickCancel(dialog); });
        choose(page, "Public Key...");
        EXPECT_EQ(labels(page), shown);
    });
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(secretOf("Parcels", manager().getDefaultOwner()), "s3cret-Parcels");
}

TEST(ConnectionStorage, RefusesTheSameFileForBothKeysAndAMissingDirectory)
{
    const QString missing = scratchPath("not-there");
    onPathsPage([&](LMHSettingsPaths &page) {
        const QStringList shown = labels(page);
        // Label 1 is the public key file, so both keys would now share one path.
        expectStorageForm({{"PRIVATE_KEY_FILE", labels(page)[1]}});
        expectMessage("Public and Private key files must be different");
        choose(page, "Data Path...");
        expectStorageForm({{"FILE_PATH", missing}});
        expectMessage("Data path '" + missing + "' does not exist.");
        choose(page, "Data Path...");
        EXPECT_EQ(labels(page), shown);
    });
    // The page must refuse the missing directory and not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(storedSettings(), "|");
}

TEST(ConnectionStorage, MovesTheStoreAndCopiesThePrivateKeyIntoANewFolder)
{
    saveConnection("Mine");
    const QString oldPrivateKey = QVUXUserAppDataDirectory() + "/vux_privateKey.jceks";
    ASSERT_TRUE(QFileInfo::exists(oldPrivateKey));
    const QString shared = scratchPath("shared");
    QDir().mkpath(shared);
    // The folders keys/deep do not exist yet, so they have to be made before the key can be copied
    // there.
    const QString newPrivateKey = scratchPath("keys/deep/mine.jceks");

    onPathsPage([&](LMHSettingsPaths &page) {
        expectStorageForm({{"FILE_PATH", shared},
                           {"PUBLIC_KEY_FILE", shared + "/vux_publicKey.jceks"},
                           {"PRIVATE_KEY_FILE", newPrivateKey}});
        choose(page, "Data Path...");
        EXPECT_EQ(labels(page),
                  QStringList({shared, shared + "/vux_publicKey.jceks", newPrivateKey}));
    });
    // The private key is copied byte for byte and not generated anew.
    EXPECT_EQ(readFile(newPrivateKey), readFile(oldPrivateKey));
    EXPECT_EQ(setting(kDirectoryKey, Store::Product).toString(), shared);
    const QString record = setting(kKeyValuesKey, Store::Product).toString();
    EXPECT_THAT(record.toStdString(), testing::HasSubstr(newPrivateKey.toStdString()));
    // The data path has a setting of its own, and confirmations and messages belong to the form
    // alone. None of these names may get into the record of key values.
    for (const char *left : {"FILE_PATH", "CONFIRM", "_MSG", "PATH,"})
        EXPECT_THAT(record.toStdString(), testing::Not(testing::HasSubstr(left)));

    // The manager works on the new store from now on, and the private key goes along.
    saveConnection("Shared", true);
    EXPECT_TRUE(QFileInfo::exists(shared + "/vux_connections.sqlite"));
    EXPECT_EQ(secretOf("Shared", {}), "s3cret-Shared");
    // Only the connection saved after the move is found: the new location starts with its own
    // store, and "Mine" is not carried over.
    EXPECT_EQ(manager().getNamedConnections(), QStringList({"Shared"}));
}

// The path fields quote what holds a blank or a quote; the folder is the one the user typed.
TEST(ConnectionStorage, MovesTheStoreIntoAFolderWhateverItsNameHolds)
{
    saveConnection("Mine");
    // The names cover letters beyond ASCII with a blank and a nested folder, the comma that also
    // separates the stored record, the quote used for quoting, and a leading dash.
    for (const char *name : {"Dåta mapp/ünï ß", "a,b", "say \"hi\"", "-dash"}) {
        const QString folder = scratchPath(QString::fromUtf8(name));
        QDir().mkpath(folder);
        const QString privateKey = folder + "/my key.jceks";
        // From the second name on, the move starts at the folder of the name before, so the
        // unusual path is also read back as the current location and not only written.
        onPathsPage([&](LMHSettingsPaths &page) {
            expectStorageForm({{"FILE_PATH", folder},
                               {"PUBLIC_KEY_FILE", folder + "/public key.jceks"},
                               {"PRIVATE_KEY_FILE", privateKey}});
            choose(page, "Data Path...");
            EXPECT_EQ(labels(page),
                      QStringList({folder, folder + "/public key.jceks", privateKey}));
        });
        EXPECT_EQ(setting(kDirectoryKey, Store::Product).toString(), folder) << name;
        EXPECT_TRUE(QFileInfo::exists(privateKey)) << name;
    }
}

TEST(ConnectionStorage, AnExistingPrivateKeyFileIsUsedAsItIs)
{
    saveConnection("Mine");
    const QString shared = scratchPath("shared");
    QDir().mkpath(shared);
    // The content is no valid key on purpose: if the current key were copied over it, the text
    // would be gone.
    const QString otherKey = writeFile(scratchPath("other.jceks"), "not overwritten");
    onPathsPage([&](LMHSettingsPaths &page) {
        expectStorageForm({{"FILE_PATH", shared}, {"PRIVATE_KEY_FILE", otherKey}});
        choose(page, "Data Path...");
        EXPECT_EQ(labels(page)[2], otherKey);
    });
    EXPECT_EQ(readFile(otherKey), "not overwritten");
    EXPECT_EQ(setting(kDirectoryKey, Store::Product).toString(), shared);
}

TEST(ConnectionStorage, AStoreThatCannotBeOpenedIsKeptOnlyIfTheUserSaysSo)
{
    saveConnection("Mine");
    const QString owner = manager().getDefaultOwner();
    const QString broken = scratchPath("broken");
    // The file has the name of a store but is plain text, so opening it as a database fails
    // although the folder is there.
    writeFile(broken + "/vux_connections.sqlite", "this is no database");
    const QString newPrivateKey = broken + "/mine.jceks";

    // Cancel has to come first, because its checks need the working store and an empty directory
    // setting. OK then leaves the settings on the broken folder.
    for (const QString &answer : {QString("Cancel"), QString("OK")}) {
        onPathsPage([&](LMHSettingsPaths &page) {
            const QStringList shown = labels(page);
            expectStorageForm({{"FILE_PATH", broken}, {"PRIVATE_KEY_FILE", newPrivateKey}});
            expectMessage("Unable to access: '" + broken + "'.", answer);
            choose(page, "Data Path...");
            if (answer == "Cancel") {
                EXPECT_EQ(labels(page), shown);
                // The password can still be read, which shows that the manager went back to the
                // former store after the failed attempt.
                EXPECT_EQ(secretOf("Mine", owner), "s3cret-Mine");
                // The key that was copied for the new location does not stay behind.
                EXPECT_FALSE(QFileInfo::exists(newPrivateKey));
            } else {
                EXPECT_EQ(labels(page)[0], broken);
                EXPECT_TRUE(QFileInfo::exists(newPrivateKey));
            }
        });
        // After Cancel the setting is still empty, which stands for the default location; after OK
        // it names the broken folder.
        EXPECT_EQ(setting(kDirectoryKey, Store::Product).toString(),
                  answer == "Cancel" ? QString() : broken);
    }
}

TEST(ConnectionStorage, ALocationThatCannotBeSavedIsNotTakenUp)
{
    saveConnection("Mine");
    const QString owner = manager().getDefaultOwner();
    const QString shared = scratchPath("shared");
    QDir().mkpath(shared);
    // Asks for the path of the settings file while the store still works, since that file is
    // replaced by a folder below.
    const QString file = openStore(Store::Product)->fileName();
    onPathsPage([&](LMHSettingsPaths &page) {
        const QStringList shown = labels(page);
        // A folder where the file should be defeats even a user who may write anywhere.
        QFile::remove(file);
        ASSERT_TRUE(QDir().mkpath(file));
        expectStorageForm({{"FILE_PATH", shared}});
        expectMessage("The connection storage location could not be saved.");
        choose(page, "Data Path...");
        // The labels must not run ahead of what could be saved.
        EXPECT_EQ(labels(page), shown);
        // The obstacle is cleared so that the settings can be written again afterwards.
        QDir(file).removeRecursively();
    });
    // The manager is back on the store that the settings name.
    EXPECT_EQ(secretOf("Mine", owner), "s3cret-Mine");
}

TEST(ConnectionStorage, AWrongPrivateKeyPasswordIsFoundBeforeItIsStored)
{
    saveConnection("Mine");
    const QString owner = manager().getDefaultOwner();
    const QString right = QVUXProtectPassword("right");
    // The key gets its password in the manager, and the next line records the same password in the
    // settings. The two have to agree, or the page would start from a store that it cannot open.
    manager().regenerateEncryptionKey(QVUXNamedConnectionMgr::Key::Private, right);
    writeSetting(kKeyValuesKey, "PRIVATE_KEY_FILE_PASSWORD," + right, Store::Product);
    const QString before = storedSettings();
    onPathsPage([&](LMHSettingsPaths &page) {
        // A new password wants its confirmation.
        expectStorageForm({{"PRIVATE_KEY_FILE_PASSWORD", "guess"}});
        expectMessage("Passwords do not match.");
        // After the mismatch the form returns with the typed password still in it, so only the
        // confirmation is filled in here.
        expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
            typeValue(parameterWidget(dialog, "PRIVATE_KEY_CONFIRM"), "guess");
            clickOk(dialog);
        });
        // The data path was not changed, so the message names the default directory; it is the
        // guessed password that keeps the store from opening.
        expectMessage("Unable to access: '" + QVUXUserAppDataDirectory() + "'.", "Cancel");
        choose(page, "Data Path...");
    });
    // The record still holds the right password, and the manager below still works with it.
    EXPECT_EQ(storedSettings(), before);
    EXPECT_EQ(secretOf("Mine", owner), "s3cret-Mine");
    EXPECT_THAT(loggedText().toStdString(), testing::Not(testing::HasSubstr("guess")));
}

TEST(ConnectionStorage, ANewKeyWithAPasswordKeepsEveryConnection)
{
    saveConnection("Mine");
    // One connection of the user's own and one public, so that both ways of keeping a password are
    // put to the test by the new key.
    saveConnection("Ours", true);
    const QString owner = manager().getDefaultOwner();
    const QString secret = "p4ss word";
    onPathsPage([&](LMHSettingsPaths &page) {
        expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Regenerate Key");
            typeValue(parameterWidget(dialog, "KEY_FILE_PASSWORD"), secret);
            // The confirmation differs from the password, so no key may be made yet.
            typeValue(parameterWidget(dialog, "KEY_CONFIRM"), "typo");
            click(button(dialog, "Regenerate"));
        });
        expectMessage("Passwords do not match.");
        // The form comes back with the password kept, and correcting the confirmation is enough.
        expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &dialog) {
            typeValue(parameterWidget(dialog, "KEY_CONFIRM"), secret);
            screenshot(dialog);
            click(button(dialog, "Regenerate"));
        });
        choose(page, "Private Key...");
    });
    const QString record = setting(kKeyValuesKey, Store::Product).toString();
    EXPECT_THAT(record.toStdString(), testing::HasSubstr("PRIVATE_KEY_FILE_PASSWORD"));
    // Gathers the places where the password could turn up in plain text: the settings, the log and
    // the key file. Latin-1 turns each byte into one character, so the binary key file can be
    // searched without loss.
    const QString everything =
        QString::fromUtf8(storeBytes()) + loggedText()
        + QString::fromLatin1(readFile(QVUXUserAppDataDirectory() + "/vux_privateKey.jceks"));
    // Searches for the first half of "p4ss word" only, so a part of it cut at the blank would be
    // found as well.
    EXPECT_FALSE(everything.contains("p4ss"));

    // A manager started afresh from the settings still opens both kinds.
    restartFromSettings();
    EXPECT_EQ(secretOf("Mine", owner), "s3cret-Mine");
    EXPECT_EQ(secretOf("Ours", {}), "s3cret-Ours");

    // The next time the password group starts open with the stored password in both fields.
    onPathsPage([](LMHSettingsPaths &page) {
        expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
            // The confirmation field can be seen only while its group is open.
            EXPECT_TRUE(parameterWidget(dialog, "KEY_CONFIRM")->isVisible());
            clickCancel(dialog);
        });
        choose(page, "Private Key...");
    });
}

TEST(ConnectionStorage, AKeyWhosePasswordCannotBeSavedKeepsItsFormerPassword)
{
    saveConnection("Mine");
    const QString owner = manager().getDefaultOwner();
    const QString file = openStore(Store::Product)->fileName();
    onPathsPage([&](LMHSettingsPaths &page) {
        // A folder where the file should be defeats even a user who may write anywhere.
        QFile::remove(file);
        ASSERT_TRUE(QDir().mkpath(file));
        expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
            // The key had no password before, so the former state to return to is a key that opens
            // without one.
            typeValue(parameterWidget(dialog, "KEY_FILE_PASSWORD"), "new one");
            typeValue(parameterWidget(dialog, "KEY_CONFIRM"), "new one");
            click(button(dialog, "Regenerate"));
        });
        expectMessage("The new key's password could not be saved.");
        choose(page, "Private Key...");
        QDir(file).removeRecursively();
    });
    // The settings hold no password. A key file left under the new one could not be opened by the
    // restarted manager, and the check below would fail.
    restartFromSettings();
    EXPECT_EQ(secretOf("Mine", owner), "s3cret-Mine");
}

TEST(ConnectionStorage, AKeyThatCannotBeMadeLeavesTheRecordAlone)
{
    saveConnection("Mine");
    const QString right = QVUXProtectPassword("right");
    const QString wrong = QVUXProtectPassword("wrong");
    // The key is protected by one password while the record names another, and the restart makes
    // the manager take up the wrong one. It then cannot open the present key in order to replace
    // it.
    manager().regenerateEncryptionKey(QVUXNamedConnectionMgr::Key::Private, right);
    writeSetting(kKeyValuesKey, "PRIVATE_KEY_FILE_PASSWORD," + wrong, Store::Product);
    restartFromSettings();
    const QString before = storedSettings();
    onPathsPage([&](LMHSettingsPaths &page) {
        expectModal<QVUXQueryDialog>(
            [](QVUXQueryDialog &dialog) { click(button(dialog, "Regenerate")); });
        expectMessage("Unable to change encryption key.");
        choose(page, "Private Key...");
    });
    EXPECT_EQ(storedSettings(), before);
    // Opens the default location with the right password, past the wrong record, to show that the
    // failed attempt left the key file as it was.
    manager().setNamedConnectionDatabase({}, {{"PRIVATE_KEY_FILE_PASSWORD", right}});
    EXPECT_EQ(secretOf("Mine", manager().getDefaultOwner()), "s3cret-Mine");
}

} // namespace

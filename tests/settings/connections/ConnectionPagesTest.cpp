/*
 * Drives the connection pages of the options dialog through real mouse, key and menu events, then
 * compares what the table shows with what the connection manager has stored. The tests share one
 * manager, so connections saved directly through it are the ones a page reads when it is shown.
 * Modal dialogs and message boxes block the code that opens them, so a test announces them, with
 * the answer to give, before the action that brings them up. A second database connection plays
 * another program that keeps the store locked, which makes writes fail or wait at a chosen moment.
 */
#include "support/ConnectionFixtures.h"
#include "support/TestSupport.h"

#include "connections/QVUXDatabaseConnectionDlg.h"
#include "connections/webservices/QVUXWebServiceMgr.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/QVUXOAuthDialog.h"
#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "settings/connections/ImportEntries.h"
#include "settings/connections/QVUXNamedConnectionPage.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>

using namespace vuxtest;

namespace {

constexpr auto kDatabases = VUX_NamedConnectionType::Database;
constexpr auto kWeb = VUX_NamedConnectionType::AnyWeb;

// The tests and the pages go through the same instance, so a change made here is seen by a page
// once it reads the store again.
QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

/// A store that others may share, which makes the page offer the Public column.
QString useSharedStore()
{
    // The folder is made before the manager is pointed at it. From then on the manager works on
    // this store, so connections saved earlier are no longer among those it lists. The returned
    // path is that of the file itself, which StoreWriter opens on its own.
    const QString folder = scratchPath("shared");
    QDir().mkpath(folder);
    manager().setNamedConnectionDatabase(folder, {});
    return folder + "/vux_connections.sqlite";
}

// The port is one where nothing listens, so a connection test fails. The password is an odd word,
// so that a copy of it can be recognised later.
void savePostgres(const QString &name)
{
    saveDatabaseConnection(name, "PostgreSQL",
                           {{"HOST", "localhost"},
                            {"PORT", "1"},
                            {"DATASET", "gis"},
                            {"USER_NAME", "ann"},
                            {"PASSWORD", "m4rker"}});
}

void saveBasicConnection(const QString &name, const QString &service)
{
    // The service is saved only if it is not there yet, so several connections can share one. It
    // also guarantees that the lookup dereferenced below finds something.
    if (!manager().getWebService(service)) {
        IVUXBasicService basic;
        basic.setName(service);
        manager().saveWebService(basic);
    }
    const auto connection = manager().createNamedConnection(*manager().getWebService(service));
    connection->setName(name);
    manager().updateNamedConnection(*connection);
}

/// The page as the options dialog shows it.
struct Page
{
    explicit Page(VUX_NamedConnectionTypes kinds)
        : page(kinds)
    {
        // The mouse helpers aim at positions taken from the table's layout, so the page gets a
        // size and is shown before any of them runs.
        page.resize(600, 400);
        show(page);
    }

    QTableView *table() const { return child<QTableView>(page, "NamedConnectionTable"); }

    /// The texts of @p column, top to bottom as shown.
    QStringList column(int column = 0) const
    {
        QStringList texts;
        // Rows are read through the model the table itself uses, so sorting and filtering are
        // already applied: with four connections and a filter that fits two, the list has two
        // texts.
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            texts.append(table()->model()->index(row, column).data().toString());
        return texts;
    }

    // Gives -1 for a name that is not shown. click() checks for that; doubleClick() and menuOver()
    // do not, so they must be given a name that is in the table.
    int rowOf(const QString &name) const { return column().indexOf(name); }

    QPoint centre(int row, int column = 0) const
    {
        // visualRect() answers in coordinates of the viewport, which is why the mouse events are
        // sent to the viewport and not to the table.
        return table()->visualRect(table()->model()->index(row, column)).center();
    }

    void click(const QString &name, Qt::KeyboardModifiers modifiers = {}) const
    {
        const int row = rowOf(name);
        // A failed ASSERT leaves only this function, so the calling test carries on after a
        // missing row has been reported.
        ASSERT_GE(row, 0) << name;
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, modifiers, centre(row));
    }

    /// As a window system delivers it: a click, then the second press as a double-click.
    void doubleClick(const QString &name) const
    {
        const QPoint position = centre(rowOf(name));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, position);
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, position);
        // Ends the second press, so that no button counts as held down when the next event is
        // sent.
        QTest::mouseRelease(table()->viewport(), Qt::LeftButton, {}, position);
    }

    // Keys go to the table itself, unlike mouse events, which go to its viewport. They act on the
    // current row or the selection, so a click usually comes first.
    void key(Qt::Key key) const { QTest::keyClick(table(), key); }

    /// The entries of the context menu opened over @p name, "-" for a separator.
    QStringList menuOver(const QString &name, const QString &choice = {}) const
    {
        const QPoint position = centre(rowOf(name));
        QContextMenuEvent event(QContextMenuEvent::Mouse, position,
                                table()->viewport()->mapToGlobal(position));
        // sendEvent() returns after the event has been handled, so the menu can be looked up right
        // away as a child of the page.
        QApplication::sendEvent(table()->viewport(), &event);
        auto *menu = page.findChild<QMenu *>("NamedConnectionMenu");
        // The method returns a value, so it cannot use ASSERT; throwing ends the test instead of
        // reading through a null menu.
        if (!menu)
            throw std::runtime_error("no menu");
        QStringList entries;
        // The entry is only remembered while the texts are collected and is triggered afterwards,
        // because acting may change the page. If no entry has the text of the choice, the texts
        // are still returned.
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            entries.append(action->isSeparator() ? "-" : action->text());
            if (action->text() == choice)
                chosen = action;
        }
        // As a click does, the menu hides before the entry acts.
        menu->hide();
        // Does not return until the action is done, including dialogs it runs modally. Whoever
        // passes a choice must therefore announce those dialogs before calling.
        if (chosen)
            chosen->trigger();
        menu->close();
        settle();
        return entries;
    }

    /// Shows the page again, as choosing it once more in the options dialog does.
    void reshow()
    {
        // Showing a widget that is already visible does nothing in Qt, so it is hidden first to
        // get a new show event.
        page.hide();
        page.show();
    }

    QVUXNamedConnectionPage page;
};

/// Fills the export or import form and accepts it.
void fillTransferForm(QVUXQueryDialog &form, const QString &path, const QString &password = {},
                      const QString &confirmation = {})
{
    // Typing replaces what the field holds: a form offered again already has the path in it, and
    // the same path is typed once more without being doubled.
    typeText(form.parameterNamed("FILE_PATH")->lineEdit(), path);
    typeText(form.parameterNamed("PASSWORD")->lineEdit(), password);
    // Only a form that asks for the password twice has this parameter. Where it is absent, the
    // confirmation is ignored.
    if (QVUXParameter *confirm = form.parameterNamed("PASSWORD_CONFIRM"))
        typeText(confirm->lineEdit(), confirmation);
    // Whether the file exists is looked up away from the GUI thread.
    EXPECT_TRUE(waitUntil([&] { return button(form, QDialogButtonBox::Ok)->isEnabled(); }));
    clickOk(form);
}

/// Ticks every entry of the selection dialog and accepts it.
void chooseAll(QDialog &chooser)
{
    // Unticking first makes the result independent of the state the box starts in: the click then
    // always ticks it. A click is used for that since, unlike setChecked(), it also emits
    // clicked().
    auto *all = child<QCheckBox>(chooser);
    all->setChecked(false);
    all->click();
    clickOk(chooser);
}

/// Holds the store's write lock, as another program that is writing to it would.
class StoreWriter
{
public:
    explicit StoreWriter(const QString &path)
    {
        // The connection has a fixed name of its own, which keeps it apart from the manager's
        // connections. It also means that only one StoreWriter may exist at a time.
        auto database = QSqlDatabase::addDatabase("QSQLITE", "writer");
        database.setDatabaseName(path);
        EXPECT_TRUE(database.open());
        // IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would wait for the first
        // write statement, and none follows here.
        EXPECT_TRUE(QSqlQuery(database).exec("BEGIN IMMEDIATE"));
    }
    ~StoreWriter()
    {
        // The rollback frees the lock, then the connection is closed and finally removed. Qt wants
        // no QSqlDatabase object for a connection to be alive when it is removed, so the lookups
        // here are temporaries that end with their statement.
        QSqlQuery(QSqlDatabase::database("writer")).exec("ROLLBACK");
        QSqlDatabase::database("writer").close();
        QSqlDatabase::removeDatabase("writer");
    }
};

} // namespace

TEST(ConnectionPages, ListTheirKindOfConnectionInNaturalOrder)
{
    // Saved with road10 first, so the expected order cannot come from the order of saving.
    // Comparing character by character would also put road10 before road2; natural order compares
    // the numbers 10 and 2.
    savePostgres("road10");
    savePostgres("road2");
    saveDatabaseConnection("Alpha", "SQLite");
    saveBasicConnection("Portal login", "Portal");

    Page databases(kDatabases);
    EXPECT_EQ(databases.page.title(), "Database Connections");
    EXPECT_EQ(databases.page.objectName(), "VUXDatabaseConnectionsOption");
    EXPECT_FALSE(databases.page.icon().isNull());
    EXPECT_EQ(databases.column(), QStringList({"Alpha", "road2", "road10"}));
    EXPECT_EQ(databases.column(1), QStringList({"SQLite", "PostgreSQL", "PostgreSQL"}));
    EXPECT_EQ(databases.table()->model()->headerData(1, Qt::Horizontal).toString(), "Database");
    // The store lies in the user's own folder, so whether a connection is public does not matter.
    EXPECT_TRUE(databases.table()->isColumnHidden(2));
    screenshot(databases.page);

    Page web(kWeb);
    EXPECT_EQ(web.page.title(), "Web Connections");
    EXPECT_EQ(web.column(), QStringList({"Portal login"}));
    // The second column depends on the kind of page: the database type on one, the name of the web
    // service on the other.
    EXPECT_EQ(web.column(1), QStringList({"Portal"}));

    // What another program stored shows when the page is chosen again.
    savePostgres("road1");
    // The page was open while road1 was saved, so the new row appears only because showing the
    // page reads the store again.
    databases.reshow();
    EXPECT_EQ(databases.column(), QStringList({"Alpha", "road1", "road2", "road10"}));

    // The filter ignores case and matches part of a name: ROAD1 fits road1 and road10, but neither
    // road2 nor Alpha. The row count is waited for, as the rows need not change within the
    // keystroke.
    typeText(child<QLineEdit>(databases.page, "ConnectionFilter"), "ROAD1");
    EXPECT_TRUE(waitUntil([&] { return databases.column().size() == 2; }));
    EXPECT_EQ(databases.column(), QStringList({"road1", "road10"}));
}

TEST(ConnectionPages, AStoreThatCannotBeReadLeavesTheTableEmpty)
{
    // A folder where the store's file should be defeats even a user who may read anything.
    const QString broken = scratchPath("broken");
    QDir().mkpath(broken + "/vux_connections.sqlite");
    manager().setNamedConnectionDatabase(broken, {});

    // Giving up at the first failure asks nothing more; going on meets the second.
    expectMessage("Unable to retrieve web services", "Cancel");
    // Showing the page reads the store, so the message announced above comes up inside this line.
    Page databases(kDatabases);
    EXPECT_EQ(databases.column(), QStringList());
    // Reading takes two steps, web services and then connections. OK after the first failure lets
    // the second step run, and that one fails with a message of its own. Both are announced in the
    // order they appear.
    expectMessage("Unable to retrieve web services", "OK");
    expectMessage("Unable to retrieve connections.");
    databases.reshow();
    EXPECT_EQ(databases.column(), QStringList());

    // The same page object is used again with a store that works, which shows that the earlier
    // failures leave nothing behind in it.
    useSharedStore();
    savePostgres("road10");
    savePostgres("road2");
    databases.reshow();
    EXPECT_EQ(databases.column(), QStringList({"road2", "road10"}));
}

TEST(ConnectionPages, TheMenuOffersWhatSuitsTheConnection)
{
    LoopbackHttpServer server;
    serveOAuth2Service(server, "Maps");
    // createNamedConnection() gives the general type, while this test goes on with the OAuth one,
    // so it is narrowed first.
    const auto oauth = narrowTo<IVUXOAuthV2Connection>(
        manager().createNamedConnection(*manager().getWebService("Maps")));
    oauth->setName("Maps login");
    manager().updateNamedConnection(*oauth);
    saveBasicConnection("Portal login", "Portal");
    savePostgres("Parcels");
    savePostgres("Roads");

    Page web(kWeb);
    web.click("Maps login");
    EXPECT_EQ(web.menuOver("Maps login"), QStringList({"Reauthenticate...", "-", "Add...", "Remove",
                                                       "-", "Export...", "Import..."}));
    web.click("Portal login");
    EXPECT_EQ(web.menuOver("Portal login"), QStringList({"Edit Parameters...", "-", "Add...",
                                                         "Remove", "-", "Export...", "Import..."}));

    // The menu is made of groups with separators between them. When the entries of the first group
    // do not apply, its separator stays and the list starts with "-".
    Page databases(kDatabases);
    // The table has a current row from the start, though none is selected.
    EXPECT_EQ(databases.menuOver("Parcels"), QStringList({"-", "Duplicate...", "-", "Import..."}));
    databases.click("Parcels");
    EXPECT_EQ(databases.menuOver("Parcels"),
              QStringList({"Edit Parameters...", "Test...", "-", "Duplicate...", "Remove", "-",
                           "Export...", "Import..."}));
    // Control adds Roads to the selection instead of replacing it. With two selected, the entries
    // that work on a single connection, editing and testing, are gone, while removing and
    // exporting remain.
    databases.click("Roads", Qt::ControlModifier);
    EXPECT_EQ(databases.menuOver("Roads"),
              QStringList({"-", "Duplicate...", "Remove", "-", "Export...", "Import..."}));

    // Testing runs the dialog's test without showing the dialog; nothing listens on port 1.
    databases.click("Parcels");
    // The plain click above reduced the selection to Parcels, without which the menu would have no
    // Test entry. The handler is set before the menu opens, because the outcome is shown while the
    // entry is still acting.
    expectModal<QVUXLogDialog>([](QVUXLogDialog &outcome) {
        EXPECT_EQ(outcome.message(), "Database connection test failed.");
    });
    databases.menuOver("Parcels", "Test...");
}

TEST(ConnectionPages, DuplicatingPutsTheCopyAfterItsPatternAndStoresIt)
{
    savePostgres("Parcels");
    savePostgres("Roads");
    Page databases(kDatabases);
    typeText(child<QLineEdit>(databases.page, "ConnectionFilter"), "Par");
    EXPECT_TRUE(waitUntil([&] { return databases.column().size() == 1; }));
    databases.click("Parcels");

    // Cancelling the dialog for a new connection must neither add a row nor clear the filter: one
    // row is still shown afterwards.
    expectModal<QVUXDatabaseConnectionDlg>(clickCancel);
    click(child<QAbstractButton>(databases.page, "add"));
    EXPECT_EQ(databases.column().size(), 1);

    // The dialog starts from the connection the menu was opened on, so its family is already
    // PostgreSQL and only a name has to be typed.
    expectModal<QVUXDatabaseConnectionDlg>([](QVUXDatabaseConnectionDlg &dialog) {
        EXPECT_EQ(dialog.family(), "PostgreSQL");
        typeText(child<QLineEdit>(dialog, "Named_Connection_Dlg_Conn_Name"), "Zones");
        click(button(dialog, "Save"));
    });
    databases.menuOver("Parcels", "Duplicate...");

    // Zones does not match the filter "Par", so the new row could not be seen unless the filter
    // were cleared. The rows are then in name order again, with the new one current.
    EXPECT_EQ(child<QLineEdit>(databases.page, "ConnectionFilter")->text(), "");
    EXPECT_EQ(databases.column(), QStringList({"Parcels", "Roads", "Zones"}));
    EXPECT_EQ(databases.table()->currentIndex().data().toString(), "Zones");
    const auto copy = narrowTo<IVUXDatabaseConnection>(manager().getNamedConnection("Zones"));
    ASSERT_TRUE(copy);
    // The password was never typed into the dialog, so it can only have come from the connection
    // that was duplicated.
    EXPECT_TRUE(copy->getParameters().contains({"PASSWORD", "m4rker"}));
}

TEST(ConnectionPages, EditingRenamesTheRowInPlace)
{
    savePostgres("Parcels");
    savePostgres("Roads");
    Page databases(kDatabases);
    databases.click("Parcels");
    // Return on the selected row opens the dialog for that connection, with its present name
    // filled in.
    expectModal<QVUXDatabaseConnectionDlg>([](QVUXDatabaseConnectionDlg &dialog) {
        auto *name = child<QLineEdit>(dialog, "Named_Connection_Dlg_Conn_Name");
        EXPECT_EQ(name->text(), "Parcels");
        typeText(name, "Tracts");
        click(button(dialog, "Save"));
    });
    databases.key(Qt::Key_Return);
    EXPECT_EQ(databases.column(), QStringList({"Roads", "Tracts"}));
    // Two names in the store, as before, show that the connection was renamed and not saved a
    // second time beside the old one. Tracts now sorts after Roads, so the row is second.
    EXPECT_EQ(manager().getNamedConnections(), QStringList({"Roads", "Tracts"}));

    // A cancelled edit changes nothing, and so does a double-click on an OAuth connection.
    expectModal<QVUXDatabaseConnectionDlg>(clickCancel);
    databases.doubleClick("Roads");
    EXPECT_EQ(databases.column(), QStringList({"Roads", "Tracts"}));

    LoopbackHttpServer server;
    serveOAuth2Service(server, "Maps");
    const auto oauth = manager().createNamedConnection(*manager().getWebService("Maps"));
    oauth->setName("Maps login");
    manager().updateNamedConnection(*oauth);
    Page web(kWeb);
    // No dialog is announced for this double-click, because none is to open.
    web.doubleClick("Maps login");
    // Return signs in again; a sign-in given up stores nothing, one that succeeds stores the
    // new tokens.
    const auto accessToken = [] {
        // Looks the connection up anew on each call, so the tests below see the stored token and
        // not the one in the object created above.
        return narrowTo<IVUXOAuthV2Connection>(manager().getNamedConnection("Maps login"))
            ->getAccessToken();
    };
    web.click("Maps login");
    {
        // This browser only notes that it was called, so the sign-in gets no answer and stays open
        // until it is cancelled. The block ends its life before the next browser is made.
        const FakeBrowser idle(FakeBrowser::Mode::OnlyRecords);
        expectModal<QVUXOAuthDialog>(clickCancel);
        web.key(Qt::Key_Return);
    }
    EXPECT_EQ(accessToken(), "");
    {
        const FakeBrowser browser;
        // Nothing is clicked here: the dialog closes by itself when the sign-in is complete, and
        // the handler just waits for that.
        expectModal<QVUXOAuthDialog>(
            [](QDialog &signIn) { EXPECT_TRUE(waitUntil([&] { return !signIn.isVisible(); })); });
        web.key(Qt::Key_Return);
    }
    EXPECT_EQ(accessToken(), "access-1");
}

TEST(ConnectionPages, ThePublicBoxMovesTheConnectionUnlessTheStoreRefuses)
{
    const QString store = useSharedStore();
    savePostgres("Parcels");
    Page databases(kDatabases);
    ASSERT_FALSE(databases.table()->isColumnHidden(2));
    screenshot(databases.page);
    // One index serves for the whole test, which relies on the model changing the row in place: a
    // reset or a moved row would make it invalid.
    const QModelIndex box = databases.table()->model()->index(0, 2);
    EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    const QString user = manager().getDefaultOwner();

    // The click only makes the cell current; Space is what toggles the box. If both toggled it, it
    // would be unchecked again after the two of them.
    QTest::mouseClick(databases.table()->viewport(), Qt::LeftButton, {}, databases.centre(0, 2));
    databases.key(Qt::Key_Space);
    EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // A public connection has an empty owner, a private one has the user as owner. The owner in
    // the store is therefore checked along with the box.
    EXPECT_EQ(manager().getNamedConnection("Parcels")->getOwner(), "");

    {
        // With the lock held, the change cannot be written. The box must then stay as it was, or
        // it would show a state the store does not have. The lock is gone before the checks read
        // the store.
        const StoreWriter busy(store);
        expectMessage("Unable to update connection name.");
        databases.key(Qt::Key_Space);
    }
    EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(manager().getNamedConnection("Parcels")->getOwner(), "");

    databases.key(Qt::Key_Space);
    EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(manager().getNamedConnection("Parcels")->getOwner(), user);
}

TEST(ConnectionPages, RemovingDeletesExactlyTheChosenConnections)
{
    const QString store = useSharedStore();
    for (const QString &name : QStringList{"a1", "a2", "a3", "a4"})
        savePostgres(name);
    Page databases(kDatabases);

    // A current row that is not selected is not removed.
    ASSERT_TRUE(databases.table()->currentIndex().isValid());
    // The question counts selected rows, and there are none yet. Confirming it must leave the four
    // connections alone, the current one included.
    expectMessage("Are you sure you want to delete 0 connections?", "OK");
    databases.key(Qt::Key_Delete);
    EXPECT_EQ(manager().getNamedConnections().size(), 4);

    databases.click("a1");
    // Picks a1 and a3 and leaves out a2 between them, so deleting a range from first to last would
    // show up as a wrong result.
    databases.click("a3", Qt::ControlModifier);
    expectMessage("Are you sure you want to delete 2 connections?", "Cancel");
    databases.key(Qt::Key_Backspace);
    EXPECT_EQ(manager().getNamedConnections().size(), 4);

    // There is no new click before this key, so the same count of 2 also shows that cancelling
    // kept the selection.
    expectMessage("Are you sure you want to delete 2 connections?", "OK");
    databases.key(Qt::Key_Delete);
    EXPECT_EQ(databases.column(), QStringList({"a2", "a4"}));
    EXPECT_EQ(manager().getNamedConnections(), QStringList({"a2", "a4"}));

    // While another program holds the store, nothing goes and every name is reported.
    databases.click("a2");
    databases.click("a4", Qt::ControlModifier);
    {
        const StoreWriter busy(store);
        expectMessage("2 connections", "OK");
        // The store waits for the other program a while, so the progress shows; it can be
        // neither cancelled nor closed.
        ignoreModal("QVUXProgressDialog", false);
        // The three announcements follow the order of events: the question, the progress while the
        // store is locked, then the failure. Each is in place before the menu entry is triggered.
        expectModal<QVUXProgressDialog>([](QVUXProgressDialog &progress) {
            EXPECT_EQ(progress.windowTitle(), "Removing");
            EXPECT_FALSE(progress.windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_FALSE(button(progress, QDialogButtonBox::Cancel)->isVisible());
            // Since the user has no way to close this dialog, the handler has to wait until the
            // removal ends and hides it.
            EXPECT_TRUE(waitUntil([&] { return !progress.isVisible(); }));
        });
        expectMessage("Unable to delete connections: a2,a4");
        databases.menuOver("a4", "Remove");
    }
    // Rows go only when their connections have gone from the store, so after the failure the table
    // and the store still agree.
    EXPECT_EQ(databases.column(), QStringList({"a2", "a4"}));
    EXPECT_EQ(manager().getNamedConnections(), QStringList({"a2", "a4"}));
}

TEST(ConnectionPages, ExportingWantsMatchingPasswordsAndConsentToCredentialsInClear)
{
    // The quotes would be escaped in XML, so a search for the whole password could miss it. The
    // searches below look for the plain part m4rker instead.
    const QString marker = R"(m4rker 'it"s')";
    saveDatabaseConnection("Parcels", "PostgreSQL", {{"HOST", "db"}, {"PASSWORD", marker}});
    saveDatabaseConnection("Roads", "SQLite");
    Page databases(kDatabases);
    databases.click("Parcels");
    const QString path = scratchPath("parcels");

    // One choice of Export leads through three rounds of the form: no password and the question
    // declined, two passwords that differ, then two that match. After each refusal the form comes
    // back; the second round finds the path still filled in.
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) {
        EXPECT_EQ(form.windowTitle(), "Export Connections");
        EXPECT_TRUE(child<QCheckBox>(*form.parameterNamed("INCLUDE_DATA"))->isChecked());
        screenshot(form);
        fillTransferForm(form, path);
    });
    expectMessage("The file will hold the credentials unencrypted. Continue?", "No");
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) {
        EXPECT_EQ(form.parameterNamed("FILE_PATH")->lineEdit()->text(), path);
        fillTransferForm(form, path, "one", "two");
    });
    expectMessage("Passwords entered do not match.");
    expectModal<QVUXQueryDialog>(
        [&](QVUXQueryDialog &form) { fillTransferForm(form, path, "one", "one"); });
    // The path was typed without an ending. With a password the export adds .enc, so "parcels"
    // becomes "parcels.enc", and the message names the file actually written.
    expectMessage("Successfully exported 1 named connections to " + path + ".enc");
    databases.menuOver("Parcels", "Export...");
    // An unencrypted export would have ended in .xml, so its absence shows that declining the
    // question wrote nothing.
    EXPECT_FALSE(QFile::exists(path + ".xml"));
    EXPECT_FALSE(readFile(path + ".enc").contains("m4rker"));
    // Masking the permissions with the two read bits must leave 0: neither the group nor others
    // can read the file.
    EXPECT_EQ(QFileInfo(path + ".enc").permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // Without credentials no question is needed; the given ending is kept, in its case.
    databases.click("Roads", Qt::ControlModifier);
    // The box starts ticked, so one click leaves the credentials out. Both selected connections
    // are exported, and no password is given.
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) {
        child<QCheckBox>(*form.parameterNamed("INCLUDE_DATA"))->click();
        fillTransferForm(form, path + ".XML");
    });
    expectMessage("Successfully exported 2 named connections to " + path + ".XML.xml");
    databases.menuOver("Roads", "Export...");
    EXPECT_FALSE(readFile(path + ".XML.xml").contains("m4rker"));
    EXPECT_TRUE(readFile(path + ".XML.xml").contains("Roads"));

    // Cancelling the form writes nothing.
    expectModal<QVUXQueryDialog>(clickCancel);
    databases.menuOver("Roads", "Export...");
}

TEST(ConnectionPages, ImportingAsksBeforeOverwritingAndAddsRowsOfThePagesKind)
{
    saveDatabaseConnection("Parcels", "PostgreSQL", {{"PASSWORD", "old"}});
    saveDatabaseConnection("Roads", "SQLite");
    saveDatabaseConnection("Zones", "SQLite");
    saveBasicConnection("Portal login", "Portal");
    const QString owner = manager().getDefaultOwner();
    // A name as the export form would be given one, in a folder whose name is not ASCII.
    QDir().mkpath(scratchPath("Exporte für Jörg"));
    // Names and owners are paired by position, so the two lists have equal length. The false
    // leaves the credentials out, although the file has a password. The returned path is the one
    // the import is given later.
    const QString path = manager().exportNamedConnections(
        {"Parcels", "Roads", "Zones", "Portal login"}, {owner, owner, owner, owner}, "secret",
        false, scratchPath("Exporte für Jörg/all connections.enc"));

    // The new store starts without the four connections. Two of their names are saved again, so
    // the import meets a conflict for Parcels and Roads, while Zones and Portal login are new to
    // it.
    useSharedStore();
    saveDatabaseConnection("Parcels", "PostgreSQL", {{"PASSWORD", "kept"}});
    saveDatabaseConnection("Roads", "SQLite", {{"PASSWORD", "replaced"}});
    Page databases(kDatabases);

    // A wrong password ends the import before anything is chosen, and the table keeps its two
    // rows.
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) {
        EXPECT_EQ(form.windowTitle(), "Connection File To Import");
        fillTransferForm(form, path, "wrong");
    });
    expectMessage("Most likely cause is an incorrect password.");
    databases.menuOver("Parcels", "Import...");
    EXPECT_EQ(databases.column(), QStringList({"Parcels", "Roads"}));

    expectModal<QVUXQueryDialog>(
        [&](QVUXQueryDialog &form) { fillTransferForm(form, path, "secret"); });
    expectModal<QVUXDialog>([](QVUXDialog &chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Import Connections");
        chooseAll(chooser);
    });
    // The file holds no secrets, so the question says that the stored ones would go.
    expectMessage("Failed to import connection 'Parcels' because it already exists.\nDo you wish "
                  "to overwrite the existing connection? The file holds no passwords or tokens, "
                  "so those stored with it will be erased",
                  "No");
    // The questions come one for each existing name. No for Parcels and Yes for Roads show that
    // the answers are applied separately.
    expectMessage("Failed to import connection 'Roads' because it already exists.", "Yes");
    // Four entries were ticked and one overwrite was refused, so 4 - 1 = 3 are reported as
    // imported. A handler is used instead of expectMessage() because the informative text is
    // checked as well.
    expectModal<QMessageBox>([](QMessageBox &summary) {
        EXPECT_EQ(summary.text(), "Successfully imported 3 connections but sensitive data was not "
                                  "included in the export.<br><br>Did not overwrite existing "
                                  "connections: Parcels");
        // Only what was imported needs its credentials again.
        EXPECT_EQ(summary.informativeText(), "The connections need to be edited and/or "
                                             "reauthenticated before they can be used: "
                                             "Portal login, Roads, Zones");
        summary.close();
    });
    databases.menuOver("Parcels", "Import...");

    EXPECT_EQ(databases.column(), QStringList({"Parcels", "Roads", "Zones"}))
        << "the web connection is stored but not shown here";
    EXPECT_EQ(
        narrowTo<IVUXDatabaseConnection>(manager().getNamedConnection("Parcels"))->getParameters(),
        NamedValues({{"PASSWORD", "kept"}}));
    // Overwriting replaces the connection as a whole: the file has no password for Roads, so the
    // stored one is gone afterwards.
    EXPECT_EQ(
        narrowTo<IVUXDatabaseConnection>(manager().getNamedConnection("Roads"))->getParameters(),
        NamedValues());
    EXPECT_TRUE(manager().getNamedConnection("Portal login"));
    // Writing the new rows did not move any connection between public and own.
    EXPECT_EQ(manager().getNamedConnection("Zones")->getOwner(), owner);
}

TEST(ConnectionPages, TheWebPageOpensTheServiceManagerAndShowsWhatItChanged)
{
    saveBasicConnection("Portal login", "Portal");
    Page web(kWeb);
    EXPECT_EQ(web.column(1), QStringList({"Portal"}));
    expectModal<QVUXWebServiceMgr>([](QVUXWebServiceMgr &services) {
        // The service is deleted through the manager while the dialog is open. When the dialog
        // closes, the page reads the store again without being shown anew, and the connection that
        // used the service is no longer listed.
        manager().deleteWebService("Portal");
        click(button(services, QDialogButtonBox::Close));
    });
    click(child<QAbstractButton>(web.page, "ServiceManager"));
    EXPECT_EQ(web.column(), QStringList());

    Page databases(kDatabases);
    // findChild() is used directly because the button is meant to be missing, and it answers that
    // with a null pointer.
    EXPECT_FALSE(databases.page.findChild<QAbstractButton *>("ServiceManager"));
}

TEST(ConnectionPages, AnImportCancelledWhileItStoresLeavesTheStoreAsItWas)
{
    saveDatabaseConnection("Parcels", "PostgreSQL");
    saveDatabaseConnection("Roads", "SQLite");
    const QString owner = manager().getDefaultOwner();
    // Exported without a password and with the credentials, so the import form needs nothing but
    // the path.
    const QString path = manager().exportNamedConnections({"Parcels", "Roads"}, {owner, owner}, {},
                                                          true, scratchPath("both.xml"));
    const QString store = useSharedStore();
    saveDatabaseConnection("Zones", "SQLite");
    Page databases(kDatabases);

    // Another program holds the store while the user cancels, so the import cannot be done first.
    auto writer = std::make_unique<StoreWriter>(store);
    // Progress dialogs are otherwise passed over; with false they are handed to the handler set
    // below. The call after the import restores the usual behaviour.
    ignoreModal("QVUXProgressDialog", false);
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) { fillTransferForm(form, path); });
    expectModal<QVUXDialog>(chooseAll);
    expectModal<QVUXProgressDialog>([&](QVUXProgressDialog &progress) {
        // Cancel comes before the lock is released. The other way round, the import could finish
        // storing before it was cancelled.
        clickCancel(progress);
        writer.reset();
    });
    databases.menuOver("Zones", "Import...");
    ignoreModal("QVUXProgressDialog");

    // Neither Parcels nor Roads may be left over, as a cancelled import stores all of its
    // connections or none.
    EXPECT_EQ(databases.column(), QStringList({"Zones"}));
    EXPECT_EQ(manager().getNamedConnections(), QStringList({"Zones"}));
}

TEST(ConnectionPages, AChosenNameStandsForItsFirstEntryThatHasAKey)
{
    using Info = IVUXNamedConnectionImportData::ConnectionInfo;
    // The second field is the key. For "a", entry 0 has none, so entry 2 is taken and not the
    // later 3. For "c" no entry has a key, so its first one, 4, stands. "d" does not occur and
    // gives -1.
    const QVector<Info> infos{
        {"a", "", "x"}, {"b", "1", "x"}, {"a", "2", "x"}, {"a", "3", "x"}, {"c", "", "x"}};
    const std::pair<QString, int> cases[] = {{"a", 2}, {"b", 1}, {"c", 4}, {"d", -1}};
    for (const auto &[name, entry] : cases)
        EXPECT_EQ(importEntryFor(infos, name), entry) << name;
}

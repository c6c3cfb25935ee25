/*
 * Drives the database connection dialog through its widgets and reads back from the connection
 * manager what was saved. The other end is a scratch PostgreSQL server, a proxy that damages
 * chosen queries, a socket that never answers, or an SQLite file. Modal boxes run inside the click
 * that opens them, so a test registers what it expects before it clicks.
 */
#include "support/ConnectionFixtures.h"
#include "support/ScratchPostgres.h"
#include "support/TestSupport.h"

#include "connections/QVUXDatabaseConnectionDlg.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/commands/DatasetResolver.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/core/Paths.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "support/Datasets.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

using namespace vuxtest;

namespace {

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

QLineEdit *nameEdit(const QDialog &dialog)
{
    return child<QLineEdit>(dialog, "Named_Connection_Dlg_Conn_Name");
}

QLineEdit *field(const QDialog &dialog, const QString &name)
{
    // The result of parameterNamed is used unchecked, so the name must be a field of the form for
    // the dialog's current family.
    return child<QVUXQueryView>(dialog)->parameterNamed(name)->lineEdit();
}

// Needs a form with the five server fields, which the PostgreSQL family has; an SQLite form is
// filled field by field instead.
void fillIn(const QDialog &dialog, quint16 port,
            const QString &password = ScratchPostgres::kPassword)
{
    typeText(nameEdit(dialog), "Parcels");
    typeText(field(dialog, "HOST"), ScratchPostgres::kHost);
    typeText(field(dialog, "PORT"), QString::number(port));
    typeText(field(dialog, "DATASET"), ScratchPostgres::kDatabase);
    typeText(field(dialog, "USER_NAME"), ScratchPostgres::kUser);
    typeText(field(dialog, "PASSWORD"), password);
}

void testAndExpect(const QDialog &dialog, const QString &message, const QString &logged)
{
    // Registered before the click, because the click does not return until this handler has dealt
    // with the log dialog.
    expectModal<QVUXLogDialog>([=](QVUXLogDialog &outcome) {
        EXPECT_EQ(outcome.message(), message) << outcome.logText();
        EXPECT_TRUE(outcome.logText().contains(logged)) << outcome.logText();
        // The wrong password typed by the first test holds this marker, so a log that quoted the
        // password would be noticed here.
        EXPECT_FALSE(outcome.logText().contains("m4rker"));
    });
    click(button(dialog, "Test..."));
}

std::unique_ptr<IVUXDatabaseConnection> saved(const QString &name)
{
    // The caller owns the result. In a call such as setNamedConnection(saved("Old").get(), true)
    // the connection is destroyed at the end of the statement, so the dialog must not need the
    // pointer afterwards.
    return narrowTo<IVUXDatabaseConnection>(manager().getNamedConnection(name));
}

/// Passes a client's bytes to a database server and back, but breaks the description of two
/// tables: the query that names plots asks for a catalog that does not exist, and the one that
/// names rings ends the connection.
class BreakingProxy : public QTcpServer
{
public:
    explicit BreakingProxy(quint16 serverPort)
        : serverPort_(serverPort)
    {
        // Without a port the system picks a free one, which the test reads with serverPort() and
        // types into the dialog.
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes all that are waiting, so that no client is left over when several connect
            // together.
            while (QTcpSocket *client = nextPendingConnection())
                pass(client);
        });
    }

private:
    void pass(QTcpSocket *client) const
    {
        // A child of the client socket, so that deleting the client deletes this end too.
        auto *server = new QTcpSocket(client);
        server->connectToHost(QHostAddress::LocalHost, serverPort_);
        connect(client, &QTcpSocket::readyRead, client, [client, server] {
            // Each read is searched on its own, so the match relies on a query arriving whole in
            // one read.
            QByteArray bytes = client->readAll();
            if (bytes.contains("'rings'")) {
                // Closes both ends at once and drops what is still buffered, so the client sees
                // the connection end in place of an answer.
                server->abort();
                client->abort();
                return;
            }
            // As long as before, so that the message keeps its length.
            if (bytes.contains("'plots'"))
                bytes.replace("pg_class", "pg_clasz");
            server->write(bytes);
        });
        // The client is the context object, so this connection goes away with it and the lambda
        // cannot run on a deleted socket.
        connect(server, &QTcpSocket::readyRead, client,
                [client, server] { client->write(server->readAll()); });
        connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        // Deletion is deferred because the client can be disconnected from inside its own
        // readyRead handler, when it calls abort().
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }

    const quint16 serverPort_;
};

} // namespace

TEST(DatabaseConnectionDialog, TestsAgainstARealServerAndSaves)
{
    // Declared before the dialog, so that the server is still running when the dialog is
    // destroyed.
    const ScratchPostgres postgres;
    QVUXDatabaseConnectionDlg dialog;
    show(dialog);
    EXPECT_EQ(dialog.family(), "PostgreSQL");
    EXPECT_FALSE(button(dialog, "Save")->isEnabled());
    EXPECT_FALSE(button(dialog, "Test...")->isEnabled());

    // Nothing is expected to listen on port 1, so the system refuses the connection before any
    // password matters.
    fillIn(dialog, 1);
    testAndExpect(dialog, "Database connection test failed.", "Connection refused");
    fillIn(dialog, postgres.port(), "m4rker wrong");
    testAndExpect(dialog, "Database connection test failed.", "password authentication failed");
    fillIn(dialog, postgres.port());
    testAndExpect(dialog, "Successfully connected to database.", {});
    // The two failed runs and the successful one must leave no log file behind in the temporary
    // directory.
    EXPECT_EQ(QDir(QVUXTempDir()).entryList({"*.log"}), QStringList());

    EXPECT_EQ(field(dialog, "PASSWORD")->echoMode(), QLineEdit::Password);
    screenshot(dialog);
    click(button(dialog, "Save"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.createdConnectionName(), "Parcels");
    // Read back through the manager, which shows that the password was stored as typed.
    EXPECT_TRUE(
        saved("Parcels")->getParameters().contains({"PASSWORD", ScratchPostgres::kPassword}));
    EXPECT_FALSE(loggedText().contains("m4rker"));
}

// The server's tables parks, plots and roads can be listed through the proxy, but plots cannot be
// described, and describing rings ends the connection as a server that goes away does.
TEST(DatabaseConnectionDialog, ATableThatCannotBeDescribedIsLoggedAndALostServerFailsTheTest)
{
    const ScratchPostgres postgres;
    postgres.run("CREATE TABLE parks (name text); CREATE TABLE plots (id int);"
                 "CREATE TABLE roads (id int)");
    const BreakingProxy proxy(postgres.port());
    QVUXDatabaseConnectionDlg dialog;
    show(dialog);
    fillIn(dialog, proxy.serverPort());
    // The altered query for plots fails on the server, which spoils the description of that table
    // but not the test of the connection. testAndExpect looks for one piece of the log per run, so
    // a second run checks the count: parks, plots and roads make 3, the damaged one included.
    testAndExpect(dialog, "Successfully connected to database.", R"("pg_clasz" does not exist)");
    testAndExpect(dialog, "Successfully connected to database.", "found: 3");

    // Created only now, so that the runs above never reach the branch of the proxy that ends the
    // connection.
    postgres.run("CREATE TABLE rings (id int)");
    testAndExpect(dialog, "Database connection test failed.",
                  "The connection to 'postgres' was lost: server closed the connection");
}

TEST(DatabaseConnectionDialog, CancellingATestOfASilentServerShowsNothing)
{
    QTcpServer silent;
    // The socket accepts connections, but nothing here reads from or writes to them, so the client
    // is left waiting for its first answer.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QVUXDatabaseConnectionDlg dialog("POSTGIS", nullptr);
    show(dialog);
    fillIn(dialog, silent.serverPort());

    ignoreModal("QVUXProgressDialog", false);
    expectModal<QVUXProgressDialog>([&](QDialog &progress) {
        // Cancels only when the server holds the connection, so the click interrupts the wait for
        // an answer and not the connecting.
        EXPECT_TRUE(waitUntil([&] { return silent.hasPendingConnections(); }));
        clickCancel(progress);
    });
    click(button(dialog, "Test..."));
    EXPECT_TRUE(dialog.isVisible());
}

TEST(DatabaseConnectionDialog, ATestOfASilentServerEndsAfterThirtySeconds)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QVUXDatabaseConnectionDlg dialog("POSTGIS", nullptr);
    show(dialog);
    fillIn(dialog, silent.serverPort());

    expectMessage("The server gave no answer within 30 seconds.");
    QElapsedTimer clock;
    clock.start();
    click(button(dialog, "Test..."));
    // Well below the 30 seconds of the message, to leave room for timers, yet long enough to tell
    // a real wait from an immediate failure.
    EXPECT_GE(clock.elapsed(), 20'000);
    // Shows that the dialog did reach the server, so the silence and not a failed connection led
    // to the message.
    EXPECT_TRUE(silent.hasPendingConnections());
    EXPECT_TRUE(dialog.isVisible());
}

TEST(DatabaseConnectionDialog, EditingReplacesTheConnection)
{
    QDir().mkpath(scratchPath("shared"));
    manager().setNamedConnectionDatabase(scratchPath("shared"), {});
    // Looks like a parameter reference, a function call and an encoded character, with blanks at
    // both ends. It must come back character for character, neither expanded nor trimmed.
    const QString password = " $(HOST) @Value(a) <space> ";
    saveDatabaseConnection(
        "Old", "PostgreSQL",
        {{"HOST", "db"}, {"DATASET", "gis"}, {"USER_NAME", "ann"}, {"PASSWORD", password}});
    saveDatabaseConnection("Taken", "SQLite");

    QVUXDatabaseConnectionDlg dialog("POSTGIS", nullptr);
    dialog.setNamedConnection(saved("Old").get(), true);
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Edit 'Old'");
    EXPECT_EQ(field(dialog, "PASSWORD")->text(), password);
    EXPECT_TRUE(button(dialog, "Save")->isEnabled());
    // The name belongs to an SQLite connection, so a name has to be unique across the families and
    // not just within one.
    typeText(nameEdit(dialog), "Taken");
    EXPECT_FALSE(button(dialog, "Save")->isEnabled());

    typeText(nameEdit(dialog), "New");
    // Differs from the old password by one trailing blank, a change that trimming would lose.
    typeText(field(dialog, "PASSWORD"), password + ' ');
    child<QComboBox>(dialog, "Named_Connection_Dlg_Conn_Visibility")->setCurrentText("Public");
    click(button(dialog, "Save"));
    // Saving under a new name replaces the record: "Old" is gone, "New" has taken its place, and
    // "Taken" is untouched.
    EXPECT_EQ(manager().getNamedConnections(), QStringList({"New", "Taken"}));
    EXPECT_EQ(saved("New")->getOwner(), "");
    EXPECT_TRUE(saved("New")->getParameters().contains({"PASSWORD", password + ' '}));
}

TEST(DatabaseConnectionDialog, ATemplateChangesTheFamilyWhichClearsTheName)
{
    saveDatabaseConnection("Template", "SQLite", {{"DATASET", scratchPath("parks.sqlite")}});
    QVUXDatabaseConnectionDlg dialog;
    show(dialog);
    typeText(nameEdit(dialog), "Typed");
    // Measured while the larger PostgreSQL form is shown. The SQLite form needs less room, and the
    // window shrinks only as events are handled, hence the wait at the end.
    const int height = dialog.height();

    dialog.setDefaultValues(saved("Template").get());
    EXPECT_EQ(dialog.family(), "SQLite");
    EXPECT_EQ(nameEdit(dialog)->text(), "");
    EXPECT_EQ(child<QVUXQueryView>(dialog)->parameterNamed("DATASET")->parameter()->value(),
              scratchPath("parks.sqlite"));
    EXPECT_TRUE(waitUntil([&] { return dialog.height() < height; }));
    screenshot(dialog);
}

TEST(DatabaseConnectionDialog, AFamilyWithoutAFormCanBeNeitherTestedNorSaved)
{
    saveDatabaseConnection("Odd", "UNHEARD_OF", {{"HOST", "db"}});
    QVUXDatabaseConnectionDlg dialog("UNHEARD_OF", nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Add UNHEARD_OF Connection");
    dialog.setDefaultValues(saved("Odd").get());
    dialog.setNamedConnection(saved("Odd").get(), false);
    show(dialog);

    EXPECT_FALSE(button(dialog, "Save")->isEnabled());
    EXPECT_FALSE(button(dialog, "Test...")->isEnabled());
    // With both buttons disabled a click would do nothing, so the slots are called directly to
    // show that they refuse on their own.
    dialog.onTest();
    // Called through QDialog, where accept is public; it is virtual, so an override in the dialog
    // still runs.
    static_cast<QDialog &>(dialog).accept();
    EXPECT_TRUE(dialog.isVisible());
}

TEST(DatabaseConnectionDialog, ADamagedStoreIsReportedAndTheEntriesStay)
{
    // Puts bytes without an SQLite header where the store is expected. This comes before the
    // dialog exists, since the first message already appears while it is being built and shown.
    writeFile(QVUXUserAppDataDirectory() + "/vux_connections.sqlite", QByteArray(4096, 'x'));
    expectMessage("Unable to retrieve database connections");
    QVUXDatabaseConnectionDlg dialog;
    show(dialog);
    fillIn(dialog, 5432);

    expectMessage("not a database");
    click(button(dialog, "Save"));
    // A failed save leaves the dialog open with no created name and the fields still filled, so
    // that nothing has to be typed again.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.createdConnectionName(), "");
    EXPECT_EQ(field(dialog, "PASSWORD")->text(), ScratchPostgres::kPassword);
}

TEST(DatabaseConnectionDialog, ASqliteFileThatPassesTheTestIsReadThroughTheSavedConnection)
{
    QVUXDatabaseConnectionDlg dialog("SQLITE3", nullptr);
    show(dialog);
    typeText(nameEdit(dialog), "City");
    typeText(field(dialog, "DATASET"), writeFile("junk.sqlite", "no database"));
    testAndExpect(dialog, "Database connection test failed.", "Unable to open");
    // The blank in the file name must survive both the test of the connection and the saved
    // record.
    const QString path = writeCity("my city.sqlite");
    typeText(field(dialog, "DATASET"), path);
    testAndExpect(dialog, "Successfully connected to database.", "found: 2");
    click(button(dialog, "Save"));

    // Looks the data up by the connection's name alone; getting the same path back shows that the
    // saved record is what is read.
    EXPECT_EQ(resolveDatasetAccess("SQLITE3", FormatDirection::Reader, "City",
                                   {"NAMED_CONNECTION", "City"})
                  .datasets,
              QStringList(path));
}

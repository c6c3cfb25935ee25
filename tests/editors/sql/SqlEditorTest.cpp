/*
 * Tests the SQL editor from its table panel down to what a run leaves in the database. A test
 * builds a scratch database, opens an SQL parameter on it and works in the dialog through
 * inEditor(). The message boxes and dialogs that a run brings up are announced before the click on
 * the run button, in the order they appear, because the click does not return until they have been
 * answered. Results are then read back from the database or file itself rather than trusted from
 * the dialog. The last tests replace the data viewer by a shell script to follow how a password
 * reaches it and when its file goes away.
 */
#include "SqlFixture.h"

#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/Qapt.h"
#include "platform/widgets/ProgramLauncher.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "support/Datasets.h"
#include "support/ScratchPostgres.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>

#include <unistd.h>

using namespace vuxtest;

namespace {

// Adds to the SQL fixture the steps these tests share: opening a parameter on an SQLite file,
// waiting for its tables and filling in a query.
class SqlEditor : public SqlFixture
{
protected:
    // In the configuration a semicolon separates the settings and a comma separates a name from
    // its value. The last argument is the format of the prompt, which has to be given as well for
    // the editor to offer a run.
    TextEditSql &openDatabase(const QString &path)
    {
        return open("TEXT_EDIT_SQL_CFG", "FORMAT,SQLITE3;DATASET," + path, "SQLITE3");
    }

    // Looked up by object name, because the caption changes between "&Run..." and "&Run".
    static QPushButton *runButton(QVUXCodeDialog &dialog)
    {
        return child<QPushButton>(dialog, "runButton");
    }

    // Throws when there is no panel, because a function that returns a reference has nothing to
    // give back and cannot use the ASSERT macros, which return void.
    static SqlTableAccordionItem &loadedPanel(QVUXCodeDialog &dialog)
    {
        SqlTableAccordionItem *panel = tablePanel(dialog);
        if (!panel)
            throw std::runtime_error("the editor has no table panel");
        // The tables arrive some time after the dialog has opened. At least one row is waited for,
        // so a database without tables would count as a failure here.
        EXPECT_TRUE(waitUntil([&] { return treeOf(*panel).model()->rowCount() > 0; }));
        return *panel;
    }

    // Replaces the whole text at once instead of sending key strokes.
    static void type(QVUXCodeDialog &dialog, const QString &query)
    {
        dialog.codeEditor()->setText(query);
    }
};

TEST_F(SqlEditor, RunsWhatTheTablePanelScriptsAndListsTheTablesAgain)
{
    // The first table needs quotes in SQL because of the blank in its name. The second has a
    // column with the prefix that the panel leaves out.
    const QString database =
        writeDatabase("city.sqlite", {"CREATE TABLE \"main roads\" (name TEXT, lanes INTEGER)",
                                      "CREATE TABLE parks (name TEXT, vux_id INTEGER, area REAL)"});
    TextEditSql &widget = openDatabase(database);

    inEditor(widget, [&](QVUXCodeDialog &dialog) {
        SqlTableAccordionItem &panel = loadedPanel(dialog);
        EXPECT_EQ(tableNames(panel), (QStringList{"main roads", "parks"}));

        const QModelIndex parks = tableIndex(panel, "parks");
        treeOf(panel).expand(parks);
        // Columns are loaded after the table is expanded, and until then the first child may have
        // no text. The assertion keeps the loop below from reading names that have not come yet.
        ASSERT_TRUE(waitUntil(
            [&] { return !parks.model()->index(0, 0, parks).data().toString().isEmpty(); }));
        QStringList columns;
        for (int row = 0; row < parks.model()->rowCount(parks); ++row)
            columns << parks.model()->index(row, 0, parks).data().toString();
        // Declared as name, vux_id, area: the panel sorts what it keeps.
        EXPECT_EQ(columns, (QStringList{"area", "name"})) << "vux_ columns are left out";
        screenshot(dialog);

        select(panel, {tableIndex(panel, "main roads")});
        contextMenu(panel, "Script as DROP");
        EXPECT_EQ(dialog.codeEditor()->text(),
                  "VUX_SQL_DELIMITER ;\n\nDROP TABLE \"main roads\";\n");
        // A selected column is scripted as a query on its own table for that column alone, not for
        // all columns.
        select(panel, {parks.model()->index(0, 0, parks)});
        contextMenu(panel, "Script as SELECT");
        EXPECT_EQ(dialog.codeEditor()->text(), "VUX_SQL_DELIMITER ;\n\nDROP TABLE \"main roads\";\n"
                                               "SELECT \"area\" FROM \"parks\";\n")
            << "only a script into an empty editor gets the header";

        // The dots announce that a question will come before the run. They are gone from the
        // caption once the question has been switched off.
        EXPECT_EQ(runButton(dialog)->text(), "&Run...");
        expectModal<QMessageBox>([](QMessageBox &box) {
            EXPECT_EQ(box.text(), "Data Loss Possible");
            // The script holds a DROP and a SELECT, and the warning names just the statement that
            // can lose data.
            EXPECT_THAT(box.informativeText().toStdString(),
                        testing::StartsWith("Your SQL query contains: DROP.<br/><br/>"));
            // This tick is what silences the warning for the runs that follow.
            box.checkBox()->setChecked(true);
            click(box.button(QMessageBox::Ok));
        });
        expectMessage("SQL Execution was SUCCESSFUL");
        click(runButton(dialog));
        EXPECT_EQ(tablesOf(database), QStringList{"parks"});
        // The panel lists the tables again in the background after the run, so the new list has to
        // be waited for.
        EXPECT_TRUE(waitUntil([&] { return tableNames(panel) == QStringList{"parks"}; }));

        // Once the user has said so, the warning is not shown again.
        EXPECT_EQ(runButton(dialog)->text(), "&Run");
        // INSERT is among the statements that are warned about, so a run with no warning announced
        // shows that the tick was remembered.
        type(dialog, "INSERT INTO parks (name) VALUES ('Elm')");
        expectMessage("SQL Execution was SUCCESSFUL");
        click(runButton(dialog));
        // But what reaches outside the dataset is asked about still, and can be refused.
        type(dialog, "ATTACH DATABASE 'other.sqlite' AS other; DELETE FROM other.o");
        expectModal<QMessageBox>([](QMessageBox &box) {
            EXPECT_EQ(box.text(), "The Query Reaches Outside the Dataset");
            EXPECT_THAT(box.informativeText().toStdString(), testing::HasSubstr("ATTACH"));
            // Without a check box this question cannot be switched off, unlike the one about data
            // loss.
            EXPECT_EQ(box.checkBox(), nullptr);
            // No success message is announced after this, because a refused script is not run.
            click(box.button(QMessageBox::Cancel));
        });
        click(runButton(dialog));
    });

    // A separate named connection, so the row is read from the file and not through anything the
    // editor holds.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rows");
    db.setDatabaseName(database);
    ASSERT_TRUE(db.open());
    QSqlQuery rows("SELECT name FROM parks", db);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toString(), "Elm");
}

TEST_F(SqlEditor, TakesTheDatabaseOfItsReaderPrompt)
{
    // The list of functions is named after the database format, and its entries turn up in the
    // section "SQL String Functions".
    writeHomeFile("string/SQLITE3.txt", "upper()|upper|6|0\n");
    const QString database = writeDatabase("a.sqlite", {"CREATE TABLE t (a)"});
    TextEditSql &widget = open("TEXT_EDIT_SQL", "", "SQLITE3");
    // The configuration is empty here. The dataset comes from the prompt alone, so it must be set
    // before the editor opens and lists the tables.
    prompt->setDatasets(database);
    inEditor(widget, [&](QVUXCodeDialog &dialog) {
        EXPECT_EQ(tableNames(loadedPanel(dialog)), QStringList{"t"});
        EXPECT_EQ(dialog.codeEditor()->accordionItems().value(1)->title(), "SQL String Functions");
        type(dialog, "DELETE FROM t");
        // Two boxes in a row: first the warning that names the statement, then the result of the
        // run.
        expectMessage("DELETE", "OK");
        expectMessage("SQL Execution was SUCCESSFUL");
        click(runButton(dialog));
    });
}

TEST_F(SqlEditor, ShowsTheLogOfAStatementThatFails)
{
    const QString database = writeDatabase("a.sqlite", {"CREATE TABLE t (a)"});
    TextEditSql &widget = openDatabase(database);
    inEditor(widget, [&](QVUXCodeDialog &dialog) {
        loadedPanel(dialog);
        // Fails in the middle on purpose. The last statement would succeed by itself, so the table
        // is still there at the end only if the run stopped at the failure.
        type(dialog, "delete from t; drop table nowhere; drop table t");
        // Keywords are found in lower case too. They are named once, in an order of the warning's
        // own: the script has its delete first and drops twice.
        expectMessage("DROP, DELETE", "OK");
        expectModal<QVUXLogDialog>([](QVUXLogDialog &log) {
            EXPECT_EQ(log.windowTitle(), "SQL Query Error");
            EXPECT_EQ(log.message(), "Failed to execute the SQL Query.");
            EXPECT_THAT(log.logText().toStdString(), testing::HasSubstr("nowhere"));
            log.close();
        });
        click(runButton(dialog));
    });
    EXPECT_EQ(tablesOf(database), QStringList{"t"}) << "the statements after a failure do not run";
}

// A run is one transaction: a script that fails part way leaves the data whole. A script of
// queries alone leaves the file's bytes as they were.
TEST_F(SqlEditor, AFailedRunChangesNothingAndAQueryLeavesTheFileAsItWas)
{
    // Gives the GeoPackage the same content as the SQLite file: a table t with a column a and one
    // row. Both cases can then run the same statements and expect the same count.
    const QString rows = writeFile(
        "t.geojson",
        R"({"type": "FeatureCollection", "features": [{"type": "Feature", )"
        R"("properties": {"a": 1}, "geometry": {"type": "Point", "coordinates": [1, 2]}}]})");
    runGdalTool("ogr2ogr", {"-f", "GPKG", "-nln", "t", scratchPath("t.gpkg"), rows});
    const struct
    {
        QString format, path;
    } cases[] = {
        {"SQLITE3", writeDatabase("t.sqlite", {"CREATE TABLE t (a)", "INSERT INTO t VALUES (1)"})},
        {"GEOPACKAGE", scratchPath("t.gpkg")},
    };
    for (const auto &each : cases) {
        const QString &format = each.format;
        const QString &path = each.path;
        TextEditSql &widget =
            open("TEXT_EDIT_SQL_CFG", "FORMAT," + format + ";DATASET," + path, format);
        inEditor(widget, [&](QVUXCodeDialog &dialog) {
            loadedPanel(dialog);
            // The first two statements are valid and take effect before the third fails. That
            // gives the run something to undo.
            type(dialog, "DELETE FROM t; DROP TABLE t; SELECT nosuchcol FROM nosuch;");
            expectMessage("DROP, DELETE", "OK");
            expectModal<QVUXLogDialog>([&](QVUXLogDialog &log) {
                EXPECT_THAT(log.logText().toStdString(),
                            testing::HasSubstr("Statement 3 of 3 failed. The statements before "
                                               "it were undone: nothing changed."))
                    << format;
                log.close();
            });
            click(runButton(dialog));

            // Read after the failed run, so the comparison below covers the run of queries alone.
            const QByteArray before = readFile(path);
            type(dialog, "SELECT count(*) FROM t; SELECT a FROM t");
            // Queries alone still bring up the warning, here without the name of a statement to
            // look for.
            expectMessage("Data Loss Possible", "OK");
            expectMessage("SQL Execution was SUCCESSFUL");
            click(runButton(dialog));
            EXPECT_EQ(readFile(path), before) << format;

            // What begins as a query is opened for reading: if it writes after all, the
            // database refuses it.
            type(dialog, "WITH one AS (SELECT 1) DELETE FROM t");
            expectMessage("DELETE", "OK");
            expectModal<QVUXLogDialog>([&](QVUXLogDialog &log) {
                EXPECT_THAT(log.logText().toStdString(), testing::HasSubstr("readonly")) << format;
                log.close();
            });
            click(runButton(dialog));
        });
        // A GeoPackage is an SQLite file, so one driver can count the rows in both cases.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "after");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery rows("SELECT count(*) FROM t", db);
        ASSERT_TRUE(rows.next()) << format;
        // One row is left if the failed script was undone and the DELETE behind the WITH was
        // refused.
        EXPECT_EQ(rows.value(0).toInt(), 1) << format;
        db.close();
        // The handle is let go first, because Qt warns when a connection is removed that a
        // QSqlDatabase still refers to. Removing it frees the name for the next pass.
        db = {};
        QSqlDatabase::removeDatabase("after");
    }
}

TEST_F(SqlEditor, RunsAgainstPostgresqlAndKeepsThePasswordOutOfTheLog)
{
    // Lives until the end of the test, since the count on the last line asks the same server
    // again.
    const ScratchPostgres postgres;
    postgres.run("CREATE TABLE t (a integer)");
    // A flat list in which names and values take turns, so an entry has to be added or removed as
    // a pair.
    const QStringList connection{"HOST",
                                 ScratchPostgres::kHost,
                                 "PORT",
                                 QString::number(postgres.port()),
                                 "USER_NAME",
                                 ScratchPostgres::kUser,
                                 "PASSWORD",
                                 ScratchPostgres::kPassword,
                                 "LIST_ALL_TABLES",
                                 "YES"};
    TextEditSql &widget = open(
        "TEXT_EDIT_SQL_CFG",
        QString("FORMAT,POSTGIS;DATASET,%1;CONNECTION_PARAMS,%2")
            .arg(ScratchPostgres::kDatabase, QVUXQaptEncode(QVUXListToSdfString(connection, ","))),
        "POSTGIS");
    inEditor(widget, [&](QVUXCodeDialog &dialog) {
        EXPECT_EQ(tableNames(loadedPanel(dialog)), QStringList{"t"});
        // The insert succeeds and the query after it fails, so the insert is what the server has
        // to undo.
        type(dialog, "INSERT INTO t VALUES (1); SELECT nosuch FROM t");
        expectMessage("INSERT", "OK");
        expectModal<QVUXLogDialog>([](QVUXLogDialog &log) {
            EXPECT_THAT(log.logText().toStdString(), testing::HasSubstr("nosuch"));
            EXPECT_THAT(log.logText().toStdString(),
                        testing::HasSubstr("The statements before it were undone"));
            EXPECT_FALSE(log.logText().contains("m4rker")) << log.logText();
            log.close();
        });
        click(runButton(dialog));
    });
    // The run is one transaction: the failure undid the insert.
    EXPECT_EQ(postgres.run("SELECT count(*) FROM t").trimmed(), "0");
}

TEST_F(SqlEditor, RefusesToRunWhatItCannotTest)
{
    const QString database = writeDatabase("a.sqlite", {"CREATE TABLE t (a)"});
    const struct
    {
        QString configuration;
        QString query;
        QString message;
    } cases[] = {
        {"FORMAT,SQLITE3;DATASET," + database, " \n\t", "SQL Query Empty"},
        {"FORMAT,SQLITE3;DATASET," + database, "select * from t where a = $(LIMIT)",
         "Cannot Test SQL"},
        {"FORMAT,SQLITE3;CONNECTION_PARAMS,LIST_ALL_TABLES<comma>YES", "select 1",
         "Format and Dataset unspecified."},
    };
    for (const auto &each : cases) {
        TextEditSql &widget = open("TEXT_EDIT_SQL_CFG", each.configuration, "SQLITE3");
        inEditor(widget, [&](QVUXCodeDialog &dialog) {
            type(dialog, each.query);
            // No warning and no result are announced, so the refusal has to come before the run is
            // confirmed or started.
            expectMessage(each.message);
            click(runButton(dialog));
            // A refusal leaves the query as it was typed, blanks and line breaks included.
            EXPECT_EQ(dialog.codeEditor()->text(), each.query);
        });
    }
}

TEST_F(SqlEditor, CancelReturnsAtOnceAndStopsTheRun)
{
    // The run has to be still going when Cancel is pressed, so the dataset comes from a server
    // object and not from a real file.
    const SilentServer silent;
    TextEditSql &widget = openDatabase(silent.dataset("silent.sqlite"));
    inEditor(widget, [&](QVUXCodeDialog &dialog) {
        // Typed without waiting for the table panel first, unlike in most tests here, since this
        // dataset is not expected to list any tables.
        type(dialog, "select * from t");
        // A plain query has no statement to name, so the warning falls back to this general
        // sentence.
        expectMessage("By executing this SQL query, data may be modified or deleted.", "OK");
        // Ignoring the progress dialog is switched off so that the handler below gets hold of it,
        // and switched on again after the click.
        ignoreModal("QVUXProgressDialog", false);
        expectModal<QVUXProgressDialog>([](QVUXProgressDialog &progress) {
            EXPECT_EQ(progress.windowTitle(), "Executing SQL Query");
            clickCancel(progress);
        });
        click(runButton(dialog));
        ignoreModal("QVUXProgressDialog");
    });
    settle();
    // Cancel returns before the run has ended. The process that does the work may take a moment
    // longer, so its end is waited for.
    EXPECT_TRUE(waitUntil([] { return workerProcesses().isEmpty(); }));
}

TEST_F(SqlEditor, OffersNoRunWhereItHasNoDatabaseToRunAgainst)
{
    const QString database = writeDatabase("a.sqlite", {"CREATE TABLE t (a)"});
    const struct
    {
        QString configuration;
        QString promptFormat;
        QString menuEntry;
    } cases[] = {
        {"MODE,WHERE;FORMAT,SQLITE3;DATASET," + database, "SQLITE3",
         "Open WHERE Clause Builder..."},
        {"FORMAT,SQLITE3;DATASET," + database, "", "Open SQL Editor..."},
    };
    for (const auto &each : cases) {
        TextEditSql &widget = open("TEXT_EDIT_SQL_CFG", each.configuration, each.promptFormat);
        EXPECT_TRUE(menuTexts(widget.mainMenu()).contains(each.menuEntry));
        EXPECT_TRUE(widget.customEditorButtons().isEmpty()) << each.configuration;
        inEditor(widget, [&](QVUXCodeDialog &dialog) {
            SqlTableAccordionItem &panel = loadedPanel(dialog);
            select(panel, {tableIndex(panel, "t")});
            // Scripting whole statements makes no sense inside a WHERE clause, so that case keeps
            // just the entry that pastes names.
            const QStringList expected =
                each.promptFormat.isEmpty()
                    ? QStringList{"Script as SELECT", "Script as CROSS JOIN",
                                  "Paste Table or Column Name(s)"}
                    : QStringList{"Paste Table or Column Name(s)"};
            EXPECT_EQ(contextMenu(panel), expected);
            // In the first case the menu has no such entry, so the editor is expected to stay
            // empty. In the second the script goes in without the delimiter line that an editor
            // with a run would put on top.
            contextMenu(panel, "Script as SELECT");
            const QString script =
                each.promptFormat.isEmpty() ? QString("SELECT * FROM \"t\";\n") : QString();
            EXPECT_EQ(dialog.codeEditor()->text(), script) << "no header without a Run";
        });
    }
}

} // namespace

namespace {

/// A viewer that writes its arguments, a line each, and the secrets it was handed; like a real
/// viewer it deletes the secrets file once it has read it.
QString writeViewerScript(const QString &folder)
{
    // Files beside the script steer it: "ignore" keeps it from reading the secrets, "keep" makes
    // it leave the file and run on, and "end" lets it finish. The arguments are collected under
    // another name and moved to args.txt after the loop, so a test that sees args.txt finds it
    // complete, with the other output files already written.
    const QString script = writeFile(folder + "/viewer.sh", R"sh(#!/bin/sh
out="$(dirname "$0")"
for argument in "$@"; do
    printf '%s\n' "$argument" >> "$out/args.part"
    case "$argument" in
    --secrets-file=*)
        file="${argument#--secrets-file=}"
        echo "$file" > "$out/file.txt"
        stat -c %a "$file" > "$out/mode.txt"
        # As the viewer may: read the file and leave it, or never read it.
        [ -e "$out/ignore" ] || cat "$file" > "$out/secrets.txt"
        [ -e "$out/keep" ] || rm -f "$file"
        ;;
    esac
done
mv "$out/args.part" "$out/args.txt"
# Runs on until told to end.
while [ -e "$out/keep" ] && [ ! -e "$out/end" ]; do sleep 0.05; done
)sh");
    // The file has to be executable, or the host could not start it as a program.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

} // namespace

TEST_F(SqlEditor, OpensTheSelectedTablesInTheViewerWithThePasswordOffItsCommandLine)
{
    const QString folder = scratchPath("viewer");
    // Puts the script in the place of the data viewer. This has to happen before the menu entry is
    // chosen.
    QVUXSettingsMgr::setValue(QVUXProgramSettingKey(VUXProgram::DataViewer),
                              writeViewerScript(folder));
    const QString database = writeDatabase("a.sqlite", {"CREATE TABLE \"main roads\" (a)"});
    const QStringList connection{"USER_NAME", "ann", "PASSWORD", "s3cret m4rker"};
    TextEditSql &widget =
        open("TEXT_EDIT_SQL_CFG",
             QString("FORMAT,SQLITE3;DATASET,%1;CONNECTION_PARAMS,%2")
                 .arg(database, QVUXQaptEncode(QVUXListToSdfString(connection, ","))),
             "SQLITE3");
    inEditor(widget, [&](QVUXCodeDialog &dialog) {
        SqlTableAccordionItem &panel = loadedPanel(dialog);
        select(panel, {tableIndex(panel, "main roads")});
        contextMenu(panel, "View Table Data...");
        // The viewer is a process of its own, and args.txt is the last thing it writes before it
        // may go on running.
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(folder + "/args.txt"); }));
        const QStringList arguments = QString::fromUtf8(readFile(folder + "/args.txt")).split('\n');
        // Guards the fixed positions read below, which go up to arguments[8].
        ASSERT_GE(arguments.size(), 10);
        EXPECT_EQ(arguments.mid(0, 7),
                  QStringList({"--single-application", "--skip-source-prompt-if-valid", "-p",
                               "__lmh_run_with_full_inspection__=yes", "-f", "SQLITE3", database}));
        EXPECT_EQ(arguments[7], "-p");
        EXPECT_THAT(arguments[8].toStdString(), testing::StartsWith("RUNTIME_MACROS="));
        // The command line carries a reference to the password by name, while the value travels in
        // the secrets file.
        EXPECT_THAT(arguments[8].toStdString(), testing::HasSubstr("vux_secret(PASSWORD)"));
        EXPECT_THAT(arguments[8].toStdString(), testing::HasSubstr("TABLELIST"));
        EXPECT_THAT(arguments[8].toStdString(), testing::HasSubstr("main roads"));
        // Looks for a part of the password without its blank, so a copy that was quoted or encoded
        // around the blank is found too.
        EXPECT_FALSE(arguments.join(' ').contains("m4rker"));
        // Read and write for the owner and nothing for anyone else, as the viewer saw it before it
        // opened the file.
        EXPECT_EQ(readFile(folder + "/mode.txt").trimmed(), "600");
        // The user name is not in the file: of the two connection parameters, just the password is
        // handed over this way.
        EXPECT_EQ(readFile(folder + "/secrets.txt"), R"({"PASSWORD":"s3cret m4rker"})");

        // A viewer that leaves the file: the host removes it once it is read, while the viewer
        // runs on, or once a viewer that never read it has ended.
        writeFile(folder + "/keep", "");
        // The reading viewer has to come first, because "ignore" stays in place once it is
        // written.
        for (const bool reads : {true, false}) {
            // An args.txt from the run before would end the wait below at once, and an old "end"
            // would let the new viewer finish early.
            QFile::remove(folder + "/args.txt");
            QFile::remove(folder + "/end");
            if (!reads)
                writeFile(folder + "/ignore", "");
            contextMenu(panel, "View Table Data...");
            ASSERT_TRUE(waitUntil([&] { return QFile::exists(folder + "/args.txt"); }));
            // The path is taken from what the viewer was given, since the host chooses the name.
            const QString secrets = QString::fromUtf8(readFile(folder + "/file.txt")).trimmed();
            if (reads) {
                // The viewer is still running at this point, so it must be the reading that made
                // the host remove the file.
                EXPECT_TRUE(waitUntil([&] { return !QFile::exists(secrets); })) << secrets;
            } else {
                // Checked before "end" is written, that is while the viewer runs and could still
                // read the file.
                EXPECT_TRUE(QFile::exists(secrets)) << "an unread file waits for its viewer";
            }
            // Lets the viewer finish. After a viewer that read the file the wait below is over at
            // once, and after the other one it is the end of the process that has the file
            // removed.
            writeFile(folder + "/end", "");
            EXPECT_TRUE(waitUntil([&] { return !QFile::exists(secrets); })) << secrets;
        }
        QFile::remove(folder + "/keep");

        // A viewer that is not there is named in the log and to the user.
        QVUXSettingsMgr::setValue(QVUXProgramSettingKey(VUXProgram::DataViewer),
                                  folder + "/missing");
        // The failed start is also logged as a warning, which this test expects and therefore
        // allows beforehand.
        allowWarning("is no program that can be run");
        expectMessage("The data viewer could not be started.");
        contextMenu(panel, "View Table Data...");
        EXPECT_THAT(loggedText().toStdString(), testing::HasSubstr("missing"));
        // Looks through the temporary folder by the prefix of the file names, so a file from the
        // failed start would be found as well as one from the runs before.
        EXPECT_TRUE(QDir(QVUXTempDir()).entryList({"vux_viewer_*"}, QDir::Files).isEmpty())
            << "no secrets file is left behind";
    });
}

// A host that died could not remove its viewer's secrets: the next one does, and leaves those of
// hosts that still run.
TEST_F(SqlEditor, RemovesTheViewerSecretsThatAHostWhichDiedLeft)
{
    // The host looks for them once, as its first editor opens.
    if (ranInAProcessOfItsOwn())
        return;
    QProcess ended;
    ended.start("/bin/true", {});
    ASSERT_TRUE(ended.waitForStarted());
    // Has to be read while the process is known, because QProcess gives 0 once it has finished.
    const qint64 gone = ended.processId();
    // After this the id belongs to a process that has ended, which is what the cleanup must
    // recognise.
    ASSERT_TRUE(ended.waitForFinished());
    const QString folder = QVUXTempDir() + '/';
    // The number in the name is the id of the host that wrote the file. This one points to the
    // process that has just ended.
    const QString left = writeFile(folder + QString("vux_viewer_%1_aaaaaa.json").arg(gone), "{}");
    // A name without a process id cannot be traced to a running host, and it is expected to be
    // removed too.
    const QString old = writeFile(folder + "vux_viewer_bbbbbb.json", "{}");
    // The parent process is sure to be running and is not this host, so its file stands for that
    // of another live host.
    const QString running =
        writeFile(folder + QString("vux_viewer_%1_cccccc.json").arg(getppid()), "{}");
    // Opening the parameter is what sets off the cleanup, so the three files have to exist before
    // it.
    open("TEXT_EDIT_SQL", "", "SQLITE3");
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(running));
    // The cleanup rightly leaves this file alone, so the test takes it away itself.
    QFile::remove(running);
}

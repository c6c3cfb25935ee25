/*
 * Checks the functions that work on SQL as plain text, without a database: finding risky
 * statements, splitting a script, quoting names and writing statements for selected tables and
 * columns. Nearly all of it is table driven, with the input printed on a mismatch so that the
 * failing row can be told apart. Searching and splitting both depend on where quotes and comments
 * end, so both take a flag for databases that read a backslash as an escape.
 */
#include "editors/sql/SqlText.h"
#include "editors/sql/SqlScripts.h"
#include "support/TestSupport.h"

namespace {

// Findings follow a fixed order of kinds and not the text: drop and delete give the same list
// whichever comes first, and DELETE is listed before an ATTACH that precedes it. A kind is listed
// once even if its word occurs twice.
TEST(SqlText, FindsWhatMayLoseDataInTheOrderOfItsKinds)
{
    const struct
    {
        QString query;
        QStringList findings;
    } cases[] = {
        {"select * from t", {}},
        {"drop  table a;\ndelete from b", {"DROP", "DELETE"}},
        {"delete from b;\ndrop  table a", {"DROP", "DELETE"}},
        {"select *  into t2 from t", {"SELECT * INTO"}},
        {"select a, b into t2 from t", {}},
        {"select update_log from t", {}},
        {"select last_update from t", {"UPDATE"}},
        {"Insert\tINTO t values (1)", {"INSERT"}},
        // A comment stands for a blank; strings, quoted names and comments are not searched.
        {"DROP/**/TABLE t", {"DROP"}},
        {"select 'update me', \"drop it\" from t -- delete all\n", {}},
        {"replace into t values (1); select replace(a, 'x', 'y') from t", {"REPLACE"}},
        {"PRAGMA journal_mode = WAL;\nVACUUM", {"PRAGMA", "VACUUM"}},
        {"ATTACH DATABASE 'other.db' AS x; DELETE FROM x.o", {"DELETE", "ATTACH"}},
        {"SELECT load_extension('./evil')", {"LOAD_EXTENSION"}},
        {"COPY t TO '/tmp/t.csv'", {"COPY"}},
    };
    for (const auto &each : cases)
        EXPECT_EQ(QVUXSqlDataLossFindings(each.query), each.findings) << each.query;
    // Keeps just the findings that reach outside the database, in the order given, so DELETE is
    // dropped.
    EXPECT_EQ(QVUXSqlOutsideFindings({"DELETE", "ATTACH", "LOAD_EXTENSION"}),
              QStringList({"ATTACH", "LOAD_EXTENSION"}));
    // Where a backslash escapes, a quote after it does not end the string.
    const QString escaped = "select 'a\\'; drop table t; --'";
    // With the flag, the quote after the backslash belongs to the string, which then runs to the
    // last quote and hides the drop. Without it, the string ends at that quote and the drop is a
    // statement of its own.
    EXPECT_EQ(QVUXSqlDataLossFindings(escaped, true), QStringList());
    EXPECT_EQ(QVUXSqlDataLossFindings(escaped), QStringList({"DROP"}));
}

// Delimiters are removed, statements are trimmed and empty ones are left out, so " ; ;" gives
// nothing. A comment behind a delimiter goes with the next statement. A VUX_SQL_DELIMITER line
// sets the delimiter and is not returned; with GO in force, a semicolon no longer splits.
TEST(SqlText, SplitsStatementsOutsideQuotesAndComments)
{
    const struct
    {
        QString script;
        QStringList statements;
    } cases[] = {
        {"select 1", {"select 1"}},
        {"drop table a;\n\ndelete from b;\n", {"drop table a", "delete from b"}},
        {"insert into t values ('a;b', \"c;d\"); -- x;y\nselect 2",
         {"insert into t values ('a;b', \"c;d\")", "-- x;y\nselect 2"}},
        {"select /* ; */ 1; select $$;$$", {"select /* ; */ 1", "select $$;$$"}},
        {"VUX_SQL_DELIMITER ;\n\nSELECT * FROM \"t\";\n", {"SELECT * FROM \"t\""}},
        {"VUX_SQL_DELIMITER GO\nselect 1; select 2\nGO\nselect 3",
         {"select 1; select 2", "select 3"}},
        {" ; ;", {}},
        // A word as delimiter splits only as a whole word.
        {"VUX_SQL_DELIMITER GO\nSELECT * FROM GOODS GO SELECT 2",
         {"SELECT * FROM GOODS", "SELECT 2"}},
        {"VUX_SQL_DELIMITER GO\nSELECT 'GO' GO\nSELECT EGO_GO FROM t -- GO\nGO",
         {"SELECT 'GO'", "SELECT EGO_GO FROM t -- GO"}},
        // Dollar-quote tags may hold digits; a positional parameter is no tag.
        {"select $body1$ a; b $body1$; select $1, $2",
         {"select $body1$ a; b $body1$", "select $1, $2"}},
        {"select E'a\\'; b'; select 2", {"select E'a\\'; b'", "select 2"}},
    };
    for (const auto &each : cases)
        EXPECT_EQ(QVUXSplitSqlStatements(each.script), each.statements) << each.script;
    // MySQL reads a backslash in quotes as an escape.
    const QString script = "select 'a\\'; DROP TABLE t; --'; select 2";
    EXPECT_EQ(QVUXSplitSqlStatements(script, true),
              QStringList({"select 'a\\'; DROP TABLE t; --'", "select 2"}));
    // Without the flag the pieces are the select, the DROP, and a comment that swallows the rest
    // of the line, including the second select.
    EXPECT_EQ(QVUXSplitSqlStatements(script).size(), 3);
    EXPECT_TRUE(QVUXSqlReadsBackslashEscapes("MYSQL"));
    EXPECT_FALSE(QVUXSqlReadsBackslashEscapes("POSTGIS"));
}

// A quote character inside a name is doubled so that it cannot end the name early: x" becomes x""
// and odd] becomes odd]]. A dot parts schema and table for POSTGIS and ORACLE8I, but is an
// ordinary character of the name for SQLITE3.
TEST(SqlScripts, QuoteNamesAsIdentifiersOfTheDatabase)
{
    const struct
    {
        QString name;
        QString format;
        QString quoted;
    } cases[] = {
        {"main roads", "SQLITE3", "\"main roads\""},
        {"x\"; DROP TABLE t; --", "SQLITE3", "\"x\"\"; DROP TABLE t; --\""},
        {"a.b", "SQLITE3", "\"a.b\""},
        {"gis.parks", "POSTGIS", "\"gis\".\"parks\""},
        {"SCOTT.EMP", "ORACLE8I", "\"SCOTT\".\"EMP\""},
        {"odd]name", "MSSQL_SPATIAL", "[odd]]name]"},
    };
    for (const auto &each : cases)
        EXPECT_EQ(QVUXQuotedTableName(each.name, each.format), each.quoted) << each.name;
}

TEST(SqlScripts, WriteStatementsForTheSelection)
{
    using Kind = SqlScriptKind;
    // An entry with an empty column stands for the table itself. Once columns of that table are
    // selected too, a Select lists only those instead of the star.
    const QList<SqlSelectedName> tableAndColumns{{"T", {}}, {"T", "A"}, {"T", "B"}};
    // Given in reverse to show that the script orders tables by name: T1 comes before T2.
    const QList<SqlSelectedName> twoTables{{"T2", "X"}, {"T1", "Y"}};
    const QList<SqlSelectedName> tables{{"T", {}}, {"U", {}}};
    // Names for copies are compared without regard to case. For T, t_COPY takes T_copy, so the
    // copy becomes T_copy_1; for U, both U_copy and u_copy_1 are taken, which leads to U_copy_2.
    const QStringList existing{"T", "t_COPY", "U", "U_copy", "u_copy_1"};
    const struct
    {
        QList<SqlSelectedName> selection;
        Kind kind;
        bool isMssql;
        QString script;
    } cases[] = {
        {tableAndColumns, Kind::Select, false, "SELECT \"A\", \"B\" FROM \"T\";\n"},
        {{{"T", {}}}, Kind::Select, false, "SELECT * FROM \"T\";\n"},
        {twoTables, Kind::Select, false, "SELECT \"Y\" FROM \"T1\";\nSELECT \"X\" FROM \"T2\";\n"},
        {twoTables, Kind::CrossJoin, false, "SELECT \"Y\", \"X\" FROM \"T1\", \"T2\";\n"},
        {tables, Kind::CrossJoin, false, "SELECT * FROM \"T\", \"U\";\n"},
        {tables, Kind::Drop, false, "DROP TABLE \"T\";\nDROP TABLE \"U\";\n"},
        {{{"T", "A"}}, Kind::Drop, false, ";\n"},
        {tables, Kind::Truncate, false, "TRUNCATE TABLE \"T\";\nTRUNCATE TABLE \"U\";\n"},
        {tables, Kind::Create, false,
         "CREATE TABLE \"T_copy_1\" AS (SELECT * FROM \"T\" WHERE 1=0);\n"
         "CREATE TABLE \"U_copy_2\" AS (SELECT * FROM \"U\" WHERE 1=0);\n"},
        {{{"U", {}}},
         Kind::Duplicate,
         false,
         "CREATE TABLE \"U_copy_2\" AS (SELECT * FROM \"U\");\n"},
        {{{"V", {}}}, Kind::Duplicate, true, "SELECT * INTO [V_copy] FROM [V];\n"},
        {{{"V", {}}}, Kind::Create, true, "SELECT * INTO [V_copy] FROM [V] WHERE 1=0;\n"},
        {{{"T", {}}}, Kind::Names, false, "\"T\""},
        {{{"T", {}}, {"T", "A"}}, Kind::Names, false, "\"T\",\n\"A\"\n"},
    };
    // Create and Duplicate differ by WHERE 1=0, which is never true and so copies the columns
    // without any rows. With isMssql both are written as SELECT INTO instead of CREATE TABLE AS.
    for (const auto &each : cases) {
        // The format decides the quoting and isMssql the form of the statement, so the two have to
        // agree: brackets go with SELECT INTO.
        const QString format = each.isMssql ? QString("MSSQL_SPATIAL") : QString("SQLITE3");
        EXPECT_EQ(QVUXSqlScript(each.selection, each.kind, each.isMssql, existing, format),
                  each.script)
            << int(each.kind);
    }
}

} // namespace

/*
 * Checks what the SQL editor offers beside its text: function panels and help links read from
 * files in the home folder, and the table panel with its filter, drag text, background reading and
 * error log. The tests reach the panels either through a widget opened by the fixture or by
 * constructing a table panel directly from a Source. Where a database is read, they wait for the
 * result instead of looking at once, since it arrives while events are processed.
 */
#include "SqlFixture.h"

#include "editors/sql/QVUXSchemaProxyModel.h"
#include "editors/sql/QVUXSqlParameterDelegate.h"
#include "editors/sql/SqlQueryAccordionItem.h"
#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"

#include <QListView>
#include <QMimeData>
#include <QStandardItemModel>

using namespace vuxtest;

namespace {

using Source = ui::param::def::SqlTableSource;

class SqlPanels : public SqlFixture
{
protected:
    static QStringList titles(const QList<QVUXAccordionItem *> &items)
    {
        QStringList texts;
        for (const QVUXAccordionItem *item : items)
            texts << item->title();
        return texts;
    }

    // Writes each row as label=text@start+length, so one string comparison covers the label, the
    // inserted text and the selection set after inserting. For example, count=count(*)@6+1 selects
    // the star, which is one character at position 6.
    static QStringList entries(const QVUXAccordionItem *item)
    {
        QStringList texts;
        const QAbstractItemModel *model = vuxtest::child<QListView>(*item)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            const TextInsertion insertion = TextInsertion::fromIndex(index);
            texts << QString("%1=%2@%3+%4")
                         .arg(index.data().toString(), insertion.text)
                         .arg(insertion.selectionStart)
                         .arg(insertion.selectionLength);
        }
        return texts;
    }
};

TEST_F(SqlPanels, FunctionFilesOfTheFormatMakeOnePanelAGroup)
{
    // The include comes first and supplies count(*), so the later line with the same text but the
    // label "ignored" adds no second entry.
    writeHomeFile("aggregate/SQLITE3.txt", "#include common.txt\ncount(*)|ignored|0|0\n");
    // Four kinds of line are mixed here: a heading, a full entry, a line with too few fields,
    // which is dropped, and an entry whose start is no number. That last one falls back to the end
    // of its text, so sum() gets position 5.
    writeHomeFile("aggregate/common.txt",
                  "#div Counting\n\ncount(*)|count|6|1\nno|fields\nsum()|sum|x|2\n");
    // The length y is no number and becomes 0. The included other.txt is not written by this test,
    // and the upper entry must survive that.
    writeHomeFile("string/SQLITE3.txt", "upper()|upper|6|y\n#include other.txt\n");
    writeHomeFile("custom/SQLITE3.txt", "x|x|1|0\n");
    writeHomeFile("spatial/sqlite3.txt", "ST_X()|ST_X|5|0\n");
    writeHomeFile("help_contexts/SQLITE3_HELP.txt", "h|h|0|0\n");

    TextEditSql &widget = open("TEXT_EDIT_SQL_CFG_OR_ATTR", "FORMAT,SQLITE3");
    widget.setTableDefs({{"roads", {"name"}}});
    inEditor(widget, [&](QVUXCodeDialog &dialog) {
        const QList<QVUXAccordionItem *> items = dialog.codeEditor()->accordionItems();
        // Inside the lambda a failed ASSERT leaves only the lambda, so inEditor still cancels the
        // dialog.
        ASSERT_GE(items.size(), 5);
        EXPECT_EQ(titles(items.mid(0, 2)),
                  (QStringList{"Database Tables", "Vux Feature Attributes"}));
        // Five folders were given a file, but these three titles must follow one another in
        // alphabetical order with nothing in between.
        EXPECT_EQ(titles(items.mid(2, 3)),
                  (QStringList{"SQL Aggregate Functions", "SQL General Functions",
                               "SQL String Functions"}));
        EXPECT_EQ(entries(items[2]),
                  (QStringList{"Counting=@0+0", "count=count(*)@6+1", "sum=sum()@5+2"}));
        EXPECT_EQ(entries(items[4]), QStringList{"upper=upper()@6+0"});

        // A heading is a row of the same list, so it has to be disabled to keep it from being
        // picked like a function.
        const QModelIndex heading = vuxtest::child<QListView>(*items[2])->model()->index(0, 0);
        EXPECT_FALSE(heading.flags() & Qt::ItemIsEnabled);
        EXPECT_TRUE(heading.data(Qt::FontRole).value<QFont>().bold());
    });
}

TEST_F(SqlPanels, HelpLinksFollowIncludesUntilTheyComeBack)
{
    // A link takes the next line as its label, trimmed, while a separator stands alone and the
    // stray text after it is skipped.
    writeHomeFile("help_contexts/SQLITE3_HELP.txt",
                  "http://a.example\n A \nseparator\nother text\n#include MORE_HELP.txt\n"
                  "http://c.example\nC\n");
    // This include leads back to the file being read, which ends the whole reading: neither
    // d.example below it nor c.example in the outer file turns up in the result.
    writeHomeFile("help_contexts/MORE_HELP.txt",
                  "http://b.example\nB\n#include SQLITE3_HELP.txt\nhttp://d.example\nD\n");
    // The last link has no line after it and is still listed, with an empty label.
    writeHomeFile("help_contexts/POSTGIS_HELP.txt", "separator\nhttp://last.example");

    QVUXParameter::HelpLinks links;
    open("TEXT_EDIT_SQL_CFG", "FORMAT,SQLITE3").getHelpLinks(links);
    EXPECT_EQ(links, (QVUXParameter::HelpLinks{{"http://a.example", "A"},
                                               {"separator", "separator"},
                                               {"http://b.example", "B"}}));

    links.clear();
    open("TEXT_EDIT_SQL_CFG", "FORMAT,POSTGIS").getHelpLinks(links);
    EXPECT_EQ(links,
              (QVUXParameter::HelpLinks{{"separator", "separator"}, {"http://last.example", ""}}));

    // Without a format of its own the widget asks its prompt.
    links.clear();
    open("TEXT_EDIT_SQL", "", "POSTGIS").getHelpLinks(links);
    EXPECT_EQ(links.size(), 2);
}

TEST_F(SqlPanels, TheDelegatesFormatHoldsEvenWhenEmpty)
{
    writeHomeFile("aggregate/SQLITE3.txt", "count(*)|count|6|1\n");
    writeHomeFile("help_contexts/SQLITE3_HELP.txt", "http://a.example\nA\n");
    // The parameter names SQLITE3 and a dataset, and both files above exist, so a function panel
    // or a help link would appear if the editor took its format from here.
    const ui::param::model::Form cells(
        QStringList{"GUI TEXT_EDIT_SQL_CFG P FORMAT,SQLITE3;DATASET,a.sqlite Query"});
    QStandardItemModel model(1, 1);
    QWidget parent;

    // Only the table names handed to the delegate may make a difference: they add the table panel,
    // while functions and links stay absent in both rounds.
    for (const bool withTables : {false, true}) {
        QVUXSqlParameterDelegate delegate(nullptr, *cells.parameterByName("P"),
                                          withTables ? QMap<QString, QStringList>{{"t", {"a"}}}
                                                     : QMap<QString, QStringList>{},
                                          &parent);
        // Deleted before the delegate, without being handed back, as a view that goes does.
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, model.index(0, 0)));
        auto *sql = qobject_cast<TextEditSql *>(editor.get());
        ASSERT_NE(sql, nullptr);

        QList<QVUXAccordionItem *> items;
        sql->getAccordionItems(items);
        EXPECT_EQ(titles(items), withTables ? QStringList{"Database Tables"} : QStringList());
        // The caller owns the items it asked for, as no dialog has taken them over.
        qDeleteAll(items);
        QVUXParameter::HelpLinks links;
        sql->getHelpLinks(links);
        EXPECT_TRUE(links.isEmpty());
    }
}

TEST_F(SqlPanels, StaticTablesFilterByTableNameAndDragQuotedNames)
{
    Source source;
    source.format = "SQLITE3";
    SqlTableAccordionItem panel(source, {{"roads", {"name", "lanes"}}, {"parks", {"roads"}}}, false,
                                nullptr);
    show(panel);
    QTreeView &tree = treeOf(panel);
    EXPECT_EQ(tableNames(panel), (QStringList{"parks", "roads"}));

    // Typed in capitals to show that the filter ignores case. The table parks has a column called
    // roads and must disappear all the same.
    typeText(child<QVUXLineEdit>(panel, "ItemFilter"), "ROA");
    EXPECT_EQ(tableNames(panel), QStringList{"roads"}) << "a column named like it does not count";
    // Looked up after filtering, because a plain model index is not kept up to date when rows are
    // removed.
    const QModelIndex roads = tableIndex(panel, "roads");
    EXPECT_EQ(tree.model()->rowCount(roads), 2) << "columns are never filtered";

    // Turns indexes into the text a drop would insert, and checks on the way that the caret ends
    // up behind that text with nothing selected.
    const auto dragged = [&](const QModelIndexList &indexes) {
        std::unique_ptr<QMimeData> data(tree.model()->mimeData(indexes));
        const TextInsertion insertion = TextInsertion::fromMimeData(data.get());
        EXPECT_EQ(insertion.selectionStart, insertion.text.size());
        EXPECT_EQ(insertion.selectionLength, 0);
        return insertion.text;
    };
    EXPECT_EQ(dragged({roads}), "\"roads\"");
    // Columns are sorted, so row 1 is name although it was given first. Several names are joined
    // by a comma and a line break and end with a line break; a single name stays bare.
    EXPECT_EQ(dragged({roads, tree.model()->index(1, 0, roads)}), "\"roads\",\n\"name\"\n");

    QStringList inserted;
    QObject::connect(&panel, &QVUXAccordionItem::insertRequested,
                     [&](const QString &text) { inserted << text; });
    // Row 0 is lanes. The signal is emitted directly, so no mouse click changes this selection
    // before the panel reads it.
    select(panel, {roads, tree.model()->index(0, 0, roads)});
    emit tree.doubleClicked(roads);
    EXPECT_EQ(inserted, QStringList{"\"roads\",\n\"lanes\"\n"}) << "all selected names";
}

TEST_F(SqlPanels, OracleOwnersStartTheFilter)
{
    const struct
    {
        QString format;
        QHash<QString, QString> parameters;
        QString dataset;
        QString initialTable;
        QString filter;
    } cases[] = {
        {"ORACLE8I", {{"USER_NAME", "SCOTT"}}, "me/pw@db", {}, "SCOTT."},
        {"ORACLE8I", {}, "me/pw@db", {}, "me."},
        {"ORACLE8I", {}, "me@db", {}, "me@db."},
        {"ORACLE8I", {}, "db", {}, ""},
        {"ORACLE8I", {{"USER_NAME", "SCOTT"}}, "db", "EMP", "EMP"},
        {"POSTGIS", {{"USER_NAME", "SCOTT"}}, "db", {}, ""},
    };
    // An initial table wins over any owner, as in EMP. Otherwise ORACLE8I takes USER_NAME, then
    // the part of the dataset before the slash, so me/pw@db gives "me." with the dot that parts
    // owner and table. POSTGIS starts with an empty filter even with a user name.
    for (const auto &each : cases) {
        Source source;
        source.format = each.format;
        source.parameters = each.parameters;
        source.dataset = each.dataset;
        source.initialTable = each.initialTable;
        const SqlTableAccordionItem panel(source, QStringList(), false, nullptr, false);
        EXPECT_EQ(child<QVUXLineEdit>(panel, "ItemFilter")->text(), each.filter) << each.dataset;
    }
}

TEST_F(SqlPanels, ReadsOnlyTheNamedTablesAndOpensTheInitialOne)
{
    // The table parks is in the database but not in the list passed to the panel, so it must not
    // show up later on.
    const QString database =
        writeDatabase("city.sqlite", {"CREATE TABLE roads (name, lanes)", "CREATE TABLE parks (a)",
                                      "CREATE TABLE rivers (b)"});
    Source source;
    source.format = "SQLITE3";
    source.dataset = database;
    source.parameters = {{"RETRIEVE_ALL_TABLE_NAMES", "YES"}};
    source.initialTable = "roads";
    SqlTableAccordionItem panel(source, {"roads", "rivers"}, false, nullptr, true);
    show(panel);
    // The initial table also fills the filter, so rivers is hidden at first even though it was
    // named.
    ASSERT_TRUE(waitUntil([&] { return tableNames(panel) == QStringList{"roads"}; }));
    const QModelIndex roads = tableIndex(panel, "roads");
    // Columns get a wait of their own, as they may come later than the table's row. The first one
    // is lanes because of the sorting.
    EXPECT_TRUE(waitUntil(
        [&] { return treeOf(panel).model()->index(0, 0, roads).data().toString() == "lanes"; }));
    EXPECT_EQ(panel.autoCompletionList(), (QStringList{"roads", "roads"}));

    // Clearing the filter brings rivers back, while parks stays out because it was never asked
    // for.
    typeText(child<QVUXLineEdit>(panel, "ItemFilter"), "");
    EXPECT_EQ(tableNames(panel), (QStringList{"rivers", "roads"}));
}

TEST_F(SqlPanels, AFailedReadOffersItsLog)
{
    Source source;
    source.format = "SQLITE3";
    // SQLite notices that a file is no database only when it first reads it, so the failure comes
    // from the reading and not from a missing file.
    source.dataset = writeFile("not-a-database.sqlite", "plain text");
    SqlTableAccordionItem panel(source, QStringList(), false, nullptr, true);
    show(panel);
    auto *label = child<QLabel>(panel, "label");
    ASSERT_TRUE(waitUntil([&] { return label->isVisible(); }));
    EXPECT_EQ(label->text(), "Failed to read tables from the database.");
    // The handler has to be in place before the click that opens the log. It closes the log itself
    // so that the click can return.
    expectModal<QVUXLogDialog>([](QVUXLogDialog &log) {
        EXPECT_EQ(log.windowTitle(), "Table Loading Error");
        EXPECT_THAT(log.logText().toStdString(), testing::HasSubstr("not-a-database.sqlite"));
        log.close();
    });
    click(child<QAbstractButton>(panel, "error"));
}

} // namespace

/*
 * Drives the CSV2 reader form with small files written on the spot, changing parameters as a user
 * does and comparing the preview, the SCHEMA text and the attribute table with what the file
 * should give. The settings go in through csvSettings, and results are read back through Preview
 * and schemaOf. Reading and scanning finish some time after a change, so a check on their results
 * first waits for a condition that the new state alone, or the first load, can meet. Preview looks
 * into the dialog of a FormDialog and is declared after it.
 */
#include "controllers/ControllerTestSupport.h"
#include "controllers/csv/Csv2SchemaText.h"
#include "featuretypes/attributes/AttributeTableRow.h"
#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "platform/formats/FormatProperties.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"
#include "support/FormTestSupport.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

using namespace vuxtest;
using List = QStringList;

namespace {

// The values alternate name and value, so {"X_FIELD", "x"} becomes the line "DEFAULT_MACRO X_FIELD
// x". A name left without a value at the end is dropped by readerSettings.
List csvSettings(const QString &dataset, const List &values = {})
{
    return readerSettings("CSV2", dataset, values);
}

/// The preview as the user sees it, once it has settled.
struct Preview
{
    explicit Preview(FormDialog &form)
        : stack(child<QVUXLoadingStackWidget>(form.dialog))
        , table(child<QTableView>(form.dialog, "PreviewTableView"))
    {}

    // Tells only that nothing is loading, not that rows have arrived, so the waits pair it with a
    // test of the header or of the message.
    bool settled() const { return !stack->isBusy(); }

    List header() const
    {
        List names;
        for (int i = 0; i < table->model()->columnCount(); ++i)
            names << table->model()->headerData(i, Qt::Horizontal).toString();
        return names;
    }

    List rowLabels() const
    {
        List labels;
        for (int i = 0; i < table->model()->rowCount(); ++i)
            labels << table->model()->headerData(i, Qt::Vertical).toString();
        return labels;
    }

    // Reads the displayed text, so an empty value read as null and a column the file lacks come
    // back as "<null>" and "<missing>".
    QString cell(int row, int column) const
    {
        return table->model()->index(row, column).data().toString();
    }

    // Both widgets belong to the form's dialog; a Preview must not be used once its FormDialog is
    // gone.
    QVUXLoadingStackWidget *stack;
    QTableView *table;
};

/// A scan comes first, and then the preview that follows it.
bool waitForPreview(const Preview &preview)
{
    // The stack may be idle with no columns yet, which the header test rules out.
    return waitUntil([&] { return preview.settled() && !preview.header().isEmpty(); });
}

// Entries read "name,type,YES" or "name,type,NO" and are joined by semicolons, in the order of the
// attributes.
QString schemaOf(FormDialog &form)
{
    return form.widget("SCHEMA")->parameter()->displayValueString();
}

TEST(Csv2Controller, ShowsTheFileAsTheReaderReadsItAndScansItsSchema)
{
    const QString path = writeFile("survey.csv", "Survey\nid;name;note\n1;Ann;\n2;Bob;x\n3;Cy;y\n");
    FormDialog form(csvSettings(
        path, {"FIELD_NAMES_LINE", "2", "DATA_START_LINE", "3", "READ_EMPTY_VALUES_AS", "NULL"}));
    const Preview preview(form);
    ASSERT_TRUE(waitForPreview(preview));
    EXPECT_EQ(preview.stack->currentWidget(), preview.table);
    EXPECT_EQ(preview.header(), List({"id", "name", "note"}));
    EXPECT_EQ(preview.rowLabels(), List({"3", "4", "5"}));
    EXPECT_EQ(preview.cell(0, 2), "<null>");
    // The colour sets the placeholder apart from a cell whose text really is "<null>".
    EXPECT_EQ(preview.table->model()->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(),
              form.dialog.palette().color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_EQ(preview.cell(1, 1), "Bob");
    const auto scanned = csv2schema::attributes(schemaOf(form));
    ASSERT_EQ(scanned.size(), 3);
    EXPECT_EQ(scanned[1].name, "name");
    EXPECT_EQ(scanned[1].type, "string");
    EXPECT_TRUE(scanned[1].isRead);
    screenshot(form.dialog);

    // The names line now lies among the rows, whose labels pass over it.
    form.widget("FIELD_NAMES_LINE")->changeParameterValueFromUserInput("4");
    form.widget("DATA_START_LINE")->changeParameterValueFromUserInput("3");
    ASSERT_TRUE(waitUntil([&] { return preview.settled() && preview.header().value(0) == "2"; }));
    EXPECT_EQ(preview.rowLabels(), List({"3", "5"}));

    clickOk(form.dialog);
    // A scanned schema is not kept on OK unless USE_CUSTOM_SCHEMA is set; it is found again from
    // the file.
    EXPECT_EQ(schemaOf(form), "");
}

/// As GDAL's CSV driver, a new dataset's geometry is read from the columns that name it.
TEST(Csv2Controller, AFileWhoseColumnsNameItsGeometryReadsIt)
{
    // In the fourth case lon has no lat beside it, so nothing is chosen. In the last, X and Y are
    // already set, so the WKT column is left alone.
    const struct
    {
        QString text;
        List settings;
        List expected; ///< X, Y and WKT
    } cases[] = {
        {"Id,wkt\n1,POINT(0 1)\n", {}, {"", "", "wkt"}},
        {"name,Lon,Lat\nBern,7.4,46.9\n", {}, {"Lon", "Lat", ""}},
        {"name,x,y\nBern,7.4,46.9\n", {}, {"x", "y", ""}},
        {"name,lon\nBern,7.4\n", {}, {"", "", ""}},
        // A choice of the user's stays.
        {"Id,x,y,WKT\n1,2,3,POINT(0 1)\n", {"X_FIELD", "x", "Y_FIELD", "y"}, {"x", "y", ""}},
    };
    for (const auto &[text, settings, expected] : cases) {
        FormDialog form(csvSettings(writeFile("geometry.csv", text.toUtf8()), settings));
        ASSERT_TRUE(waitUntil([&] { return !schemaOf(form).isEmpty(); })) << text;
        // Cases that expect empty fields offer no change to wait for, so the form settles before
        // the fields are read.
        settle();
        List shown;
        for (const QString &key : List{"X_FIELD", "Y_FIELD", "WKT_FIELD"})
            shown << form.widget(key)->parameter()->displayValueString();
        EXPECT_EQ(shown, expected) << text;
    }
}

// The data line becomes the names line plus one but never less than 1: 5 gives 6, 0 gives 1, and
// -2 gives 1 rather than -1. A reference such as $(FIRST_LINE) is no number to replace and must
// survive.
TEST(Csv2Controller, TheDataLineFollowsTheNamesLineUnlessItIsAReference)
{
    FormDialog form(csvSettings(writeFile("a.csv", "a\n1\n")));
    QVUXParameter *start = form.widget("DATA_START_LINE");
    // The first entry spells out std::pair so that the list's type can be deduced; the bare braces
    // after it take that type.
    for (const auto &[names, expected] : {std::pair{"0", "1"}, {"5", "6"}, {"-2", "1"}}) {
        form.widget("FIELD_NAMES_LINE")
            ->changeParameterValueFromUserInput(QString::fromLatin1(names));
        EXPECT_EQ(start->parameter()->value(), QString::fromLatin1(expected)) << names;
    }
    start->setToValue("$(FIRST_LINE)");
    form.widget("FIELD_NAMES_LINE")->changeParameterValueFromUserInput("2");
    EXPECT_EQ(start->parameter()->value(), "$(FIRST_LINE)");
}

TEST(Csv2Controller, WithoutADatasetThePreviewSaysSoAndTheSchemaIsEmptied)
{
    List lines = csvSettings("");
    // Stored beforehand, so that the empty schema below shows it was cleared.
    lines << "DEFAULT_MACRO SCHEMA a,string,YES";
    FormDialog form(lines);
    const Preview preview(form);
    // Checked without a wait: with nothing to read, the message must stand as soon as the form is
    // open.
    EXPECT_EQ(preview.stack->message(), "No dataset");
    EXPECT_EQ(schemaOf(form), "");
    screenshot(form.dialog);
}

TEST(Csv2Controller, ACustomSchemaIsKeptAndOnlyThePreviewFollowsTheSettings)
{
    const QString path = writeFile("people.csv", "name,age\nAda,36\n");
    const QString custom = "age,integer,YES;name,string,NO;gone,string,YES";
    FormDialog form(csvSettings(path, {"USE_CUSTOM_SCHEMA", "YES", "SCHEMA", custom}));
    const Preview preview(form);
    ASSERT_TRUE(waitForPreview(preview));
    // Columns follow the custom schema, not the file: name is flagged NO and left out, while gone
    // is shown although the file has no such column.
    EXPECT_EQ(preview.header(), List({"age", "gone"}));
    EXPECT_EQ(preview.cell(0, 0), "36");
    EXPECT_EQ(preview.cell(0, 1), "<missing>");

    // Split at semicolons, the file has the single column "name,age". A scan written to SCHEMA
    // would therefore replace the custom text.
    form.widget("DELIMITER")->changeParameterValueFromUserInput("SEMICOLON");
    ASSERT_TRUE(waitForPreview(preview));
    EXPECT_EQ(schemaOf(form), custom);
    clickOk(form.dialog);
    EXPECT_EQ(schemaOf(form), custom);
}

TEST(Csv2Controller, AScanKeepsWhatTheStoredSchemaSaysOfColumnsThatRemain)
{
    const QString path = writeFile("kept.csv", "a,b,c\n1,2,3\n");
    FormDialog form(
        csvSettings(path, {"SCHEMA", "b,integer,NO;a,real,YES;a,date,NO;lost,string,YES"}));
    const Preview preview(form);
    ASSERT_TRUE(waitForPreview(preview));
    // The file gives the order and the set of columns, so lost disappears and c joins as a string
    // that is read. Of the two entries for a, the later one, "a,date,NO", wins.
    EXPECT_EQ(schemaOf(form), "a,date,NO;b,integer,NO;c,string,YES");
    // A flag that is not "YES" exactly still fetches the attribute for the preview.
    EXPECT_EQ(preview.header(), List({"c"}));
}

TEST(Csv2Controller, TheLastOfQuickChangesIsTheOneApplied)
{
    // Either delimiter cuts the first line in two, but at different places: "a;b" and "c" by
    // comma, "a" and "b,c" by semicolon. The header thus tells which change was applied.
    const QString path = writeFile("quick.csv", "a;b,c\n1;2,3\n");
    FormDialog form(csvSettings(path, {"DELIMITER", "COMMA"}));
    const Preview preview(form);
    QVUXParameter *delimiter = form.widget("DELIMITER");
    delimiter->changeParameterValueFromUserInput("SEMICOLON");
    delimiter->changeParameterValueFromUserInput("COMMA");
    ASSERT_TRUE(waitUntil([&] { return preview.settled() && !schemaOf(form).isEmpty(); }));
    EXPECT_EQ(csv2schema::names(schemaOf(form), false), List({"a;b", "c"}));
    EXPECT_EQ(preview.header(), List({"a;b", "c"}));
}

TEST(Csv2Controller, AFailedReadSaysSoAndLeavesTheSchema)
{
    // The byte FC is ü in ISO-8859-1 and never valid in UTF-8. The escape ends at the l; a letter
    // from a to f there would be taken into it.
    const QString path = writeFile("latin.csv", "name\nM\xfcller\n");
    FormDialog form(csvSettings(path, {"ENCODING", "UTF-8"}));
    const Preview preview(form);
    ASSERT_TRUE(
        waitUntil([&] { return preview.settled() && !preview.stack->message().isEmpty(); }));
    EXPECT_TRUE(preview.stack->message().startsWith("Could not load preview data\nLine 2 is not "
                                                    "UTF-8 text"))
        << preview.stack->message();
    EXPECT_EQ(csv2schema::names(schemaOf(form), false), List("name"));
    settle();
    screenshot(form.dialog);

    form.widget("ENCODING")->changeParameterValueFromUserInput("ISO-8859-1");
    ASSERT_TRUE(waitUntil([&] { return preview.settled() && preview.stack->message().isEmpty(); }));
    EXPECT_EQ(preview.cell(0, 0), QString::fromUtf8("Müller"));
}

/// A scan that fails, past the rows that the preview shows, or as its worker dies, says why in the
/// preview, rather than leave an empty schema beside the preview of older settings.
TEST(Csv2Controller, AFailedScanSaysSo)
{
    QByteArray text = "name\n";
    for (int i = 0; i < 150; ++i)
        text += "Ann\n";
    const QString path = writeFile("late.csv", text + "M\xfcller\n");
    FormDialog form(csvSettings(path, {"ENCODING", "UTF-8"}));
    const Preview preview(form);
    ASSERT_TRUE(waitForPreview(preview));
    EXPECT_EQ(preview.cell(0, 0), "Ann");

    form.widget("SCAN_MAX_ROWS")->changeParameterValueFromUserInput("0");
    form.widget("SCAN_TYPES")->changeParameterValueFromUserInput("YES");
    ASSERT_TRUE(
        waitUntil([&] { return preview.settled() && !preview.stack->message().isEmpty(); }));
    EXPECT_TRUE(preview.stack->message().contains("Line 152 is not UTF-8 text"))
        << preview.stack->message();
}

TEST(Csv2Controller, AFormOfItsOwnMayLackThePreviewTheTableAndTheDataLine)
{
    FormDialog form(
        {"GUI CONTROLLER csv2_in", "DEFAULT_MACRO DATASET " + writeFile("a.csv", "a\n1\n"),
         "DEFAULT_MACRO FIELD_NAMES_LINE 1",
         "GUI INTEGER FIELD_NAMES_LINE Names Line:", "GUI OPTIONAL TEXT SCHEMA Schema:"});
    ASSERT_TRUE(waitUntil([&] { return !schemaOf(form).isEmpty(); }));
    // There is no data line to move here, and the change must still go through.
    form.widget("FIELD_NAMES_LINE")->changeParameterValueFromUserInput("0");
    // Without an attribute table to stand in for it, the plain SCHEMA field stays visible.
    EXPECT_TRUE(form.widget("SCHEMA")->isVisible());
    clickOk(form.dialog);
    EXPECT_EQ(schemaOf(form), "");
}

// Puts order and read flag into one comparable list; an attribute that is not exposed gets " (not
// read)" after its name.
List rowNames(const QVUXUserAttributeTable &table)
{
    List names;
    for (const AttributeTableRow *row : table.rows())
        names << row->name + QString::fromLatin1(row->exposed ? "" : " (not read)");
    return names;
}

TEST(Csv2Controller, TheAttributeTableShowsTheSchemaAndEditsACustomOne)
{
    const QString path = writeFile("people.csv", "name,age\nAda,36\n");
    FormDialog form(csvSettings(path));
    const Preview preview(form);
    ASSERT_TRUE(waitForPreview(preview));
    auto *table = child<QVUXUserAttributeTable>(form.dialog);
    EXPECT_FALSE(form.widget("SCHEMA")->isVisible());
    EXPECT_EQ(rowNames(*table), List({"name", "age"}));
    EXPECT_EQ(table->horizontalHeaderLabels().value(0), "Read");
    // While the schema comes from the file, the table only mirrors the scan.
    EXPECT_FALSE(table->isEditable());
    EXPECT_FALSE(table->isSelectionEditable());
    screenshot(*table);

    form.widget("USE_CUSTOM_SCHEMA")->changeParameterValueFromUserInput("YES");
    screenshot(*table);
    EXPECT_TRUE(table->isEditable());
    EXPECT_EQ(rowNames(*table), List({"name", "age"}));

    QAbstractItemModel *rows = table->view()->model();
    // Column 0 is the Read check box, so this does what a click on the first row, name, would do.
    rows->setData(rows->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    // The schema changes at once, while the preview has to be waited for.
    EXPECT_EQ(csv2schema::attributes(schemaOf(form)).value(0).isRead, false);
    ASSERT_TRUE(waitUntil([&] { return preview.settled() && preview.header() == List("age"); }));

    // Back to the file's own schema: scanned again, every attribute read.
    form.widget("USE_CUSTOM_SCHEMA")->changeParameterValueFromUserInput("NO");
    EXPECT_FALSE(table->isEditable());
    ASSERT_TRUE(waitUntil([&] {
        return preview.settled() && preview.header() == List({"name", "age"});
    }));
    // No " (not read)" may remain: the unchecked box belonged to the custom schema and is gone
    // with it.
    EXPECT_EQ(rowNames(*table), List({"name", "age"}));
}

} // namespace

/*
 * Tests the form that takes a schema from a table: the preview of the chosen table, the column
 * choices filled from it, and what happens when the table or its dataset changes. Each test writes
 * small CSV files and builds a FormDialog from the lines of settings(), apart from the last, which
 * gives its own. A table named at the start is read after the form opens, so those tests wait for
 * rows, while a table name entered later is checked at once. ProgressCounter tells how often the
 * user had to wait for a read.
 */
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/readerwriter/QVUXParameterFormatPrompt.h"
#include "paramwidgets/choices/QVUXParameterChoice.h"
#include "platform/core/Qapt.h"
#include "platform/formats/FormatProperties.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "support/Datasets.h"
#include "support/FormTestSupport.h"

#include <QFile>
#include <QTableView>

using namespace vuxtest;
using List = QStringList;

namespace {

const List kColumns{"FEATURE_TYPE_COLUMN", "ATTRIBUTE_NAME_COLUMN", "ATTRIBUTE_TYPE_COLUMN",
                    "GEOMETRY_TYPE_COLUMN", "ATTRIBUTE_NAME_SEQUENCE_COLUMN"};

/// A table of twelve attributes of two feature types.
QString writeAttributeTable(const QString &name = "attrs.csv")
{
    // Attributes name0 to name5 belong to roads and name6 to name11 to rivers. Twelve rows are two
    // more than the preview shows, so its limit can be tested.
    QByteArray rows = "feature_type,attr_name,attr_type,geom,seq\n";
    // The explicit QByteArray is needed: the conditional gives a character pointer, and two of
    // those cannot be added.
    for (int i = 0; i < 12; ++i)
        rows += (i < 6 ? "roads" : "rivers") + QByteArray(",name") + QByteArray::number(i)
                + ",string,line," + QByteArray::number(i) + '\n';
    return writeFile(name, rows);
}

List settings(const QString &tableDataset, const QString &table = {})
{
    List lines = ui::param::model::getFormatProperties("SCHEMAFROMTABLE", true);
    // The reader settings are one comma-separated list of names and values with the dataset
    // encoded in it. Tests that look for a dataset in the parameter must encode it the same way.
    lines << "DEFAULT_MACRO READER_PARAMETERS METAFILE,CSV2,DATASET,"
                 + QVUXQaptEncode(tableDataset);
    // Without a table name the line is left out, so the form starts with no table to read.
    if (!table.isEmpty())
        lines << "DEFAULT_MACRO SCHEMA_TABLE_NAME " + table;
    return lines;
}

/// Counts the reads that the user waits for.
class ProgressCounter : public QObject
{
public:
    // Installed on the application, the filter sees the events of all objects in the main thread.
    // It must exist before the form, or the first read would be missed.
    ProgressCounter() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The condition adds 1 or 0. Returning false lets the event go on, so counting does not
        // change what the dialogs do.
        count += event->type() == QEvent::Show && qobject_cast<QVUXProgressDialog *>(watched);
        return false;
    }
};

List columnsOf(const QTableView &table)
{
    List names;
    for (int i = 0; i < table.model()->columnCount(); ++i)
        names << table.model()->headerData(i, Qt::Horizontal).toString();
    return names;
}

List choicesOf(const FormDialog &form, const QString &name)
{
    // Collects the labels in the order of the box, so that order can be compared with the table's
    // header.
    const QVUXComboBox *box = form.widget<QVUXParameterChoice>(name)->comboBox();
    List items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

TEST(SchemaFromTableController, ShowsTheChosenTableOnceAndOffersItsColumns)
{
    const ProgressCounter reads;
    FormDialog form(settings(writeAttributeTable(), "attrs"));
    const auto *table = child<QTableView>(form.dialog, "SchemaTablePreview");
    // The table named in the settings is read once the form is open, so the rows have to be waited
    // for.
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() > 0; }));
    EXPECT_EQ(reads.count, 1);
    // Only 10 of the 12 rows are shown. Row 6 is the first of the rivers, which proves that the
    // preview goes past the first feature type.
    EXPECT_EQ(table->model()->rowCount(), 10);
    const List header{"feature_type", "attr_name", "attr_type", "geom", "seq"};
    EXPECT_EQ(columnsOf(*table), header);
    EXPECT_EQ(table->model()->index(6, 1).data().toString(), "name6");
    // Each of the five choices offers all columns of the table, whatever its own purpose.
    for (const QString &column : kColumns)
        EXPECT_EQ(choicesOf(form, column), header) << column;
    screenshot(form.dialog);

    // Showing the form again must not read the table again. settle() gives a second read the
    // chance to appear before the count is checked.
    form.dialog.hide();
    show(form.dialog);
    settle();
    EXPECT_EQ(reads.count, 1);

    // Indexes 1 and 2 are attr_name and attr_type in the header above.
    form.widget<QVUXParameterChoice>("ATTRIBUTE_NAME_COLUMN")->comboBox()->setCurrentIndex(1);
    form.widget<QVUXParameterChoice>("ATTRIBUTE_TYPE_COLUMN")->comboBox()->setCurrentIndex(2);
    clickOk(form.dialog);
    EXPECT_EQ(form.form.parameterByName("ATTRIBUTE_NAME_COLUMN")->value(), "attr_name");
    EXPECT_EQ(form.form.parameterByName("ATTRIBUTE_TYPE_COLUMN")->value(), "attr_type");
    EXPECT_EQ(form.form.parameterByName("SCHEMA_TABLE_NAME")->value(), "attrs");
}

TEST(SchemaFromTableController, AFailedReadIsSaidAndTriedAgain)
{
    // The file does not exist yet, so the first read has to fail.
    const QString path = scratchPath("later.csv");
    FormDialog form(settings(path));
    const auto *table = child<QTableView>(form.dialog, "SchemaTablePreview");
    // The message comes up during the change below, so it must be expected beforehand.
    expectMessage("Unable to read the table 'later'");
    form.widget("SCHEMA_TABLE_NAME")->changeParameterValueFromUserInput("later");
    // No wait is needed: the failed read is over when the change returns, and it leaves neither
    // rows nor choices.
    EXPECT_EQ(table->model()->rowCount(), 0);
    EXPECT_TRUE(choicesOf(form, "FEATURE_TYPE_COLUMN").isEmpty());

    writeAttributeTable("later.csv");
    // The name goes through empty so that "later" arrives as a change again. The earlier failure
    // must not be remembered, and the ten rows are there without a wait.
    form.widget("SCHEMA_TABLE_NAME")->changeParameterValueFromUserInput("");
    form.widget("SCHEMA_TABLE_NAME")->changeParameterValueFromUserInput("later");
    EXPECT_EQ(table->model()->rowCount(), 10);
}

TEST(SchemaFromTableController, AnotherDatasetClearsTheTableAndTheColumns)
{
    FormDialog form(settings(writeAttributeTable(), "attrs"));
    const auto *table = child<QTableView>(form.dialog, "SchemaTablePreview");
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() > 0; }));

    auto *reader = form.widget<QVUXParameterFormatPrompt>("READER_PARAMETERS");
    // The other file has the same content, so only the dataset's name tells the two apart.
    const QString other = writeAttributeTable("other.csv");
    reader->formatPrompt()->setDatasets(other);
    EXPECT_EQ(table->model()->rowCount(), 0);
    EXPECT_TRUE(choicesOf(form, "GEOMETRY_TYPE_COLUMN").isEmpty());
    // The table name is cleared as well, since "attrs" was chosen from the former dataset.
    EXPECT_TRUE(form.widget("SCHEMA_TABLE_NAME")->lineEdit()->text().isEmpty());
    // The new dataset's reader parameters stand at once, so OK takes them.
    EXPECT_TRUE(reader->parameter()->value().contains(QVUXQaptEncode(other)))
        << reader->parameter()->value();
    // A table of the new dataset fills the preview again, and after OK the form must hold the new
    // reader settings.
    form.type("SCHEMA_TABLE_NAME", "other");
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() > 0; }));
    clickOk(form.dialog);
    EXPECT_FALSE(form.dialog.isVisible());
    EXPECT_TRUE(
        form.form.parameterByName("READER_PARAMETERS")->value().contains(QVUXQaptEncode(other)));
}

TEST(SchemaFromTableController, AFormOfItsOwnMayLackItsWidgets)
{
    FormDialog form(
        {"GUI CONTROLLER schemafromtable_in", "DEFAULT_MACRO SCHEMA_TABLE_NAME attrs",
         "GUI TEXT SCHEMA_TABLE_NAME Table:",
         "GUI OPTIONAL STRING_OR_CHOICE FEATURE_TYPE_COLUMN \"\" Feature Type Column:"});
    // This form has no reader prompt, no preview and only one of the five column choices. Changing
    // the table must cope with that, and the optional column stays empty.
    form.widget("SCHEMA_TABLE_NAME")->changeParameterValueFromUserInput("other");
    clickOk(form.dialog);
    EXPECT_EQ(form.form.parameterByName("FEATURE_TYPE_COLUMN")->value(), "");
}

} // namespace

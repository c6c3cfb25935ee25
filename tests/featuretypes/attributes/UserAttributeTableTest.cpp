/*
 * Drives the attribute table, the widget for a single type and the prompt for a single attribute
 * with real mouse and key events, then compares what they hold. The table tests build a format and
 * a schema on it, hand both to the table and read the outcome from unsortedRows(), where the
 * trailing blank row counts too. Cell editors are found through the application's focus widget, so
 * a table has to be shown before a test types into it. What to do with a modal dialog is set up
 * before the action that opens it, because the dialog is finished by the time that action returns.
 */
#include "featuretypes/AttributeFixtures.h"
#include "featuretypes/attributes/QVUXAttributePromptDlg.h"
#include "featuretypes/attributes/QVUXAttributeTypeWidget.h"
#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "featuretypes/attributes/QVUXUserAttributeTableModel.h"
#include "platform/core/IVUXFeature.h"
#include "platform/schema/VUXObjSchema.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/dialogs/QVUXTableViewDlg.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

namespace {

using Column = QVUXAttributeTableModel::Column;

// Follows the table's own row order, so a filter in the view does not change the result. The blank
// row shows up as an empty string.
QStringList names(const QVUXAttributeTable &table)
{
    QStringList names;
    for (const AttributeTableRow *row : table.unsortedRows())
        names << row->name;
    return names;
}

// Row and column are those of the view's model: they count the rows the filter leaves, not the
// rows of the table.
QRect cellRect(QVUXTableView *view, int row, int column)
{
    return view->visualRect(view->model()->index(row, column));
}

void clickCell(QVUXTableView *view, int row, int column)
{
    const QRect rect = cellRect(view, row, column);
    // visualRect() answers in viewport coordinates, so the click has to go to the viewport; sent
    // to the view it could land beside the cell.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

/// Types \a text into the cell and presses Return, as a user does.
void typeInto(QVUXTableView *view, int row, int column, const QString &text)
{
    const QModelIndex index = view->model()->index(row, column);
    view->setCurrentIndex(index); // which opens the editor, unless the cell was current
    // Asked twice, since the focus moves when an editor opens. It accepts only a line edit inside
    // this view, so a focused filter field or another kind of editor counts as no editor.
    const auto cellEditor = [view] {
        QWidget *focus = QApplication::focusWidget();
        return focus && isChildWidget(view, focus) ? qobject_cast<QLineEdit *>(focus) : nullptr;
    };
    if (!cellEditor())
        view->edit(index);
    // Looked up again because the call to edit() may just have created it.
    QLineEdit *editor = cellEditor();
    // A failed ASSERT leaves only this helper; the calling test runs on to its own checks.
    ASSERT_TRUE(editor);
    // With everything selected the typed text replaces the old content instead of being added to
    // it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    vuxtest::settle(); // the editor commits on a queued call
}

// The table keeps one blank row at its end. Naming that row turns it into an attribute and adds
// the next blank one, so road and a blank become road, lane and a blank.
TEST(UserAttributeTable, AWriterTableGrowsARowForEachNamedOne)
{
    const auto shapefile = vuxtest::writer("SHAPEFILE");
    QVUXSchema schema({"road", "char(12)"}, shapefile.get());
    QVUXUserAttributeTable table(shapefile.get(), &schema, nullptr, AttributeTypeEditContext::Table,
                                 {}, {});
    vuxtest::show(table);
    QVUXTableView *view = table.view();
    EXPECT_TRUE(view->isColumnHidden(Column::ExposedColumn)
                || view->horizontalHeader()->isSectionHidden(Column::ExposedColumn));
    EXPECT_FALSE(vuxtest::child<QVUXCheckBox>(table, "SelectAll")->isVisible());
    EXPECT_TRUE(view->isColumnHidden(Column::IndexColumn));
    ASSERT_EQ(table.rowCount(), 2); // a blank row to type into

    view->setCurrentIndex(view->model()->index(1, Column::NameColumn));
    // Making the blank row current is enough to give it a type: char(12) above yields a width of
    // 12 before any name is typed.
    EXPECT_EQ(table.unsortedRows()[1]->width, "12"); // the type of the row above
    typeInto(view, 1, Column::NameColumn, "lane");
    EXPECT_EQ(names(table), (QStringList{"road", "lane", ""}));
    vuxtest::screenshot(table);

    // A click outside the view ends the edit of a cell, and keeps what was typed.
    const QModelIndex road = view->model()->index(0, Column::NameColumn);
    view->setCurrentIndex(road);
    ASSERT_TRUE(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    // End clears any selection and puts the cursor behind the text, so the s is added to road.
    // Typed over a selection it would replace the whole name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), "s");
    // The filter field takes the focus from the cell editor, and settle() then lets the queued
    // commit run before the name is read.
    QTest::mouseClick(vuxtest::child<QLineEdit>(table, "AttributeFilter"), Qt::LeftButton);
    vuxtest::settle();
    EXPECT_EQ(names(table).value(0), "roads");
    EXPECT_FALSE(isChildWidget(view, QApplication::focusWidget()));

    table.setGeometry(0, 0, 600, 200);
    vuxtest::typeText(vuxtest::child<QLineEdit>(table, "AttributeFilter"), "lane");
    // The filter may act later than the key presses, so the test waits for the one matching row.
    // From here row 0 of the view is row 1 of the table.
    ASSERT_TRUE(vuxtest::waitUntil([&] { return view->model()->rowCount() == 1; }));
    // The new name still contains the filter text lane, so the row keeps matching after the edit.
    typeInto(view, 0, Column::NameColumn, "lanes");
    EXPECT_EQ(names(table), (QStringList{"roads", "lanes", ""})); // no row while filtering
}

// Two demands on the room in a table 550 pixels wide: the name column grows to fit a name typed
// later, and the value editor stays wide enough for its prompt and inside the viewport.
TEST(UserAttributeTable, ARenamedAttributeAndATypedValueAreShownWhole)
{
    const auto postgis = vuxtest::writer("POSTGIS");
    QVUXSchema schema({"area", "numeric(12,3)", "fips", "varchar(5)"}, postgis.get());
    QVUXUserAttributeTable table(postgis.get(), &schema, nullptr, AttributeTypeEditContext::Table,
                                 {}, {});
    table.resize(550, 250);
    vuxtest::show(table);
    QVUXTableView *view = table.view();
    typeInto(view, 1, Column::NameColumn, "county_name_in_full_length");
    ASSERT_EQ(names(table).value(1), "county_name_in_full_length");
    EXPECT_GE(view->columnWidth(Column::NameColumn),
              view->fontMetrics().horizontalAdvance("county_name_in_full_length"));

    // Its editor leaves the value room beside its buttons.
    view->setCurrentIndex(view->model()->index(0, Column::ValueColumn));
    auto *value = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(value);
    EXPECT_GE(value->width(), view->fontMetrics().horizontalAdvance("Enter expression"));
    // The editor's own position is relative to its parent, which need not be the viewport, so its
    // corner is mapped there before the rectangles are compared.
    EXPECT_TRUE(view->viewport()->rect().contains(
        QRect(value->mapTo(view->viewport(), QPoint()), value->size())));
    vuxtest::screenshot(table);
}

// The reverse of a writer's table: the select-all box is visible, and with FixedRows there is
// neither a blank row, nor sorting, nor a button to add rows.
TEST(UserAttributeTable, AReaderTableLetsTheUserChooseWhatIsExposed)
{
    const auto reader = vuxtest::testFormat(true);
    QVUXSchema schema({"a", "int", "b", "int"}, reader.get());
    schema.setAttributeExposed("b", false);
    QVUXUserAttributeTable table(reader.get(), &schema, nullptr, AttributeTypeEditContext::Table,
                                 {}, QVUXAttributeTable::FixedRows);
    vuxtest::show(table);
    auto *selectAll = vuxtest::child<QVUXCheckBox>(table, "SelectAll");
    EXPECT_TRUE(selectAll->isVisible());
    // One attribute is exposed and b is not, so the box can be neither checked nor unchecked.
    EXPECT_EQ(selectAll->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(table.rowCount(), 2); // no blank row with fixed rows
    EXPECT_FALSE(table.view()->isSortingEnabled());
    EXPECT_FALSE(vuxtest::child<QWidget>(table, "addRow")->isVisible());
    // A click on the partial state leads to checked, which exposes b in row 1 as well.
    vuxtest::click(selectAll);
    EXPECT_TRUE(table.unsortedRows()[1]->exposed);

    // A feature type that a host holds as a feature exposes all its attributes.
    VUXFeature feature;
    feature.setFeatureType("parks");
    feature.setAttribute("a", "int");
    VUXObjSchema held(&feature, reader.get());
    QVUXUserAttributeTable heldTable(reader.get(), &held, nullptr, AttributeTypeEditContext::Table,
                                     {}, QVUXAttributeTable::FixedRows);
    EXPECT_TRUE(heldTable.view()->horizontalHeader()->isSectionHidden(Column::ExposedColumn));
}

// A type picked in one cell goes to all selected rows, and each row keeps what still fits: text(5)
// stays as it is, while num(8,2) becomes text with width 8 and loses its precision.
TEST(UserAttributeTable, ATypeChosenForSelectedRowsGoesToEach)
{
    const auto format = vuxtest::testFormat();
    QVUXSchema schema({"a", "text(5)", "b", "num(8,2)", "c", "text(7)"}, format.get());
    QVUXUserAttributeTable table(format.get(), &schema, nullptr, AttributeTypeEditContext::Table,
                                 {}, {});
    vuxtest::show(table);
    QVUXTableView *view = table.view();
    view->selectionModel()->select(
        QItemSelection(view->model()->index(0, 0), view->model()->index(2, Column::IndexColumn)),
        QItemSelectionModel::Select);
    // The cell lies in the middle one of the selected rows, and the selection has to survive its
    // becoming current, because it decides which rows receive the type.
    view->setCurrentIndex(view->model()->index(1, Column::TypeColumn));
    auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_TRUE(combo);
    combo->setCurrentText("text");
    // setCurrentText() changes the index, but QComboBox sends activated only for a choice by the
    // user, so the signal is emitted by hand.
    emit combo->activated(combo->currentIndex());

    const QList<AttributeTableRow *> rows = table.unsortedRows();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rows[row]->type, "text") << row;
    EXPECT_EQ(rows[3]->type, "");   // the blank row was not selected
    EXPECT_EQ(rows[0]->width, "5"); // unchanged type, unchanged width
    EXPECT_EQ(rows[1]->width, "8"); // carried into the new type's range
    EXPECT_EQ(rows[1]->precision, "");
    EXPECT_FALSE(view->isColumnHidden(Column::IndexColumn));
}

// A change of format converts the rows in place. A type that cannot be converted falls back to a
// default and is named in the log, and its attribute stays in the table.
TEST(UserAttributeTable, AChangeOfWriterReportsTheTypesThatFellBack)
{
    const auto format = vuxtest::testFormat();
    const auto shapefile = vuxtest::writer("SHAPEFILE");
    vuxtest::PortContext context;
    QVUXSchema schema({"outline", "shape", "n", "int"}, format.get());
    QVUXUserAttributeTable table(format.get(), &schema, &context, AttributeTypeEditContext::Table,
                                 {}, {});
    ASSERT_TRUE(table.setFormat(shapefile.get()));
    EXPECT_EQ(names(table), (QStringList{"outline", "n", ""}));
    // The type shape found no conversion, so outline became char(80).
    EXPECT_EQ(table.unsortedRows()[0]->width, "80");
    // An ASSERT, because the lines below index into the log and would run past the end of a
    // shorter one.
    ASSERT_EQ(context.logged.size(), 5);
    EXPECT_EQ(context.logged[2], "A default type of \"char(80)\" was used type conversion failed");
    EXPECT_EQ(context.logged[4], "- outline [shape]");
    // The same test format shows the index column in the test above, so it is the change to a
    // shapefile that hides it.
    EXPECT_TRUE(table.view()->isColumnHidden(Column::IndexColumn));
}

// A list type keeps its values in the width cell, joined by colons, and the dialog shows one entry
// for each. The text a:b:c d gives a, b and c d: a blank does not separate entries.
TEST(UserAttributeTable, ListArgumentsOpenTheirDialogFromTheCell)
{
    const auto format = vuxtest::testFormat();
    QVUXSchema schema({"kind", "items(a:b:c d)"}, format.get());
    QVUXUserAttributeTable table(format.get(), &schema, nullptr, AttributeTypeEditContext::Table,
                                 {}, QVUXAttributeTable::FixedRows);
    vuxtest::show(table);
    vuxtest::expectModal<QVUXTableViewDlg>([](QVUXTableViewDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Enter List Values");
        EXPECT_EQ(dialog.data(), (QStringList{"a", "b", "c d"}));
        vuxtest::screenshot(dialog);
        vuxtest::clickOk(dialog);
    });
    clickCell(table.view(), 0, Column::WidthColumn);
    EXPECT_EQ(table.unsortedRows()[0]->width, "a:b:c d");

    // A cancelled dialog must leave the cell as it was.
    vuxtest::expectModal<QVUXTableViewDlg>(
        [](QVUXTableViewDlg &dialog) { vuxtest::clickCancel(dialog); });
    table.view()->setCurrentIndex(table.view()->model()->index(0, Column::WidthColumn));
    QTest::keyClick(table.view(), Qt::Key_Space); // the button works from the keyboard too
    EXPECT_EQ(table.unsortedRows()[0]->width, "a:b:c d");

    // With both lists' buttons selected, the dialog's result goes to both.
    schema.addAttr("colour", "items(red)", false);
    // The attribute was added to the schema and not through the table, so row 1 exists only after
    // this call.
    table.updateFromSchema();
    QVUXTableView *view = table.view();
    view->selectionModel()->select(
        QItemSelection(view->model()->index(0, 0), view->model()->index(1, Column::IndexColumn)),
        QItemSelectionModel::Select);
    vuxtest::expectModal<QVUXTableViewDlg>(
        [](QVUXTableViewDlg &dialog) { vuxtest::clickOk(dialog); });
    // Accepting without an edit still writes: the dialog holds the values of the clicked row 0,
    // and they replace red in row 1.
    clickCell(view, 0, Column::WidthColumn);
    EXPECT_EQ(table.unsortedRows()[1]->width, "a:b:c d");

    table.setEditable(false); // a read-only table opens no dialog
    // No dialog is announced for this click, which is expected to return with none opened.
    clickCell(table.view(), 0, Column::WidthColumn);
}

// The type has to come back exactly as given, including the part behind the comma, and the
// attribute names the writer's format.
TEST(AttributeTypeWidget, ShowsOneTypeAndKeepsTheNameColumnsDelegate)
{
    const auto postgis = vuxtest::writer("POSTGIS");
    QVUXSchema schema({}, postgis.get());
    QVUXAttributeTypeWidget widget(postgis.get(), &schema, "numeric(9,3),btree",
                                   AttributeTypeEditContext::Table, {}, nullptr);
    vuxtest::show(widget);
    widget.view()->resizeColumnToContents(Column::NameColumn); // crashed with its delegate gone
    EXPECT_EQ(widget.attributeType(), "numeric(9,3),btree");
    EXPECT_EQ(widget.attribute().format, "POSTGIS");

    // A type that cannot be parsed yields a default-constructed attribute, not the text that was
    // passed in. The prompt dialog tested below differs: it gives such a text back.
    QVUXAttributeTypeWidget unreadable(postgis.get(), &schema, "nonsense(",
                                       AttributeTypeEditContext::Table, {}, nullptr);
    EXPECT_EQ(unreadable.attribute(), ftprops::AttributeDef());
}

// An attribute without a name and type opens the prompt for adding, one that has them opens it for
// editing. Anything the user leaves alone comes back as it was given.
TEST(AttributePromptDlg, AddsAndEditsOneAttribute)
{
    QVUXAttributePromptDlg add({{}, {}, {}, "SHAPEFILE"}, {}, nullptr, nullptr);
    EXPECT_EQ(add.windowTitle(), "Add Attribute");
    // The empty type was filled in with a default for the format, although nothing was entered.
    EXPECT_EQ(add.attribute().type, "char(200)");

    vuxtest::expectModal<QVUXAttributePromptDlg>([](QVUXAttributePromptDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit Attribute");
        vuxtest::screenshot(dialog);
        // The text goes to whatever has the focus when the dialog opens; the check after exec()
        // holds only if that is the field for the name.
        vuxtest::typeText(QApplication::focusWidget(), "street");
        vuxtest::clickOk(dialog);
    });
    QVUXAttributePromptDlg edit({"road", "char(30)", "Main", "SHAPEFILE"},
                                {Column::ExposedColumn, Column::NameColumn}, nullptr, nullptr);
    ASSERT_EQ(edit.exec(), QDialog::Accepted);
    EXPECT_EQ(edit.attribute(), (ftprops::AttributeDef{"street", "char(30)", "Main", "SHAPEFILE"}));

    // A type that cannot be read stays as it was given; only the name changes.
    QVUXAttributePromptDlg damaged({"road", "char(", "x", "SHAPEFILE"}, {}, nullptr, nullptr);
    EXPECT_EQ(damaged.attribute(), (ftprops::AttributeDef{"road", "char(", "x", "SHAPEFILE"}));
}

} // namespace

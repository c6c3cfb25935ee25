/*
 * Drives the settings of the XLSX reader through real widgets and checks the sheet table, the
 * preview and the values that the form holds. Most tests write a workbook, open a form on it and
 * act with mouse and keys through Picker, which finds the widgets of one form and reads them as
 * texts. Several then hand the stored SCHEMA to the reader, or to a second form, to prove that the
 * choice means the same there. Sheets and previews are read asynchronously, so a test waits until
 * the picker has loaded or settled before it compares anything.
 */
#include "controllers/ControllerTestSupport.h"
#include "controllers/xlsx/XlsxSchemaSource.h"
#include "featuretypes/attributes/AttributeTableRow.h"
#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/formats/FormatProperties.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"
#include "support/EngineRuns.h"
#include "support/FormTestSupport.h"

#include "platform/commands/Reading.h"
#include "platform/commands/Workbooks.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <functional>

using namespace vuxtest;
using List = QStringList;

namespace {

// `values` is a flat list in which each name is followed by its value, such as {"SCHEMA", stored}.
List workbookSettings(const QString &dataset, const List &values = {})
{
    return readerSettings("XLSXR", dataset, values);
}

/// The processes that this one started and has not yet reaped, such as the workers of open
/// readers.
int childProcesses()
{
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    int count = 0;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + entry + "/stat");
        // A process may end between the listing and this open, and some directories of /proc
        // belong to no process; both are skipped.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The state and the parent follow the name, which stands in parentheses and may hold any
        // character.
        const QByteArray text = stat.readAll();
        // For "71 (a) b) S 40 ..." the last parenthesis is the one after b, and two characters
        // further the text is "S 40 ...", so entry 1 is the parent, 40. The comparison adds 1 or
        // 0. A text that is too short gives an empty entry, which matches no process.
        count += text.mid(text.lastIndexOf(')') + 2).split(' ').value(1) == self;
    }
    return count;
}

/// The picker as the user sees it.
struct Picker
{
    // The widgets are looked up once, here, so a Picker belongs to one form and must be declared
    // after it.
    explicit Picker(FormDialog &form)
        : form(form)
        , sheets(child<QVUXTableWidget>(form.dialog, "sheetTable"))
        , preview(child<QTableView>(form.dialog, "tblVPreviewView"))
        , stacks(form.dialog.findChildren<QVUXLoadingStackWidget *>())
    {}

    QAbstractItemModel *model() const { return sheets->tableView()->model(); }
    bool settled() const
    {
        // Every stack counts, those of the sheets, the preview and the attributes alike, since one
        // change can set off more than one read.
        return std::none_of(stacks.begin(), stacks.end(),
                            [](const QVUXLoadingStackWidget *stack) { return stack->isBusy(); });
    }
    bool loaded() const
    {
        // Being settled is not enough: a read that failed also leaves the stacks idle, but with no
        // rows. Only a row shows that the sheets have arrived.
        return waitUntil([&] { return settled() && model()->rowCount() > 0; });
    }
    // Gives the name, the row of the field names, the cell range and "yes" or "no" for the check
    // box, as in {"Roads", "3", "4:", "yes"}. An invalid index gives empty texts and "no".
    List row(int row) const
    {
        List cells;
        for (int column = 0; column < 3; ++column)
            cells << model()->index(row, column).data().toString();
        cells << (model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked
                      ? QString("yes")
                      : QString("no"));
        return cells;
    }
    // Tests look rows up by name, so they do not depend on the order in which the sheets are
    // listed. The result is -1 if no row has the name.
    int rowNamed(const QString &name) const
    {
        for (int i = 0; i < model()->rowCount(); ++i) {
            if (model()->index(i, 0).data().toString() == name)
                return i;
        }
        return -1;
    }
    void clickCheck(int row) const
    {
        QTableView *view = sheets->tableView();
        // The rectangle is in the coordinates of the viewport, so the click has to go there and
        // not to the view. In a cell 24 pixels high it lands 12 pixels from the left edge, at half
        // the height.
        const QRect cell = view->visualRect(model()->index(row, 0));
        // The check box stands at the start of the cell.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + cell.height() / 2, cell.center().y()));
    }
    // Clicks in column 1, because a click in column 0 could hit the check box and change the
    // choice.
    void makeCurrent(int row) const
    {
        QTableView *view = sheets->tableView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(model()->index(row, 1)).center());
    }
    /// Types into a cell as a user does and leaves its editor open.
    void type(int row, int column, const QString &text) const
    {
        QTableView *view = sheets->tableView();
        view->setFocus();
        view->setCurrentIndex(model()->index(row, column));
        // F2 opens the editor, which takes the focus; the keys that follow must go to it and not
        // to the view. If no editor opened, the focus would still be on the view, and the
        // assertion below ends the function before anything is typed.
        QTest::keyClick(view, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, view);
        // Selects the old text, so that what is typed replaces it instead of being added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }
    /// Types into a cell as a user does, and presses Return.
    void edit(int row, int column, const QString &text) const
    {
        type(row, column, text);
        // Return goes to the editor that `type` left focused and commits its text. The read that
        // this starts is not awaited here; the caller has to wait.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Row 0 of the preview holds the field names when the sheet has a row for them, so the first
    // feature is row 1.
    List previewRow(int row) const
    {
        List cells;
        for (int column = 0; column < preview->model()->columnCount(); ++column)
            cells << preview->model()->index(row, column).data().toString();
        return cells;
    }
    // The labels are those of the workbook, column letters and row numbers, and not positions in
    // the preview. They show which cells a range has left.
    List previewLabels(Qt::Orientation orientation) const
    {
        List labels;
        const int count = orientation == Qt::Vertical ? preview->model()->rowCount()
                                                      : preview->model()->columnCount();
        for (int i = 0; i < count; ++i)
            labels << preview->model()->headerData(i, orientation).toString();
        return labels;
    }
    QString schema() const { return form.value("SCHEMA"); }
    QVUXLoadingStackWidget *sheetsStack() const
    {
        // The stack of the sheets is the one that wraps the sheet table; the others wrap other
        // parts of the picker.
        for (QVUXLoadingStackWidget *stack : stacks) {
            if (stack->loadingWidget() == sheets)
                return stack;
        }
        return nullptr;
    }

    FormDialog &form;
    QVUXTableWidget *sheets;
    QTableView *preview;
    // Taken at construction; a stack created later would not be waited for.
    QList<QVUXLoadingStackWidget *> stacks;
};

TEST(XlsxController, ListsSheetsAndNamedRangesPreviewsAndReadsWhatThePreviewShowed)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    FormDialog form(workbookSettings(book));
    const Picker picker(form);
    ASSERT_TRUE(picker.loaded());
    // The field names of Parks stand in row 1, so its open range starts at row 2. Those of Roads
    // stand in row 3, hence "4:". A named range has its own closed range and starts unchecked.
    EXPECT_EQ(picker.row(picker.rowNamed("Parks")), List({"Parks", "1", "2:", "yes"}));
    EXPECT_EQ(picker.row(picker.rowNamed("Roads")), List({"Roads", "3", "4:", "yes"}));
    EXPECT_EQ(picker.row(picker.rowNamed("Parks/big")), List({"Parks/big", "1", "A2:B3", "no"}));
    // Only checked rows get into the list, which separates the names by spaces.
    EXPECT_EQ(form.value("TABLELIST"), "Parks Roads");
    EXPECT_EQ(XlsxSchemaSource::workbookOfValue(picker.schema()), book);

    picker.makeCurrent(picker.rowNamed("Roads"));
    // The picker could still be settled on the preview of the former sheet, so the wait also asks
    // for a field name that belongs to Roads.
    ASSERT_TRUE(
        waitUntil([&] { return picker.settled() && picker.previewRow(0).contains("road"); }));
    EXPECT_EQ(picker.previewLabels(Qt::Horizontal), List({"A", "B", "C"}));
    // Row 3 holds the field names, and 4 and 5 are the features. Preview row 1 is therefore row 4
    // of the sheet, with an empty cell in A, "A1" in B and "2" in C.
    EXPECT_EQ(picker.previewLabels(Qt::Vertical), List({"3", "4", "5"}));
    EXPECT_EQ(picker.previewRow(1), List({"", "A1", "2"}));
    screenshot(form.dialog);

    // Read formulas adds the formula attribute of the column that has one.
    picker.makeCurrent(picker.rowNamed("Parks"));
    ASSERT_TRUE(
        waitUntil([&] { return picker.settled() && picker.previewRow(0).contains("total"); }));
    auto *formulas = child<QCheckBox>(form.dialog, "Formulas");
    ASSERT_TRUE(formulas->isEnabled());
    formulas->click();
    // The schema changes only once the sheet has been read anew, so this waits instead of checking
    // at once.
    EXPECT_TRUE(waitUntil([&] { return picker.schema().contains("formula"); })) << picker.schema();

    // Only Roads is read, with the Cell Range's rows, as the preview shows it; a range written
    // backwards means the same cells.
    picker.clickCheck(picker.rowNamed("Parks"));
    // C5:B5 means B5:C5. It drops row 4 but not the field names in row 3, which lie outside the
    // range, so the preview keeps the labels 3 and 5.
    picker.edit(picker.rowNamed("Roads"), 2, "C5:B5");
    ASSERT_TRUE(waitUntil([&] {
        return picker.settled() && picker.previewLabels(Qt::Vertical) == List({"3", "5"});
    }));
    EXPECT_EQ(form.value("TABLELIST"), "Roads");
    // The reader gets just what the form stored. Of the two features only that of row 5 is left,
    // so lanes reads "4" and road reads "A2".
    const List read{"SCHEMA", picker.schema(), "TABLELIST", "Roads"};
    EXPECT_EQ(featureTypes("XLSXR", book, read), List({"Roads"}));
    EXPECT_EQ(column("lanes", "XLSXR", book, read), List({"4"}));
    EXPECT_EQ(column("road", "XLSXR", book, read), List({"A2"}));
}

TEST(XlsxController, PicturesAsAttributesAreListedStoredAndRead)
{
    const QString book = writeWorkbook("pictures", "pictures.xlsx");
    FormDialog form(workbookSettings(book));
    const Picker picker(form);
    ASSERT_TRUE(picker.loaded());
    auto *table = child<QVUXUserAttributeTable>(form.dialog);
    // Collects the names anew on each call, because the table is refilled while the test waits.
    const auto names = [&] {
        List found;
        for (const AttributeTableRow *row : table->rows())
            found << row->name;
        return found;
    };
    ASSERT_TRUE(waitUntil([&] {
        return names() == List({"place", "photo"});
    })) << names().join(',').toStdString();
    EXPECT_FALSE(picker.schema().contains("raster"));

    // The form shows "As Attributes", while the reader further down is given the value
    // "Attribute".
    chooseText(form.widget("READ_RASTER_MODE"), "As Attributes");
    const List raster{"place",
                      "photo",
                      "photo.raster_data",
                      "photo.raster_format",
                      "photo.raster_location",
                      "photo.raster_height",
                      "photo.raster_width"};
    ASSERT_TRUE(waitUntil([&] { return names() == raster; })) << names().join(',').toStdString();
    // The five raster attributes come from the column of the photo, so they repeat its letter: B
    // stands once for photo and five times for its parts.
    EXPECT_EQ(table->verticalHeaderLabels(), List({"A", "B", "B", "B", "B", "B", "B"}));
    // The underscore may be stored as it is or as an encoded character; either form is accepted.
    EXPECT_TRUE(picker.schema().contains("raster<u005f>data")
                || picker.schema().contains("raster_data"))
        << picker.schema().toStdString();
    // As on a screen of 1366 by 768, where the attributes show below the preview.
    form.dialog.resize(900, 730);
    settle();
    screenshot(form.dialog);

    // The stored choice reads the pictures as the picker listed them.
    const List read{"SCHEMA", picker.schema(), "READ_RASTER_MODE", "Attribute"};
    // The second feature has no picture. It still yields a value, an empty one, so the three
    // results stay in line with the rows.
    EXPECT_EQ(column("photo.raster_format", "XLSXR", book, read), List({"PNG", "", "JPEG"}));
    EXPECT_EQ(column("photo.raster_width", "XLSXR", book, read), List({"30", "", "8"}));
}

TEST(XlsxController, AStoredChoiceIsRestoredAndADamagedRangeReadsAsOpen)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    // Declared outside the blocks, because the value has to outlive the first form, which is
    // destroyed before the second one opens.
    QString stored;
    {
        FormDialog form(workbookSettings(book));
        const Picker picker(form);
        ASSERT_TRUE(picker.loaded());
        picker.clickCheck(picker.rowNamed("Parks"));
        picker.edit(picker.rowNamed("Roads"), 2, "B4:C5");
        ASSERT_TRUE(waitUntil([&] { return picker.schema().contains("Roads"); }));
        // That the schema names Roads does not prove that the edited range is in it; it is copied
        // only when no read is under way.
        ASSERT_TRUE(waitUntil([&] { return picker.settled(); }));
        stored = picker.schema();
    }
    {
        FormDialog form(workbookSettings(book, {"SCHEMA", stored}));
        const Picker picker(form);
        ASSERT_TRUE(picker.loaded());
        // The workbook alone would have Parks checked and Roads at "4:", so both results can only
        // come from the stored value.
        EXPECT_EQ(picker.row(picker.rowNamed("Parks")).last(), "no");
        EXPECT_EQ(picker.row(picker.rowNamed("Roads")), List({"Roads", "3", "B4:C5", "yes"}));
    }
    // The range part of the group holds one entry where four belong.
    List parts = stored.split(',');
    // Parks is unchecked, so the value starts with the group of Roads, and entry 2 is its range.
    // The split is sound because the commas inside a part are encoded. With the range unusable,
    // Roads falls back to all rows under its field names in row 3, "4:", and loses B4:C5.
    parts[2] = QVUXQaptEncode("3");
    FormDialog form(workbookSettings(book, {"SCHEMA", parts.join(',')}));
    const Picker picker(form);
    ASSERT_TRUE(picker.loaded());
    EXPECT_EQ(picker.row(picker.rowNamed("Roads")), List({"Roads", "3", "4:", "yes"}));
}

TEST(XlsxController, OkKeepsAnEditWhoseRereadHasNotEnded)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    // The click on OK commits the edit, so the reread that the edit starts is still pending.
    for (const auto &[column, typed, shown] : {std::tuple{1, "4", List{"Roads", "4", "5:", "yes"}},
                                               {2, "C4:C5", List{"Roads", "3", "C4:C5", "yes"}}}) {
        // Typing 4 as the row of the field names moves the open range along to "5:". Typing a
        // range leaves that row at 3.
        QString stored;
        {
            FormDialog form(workbookSettings(book));
            const Picker picker(form);
            ASSERT_TRUE(picker.loaded());
            // `type` is used and not `edit`, because no Return may commit the text before OK is
            // clicked.
            picker.type(picker.rowNamed("Roads"), column, QString::fromLatin1(typed));
            clickOk(form.dialog);
            ASSERT_FALSE(form.dialog.isVisible());
            stored = form.value("SCHEMA");
        }
        // What OK stored is judged by a new form, which has only the value and the workbook to go
        // by.
        FormDialog form(workbookSettings(book, {"SCHEMA", stored}));
        const Picker picker(form);
        ASSERT_TRUE(picker.loaded());
        EXPECT_EQ(picker.row(picker.rowNamed("Roads")), shown) << typed;
    }
}

TEST(XlsxController, ARereadKeepsTheChoiceAndTheNewestReadWins)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    FormDialog form(workbookSettings(book));
    const Picker picker(form);
    ASSERT_TRUE(picker.loaded());
    picker.clickCheck(picker.rowNamed("Parks"));
    ASSERT_TRUE(waitUntil([&] { return form.value("TABLELIST") == "Roads"; }));
    const QString chosen = picker.schema();

    // Showing the dialog again makes the picker read the workbook anew. The fresh list would have
    // Parks checked, so the choice must be carried over.
    form.dialog.hide();
    form.dialog.show();
    ASSERT_TRUE(picker.loaded());
    EXPECT_EQ(picker.row(picker.rowNamed("Parks")).last(), "no");
    EXPECT_EQ(picker.schema(), chosen);

    // Three sheets in a row, without waiting: the preview shows the last one only.
    picker.makeCurrent(picker.rowNamed("Roads"));
    picker.makeCurrent(picker.rowNamed("Parks/big"));
    picker.makeCurrent(picker.rowNamed("Parks"));
    ASSERT_TRUE(waitUntil([&] { return picker.settled(); }));
    // Parks has five columns and Roads three, so a late result of an earlier click would show in
    // the count.
    EXPECT_EQ(picker.previewLabels(Qt::Horizontal).size(), 5);
    EXPECT_TRUE(picker.previewRow(0).contains("zone"));

    // Two edits of one sheet's range: the attributes are those of the second.
    const int roads = picker.rowNamed("Roads");
    picker.makeCurrent(roads);
    // The first range would leave the attributes of B and C, the second only that of C. Nothing
    // waits between the two, so the first read may still be running when the second starts.
    picker.edit(roads, 2, "B4:B5");
    picker.edit(roads, 2, "C4:C5");
    ASSERT_TRUE(waitUntil([&] { return picker.settled(); }));
    auto *table = child<QVUXUserAttributeTable>(form.dialog);
    ASSERT_TRUE(waitUntil([&] { return table->verticalHeaderLabels() == List({"C"}); }));
}

TEST(XlsxController, ManyColumnsWarnWithTheSheetNamesAsTextUntilTheUserSilencesIt)
{
    const QString book = writeWorkbook("columns", "columns.xlsx");
    QString informative;
    // The first pass leaves the check box off, so the second form must warn again. The second pass
    // sets it, and the form after the loop must stay quiet.
    for (const bool silence : {false, true}) {
        // Registered before the form exists, because the box is modal and would otherwise block
        // the test while the form loads.
        expectModal<QMessageBox>([&](QMessageBox &box) {
            informative = box.informativeText();
            ASSERT_TRUE(box.checkBox());
            box.checkBox()->setChecked(silence);
            QTest::keyClick(&box, Qt::Key_Return);
        });
        FormDialog form(workbookSettings(book));
        const Picker picker(form);
        ASSERT_TRUE(picker.loaded());
        // The name of the sheet contains markup. It has to arrive escaped, or the box would render
        // it as italics instead of showing it.
        EXPECT_TRUE(informative.contains("&lt;i&gt;wide")) << informative;
    }
    // No box is expected now: the driver fails the test on one.
    FormDialog form(workbookSettings(book));
    const Picker picker(form);
    ASSERT_TRUE(picker.loaded());
}

TEST(XlsxController, WithoutADatasetItSaysSo)
{
    FormDialog form(workbookSettings(""));
    const Picker picker(form);
    // No wait is needed: without a dataset there is nothing to read, and the message is there as
    // soon as the form is.
    EXPECT_EQ(picker.sheetsStack()->message(), "No dataset specified.");
    EXPECT_EQ(picker.schema(), "");
}

TEST(XlsxController, TheReaderPromptTakesTheChoiceMadeByKeysAndClicks)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    const PromptDialog dialog({.format = "XLSXR"});
    dialog->setDatasets(book);
    List preview;
    // The handler runs later, when the click on the settings button opens the dialog. That click
    // returns only after the dialog has closed, so results have to leave through `preview`.
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &box) {
        auto *sheets = child<QVUXTableWidget>(box, "sheetTable");
        ASSERT_TRUE(waitUntil([&] { return sheets->tableView()->model()->rowCount() == 3; }));
        QTableView *view = sheets->tableView();
        QAbstractItemModel *model = view->model();
        const auto rowOf = [&](const QString &name) {
            return model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly)
                .value(0)
                .row();
        };
        // Does what Picker does with a click on a check box; Picker needs a FormDialog, and this
        // dialog is opened by the prompt.
        const QRect parks = view->visualRect(model->index(rowOf("Parks"), 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(parks.left() + parks.height() / 2, parks.center().y()));
        view->setFocus();
        view->setCurrentIndex(model->index(rowOf("Roads"), 2));
        QTest::keyClick(view, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "C4:C5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *previewView = child<QTableView>(box, "tblVPreviewView");
        const auto stacks = box.findChildren<QVUXLoadingStackWidget *>();
        // One column and a "4" in the third row hold only for the range C4:C5: the field name
        // lanes, then "2" and "4". An earlier preview would fail one of the conditions.
        ASSERT_TRUE(waitUntil([&] {
            return std::none_of(stacks.begin(), stacks.end(),
                                [](const QVUXLoadingStackWidget *stack) { return stack->isBusy(); })
                   && previewView->model()->columnCount() == 1
                   && previewView->model()->index(2, 0).data().toString() == "4";
        }));
        // Copied before OK, since the dialog and its models do not outlive this handler.
        for (int row = 0; row < previewView->model()->rowCount(); ++row)
            preview << previewView->model()->index(row, 0).data().toString();
        box.resize(box.width(), 980);
        screenshot(box);
        clickOk(box);
    });
    click(dialog->settingsButton());
    const auto macros = dialog.macros();
    const QString schema = macros.value("SCHEMA");
    ASSERT_FALSE(schema.isEmpty()) << QStringList(macros.keys()).join(' ').toStdString();
    EXPECT_EQ(macros.value("TABLELIST"), "Roads");
    EXPECT_EQ(preview, List({"lanes", "2", "4"}));
    const List read{"SCHEMA", schema, "TABLELIST", "Roads"};
    EXPECT_EQ(column("lanes", "XLSXR", book, read), List({"2", "4"}));
    // The road column is B, outside C4:C5. The attribute is still in the schema, so it reads as
    // empty for both features.
    EXPECT_EQ(column("road", "XLSXR", book, read), List({"", ""})) << schema;
}

TEST(XlsxController, ANewShowingAbortsTheEarlierReadAndConnectsOnce)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    FormDialog form(workbookSettings(book));
    const Picker picker(form);
    auto *source = child<XlsxSchemaSource>(form.dialog);
    // Nothing of the first of these reads has reached the picker when the second starts: its
    // end must not count for the second, and the reader it opens must not stay.
    source->onShown();
    source->onShown();
    ASSERT_TRUE(picker.loaded());
    EXPECT_EQ(picker.model()->rowCount(), 3);
    EXPECT_EQ(picker.sheetsStack()->currentWidget(), picker.sheets);
    // One child is the worker of the reader that stays open. The aborted one takes a while to end
    // and be reaped, so the count is awaited.
    EXPECT_TRUE(waitUntil([] { return childProcesses() == 1; })) << childProcesses();
    source->onShown();
    ASSERT_TRUE(picker.loaded());

    auto *table = child<QVUXUserAttributeTable>(form.dialog);
    QAbstractItemModel *attributes = child<QTableView>(*table)->model();
    // The source has been shown several times by now. If each showing had connected the signals
    // again, one change of sheet would reset the attributes more than once.
    const QSignalSpy refilled(attributes, &QAbstractItemModel::modelReset);
    picker.makeCurrent(picker.rowNamed("Roads"));
    EXPECT_EQ(refilled.count(), 1);

    // Without a current sheet a change of the table acts on none.
    ASSERT_TRUE(waitUntil([&] { return picker.settled(); }));
    // An invalid index leaves no sheet to which an edit of the attributes could belong, so the
    // slot called below must not touch the schema.
    picker.sheets->tableView()->setCurrentIndex(QModelIndex());
    const QString before = picker.schema();
    source->onAttributeTableChanged();
    EXPECT_EQ(picker.schema(), before);
}

TEST(XlsxController, AFormWithoutASchemaSettingStillListsTheSheets)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    List lines = workbookSettings(book);
    // `remove_if` only moves the lines to keep to the front and returns their new end; `erase`
    // then drops the rest. The spaces around SCHEMA keep a longer name that contains the word from
    // matching.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString &line) { return line.contains(" SCHEMA "); }),
                lines.end());
    FormDialog form(lines);
    const Picker picker(form);
    ASSERT_TRUE(picker.loaded());
    EXPECT_EQ(picker.model()->rowCount(), 3);
    EXPECT_EQ(form.value("TABLELIST"), "");

    // Nor does a form of nothing else stop being accepted.
    FormDialog bare({"GUI CONTROLLER xlsx_in", "GUI OPTIONAL TEXT OTHER Other:"});
    bare.type("OTHER", "changed");
    EXPECT_EQ(validityMessageOf(bare.dialog), "");
    clickOk(bare.dialog);
}

TEST(XlsxController, AWorkbookThatDebianShipsIsListedPreviewedAndReadAlike)
{
    const QString book = debianWorkbooks() + "/datasets.xlsx";
    FormDialog form(workbookSettings(book));
    const Picker picker(form);
    ASSERT_TRUE(picker.loaded());
    for (const QString &sheet : List{"iris", "mtcars", "chickwts", "quakes"})
        EXPECT_EQ(picker.row(picker.rowNamed(sheet)), List({sheet, "1", "2:", "yes"}));
    picker.makeCurrent(picker.rowNamed("iris"));
    ASSERT_TRUE(waitUntil([&] {
        return picker.settled() && picker.previewRow(0).contains("Species");
    })) <<
        [&] {
            // Runs only if the wait fails, as gtest evaluates a streamed message just then. It
            // reports the text of each stack and whether it is busy, followed by the log.
            QString all;
            for (auto *stack : picker.stacks)
                all += stack->message() + "|" + QString::number(stack->isBusy()) + "; ";
            return (all + loggedText()).toStdString();
        }();
    // The field names, then the first 101 rows of 150.
    ASSERT_EQ(picker.preview->model()->rowCount(), 102);
    // The column is found by its field name, so the test does not depend on where it stands in the
    // sheet.
    const int species = int(picker.previewRow(0).indexOf("Species"));
    List shown;
    for (int row = 1; row < 102; ++row)
        shown << picker.previewRow(row).value(species);
    // The limit of 101 features makes the reader stop where the preview does, so the two lists can
    // be compared as a whole.
    const List read{"SCHEMA", picker.schema(), "TABLELIST", "iris", "MAX_FEATURES", "101"};
    EXPECT_EQ(column("Species", "XLSXR", book, read), shown);
}

TEST(XlsxController, TheSelectMenuChecksByKindAndLeavesTheHeadingAlone)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    FormDialog form(workbookSettings(book));
    const Picker picker(form);
    ASSERT_TRUE(picker.loaded());
    // The order is fixed, Parks, Roads, Parks/big: two sheets and then the named range.
    const auto checks = [&] {
        List checked;
        for (const QString &name : List{"Parks", "Roads", "Parks/big"})
            checked << picker.row(picker.rowNamed(name)).last();
        return checked;
    };
    const auto heading = [&] {
        return picker.model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole);
    };
    const QVariant before = heading();
    // Triggers the action without opening the menu. An unknown text fails the test by name instead
    // of triggering nothing.
    const auto choose = [&](const QString &text) {
        auto *select = child<QPushButton>(form.dialog, "Select");
        const QList<QAction *> actions = select->menu()->actions();
        const auto found = std::find_if(actions.begin(), actions.end(),
                                        [&](QAction *action) { return action->text() == text; });
        ASSERT_NE(found, actions.end()) << text;
        (*found)->trigger();
    };
    choose("Named Ranges Only");
    EXPECT_EQ(checks(), List({"no", "no", "yes"}));
    EXPECT_EQ(form.value("TABLELIST"), "Parks/big");
    choose("All");
    EXPECT_EQ(checks(), List({"yes", "yes", "yes"}));
    choose("Sheets Only");
    EXPECT_EQ(checks(), List({"yes", "yes", "no"}));
    // The checks are again yes, yes, no, as when the form opened, so the heading must show the
    // state it had then, although other choices came between.
    EXPECT_EQ(heading(), before);
    choose("None");
    EXPECT_EQ(picker.schema(), "");
    EXPECT_EQ(form.value("TABLELIST"), "");
}

TEST(XlsxController, ASheetThatCanNoLongerBeReadSaysWhy)
{
    // The workbook goes away, or another one takes its place, while the settings are open.
    const std::tuple<QString, std::function<void(const QString &)>, QString> cases[] = {
        {"removed", [](const QString &book) { QFile::remove(book); },
         "sample.xlsx' does not exist."},
        {"replaced", [](const QString &) { writeWorkbook("pictures", "sample.xlsx"); },
         "The workbook has no sheet named 'Roads'."},
    };
    for (const auto &[what, change, reason] : cases) {
        // Written anew for each case, since the case before has removed or replaced the file. A
        // replacement keeps the name sample.xlsx, so the path in the form stays valid.
        const QString book = writeWorkbook("sample", "sample.xlsx");
        FormDialog form(workbookSettings(book));
        const Picker picker(form);
        ASSERT_TRUE(picker.loaded());
        change(book);
        // The change on disk goes unnoticed until something starts a read; a new row for the field
        // names does.
        picker.edit(picker.rowNamed("Roads"), 1, "4");
        // Returns the first message that reports the failure, or an empty text while there is
        // none, so it serves both the wait and the checks.
        const auto failed = [&] {
            for (QVUXLoadingStackWidget *stack : picker.stacks) {
                if (stack->message().startsWith("Could not update sheet attributes."))
                    return stack->message();
            }
            return QString();
        };
        ASSERT_TRUE(waitUntil([&] { return picker.settled() && !failed().isEmpty(); })) << what;
        // The first line says what failed and the second one why; only the second differs between
        // the cases.
        const List lines = failed().split('\n');
        ASSERT_EQ(lines.size(), 2) << failed();
        EXPECT_TRUE(lines[1].contains(reason)) << failed();
    }
}

TEST(XlsxController, AValueSetUpForAnotherWorkbookKeepsTheFormInvalid)
{
    // The options carry the path of the workbook that they were made for. The path is encoded by
    // itself and the whole list once more below, so neither its characters nor the commas between
    // the options can split the group.
    const List options{"NO",      "NO", "1",  QVUXQaptEncode("/data/other.xlsx"),
                       "0,0,1,1", "",   "NO", "NO"};
    // A group has four parts: the name, an empty part, the range with its four entries, all empty
    // here, and the options.
    const QString value =
        List{"Parks", "", QVUXQaptEncode(",,,"), QVUXQaptEncode(QVUXListToSdfString(options, ","))}
            .join(',');
    // The workbook cannot be read, so nothing replaces the stored value.
    FormDialog form(workbookSettings(scratchPath("missing.xlsx"), {"SCHEMA", value}));
    const Picker picker(form);
    // Waits for `settled` and not for `loaded`, which would run into its time limit, as no sheet
    // will be listed.
    ASSERT_TRUE(waitUntil([&] { return picker.settled(); }));
    EXPECT_EQ(picker.sheetsStack()->message(), "Could not find sheets.");
    EXPECT_TRUE(validityMessageOf(form.dialog).contains("configured for a different workbook"))
        << validityMessageOf(form.dialog);
}

} // namespace

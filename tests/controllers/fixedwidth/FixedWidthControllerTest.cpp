/*
 * Checks the form that lays out fixed-width text: a ruler with column boundaries above a table of
 * field names and types, both feeding the _SCHEMA setting. Tests open it with withForm, work it
 * through the Form helper, and take the resulting macros to the reader, either by a worker command
 * (readerValues) or by an engine run (translate). What the ruler shows must match what the reader
 * gives. File reading goes on in the background, so linesShown or waitUntil has to come before a
 * look at freshly read rows.
 */
#include "controllers/ControllerTestSupport.h"
#include "controllers/fixedwidth/QVUXValidateStringLength.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAttributesCommand.h"
#include "platform/engine/ControlFiles.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/tables/QVUXCatHeaderView.h"
#include "platform/widgets/tables/QVUXCatModel.h"
#include "platform/widgets/tables/QVUXCatTableView.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>

using namespace vuxtest;

namespace {

// Columns: id 0-3, name 4-13, x 14-20, y 21-
constexpr char kSurvey[] = "ID  NAME      X      Y\n"
                           "1   north     10.5   20.25\n"
                           "2   south     11     -3\n"
                           "\n"
                           "3   east wing 12.75  4\n";

/// What the form of the fixed-width reader shows.
struct Form
{
    // A reference to the open box, so a Form must not be kept beyond the callback that receives
    // it.
    QVUXQueryDialog &box;

    QVUXCatTableView *ruler() const { return child<QVUXCatTableView>(*box.queryView()); }
    QVUXCatModel *columns() const { return qobject_cast<QVUXCatModel *>(ruler()->model()); }
    QVUXCatHeaderView *header() const { return ruler()->catHeaderView(); }
    QVUXTableView *fieldTable() const
    {
        // The view holds more than one table, and the type alone may not tell them apart; the
        // field table is the one whose model is a QStandardItemModel. The result is null when
        // there is none, and the callers do not test for that.
        for (auto *table : box.queryView()->findChildren<QVUXTableView *>()) {
            if (qobject_cast<QStandardItemModel *>(table->model()))
                return table;
        }
        return nullptr;
    }
    QAbstractItemModel *fields() const { return fieldTable()->model(); }
    QString value(const QString &name) const
    {
        return box.queryView()->query()->parameterByName(name)->value();
    }
    QStringList column(int field) const
    {
        QStringList names;
        for (int row = 0; row < fields()->rowCount(); ++row)
            names << fields()->index(row, field).data().toString();
        return names;
    }

    /// Waits for the lines of the file, and tells whether any show.
    bool linesShown() const
    {
        // Waits first, since a row count taken during reading says nothing. False then means that
        // the read failed or that no line is left to show.
        EXPECT_TRUE(waitUntil([&] { return !columns()->isReading(); }));
        return columns()->rowCount() > 0;
    }
    /// The cells of the ruler as the reader reads them: blanks on the right are padding.
    QList<QStringList> shownValues() const
    {
        QList<QStringList> rows;
        for (int row = 0; row < columns()->rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < columns()->columnCount(); ++c) {
                QString cell = columns()->index(row, c).data().toString();
                while (cell.endsWith(' '))
                    cell.chop(1);
                cells << cell;
            }
            rows << cells;
        }
        return rows;
    }

    /// Names a field by typing into its cell, as a user does.
    void typeName(int row, const QString &name) const
    {
        QVUXTableView *table = fieldTable();
        const QModelIndex cell = fields()->index(row, 0);
        table->setCurrentIndex(cell);
        table->edit(cell);
        // The editor is found through the keyboard focus, so the window must be active. A failed
        // ASSERT here leaves just this helper; the calling test goes on.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << row;
        // Selected so that typing replaces the old name instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        settle(); // the delegate stores what was typed once control returns to the event loop
    }
    /// Picks a type from the cell's list by the key of its first letter.
    void chooseType(int row, char key) const
    {
        QVUXTableView *table = fieldTable();
        const QModelIndex cell = fields()->index(row, 1);
        table->setCurrentIndex(cell);
        table->edit(cell);
        auto *editor = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << row;
        QTest::keyClick(editor, key);
        QTest::keyClick(editor, Qt::Key_Tab);
        settle();
    }
    void pressDoNotUse(int row) const
    {
        fieldTable()->setFocus();
        // Column 2 holds the check box, which Space toggles, so a second call for the same row
        // would undo the first.
        fieldTable()->setCurrentIndex(fields()->index(row, 2));
        QTest::keyClick(fieldTable(), Qt::Key_Space);
    }
    /// Clicks the ruler's scale above a character position.
    void clickRuler(int position) const
    {
        // The header itself turns the position into pixels; a height of 3 stays within the scale,
        // above the field names, where a click would start editing.
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {},
                          QPoint(header()->xOfPosition(position), 3));
    }
};

/// Opens the reader's settings for \a dataset through the reader prompt, lets \a operate work
/// the form, then presses OK, or Cancel when \a accept is false, and returns the settings.
QHash<QString, QString> withForm(const QString &dataset, const std::function<void(Form &)> &operate,
                                 bool accept = true, const QStringList &directives = {})
{
    const PromptDialog dialog({.format = "FIXEDWIDTH", .directives = directives});
    dialog->setDatasets(dataset);
    // Announced before the click below that opens the box. An ASSERT that fails inside operate
    // returns from that callback alone, so the code here still closes the box.
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &box) {
        Form form{box};
        operate(form);
        screenshot(box);
        // When operate has already closed the box there is no button left to press.
        if (!box.isVisible())
            return;
        if (!accept) {
            clickCancel(box);
            return;
        }
        EXPECT_TRUE(button(box, QDialogButtonBox::Ok)->isEnabled()) << validityMessageOf(box);
        clickOk(box);
    });
    click(dialog->settingsButton());
    return dialog.macros();
}

QStringList settingsFrom(const QHash<QString, QString> &macros, const QString &prefix)
{
    // Names and values alternate in one flat list. The hash has no fixed order, but a name stays
    // next to its value. The engine wants the prefix Source, the worker command none.
    QStringList settings;
    for (auto it = macros.begin(); it != macros.end(); ++it)
        settings << prefix + it.key() << it.value();
    return settings;
}

/// The values that the reader gives, attribute by attribute, read through the worker.
QList<QStringList> readerValues(const QString &dataset, const QHash<QString, QString> &macros,
                                const QStringList &attributes)
{
    const auto read = QSharedPointer<QVUXReadAttributesCommand>::create();
    read->setFormat("FIXEDWIDTH");
    read->setDataset(dataset);
    read->setParameters(settingsFrom(macros, {}));
    read->setAttributeNames(attributes);
    // Connected before the command is posted, so that a quick finish cannot be missed.
    QSignalSpy finished(read.get(), &QVUXCommand::finished);
    QVUXCommandDispatcher::instance()->postCommand(read);
    EXPECT_TRUE(waitUntil([&] { return finished.count() > 0; }));
    EXPECT_EQ(read->status(), kStatusSuccess);
    QList<QStringList> rows;
    for (const auto &feature : read->features()) {
        QStringList row;
        for (const QString &name : attributes)
            row << feature.value(name);
        rows << row;
    }
    return rows;
}

ProgramRun translate(const QString &dataset, const QHash<QString, QString> &macros,
                     const QString &output)
{
    QVUXGenerateRequest request;
    request.source = {"FIXEDWIDTH", {dataset}, settingsFrom(macros, "Source"), {}};
    request.destination = {"GEOJSON", {output}, {}, {}};
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

} // namespace

TEST(FixedWidthText, BoundariesSetOnTheRulerLayOutTheFieldsThatAreRead)
{
    const QString file = writeFile("survey.txt", kSurvey);
    const auto macros = withForm(file, [](Form &form) {
        // Watches the model during the edits below and reports any signal or index that breaks
        // Qt's rules.
        QAbstractItemModelTester tester(form.columns());
        ASSERT_TRUE(form.linesShown()) << form.columns()->message();
        EXPECT_EQ(form.columns()->rowCount(), 4); // the empty line is no record
        EXPECT_EQ(form.columns()->headerData(3, Qt::Vertical).toInt(), 5);

        // By the header's signals, by the mouse and by the keyboard.
        emit form.header()->addMarker(4);
        emit form.header()->addMarker(12);
        emit form.header()->moveMarker(12, 14);
        form.clickRuler(9);
        form.clickRuler(9); // a click on a marker takes it away
        form.header()->setFocus();
        // Home goes to 0 and twenty steps lead to 20, where Space sets a marker; Shift with Right
        // then moves that marker on to 21. Together with the two above this gives 4, 14 and 21.
        QTest::keyClick(form.header(), Qt::Key_Home);
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(form.header(), Qt::Key_Right);
        QTest::keyClick(form.header(), Qt::Key_Space);
        QTest::keyClick(form.header(), Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(form.columns()->splits(), QList<int>({4, 14, 21}));
        EXPECT_EQ(form.columns()->index(1, 1).data().toString(), "north     ");
        EXPECT_EQ(form.fields()->rowCount(), 4);

        form.typeName(0, "id");
        // A click on a field's name in the ruler starts editing it.
        const QPoint onName(form.header()->sectionViewportPosition(1) + 4,
                            form.header()->rulerHeight() + 4);
        QTest::mouseClick(form.header()->viewport(), Qt::LeftButton, {}, onName);
        EXPECT_EQ(form.fieldTable()->currentIndex(), form.fields()->index(1, 0));
        auto *nameEditor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(nameEditor);
        QTest::keyClicks(nameEditor, "name");
        QTest::keyClick(nameEditor, Qt::Key_Return);
        settle();
        form.typeName(2, "x");
        form.typeName(3, "y");
        form.chooseType(0, 'I');
        form.chooseType(2, 'X');
        form.chooseType(3, 'Y');
        // Widths are the gaps between boundaries: 4, 14-4=10 and 21-14=7. The last field has none
        // to its right and takes 5, the length of 20.25, the longest text there.
        EXPECT_EQ(form.value("_SCHEMA"),
                  "id,Integer,4,name,String,10,x,X-Coordinate,7,y,Y-Coordinate,5");
        // The file's first line is data here; the reader and the preview read it alike.
        const QList<QStringList> shown = form.shownValues();
        EXPECT_EQ(shown.value(3), QStringList({"3", "east wing", "12.75", "4"}));
    });
    EXPECT_EQ(macros["_SCHEMA"], "id,Integer,4,name,String,10,x,X-Coordinate,7,y,Y-Coordinate,5");

    QHash<QString, QString> settings = macros;
    // Now the heading line is skipped, which the dialog had treated as data.
    settings["_SKIP_LINES"] = "1";
    EXPECT_EQ(
        readerValues(file, settings, {"id", "name", "vux_feature_id"}),
        QList<QStringList>({{"1", "north", "2"}, {"2", "south", "3"}, {"3", "east wing", "5"}}));

    const ProgramRun run = translate(file, settings, scratchPath("survey.json"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const QString dump = featureDump(scratchPath("survey.json"));
    EXPECT_TRUE(dump.contains("POINT (10.5 20.25)")) << dump;
    EXPECT_TRUE(dump.contains("POINT (11 -3)")) << dump;
    EXPECT_EQ(attributeValues(scratchPath("survey.json"), "name"),
              QStringList({"east wing", "north", "south"}));
}

TEST(FixedWidthText, NamesComeFromTheLineThatHoldsThemAndTheDataFollowsIt)
{
    const QString file = writeFile("survey.txt", QByteArray("Survey of 2026\n") + kSurvey);
    QList<QStringList> shown;
    const auto macros = withForm(file, [&](Form &form) {
        ASSERT_TRUE(form.linesShown());
        for (const int boundary : {4, 14, 21})
            emit form.header()->addMarker(boundary);
        click(child<QCheckBox>(*parameterWidget(form.box, "FIELD_NAMES_IN_FILE")));
        typeValue(parameterWidget(form.box, "ROW_WITH_FIELD_NAMES"), "2");
        EXPECT_EQ(form.value("_SKIP_LINES"), "2");
        // The names come from the file, so they appear some time after the row number is typed.
        ASSERT_TRUE(waitUntil([&] { return form.column(0).value(0) == "ID"; }))
            << form.column(0).join('|');
        EXPECT_EQ(form.column(0), QStringList({"ID", "NAME", "X", "Y"}));
        EXPECT_FALSE(form.fields()->flags(form.fields()->index(0, 0)) & Qt::ItemIsEditable);
        EXPECT_TRUE(form.header()->fieldNamesFromFile());
        EXPECT_EQ(form.columns()->rowCount(), 3);
        EXPECT_EQ(form.shownValues().value(0), QStringList({"1", "north", "10.5", "20.25"}));

        form.pressDoNotUse(3);
        EXPECT_FALSE(form.columns()->flags(form.columns()->index(0, 3)) & Qt::ItemIsEnabled);
        // The unused field keeps its place and width and changes its type to Ignore, since leaving
        // it out would lose its column.
        EXPECT_EQ(form.value("_SCHEMA"), "ID,String,4,NAME,String,10,X,String,7,Y,Ignore,5");

        // Names no longer in the file are typed again, and the data starts at the top.
        click(child<QCheckBox>(*parameterWidget(form.box, "FIELD_NAMES_IN_FILE")));
        EXPECT_EQ(form.value("_SKIP_LINES"), "0");
        EXPECT_TRUE(form.fields()->flags(form.fields()->index(0, 0)) & Qt::ItemIsEditable);
        click(child<QCheckBox>(*parameterWidget(form.box, "FIELD_NAMES_IN_FILE")));
        typeValue(parameterWidget(form.box, "ROW_WITH_FIELD_NAMES"), "2");
        ASSERT_TRUE(waitUntil([&] { return !form.columns()->isReading(); }));
        // Copied while the box is open, because the model goes away with it. The fourth cell is
        // dropped, as the reader gives nothing for the unused Y.
        for (const QStringList &row : form.shownValues())
            shown << row.mid(0, 3);
    });
    EXPECT_EQ(macros["_SKIP_LINES"], "2");
    // What is read is what the ruler showed, less the column that is not used.
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(readerValues(file, macros, {"ID", "NAME", "X"}), shown);
    EXPECT_EQ(readerValues(file, macros, {"Y"}).value(2), QStringList({""}));
}

TEST(FixedWidthText, AStoredLayoutIsReadBackOrLeftForASingleColumn)
{
    struct Case
    {
        QString schema;
        QList<int> splits;
        QStringList names;
        QStringList types;
        QStringList ignored;
    };
    // Boundaries are running sums of the widths: 2 and 1 give 2 and 3. The last width is not
    // needed, so x is accepted there, but anywhere else a width that is absent, 0, negative or no
    // number makes the whole layout fall back to one unnamed String column. An Ignore field shows
    // as String with its box ticked.
    const QList<Case> cases{
        {"a,String,5,b,Integer,3", {5}, {"a", "b"}, {"String", "Integer"}, {"", ""}},
        {"a<space>b,Ignore,2,c,Real,0,d,String,x", {2, 2}, {}, {}, {}},
        {"a,String,2,b,Real,1,c,Ignore,x",
         {2, 3},
         {"a", "b", "c"},
         {"String", "Real", "String"},
         {"", "", "Do Not Use"}},
        {"a,String", {}, {""}, {"String"}, {""}},
        {"a,String,0,b,String,3", {}, {""}, {"String"}, {""}},
        {"a,String,-2,b,String,3", {}, {""}, {"String"}, {""}},
        {"a,String,x,b,String,3", {}, {""}, {"String"}, {""}},
    };
    const QString file = writeFile("lines.txt", "abcdefghij\n");
    withForm(
        file,
        [&](Form &form) {
            ASSERT_TRUE(form.linesShown());
            QAbstractItemModelTester tester(form.columns());
            for (const Case &c : cases) {
                SCOPED_TRACE(c.schema.toStdString());
                parameterWidget(form.box, "_SCHEMA")->changeParameterValueFromUserInput(c.schema);
                // A case without names is one where just the absence of boundaries is checked.
                if (c.names.isEmpty()) {
                    // A repeated boundary is a wrong layout too.
                    EXPECT_EQ(form.columns()->splits(), QList<int>());
                    continue;
                }
                EXPECT_EQ(form.columns()->splits(), c.splits);
                EXPECT_EQ(form.column(0), c.names);
                EXPECT_EQ(form.column(1), c.types);
                QStringList ignored;
                for (int row = 0; row < form.fields()->rowCount(); ++row)
                    ignored << (form.fields()->index(row, 2).data(Qt::CheckStateRole) == Qt::Checked
                                    ? QStringLiteral("Do Not Use")
                                    : QString());
                EXPECT_EQ(ignored, c.ignored);
            }
            // Names are encoded where they would split the layout.
            parameterWidget(form.box, "_SCHEMA")->changeParameterValueFromUserInput("");
            // The empty layout leaves one column over the whole line, abcdefghij, hence the width
            // of 10 below.
            form.typeName(0, "a, b");
            EXPECT_EQ(form.value("_SCHEMA"), "a<comma><space>b,String,10");
        },
        false);
}

// Five fields get distinct names, then types and names are made to clash. While a clash lasts,
// _SCHEMA is empty, the cells concerned are marked as not valid and OK is locked, so a wrong
// layout cannot be stored.
TEST(FixedWidthText, CoordinatesAndNamesMustBeUniqueForALayoutToBeWritten)
{
    const QString file = writeFile("lines.txt", "1 2 3 4 5\n");
    withForm(
        file,
        [&](Form &form) {
            ASSERT_TRUE(form.linesShown());
            for (const int boundary : {2, 4, 6, 8})
                emit form.header()->addMarker(boundary);
            for (int row = 0; row < 5; ++row)
                form.typeName(row, QString("f%1").arg(row));
            struct Step
            {
                int row;
                char type;
                bool valid;
            };
            // The steps build on each other. X alone is incomplete, Y completes the pair, one Z
            // may join them, and a second Z is a duplicate.
            for (const Step &step : {Step{0, 'X', false}, Step{1, 'Y', true}, Step{2, 'Z', true},
                                     Step{3, 'Z', false}}) {
                form.chooseType(step.row, step.type);
                EXPECT_EQ(!form.value("_SCHEMA").isEmpty(), step.valid) << step.row;
                EXPECT_EQ(form.fields()->index(step.row, 1).data(ItemRole::Valid).toBool(),
                          step.valid);
            }
            form.chooseType(3, 'S');
            EXPECT_FALSE(form.value("_SCHEMA").isEmpty());
            // Repeats the name of row 0, so that row becomes invalid as well, although it was not
            // touched; row 1 is not affected.
            form.typeName(4, "f0");
            EXPECT_EQ(form.value("_SCHEMA"), "");
            EXPECT_FALSE(form.fields()->index(0, 0).data(ItemRole::Valid).toBool());
            EXPECT_TRUE(form.fields()->index(1, 0).data(ItemRole::Valid).toBool());
            EXPECT_FALSE(button(form.box, QDialogButtonBox::Ok)->isEnabled());
        },
        false);
}

TEST(FixedWidthText, TheFilterFieldIsAColumnAndItsValueFitsInIt)
{
    const QString file = writeFile("records.txt", "A 1\nB 2\nA 3\n");
    const auto macros = withForm(file, [](Form &form) {
        ASSERT_TRUE(form.linesShown());
        emit form.header()->addMarker(2);
        form.typeName(0, "kind");
        form.typeName(1, "n");
        QVUXParameter *field = parameterWidget(form.box, "_FILTER_FIELD");
        // There are two columns, numbered 0 and 1, so a negative number, a word and 7 all fall
        // back to column 0.
        for (const QString &wrong : QStringList{"-1", "x", "7"}) {
            field->changeParameterValueFromUserInput(wrong);
            EXPECT_EQ(form.value("_FILTER_FIELD"), "0") << wrong;
        }
        chooseText(field, "n");
        EXPECT_EQ(form.value("_FILTER_FIELD"), "1");
        chooseText(field, "kind");
        // The column kind runs from 0 to 2, so three characters can never match in it. A, which
        // follows, is shorter than its column and matches because the blank on the right is
        // padding.
        typeValue(parameterWidget(form.box, "_FILTER_VALUE_ENCODED"), "ABC");
        EXPECT_TRUE(validityMessageOf(form.box).contains("Value is longer than 2 characters."))
            << validityMessageOf(form.box);
        typeValue(parameterWidget(form.box, "_FILTER_VALUE_ENCODED"), "A");
        // The ruler shows what the reader reads.
        EXPECT_EQ(form.shownValues(), QList<QStringList>({{"A", "1"}, {"A", "3"}}));
        // At a width of 1 the column still holds A, so the same two rows pass. C then matches
        // none, which must give a message and not an empty ruler without a word.
        emit form.header()->moveMarker(2, 1);
        EXPECT_EQ(form.columns()->rowCount(), 2);
        typeValue(parameterWidget(form.box, "_FILTER_VALUE_ENCODED"), "C");
        EXPECT_EQ(form.columns()->message(), "No line shown passes the filter.");
        emit form.header()->moveMarker(1, 2);
        typeValue(parameterWidget(form.box, "_FILTER_VALUE_ENCODED"), "A");
    });
    EXPECT_EQ(macros["_FILTER_FIELD"], "0");
    EXPECT_EQ(readerValues(file, macros, {"n"}), QList<QStringList>({{"1"}, {"3"}}));

    // The check counts what the reader compares: the decoded text.
    const QVUXValidateStringLength check(3);
    QString message;
    EXPECT_TRUE(check("a<space>b", message));
    EXPECT_FALSE(check("a<space>bc", message));
    EXPECT_EQ(message, "Value is longer than 3 characters.");
}

// The filter looks at every line of the file, as the reader does, not only at those that the
// ruler has read; and the last column runs to the end of each line, however long.
TEST(FixedWidthText, TheFilterLooksAtEveryLineOfTheFile)
{
    // The lines that matter are numbers 401 and 402, beyond the 300 that the ruler shows without a
    // filter.
    const QString file =
        writeFile("records.txt", QString("A 1\n").repeated(400).toUtf8() + "B 22\nB 4444\n");
    const auto macros = withForm(file, [&](Form &form) {
        ASSERT_TRUE(form.linesShown());
        EXPECT_EQ(form.columns()->rowCount(), 300);
        emit form.header()->addMarker(2);
        form.typeName(0, "kind");
        form.typeName(1, "n");
        QVUXParameter *field = parameterWidget(form.box, "_FILTER_FIELD");
        QVUXParameter *value = parameterWidget(form.box, "_FILTER_VALUE_ENCODED");
        chooseText(field, "n");
        typeValue(value, "4444");
        // The shown lines have one character in this column, but as the last one it has no fixed
        // end, so 4444 must not be called too long.
        EXPECT_FALSE(validityMessageOf(form.box).contains("longer")) << validityMessageOf(form.box);
        // A changed filter starts a new read of the file, so the rows have to be waited for again.
        ASSERT_TRUE(form.linesShown());
        EXPECT_EQ(form.shownValues(), QList<QStringList>({{"B", "4444"}}));
        EXPECT_EQ(form.columns()->headerData(0, Qt::Vertical).toInt(), 402);
        chooseText(field, "kind");
        typeValue(value, "B");
        ASSERT_TRUE(form.linesShown());
        EXPECT_EQ(form.shownValues(), QList<QStringList>({{"B", "22"}, {"B", "4444"}}));
        // An empty value means no filter, not a search for empty fields.
        typeValue(value, "");
        ASSERT_TRUE(form.linesShown());
        EXPECT_EQ(form.columns()->rowCount(), 300);
        typeValue(value, "B");
        ASSERT_TRUE(form.linesShown());
        EXPECT_TRUE(button(form.box, QDialogButtonBox::Ok)->isEnabled());
    });
    EXPECT_EQ(readerValues(file, macros, {"n"}), QList<QStringList>({{"22"}, {"4444"}}));
}

// A pipe that nothing writes to would hold up a plain read for good. The form has to give up on it
// with a message, and without a dataset it has to say so, both within the time limit below.
TEST(FixedWidthText, AFileThatCannotBeReadOrNeverAnswersHoldsUpNothing)
{
    const QString fifo = makeFifo("unanswered.txt");
    QElapsedTimer timer;
    timer.start();
    withForm(
        fifo,
        [](Form &form) {
            EXPECT_FALSE(form.linesShown());
            EXPECT_EQ(form.columns()->message(), "The file could not be read. The log says why.");
        },
        false);
    withForm(
        {},
        [](Form &form) {
            EXPECT_FALSE(form.linesShown());
            EXPECT_EQ(form.columns()->message(), "No dataset");
        },
        false);
    EXPECT_LT(timer.elapsed(), 20000);

    // Without a layout a translation fails and says why.
    const QString file = writeFile("plain.txt", "abc\n");
    const ProgramRun run = translate(file, {{"_SCHEMA", ""}}, scratchPath("plain.json"));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.log.contains("The fields have no layout")) << run.log;
}

TEST(FixedWidthText, TheRulerAndTheReaderDecodeTheFileAlike)
{
    // The byte e9 is an accented e in ISO-8859-1, but followed by r it is not valid UTF-8, so the
    // first read fails until the encoding is changed.
    const QString file = writeFile("latin.txt", "Z\xe9ro 1\n");
    const auto macros = withForm(file, [](Form &form) {
        // Not UTF-8.
        EXPECT_FALSE(form.linesShown());
        EXPECT_EQ(form.columns()->message(), "The file could not be read. The log says why.");
        parameterWidget(form.box, "ENCODING")->changeParameterValueFromUserInput("ISO-8859-1");
        ASSERT_TRUE(form.linesShown()) << form.columns()->message();
        // Boundaries count characters after decoding: four letters and the blank make 5, where the
        // same text in UTF-8 would take 6 bytes.
        emit form.header()->addMarker(5);
        form.typeName(0, "word");
        form.typeName(1, "n");
        EXPECT_EQ(form.shownValues(), QList<QStringList>({{"Z\u00e9ro", "1"}}));
    });
    // The chosen encoding travels in the macros, so the reader must arrive at the same letters as
    // the ruler.
    EXPECT_EQ(readerValues(file, macros, {"word", "n"}), QList<QStringList>({{"Z\u00e9ro", "1"}}));
}

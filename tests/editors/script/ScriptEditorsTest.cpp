/*
 * Checks the parsing, help links and quoting of R entries as plain functions, then drives the code
 * editors for R, point cloud, raster and web socket parameters through their dialogs. A dialog
 * test opens a parameter from a GUI line, registers what to do in the dialog before the click that
 * brings it up, and inserts panel rows by simulated double clicks. Rows and panels are found by
 * their text or object name, so renaming one breaks the lookup here. What the editor was left with
 * is read back from the parameter once the dialog has been accepted.
 */
#include "editors/EditorFixture.h"
#include "editors/script/PanelInput.h"
#include "editors/script/QVUXRSchemaProxyModel.h"
#include "editors/script/RScriptFiles.h"
#include "editors/script/TextEditR.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"
#include "platform/widgets/controls/QVUXToolButton.h"

#include <QApplication>
#include <QBuffer>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>

using namespace vuxtest;

namespace {

// Reads column 0 of the direct children of `parent`. The default, an invalid index, stands for the
// root and so gives the top-level rows.
QStringList rowTexts(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts.append(model.index(row, 0, parent).data().toString());
    return texts;
}

// Finds the first row with this text, so a duplicate further down is out of reach. A missing text
// is recorded as a failure but does not stop the test: the row is then -1, for which Qt models by
// convention give an invalid index.
QModelIndex entry(const QAbstractItemView &view, const QString &text,
                  const QModelIndex &parent = {})
{
    const int row = rowTexts(*view.model(), parent).indexOf(text);
    EXPECT_GE(row, 0) << text;
    return view.model()->index(row, 0, parent);
}

// Searches by object name, not by the title the user sees. When nothing matches, the failure is
// recorded and the result is null.
QVUXAccordionItem *panelNamed(const QVUXCodeEditor &editor, const QString &name)
{
    for (QVUXAccordionItem *item : editor.accordionItems()) {
        if (item->objectName() == name)
            return item;
    }
    ADD_FAILURE() << "no panel " << name;
    return nullptr;
}

QStringList panelNames(const QVUXCodeEditor &editor)
{
    QStringList names;
    for (const QVUXAccordionItem *item : editor.accordionItems())
        names.append(item->objectName());
    return names;
}

// Keeps the order of accordionItems(), so a position in this list can be used as an index into
// that one.
QStringList titles(const QVUXCodeEditor &editor)
{
    QStringList texts;
    for (const QVUXAccordionItem *item : editor.accordionItems())
        texts.append(item->title());
    return texts;
}

class ScriptEditor : public EditorFixture
{
protected:
    /// Opens the code editor by the widget's edit button, runs `use` in it, and accepts it.
    void edit(QVUXParameter &widget, const std::function<void(QVUXCodeDialog &)> &use)
    {
        // The handler has to be in place before the click, because the click returns after the
        // modal dialog has closed. That is also why the handler can capture `use` by reference,
        // and why callers can read the parameter's value straight after edit().
        expectModal<QVUXCodeDialog>([&](QVUXCodeDialog &dialog) {
            settle();
            use(dialog);
            screenshot(dialog);
            clickOk(dialog);
        });
        click(widget.browseButton());
    }
};

} // namespace

TEST(RScriptFiles, FunctionLinesGiveEntriesOrNothing)
{
    // The numbers are the start and length of the selection in the inserted text: "sd(x, na.rm =
    // TRUE)" with 3 and 1 selects the x. Numbers that do not parse put the cursor behind the text,
    // so "abs(" gets 4 and 0. A "#div" line becomes a heading, with or without a name. Three or
    // five fields give nothing.
    const struct
    {
        QString line;
        std::optional<RFunctionEntry> entry;
    } cases[] = {
        {"mean(|mean|5|0", RFunctionEntry{"mean(", "mean", 5, 0}},
        {"abs(|abs|x|y", RFunctionEntry{"abs(", "abs", 4, 0}},
        {"sd(x, na.rm = TRUE)|sd|3|1", RFunctionEntry{"sd(x, na.rm = TRUE)", "sd", 3, 1}},
        {"#div Summaries", RFunctionEntry{"#div", "Summaries", 4, 0}},
        {"#div", RFunctionEntry{"#div", "", 4, 0}},
        {"a|b|1", std::nullopt},
        {"a|b|1|0|9", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &each : cases) {
        const auto entry = parseRFunctionLine(each.line);
        // Stops at a mismatch, so that an entry found below also has an expected entry to be
        // compared with.
        ASSERT_EQ(entry.has_value(), each.entry.has_value()) << each.line;
        if (!entry)
            continue;
        EXPECT_EQ(entry->insertText, each.entry->insertText) << each.line;
        EXPECT_EQ(entry->displayText, each.entry->displayText) << each.line;
        EXPECT_EQ(entry->selectionStart, each.entry->selectionStart) << each.line;
        EXPECT_EQ(entry->selectionLength, each.entry->selectionLength) << each.line;
    }
}

TEST(RScriptFiles, HelpLinksPairLinkAndTitle)
{
    // Covers the ways a line can be taken: a link and its title lose the blanks around them,
    // "noise" is skipped, "separator" is paired with itself and uses up no title line, and a link
    // at the end of the input gets an empty title.
    QByteArray text =
        "http://r.example/stats \n  Statistics \nnoise\nseparator\nhttp://r.example/last";
    QBuffer file(&text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QPair<QString, QString>> expected{{"http://r.example/stats", "Statistics"},
                                                  {"separator", "separator"},
                                                  {"http://r.example/last", ""}};
    EXPECT_EQ(readRHelpLinks(file), expected);
}

TEST(RScriptFiles, NamesThatRWouldNotReadAreQuoted)
{
    EXPECT_EQ(rReference("t"), "t");
    EXPECT_EQ(rReference("u", "c"), "u$c");
    // A dot or an underscore inside a name needs no quotes.
    EXPECT_EQ(rReference("roads.2026", "lane_count"), "roads.2026$lane_count");
    // The two parts are quoted one by one, with the $ left outside the backticks. A blank or a
    // leading digit is enough to need them.
    EXPECT_EQ(rReference("my roads", "2nd"), "`my roads`$`2nd`");
    // Inside the quotes a backtick and a backslash get a backslash in front: a`b\c turns into
    // `a\`b\\c`.
    EXPECT_EQ(rReference("a`b\\c"), "`a\\`b\\\\c`");
    // Spelled like a plain name, but a reserved word of R, so it is quoted as well.
    EXPECT_EQ(rReference("if"), "`if`");
}

TEST_F(ScriptEditor, REditorListsDataFramesAndFunctionFoldersAndInsertsThem)
{
    qputenv("VUX_HOME", QFile::encodeName(scratchPath("home")));
    // One line of each kind: a heading, two functions, and a line with two fields that must not
    // appear as a row. In "median(x)" position 7 with length 1 is the x, which the double click
    // further down expects to be selected.
    writeFile("home/transformers/config/R/statistics/functions.txt",
              "#div Central\nmean(|mean|5|0\nmedian(x)|median|7|1\nbroken|line\n");
    writeFile("home/transformers/config/R/Math/functions.txt", "abs(|abs|x|y\n");
    writeFile("home/transformers/config/R/empty/readme.txt", "no function list here\n");
    writeFile("home/transformers/config/R/help_contexts/HELP.txt",
              "http://r.example/intro\nIntroduction to R\nseparator\n");

    auto &widget = dynamic_cast<TextEditR &>(open({"GUI TEXT_EDIT_RSTATS P Script"}));
    // Given as u before t on purpose: the panel is expected to list t first.
    widget.setTableDefs({{"u", {"c", "d"}}, {"t", {"x"}}});

    edit(widget, [&](QVUXCodeDialog &dialog) {
        QVUXCodeEditor &editor = *dialog.codeEditor();
        EXPECT_EQ(editor.contentsType(), QVUXCodeEditor::ContentsType::R);
        const QStringList shown = titles(editor);
        // Compares three neighbouring titles from "Data Frames" on, so other sections may stand
        // before or after them. The folder without a functions.txt must not put a section in
        // between.
        EXPECT_EQ(shown.mid(shown.indexOf("Data Frames"), 3),
                  (QStringList{"Data Frames", "R General Functions", "R Statistical Functions"}));
        EXPECT_TRUE(
            dialog.helpContexts().contains({"http://r.example/intro", "Introduction to R"}));

        auto &functions = *child<QListView>(
            *editor.accordionItems().at(shown.indexOf("R Statistical Functions")));
        EXPECT_EQ(rowTexts(*functions.model()), (QStringList{"Central", "mean", "median"}));
        // Row 0 is the "#div" heading. It is disabled so that it cannot be picked like a function.
        EXPECT_FALSE(functions.model()->index(0, 0).flags().testFlag(Qt::ItemIsEnabled));
        EXPECT_EQ(doubleClick(functions, entry(functions, "median"), editor).selected, "x");
        // Emptied so that the next insertion can be compared with the whole text of the editor.
        editor.setText({});
        EXPECT_EQ(doubleClick(functions, entry(functions, "mean"), editor).text, "mean(");

        auto &frames = *child<QTreeView>(*panelNamed(editor, "rTables"));
        EXPECT_EQ(rowTexts(*frames.model()), (QStringList{"t", "u"}));
        const QModelIndex t = entry(frames, "t");
        const QModelIndex c = entry(frames, "c", entry(frames, "u"));
        openSection(frames);
        // The child row has no rectangle to click on until its section is open and its parent is
        // expanded and laid out.
        frames.expand(entry(frames, "u"));
        settle();
        QTest::mouseClick(frames.viewport(), Qt::LeftButton, {}, frames.visualRect(t).center());
        // The control key adds the column to the table already selected, which gives a selection
        // across two levels of the tree.
        QTest::mouseClick(frames.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          frames.visualRect(c).center());
        EXPECT_EQ(frames.selectionModel()->selectedIndexes(), (QModelIndexList{t, c}));

        // mimeData() hands its result to the caller, so the pointer has to own it.
        const std::unique_ptr<QMimeData> dragged(frames.model()->mimeData({t, c}));
        const TextInsertion drop = TextInsertion::fromMimeData(dragged.get());
        // A table and a column are joined by a comma, the column with its table in front. The text
        // is 5 characters long, so a start of 5 with length 0 puts the cursor behind it.
        EXPECT_EQ(drop.text, "t,u$c");
        EXPECT_EQ(drop.selectionStart, 5);
        EXPECT_EQ(drop.selectionLength, 0);

        editor.setText("df <- ");
        // The insertion goes in at the cursor, which therefore has to stand behind "df <- ".
        editor.textEdit()->moveCursor(QTextCursor::End);
        // A double click that keeps the selection, as one with the control key does.
        emit frames.doubleClicked(c);
        // The signal names the column alone, yet both selected entries go in.
        EXPECT_EQ(editor.text(), "df <- t,u$c");
    });
    EXPECT_EQ(parameter().displayValueString(), "df <- t,u$c");
}

TEST_F(ScriptEditor, RDataFramesFollowTheHostWhileTheEditorIsOpen)
{
    auto &widget = dynamic_cast<TextEditR &>(open({"GUI TEXT_EDIT_RSTATS P Script"}));
    widget.setTableDefs({{"old", {"a"}}});
    edit(widget, [&](QVUXCodeDialog &dialog) {
        auto &frames = *child<QTreeView>(*panelNamed(*dialog.codeEditor(), "rTables"));
        EXPECT_EQ(rowTexts(*frames.model()), QStringList{"old"});
        // Replaces the whole list while the panel shows it: "old" has to go, and "next" has to
        // appear although it has no columns.
        widget.updateTableWidget({{"new", {"b"}}, {"next", {}}});
        EXPECT_EQ(rowTexts(*frames.model()), (QStringList{"new", "next"}));
        EXPECT_EQ(rowTexts(*frames.model(), entry(frames, "new")), QStringList{"b"});
    });
    // The editor and its panel are gone: the definitions are only kept.
    settle();
    // No expectation follows: the test passes if both calls return without reaching for the closed
    // panel.
    widget.updateTableWidget({{"later", {}}});
    widget.setTableDefs({{"last", {}}});
}

TEST_F(ScriptEditor, PointCloudComponentsAreInsertedAsComponentCalls)
{
    QVUXParameter &widget = open({"GUI TEXT_EDIT_PCE P Filter"});
    edit(widget, [&](QVUXCodeDialog &dialog) {
        QVUXCodeEditor &editor = *dialog.codeEditor();
        auto &list = *child<QListView>(*panelNamed(editor, "pointCloud"));
        const QStringList rows = rowTexts(*list.model());
        EXPECT_EQ(rows.mid(0, 4), (QStringList{"x", "y", "z", "intensity"}));
        // Guards against a component being listed twice.
        EXPECT_EQ(rows.count("x"), 1);
        EXPECT_EQ(rows.last(), "<user component>");

        doubleClick(list, entry(list, "intensity"), editor);
        // Typed at the cursor, which the first insertion left behind its closing parenthesis.
        editor.textEdit()->insertPlainText(" > ");
        const Inserted user = doubleClick(list, entry(list, "<user component>"), editor);
        EXPECT_EQ(user.selected, "<user component>");
        // Replaces the selected placeholder, so "@Component(<user component>)" becomes
        // "@Component(gps_time)".
        editor.textEdit()->insertPlainText("gps_time");
    });
    EXPECT_EQ(parameter().displayValueString(), "@Component(intensity) > @Component(gps_time)");
}

TEST_F(ScriptEditor, RasterBandsSelectTheirIndexPlaceholder)
{
    // The panel's rows come from these attributes, so they are set before the parameter is opened.
    context.attributes = QStringList{"A", "Band2"};
    QVUXParameter &widget = open({"GUI TEXT_EDIT_RASTER P Cell"});
    edit(widget, [&](QVUXCodeDialog &dialog) {
        QVUXCodeEditor &editor = *dialog.codeEditor();
        auto &list = *child<QListView>(*panelNamed(editor, "rasterBands"));
        EXPECT_EQ(rowTexts(*list.model()), (QStringList{"A[]", "Band2[]"}));
        for (const QString &band : QStringList{"A", "Band2"}) {
            // Without this the second band would be added to the first and the comparison of the
            // whole text would fail.
            editor.setText({});
            const Inserted inserted = doubleClick(list, entry(list, band + "[]"), editor);
            EXPECT_EQ(inserted.text, band + "[<INDEX>]");
            EXPECT_EQ(inserted.selected, "<INDEX>");
        }
        // The loop ended on Band2 with its placeholder still selected, so typing 1 gives
        // "Band2[1]".
        editor.textEdit()->insertPlainText("1");
    });
    EXPECT_EQ(parameter().displayValueString(), "Band2[1]");
}

TEST_F(ScriptEditor, WebSocketSettingsChooseTheTemplatePanels)
{
    const struct
    {
        QString config;
        QStringList panels;
    } cases[] = {
        {"SHOW_PREAMBLES%SHOW_MESSAGES", {"webSockets", "socketMsgs"}},
        {"SHOW_MESSAGES", {"socketMsgs"}},
        {"\"\"", {}},
    };
    for (const auto &each : cases) {
        QVUXParameter &widget = open({"GUI TEXT_EDIT_WEBSOCKET P " + each.config + " Request"});
        expectModal<QVUXCodeDialog>([&](QVUXCodeDialog &dialog) {
            QStringList names;
            for (const QString &name : panelNames(*dialog.codeEditor())) {
                // Drops the panels that do not depend on the setting. The order of the two that
                // remain is compared too.
                if (name == "webSockets" || name == "socketMsgs")
                    names.append(name);
            }
            EXPECT_EQ(names, each.panels) << each.config;
            clickCancel(dialog);
        });
        click(widget.browseButton());
    }
}

TEST_F(ScriptEditor, WebSocketTemplatesSelectTheirFirstPlaceholder)
{
    QVUXParameter &widget =
        open({"GUI TEXT_EDIT_WEBSOCKET P SHOW_PREAMBLES%SHOW_MESSAGES Request"});
    edit(widget, [&](QVUXCodeDialog &dialog) {
        QVUXCodeEditor &editor = *dialog.codeEditor();
        auto &preambles = *child<QListView>(*panelNamed(editor, "webSockets"));
        const Inserted open =
            doubleClick(preambles, entry(preambles, "Open Public Streams"), editor);
        EXPECT_EQ(open.selected, "<STREAMID>");
        // The selected text alone would not tell which occurrence was chosen, so its offset is
        // checked as well. A change to the template in front of the placeholder moves this number.
        EXPECT_EQ(editor.textEdit()->textCursor().selectionStart(), 54);

        // Clears the first template, so that the accepted value holds the message alone.
        editor.setText({});
        auto &messages = *child<QListView>(*panelNamed(editor, "socketMsgs"));
        EXPECT_EQ(doubleClick(messages, entry(messages, "Send Message"), editor).selected,
                  "<MESSAGE>");
        editor.textEdit()->insertPlainText("hello");
    });
    EXPECT_EQ(parameter().displayValueString(),
              "{\n   \"ws_op\"  : \"send\",\n   \"ws_msg\" : \"hello\"\n}\n");
}

TEST_F(ScriptEditor, ParametersThatTakeOnlyLiteralsKeepTheirPanels)
{
    const struct
    {
        QString line;
        QString panel;
    } cases[] = {
        {"GUI LITERAL TEXT_EDIT_RSTATS P Script", "rTables"},
        {"GUI LITERAL TEXT_EDIT_WEBSOCKET P SHOW_MESSAGES Request", "socketMsgs"},
    };
    for (const auto &each : cases) {
        QVUXParameter &widget = open({each.line});
        expectModal<QVUXCodeDialog>([&](QVUXCodeDialog &dialog) {
            // Asks for the one panel that belongs to the type and leaves open which others are
            // there.
            EXPECT_TRUE(panelNames(*dialog.codeEditor()).contains(each.panel)) << each.line;
            clickCancel(dialog);
        });
        click(widget.browseButton());
    }
}

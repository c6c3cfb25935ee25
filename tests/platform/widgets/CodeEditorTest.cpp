/*
 * Drives the code editor, its dialogs and its lexers through key, mouse, drag and clipboard
 * events, and compares the resulting text, selection and colours. Colouring runs from the event
 * loop after the editor is shown, so tests wait for a condition before they read colours from the
 * layouts of the text blocks. Handlers for modal dialogs are registered before the call that opens
 * the dialog, because that call returns once the dialog is closed. Helpers for long texts and for
 * a reference colouring stand just before the tests that share them.
 */
#include "platform/widgets/codeeditor/FunctionFileReader.h"
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"
#include "platform/widgets/codeeditor/QVUXRegExpEditor.h"
#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXCompositeTest.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXExpression.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

using namespace vuxtest;

namespace {

using ContentsType = QVUXCodeEditor::ContentsType;
using Style = QVUXLexer::Style;

// Start and length are used as positions in the QString, so a lexer has to report UTF-16 units and
// not bytes.
QStringList textsOfStyle(const QVUXLexer &lexer, const QString &text, Style style)
{
    QStringList texts;
    for (const QVUXLexer::Part &part : lexer.findParts(text)) {
        if (part.kind == style)
            texts.append(text.mid(part.start, part.length));
    }
    return texts;
}

bool isColoured(const QVUXCodeEditor &editor, int line)
{
    // The highlighter's colours lie in the block's layout and not in the character formats of the
    // document. The line must exist, since an invalid block has no layout.
    const auto formats = editor.textEdit()->document()->findBlockByNumber(line).layout()->formats();
    return std::ranges::any_of(formats, [](const auto &range) {
        return range.format.hasProperty(QTextFormat::ForegroundBrush);
    });
}

// Gives each test a visible, focused editor with a side panel of three entries. Tests address the
// entries by row: 0 is Left, 1 is Length and 2 is Return.
class CodeEditorWithPanel : public testing::Test
{
protected:
    CodeEditorWithPanel()
    {
        section->setTitle("Functions");
        // After this insertion the placeholder <text> is selected, so whatever is inserted or
        // typed next replaces it.
        section->addItem({}, "Left", TextInsertion::selecting("@Left(<text>,<count>)", "<text>"));
        section->addItem({}, "Length", TextInsertion::plain("@Length()"));
        // A lone carriage return checks that the panel can insert a control character, not just
        // visible text.
        section->addItem({}, "Return", TextInsertion::plain("\r"));
        editor.addAccordionItem(section);
        show(editor);
        editor.setFocus();
    }

    // The index is made anew on each call, because the filter changes which rows the model has.
    QModelIndex entry(int row) const { return section->listView()->model()->index(row, 0); }
    QString selectedText() const { return editor.textEdit()->textCursor().selectedText(); }

    QVUXCodeEditor editor{ContentsType::Expression};
    QVUXListViewAccordionItem *section = new QVUXListViewAccordionItem("functions");
};

} // namespace

TEST(CodeEditor, KeepsEveryCharacterThroughAnEdit)
{
    // This mixes both kinds of carriage return, a no-break space, a tab and a character of two
    // UTF-16 units. Qt's own plain text would turn the no-break space into an ordinary one.
    const QString text = QString::fromUtf8("a\r\nb\u00a0c\rd\t\U0001F600\n");
    QVUXCodeEditor editor(ContentsType::PlainText);
    editor.setText(text);
    EXPECT_EQ(editor.text(), text);

    editor.textEdit()->moveCursor(QTextCursor::End);
    // In a Qt text edit Shift+Return inserts a line separator instead of a new block, and it has
    // to read back as a plain line feed.
    QTest::keyClick(editor.textEdit(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(editor.text(), text + '\n');
}

// The characters that the document shows by stand-ins, and the stand-ins themselves, come back as
// they were after an edit, a cut and a paste.
TEST(CodeEditor, KeepsEveryCharacterThroughCutAndPaste)
{
    // The samples put U+240D, U+2029 and the paragraph sign next to real returns, so a simple
    // replacement in either direction would mix them up. The null characters are added as QChar
    // because a C string literal would end at them.
    const QString texts[] = {
        QString::fromUtf8("picture \u240D of a return\r\nand\ra lone one"),
        QString::fromUtf8("paragraph\u2029separator and a sign \u00b6"),
        QString::fromUtf8("\r\r\n\u240D\u2029\u00b6\n"),
        QString::fromUtf8("plain\r\nlines\n"),
        QString("a") + QChar(0) + "b\n" + QChar(0),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        QVUXCodeEditor editor(ContentsType::PlainText);
        show(editor);
        editor.setText(text);
        EXPECT_EQ(editor.text(), text);

        QPlainTextEdit *edit = editor.textEdit();
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        // Text that was merely set could be handed back unread, so a key is typed to make the
        // editor answer from its edited document.
        QTest::keyClicks(edit, "x");
        EXPECT_EQ(editor.text(), text + 'x');

        QTest::keySequence(edit, QKeySequence::SelectAll);
        QTest::keySequence(edit, QKeySequence::Cut);
        EXPECT_EQ(QApplication::clipboard()->text(), text + 'x');
        EXPECT_EQ(editor.text(), "");
        QTest::keySequence(edit, QKeySequence::Paste);
        // The second paste goes in behind the first, so it also checks an insertion into text that
        // already holds such characters.
        QTest::keySequence(edit, QKeySequence::Paste);
        EXPECT_EQ(editor.text(), text + 'x' + text + 'x');

        // Typed after a character that stands for itself, a character is only itself.
        edit->moveCursor(QTextCursor::Start);
        edit->moveCursor(QTextCursor::EndOfBlock);
        // The event is built by hand because no key stands for this sign.
        QKeyEvent picture(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                          QString(QChar(0x240D)));
        QApplication::sendEvent(edit, &picture);
        QTest::keyClicks(edit, "y");
        EXPECT_TRUE(editor.text().contains(QString(QChar(0x240D)) + "y"));
        // The sign just typed must not be read as a return. The text was pasted twice, so the
        // count of real returns is exactly double.
        EXPECT_EQ(editor.text().count(QChar::CarriageReturn),
                  2 * text.count(QChar::CarriageReturn));
    }
}

TEST(CodeEditor, ColoursEachLanguageWithoutReportingAChange)
{
    const std::pair<ContentsType, const char *> samples[] = {
        {ContentsType::Expression, "@Upper(a)"}, {ContentsType::Html, "<p id='a'>"},
        {ContentsType::Python, "'a'"},           {ContentsType::Sql, "SELECT 'a'"},
        {ContentsType::Tcl, "set a \"b\""},      {ContentsType::Java, "int a = 1;"},
        {ContentsType::JavaScript, "'a'"},       {ContentsType::Xml, "<a b='c'/>"},
        {ContentsType::R, "a <- 'b'"},           {ContentsType::Json, "{\"a\": 1}"}};
    for (const auto &[type, sample] : samples) {
        SCOPED_TRACE(sample);
        // The display name is put in lower case first, so reading it back must not depend on case.
        EXPECT_EQ(QVUXCodeEditor::stringToContentType(
                      QVUXCodeEditor::contentTypeToDisplayString(type).toLower()),
                  type);

        // The editor starts as plain text, so any colour found later comes from the change of
        // language.
        QVUXCodeEditor editor(ContentsType::PlainText);
        editor.setText(QString::fromLatin1(sample));
        // The spy is set up after setText, whose own change would otherwise be counted.
        const QSignalSpy changes(&editor, &QVUXCodeEditor::textChanged);
        editor.setContentsType(type);
        EXPECT_TRUE(waitUntil([&] { return isColoured(editor, 0); }));
        EXPECT_EQ(changes.size(), 0);
    }
}

// The syntax library's time grows with the square of a line, so a line past the documented length
// stays plain, and a text that is set is coloured only once the editor can show it.
TEST(CodeEditor, LeavesAVeryLongLinePlainAndColoursAfterShowing)
{
    // Each sample puts one huge line before a short one. The short line shows that colouring goes
    // on behind the line that is left out.
    QString javaScript;
    while (javaScript.size() < 400'000)
        javaScript += "var a = 'x' + f(1, [2, 3]);";
    QString json = "[";
    while (json.size() < 1'000'000)
        json += "{\"a\":1,\"b\":\"c\"},";
    // The loop leaves a trailing comma, so an empty object is added before the bracket to keep the
    // array well formed.
    json += "{}]";
    QString expression;
    while (expression.size() < 400'000)
        expression += "@Upper(a) + $(B) ";
    const std::pair<ContentsType, QString> samples[] = {
        {ContentsType::JavaScript, javaScript + "\nvar b = 'y';"},
        {ContentsType::Json, json + "\n{\"d\": 2}"},
        {ContentsType::Expression, expression + "\n@Upper(a)"},
    };
    for (const auto &[type, text] : samples) {
        QVUXCodeEditor editor(type);
        editor.setText(text);
        EXPECT_FALSE(isColoured(editor, 1)) << "coloured before it could be shown";
        show(editor);
        EXPECT_TRUE(waitUntil([&] { return isColoured(editor, 1); }));
        EXPECT_FALSE(isColoured(editor, 0));

        // The key goes into the uncoloured line, which must stay editable and keep its full text.
        editor.textEdit()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(editor.textEdit(), "z");
        settle();
        EXPECT_EQ(editor.text(), 'z' + text);
    }
}

TEST(CodeEditor, ScriptsKeepTheirIndentationOnANewLine)
{
    QVUXCodeEditor editor(ContentsType::Python);
    editor.setText("  pass");
    editor.textEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.textEdit(), Qt::Key_Return);
    EXPECT_EQ(editor.text(), "  pass\n  ");
}

TEST(CodeEditor, RemembersOnlyTheViewOptionsThatTheUserChose)
{
    QVUXCodeEditor first(ContentsType::PlainText);
    first.rememberToggleStates();
    // The first option is changed by code and the second through its action, as a user would do
    // it. The second editor takes over just the latter.
    first.setLineNumbersVisible(false);
    child<QAction>(first, "WordWrap")->trigger();

    QVUXCodeEditor second(ContentsType::PlainText);
    // Both editors have to opt in, the first so that its choice is kept and the second so that it
    // is applied.
    second.rememberToggleStates();
    EXPECT_EQ(second.textEdit()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(child<QAction>(second, "LineNumbers")->isChecked());
}

TEST_F(CodeEditorWithPanel, DoubleClickAndEnterInsertUnlessReadOnly)
{
    QWidget *viewport = section->listView()->viewport();
    const QPoint left = section->listView()->visualRect(entry(0)).center();
    // A single click must insert nothing. The text checked below holds one @Left, so an insertion
    // on this click would show up as a second one.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, left);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, left);
    EXPECT_EQ(selectedText(), "<text>");

    // <text> is still selected from the double click, so the return takes its place and <count>
    // remains.
    section->listView()->setCurrentIndex(entry(2));
    QTest::keyClick(section->listView(), Qt::Key_Return);
    EXPECT_EQ(editor.text(), "@Left(\r,<count>)");
    // Inserting a control character switches on their display, since it could not be seen
    // otherwise.
    EXPECT_TRUE(child<QAction>(editor, "ControlCharacters")->isChecked());

    editor.setReadOnly(true);
    QTest::keyClick(section->listView(), Qt::Key_Return);
    EXPECT_EQ(editor.text(), "@Left(\r,<count>)");
}

TEST_F(CodeEditorWithPanel, DropInsertsAtThePointer)
{
    editor.setText("a ");
    // mimeData returns a new object that belongs to the caller, and the events below just borrow
    // it.
    const std::unique_ptr<QMimeData> data(section->listView()->model()->mimeData({entry(0)}));
    // The point lies to the right of the short first line, so the nearest text position is the end
    // of "a ".
    const QPoint behindText(200, 8);
    QDragEnterEvent enter(behindText, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QDropEvent drop(behindText, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    // The events go to the viewport because a scroll area receives its drag events there. The
    // enter event comes first, as in a real drag.
    QApplication::sendEvent(editor.textEdit()->viewport(), &enter);
    QApplication::sendEvent(editor.textEdit()->viewport(), &drop);

    EXPECT_EQ(editor.text(), "a @Left(<text>,<count>)");
    EXPECT_EQ(selectedText(), "<text>");
}

TEST_F(CodeEditorWithPanel, CompletesWhatIsTyped)
{
    QAbstractItemView *popup = child<QCompleter>(editor)->popup();
    // Completion starts at the @ and ignores case: "@l" fits Left and Length, and the x before it
    // is no part of the word.
    QTest::keyClicks(editor.textEdit(), "x@l");
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->model()->rowCount(), 2);

    // While the popup is open it takes the keys. They narrow the choice to Left, and Return then
    // replaces the typed "@lef" but not the x.
    QTest::keyClicks(popup, "ef");
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(editor.text(), "x@Left(<text>,<count>)");

    // <text> is selected after the first completion, so typing replaces it and the new function
    // ends up nested inside @Left.
    QTest::keyClicks(editor.textEdit(), "@Len");
    QTest::keyClick(popup, Qt::Key_Tab);
    EXPECT_EQ(editor.text(), "x@Left(@Length(),<count>)");
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(CodeEditorWithPanel, FilterOpensSectionsWithMatchesForAsLongAsItLasts)
{
    // The section is folded first, so that its opening can be put down to the filter.
    click(child<QAbstractButton>(editor, "header_functions"));
    ASSERT_FALSE(section->isVisible());

    auto *filter = child<QLineEdit>(editor, "sidePanelFilter");
    filter->setText("LEN");
    EXPECT_TRUE(section->isVisible());
    EXPECT_EQ(section->listView()->model()->rowCount(), 1);

    // Clearing the filter brings back all three rows and also the folded state from before.
    filter->clear();
    EXPECT_FALSE(section->isVisible());
    EXPECT_EQ(section->listView()->model()->rowCount(), 3);
}

TEST(CodeDialog, WritesTheResultOnlyOnOkAndKeepsASingleLineWhole)
{
    QVUXCodeDialog dialog(ContentsType::Default, QVUXCodeDialog::SingleLine);
    QString result = "untouched";
    expectModal<QVUXCodeDialog>(clickCancel);
    // The result is passed by reference and written on OK, so after Cancel the caller's value must
    // still be there.
    EXPECT_FALSE(dialog.prompt("http://a", "URL", result));
    EXPECT_EQ(result, "untouched");

    expectModal<QVUXCodeDialog>([](QVUXCodeDialog &shown) {
        // In single-line mode the line feed is dropped and its two sides are joined, so nothing
        // behind the break is lost.
        shown.codeEditor()->setText("http://a\n/b");
        clickOk(shown);
    });
    EXPECT_TRUE(dialog.prompt("http://a", "URL", result));
    EXPECT_EQ(result, "http://a/b");
}

TEST(RegExpEditor, ShowsMatchesAndRefusesABrokenExpression)
{
    expectModal<QVUXRegExpEditor>([](QVUXRegExpEditor &dialog) {
        auto *matches = child<QTreeWidget>(dialog);
        auto *expression = child<QVUXCodeEditor>(dialog);
        child<QPlainTextEdit>(dialog, "testText")->setPlainText("A1\nroads A2 and A30");
        EXPECT_EQ(matches->topLevelItemCount(), 1);

        // Without find mode there is one result. With it each match in the text is listed, A1, A2
        // and A30, in order.
        click(child<QCheckBox>(dialog, "findMode"));
        ASSERT_EQ(matches->topLevelItemCount(), 3);
        // Column 1 holds the first captured group, which is the digits without the A.
        EXPECT_EQ(matches->topLevelItem(2)->text(1), "30");
        screenshot(dialog);

        // An unclosed bracket disables OK and gives the reason. The valid expression set
        // afterwards has to enable the button again, or the dialog could not be accepted.
        expression->setText("(A");
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
        EXPECT_TRUE(child<QLabel>(dialog, "status")->text().contains("parenthesis"));
        expression->setText("B+");
        clickOk(dialog);
    });

    QString expression = R"(A(\d+))";
    bool findMode = false;
    EXPECT_TRUE(
        QVUXRegExpEditor::doEditDialog(nullptr, expression, findMode, {.findModeLinked = true}));
    EXPECT_EQ(expression, "B+");
    // The box ticked in the dialog comes back through the reference, which was false before the
    // call.
    EXPECT_TRUE(findMode);
}

TEST(Lexers, ExpressionMarksUnknownNamesBehindWideCharacters)
{
    QVUXLexerVUXExpression lexer;
    // The empty braces stand for any index, so a{2} is a known attribute.
    lexer.setValidAttributes({"a{}"});
    lexer.setValidGlobalParameters({"P"});
    // The emoji takes two UTF-16 units, and é takes one unit but two bytes in UTF-8. A lexer that
    // mixed up these counts would cut the names behind them at the wrong place.
    const QString text = QString::fromUtf8("\U0001F600é @Value(a{2}) @Value(b) $(P) $(Q)");
    EXPECT_EQ(textsOfStyle(lexer, text, Style::Attribute), QStringList{"a{2}"});
    EXPECT_EQ(textsOfStyle(lexer, text, Style::UnknownName), (QStringList{"b", "Q"}));
}

TEST(Lexers, CompositeTestMarksWhatIsOutOfPlace)
{
    // An operator is out of place where an operand is missing next to it, and an operand where it
    // follows another one. In "((1) AND 2" one bracket finds no partner, so exactly one is marked.
    const struct
    {
        QString text;
        QStringList misplaced;
        QStringList mismatched;
    } cases[] = {
        {"1 AND NOT (2 or 3)", {}, {}}, {"AND 1", {"AND"}, {}}, {"1 OR", {"OR"}, {}},
        {"1 NOT 2", {"NOT"}, {}},       {"1 2", {"2"}, {}},     {"((1) AND 2", {}, {"("}},
        {"1) OR 2", {}, {")"}},
    };
    const QVUXLexerVUXCompositeTest lexer;
    for (const auto &each : cases) {
        EXPECT_EQ(textsOfStyle(lexer, each.text, Style::MisplacedKeyword), each.misplaced)
            << each.text;
        EXPECT_EQ(textsOfStyle(lexer, each.text, Style::MismatchedBracket), each.mismatched)
            << each.text;
    }
}

TEST(FunctionFileReader, ReadsTheInstalledListsWithoutAWarning)
{
    using Reader = ui::param::model::FunctionFileReader;
    const Reader &reader = Reader::getReader();
    // The search compares the name field of each function, and the check after it guards the
    // dereferences that follow.
    const auto pow = std::ranges::find(reader.functions(), QString("pow"), &Reader::Function::name);
    ASSERT_NE(pow, reader.functions().end());
    EXPECT_EQ(pow->insertText, "@pow(<x>,<y>)");
    EXPECT_EQ(pow->category, Reader::Category::Math);
    // value() returns a default entry when the list is too short, so the check fails without
    // reading past the end.
    EXPECT_EQ(reader.operators().value(1).insertText, "-");
    EXPECT_EQ(reader.specialCharacters().value(0).character, '\n');
}

// A pattern that backtracks without end must not hold the keyboard: testing stops and says so.
TEST(RegExpEditor, StopsTestingABacktrackingPatternAndSaysSo)
{
    expectModal<QVUXRegExpEditor>([](QVUXRegExpEditor &dialog) {
        QStringList lines;
        for (int i = 0; i < 1000; ++i)
            lines.append(QString(40, 'a') + '!');
        child<QPlainTextEdit>(dialog, "testText")->setPlainText(lines.join('\n'));
        auto *expression = child<QVUXCodeEditor>(dialog);
        auto *status = child<QLabel>(dialog, "status");

        for (const QString &pattern : {QString("(a+)+$"), QString("(\\w+\\s?)+$")}) {
            // The status is read straight after setText without waiting, so the testing and its
            // early stop happen within that call.
            expression->setText(pattern);
            EXPECT_THAT(status->text().toStdString(),
                        testing::HasSubstr("not all lines were tested"));
            screenshot(dialog);
        }
        // An ordinary pattern afterwards gets a full count again, so stopping once does not affect
        // later tests of an expression.
        expression->setText("a+b");
        EXPECT_EQ(status->text(), "Matches found: 0");
        clickCancel(dialog);
    });
    QString expression;
    bool findMode = false;
    EXPECT_FALSE(
        QVUXRegExpEditor::doEditDialog(nullptr, expression, findMode, {.findModeLinked = true}));
}

namespace {

/// The styles that colour each line, as the editor shows them.
QList<QList<QColor>> coloursOf(const QVUXCodeEditor &editor)
{
    // There is one entry for each line, empty where the line has no colour, so the index in the
    // list is the line number.
    QList<QList<QColor>> lines;
    for (QTextBlock block = editor.textEdit()->document()->begin(); block.isValid();
         block = block.next()) {
        QList<QColor> colours;
        for (const auto &range : block.layout()->formats())
            colours.append(range.format.foreground().color());
        lines.push_back(colours);
    }
    return lines;
}

} // namespace

// After an edit only the lines whose colours change are coloured anew, and they end as a whole
// colouring would leave them.
TEST(CodeEditor, RecoloursAnExpressionAsAWholeColouringWould)
{
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines.append(QString::fromLatin1(i % 3 ? "@Upper(a) + (b)" : "@Left(@Value(c), 2)"));
    QVUXCodeEditor editor(ContentsType::Expression);
    editor.setText(lines.join('\n'));
    show(editor);
    ASSERT_TRUE(waitUntil([&] { return isColoured(editor, 299); }));

    // The cursor moves along behind what it inserts, so the three texts add up to "@Nonsense()("
    // at the start of the line. The brackets change from open to closed and to open again, which
    // can affect the lines below.
    QTextCursor cursor(editor.textEdit()->document()->findBlockByNumber(150));
    for (const QString &typed : {QString("@Nonsense("), QString(")"), QString("(")}) {
        cursor.insertText(typed);
        // The colours are taken after the insertion but before the event loop runs. The wait below
        // therefore sees the first recoloured line, and settle lets the others follow.
        const auto before = coloursOf(editor);
        ASSERT_TRUE(waitUntil([&] { return coloursOf(editor) != before; })) << typed.toStdString();
        settle();
        const auto edited = coloursOf(editor);

        // A new editor with the same text serves as the reference, since it has no earlier colours
        // to keep.
        QVUXCodeEditor whole(ContentsType::Expression);
        whole.setText(editor.text());
        show(whole);
        ASSERT_TRUE(waitUntil([&] { return isColoured(whole, 299); }));
        EXPECT_EQ(edited, coloursOf(whole)) << typed.toStdString();
    }
}

// The editor follows its text piece by piece, so each key reports one change without copying the
// whole text; typing a selected character over itself changes nothing.
TEST(CodeEditor, ReportsEachChangeOnceAndFollowsTheTextPieceByPiece)
{
    QString text;
    while (text.size() < 100'000)
        text += QString::fromUtf8("SELECT a, b FROM t WHERE c = '\u240D';\r\n");
    QVUXCodeEditor editor(ContentsType::Sql);
    editor.setText(text);
    show(editor);
    settle();
    // Counting starts after setting and showing are done, so each count below belongs to a key.
    QSignalSpy changes(&editor, &QVUXCodeEditor::textChanged);
    QPlainTextEdit *edit = editor.textEdit();
    for (int i = 0; i < 3; ++i)
        QTest::keyClicks(edit, "z");
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(editor.text(), "zzz" + text);

    // The first z is selected and typed over with a z, so the text stays equal and the count must
    // stay at 3.
    edit->moveCursor(QTextCursor::Start);
    edit->moveCursor(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    QTest::keyClicks(edit, "z");
    EXPECT_EQ(changes.size(), 3);

    edit->moveCursor(QTextCursor::End);
    // Backspace, undo and delete report one change each and selecting reports none, which brings
    // the count from 3 to 6.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keySequence(edit, QKeySequence::Undo);
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(changes.size(), 6);
    EXPECT_EQ(editor.text(), "");
}

namespace {

/// A text of \a lines lines, each taken in turn from \a pattern.
QString linesOf(const QStringList &pattern, int lines)
{
    QStringList text;
    // The pattern repeats by remainder, so it must hold at least one line.
    for (int i = 0; i < lines; ++i)
        text.append(pattern.at(i % pattern.size()));
    return text.join('\n');
}

/// Types \a text at the start of a line.
void typeAtLine(QVUXCodeEditor &editor, int line, const QString &text)
{
    QPlainTextEdit *edit = editor.textEdit();
    // Setting a new cursor also drops any selection, so the keys insert and do not replace.
    edit->setTextCursor(QTextCursor(edit->document()->findBlockByNumber(line)));
    QTest::keyClicks(edit, text);
}

/// The colours of \a editor's text coloured again at once, lexed whole where it is an expression.
QList<QList<QColor>> colouredAtOnce(QVUXCodeEditor &editor)
{
    // The sliced colouring has to be finished first, or it could still change lines after the
    // reference was made. On failure the empty list is caught by the caller's check of the line
    // count.
    if (!waitUntil([&] { return !editor.isColouring(); }))
        return {};
    QTextDocument *document = editor.textEdit()->document();
    const QString text = document->toPlainText();
    // The lexer asks for its text in pieces through this callback. It is given the whole length,
    // so it reads all lines before the highlighter uses it.
    editor.expressionLexer()->read([&](int from, int length) { return text.mid(from, length); },
                                   int(text.size()));
    auto *highlighter = document->findChild<QSyntaxHighlighter *>();
    if (!highlighter)
        return {};
    highlighter->rehighlight();
    settle();
    return coloursOf(editor);
}

} // namespace

// A long text is coloured a slice at a time from the event loop. Keys typed between slices, above
// and below where the colouring has reached, leave the colours that a colouring at once gives.
TEST(CodeEditor, ColoursALongTextInSlicesAndEndsAsAtOnce)
{
    struct Case
    {
        ContentsType type;
        QStringList lines;
        QString above;
        QString below;
    };
    // The Sql and Python samples have a construct that runs over a line end, and the Expression
    // sample a call that does. The text typed above can thus change how the lines after it start.
    const Case cases[] = {
        {ContentsType::Expression,
         {"@Upper(a) + (b)", "@Left(@Value(c),", "2) $(COUNTRY)", "plain text"},
         "@Lower(",
         ")"},
        {ContentsType::Sql,
         {"SELECT a, 'b' FROM t; -- c", "/* a comment", "that ends */ UPDATE t SET a = 1;"},
         "/*",
         "*/"},
        {ContentsType::Python,
         {"def f(a):", "    return 'b' # c", "x = \"\"\"d", "e\"\"\""},
         "\"\"\"",
         "'''"},
    };
    constexpr int kLines = 8'000;
    for (const Case &sample : cases) {
        SCOPED_TRACE(QVUXCodeEditor::contentTypeToDisplayString(sample.type).toStdString());
        QVUXCodeEditor editor(sample.type);
        editor.setText(linesOf(sample.lines, kLines));

        // A timer that fires on each turn of the event loop counts the turns while colouring,
        // and types once the first lines are coloured and the last are not.
        int turns = 0;
        bool typed = false;
        QTimer turn;
        QObject::connect(&turn, &QTimer::timeout, [&] {
            if (!editor.isColouring())
                return;
            ++turns;
            // A coloured first line beside a plain one near the end shows that the colouring is
            // under way, which is the moment to be tested.
            if (!typed && isColoured(editor, 0)) {
                typed = true;
                EXPECT_FALSE(isColoured(editor, kLines - 10));
                // The first keys go where the colouring has not been yet, the second ones into a
                // line near the start. Neither text has a line break, so the line numbers stay
                // valid.
                typeAtLine(editor, kLines - 20, sample.below);
                typeAtLine(editor, 5, sample.above);
            }
        });
        turn.start(0);
        show(editor);
        // Waiting for typed as well keeps the test from ending before the keys were sent.
        ASSERT_TRUE(waitUntil([&] { return typed && !editor.isColouring(); }));
        turn.stop();
        // More than two turns show that the event loop ran between slices and the work was not
        // done in one go.
        EXPECT_GT(turns, 2);

        // Lines after an edit that changes how they start are coloured again one by one, from the
        // event loop, until they end as before.
        QVUXCodeEditor whole(sample.type);
        whole.setText(editor.text());
        const auto atOnce = colouredAtOnce(whole);
        // A reference that could not be made is an empty list, so the test stops here and does not
        // compare with nothing.
        ASSERT_EQ(atOnce.size(), kLines);
        EXPECT_TRUE(isColoured(whole, kLines - 10));
        if (!waitUntil([&] { return coloursOf(editor) == atOnce; })) {
            const auto sliced = coloursOf(editor);
            // Reporting the first line that differs keeps the message short, as both lists have
            // thousands of entries.
            const auto line = std::ranges::mismatch(sliced, atOnce).in1 - sliced.begin();
            ADD_FAILURE() << "line " << line << " differs";
        }
    }
}

// Cancel and a key work while a long text is being coloured, and closing the dialog then stops
// the colouring.
TEST(CodeDialog, AnswersWhileColouringALongTextAndStopsWhenClosed)
{
    // The text is so long that colouring is still going on when the dialog is closed, and the
    // checks below confirm it.
    const QString text = linesOf({"SELECT a, 'b' FROM t; -- c"}, 100'000);
    QString result;
    {
        // The inner block destroys the dialog, and its editor with it, while lines are still left
        // to colour.
        QVUXCodeDialog dialog(ContentsType::Sql);
        expectModal<QVUXCodeDialog>([&](QVUXCodeDialog &shown) {
            QVUXCodeEditor *editor = shown.codeEditor();
            ASSERT_TRUE(waitUntil([&] { return isColoured(*editor, 0); }));
            ASSERT_TRUE(editor->isColouring());
            QTest::keyClicks(editor->textEdit(), "z");
            EXPECT_TRUE(editor->text().startsWith('z'));
            clickCancel(shown);
            // Colouring is unfinished right after the click, so Cancel did not wait for it.
            EXPECT_TRUE(editor->isColouring());
        });
        EXPECT_FALSE(dialog.prompt(text, "SQL", result));
    }
    // The event loop runs once more after the dialog is gone, so a slice left behind for the
    // destroyed editor would run here.
    settle();
}

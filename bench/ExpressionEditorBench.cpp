#include "Bench.h"
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXExpression.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

namespace {

constexpr int kKeys = 20;
/// A key may cost a little more in a long text, where the editor's own copy of it moves, but
/// nothing in step with its length.
constexpr double kLimit = 3;

QString expressionOf(int size)
{
    static const QStringList lines{"@Upper(a) + (b)", "@Left(@Value(c), 2)",
                                   "$(COUNTRY) and $(YEAR", "plain text"};
    QString text;
    text.reserve(size + 32);
    for (int i = 0; text.size() < size; ++i)
        text += lines.at(i % lines.size()) + '\n';
    return text;
}

/// Until the lexer has read the text once more.
void waitForReading(const QVUXLexerVUXExpression &lexer, int readings)
{
    while (lexer.readings() <= readings)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

/// Keys typed in the middle of a text of \a size characters, each then coloured: a letter in a
/// call's argument, then taken back.
void typeInto(int size)
{
    QVUXCodeEditor editor(QVUXCodeEditor::ContentsType::Expression);
    editor.setText(expressionOf(size));
    editor.show();
    QVUXLexerVUXExpression &lexer = *editor.expressionLexer();
    while (editor.isColouring())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    QPlainTextEdit *edit = editor.textEdit();
    QTextCursor cursor(edit->document()->findBlock(size / 2));
    cursor.movePosition(QTextCursor::StartOfBlock);
    while (!cursor.block().text().startsWith("@Left"))
        cursor.movePosition(QTextCursor::NextBlock);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 7);
    edit->setTextCursor(cursor);
    edit->setFocus();
    QCoreApplication::processEvents();

    bench::startCounting();
    for (int key = 0; key < kKeys; ++key) {
        const int readings = lexer.readings();
        if (key % 2 == 0)
            QTest::keyClick(edit, Qt::Key_X);
        else
            QTest::keyClick(edit, Qt::Key_Backspace);
        waitForReading(lexer, readings);
    }
    bench::stopCounting();
}

} // namespace

VUX_BENCHMARK(expressionEditor)
{
    const std::vector<bench::Count> counts = bench::instructions(
        {{"10 MB", [] { typeInto(10'000'000); }}, {"1 KB", [] { typeInto(1'000); }}});
    bench::ratio("a key in an expression of 10 MB / of 1 KB", counts[0].total, counts[1].total,
                 kLimit, "MI");
}

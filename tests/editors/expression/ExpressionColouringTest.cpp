#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXExpression.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Part = QVUXLexer::Part;

std::vector<std::tuple<int, int, int>> spans(const QVector<Part> &parts)
{
    std::vector<std::tuple<int, int, int>> list;
    for (const Part &part : parts)
        list.emplace_back(int(part.kind), part.start, part.length);
    return list;
}

/// Lines of calls, references and a "$(" whose name would run into the next line.
QString expressionOf(int size)
{
    static const QStringList lines{"@Upper(a) + (b)", "@Left(@Value(c), 2)",
                                   "$(COUNTRY) and $(YEAR", QString::fromUtf8("plain \u00fc text")};
    QString text;
    for (int i = 0; text.size() < size; ++i)
        text += lines.at(i % lines.size()) + '\n';
    return text;
}

QVUXLexer::TextReader readerOf(const QString &text)
{
    return [&text](int from, int length) { return text.mid(from, length); };
}

int lineStart(const QString &text, int line)
{
    int position = 0;
    for (int i = 0; i < line; ++i)
        position = int(text.indexOf('\n', position)) + 1;
    return position;
}

struct Edit
{
    const char *what;
    int line;
    int column;
    int removed;
    QString added;
};

} // namespace

// Reading only around an edit finds what reading the whole text finds, also where the edit opens or
// closes a call lines away, joins a "$(" with a name on the next line, or runs to the end.
TEST(ExpressionColouring, AnEditReadsAroundItselfAndFindsWhatTheWholeTextGives)
{
    const Edit edits[] = {
        {"reference over two lines", 100, 0, 0, "$(NAME\nX)"},
        {"its line feed deleted", 100, 6, 1, ""},
        {"call left open", 150, 0, 0, "@Nonsense("},
        {"closed further on", 160, 3, 0, ")"},
        {"opening removed", 150, 0, 10, ""},
        {"parenthesis in plain text", 30, 2, 0, "("},
        {"line split", 20, 4, 0, "\n"},
        {"lines replaced", 40, 1, 60, "@Value(x)\n$(Y)\n"},
        {"a line too long to colour", 60, 0, 0, "@Upper(" + QString(20'000, 'x') + ")\n"},
        {"a call opened above it", 59, 0, 0, "@Left("},
        {"typed in it", 60, 10, 0, "("},
        {"cut short enough to colour", 60, 10'000, 10'500, ""},
        {"many lines taken out", 200, 0, 30'000, ""},
        {"many lines pasted", 300, 5, 0, expressionOf(40'000)},
        {"lines pasted among lines like them", 400, 0, 0, expressionOf(4'000)},
        {"plain lines in place of the rest", 120, 0, -1, "plain\nplain\nplain\nplain\n"},
        {"a parenthesis typed among them", 122, 2, 0, "("},
        {"everything after the first line", 1, 0, -1, "@Upper(z)"},
        {"first character", 0, 0, 1, "@"},
        {"reference left open at the end", 1, 9, 0, "$(N\nX"},
        {"ended by a parenthesis a line on", 2, 1, 0, "("},
    };
    // Long enough for the parts to be kept in several pieces.
    QString text = expressionOf(60'000);
    QVUXLexerVUXExpression lexer;
    lexer.setValidGlobalParameters({"COUNTRY", "YEAR", "Y"});
    lexer.read(readerOf(text), int(text.size()));
    for (const Edit &edit : edits) {
        const QVector<Part> before = lexer.partsIn(0, int(text.size()));
        const int from = lineStart(text, edit.line) + edit.column;
        const int removed = edit.removed < 0 ? int(text.size()) - from : edit.removed;
        const QString &added = edit.added;
        text.replace(from, removed, added);

        const QVUXLexer::Range changed =
            lexer.readAfterEdit(readerOf(text), int(text.size()), from, removed, int(added.size()));
        const QVector<Part> after = lexer.partsIn(0, int(text.size()));
        QVUXLexerVUXExpression whole;
        whole.setValidGlobalParameters({"COUNTRY", "YEAR", "Y"});
        EXPECT_EQ(spans(after), spans(whole.findParts(text))) << edit.what;
        // What is coloured anew holds every part that changed: those before the edit stay where
        // they were, those after it move with it.
        const QVUXLexer::Range differs =
            QVUXLexer::changedRange(before, after, int(added.size()) - removed, int(text.size()),
                                    from, from + int(added.size()));
        if (differs.to >= differs.from) {
            EXPECT_LE(changed.from, differs.from) << edit.what;
            EXPECT_GE(changed.to, differs.to) << edit.what;
        }
    }
}

// A key costs as much reading in a text of 10 MB as in one of 1 KB.
TEST(ExpressionColouring, AKeyReadsAsMuchInALongTextAsInAShortOne)
{
    const auto readForKeys = [](int size) {
        QString text = expressionOf(size);
        QVUXLexerVUXExpression lexer;
        lexer.read(readerOf(text), int(text.size()));
        int read = 0;
        // A letter typed in a call's argument, then taken back.
        const int from = lineStart(text, 9) + 7;
        text.insert(from, 'x');
        lexer.readAfterEdit(readerOf(text), int(text.size()), from, 0, 1);
        read += lexer.lastReadLength();
        text.remove(from, 1);
        lexer.readAfterEdit(readerOf(text), int(text.size()), from, 1, 0);
        read += lexer.lastReadLength();
        return read;
    };
    const int small = readForKeys(1000);
    const int large = readForKeys(10'000'000);
    EXPECT_GT(small, 0);
    EXPECT_LE(large, 4 * small) << small << " characters read at 1 KB, " << large << " at 10 MB";
}

// No stored conditional value or clause list crashes its reader, and what is written reads back.
#include "authoring/clauses/ClauseFormat.h"
#include "authoring/clauses/QVUXTesterQueryView.h"
#include "authoring/conditions/ConditionFormat.h"
#include "platform/core/VUXTestParser.h"

#include <cstdlib>

using namespace conditions;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

const QVUXTestOperators &operators()
{
    static const QVUXTestOperators standard = QVUXTesterQueryView::defaultTesterOperatorSet();
    return standard;
}

bool isAttribute(const QString &name)
{
    return name.size() % 2 == 0;
}

void openCondition(const QString &condition, Syntax syntax)
{
    const QChar delimiter = rowDelimiter(syntax).at(0);
    const clauses::Stored stored = readCondition(condition, syntax);
    displayText(condition, syntax, operators());
    VUXTestParser::isWellFormed(stored.expression);

    const QList<clauses::Row> rows =
        clauses::read(stored, operators(), delimiter, isAttribute).rows;
    clauses::toTableValue(rows, delimiter);
    clauses::extractCompositeExpression(rows);
    writeCondition(clauses::write(rows, clauses::kOr, operators(), delimiter), syntax);
}

/// \a operands are a left and a right value, with "|" between them.
void requireOperandsSurvive(const QString &operands, Syntax syntax)
{
    // The stored form reserves this word for an empty field.
    if (operands.contains("_VUX_BLANK_STRING"))
        return;

    const QString left = operands.section('|', 0, 0);
    const QString right = operands.section('|', 1);
    const QChar delimiter = rowDelimiter(syntax).at(0);
    const QList<clauses::Row> rows{{"", left, "=", right, "TEST"},
                                   {"OR", right, "<", left, "TEST"}};
    const QString condition =
        writeCondition(clauses::write(rows, clauses::kOr, operators(), delimiter), syntax);
    require(
        clauses::read(readCondition(condition, syntax), operators(), delimiter, isAttribute).rows
        == rows);
}

void openConditionalValue(const QString &text)
{
    const QStringList values = readConditionalValue(text);
    require(readConditionalValue(writeConditionalValue(values, 0)) == values);
    readStatement(values, Syntax::Semicolon);
    readStatement(values, Syntax::Comma);
}

} // namespace

// The first byte says what the rest is, so that an input costs one reader's time and not
// everyone's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));

    switch (data[0]) {
    case 'V':
        openConditionalValue(text);
        break;
    case 'S':
        openCondition(text, Syntax::Semicolon);
        break;
    case 'C':
        openCondition(text, Syntax::Comma);
        break;
    case 's':
        requireOperandsSurvive(text, Syntax::Semicolon);
        break;
    case 'c':
        requireOperandsSurvive(text, Syntax::Comma);
        break;
    }
    return 0;
}

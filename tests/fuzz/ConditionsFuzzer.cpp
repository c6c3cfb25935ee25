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

void requireValuesSurvive(const QString &left, const QString &right, Syntax syntax)
{
    const QChar delimiter = rowDelimiter(syntax).at(0);
    const QList<clauses::Row> rows{{"", left, "=", right, "TEST"},
                                   {"OR", right, "<", left, "TEST"}};
    const QString condition =
        writeCondition(clauses::write(rows, clauses::kOr, operators(), delimiter), syntax);
    require(
        clauses::read(readCondition(condition, syntax), operators(), delimiter, isAttribute).rows
        == rows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QStringList values = readConditionalValue(text);
    require(readConditionalValue(writeConditionalValue(values, 0)) == values);

    for (const Syntax syntax : {Syntax::Semicolon, Syntax::Comma}) {
        openCondition(text, syntax);
        for (const Branch &branch : readStatement(values, syntax).branches)
            openCondition(branch.condition, syntax);
        // The stored form reserves this word for an empty field.
        if (!text.contains("_VUX_BLANK_STRING"))
            requireValuesSurvive(text.section('\1', 0, 0), text.section('\1', 1), syntax);
    }
    return 0;
}

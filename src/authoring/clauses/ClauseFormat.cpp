/*
 * Converts test clauses between their stored texts and editable rows, in both directions. write()
 * numbers the rows that have an operator, moves simple negations into the operator and decides
 * whether the plain criterion is enough or a composite expression is needed. read() undoes this:
 * it splits the clauses into rows, then spreads either the expression or the criterion over their
 * logic. The remaining functions derive texts for display and checking. The functions keep no
 * state, so the caller must pass the same operators and row delimiter both ways.
 */
#include "authoring/clauses/ClauseFormat.h"

#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/ValueText.h"

#include <algorithm>

using namespace VUXTestEvaluator;

namespace clauses {

namespace {

constexpr QLatin1String kNegationPrefix("NOT_", 4);
constexpr QChar kLineBreak = u'\n';

enum Field { ModeField, LeftField, OperatorField, RightField, FieldCount };

struct ModeWord
{
    TestMode mode;
    QStringView word;
};

constexpr ModeWord kModeWords[] = {
    {STRING_TEST, u"STRING_TEST"},
    {NUM_TEST, u"NUM_TEST"},
    {CASE_INSENSITIVE_TEST, u"CASE_INSENSITIVE_TEST"},
    {CASE_SENSITIVE_TEST, u"CASE_SENSITIVE_TEST"},
    {DATETIME_TEST, u"DATETIME_TEST"},
    {TEST, u"TEST"},
};

// An operator that is not in the list counts as one that takes no attribute.
bool namesAttribute(const QVUXTestOperators &operators, const QString &keyword)
{
    const QVUXTestOperator *op = findTestOperator(operators, keyword);
    return op && op->lhsInterpretAsAttribute();
}

QString withoutNegation(const QString &op)
{
    return op.startsWith(kNegationPrefix) ? op.mid(kNegationPrefix.size()) : op;
}

QList<QStringList> splitClauses(const QString &clauses, const QString &rowDelimiter)
{
    QList<QStringList> rows;
    for (const QString &clause : QVUXStringToList(clauses, rowDelimiter)) {
        // Blank pieces, such as the one after a trailing delimiter, are no clauses. Within a
        // clause, quotes protect spaces, so a quoted value stays one field.
        if (!clause.trimmed().isEmpty())
            rows.append(QVUXSdfStringToList(clause, " "));
    }
    return rows;
}

/// An encoded value holds nothing that needs quotes, and so is written as it stands.
QString toOutputTestArg(const QString &field, QChar rowDelimiter)
{
    // The row delimiter has to be quoted even where a space-separated list would not need it, or
    // the clause would be cut in two when it is read.
    return QVUXQuotifyString(field, field.contains(rowDelimiter) ? QVUXQuoting::Always
                                                                 : QVUXQuoting::WhenNeeded);
}

/// The name inside an attribute reference, encoded or not, spelt as it is there.
QString bareAttributeName(const QString &value)
{
    static const QString plain[] = {"@Value(", ")"};
    static const QString encoded[] = {QVUXQaptEncode(plain[0]), QVUXQaptEncode(plain[1])};
    for (const QString *wrapper : {encoded, plain}) {
        if (value.startsWith(wrapper[0]) && value.endsWith(wrapper[1]))
            return value.mid(wrapper[0].size()).chopped(wrapper[1].size());
    }
    return value;
}

/// Moves a NOT that concerns the row's clause alone from the logic to the operator.
void negateOperator(Row &row)
{
    // With a parenthesis in the logic, NOT may apply to a whole group and so stays in the
    // expression. Otherwise "AND NOT" before "=" becomes "AND " and "NOT_=". The search is
    // case-sensitive and relies on write() having made the logic upper case.
    const int negation = row.logic.lastIndexOf(QLatin1String(kNot));
    if (negation < 0 || row.logic.contains(u'(') || row.logic.contains(u')'))
        return;
    row.op.prepend(kNegationPrefix);
    row.logic.truncate(negation);
}

QString clauseText(const Row &row, QChar rowDelimiter)
{
    QStringList fields;
    for (const QString &field : {row.mode, row.left, row.op, row.right})
        fields.append(toOutputTestArg(field, rowDelimiter));
    return fields.join(u' ');
}

// The caller must have checked that there are at least four fields, since they are read by index.
// An operator NOT_= gives a row with the operator "=" and the logic "NOT".
Row rowOfClause(const QStringList &fields, const QVUXTestOperators &operators,
                const AttributeTest &isAttribute)
{
    Row row{.left = fields[LeftField],
            .op = withoutNegation(fields[OperatorField]),
            .right = fields[RightField],
            .mode = fields[ModeField]};
    if (row.op != fields[OperatorField])
        row.logic = kNot;
    // The name is decoded for the test only; the reference is built from the text as stored.
    if (namesAttribute(operators, row.op) && isAttribute(QVUXQaptDecode(row.left)))
        row.left = ui::param::model::attributeReference(row.left);
    return row;
}

/// "String" is no overall mode, so several such clauses count as having their own.
QString sharedMode(const QList<Row> &rows)
{
    QString mode;
    for (const Row &row : rows) {
        if (mode.isEmpty())
            mode = row.mode;
        else if (mode != row.mode || modeOfWord(mode) == STRING_TEST)
            mode = kPerTest;
    }
    return mode;
}

struct Expression
{
    QList<int> numbers;
    /// The text before each number, then that after the last one unless it is empty.
    QStringList texts;
};

// "1 AND ( 2 OR 3 )" gives the numbers 1, 2, 3 and the texts "", " AND ( ", " OR ", " )". There
// are thus as many texts as numbers, or one more, and a text has the index of the number it
// precedes.
Expression splitAtNumbers(const QString &expression)
{
    const auto isDigit = [](QChar c) { return c.isNumber(); };
    Expression parts;
    for (const QChar *text = expression.begin(); text != expression.end();) {
        const QChar *number = std::find_if(text, expression.end(), isDigit);
        const QChar *end = std::find_if_not(number, expression.end(), isDigit);
        parts.texts.append(QString(text, int(number - text)));
        if (number != end)
            parts.numbers.append(QString(number, int(end - number)).toInt());
        text = end;
    }
    return parts;
}

QString negated(const QString &logic)
{
    const QLatin1String word(kNot);
    return logic.endsWith(word, Qt::CaseInsensitive) ? logic.chopped(word.size())
                                                     : logic + u' ' + word;
}

/// A number that names no clause gets a new one, for the user to fill in.
QList<Row> rowsInOrder(const QList<int> &numbers, const QList<Row> &clauseRows)
{
    QList<Row> rows;
    QString mode = wordOfMode(TEST);
    for (const int number : numbers) {
        // Clause numbers start at 1. With two clauses, the 5 in "1 AND 5" finds none and gets an
        // empty row with "=" and the mode of the row before it. A number that occurs twice yields
        // two rows.
        rows.append(clauseRows.value(number - 1, Row{.op = "=", .mode = mode}));
        mode = rows.last().mode;
    }
    return rows;
}

QList<Row> applyCompositeExpression(const QString &expression, const QList<Row> &clauseRows)
{
    const Expression parts = splitAtNumbers(expression);
    const QList<Row> ordered = rowsInOrder(parts.numbers, clauseRows);

    QList<Row> rows;
    for (int i = 0; i < parts.texts.size(); ++i) {
        // For the text after the last number there is no clause, so value() returns an empty row
        // that then carries only logic, such as a closing parenthesis.
        Row row = ordered.value(i);
        QStringList lines =
            (row.logic.isEmpty() ? parts.texts[i] : negated(parts.texts[i])).split(kLineBreak);
        // Only the last line stands directly before the clause. The lines above it were rows of
        // pure logic when the expression was written, and become such rows again.
        row.logic = lines.takeLast();
        for (const QString &line : std::as_const(lines))
            rows.append({.logic = line});
        rows.append(row);
    }
    return rows;
}

void applyCriterion(const QString &criterion, QList<Row> &rows)
{
    // The first row has nothing before it to be joined to, so it keeps its logic. In later rows,
    // logic that is already there is the NOT taken from the operator, which makes "AND" into "AND
    // NOT".
    for (int i = 1; i < rows.size(); ++i)
        rows[i].logic = rows[i].logic.isEmpty() ? criterion : criterion + u' ' + kNot;
}

} // namespace

TestMode modeOfWord(const QString &word)
{
    // The match is exact, including case.
    const auto *found = std::ranges::find(kModeWords, QStringView(word), &ModeWord::word);
    return found == std::end(kModeWords) ? TEST : found->mode;
}

QString wordOfMode(TestMode mode)
{
    const auto *found = std::ranges::find(kModeWords, mode, &ModeWord::mode);
    return found == std::end(kModeWords) ? QString() : found->word.toString();
}

bool hasConjunction(const QString &logic)
{
    return logic.contains(kAnd, Qt::CaseInsensitive) || logic.contains(kOr, Qt::CaseInsensitive);
}

Stored write(const QList<Row> &rows, const QString &criterion, const QVUXTestOperators &operators,
             QChar rowDelimiter)
{
    Stored stored{.criterion = criterion};
    QStringList written;
    QStringList pieces;
    // Counts clauses, not rows, since logic-only rows get no number. With the criterion AND, the
    // rows "a = 1" and "AND NOT b = 2" give the expression "1 AND 2", the second clause has NOT_=,
    // and the criterion stays AND.
    int number = 0;
    for (int i = 0; i < rows.size(); ++i) {
        Row row = rows[i];
        // Must come before the steps below, which look for the upper-case words.
        row.logic = row.logic.toUpper();
        if (namesAttribute(operators, row.op))
            row.left = bareAttributeName(row.left);
        if (!row.op.isEmpty())
            negateOperator(row);

        if (QString logic = row.logic.trimmed(); !logic.isEmpty()) {
            // No clause follows this logic, so words that would need one are removed; closing
            // parentheses remain.
            if (row.op.isEmpty() && i == rows.size() - 1)
                logic.remove(kAnd).remove(kOr).remove(kNot);
            pieces.append(logic);
            // The first row has no conjunction to compare, so there only a parenthesis or a
            // remaining NOT calls for an expression. Later rows do as soon as they differ from the
            // criterion, for example OR under AND.
            if (i == 0 ? logic.contains(u'(') || logic.contains(kNot) : logic != stored.criterion)
                stored.criterion = kComposite;
            // read() turns this line break back into a row of its own.
            if (row.isLogicOnly())
                pieces.append(kLineBreak);
        }
        if (!row.op.isEmpty())
            pieces.append(QString::number(++number));
        if (!row.isLogicOnly())
            written.append(clauseText(row, rowDelimiter));
    }
    stored.clauses = written.join(rowDelimiter);
    stored.expression = pieces.join(u' ').trimmed();
    return stored;
}

Table read(const Stored &stored, const QVUXTestOperators &operators, QChar rowDelimiter,
           const AttributeTest &isAttribute)
{
    if (stored.clauses.trimmed().isEmpty())
        return {};

    QList<Row> rows;
    for (const QStringList &fields : splitClauses(stored.clauses, rowDelimiter)) {
        if (fields.size() >= FieldCount)
            rows.append(rowOfClause(fields, operators, isAttribute));
    }
    // Taken before the expression is applied, which can add rows without a mode or with a made-up
    // one.
    const QString mode = sharedMode(rows);
    // A line break means there were logic-only rows. Those can only be rebuilt from the
    // expression, whatever the criterion says.
    if (stored.criterion == kComposite || stored.expression.contains(kLineBreak))
        return {applyCompositeExpression(stored.expression, rows), mode};
    applyCriterion(stored.criterion, rows);
    return {rows, mode};
}

QString toTableValue(const QList<Row> &rows, QChar rowDelimiter)
{
    QStringList texts;
    // Two levels of quoting: the fields of a row are joined by spaces, then the rows by the
    // delimiter. The logic comes last here, unlike in the order of Column.
    for (const Row &row : rows)
        texts.append(QVUXListToSdfString({row.mode, row.left, row.op, row.right, row.logic}, " "));
    return QVUXListToSdfString(texts, rowDelimiter);
}

QStringList extractCompositeExpression(const QList<Row> &rows)
{
    QStringList pieces;
    int number = 0;
    for (int i = 0; i < rows.size(); ++i) {
        QString piece = rows[i].logic.trimmed();
        // A last row that ends in an open AND, OR or NOT gets the next number although it has no
        // clause yet: after one clause, "AND" becomes "AND 2". The list has one piece for each
        // row, even if empty, so positions match the rows.
        const bool awaitsClause =
            i == rows.size() - 1
            && (hasConjunction(piece) || piece.contains(kNot, Qt::CaseInsensitive));
        if (!rows[i].op.isEmpty() || awaitsClause)
            piece += u' ' + QString::number(++number);
        pieces.append(piece.trimmed());
    }
    return pieces;
}

QStringList testList(const QString &clauses, const QVUXTestOperators &operators,
                     const QString &rowDelimiter)
{
    QStringList tests;
    for (const QStringList &fields : splitClauses(clauses, rowDelimiter)) {
        // Three fields are enough here, unlike in read(); a missing right side is shown as empty.
        if (fields.size() <= OperatorField)
            continue;
        QStringList words{QVUXQaptDecode(fields[LeftField]), fields[OperatorField]};
        // The operator is looked up without NOT_, but shown with it. The right side is left out
        // only if the operator is known and takes none.
        const QVUXTestOperator *op =
            findTestOperator(operators, withoutNegation(fields[OperatorField]));
        if (!op || !op->disableRhs())
            words.append(QVUXQaptDecode(fields.value(RightField)));
        tests.append((words + fields.mid(FieldCount)).join(u' '));
    }
    return tests;
}

} // namespace clauses

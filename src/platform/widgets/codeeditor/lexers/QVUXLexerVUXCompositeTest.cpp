/*
 * Splits the text into words and single brackets and judges each by its own token and its two
 * neighbours. findParts() fills two lists, parts and tokens, that share their indices; styleOf()
 * then picks each kind, and markMismatchedBrackets() runs last because it overwrites kinds already
 * given.
 */
#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXCompositeTest.h"

#include <QRegularExpression>

namespace {

using Style = QVUXLexer::Style;

// Edge stands for the absent neighbour at either end of the text; classify() never returns it.
enum class Token { Edge, Operand, Binary, Not, Open, Close };

Token classify(const QString &word)
{
    // The whole word is compared, in any case: "and" is a keyword, "android" an operand.
    const QString upper = word.toUpper();
    if (upper == "AND" || upper == "OR")
        return Token::Binary;
    if (upper == "NOT")
        return Token::Not;
    if (word == "(")
        return Token::Open;
    return word == ")" ? Token::Close : Token::Operand;
}

bool endsOperand(Token token)
{
    return token == Token::Operand || token == Token::Close;
}

bool startsOperand(Token token)
{
    return token == Token::Operand || token == Token::Open || token == Token::Not;
}

// "1 AND NOT 2" passes, as NOT may start an operand, while in "1 2" the 2 is marked for following
// an operand directly.
Style styleOf(Token previous, Token token, Token next)
{
    switch (token) {
    case Token::Binary:
        return endsOperand(previous) && startsOperand(next) ? Style::Keyword
                                                            : Style::MisplacedKeyword;
    case Token::Not:
        return !endsOperand(previous) && startsOperand(next) ? Style::Keyword
                                                             : Style::MisplacedKeyword;
    case Token::Open:
        return endsOperand(previous) || next == Token::Close ? Style::MisplacedKeyword
                                                             : Style::Bracket;
    case Token::Close:
        return Style::Bracket;
    case Token::Operand:
    case Token::Edge:
        break;
    }
    return endsOperand(previous) ? Style::MisplacedKeyword : Style::Text;
}

void markMismatchedBrackets(const QVector<Token> &tokens, QVector<QVUXLexer::Part> &parts)
{
    // Indices of the brackets still waiting for a partner: in "(1))(" the second ")" finds none,
    // and the last "(" is left over, so both are marked.
    QVector<int> open;
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == Token::Open)
            open.append(i);
        else if (tokens[i] == Token::Close && open.isEmpty())
            parts[i].kind = Style::MismatchedBracket;
        else if (tokens[i] == Token::Close)
            open.removeLast();
    }
    for (const int i : qAsConst(open))
        parts[i].kind = Style::MismatchedBracket;
}

} // namespace

QVector<QVUXLexer::Part> QVUXLexerVUXCompositeTest::findParts(const QString &text) const
{
    static const QRegularExpression word(R"([()]|[^\s()]+)");

    QVector<Part> parts;
    QVector<Token> tokens;
    for (auto matches = word.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        parts.append({Style::Text, match.capturedStart(), match.capturedLength()});
        tokens.append(classify(match.captured()));
    }

    // value() gives Edge for an index outside the list, so the first and last words need no case
    // of their own.
    for (int i = 0; i < parts.size(); ++i)
        parts[i].kind =
            styleOf(tokens.value(i - 1, Token::Edge), tokens[i], tokens.value(i + 1, Token::Edge));
    markMismatchedBrackets(tokens, parts);
    return parts;
}

#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXExpression.h"

#include "platform/parammodel/ExpressionLexer.h"

#include <algorithm>

using ui::param::model::ExpressionLexer;
using ui::param::model::StringPart;

namespace {

QVUXLexer::Style styleOf(StringPart::Kind kind)
{
    using Kind = StringPart::Kind;
    using Style = QVUXLexer::Style;

    switch (kind) {
    case Kind::FunctionMark:
    case Kind::FunctionName:
    case Kind::OpenParenthesis:
    case Kind::CloseParenthesis:
        return Style::Function;
    case Kind::ParameterOpen:
    case Kind::ParameterName:
    case Kind::ParameterClose:
        return Style::Parameter;
    case Kind::AttributeName:
        return Style::Attribute;
    case Kind::UnknownName:
        return Style::UnknownName;
    case Kind::Unclosed:
        return Style::MismatchedBracket;
    case Kind::Text:
    case Kind::Argument:
        break;
    }
    return Style::Text;
}

} // namespace

void QVUXLexerVUXExpression::setValidAttributes(const QStringList &names)
{
    attributes_ = names;
    length_ = -1;
    emit changed();
}

void QVUXLexerVUXExpression::setValidGlobalParameters(const QStringList &names)
{
    parameters_ = names;
    length_ = -1;
    emit changed();
}

bool QVUXLexerVUXExpression::lexStretch(const QString &text, int offset, int length, bool toEnd,
                                        QVector<Part> &parts, QVector<int> &lineFeeds) const
{
    using Kind = StringPart::Kind;

    const QString stretch = text.mid(offset, length);
    const QByteArray utf8 = stretch.toUtf8();
    lastReadLength_ += int(stretch.size());
    int start = 0;
    for (const StringPart &part : ExpressionLexer::findParts(stretch, attributes_, parameters_)) {
        // A "$(" that nothing closes before the stretch ends may be closed after it.
        if (!toEnd && part.kind == Kind::Unclosed)
            return false;
        const int size = int(part.text(utf8).size());
        // Every line feed outside a call is a part of its own; inside one it is in an argument.
        if (part.kind == Kind::Text && size == 1 && stretch.at(start) == '\n')
            lineFeeds.append(offset + start);
        parts.append({styleOf(part.kind), offset + start, size});
        start += size;
    }
    // A stretch that does not end outside every call would read on.
    return toEnd || (!lineFeeds.isEmpty() && lineFeeds.last() == offset + length - 1);
}

QVector<QVUXLexer::Part> QVUXLexerVUXExpression::findParts(const QString &text) const
{
    lastReadLength_ = 0;
    QVector<Part> parts;
    QVector<int> lineFeeds;
    lexStretch(text, 0, int(text.size()), true, parts, lineFeeds);
    parts_ = parts;
    lineFeeds_ = std::move(lineFeeds);
    length_ = int(text.size());
    return parts;
}

QVector<QVUXLexer::Part> QVUXLexerVUXExpression::findPartsAfterEdit(const QString &text, int from,
                                                                    int removed, int added) const
{
    const int shift = added - removed;
    if (length_ < 0 || from < 0 || removed < 0 || added < 0 || length_ + shift != text.size()
        || from + added > text.size())
        return findParts(text);
    lastReadLength_ = 0;

    // After a line feed outside any call the lexer starts afresh, unless a "$(" before it reads on
    // past it: that reading stops at the first parenthesis, so a line feed before the last
    // parenthesis ahead of the edit is a safe place to start from.
    int parenthesis = from - 1;
    while (parenthesis >= 0 && text.at(parenthesis) != '(' && text.at(parenthesis) != ')')
        --parenthesis;
    lastReadLength_ += from - 1 - parenthesis;
    int start = 0;
    if (parenthesis > 0) {
        const auto feed = std::upper_bound(lineFeeds_.cbegin(), lineFeeds_.cend(), parenthesis - 1);
        if (feed != lineFeeds_.cbegin())
            start = *(feed - 1) + 1;
    }

    // Read on to a line feed after the edit where the lexer was outside every call before, and
    // is again: from there on the parts are those found before, shifted.
    QVector<Part> middle;
    QVector<int> middleFeeds;
    int resume = length_;
    bool synced = false;
    auto next = std::lower_bound(lineFeeds_.cbegin(), lineFeeds_.cend(), from + removed);
    for (int step = 1; next != lineFeeds_.cend() && step <= 1 << 16; step *= 4) {
        middle.clear();
        middleFeeds.clear();
        const int feed = *next + shift;
        if (lexStretch(text, start, feed + 1 - start, false, middle, middleFeeds)) {
            resume = *next + 1;
            synced = true;
            break;
        }
        next += std::min<qsizetype>(step, lineFeeds_.cend() - next);
    }
    if (!synced) {
        middle.clear();
        middleFeeds.clear();
        lexStretch(text, start, int(text.size()) - start, true, middle, middleFeeds);
    }

    const auto partsBefore =
        std::partition_point(parts_.cbegin(), parts_.cend(), [start](const Part &part) {
            return part.start + part.length <= start;
        });
    const auto partsAfter = std::partition_point(
        partsBefore, parts_.cend(), [resume](const Part &part) { return part.start < resume; });
    QVector<Part> parts(parts_.cbegin(), partsBefore);
    parts += middle;
    for (auto part = partsAfter; part != parts_.cend(); ++part)
        parts.append({part->kind, part->start + shift, part->length});

    const auto feedsBefore = std::lower_bound(lineFeeds_.cbegin(), lineFeeds_.cend(), start);
    const auto feedsAfter = std::lower_bound(feedsBefore, lineFeeds_.cend(), resume);
    QVector<int> lineFeeds(lineFeeds_.cbegin(), feedsBefore);
    lineFeeds += middleFeeds;
    for (auto feed = feedsAfter; feed != lineFeeds_.cend(); ++feed)
        lineFeeds.append(*feed + shift);

    parts_ = parts;
    lineFeeds_ = std::move(lineFeeds);
    length_ = int(text.size());
    return parts;
}

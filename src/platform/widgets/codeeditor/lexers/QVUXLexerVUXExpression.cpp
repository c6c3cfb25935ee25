#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXExpression.h"

#include "platform/parammodel/ExpressionLexer.h"
#include "platform/widgets/codeeditor/lexers/LanguageHighlighting.h"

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

bool QVUXLexerVUXExpression::lexPiece(const QString &text, int offset, bool toEnd,
                                      Stretch &found) const
{
    using Kind = StringPart::Kind;

    const QByteArray utf8 = text.toUtf8();
    int start = 0;
    for (const StringPart &part : ExpressionLexer::findParts(text, attributes_, parameters_)) {
        // A "$(" that nothing closes before the stretch ends may be closed after it.
        if (!toEnd && part.kind == Kind::Unclosed)
            return false;
        const int size = int(part.text(utf8).size());
        // Every line feed outside a call is a part of its own; inside one it is in an argument.
        if (part.kind == Kind::Text && size == 1 && text.at(start) == '\n')
            found.lineFeeds.append(offset + start);
        found.parts.append({styleOf(part.kind), offset + start, size});
        start += size;
    }
    for (qsizetype open = text.indexOf('('), close = text.indexOf(')'); open >= 0 || close >= 0;) {
        if (close < 0 || (open >= 0 && open < close)) {
            found.parentheses.append(offset + int(open));
            open = text.indexOf('(', open + 1);
        } else {
            found.parentheses.append(offset + int(close));
            close = text.indexOf(')', close + 1);
        }
    }
    return true;
}

bool QVUXLexerVUXExpression::lexStretch(const QString &text, int offset, bool toEnd,
                                        Stretch &found) const
{
    // A line too long to colour is shown plain and not read into: what comes before it ends there,
    // and what comes after it starts afresh, wherever the reading started.
    qsizetype pieceStart = 0;
    for (qsizetype lineStart = 0; lineStart < text.size();) {
        qsizetype lineEnd = text.indexOf('\n', lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        if (lineEnd - lineStart > languagehighlighting::kLongestColouredLine) {
            if (lineStart > pieceStart)
                lexPiece(text.mid(pieceStart, lineStart - pieceStart), offset + int(pieceStart),
                         true, found);
            found.parts.append({Style::Text, offset + int(lineStart), int(lineEnd - lineStart)});
            if (lineEnd < text.size()) {
                found.lineFeeds.append(offset + int(lineEnd));
                found.parts.append({Style::Text, offset + int(lineEnd), 1});
            }
            pieceStart = lineEnd + 1;
        }
        lineStart = lineEnd + 1;
    }
    if (pieceStart < text.size()
        && !lexPiece(pieceStart > 0 ? text.mid(pieceStart) : text, offset + int(pieceStart), toEnd,
                     found))
        return false;
    // A stretch that does not end outside every call would read on.
    return toEnd
           || (!found.lineFeeds.isEmpty()
               && found.lineFeeds.last() == offset + int(text.size()) - 1);
}

QVector<QVUXLexer::Part> QVUXLexerVUXExpression::findParts(const QString &text) const
{
    Stretch found;
    lexStretch(text, 0, true, found);
    return found.parts;
}

QVUXLexer::Range QVUXLexerVUXExpression::read(const TextReader &read, int length)
{
    const QString text = read(0, length);
    lastReadLength_ = int(text.size());
    ++readings_;
    Stretch found;
    lexStretch(text, 0, true, found);
    const Range changed =
        changedRange(parts_.slice(0, parts_.size()), found.parts, length - parts_.length(), length);
    parts_.assign(found.parts, length);
    lineFeeds_.assign(found.lineFeeds, length);
    parentheses_.assign(found.parentheses, length);
    length_ = length;
    return changed;
}

QVUXLexer::Range QVUXLexerVUXExpression::readAfterEdit(const TextReader &read, int length, int from,
                                                       int removed, int added)
{
    const int shift = added - removed;
    if (length_ < 0 || from < 0 || removed < 0 || added < 0 || from + removed > length_
        || length_ + shift != length)
        return this->read(read, length);
    lastReadLength_ = 0;
    ++readings_;

    // After a line feed outside any call the lexer starts afresh, unless a "$(" before it reads on
    // past it: that reading stops at the first parenthesis, so only a "$(" whose own parenthesis
    // is the last one ahead of the edit may read into the edit.
    int before = from;
    const qsizetype parenthesis =
        parentheses_.firstWhere([from](int position) { return position >= from; }) - 1;
    if (parenthesis >= 0) {
        const int position = parentheses_.at(parenthesis);
        if (position > 0 && read(position - 1, 2) == "$(")
            before = position - 1;
        lastReadLength_ += 2;
    }
    const qsizetype feed =
        lineFeeds_.firstWhere([before](int position) { return position >= before; }) - 1;
    const int start = feed >= 0 ? lineFeeds_.at(feed) + 1 : 0;

    // Read on to a line feed after the edit where the lexer was outside every call before, and
    // is again: from there on the parts are those found before, shifted.
    Stretch found;
    int resume = length_;
    bool synced = false;
    qsizetype next =
        lineFeeds_.firstWhere([end = from + removed](int position) { return position >= end; });
    for (qsizetype step = 1; next < lineFeeds_.size() && step <= 1 << 16; step *= 4) {
        found = {};
        const int end = lineFeeds_.at(next) + shift + 1;
        const QString stretch = read(start, end - start);
        lastReadLength_ += int(stretch.size());
        if (lexStretch(stretch, start, false, found)) {
            resume = lineFeeds_.at(next) + 1;
            synced = true;
            break;
        }
        next += std::min(step, lineFeeds_.size() - next);
    }
    if (!synced) {
        found = {};
        const QString stretch = read(start, length - start);
        lastReadLength_ += int(stretch.size());
        lexStretch(stretch, start, true, found);
    }

    // Only the parts read again may have changed.
    const qsizetype firstPart =
        parts_.firstWhere([start](const Part &part) { return part.start + part.length > start; });
    const qsizetype lastPart =
        parts_.firstWhere([resume](const Part &part) { return part.start >= resume; });
    const Range changed = changedRange(parts_.slice(firstPart, lastPart), found.parts, shift,
                                       synced ? resume + shift : length, from, from + added);
    parts_.replace(firstPart, lastPart, found.parts, length);

    const auto replaceBetween = [start, resume, length](ShiftingList<int, Itself> &positions,
                                                        const QVector<int> &found) {
        const qsizetype first =
            positions.firstWhere([start](int position) { return position >= start; });
        const qsizetype last =
            positions.firstWhere([resume](int position) { return position >= resume; });
        positions.replace(first, last, found, length);
    };
    replaceBetween(lineFeeds_, found.lineFeeds);
    replaceBetween(parentheses_, found.parentheses);
    length_ = length;
    return changed;
}

QVector<QVUXLexer::Part> QVUXLexerVUXExpression::partsIn(int from, int to) const
{
    return parts_.run([from](const Part &part) { return part.start + part.length > from; },
                      [to](const Part &part) { return part.start < to; });
}

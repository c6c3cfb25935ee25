/*
 * Tells what a new reading of a text changed against the last one. read() has the subclass's
 * findParts() split the text, compares the result with parts_ through changedRange(), and only
 * then stores it for partsIn() to search. parts_ is private, so a lexer whose own read() does not
 * fill it needs its own partsIn() too. Colours follow the theme at the time of each call.
 */
#include "platform/widgets/codeeditor/lexers/QVUXLexer.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXThemeSettings.h"

#include <algorithm>

namespace {

QColor themed(QRgb onLight, QRgb onDark)
{
    // QColor ignores the alpha of a QRgb, so values such as 0x0057ae come out opaque.
    return QVUXResourceManager::darkMode() ? onDark : onLight;
}

} // namespace

QColor QVUXLexer::styleColor(Style style)
{
    switch (style) {
    case Style::Function:
    case Style::Keyword:
        return themed(0x0057ae, 0x6cb6ff);
    case Style::Attribute:
        return themed(0x006e28, 0x6fcf7f);
    case Style::Parameter:
        return themed(0x8a3ba8, 0xd2a8ff);
    case Style::UnknownName:
    case Style::MismatchedBracket:
    case Style::MisplacedKeyword:
        return QVUXThemeSettings::logPenColor(QVUXLogLevel::Error);
    case Style::Text:
    case Style::Bracket:
        break;
    }
    return {};
}

// These are the styles that styleColor() gives the error colour, so the two change together.
bool QVUXLexer::isError(Style style)
{
    return style == Style::UnknownName || style == Style::MismatchedBracket
           || style == Style::MisplacedKeyword;
}

QVUXLexer::Range QVUXLexer::read(const TextReader &read, int length)
{
    // Here `read` is the parameter, which hides the method; readAfterEdit() needs `this->` to
    // reach the method.
    QVector<Part> parts = findParts(read(0, length));
    const int shift = length - (parts_.isEmpty() ? 0 : parts_.last().start + parts_.last().length);
    const Range changed = changedRange(parts_, parts, shift, length);
    parts_ = std::move(parts);
    return changed;
}

QVUXLexer::Range QVUXLexer::readAfterEdit(const TextReader &read, int length, int from, int removed,
                                          int added)
{
    Q_UNUSED(from)
    Q_UNUSED(removed)
    Q_UNUSED(added)
    return this->read(read, length);
}

QVector<QVUXLexer::Part> QVUXLexer::partsIn(int from, int to) const
{
    // Both searches bisect, which needs the parts in text order without overlap. A part that ends
    // at `from` or starts at `to` is left out.
    const auto first =
        std::partition_point(parts_.cbegin(), parts_.cend(),
                             [from](const Part &part) { return part.start + part.length <= from; });
    const auto last = std::partition_point(first, parts_.cend(),
                                           [to](const Part &part) { return part.start < to; });
    return {first, last};
}

QVUXLexer::Range QVUXLexer::changedRange(const QVector<Part> &before, const QVector<Part> &after,
                                         int shift, int end, int editFrom, int editEnd)
{
    const auto same = [](const Part &a, const Part &b, int shift) {
        return a.kind == b.kind && a.length == b.length && a.start == b.start + shift;
    };
    const qsizetype common = qMin(before.size(), after.size());
    qsizetype first = 0;
    while (first < common && after[first].start + after[first].length <= editFrom
           && same(after[first], before[first], 0))
        ++first;
    // In a text that repeats itself, parts before the edit may look like those after it, moved.
    qsizetype fromEnd = 0;
    // Stopping at `common - first` keeps a part from being matched from both ends.
    while (fromEnd < common - first && after[after.size() - 1 - fromEnd].start >= editEnd
           && same(after[after.size() - 1 - fromEnd], before[before.size() - 1 - fromEnd], shift))
        ++fromEnd;
    if (first == after.size() && after.size() == before.size())
        return {0, -1};
    // Turning "1 AND 2" into "1 OR 2" gives a shift of -1: the first part matches from the front,
    // the last, moved from 6 to 5, from the end, which leaves {2, 4}.
    const int from = first < after.size() ? after[first].start : end;
    const qsizetype last = after.size() - 1 - fromEnd;
    const int to = last >= first && last >= 0 ? after[last].start + after[last].length : from;
    return {from, qMax(from, to)};
}

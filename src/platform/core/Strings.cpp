/*
 * Orders, names and tidies texts. The natural order walks both texts together, taking a run of
 * digits as one step and any other character as another; the attribute order and the default sort
 * build on it.
 */
#include "platform/core/Strings.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// ASCII digits only, unlike QChar::isDigit().
bool isDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

/// Takes the leading digits off \a text and returns them without their leading zeros.
QStringView takeNumber(QStringView &text)
{
    // "007" becomes "7" and "000" becomes empty, so zero sorts below every other number.
    const auto *end = std::find_if_not(text.begin(), text.end(), isDigit);
    const QStringView number(std::find_if(text.begin(), end, [](QChar c) { return c != '0'; }),
                             end);
    text = QStringView(end, text.end());
    return number;
}

int compareNaturally(QStringView left, QStringView right)
{
    while (!left.isEmpty() && !right.isEmpty()) {
        int order = 0;
        if (isDigit(left.front()) && isDigit(right.front())) {
            const QStringView a = takeNumber(left);
            const QStringView b = takeNumber(right);
            // Without leading zeros the longer number is the larger, so nothing is converted and
            // no length overflows: for "2" and "10" the sizes 1 and 2 decide.
            order = a.size() != b.size() ? int(a.size() - b.size()) : a.compare(b);
        } else {
            if (left.front() != right.front())
                order =
                    left.front().toCaseFolded().unicode() - right.front().toCaseFolded().unicode();
            left = left.mid(1);
            right = right.mid(1);
        }
        if (order != 0)
            return order;
    }
    // One text is used up, so the one with something left comes later: "a" before "a1".
    return int(left.size() - right.size());
}

} // namespace

bool QVUXNaturalStringCompare(const QString &left, const QString &right)
{
    const int order = compareNaturally(left, right);
    // "a01" and "A1" tie naturally. The exact comparison then decides, so only identical texts
    // count as equivalent.
    return order != 0 ? order < 0 : left < right;
}

bool QVUXAttributeStringCompare(const QString &left, const QString &right)
{
    const QLatin1String enginePrefix("vux_");
    // Exactly one has the prefix here; left comes first if that one is right.
    if (left.startsWith(enginePrefix) != right.startsWith(enginePrefix))
        return right.startsWith(enginePrefix);
    return QVUXNaturalStringCompare(left, right);
}

void QVUXSortStringList(QStringList &list, QVUXSortOrder order)
{
    if (order == QVUXSortOrder::Natural)
        std::stable_sort(list.begin(), list.end(), QVUXNaturalStringCompare);
    else
        list.sort(Qt::CaseInsensitive);
}

QString QVUXUniqueName(const QString &base, const QSet<QString> &taken)
{
    QString name = base;
    // With "Pin" and "Pin 2" taken, this stops at "Pin 3".
    for (int number = 2; taken.contains(name); ++number)
        name = base + ' ' + QString::number(number);
    return name;
}

bool QVUXIsVariableExpression(const QString &text)
{
    static const QRegularExpression reference(R"(\$\([^()]+\)|@[A-Za-z_]\w*\()");
    // Both alternatives need a "(", so the cheap search spares most plain texts the expression.
    return text.contains('(') && text.contains(reference);
}

QString QVUXMakePrompt(const QString &caption)
{
    const QString text = caption.trimmed();
    return text.isEmpty() || text.endsWith(':') || text.endsWith('?') ? text : text + ':';
}

QString QVUXReplaceNewlines(const QString &text)
{
    // Most values hold no line break: hand back the shared text without copying it.
    const auto isBreak = [](QChar c) { return c == '\n' || c == '\r'; };
    if (std::none_of(text.cbegin(), text.cend(), isBreak))
        return text;
    // The pair goes first; otherwise "\r\n" would become two blanks.
    return QString(text).replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
}

bool QVUXStringToBoolean(const QString &text)
{
    return QStringList{"yes", "true", "on", "1"}.contains(text.trimmed(), Qt::CaseInsensitive);
}

#pragma once

#include <QStringList>

#include <algorithm>

/// \file
/// Quoted lists, inline so that programs without the platform library, such as the dataset worker,
/// read and write lists alike. Use QVUXStringToList and QVUXListToString elsewhere (Lists.h).

namespace listcodec {

inline constexpr QChar kQuote = u'"';

/// The position of the separator that ends the item starting at \a start, or the text's length.
inline int itemEnd(const QString &text, int start, const QString &separator)
{
    for (int i = start; i < text.size(); ++i) {
        if (text[i] == kQuote)
            i = std::max(i, text.indexOf(kQuote, i + 1));
        else if (text[i] == separator[0] && QStringView(text).mid(i).startsWith(separator))
            return i;
    }
    return text.size();
}

/// Whether \a text is one quoted token, unlike `"a" "b"`.
inline bool isEnclosed(QStringView text)
{
    if (text.size() < 2 || text.front() != kQuote || text.back() != kQuote)
        return false;
    const QStringView inner = text.mid(1, text.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == kQuote && (++i == inner.size() || inner[i] != kQuote))
            return false;
    }
    return true;
}

inline QString unquoted(const QString &text, bool keepDoubledQuotes)
{
    if (!isEnclosed(text))
        return text;
    QString inner = text.mid(1, text.size() - 2);
    if (!keepDoubledQuotes)
        inner.replace(QLatin1String("\"\""), QLatin1String("\""));
    return inner;
}

/// Splits at the separators outside double quotes; a quote that is never closed is ordinary text.
inline QStringList split(const QString &text, const QString &separator,
                         bool keepDoubledQuotes = false, bool skipEmptyItems = false)
{
    if (text.isEmpty())
        return {};
    if (separator.isEmpty())
        return {unquoted(text, keepDoubledQuotes)};

    QStringList items;
    for (int start = 0; start <= text.size();) {
        const int end = itemEnd(text, start, separator);
        const QString item = unquoted(text.mid(start, end - start), keepDoubledQuotes);
        if (!item.isEmpty() || !skipEmptyItems)
            items.append(item);
        start = end + separator.size();
    }
    return items;
}

/// Joins with \a separator; an item that holds it or a double quote is enclosed in double quotes,
/// its own doubled, and so is the one item of a list of one empty item.
inline QString join(const QStringList &items, const QString &separator)
{
    const auto splits = [&](QChar c) { return c == kQuote || separator.contains(c); };
    QStringList tokens;
    tokens.reserve(items.size());
    for (const QString &item : items) {
        const bool wouldVanish = item.isEmpty() && items.size() == 1;
        if (wouldVanish || std::any_of(item.begin(), item.end(), splits))
            tokens.append(kQuote + QString(item).replace(kQuote, QLatin1String("\"\"")) + kQuote);
        else
            tokens.append(item);
    }
    return tokens.join(separator);
}

} // namespace listcodec

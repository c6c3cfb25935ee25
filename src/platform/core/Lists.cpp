#include "platform/core/Lists.h"

#include <algorithm>

namespace {

constexpr QChar kQuote = u'"';

/// The position of the separator that ends the item starting at \a start, or the text's length.
int itemEnd(const QString &text, int start, const QString &separator)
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
bool isEnclosed(QStringView text)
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

QString unquoted(const QString &text, QVUXSplitOptions options)
{
    if (!isEnclosed(text))
        return text;
    QString inner = text.mid(1, text.size() - 2);
    if (!options.testFlag(QVUXSplitOption::KeepDoubledQuotes))
        inner.replace(QLatin1String("\"\""), QLatin1String("\""));
    return inner;
}

} // namespace

QStringList QVUXStringToList(const QString &text, const QString &separator,
                             QVUXSplitOptions options)
{
    if (text.isEmpty())
        return {};
    if (separator.isEmpty())
        return {unquoted(text, options)};

    QStringList items;
    for (int start = 0; start <= text.size();) {
        const int end = itemEnd(text, start, separator);
        const QString item = unquoted(text.mid(start, end - start), options);
        if (!item.isEmpty() || !options.testFlag(QVUXSplitOption::SkipEmptyItems))
            items.append(item);
        start = end + separator.size();
    }
    return items;
}

QString QVUXListToString(const QStringList &items, const QString &separator)
{
    const auto splits = [&](QChar c) { return c == kQuote || separator.contains(c); };

    QStringList tokens;
    tokens.reserve(items.size());
    for (const QString &item : items) {
        const bool wouldVanish = item.isEmpty() && items.size() == 1;
        const bool quote = wouldVanish || std::ranges::any_of(item, splits);
        tokens.append(quote ? QVUXQuotifyString(item) : item);
    }
    return tokens.join(separator);
}

QStringList QVUXPathSplitter(const QString &text)
{
    return QVUXStringToList(text, " ", QVUXSplitOption::SkipEmptyItems);
}

QString QVUXPathJoiner(const QStringList &paths)
{
    QStringList present = paths;
    present.removeAll(QString());
    return QVUXListToString(present, " ");
}

QString QVUXQuotifyString(const QString &text, QVUXQuoting quoting)
{
    const auto splits = [](QChar c) { return c.isSpace() || c == kQuote || c == ',' || c == '%'; };
    if (quoting == QVUXQuoting::WhenNeeded && !text.isEmpty() && std::ranges::none_of(text, splits))
        return text;
    return kQuote + QString(text).replace(kQuote, QLatin1String("\"\"")) + kQuote;
}

QString QVUXDeQuotifyString(const QString &text)
{
    return unquoted(text, {});
}

QHash<QString, QString> QVUXNameValuePairStringListToDict(const QStringList &namesAndValues)
{
    QHash<QString, QString> dict;
    for (int i = 0; i + 1 < namesAndValues.size(); i += 2)
        dict.insert(namesAndValues[i], namesAndValues[i + 1]);
    return dict;
}

QStringList QVUXDictToStringList(const QHash<QString, QString> &dict)
{
    QStringList names = dict.keys();
    names.sort();
    QStringList list;
    for (const QString &name : std::as_const(names))
        list << name << dict[name];
    return list;
}

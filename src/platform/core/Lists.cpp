/*
 * Exports the quoting and splitting of listcodec, and builds path lists and name-value lists
 * beside it. The path functions fix the separator to one blank and drop empty items in both
 * directions. The dictionary functions pair items by position and do no quoting.
 */
#include "platform/core/Lists.h"

#include "platform/core/ListCodec.h"

#include <algorithm>

namespace {

constexpr QChar kQuote = listcodec::kQuote;

} // namespace

QStringList QVUXStringToList(const QString &text, const QString &separator,
                             QVUXSplitOptions options)
{
    return listcodec::split(text, separator, options.testFlag(QVUXSplitOption::KeepDoubledQuotes),
                            options.testFlag(QVUXSplitOption::SkipEmptyItems));
}

QString QVUXListToString(const QStringList &items, const QString &separator)
{
    return listcodec::join(items, separator);
}

QStringList QVUXPathSplitter(const QString &text)
{
    return QVUXStringToList(text, " ", QVUXSplitOption::SkipEmptyItems);
}

QString QVUXPathJoiner(const QStringList &paths)
{
    QStringList present = paths;
    // A null string equals an empty one here, so both kinds go.
    present.removeAll(QString());
    return QVUXListToString(present, " ");
}

QString QVUXPathOfValue(const QString &value)
{
    return listcodec::unquoted(value, false);
}

QString QVUXQuotifyString(const QString &text, QVUXQuoting quoting)
{
    const auto splits = [](QChar c) { return c.isSpace() || c == kQuote || c == ',' || c == '%'; };
    if (quoting == QVUXQuoting::WhenNeeded && !text.isEmpty() && std::ranges::none_of(text, splits))
        return text;
    // Doubling comes before enclosing, so say "hi" becomes "say ""hi""".
    return kQuote + QString(text).replace(kQuote, QLatin1String("\"\"")) + kQuote;
}

QString QVUXDeQuotifyString(const QString &text)
{
    return listcodec::unquoted(text, false);
}

QHash<QString, QString> QVUXNameValuePairStringListToDict(const QStringList &namesAndValues)
{
    QHash<QString, QString> dict;
    // The bound asks for a value after each name: of a, 1, b only a is stored.
    for (int i = 0; i + 1 < namesAndValues.size(); i += 2)
        dict.insert(namesAndValues[i], namesAndValues[i + 1]);
    return dict;
}

QStringList QVUXDictToStringList(const QHash<QString, QString> &dict)
{
    QStringList names = dict.keys();
    // A hash has no dependable key order; sorting gives equal dictionaries equal lists.
    names.sort();
    QStringList list;
    for (const QString &name : std::as_const(names))
        list << name << dict[name];
    return list;
}

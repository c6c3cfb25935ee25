/*
 * Cuts configuration text into pieces at "%" and "," while honouring quotes, and looks up options
 * among the pieces. splitConfig does the cutting and leaves the quotes in place; entryFields and
 * ConfigOptions build on it and strip them. ConfigOptions keeps its pieces in written order, and
 * its lookups all go through rawValues and decode only what they return.
 */
#include "platform/paramdef/keywords/ConfigText.h"

#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"

#include <cmath>

namespace ui::param::def {

namespace {

constexpr QChar kQuote = u'"';

/// The position of the quote that closes the one at @p open, or -1.
int closingQuote(const QString &text, int open)
{
    // A doubled quote belongs to the quoted text, so the search jumps over the pair: in "a""b" it
    // passes positions 2 and 3 and returns 5.
    int at = text.indexOf(kQuote, open + 1);
    while (at >= 0 && at + 1 < text.size() && text[at + 1] == kQuote)
        at = text.indexOf(kQuote, at + 2);
    return at;
}

bool opensQuote(const QChar *units, int at)
{
    return units[at] == kQuote && (at == 0 || units[at - 1] == u'%' || units[at - 1] == u',');
}

QStringList decodedItems(const QString &rawValue)
{
    QStringList items;
    // Splitting comes before decoding, so a comma that decoding produces stays inside its item.
    for (const QString &item : rawValue.split(u',', Qt::SkipEmptyParts))
        items.append(QVUXQaptDecode(item));
    return items;
}

} // namespace

QStringList splitConfig(const QString &text, QChar separator)
{
    if (text.isEmpty())
        return {};
    QStringList pieces;
    int start = 0;
    // A choice list may be megabytes long.
    const QChar *const units = text.constData();
    for (int at = 0; at < text.size(); ++at) {
        if (units[at] == separator) {
            pieces.append(text.mid(start, at - start));
            start = at + 1;
        } else if (opensQuote(units, at)) {
            // An unclosed quote yields -1; qMax then keeps the position, so the quote counts as
            // plain text and later separators still split.
            at = qMax(at, closingQuote(text, at));
        }
    }
    pieces.append(text.mid(start));
    return pieces;
}

QStringList configEntries(const QString &config)
{
    QStringList entries = splitConfig(config, u'%');
    entries.removeAll(QString());
    return entries;
}

QStringList entryFields(const QString &entry)
{
    // The outer quotes go first, as splitConfig would otherwise skip the commas between them.
    QStringList fields = splitConfig(QVUXDeQuotifyString(entry), u',');
    for (QString &field : fields)
        field = QVUXDeQuotifyString(field);
    return fields;
}

ParameterOrConstant toParameterOrConstant(const QString &text)
{
    if (text.startsWith("$[") && text.endsWith(u']'))
        return {ParameterOrConstant::Kind::Parameter, text.mid(2, text.size() - 3)};
    return {ParameterOrConstant::Kind::Constant, text};
}

std::optional<int> toInt(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<double> toDouble(const QString &text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// Empty pieces stay, because a bare key takes the piece after it as its value.
ConfigOptions::ConfigOptions(const QString &config)
    : items_(splitConfig(QVUXDeQuotifyString(config), u'%'))
{
    for (QString &item : items_)
        item = QVUXDeQuotifyString(item);
}

bool ConfigOptions::has(const QString &key) const
{
    const std::optional<QString> given = value(key);
    return given && given->compare("NO", Qt::CaseInsensitive) != 0;
}

std::optional<QString> ConfigOptions::value(const QString &key) const
{
    const QStringList values = rawValues(key);
    return values.isEmpty() ? std::nullopt : std::optional(QVUXQaptDecode(values.last()));
}

std::optional<QStringList> ConfigOptions::list(const QString &key) const
{
    const QStringList values = rawValues(key);
    return values.isEmpty() ? std::nullopt : std::optional(decodedItems(values.last()));
}

QList<QStringList> ConfigOptions::lists(const QString &key) const
{
    QList<QStringList> result;
    for (const QString &rawValue : rawValues(key))
        result.append(decodedItems(rawValue));
    return result;
}

QStringList ConfigOptions::rawValues(const QString &key) const
{
    const QString prefix = key + u':';
    QStringList values;
    for (int i = 0; i < items_.size(); ++i) {
        // The piece after a bare key is still tested as a key itself. In NO_ADD%START_ROWS:5,
        // NO_ADD gets "START_ROWS:5" and START_ROWS gets "5". A bare key at the end gets an empty
        // string.
        if (items_[i] == key)
            values.append(items_.value(i + 1));
        else if (items_[i].startsWith(prefix))
            values.append(items_[i].mid(prefix.size()));
    }
    return values;
}

} // namespace ui::param::def

/*
 * Converts a connection configuration to fields and back. Entries are told apart by their prefix,
 * and one that matches no prefix or keyword is the name of a web service.
 */
#include "platform/paramdef/guitype/NamedConnectionParser.h"

#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/keywords/ConfigText.h"

namespace ui::param::def::guitype {

namespace {

constexpr char kFormat[] = "FMT:";
constexpr char kFamily[] = "FAMILY:";
constexpr char kExclude[] = "EXCLUDE:";
constexpr char kIncludeExpand[] = "INCLUDE_EXPAND";

} // namespace

// The reset comes first because lists only grow and the flag is only ever switched on. In joined
// configurations, the last `FMT:` or `FAMILY:` wins, while services and exclusions add up.
void NamedConnectionParser::parseConfigString(const QString &config)
{
    *this = {};
    for (const QString &entry : configEntries(config)) {
        // Only the first colon separates, so the argument of `FMT:A:B` is `A:B` before decoding.
        const QString argument = QVUXQaptDecode(entry.section(u':', 1));
        if (entry.startsWith(kFormat))
            format_ = argument;
        else if (entry.startsWith(kFamily))
            formatFamily_ = argument;
        else if (entry.startsWith(kExclude))
            servicesToExclude_.append(argument);
        else if (entry == kIncludeExpand)
            includeExpand_ = true;
        else
            webServices_.append(QVUXQaptDecode(QVUXDeQuotifyString(entry)));
    }
    // Duplicates keep their first position, so joining a configuration with itself adds no
    // service.
    webServices_.removeAll(QString());
    webServices_.removeDuplicates();
    servicesToExclude_.removeDuplicates();
}

// Unset fields write no entry, so an object without settings gives an empty string.
QString NamedConnectionParser::writeConfigString() const
{
    QStringList entries;
    if (!format_.isEmpty())
        entries.append(kFormat + QVUXQaptEncode(format_));
    if (!formatFamily_.isEmpty())
        entries.append(kFamily + QVUXQaptEncode(formatFamily_));
    for (const QString &service : webServices_)
        entries.append(QVUXQaptEncode(service));
    for (const QString &service : servicesToExclude_)
        entries.append(kExclude + QVUXQaptEncode(service));
    if (includeExpand_)
        entries.append(kIncludeExpand);
    return entries.join(u'%');
}

} // namespace ui::param::def::guitype

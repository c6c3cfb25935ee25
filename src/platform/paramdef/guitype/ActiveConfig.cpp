/*
 * Splits the configuration of an active parameter into its effects on other parameters and a
 * simpler configuration that only lists the values. Each entry gives one value; its remaining
 * fields go to the disabled names or the values to set, keyed by that value.
 */
#include "platform/paramdef/guitype/ActiveConfig.h"

#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/keywords/ConfigText.h"

namespace ui::param::def::guitype {

namespace {

/// An entry that is quoted whole may write its inner quotes as \".
QString withDoubledQuotes(QString config)
{
    return config.contains("\"\\\"") ? config.replace("\\\"", "\"\"") : config;
}

QString innerEntry(const QString &shown, const QString &value, bool isLookup)
{
    // A lookup's two texts arrive decoded, so they are encoded again before the comma joins them.
    if (isLookup)
        return QVUXQaptEncode(shown) + u',' + QVUXQaptEncode(value);
    // The caller joins entries with a percent sign, so a value that holds one is quoted, as is an
    // empty value or one with quotes.
    const bool isPlain = !value.isEmpty() && !value.contains(u'%') && !value.contains(u'"');
    return isPlain ? value : QVUXQuotifyString(value);
}

} // namespace

QString processActiveCfg(const QString &name, const QString &type, const QString &config,
                         DisabledNames &disabledNames, ValuesToSet &valuesToSet)
{
    disabledNames.clear();
    valuesToSet.clear();
    const bool isLookup = type.contains("LOOKUP");

    QStringList inner;
    for (const QString &entry : configEntries(withDoubledQuotes(config))) {
        const QStringList fields = entryFields(entry);
        const QString first = fields.value(0);
        const QString value = isLookup ? QVUXQaptDecode(fields.value(1, first)) : first;
        inner.append(innerEntry(QVUXQaptDecode(first), value, isLookup));

        // The lookup creates the key even when the value disables nothing.
        QStringList &disabled = disabledNames[value];
        for (const QString &field : fields.mid(isLookup ? 2 : 1)) {
            QString target = field.section(u'=', 0, 0);
            // The field `B:=1` gives target `B`, value `1` and force; `B=1` gives the same without
            // force.
            const bool force = target.endsWith(u':');
            target.chop(force ? 1 : 0);
            // A parameter that disabled itself could never be switched back.
            if (target.isEmpty() || target == name)
                continue;
            if (field.contains(u'='))
                valuesToSet[value].insert(target, {field.section(u'=', 1), force});
            else
                disabled.append(target);
        }
    }
    return inner.join(u'%');
}

} // namespace ui::param::def::guitype

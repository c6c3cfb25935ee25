/*
 * Answers questions about parameter types, and builds, converts and takes apart their
 * configuration strings. Facts about a type come from the table of authorable types, and a type
 * missing there counts as not configurable. When a type changes, initialConfig prefers the new
 * type's default, and otherwise rewrites the old configuration if the families of both types allow
 * it.
 */
#include "authoring/userparameters/config/TypeConfiguration.h"

#include "authoring/userparameters/config/AuthorableTypes.h"

#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/formats/FormatConnections.h"
#include "platform/formats/FormatProperties.h"
#include "platform/paramdef/guitype/NamedConnectionParser.h"
#include "platform/paramdef/guitype/Type.h"

using namespace ui::param;

namespace userparameters {

namespace {

/// Types whose configurations can be made of one another.
enum class Family { File, Choice, Active, Lookup, Other };

// The order of the tests decides, as a name can match several: LOOKUP_LISTBOX is a Lookup, not a
// Choice, and a name that starts with ACTIVE is Active whatever follows.
Family familyOf(const QString &type)
{
    if (type.startsWith("ACTIVE"))
        return Family::Active;
    if (type.contains("LOOKUP"))
        return Family::Lookup;
    if (type.contains("FILE") || type.contains("DIR"))
        return Family::File;
    if (type.contains("CHOICE") || type.contains("LISTBOX"))
        return Family::Choice;
    return Family::Other;
}

QString defaultConfig(const QString &type)
{
    const AuthorableType *row = findAuthorableType(type);
    return row ? QString(QLatin1String(row->defaultConfig)) : QString();
}

QString valueOfItem(const QString &item, Family family)
{
    if (family == Family::Choice)
        return item;
    const QStringList fields = QVUXStringToList(item, ",");
    // "Metres,m" yields "m" for a lookup, and a lookup entry without a second field yields its
    // first. For an Active entry the value is the first field.
    return family == Family::Lookup ? QVUXQaptDecode(fields.value(1, fields.value(0)))
                                    : fields.value(0);
}

QString convertConfig(const QString &config, Family from, Family to)
{
    // Tested before equality, so two types of family Other pass nothing on: sharing that family
    // says nothing about their formats.
    if (from == Family::Other || to == Family::Other)
        return {};
    if (from == to)
        return config;
    if (from == Family::File || to == Family::File)
        return {};

    // The tree delimiter is set aside and put back unchanged. With P for a prefix, "P%a%b" has the
    // choices "a%b", and chopping those three characters leaves "P%".
    const QString choices = withoutTreeDelimiter(config);
    QStringList entries;
    for (const QString &item : QVUXStringToList(choices, "%")) {
        const QString value = valueOfItem(item, from);
        entries.append(to == Family::Lookup ? lookupEntry(value, value) : joinChoices({value}));
    }
    return config.chopped(choices.size()) + entries.join('%');
}

} // namespace

bool isConfigurable(const QString &type)
{
    const AuthorableType *row = findAuthorableType(type);
    return row && row->editor != ConfigEditorKind::None;
}

bool isFileType(const QString &type)
{
    const AuthorableType *row = findAuthorableType(type);
    return row && row->editor == ConfigEditorKind::FileFilters;
}

bool configIsOptional(const QString &type)
{
    const AuthorableType *row = findAuthorableType(type);
    return row && row->configOptional;
}

QString initialConfig(const QString &type, const QString &previousType,
                      const QString &previousConfig)
{
    // A default wins over the previous configuration. A type without an editor gets its default
    // even when that is empty.
    const QString config = defaultConfig(type);
    if (!config.isEmpty() || !isConfigurable(type))
        return config;
    return convertConfig(previousConfig, familyOf(previousType), familyOf(type));
}

QString withoutTreeDelimiter(const QString &config)
{
    // If no "%" follows the prefix, indexOf gives -1 and the whole text comes back.
    return config.startsWith(kTreeDelimiterPrefix) ? config.mid(config.indexOf('%') + 1) : config;
}

QString joinChoices(const QStringList &choices)
{
    QStringList words;
    for (const QString &choice : choices)
        words.append(QVUXQuotifyString(choice, QVUXQuoting::WhenNeeded));
    return words.join('%');
}

QString lookupEntry(const QString &displayName, const QString &value)
{
    return QVUXQaptEncode(displayName) + ',' + QVUXQaptEncode(value);
}

QList<QPair<QString, QString>> splitFileFilters(const QString &config)
{
    const QStringList fields = QVUXDeQuotifyString(config).split('|');
    QList<QPair<QString, QString>> filters;
    // "Text|*.txt|All|*.*" gives two filters; a last field without a partner is left out.
    for (int i = 1; i < fields.size(); i += 2)
        filters.append({fields[i - 1], fields[i]});
    return filters;
}

QString joinFileFilters(const QList<QPair<QString, QString>> &filters)
{
    // A "|" inside a field would turn every later description into a pattern.
    QStringList fields;
    // The pair is copied, as replace() changes the strings in place. "Text files" with
    // "*.txt|*.csv" becomes "Text_files|*.txt;*.csv", and splitFileFilters does not turn the
    // underscores back.
    for (auto [description, pattern] : filters)
        fields << description.replace('|', '_') << pattern.replace('|', ';');
    return fields.join('|').replace(' ', '_');
}

ConnectionConfig splitConnectionConfig(const QString &config)
{
    def::guitype::NamedConnectionParser shown;
    shown.parseConfigString(config);
    // Format and family are completed from each other; the format decides when both are given.
    if (!shown.format().isEmpty())
        shown.setFormatFamily(model::getFormatProperty(shown.format(), "FORMAT_FAMILY"));
    else if (!shown.formatFamily().isEmpty())
        shown.setFormat(model::getFormatForFamily(shown.formatFamily()));

    // The copy has to be taken before the exclusions are cleared below, or they would be lost. The
    // suffix brings its own "%", so it can be appended as it is.
    def::guitype::NamedConnectionParser hidden = shown;
    hidden.setWebServiceList({});
    shown.setServicesToExcludeList({});

    const QString hiddenText = hidden.writeConfigString();
    return {.shown = shown.writeConfigString(),
            .suffix = hiddenText.isEmpty() ? QString() : '%' + hiddenText,
            .namesServices = !shown.webServiceList().isEmpty()};
}

QString withSuffixes(QString type, bool orAttribute, bool encoded)
{
    // "_OR_ATTR" goes on before "_ENCODED": TEXT with both flags becomes TEXT_OR_ATTR_ENCODED.
    if (orAttribute && !type.contains("_OR_ATTR"))
        type += "_OR_ATTR";
    if (encoded && !def::guitype::Type::isEncodedType(type))
        type += "_ENCODED";
    return type;
}

} // namespace userparameters

/*
 * Fills a parameter's choices and settings from its configuration text, with one reader for each
 * style of configuration. Most end in readChoices, for plain values, or readLookups, for pairs of
 * shown text and value; the others first take off what is special to them. The readers append to
 * the choices and rely on fields set earlier, such as the name, type, literal type and settings.
 */
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/Parameter.h"
#include "platform/paramdef/guitype/ActiveConfig.h"
#include "platform/paramdef/keywords/ConfigReaders.h"
#include "platform/paramdef/keywords/ConfigText.h"

namespace ui::param::def {

namespace {

/// A leading VUX_DELIM entry turns a list into a tree. Returns the remaining configuration.
QString takeTreeDelimiter(Parameter &parameter, const QString &config)
{
    const QString prefix = "VUX_DELIM:";
    if (!config.startsWith(prefix))
        return config;
    // Copied before the settings are replaced, since the delimiter and the selection mode carry
    // over to the tree.
    const ListboxSettings list = parameter.settingsAs<ListboxSettings>();
    TreeSettings tree;
    tree.delimiter = list.delimiter;
    tree.singleSelection = list.singleSelection;
    tree.nodeDelimiter = QVUXQaptDecode(config.section(u'%', 0, 0).mid(prefix.size()));
    parameter.settings = tree;
    // For `VUX_DELIM:/%a%b` this leaves `a%b`, and the text between the colon and the first
    // percent sign is the node delimiter.
    return config.section(u'%', 1);
}

} // namespace

void readChoices(Parameter &parameter, const QString &config)
{
    // The literal type must be set before this call, as it decides whether values are decoded.
    const bool encoded = parameter.literalType != LiteralType::Plain;
    const QStringList entries = configEntries(config);
    parameter.choices.reserve(parameter.choices.size() + entries.size());
    for (const QString &entry : entries) {
        const QString value = QVUXDeQuotifyString(entry);
        parameter.choices.append({encoded ? QVUXQaptDecode(value) : value});
    }
}

void readLookups(Parameter &parameter, const QString &config)
{
    for (const QString &entry : configEntries(config)) {
        const QStringList fields = entryFields(entry);
        const QString shown = fields.value(0);
        // An entry with a single field uses it as both value and shown text. Unlike in
        // readChoices, decoding does not depend on the literal type.
        parameter.choices.append({.value = QVUXQaptDecode(fields.value(1, shown)),
                                  .writtenDisplay = QVUXQaptDecode(shown),
                                  .icon = fields.value(2)});
    }
}

void readActive(Parameter &parameter, const QString &config)
{
    guitype::DisabledNames disabledNames;
    guitype::ValuesToSet valuesToSet;
    // The name must be set by now, because it keeps the parameter from being its own target. Only
    // the returned configuration is used here; the two tables end with the call.
    const QString inner = guitype::processActiveCfg(parameter.name, parameter.type, config,
                                                    disabledNames, valuesToSet);
    if (parameter.is<CheckboxSettings>())
        readCheckbox(parameter, inner);
    else if (parameter.type.contains("LOOKUP"))
        readLookups(parameter, inner);
    else
        readChoices(parameter, inner);
}

void readCheckbox(Parameter &parameter, const QString &config)
{
    // The parameter must already hold CheckboxSettings, or std::get throws.
    auto &checkbox = std::get<CheckboxSettings>(parameter.settings);
    const QStringList values = splitConfig(config, u'%');
    // An entry that is not there leaves the present value: with `Yes` alone, only the checked
    // value changes.
    checkbox.checkedValue = QVUXDeQuotifyString(values.value(0, checkbox.checkedValue));
    checkbox.uncheckedValue = QVUXDeQuotifyString(values.value(1, checkbox.uncheckedValue));
}

void readEncodings(Parameter &parameter, const QString &config)
{
    // A lone star lists no names, so no choices are added.
    if (config != "*")
        readChoices(parameter, config);
}

void readRadioGroup(Parameter &parameter, const QString &config)
{
    // A first entry that reads as a number is the column count and not a choice.
    const std::optional<int> columns = toInt(config.section(u'%', 0, 0));
    readLookups(parameter, columns ? config.section(u'%', 1) : config);
    // The choices must be read first, as their number is the upper limit: `9%a%b` gives 2 columns,
    // `a%b` gives 1. The lower limit of 1 keeps the range valid without choices.
    const int mostColumns = qMax(1, parameter.choices.size());
    parameter.settings = RadioSettings{qBound(1, columns.value_or(1), mostColumns)};
}

void readListbox(Parameter &parameter, const QString &config)
{
    // The argument is evaluated before the call, so the delimiter entry is gone when the choices
    // are read.
    readChoices(parameter, takeTreeDelimiter(parameter, config));
}

void readLookupListbox(Parameter &parameter, const QString &config)
{
    readLookups(parameter, takeTreeDelimiter(parameter, config));
}

void readOrderedList(Parameter &parameter, const QString &config)
{
    // This word alone selects attributes as the source and adds no fixed choices.
    if (config == "ATTRLIST")
        parameter.choiceSettings.set(AttributeSettings{});
    else
        readChoices(parameter, config);
}

} // namespace ui::param::def

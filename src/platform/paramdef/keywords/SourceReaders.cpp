#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/Parameter.h"
#include "platform/paramdef/guitype/NamedConnectionParser.h"
#include "platform/paramdef/keywords/ConfigReaders.h"
#include "platform/paramdef/keywords/ConfigText.h"

namespace ui::param::def {

namespace {

/// Whether the pair was one of the reader's own settings, and so is no directive.
bool takeReaderSetting(ReaderValueSettings &reader, const QString &name,
                       const ParameterOrConstant &value)
{
    using Kind = ReaderValueSettings::Kind;
    if (name == "_FORMAT_OVERRIDE_") {
        reader.format = value;
    } else if (name == "VUX_READER_PROMPT") {
        reader.readerPrompt = {ParameterOrConstant::Kind::Parameter, value.text};
    } else if (name == "VUX_METAFILE") {
        reader.metafile = value.text;
    } else if (name == "VUX_READ_MODE") {
        reader.mode = toInt(value.text);
    } else if (name == "VUX_LIST" && value.text == "ATTRIBUTE_NAMES") {
        reader.kind = Kind::AttributeNames;
    } else if (name == "VUX_VALUE_MARKER" || name == "VUX_DISPLAY_MARKER") {
        auto markers = reader.markers.value_or(ReaderValueSettings::Markers{});
        (name == "VUX_VALUE_MARKER" ? markers.value : markers.display) = value.text;
        reader.markers = markers;
        reader.kind = Kind::AttributeValues;
    } else {
        return false;
    }
    return true;
}

bool takeTreeSetting(TreeSettings &tree, const QString &name, const ParameterOrConstant &value)
{
    if (name == "VUX_NODE_DELIMITER")
        tree.nodeDelimiter = QVUXQaptDecode(value.text);
    else if (name == "VUX_PARENTS_AS_LEAVES")
        tree.showParentsAsLeaves = value.text == "YES";
    else if (name == "VUX_EXPAND_ROOT")
        tree.rootsToExpand.append(value);
    else if (name == "VUX_EXPAND_DEPTH")
        tree.expandDepth = toInt(value.text);
    else if (name == "VUX_DEFAULT_FILTER")
        tree.defaultFilter = value;
    else
        return false;
    return true;
}

DynamicObjectBrowserSettings::SelectableKinds selectableKinds(const ConfigOptions &options)
{
    using Kind = DynamicObjectBrowserSettings::SelectableKind;
    const QString mode = options.text("MODE");
    DynamicObjectBrowserSettings::SelectableKinds kinds;
    kinds.setFlag(Kind::File, mode != "FOLDERS_ONLY");
    kinds.setFlag(Kind::Folder, mode == "FOLDERS_ONLY" || mode == "FILES_AND_FOLDERS");
    kinds.setFlag(Kind::ExplicitSelection, options.has("EXPLICIT_SELECTION"));
    return kinds;
}

} // namespace

void readAttributes(Parameter &parameter, const QString &config)
{
    const ConfigOptions options(config);
    parameter.choiceSettings.edit<AttributeSettings>().showIcon = !options.has("NO_ICON");
    parameter.expressionSettings.sourcePorts = options.list("SOURCE_PORTS").value_or(QStringList());
    if (parameter.is<DropdownSettings>() && options.has("ALLOW_NEW"))
        parameter.settings = TextSettings{.trimWhitespace = true};
}

void readExposedAttributes(Parameter &parameter, const QString &config)
{
    const QStringList entries = configEntries(config);
    parameter.choiceSettings.set(ExposableFormatAttributeSettings{
        QVUXDeQuotifyString(entries.value(0)), entries.value(1) != "WRITER"});
}

void readConnection(Parameter &parameter, const QString &config)
{
    guitype::NamedConnectionParser parser;
    parser.parseConfigString(config);
    const bool isDatabase = parameter.choiceSettings.is<DbConnectionSettings>()
                            || !parser.format().isEmpty() || !parser.formatFamily().isEmpty();
    if (isDatabase) {
        parameter.choiceSettings.set(
            DbConnectionSettings{parser.format(), parser.formatFamily(), parser.includeExpand()});
    } else {
        parameter.choiceSettings.set(
            WebConnectionSettings{parser.webServiceList(), parser.servicesToExcludeList()});
    }
}

void readCoordinateSystem(Parameter &parameter, const QString &config)
{
    parameter.choiceSettings.edit<CoordinateSystemSettings>().readFromFeature =
        ConfigOptions(config).has("READ_FROM_FEATURE");
}

void readTransformation(Parameter &parameter, const QString &config)
{
    const ConfigOptions options(config);
    auto &transformation = parameter.choiceSettings.edit<GeometryTransformationSettings>();
    transformation.source = options.text("SOURCE");
    transformation.destination = options.text("DEST");
}

void readFormatPick(Parameter &parameter, const QString &config)
{
    const bool automated = ConfigOptions(config).has("AUTOMATED_TRANSLATION");
    if (parameter.choiceSettings.is<ReaderSettings>())
        parameter.choiceSettings.set(ReaderSettings{automated});
    else
        parameter.choiceSettings.set(WriterSettings{automated});
}

void readReaderValues(Parameter &parameter, const QString &config)
{
    auto &reader = parameter.choiceSettings.edit<ReaderValueSettings>();
    const QStringList fields = QVUXSdfStringToList(config, ",");
    if (!fields.value(0).isEmpty())
        reader.dataset = toParameterOrConstant(fields.first());

    TreeSettings tree;
    for (int i = 1; i < fields.size(); i += 2) {
        const QString &name = fields[i];
        const ParameterOrConstant value = toParameterOrConstant(fields.value(i + 1));
        if (!name.isEmpty() && !takeReaderSetting(reader, name, value)
            && !takeTreeSetting(tree, name, value))
            reader.extraDirectives.append({name, value});
    }

    const auto *list = parameter.settingsIf<ListboxSettings>();
    if (list && !tree.nodeDelimiter.isEmpty()) {
        tree.delimiter = list->delimiter;
        tree.singleSelection = list->singleSelection;
        parameter.settings = tree;
    }
}

void readObjectBrowser(Parameter &parameter, const QString &config)
{
    using Argument = DynamicObjectBrowserSettings::Argument;
    const ConfigOptions options(config);
    auto &browser = parameter.choiceSettings.edit<DynamicObjectBrowserSettings>();
    browser.serviceName = options.text("SERVICE");
    browser.moduleName = options.text("MODULE");
    browser.itemIcon = options.text("ITEM_ICON");
    browser.containerIcon = options.text("CONTAINER_ICON");
    browser.selectableKinds = selectableKinds(options);
    browser.returnIdentifiers = !options.has("RETURN_URLS");
    browser.searchable = !options.has("NO_SEARCH");
    browser.useCaptionAsNoun = options.has("CAPTION_AS_NOUN");
    browser.multiSelect = options.has("MULTI_SELECT");
    for (const QString &name : options.list("LINKED").value_or(QStringList()))
        browser.browserArguments.append({name, {}, Argument::Kind::Linked});
    for (const QStringList &pair : options.lists("FIXED"))
        browser.browserArguments.append({pair.value(0), pair.value(1), Argument::Kind::Fixed});
}

} // namespace ui::param::def

#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/Parameter.h"
#include "platform/paramdef/keywords/ConfigReaders.h"
#include "platform/paramdef/keywords/ConfigText.h"

namespace ui::param::def {

namespace {

/// Each neighbouring feature adds a copy of every attribute name to the editor's lists.
constexpr int kMostNeighbours = 1000;

TextSettings &textSettings(Parameter &parameter)
{
    return std::get<TextSettings>(parameter.settings);
}

} // namespace

void readText(Parameter &parameter, const QString &config)
{
    const ConfigOptions options(config);
    TextSettings &text = textSettings(parameter);
    text.showInlineEditor = options.has("VUX_INLINE");
    text.showArithmeticEditor |= options.has("VUX_SUPPORTSNUMERIC");
    if (options.text("VUX_SYNTAX") == "JSON")
        text.editor = TextSettings::Editor::Json;

    ExpressionSettings &expression = parameter.expressionSettings;
    expression.sourcePorts = options.list("SOURCE_PORTS").value_or(QStringList());
    const std::optional<int> prior = options.number("PRIOR_FEATURES");
    const std::optional<int> subsequent = options.number("SUBSEQUENT_FEATURES");
    if (prior || subsequent) {
        expression.priorFeatures = qBound(0, prior.value_or(0), kMostNeighbours);
        expression.subsequentFeatures = qBound(0, subsequent.value_or(0), kMostNeighbours);
    }
}

void readRegex(Parameter &parameter, const QString &config)
{
    const ConfigOptions options(config);
    RegexSettings regex;
    regex.caseSensitiveAlways = options.has("CASE_SENSITIVE_ALWAYS");
    if (const std::optional<QString> companion = options.value("FIND_MODE"))
        regex.findMode = *companion;
    else
        regex.findMode = options.has("CONTAINS");
    for (const QStringList &link : options.lists("REGEX_WHEN"))
        regex.modeLinks.append({link.value(0), link.value(1)});
    textSettings(parameter).editorSettings = regex;
}

void readSql(Parameter &parameter, const QString &config)
{
    SqlTableSource source;
    for (const QString &part : QVUXDeQuotifyString(config).split(u';')) {
        const QString key = part.section(u',', 0, 0);
        const QString value = QVUXQaptDecode(part.section(u',', 1));
        if (key == "MODE" && value == "WHERE")
            source.mode = SqlTableSource::Mode::WhereClause;
        else if (key == "FORMAT")
            source.format = value;
        else if (key == "DATASET")
            source.dataset = value;
        else if (key == "CONNECTION_PARAMS")
            source.parameters = QVUXNameValuePairStringListToDict(QVUXSdfStringToList(value, ","));
        else if (key == "START_TABLE")
            source.initialTable = value;
    }
    textSettings(parameter).editorSettings = source;
}

void readUrl(Parameter &parameter, const QString &config)
{
    UrlSettings url;
    for (const QString &entry : configEntries(config))
        url.schemes.append(QVUXDeQuotifyString(entry));
    textSettings(parameter).editorSettings = url;
}

void readWebSocket(Parameter &parameter, const QString &config)
{
    readText(parameter, config);
    const ConfigOptions options(config);
    textSettings(parameter).editorSettings =
        WebSocketSettings{options.has("SHOW_PREAMBLES"), options.has("SHOW_MESSAGES")};
}

void readXQuery(Parameter &parameter, const QString &config)
{
    readText(parameter, config);
    const ConfigOptions options(config);
    textSettings(parameter).editorSettings =
        XQueryEditorSettings{.queryFunctions = options.has("QUERY_FUNCTIONS"),
                             .processFunctions = options.has("PROCESS_FUNCTIONS"),
                             .updateFunctions = options.has("UPDATE_FUNCTIONS"),
                             .sampleGenerator = options.has("SAMPLE_GENERATOR"),
                             .noBraces = options.has("NO_BRACES"),
                             .geometryFunctions = options.has("GEOMETRY_FUNCTIONS"),
                             .jsonAttributes = options.has("JSON_ATTRIBUTES")};
}

} // namespace ui::param::def

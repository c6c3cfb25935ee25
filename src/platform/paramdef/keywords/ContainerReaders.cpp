/*
 * Fills the settings of parameters that contain other parameters: groups, tables, sets of
 * parameters, and the reader, writer and authenticator prompts. Groups and parameter sets are read
 * entry by entry, the prompts as plain options. A table is read in two parts, first the leading
 * options and then the column definitions. Its columns must be complete before the options are
 * applied, since column numbers are checked against the column count.
 */
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/Form.h"
#include "platform/paramdef/Parser.h"
#include "platform/paramdef/guitype/GuiLine.h"
#include "platform/paramdef/keywords/ConfigReaders.h"
#include "platform/paramdef/keywords/ConfigText.h"

#include <QSet>

#include <algorithm>

namespace ui::param::def {

namespace {

constexpr int kMostGridColumns = 32;
constexpr int kMostStartRows = 100;

/// Only the words that a table knows are options; any other leading piece is a heading, capitals
/// or not.
bool isTableOption(const QString &piece)
{
    // Only the text before the first colon is compared, so START_ROWS:5 matches. A table option
    // has to carry its value after a colon: in START_ROWS%5 the "5" would end the options and
    // become the first heading.
    static const QSet<QString> options{
        "ROW_DELIM",        "COL_DELIM",      "COL_DISPLAY_ORDER", "HIDE_COLS",
        "AUTO_NUMBER_COLS", "DISCLOSURE_COL", "STRETCH_COL",       "NO_LABEL",
        "NO_HEADINGS",      "NO_ADD",         "NO_MOVE",           "NO_RESIZE",
        "IN_DIALOG",        "START_ROWS",     "NO_VALIDATION",     "EXPLICIT_SUPPORTED_VALUES",
        "MIME_TYPE",        "IMPORT",         "IMPORT_EMPTY",      "IMPORT_ATTRIBUTE",
        "HAS_DEFAULTS"};
    return options.contains(piece.section(u':', 0, 0));
}

char delimiter(const ConfigOptions &options, const QString &key)
{
    // A backslash followed by n or t stands for a line feed or a tab.
    const QString text = options.text(key).replace("\\n", "\n").replace("\\t", "\t");
    // toLatin1 returns 0 for a character outside Latin-1, and where char is signed it is negative
    // above 127. Such a character, a quote, or text that is not exactly one character long gives a
    // space instead.
    const bool usable = text.size() == 1 && text[0] != u'"' && text[0].toLatin1() > 0;
    return usable ? text[0].toLatin1() : ' ';
}

/// The distinct column numbers that the option @p key lists.
QList<int> columnNumbers(const ConfigOptions &options, const QString &key, int columnCount)
{
    QList<int> numbers;
    QSet<int> seen;
    // The written order is kept, and whatever is not a new, existing column is dropped: with three
    // columns, 2,0,2,9,x gives 2 and 0.
    for (const QString &item : options.list(key).value_or(QStringList())) {
        const int number = toInt(item).value_or(-1);
        if (number >= 0 && number < columnCount && !seen.contains(number)) {
            seen.insert(number);
            numbers.append(number);
        }
    }
    return numbers;
}

std::optional<int> columnNumber(const ConfigOptions &options, const QString &key, int columnCount)
{
    const QList<int> numbers = columnNumbers(options, key, columnCount);
    return numbers.isEmpty() ? std::nullopt : std::optional(numbers.first());
}

Parameter tableColumn(const QString &heading, const QString &definition, int number)
{
    // A column that does not parse stays as text, or the cells after it would shift.
    guitype::Type type = guitype::readGuiLine(definition, nullptr)
                             .value_or(guitype::Type("STRING", guitype::Flag::Optional));
    // The number is the count of columns already in the table, so an unnamed first column becomes
    // COLUMN_0.
    if (type.getName().isEmpty())
        type.setName(QString("COLUMN_%1").arg(number));
    type.setDescription(heading);
    return Parameter::fromGuiType(type);
}

/// The default of a lookup column may be given by its shown text.
QString columnDefault(const Parameter &column, const QString &text)
{
    const auto hasValue = [&](const ChoiceElement &choice) { return choice.value == text; };
    // A stored value wins over a shown text. If value 1 is shown as Red, the default Red becomes
    // 1, while 1 stays as it is. Text that matches neither is returned unchanged.
    if (std::none_of(column.choices.begin(), column.choices.end(), hasValue)) {
        for (const ChoiceElement &choice : column.choices) {
            if (choice.display() == text)
                return choice.value;
        }
    }
    return text;
}

void readColumns(TableSettings &table, const QStringList &pieces, bool hasDefaults)
{
    // Pieces come as heading and definition, with a default as third when HAS_DEFAULTS is given.
    // Name%STRING%x%Size%INT%5 is two columns with defaults x and 5, but three columns without
    // that option. A heading left without a definition at the end is passed over.
    for (int i = 0; i + 1 < pieces.size(); i += hasDefaults ? 3 : 2) {
        Parameter column = tableColumn(QVUXDeQuotifyString(pieces[i]),
                                       QVUXDeQuotifyString(pieces[i + 1]), table.columns.size());
        // The last column may leave out its default, since value() gives an empty string past the
        // end. Without HAS_DEFAULTS this piece is already the next heading, hence the test of
        // hasDefaults.
        if (const QString text = QVUXDeQuotifyString(pieces.value(i + 2));
            hasDefaults && !text.isEmpty())
            column.defaultValue = columnDefault(column, text);
        table.addColumn(column);
    }
}

void readColumnOptions(TableSettings &table, const ConfigOptions &options)
{
    const int count = table.columns.size();
    // The numbers are distinct and in range, so a list as long as the column count names each
    // column once. With three columns 2,0,1 is taken, while 2,0 and 2,0,0 leave the order as it
    // was.
    if (const QList<int> order = columnNumbers(options, "COL_DISPLAY_ORDER", count);
        order.size() == count)
        table.columnDisplayOrder = order;
    table.columnsToHide = columnNumbers(options, "HIDE_COLS", count);
    table.autoNumberColumns = columnNumbers(options, "AUTO_NUMBER_COLS", count);
    table.disclosureColumn = columnNumber(options, "DISCLOSURE_COL", count);
    table.stretchColumn = columnNumber(options, "STRETCH_COL", count);
}

void readImportOptions(TableSettings &table, const ConfigOptions &options)
{
    // Giving IMPORT is what enables the import; its items only choose the sources.
    // IMPORT:DATASET_NAMES,CACHE_VALUES sets the first and the last of the four flags and clears
    // the other two.
    if (const std::optional<QStringList> sources = options.list("IMPORT")) {
        table.importEnabled = true;
        table.datasetImportNames = sources->contains("DATASET_NAMES");
        table.datasetImportValues = sources->contains("DATASET_VALUES");
        table.cacheImportNames = sources->contains("CACHE_NAMES");
        table.cacheImportValues = sources->contains("CACHE_VALUES");
    }
    table.importEmptyValues = options.has("IMPORT_EMPTY");
    table.defaultAttributeParameter = options.text("IMPORT_ATTRIBUTE");
}

void readTableOptions(TableSettings &table, const ConfigOptions &options)
{
    // An absent option still overwrites its setting here, a delimiter with a space for instance.
    // Only START_ROWS falls back to the value that the table already holds.
    table.rowDelimiter = delimiter(options, "ROW_DELIM");
    table.columnDelimiter = delimiter(options, "COL_DELIM");
    table.showLabel = !options.has("NO_LABEL");
    table.showHeadings = !options.has("NO_HEADINGS");
    table.inlineTable = !options.has("IN_DIALOG");
    table.allowAdd = !options.has("NO_ADD");
    table.allowRowMove = !options.has("NO_MOVE");
    table.allowResize = !options.has("NO_RESIZE");
    // START_ROWS:0 gives 1 row and START_ROWS:500 gives 100.
    table.rowsToStart =
        qBound(1, options.number("START_ROWS").value_or(table.rowsToStart), kMostStartRows);
    table.excludeFromDialogValidation = options.has("NO_VALIDATION");
    table.explicitSupportedValues = options.has("EXPLICIT_SUPPORTED_VALUES");
    table.mimeType = options.text("MIME_TYPE");
}

} // namespace

void readGroup(Parameter &parameter, const QString &config)
{
    auto &group = std::get<GroupSettings>(parameter.settings);
    for (const QString &entry : configEntries(config)) {
        const QStringList fields = entryFields(entry);
        const QString name = fields.value(0);
        if (name == kDisclosureClosed || name == kDisclosureOpen) {
            group.initiallyClosed = name == kDisclosureClosed;
        } else if (name.startsWith("COLUMNS:")) {
            // Text that is not a number converts to 0 and so ends up as 1 column.
            group.gridColumns = qBound(1, name.section(u':', 1).toInt(), kMostGridColumns);
        } else if (!name.isEmpty() && name != parameter.name) {
            // A group that lists its own name does not become its own child.
            group.children.append(name);
            // In a radio group an entry such as NAME,value also adds a choice, which ties the
            // decoded value to the parameter that it selects.
            if (group.isRadioParameter && fields.size() > 1)
                parameter.choices.append(
                    {.value = QVUXQaptDecode(fields[1]), .parameterName = name});
        }
    }
    group.children.removeDuplicates();
}

void readTable(Parameter &parameter, const QString &config)
{
    const QStringList pieces = splitConfig(config, u'%');
    // Options end at the first piece that is not one, and a later piece that looks like an option
    // belongs to the columns. NO_ADD%START_ROWS:5%Name%STRING has two options and then one column.
    const int optionCount =
        int(std::find_if_not(pieces.begin(), pieces.end(), isTableOption) - pieces.begin());
    const ConfigOptions options(pieces.mid(0, optionCount).join(u'%'));

    auto &table = editSettings<TableSettings>(parameter.settings);
    readColumns(table, pieces.mid(optionCount), options.has("HAS_DEFAULTS"));
    // A configuration of options alone, such as NO_HEADINGS, still gives a table with one column,
    // headed by the parameter's prompt.
    if (table.columns.isEmpty())
        table.addColumn(tableColumn(parameter.prompt, "STRING_ENCODED", 0));
    readColumnOptions(table, options);
    readImportOptions(table, options);
    readTableOptions(table, options);
}

void readParameterSets(Parameter &parameter, const QString &config)
{
    struct WrittenSet
    {
        QString name;
        QStringList lines;
    };
    // Sets are collected first and built after the loop, because CONTROL and FILE may follow the
    // sets they apply to. In SET:a%LINE%SET:b%FILE:x%CONTROL:m both sets get the control m, but
    // only b, which has no lines, gets the reference x.
    QList<WrittenSet> written;
    QString control;
    QString reference;
    for (const QString &entry : configEntries(config)) {
        const QString argument = QVUXQaptDecode(entry.section(u':', 1));
        if (entry.startsWith("CONTROL:")) {
            control = argument;
        } else if (entry.startsWith("FILE:")) {
            reference = argument;
        } else if (entry.startsWith("SET:")) {
            written.append({argument, {}});
        } else {
            // Lines before the first SET go into a set without a name.
            if (written.isEmpty())
                written.append(WrittenSet{});
            written.last().lines.append(QVUXDeQuotifyString(entry));
        }
    }
    // A FILE entry alone still needs one set to carry its reference.
    if (written.isEmpty() && !reference.isEmpty())
        written.append(WrittenSet{});

    auto &multi = std::get<MultiSettings>(parameter.settings);
    for (const WrittenSet &set : qAsConst(written)) {
        multi.sets.append({set.name, std::make_shared<const Form>(parseForm(set.lines)),
                           set.lines.isEmpty() ? reference : QString(), control});
    }
}

void readFormatPrompt(Parameter &parameter, const QString &config)
{
    const ConfigOptions options(config);
    // The whole structure is replaced, so a flag that is not given ends up false, except
    // useSessionDefaults, which is on unless NO_SESSION_DEFAULTS is given. The two lists stay
    // without a value when their option is absent, which differs from an empty list.
    std::get<MultiSettings>(parameter.settings).formatPrompt = {
        .connectionSettingsOnly = options.has("CONNECTION_ONLY"),
        .noCoordinateSystem = options.has("NO_COORDSYS"),
        .connectToForm = options.has("USER_PARAMETERS"),
        .noGroupBox = options.has("NO_GROUP_BOX"),
        .noSpatialSettings = options.has("NO_SPATIAL"),
        .multipleDatasets = options.has("MULTIPLE_DATASETS"),
        .allowAttributes = options.has("ALLOW_ATTRIBUTES"),
        .useSessionDefaults = !options.has("NO_SESSION_DEFAULTS"),
        .forcedFormats = options.list("FORMATS"),
        .hiddenSettings = options.list("HIDE_SETTINGS")};
}

void readAuthenticator(Parameter &parameter, const QString &config)
{
    std::get<MultiSettings>(parameter.settings).authenticator.title =
        ConfigOptions(config).text("CONTAINER_TITLE");
}

} // namespace ui::param::def

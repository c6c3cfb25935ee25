/*
 * Turns GDAL's list of open options into the CsvOptions that CsvLayer works from.
 * fromOpenOptions() reads each option by name through small helpers that supply the default and
 * convert the text. number() and character() throw DatasetError for a value they cannot use, while
 * flag() and emptyValuesFrom() settle on a fallback. Some defaults come from options read before,
 * so the order of those lines matters.
 */
#include "vux/gdal/csv/CsvOptions.h"

#include "platform/core/QaptCodec.h"
#include "vux/gdal/DatasetError.h"

#include <cpl_string.h>

namespace vuxgdal::csv {
namespace {

// An option that is absent and one that is empty both give an empty string.
QString option(char **options, const char *name)
{
    return QString::fromUtf8(CSLFetchNameValueDef(options, name, ""));
}

bool flag(char **options, const char *name, bool byDefault)
{
    const QString value = option(options, name);
    // Only YES, in any case, turns a flag on; "TRUE" or "1" turns it off even where the default is
    // on.
    return value.isEmpty() ? byDefault : value.compare("YES", Qt::CaseInsensitive) == 0;
}

int number(char **options, const char *name, int byDefault)
{
    const QString value = option(options, name).trimmed();
    if (value.isEmpty())
        return byDefault;
    bool isNumber = false;
    const int n = value.toInt(&isNumber);
    if (!isNumber || n < 0)
        throw DatasetError(QString("The setting %1 is not a line number or count: '%2'.")
                               .arg(QString::fromLatin1(name), value));
    return n;
}

// AUTO gives an empty delimiter, as an unset option does, and CsvLayer then detects one. Text that
// is no known name is taken as the delimiter itself.
QString delimiterNamed(const QString &value)
{
    static const QList<std::pair<QString, QString>> kNames{
        {"COMMA", ","}, {"SEMICOLON", ";"}, {"TAB", "\t"}, {"\\t", "\t"},
        {"SPACE", " "}, {"PIPE", "|"},      {"AUTO", ""}};
    for (const auto &[name, delimiter] : kNames) {
        if (value.compare(name, Qt::CaseInsensitive) == 0)
            return delimiter;
    }
    return value;
}

QChar character(char **options, const char *name, QChar byDefault)
{
    // Absent and empty differ here, which option() cannot tell: absent takes the default, while
    // empty, like NONE, means no character at all.
    if (!CSLFetchNameValue(options, name))
        return byDefault;
    const QString value = option(options, name);
    if (value.compare("NONE", Qt::CaseInsensitive) == 0)
        return {};
    // This test has to follow the one for NONE, which is itself longer than one character.
    if (value.size() > 1)
        throw DatasetError(
            QString("The setting %1 must be a single character.").arg(QString::fromLatin1(name)));
    return value.isEmpty() ? QChar() : value[0];
}

/// Entries joined by ";", each of three encoded parts joined by ",". Other entries are skipped.
QList<SchemaEntry> schemaFrom(const QString &text)
{
    QList<SchemaEntry> entries;
    for (const QString &entry : text.split(';')) {
        // The text is split before its parts are decoded, so a separator that is encoded within a
        // name does not break the entry. Parts after the third are ignored.
        const QStringList parts = entry.split(',');
        if (parts.size() < 3 || parts[0].isEmpty())
            continue;
        entries.append({qapt::decode(parts[0]), qapt::decode(parts[1]),
                        qapt::decode(parts[2]).compare("YES", Qt::CaseInsensitive) == 0});
    }
    return entries;
}

// Any other value, an unset one included, counts as Empty.
EmptyValues emptyValuesFrom(const QString &value)
{
    if (value.compare("NULL", Qt::CaseInsensitive) == 0)
        return EmptyValues::Null;
    if (value.compare("MISSING", Qt::CaseInsensitive) == 0)
        return EmptyValues::Missing;
    return EmptyValues::Empty;
}

} // namespace

CsvOptions CsvOptions::fromOpenOptions(char **options)
{
    CsvOptions o;
    o.delimiter = delimiterNamed(option(options, "DELIMITER"));
    o.skipDuplicateDelimiters = flag(options, "SKIP_DUPLICATE_DELIMITERS", false);
    o.qualifier = character(options, "FIELD_QUALIFIER_CHARACTER", '"');
    // By default the qualifier escapes itself, so a changed qualifier changes the escape with it,
    // and NONE removes both.
    o.escape = character(options, "FIELD_QUALIFIER_ESCAPE_CHARACTER", o.qualifier);
    o.fieldNamesLine = number(options, "FIELD_NAMES_LINE", 1);
    o.dataStartLine = std::max(number(options, "DATA_START_LINE", o.fieldNamesLine + 1), 1);
    if (const QString encoding = option(options, "ENCODING"); !encoding.isEmpty())
        o.encoding = encoding;
    o.trimNameQualifiers = flag(options, "TRIM_FIELD_NAME_QUALIFIERS", true);
    o.trimValueQualifiers = flag(options, "TRIM_FIELD_VALUE_QUALIFIERS", true);
    o.enforceStrictSchema = flag(options, "ENFORCE_STRICT_SCHEMA", false);
    o.caseSensitiveNames = flag(options, "CASE_SENSITIVE_FIELD_NAMES", true);
    o.emptyValues = emptyValuesFrom(option(options, "READ_EMPTY_VALUES_AS"));
    // The default is the one that CsvOptions itself sets; CsvLayer takes 0 as no limit.
    o.scanMaxRows = number(options, "SCAN_MAX_ROWS", o.scanMaxRows);
    o.scanTypes = flag(options, "SCAN_TYPES", false);
    o.scanAdditionalFields = flag(options, "SCAN_ADDITIONAL_FIELDS", false);
    o.dateFormat = option(options, "DATE_INPUT_FORMAT");
    // The controller keeps a scanned schema in SCHEMA too; only the user's own replaces the file's.
    if (flag(options, "USE_CUSTOM_SCHEMA", false))
        o.schema = schemaFrom(option(options, "SCHEMA"));
    o.featureTypeName = option(options, "FEATURE_TYPE_NAME");
    o.xField = option(options, "X_FIELD");
    o.yField = option(options, "Y_FIELD");
    o.wktField = option(options, "WKT_FIELD");
    return o;
}

} // namespace vuxgdal::csv

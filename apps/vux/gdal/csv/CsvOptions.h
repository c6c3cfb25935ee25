#pragma once

#include <QString>
#include <QStringList>

namespace vuxgdal::csv {

/// An attribute of a schema that the user wrote: its name, its type in the format's words and
/// whether it is read at all.
struct SchemaEntry
{
    QString name;
    QString type;
    bool isRead = true;
};

/// How the values of empty fields are read.
enum class EmptyValues { Empty, Null, Missing };

/// The reader's settings, as its open options give them. Lines are counted from 1.
struct CsvOptions
{
    QString delimiter; ///< empty: guessed from the field-names line, or the first line of data
    bool skipDuplicateDelimiters = false;
    QChar qualifier = '"';  ///< null: none
    QChar escape = '"';     ///< doubled qualifier when it is the qualifier itself
    int fieldNamesLine = 1; ///< 0: the file has none
    int dataStartLine = 2;
    QString encoding = "UTF-8";
    bool trimNameQualifiers = true;
    bool trimValueQualifiers = true;
    bool enforceStrictSchema = false;
    bool caseSensitiveNames = true;
    EmptyValues emptyValues = EmptyValues::Empty;
    int scanMaxRows = 1000; ///< 0: all
    bool scanTypes = false;
    bool scanAdditionalFields = false;
    QString dateFormat;        ///< Qt's notation; empty for ISO 8601
    QList<SchemaEntry> schema; ///< empty: the file's own
    QString featureTypeName;   ///< empty: the file's base name
    QString xField, yField, wktField;

    /// Throws DatasetError for a value that makes no sense.
    static CsvOptions fromOpenOptions(char **options);
};

} // namespace vuxgdal::csv

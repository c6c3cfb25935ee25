/*
 * Reads small CSV files through the CSV2 format under different settings and compares names, types
 * and values with what the text of the file should give. A test writes its file first and then
 * reads it as often as it has settings to try, each time with a new command. Names and types come
 * from schemaOf, values of one column from column, and the log of a read that has to fail from
 * failureOf. Settings are flat lists in which a name is followed by its value, so further settings
 * can be appended to a shared list.
 */
#include "Reading.h"

#include "support/Datasets.h"

#include <QFile>

using namespace vuxtest;
using List = QStringList;

namespace {

// Returns a value, so it can only use EXPECT. After a failed read value(0) gives an empty schema,
// and the comparison in the test fails instead of the process.
QVUXReadAllSchemaCommandSchema schemaOf(const QString &dataset, const List &settings = {})
{
    const auto command = makeRead<QVUXReadAllSchemaCommand>(
        "CSV2", dataset, settings, QVUXReadAllSchemaCommand::AttributeTypes);
    EXPECT_EQ(finish(command), kStatusSuccess) << logOf(command);
    return command->schemas().value(0);
}

/// Names on line 3 after two lines of notes, ";" between fields, a qualified delimiter, an empty
/// value, and Latin-1 text.
QString writeSurvey()
{
    return writeFile("survey.csv", "Survey of 2026\n"
                                   "\"unbalanced notes\n"
                                   "id;name;note\n"
                                   "1;M\xfcller;\"a;b\"\n"
                                   "2;;\"say \"\"hi\"\"\"\n");
}

// ENCODING has to stay the last pair, because a test below takes the first six entries to leave it
// out.
const List kSurvey{"DELIMITER",       "SEMICOLON", "FIELD_NAMES_LINE", "3",
                   "DATA_START_LINE", "4",         "ENCODING",         "ISO-8859-1"};

TEST(CsvReading, NamesLineDataLineDelimiterQualifiersAndEncoding)
{
    const QString survey = writeSurvey();
    EXPECT_EQ(schemaOf(survey, kSurvey).attributeNames, List({"id", "name", "note"}));
    EXPECT_EQ(column("name", "CSV2", survey, kSurvey), List({QString::fromUtf8("Müller"), ""}));
    EXPECT_EQ(column("note", "CSV2", survey, kSurvey), List({"a;b", "say \"hi\""}));
    // Untrimmed values are the raw text of the field, with the outer quotes and the doubled ones
    // inside.
    EXPECT_EQ(column("note", "CSV2", survey, kSurvey + List{"TRIM_FIELD_VALUE_QUALIFIERS", "NO"}),
              List({"\"a;b\"", "\"say \"\"hi\"\"\""}));
    // A null QString compares equal to an empty one, so only isNull can tell the two apart.
    EXPECT_TRUE(column("name", "CSV2", survey, kSurvey + List{"READ_EMPTY_VALUES_AS", "NULL"})
                    .value(1)
                    .isNull());
    EXPECT_EQ(column("id", "CSV2", survey, kSurvey + List{"DELIMITER", "AUTO"}), List({"1", "2"}));
    EXPECT_EQ(column("n", "CSV2", writeFile("mid.csv", "x\nn\n1\n"),
                     {"FIELD_NAMES_LINE", "2", "DATA_START_LINE", "1"}),
              List({"x", "1"}));

    // Holds a quote escaped by a backslash and a line break inside a qualified value.
    const QString escaped = writeFile("escaped.csv", "a,b\n\"x\\\"y\",\"two\nlines\"\n");
    EXPECT_EQ(column("a", "CSV2", escaped, {"FIELD_QUALIFIER_ESCAPE_CHARACTER", "\\"}),
              List("x\"y"));
    EXPECT_EQ(column("b", "CSV2", escaped, {"FIELD_QUALIFIER_ESCAPE_CHARACTER", "\\"}),
              List("two\nlines"));

    // A value left open runs to the end of the file, and the record keeps its other fields.
    const QString open = writeFile("open.csv", "a,b\n1,2\n3,\"four\nfive\n");
    EXPECT_EQ(column("a", "CSV2", open), List({"1", "3"}));
    EXPECT_EQ(column("b", "CSV2", open), List({"2", "four\nfive"}));
    // The opening quote is kept, as there is no closing one to pair it with. The line break that
    // ends the file is not part of the value.
    EXPECT_EQ(column("b", "CSV2", open, {"TRIM_FIELD_VALUE_QUALIFIERS", "NO"}),
              List({"2", "\"four\nfive"}));
}

TEST(CsvReading, AWrongEncodingFailsWithTheLineThatShowsIt)
{
    const QString log = failureOf("CSV2", writeSurvey(), kSurvey.mid(0, 6));
    EXPECT_TRUE(log.contains("Line 4 is not UTF-8 text")) << log;
    EXPECT_TRUE(failureOf("CSV2", writeSurvey(), {"ENCODING", "NO-SUCH"}).contains("unknown"));
}

TEST(CsvReading, TypesComeFromAScanOfAtMostTheScanLimit)
{
    // "n" has a value above 2147483647, "r" turns to text in row 3, "d" has an empty value there,
    // and "late" looks like a number until row 3.
    const QString path = writeFile("types.csv", "n,r,d,late\n1,1.5,2026-01-31,1\n"
                                                "99999999999,2,2026-02-01,2\n3,x,,text\n");
    const auto scanned = [&](const List &settings) {
        return schemaOf(path, List{"SCAN_TYPES", "YES"} + settings).attributeTypes;
    };
    const auto types = scanned({});
    EXPECT_EQ(types.value("n"), "vux_int64");
    EXPECT_EQ(types.value("r"), "vux_buffer");
    // The empty value in row 3 does not turn the column into text.
    EXPECT_EQ(types.value("d"), "vux_date");
    EXPECT_EQ(types.value("late"), "vux_buffer");
    // Rows 1 and 2 hold 1 and 2, so "text" is never seen.
    EXPECT_EQ(scanned({"SCAN_MAX_ROWS", "2"}).value("late"), "vux_int32");
    EXPECT_EQ(scanned({"SCAN_MAX_ROWS", "1"}).value("r"), "vux_real64");
    // The date 2026-01-31 is delivered without its dashes.
    EXPECT_EQ(column("d", "CSV2", path, {"SCAN_TYPES", "YES"}).value(0), "20260131");
    // The dates do not match the given format, so they count as text.
    EXPECT_EQ(scanned({"DATE_INPUT_FORMAT", "dd.MM.yyyy"}).value("d"), "vux_buffer");
}

TEST(CsvReading, UnnamedFieldsAndStrictWidth)
{
    // The records have three, one and two fields under two names.
    const QString path = writeFile("wide.csv", "a,b\n1,2,3\n4\n5,6\n");
    EXPECT_EQ(schemaOf(path).attributeNames, List({"a", "b"}));
    EXPECT_EQ(schemaOf(path, {"SCAN_ADDITIONAL_FIELDS", "YES"}).attributeNames,
              List({"a", "b", "field_3"}));
    // Only the record "5,6" has exactly as many fields as there are names.
    EXPECT_EQ(column("a", "CSV2", path, {"ENFORCE_STRICT_SCHEMA", "YES"}), List("5"));
    // Without regard to case "a" repeats "A", so it gets a number but keeps its own spelling.
    EXPECT_EQ(schemaOf(writeFile("twice.csv", "A,a\n1,2\n"), {"CASE_SENSITIVE_FIELD_NAMES", "NO"})
                  .attributeNames,
              List({"A", "a_2"}));
    // A number given to a repeat does not take the name of a later column, nor of one before.
    EXPECT_EQ(schemaOf(writeFile("repeats.csv", "a,a_2,a,A,a\n1,2,3,4,5\n")).attributeNames,
              List({"a", "a_2", "a_3", "A", "a_4"}));
}

TEST(CsvReading, AUserSchemaChoosesNamesTypesAndWhatIsRead)
{
    const QString path = writeFile("people.csv", "name,age,code\nAda,36,007\n");
    // Entries are split at ";" into a name, a type and whether the attribute is read. "gone" is
    // not in the file, and "broken" has no type.
    const QString schema = "age,vux_int32,YES;code,vux_varchar(3),YES;name,vux_buffer,NO;"
                           "gone,vux_buffer,YES;broken";
    const List custom{"USE_CUSTOM_SCHEMA", "YES", "SCHEMA", schema};
    const auto read = schemaOf(path, custom);
    // The order is that of the schema, not of the file. "name" is switched off and "broken" is
    // dropped, while "gone" stays although the file lacks it.
    EXPECT_EQ(read.attributeNames, List({"age", "code", "gone"}));
    EXPECT_EQ(read.attributeTypes.value("age"), "vux_int32");
    // A number would lose the zeros.
    EXPECT_EQ(column("code", "CSV2", path, custom), List("007"));
    // SCHEMA has no effect until USE_CUSTOM_SCHEMA turns it on.
    EXPECT_EQ(schemaOf(path, {"SCHEMA", schema}).attributeNames, List({"name", "age", "code"}));

    const auto command = makeRead<QVUXReadAttributesCommand>("CSV2", path, custom);
    command->setAttributeNames({"gone", "name"});
    ASSERT_EQ(finish(command), kStatusSuccess) << logOf(command);
    // An attribute without a column is missing from the feature, not present with a null value.
    EXPECT_FALSE(command->features().value(0).contains("gone"));
    EXPECT_FALSE(command->features().value(0).contains("name"));
}

TEST(CsvReading, APreviewReadsOnlyTheFeaturesThatItShows)
{
    QByteArray lines = "n\n";
    for (int i = 0; i < 500; ++i)
        lines += QByteArray::number(i) + '\n';
    EXPECT_EQ(column("n", "CSV2", writeFile("many.csv", lines), {"MAX_FEATURES", "3"}),
              List({"0", "1", "2"}));
}

TEST(CsvReading, ReadsAFileThatGdalShipsAsGdalDoes)
{
    const QString shipped = "/usr/share/gdal/s57objectclasses.csv";
    // Fails the test where GDAL's data files are not installed in this place.
    ASSERT_TRUE(QFile::exists(shipped));
    const QString converted = scratchPath("classes.geojson");
    runGdalTool("ogr2ogr", {"-f", "GeoJSON", converted, shipped});
    // GDAL's own CSV reader made the GeoJSON, so equal columns mean that both split the records in
    // the same way.
    for (const QString &attribute : List{"Acronym", "ObjectClass", "Attribute_A", "Primitives"})
        EXPECT_EQ(column(attribute, "CSV2", shipped), column(attribute, "GEOJSON", converted));
}

} // namespace

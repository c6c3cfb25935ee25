/*
 * Reads .xlsx workbooks and checks the tables, types, values and log messages that come out. The
 * workbooks are written for each test, except for one that a Debian package ships and that is
 * compared with GDAL's own conversion. schemasOf runs schema reads and column runs attribute
 * reads; where a test needs the result and the log of the same read, it builds the command itself.
 * Broken or oversized workbooks must fail, or lose just a picture, with a reason in the log, and
 * one test measures the engine's memory in a process of its own. The last tests cover a reader
 * kept open between commands and a stored choice of sheets.
 */
#include "Reading.h"
#include "Workbooks.h"

#include "support/Datasets.h"
#include "support/EngineRuns.h"

#include "platform/commands/QVUXDestroyReaderCommand.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace vuxtest;
using List = QStringList;
using Schema = QVUXReadAllSchemaCommand;

namespace {

// The format can be changed so that a GeoJSON conversion is read in the same way and compared.
QList<QVUXReadAllSchemaCommandSchema> schemasOf(const QString &path, const List &settings = {},
                                                const QString &format = "XLSXR")
{
    const auto command = makeRead<Schema>(format, path, settings, Schema::AttributeTypes);
    EXPECT_EQ(finish(command), kStatusSuccess) << logOf(command);
    return command->schemas();
}

/// The used extent as the reader reports it: start column, start row, end column, end row.
List extentOf(const QVUXReadAllSchemaCommandSchema &schema)
{
    // The extent travels among the attribute types, as text and counted from 0. For example 1, 2,
    // 2, 4 means columns B to C and rows 3 to 5.
    List extent;
    for (const QString &name : List{"vux_start_attribute_index", "vux_start_feature_index",
                                    "vux_end_attribute_index", "vux_end_feature_index"})
        extent << schema.attributeTypes.value(name);
    return extent;
}

// With this setting a column's letter goes in front of its name, so "name" in column A becomes
// "A;name".
const List kLetters{"EXCEL_COL_NAMES", "YES"};

/// The peak memory that the engine may take for a workbook whose picture would inflate to
/// gigabytes, and, only to guard the machine, the address space it may take. A sanitized build
/// keeps shadow memory beside its own and reserves far more address space, so it runs unbounded.
constexpr qint64 kPeakMemoryKb = 200 * 1024;
// 4 GiB in bytes. The LL is needed because 4 << 30 does not fit into a 32-bit int.
constexpr qint64 kAddressSpaceGuard = 4LL << 30;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kIsSanitized = true;
#elif defined(__has_feature)
// Clang answers through __has_feature where GCC defines the macro above. Testing for it in a
// separate branch keeps the call away from compilers that do not know it.
constexpr bool kIsSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kIsSanitized = false;
#endif

TEST(XlsxReading, SheetsAndDefinedNamesWithTheirExtentsNamesAndTypes)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    const auto schemas = schemasOf(book, kLetters);
    // The indexing below needs three schemas, so the test stops here if there are fewer.
    ASSERT_EQ(schemas.size(), 3);
    EXPECT_EQ(schemas[0].name, "Parks");
    EXPECT_EQ(schemas[1].name, "Roads");
    // A defined name is offered as a table of its own, called by its sheet, a slash and the name.
    EXPECT_EQ(schemas[2].name, "Parks/big");
    EXPECT_EQ(extentOf(schemas[0]), List({"0", "0", "4", "3"}));
    // Roads starts at B3, not at A1: the extent follows the used cells and not the corner of the
    // sheet.
    EXPECT_EQ(extentOf(schemas[1]), List({"1", "2", "2", "4"}));
    EXPECT_EQ(extentOf(schemas[2]), List({"0", "0", "1", "2"}));

    // mid leaves out what follows xlsx_row_id, such as the entries that carry the extent.
    EXPECT_EQ(schemas[0].attributeNames.mid(0, 6),
              List({"A;name", "B;area", "C;opened", "D;total", "E;zone", "xlsx_row_id"}));
    EXPECT_EQ(schemas[0].attributeTypes.value("B;area"), "vux_real64");
    EXPECT_EQ(schemas[0].attributeTypes.value("C;opened"), "vux_datetime");
    // The letters are those of the sheet, so the first column of this table is B.
    EXPECT_EQ(schemas[1].attributeNames.mid(0, 2), List({"B;road", "C;lanes"}));
    EXPECT_EQ(schemas[1].attributeTypes.value("C;lanes"), "vux_int32");
    EXPECT_EQ(schemas[2].attributeNames.mid(0, 3), List({"A;name", "B;area", "xlsx_row_id"}));

    EXPECT_EQ(column("A;name", "XLSXR", book, kLetters + List{"TABLELIST", "Parks"}),
              List({"Elm", "Oak Hill", QString::fromUtf8("Ümit")}));
    EXPECT_EQ(column("name", "XLSXR", book, {"TABLELIST", "Parks/big"}), List({"Elm", "Oak Hill"}));
    // Row ids are the sheet's own row numbers counted from 1: the names are in row 3 and the data
    // in rows 4 and 5.
    EXPECT_EQ(column("xlsx_row_id", "XLSXR", book, {"TABLELIST", "Roads"}), List({"4", "5"}));
    // Without TABLELIST the sheets are read in turn, so the first value comes from the first row
    // of Parks. It stands for 3 February 2001, 04:05:06.
    EXPECT_EQ(column("opened", "XLSXR", book).value(0), "20010203040506");
}

TEST(XlsxReading, FieldNamesRowCellRangeAndNames)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    const List roads{"TABLELIST", "Roads"};
    // Roads has its names in row 3, with lanes 2 in row 4 and lanes 4 in row 5. Each result below
    // therefore tells which rows were read.
    const auto lanes = [&](const List &settings) {
        return column("C;lanes", "XLSXR", book, roads + kLetters + settings);
    };
    EXPECT_EQ(lanes({}), List({"2", "4"}));
    // An open end runs to the last row. The range picks the data but not the names: the column is
    // still called lanes, though row 3 lies outside.
    EXPECT_EQ(lanes({"CELL_RANGE", "C5:"}), List({"4"}));
    // The colon may be missing; the text still splits into B4 and C4.
    EXPECT_EQ(lanes({"CELL_RANGE", "B4C4"}), List({"2"}));
    // The picker's notation: absolute references, and one reference for one cell.
    EXPECT_EQ(lanes({"CELL_RANGE", "$B$4:$C$4"}), List({"2"}));
    EXPECT_EQ(lanes({"CELL_RANGE", "C5"}), List({"4"}));
    // Row 4 now supplies the names, so its value 2 becomes the column's name and the data starts
    // in row 5.
    EXPECT_EQ(column("C;2", "XLSXR", book, roads + kLetters + List{"FIELD_NAMES_ROW", "4"}),
              List({"4"}));
    // Row 0 stands for no names at all: the heading turns into a value and the column is called by
    // its bare letter.
    EXPECT_EQ(column("C", "XLSXR", book, roads + List{"FIELD_NAMES_ROW", "0"}),
              List({"lanes", "2", "4"}));
    // A range of whole columns narrows the attributes and leaves B out.
    const auto names = schemasOf(book, roads + List{"CELL_RANGE", "C:C"}).value(0).attributeNames;
    EXPECT_EQ(names.mid(0, 2), List({"lanes", "xlsx_row_id"}));
    EXPECT_TRUE(failureOf("XLSXR", book, {"CELL_RANGE", "B2-G9"}).contains("not of the form"));
}

// Days count from the end of 1899, or in the 1904 date system from the start of 1904.
TEST(XlsxReading, ACellOfDatesAloneIsADateInEitherDateSystem)
{
    for (const QString &system : List{"1900", "1904"}) {
        const QString book = writeWorkbook("dates", "dates" + system + ".xlsx", {system});
        const auto schema = schemasOf(book).value(0);
        // The two columns show that a date without a time and a date with one are told apart.
        EXPECT_EQ(schema.attributeTypes.value("day"), "vux_date") << system;
        EXPECT_EQ(schema.attributeTypes.value("moment"), "vux_datetime") << system;
        // Both systems must give the same days. The two count from starts 1,462 days apart, so a
        // reader that ignored the workbook's system would be off by that much in one of the
        // rounds.
        EXPECT_EQ(column("day", "XLSXR", book), List({"20200102", "19991231"})) << system;
        EXPECT_EQ(column("moment", "XLSXR", book), List({"20200102030405", "19991231230000"}))
            << system;
    }
}

// Each case reads one column of a workbook as spreadsheet programs wrote it, to the values that
// those programs show.
TEST(XlsxReading, ReadsWhatTheCellsShow)
{
    const QString written = writeWorkbook("as-written", "as-written.xlsx");
    const QString iso = writeWorkbook("iso-dates", "iso-dates.xlsx");
    // The counts 10, 20 and 30 stand in rows 2 to 4. That is why the backwards range B4:A3 below
    // must give 20 and 30, in the order of the sheet.
    const List counts{"TABLELIST", "Counts"};
    const List expand{"TABLELIST", "Counts", "EXPAND_MERGED_CELLS", "YES"};
    // The 1900 system counts a 29 February 1900 that no calendar has: serial 59 is 28 February and
    // 61 is 1 March. Days on the two sides need different offsets, so the cases include both. The
    // field named what merely labels a failure.
    const struct
    {
        const char *what;
        QString book;
        List settings;
        QString attribute, type;
        List values;
    } cases[] = {
        // A merged area's value is its first cell's, and a text spread into a column of numbers
        // makes it a column of text.
        {"merged", written, counts, "count", "vux_int32", {"10", "20", "30", ""}},
        {"merged, expanded",
         written,
         expand,
         "count",
         "vux_buffer",
         {"10", "20", "30", "no count"}},
        {"merged, expanded", written, expand, "label", "vux_buffer", {"a", "b", "c", "no count"}},
        // The 1900 system's days before 1 March 1900, and one after.
        {"1900",
         written,
         counts,
         "day",
         "vux_date",
         {"19000101", "19000228", "19000301", "20260329"}},
        {"time of day", written, counts, "clock", "vux_time", {"133015", "000001", "235959", ""}},
        {"defined name backwards",
         written,
         {"TABLELIST", "Counts/back"},
         "label",
         "vux_buffer",
         {"a", "b", "c"}},
        {"cell range backwards",
         written,
         counts + List{"CELL_RANGE", "B4:A3"},
         "count",
         "vux_int32",
         {"20", "30"}},
        // Cells of type "d" hold ISO 8601 text.
        {"ISO date", iso, {}, "day", "vux_date", {"20200102", "19000201"}},
        {"ISO date-time", iso, {}, "moment", "vux_datetime", {"20200102030405", "18991231120000"}},
        {"ISO time", iso, {}, "clock", "vux_time", {"060708", "000000"}},
        {"ISO date as text",
         iso,
         {"CELL_TYPES", "STRING"},
         "moment",
         "vux_buffer",
         {"2020-01-02T03:04:05", "1899-12-31T12:00:00"}},
        {"time as text",
         written,
         counts + List{"CELL_TYPES", "STRING"},
         "clock",
         "vux_buffer",
         {"13:30:15", "00:00:01", "23:59:59", ""}},
    };
    // Each case is read twice, once for the type and once for the values, so both kinds of read
    // must interpret the cells alike.
    for (const auto &c : cases) {
        EXPECT_EQ(schemasOf(c.book, c.settings).value(0).attributeTypes.value(c.attribute), c.type)
            << c.what;
        EXPECT_EQ(column(c.attribute, "XLSXR", c.book, c.settings), c.values) << c.what;
    }
}

// Chart sheets and dialog sheets hold no cells, so they are offered as no tables.
TEST(XlsxReading, OffersOnlySheetsOfCells)
{
    // The kind is the one read above, whose sheet of cells and defined name must be the only
    // tables offered.
    EXPECT_EQ(featureTypes("XLSXR", writeWorkbook("as-written", "charts.xlsx")),
              List({"Counts", "Counts/back"}));
    EXPECT_EQ(featureTypes("XLSXR", writeWorkbook("dialog-sheet", "dialog.xlsx")), List({"rows"}));
}

// Past the rows that its type came from, a column's cell that the type cannot hold is left empty
// and said, never read as 0.
TEST(XlsxReading, ACellThatItsColumnsTypeCannotHoldIsLeftEmptyAndSaid)
{
    const QString book = writeWorkbook("as-written", "misfit.xlsx");
    // With a scan of one row, count is typed from its 10 alone and becomes an integer. Expanding
    // the merged area then puts "no count" into B5, which an integer cannot hold. Scanned in full,
    // as in the cases above, the column would have become text.
    const List settings{"TABLELIST",           "Counts", "SCAN_MAX_FEATURES", "1",
                        "EXPAND_MERGED_CELLS", "YES"};
    // Does by hand what column does, because the log of this same read is checked afterwards.
    const auto command = makeRead<QVUXReadAttributesCommand>("XLSXR", book, settings);
    command->setAttributeNames({"count"});
    // One unsuitable cell costs its own value, not the read.
    ASSERT_EQ(finish(command), kStatusSuccess) << logOf(command);
    QStringList values;
    for (const auto &feature : command->features())
        values << feature.value("count");
    EXPECT_EQ(values, List({"10", "20", "30", ""}));
    EXPECT_TRUE(logOf(command).contains("holds 'no count' in B5, which is no Integer"))
        << logOf(command);
}

TEST(XlsxReading, RowsThatAFilterHidesAreLeftOutOnRequest)
{
    const QString book = writeWorkbook("filtered", "filtered.xlsx");
    EXPECT_EQ(column("kind", "XLSXR", book), List({"oak", "elm", "oak", "ash", "yew"}));
    // The row hidden by hand below the filter's area stays.
    EXPECT_EQ(column("kind", "XLSXR", book, {"APPLY_FILTERS", "YES"}), List({"oak", "oak", "yew"}));
    // The same rows must go from each column, so that values stay together: oak 20, oak 25 and yew
    // 5.
    EXPECT_EQ(column("height", "XLSXR", book, {"APPLY_FILTERS", "YES"}), List({"20", "25", "5"}));
}

// What the engine wrote, read back: a picture's attributes come with the cell it is anchored to.
TEST(XlsxReading, PicturesAnchoredToCellsAreRasterAttributesOnRequest)
{
    const QString book = writeWorkbook("pictures", "pictures.xlsx");
    // Without the setting the raster attributes do not appear at all.
    EXPECT_FALSE(schemasOf(book).value(0).attributeNames.contains("photo.raster_data"));

    const List raster{"READ_RASTER_MODE", "Attribute"};
    const auto schema = schemasOf(book, raster).value(0);
    // The raster attributes stand directly behind the column whose cells hold the pictures.
    EXPECT_EQ(schema.attributeNames.mid(0, 7),
              List({"place", "photo", "photo.raster_data", "photo.raster_format",
                    "photo.raster_location", "photo.raster_height", "photo.raster_width"}));
    EXPECT_EQ(schema.attributeTypes.value("photo.raster_data"), "vux_binary");
    EXPECT_EQ(schema.attributeTypes.value("photo.raster_width"), "vux_int32");
    const auto values = [&](const QString &attribute) {
        return column(attribute, "XLSXR", book, raster);
    };
    EXPECT_EQ(values("place"), List({"pond", "hill", "wood"}));
    // The hill has no picture: its row stays, with the raster attributes empty.
    EXPECT_EQ(values("photo.raster_format"), List({"PNG", "", "JPEG"}));
    // The location is a range even for a single cell. Row 1 holds the names, so the first picture
    // is in row 2.
    EXPECT_EQ(values("photo.raster_location"), List({"B2:B2", "", "B4:B4"}));
    // Width and height differ in both pictures, so a mix-up of the two would show.
    EXPECT_EQ(values("photo.raster_width"), List({"30", "", "8"}));
    EXPECT_EQ(values("photo.raster_height"), List({"20", "", "6"}));
    // The image as stored, as GDAL writes binary values: in hexadecimal.
    EXPECT_TRUE(values("photo.raster_data").value(0).startsWith("89504E47"));
}

// A picture placed in a cell is found through the workbook's value metadata and rich values; one
// anchored by the drawing comes beside it, and a chain that breaks off gives no picture.
TEST(XlsxReading, PicturesPlacedInCellsAreRasterAttributesBesideAnchoredOnes)
{
    const QString book = writeWorkbook("cell-pictures", "cell-pictures.xlsx");
    const List raster{"READ_RASTER_MODE", "Attribute"};
    EXPECT_TRUE(schemasOf(book, raster).value(0).attributeNames.contains("photo.raster_data"));
    const auto values = [&](const QString &attribute) {
        return column(attribute, "XLSXR", book, raster);
    };
    EXPECT_EQ(values("place"), List({"pond", "hill", "wood", "moor"}));
    // The last two rows have no usable picture, yet they keep their places in the list.
    EXPECT_EQ(values("photo.raster_format"), List({"PNG", "GIF", "", ""}));
    EXPECT_EQ(values("photo.raster_location"), List({"B2:B2", "B3:B3", "", ""}));
    EXPECT_EQ(values("photo.raster_width"), List({"12", "5", "", ""}));
    EXPECT_EQ(values("photo.raster_height"), List({"10", "4", "", ""}));
    // The start of each image must fit the format reported for the same row, so the data of the
    // two pictures cannot have been exchanged.
    const List data = values("photo.raster_data");
    EXPECT_TRUE(data.value(0).startsWith("89504E47"));
    EXPECT_TRUE(data.value(1).startsWith("474946"));
}

TEST(XlsxReading, FormulasCommentsHyperlinksFormattingAndMergedCells)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    const List parks{"TABLELIST", "Parks"};
    // All four extras are requested together. Each adds an attribute named after its column with a
    // suffix, such as "total.formula".
    const List derived{"OUTPUT_FORMULAS", "YES", "OUTPUT_COMMENTS",   "YES",
                       "OUTPUT_LINKS",    "YES", "OUTPUT_FORMATTING", "YES"};
    const auto names = schemasOf(book, parks).value(0).attributeNames;
    EXPECT_FALSE(names.contains("total.formula"));
    const auto all = schemasOf(book, parks + derived).value(0).attributeNames;
    for (const QString &name :
         List{"total.formula", "name.comment", "name.hyperlink", "name.formatting"})
        EXPECT_TRUE(all.contains(name)) << name;
    // No cell of the area column has a comment, and so that column gets no comment attribute even
    // though comments are requested.
    EXPECT_FALSE(all.contains("area.comment"));

    const auto values = [&](const QString &attribute, const List &settings = {}) {
        return column(attribute, "XLSXR", book, parks + derived + settings);
    };
    // The formula comes without its leading equals sign, and cells that hold none give an empty
    // text.
    EXPECT_EQ(values("total.formula"), List({"B2*2", "", ""}));
    EXPECT_EQ(values("name.comment"), List({"the oldest", "", ""}));
    EXPECT_EQ(values("name.hyperlink"), List({"", "https://parks.example/oak", ""}));
    EXPECT_EQ(values("name.formatting"), List({"", "", "bold"}));
    // A number format counts as formatting too, not just a font style such as bold.
    EXPECT_EQ(values("opened.formatting").value(0), "number_format=yyyy-mm-dd h:mm:ss");
    // The merged area keeps its value in the first cell; expanding repeats it in each row that the
    // area covers.
    EXPECT_EQ(values("zone"), List({"wide", "", ""}));
    EXPECT_EQ(values("zone", {"EXPAND_MERGED_CELLS", "YES"}), List({"wide", "wide", "wide"}));
}

} // namespace

namespace {

TEST(XlsxReading, BadWorkbooksFailWithinBoundsAndSayWhy)
{
    const QByteArray whole = readFile(writeWorkbook("sample", "sample.xlsx"));
    // Inverts the bytes from a third to half of the file: of 6,000 bytes, those from 2,000 to
    // 2,999. A zip archive has its directory at the end, which stays whole, so the damage is found
    // in the contents and not on opening.
    QByteArray flipped = whole;
    for (int i = whole.size() / 3; i < whole.size() / 2; ++i)
        flipped[i] = char(~flipped[i]);
    // The first case loses the last quarter of the file and with it the zip directory, so it
    // counts as no archive, just like plain text.
    const struct
    {
        QString path, reason;
    } cases[] = {
        {writeFile("cut.xlsx", whole.left(whole.size() * 3 / 4)), "no zip archive"},
        {writeFile("text.xlsx", "name,area\n"), "no zip archive"},
        {writeFile("flipped.xlsx", flipped), "damaged"},
        {writeWorkbook("bomb", "bomb.xlsx"), "inflates"},
        {writeWorkbook("entities", "entities.xlsx"), "declares a DTD"},
    };
    for (const auto &[path, reason] : cases) {
        // failureOf also checks that the read fails, so a workbook that is read after all does not
        // pass.
        const QString log = failureOf("XLSXR", path);
        EXPECT_TRUE(log.contains(reason)) << path << '\n' << log;
    }
}

// One picture of 60 MB that 300 anchors share, from a workbook of 67 kB: an image never deflates
// that far, so the picture is left out and said, and the places are read in bounded memory.
TEST(XlsxReading, APictureThatInflatesAsOnlyABombDoesIsLeftOut)
{
    const QString book = writeWorkbook("picture-bomb", "picture-bomb.xlsx");
    const List raster{"READ_RASTER_MODE", "Attribute"};
    // Built here and not through schemasOf because the warnings in its log are checked as well.
    const auto command = makeRead<Schema>("XLSXR", book, raster, Schema::AttributeTypes);
    ASSERT_EQ(finish(command), kStatusSuccess) << logOf(command);
    EXPECT_FALSE(command->schemas().value(0).attributeNames.contains("photo.raster_data"));
    // The message has to name the part inside the workbook, so that the picture can be found.
    EXPECT_TRUE(logOf(command).contains("'xl/media/image1.png'")) << logOf(command);
    EXPECT_TRUE(logOf(command).contains("The picture is left out.")) << logOf(command);

    // The same workbook is now translated by the engine as a separate program, whose memory can be
    // measured.
    QVUXGenerateRequest request;
    // In this request the setting's name carries the prefix Source, unlike in the settings of a
    // read command.
    request.source = {"XLSXR", {book}, {"SourceREAD_RASTER_MODE", "Attribute"}, {}};
    request.destination = {"CSV2", {scratchPath("picture-bomb.csv")}, {}, {}};
    const QString control = QVUXGenerateControlFile(request);
    ASSERT_FALSE(control.isEmpty());
    // GNU time reports the engine's peak resident memory when it has ended.
    QStringList engine{"-f",   "peak memory: %M kB", "--", QVUXEnginePath(), "PARAMETER_FILE",
                       control};
    // prlimit sets the limit and then starts time, which starts the engine; a process inherits its
    // parent's limits. The sanitized build starts with time directly.
    if (!kIsSanitized)
        engine = QStringList{"--as=" + QString::number(kAddressSpaceGuard), "--", "/usr/bin/time"}
                 + engine;
    const ProgramRun run =
        runProgram(QString::fromLatin1(kIsSanitized ? "/usr/bin/time" : "prlimit"), engine);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.log.contains("The picture is left out.")) << run.log;
    // Leaving the picture out must not cost a row: each of the 300 places arrives.
    EXPECT_EQ(attributeValues(scratchPath("picture-bomb.csv"), "place").size(), 300);
    const QRegularExpressionMatch peak =
        QRegularExpression(R"(peak memory: (\d+) kB)").match(run.log);
    ASSERT_TRUE(peak.hasMatch()) << run.log;
    // Both sides are in kilobytes: the bound is 200 * 1024 = 204,800.
    if (!kIsSanitized)
        EXPECT_LT(peak.captured(1).toLongLong(), kPeakMemoryKb) << run.log;
}

TEST(XlsxReading, ARowAsWideAsASheetIsReadAndCellsPastItAreRefused)
{
    // Every header cell has the same name: each further column takes the next free suffix.
    const QString widest = writeWorkbook("long-row", "widest.xlsx", {"16384"});
    // Drops the names that start with vux_, among them those of the extent, but keeps xlsx_row_id.
    const List names =
        schemasOf(widest).value(0).attributeNames.filter(QRegularExpression("^(?!vux_)"));
    ASSERT_EQ(names.size(), 16385); // and xlsx_row_id
    // The first column keeps the plain name and the numbering starts with 2, so the column at
    // index 16383 is a_16384.
    EXPECT_EQ(names.mid(0, 3), List({"a", "a_2", "a_3"}));
    EXPECT_EQ(names[16383], "a_16384");
    EXPECT_EQ(column("a", "XLSXR", widest), List({"1"}));

    // XFD is column 16,384, the last one of a sheet in this format.
    const QString refusal = "The sheet 'rows' has a cell past its last column (XFD) in row 1.";
    // XFE is the first column too far. The long reference has a column number beyond 32 bits,
    // which must be refused and not wrap round into the valid range.
    for (const List &arguments : {List{"16385"}, List{"2", "XFE1"}, List{"2", "ZZZZZZZZZZZZ1"}}) {
        const QString book = writeWorkbook("long-row", "past.xlsx", arguments);
        const QString log = failureOf("XLSXR", book);
        EXPECT_TRUE(log.contains(refusal)) << arguments.join(' ') << '\n' << log;
    }
}

TEST(XlsxReading, AWorkbookOfThousandsOfSheetsIsReadWhole)
{
    // Each sheet has one row whose value is the sheet's number, so the count and the two ends show
    // that none is missing or out of order.
    const QString book = writeWorkbook("sheets", "sheets.xlsx", {"2000"});
    const List values = column("n", "XLSXR", book);
    ASSERT_EQ(values.size(), 2000);
    EXPECT_EQ(values.first(), "1");
    EXPECT_EQ(values.last(), "2000");
    // A sheet near the end can also be picked by its name alone.
    EXPECT_EQ(column("n", "XLSXR", book, {"TABLELIST", "s1999"}), List({"1999"}));
}

TEST(XlsxReading, AHyperlinkOrMergedAreaAppliesToEveryCellItSpans)
{
    const QString book = writeWorkbook("wide", "wide.xlsx");
    const List both{"OUTPUT_LINKS", "YES", "EXPAND_MERGED_CELLS", "YES"};
    EXPECT_EQ(column("n", "XLSXR", book, both), List({"7", "7"}));
    // A link to a place within the workbook comes as "#" followed by that place.
    EXPECT_EQ(column("n.hyperlink", "XLSXR", book, both), List({"#rows!A1", "#rows!A1"}));
}

TEST(XlsxReading, AMillionRowsAreScannedOnlyToTheLimit)
{
    const QString book = writeWorkbook("rows", "rows.xlsx", {"1000000"});
    // The limit applies to the scan for types and the extent; a read of values has its own limit,
    // MAX_FEATURES, used at the end.
    const auto command =
        makeRead<Schema>("XLSXR", book, {"SCAN_MAX_FEATURES", "100"}, Schema::AttributeTypes);
    ASSERT_EQ(finish(command), kStatusSuccess) << logOf(command);
    // The extent covers what was scanned: columns A to J, and the row of names with 100 rows below
    // it, which makes 100 the last row counted from 0.
    EXPECT_EQ(extentOf(command->schemas().value(0)), List({"0", "0", "9", "100"}));
    EXPECT_EQ(command->schemas().value(0).attributeTypes.value("fJ"), "vux_int32");
    // Since the extent ends early, the log must say that there are more rows.
    EXPECT_TRUE(logOf(command).contains("more rows than the scan limit of 100")) << logOf(command);
    EXPECT_EQ(column("fA", "XLSXR", book, {"MAX_FEATURES", "2"}), List({"2", "3"}));
}

TEST(XlsxReading, ReadsWorkbooksThatDebianShipsAsGdalDoes)
{
    // Unpacking the package comes first; debianWorkbooks throws if the download or the unpacking
    // fails.
    const QString workbook = debianWorkbooks() + "/datasets.xlsx";
    ASSERT_TRUE(QFile::exists(workbook));
    const List sheets = featureTypes("XLSXR", workbook);
    EXPECT_EQ(sheets, List({"iris", "mtcars", "chickwts", "quakes"}));
    // Its sheets state their dimension as "A1": the cells read widen it.
    EXPECT_EQ(extentOf(schemasOf(workbook, {"TABLELIST", "iris"}).value(0)),
              List({"0", "0", "4", "150"}));
    for (const QString &sheet : sheets) {
        const QString converted = scratchPath(sheet + ".geojson");
        // The arguments are destination, source and sheet. GDAL guesses whether the first row
        // holds names, so it is told outright; otherwise the attributes could be named
        // differently.
        runGdalTool("ogr2ogr", {"-f", "GeoJSON", converted, workbook, sheet, "--config",
                                "OGR_XLSX_HEADERS", "FORCE"});
        const auto schemas = schemasOf(workbook, {"TABLELIST", sheet});
        ASSERT_EQ(schemas.size(), 1);
        // The GeoJSON file has no counterpart to the row id, so names starting with xlsx_ are
        // dropped along with the vux_ ones.
        List names = schemas[0].attributeNames.filter(QRegularExpression("^(?!vux_|xlsx_)"));
        EXPECT_EQ(names, schemasOf(converted, {}, "GEOJSON").value(0).attributeNames) << sheet;
        // Values are compared as text, column by column, with both files read through the same
        // helper.
        for (const QString &name : names)
            EXPECT_EQ(column(name, "XLSXR", workbook, {"TABLELIST", sheet}),
                      column(name, "GEOJSON", converted))
                << sheet << ' ' << name;
    }
}

TEST(XlsxReading, AReaderStaysOpenForLaterReadsUntilItIsDestroyed)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    const auto open = makeRead<Schema>("XLSXR", book, kLetters, Schema::AttributeTypes);
    // Must be set before the command is posted. It is what leaves a reader behind for the commands
    // below.
    open->setKeepsReaderOpen(true);
    ASSERT_EQ(finish(open), kStatusSuccess) << logOf(open);
    const QUuid reader = open->readerId();
    ASSERT_FALSE(reader.isNull());

    // Later reads name the reader only, and keep the settings it was opened with.
    const auto roads = [&](const QHash<QString, QString> &constraints) {
        const auto read = QSharedPointer<QVUXReadAttributesCommand>::create();
        read->setLogFileName(writeFile(read->id().toString(QUuid::Id128) + ".log", ""));
        read->setReaderId(reader);
        read->setConstraints(constraints, {{"vux_feature_type", {"Roads"}}});
        return read;
    };
    // An aborted read leaves the reader as it was for the next one.
    const auto aborted = roads({{"vux_search_type", "vux_all_features"}});
    // The abort comes right after posting, while finish has yet to wait for the outcome.
    EXPECT_EQ(finish(aborted, [&] { aborted->abort(); }), kStatusAborted);
    // Both numbers count from 0: names come from row 4 and data starts at row 5. Lanes is 2 in row
    // 4 and 4 in row 5, hence one feature with "C;2" equal to 4. The letter in that name comes
    // from kLetters, given when the reader was opened.
    const auto read = roads({{"vux_search_type", "vux_all_features"},
                             {"vux_header_row", "3"},
                             {"vux_start_feature_index", "4"}});
    ASSERT_EQ(finish(read), kStatusSuccess) << logOf(read);
    ASSERT_EQ(read->features().size(), 1);
    EXPECT_EQ(read->features()[0].value("C;2"), "4");

    const auto destroy = QSharedPointer<QVUXDestroyReaderCommand>::create();
    destroy->setReaderId(reader);
    EXPECT_EQ(finish(destroy), kStatusSuccess);
    // The id itself is unchanged, but the reader behind it is gone, so the read must fail and say
    // so.
    const auto late = roads({});
    EXPECT_EQ(finish(late), kStatusFailure);
    EXPECT_TRUE(logOf(late).contains("no longer open")) << logOf(late);
}

TEST(XlsxReading, AStoredChoiceOfSheetsIsReadAsItWasSetUp)
{
    const QString book = writeWorkbook("sample", "sample.xlsx");
    // Six entries describe each column, beginning with its index counted from 0, its name and its
    // type: 1 is column B and 2 is column C.
    const List definitions{"1", "road",  "vux_char",   "10", "", "",
                           "2", "lanes", "vux_real64", "",   "", ""};
    // Start row, end row, start column, end column; then formulas, comments, field names row,
    // workbook, extent, unchosen sheets, hyperlinks, formatting.
    const List options{"NO", "NO", "3", QVUXQaptEncode(book), "1,2,2,4", "Parks", "NO", "NO"};
    // Four parts are joined by commas, and two of them are comma lists themselves, so each part is
    // encoded before joining. In "4,4,," the rows run from 4 to 4 counted from 0, which is row 5
    // alone, and the columns are left open.
    const QString value =
        List{QVUXQaptEncode("Roads"), QVUXQaptEncode(QVUXListToSdfString(definitions, ",")),
             QVUXQaptEncode("4,4,,"), QVUXQaptEncode(QVUXListToSdfString(options, ","))}
            .join(',');
    const List settings{"SCHEMA", value};
    // Parks is listed among the unchosen sheets and must not be offered.
    EXPECT_EQ(featureTypes("XLSXR", book, settings), List({"Roads"}));
    const auto schema = schemasOf(book, settings).value(0);
    EXPECT_EQ(schema.attributeNames.mid(0, 2), List({"road", "lanes"}));
    // The stored type wins: a scan of the same column gives vux_int32.
    EXPECT_EQ(schema.attributeTypes.value("lanes"), "vux_real64");
    // Just the value of row 5 appears, as the stored row bounds demand; row 4 with its 2 is left
    // out.
    EXPECT_EQ(column("lanes", "XLSXR", book, settings), List({"4"}));
    EXPECT_EQ(column("road", "XLSXR", book, settings), List({"A2"}));
}

} // namespace

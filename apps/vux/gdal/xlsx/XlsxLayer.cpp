/*
 * Turns one sheet of a workbook into a GDAL layer without geometry, with a feature for each row
 * that holds something. The constructor loads the comments, pictures and sheet tail that the
 * options call for; scan() then finds the header row, the columns and their kinds of value, and
 * define() makes the attributes. Reading starts the rows anew: GetNextRawFeature() drops rows
 * outside the area or hidden by a filter, and fillFeature() matches cells to the fields that
 * define() numbered. What scan() fixes, such as readArea_ and headerRow_, rules all later reading.
 * Row indexes count from 0, while feature ids count from 1.
 */
#include "vux/gdal/xlsx/XlsxLayer.h"

#include "vux/gdal/DatasetError.h"
#include "vux/gdal/FieldTypes.h"

#include "platform/formats/SheetChoices.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <cpl_string.h>

#include <climits>
#include <cmath>
#include <map>

namespace vuxgdal::xlsx {
namespace {

constexpr char kExtentDomain[] = "VUX_ATTRIBUTES";
constexpr char kRowIdName[] = "xlsx_row_id";

/// The attributes of a column's pictures, in the order in which they are defined.
const char *const kRasterSuffixes[] = {".raster_data", ".raster_format", ".raster_location",
                                       ".raster_height", ".raster_width"};

/// The field type of the raster attribute \a index of kRasterSuffixes; text for any other.
OGRFieldType rasterFieldType(int index)
{
    switch (index) {
    case 0:
        return OFTBinary;
    case 3:
    case 4:
        return OFTInteger;
    default:
        return OFTString;
    }
}

// A setting that is missing and one that is blank both come back empty, and the callers take that
// as "not given".
QString option(char **options, const char *name)
{
    return QString::fromUtf8(CSLFetchNameValueDef(options, name, "")).trimmed();
}

// Only YES, in capitals or not, turns a setting on. Any other text, TRUE included, reads as off
// even where the default is on.
bool flag(char **options, const char *name, bool byDefault)
{
    const QString value = option(options, name);
    return value.isEmpty() ? byDefault : value.compare("YES", Qt::CaseInsensitive) == 0;
}

// The default may be negative, but a given value may not, so the special value -1 is reached only
// by leaving the setting out.
int number(char **options, const char *name, int byDefault)
{
    const QString value = option(options, name);
    if (value.isEmpty())
        return byDefault;
    bool isNumber = false;
    const int n = value.toInt(&isNumber);
    if (!isNumber || n < 0)
        throw DatasetError(QString("The setting %1 is not a row number or count: '%2'.")
                               .arg(QString::fromLatin1(name), value));
    return n;
}

/// The kinds of value seen in a column, from which its type follows.
enum Kind {
    // One bit each, so that a column gathers its kinds with |=: a column of 7 and 9000000000 ends
    // as 1 | 2 = 3, which fieldTypeOf() maps to a 64-bit integer.
    Integer = 1,
    Integer64 = 2,
    Real = 4,
    Date = 8,
    Boolean = 16,
    Text = 32,
    DateTime = 64,
    Time = 128
};

/// What a date cell shows: a day, a time of day, or both.
struct Moment
{
    QDate date; ///< null for a time of day alone
    QTime time; ///< null for a day alone

    // A moment with neither part would count as Time; momentOf() returns an empty optional instead
    // of making one.
    int kind() const { return date.isNull() ? Time : time.isNull() ? Date : DateTime; }
    /// "2020-01-02", "03:04:05", "2020-01-02T03:04:05", with milliseconds where there are any.
    QString text() const
    {
        const QString clock = time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz")
                                                        : QStringLiteral("HH:mm:ss"));
        if (date.isNull())
            return clock;
        return time.isNull() ? date.toString(Qt::ISODate)
                             : date.toString(Qt::ISODate) + 'T' + clock;
    }
};

constexpr qint64 kDayMSecs = 86400000;
/// 9999-12-31, the last day that spreadsheet programs show.
constexpr double kLastSerial = 2958465.0;

/// A date cell's value as spreadsheet programs mean it; empty for one that is no date.
///
/// A day number counts from the end of 1899, or in the 1904 date system from the start of 1904;
/// a fraction is the time of day, and a value below 1 a time of day alone. The 1900 system counts
/// a 29 February 1900 that did not exist, so its days before 1 March 1900 stand one later than
/// the count says; its day 60, that 29 February, reads as the 28th. A cell of type "d" holds ISO
/// 8601 text instead.
std::optional<Moment> momentOf(const Cell &cell, bool date1904)
{
    bool isNumber = false;
    const double serial = cell.value.toDouble(&isNumber);
    if (isNumber) {
        if (!std::isfinite(serial) || serial < 0 || serial > kLastSerial + 1)
            return std::nullopt;
        // Rounding to whole milliseconds absorbs the error of binary fractions before the day is
        // split off. 43831.5 gives day 43831 and 43200000 ms, which is 2020-01-01 at 12:00.
        const qint64 msecs = qRound64(serial * double(kDayMSecs));
        const qint64 days = msecs / kDayMSecs;
        const QTime time = QTime::fromMSecsSinceStartOfDay(int(msecs % kDayMSecs));
        // 0.75 is 64800000 ms into day 0 and becomes 18:00 without a date.
        if (days == 0 && serial < 1)
            return Moment{QDate(), time};
        QDate date;
        // In the 1900 system day 1 is 1 January and day 59 is 28 February, both counted from 31
        // December 1899. Day 61 is 1 March, so later days count from 30 December to leave out the
        // day that never was. In the 1904 system day 1 is 2 January 1904.
        if (date1904)
            date = QDate(1904, 1, 1).addDays(days);
        else if (days > 60)
            date = QDate(1899, 12, 30).addDays(days);
        else
            date = QDate(1899, 12, 31).addDays(std::min<qint64>(days, 59));
        // A whole number gets a null time, which makes the column a date one; 43831.5 makes it
        // date and time.
        return Moment{date, serial == std::floor(serial) ? QTime() : time};
    }
    // Text that is no number can be a date only in a cell of type "d"; what follows reads
    // "03:04:05", "2020-01-02" and "2020-01-02T03:04:05".
    if (cell.kind != 'd')
        return std::nullopt;
    const QString &text = cell.value;
    if (!text.contains('-')) {
        const QTime time = QTime::fromString(text, Qt::ISODateWithMs);
        return time.isValid() ? std::optional(Moment{QDate(), time}) : std::nullopt;
    }
    if (!text.contains('T')) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? std::optional(Moment{date, QTime()}) : std::nullopt;
    }
    // A zone, where the text gives one, is the zone the time is read in; the cell shows the
    // time as written.
    QString local = text;
    // Takes off a zone at the end only, so the date's own hyphens stay:
    // "2020-01-02T03:04:05+01:00" is read as 03:04:05.
    local.remove(QRegularExpression("(Z|[+-][0-9]{2}(:?[0-9]{2})?)$"));
    const QDateTime when = QDateTime::fromString(local, Qt::ISODateWithMs);
    if (!when.isValid())
        return std::nullopt;
    return Moment{when.date(), when.time()};
}

/// Whether a cell's text reads as a value of a numeric field \a type.
bool fitsField(OGRFieldType type, const Cell &cell)
{
    bool isNumber = false;
    switch (type) {
    case OFTInteger:
        cell.value.toInt(&isNumber);
        break;
    case OFTInteger64:
        cell.value.toLongLong(&isNumber);
        break;
    case OFTReal:
        cell.value.toDouble(&isNumber);
        break;
    // Dates and times fit no bare text here: setValue() writes those it can before it asks, so
    // what remains is a misfit. Text fields are not asked about.
    default:
        break;
    }
    return isNumber;
}

int kindOf(const Cell &cell)
{
    switch (cell.kind.unicode()) {
    case 'd': {
        // The date system shifts the day but never the kind, so false serves for both systems.
        const std::optional<Moment> moment = momentOf(cell, false);
        return moment ? moment->kind() : Text;
    }
    case 'b':
        return Boolean;
    case 'n': {
        bool isInteger = false;
        const qlonglong n = cell.value.toLongLong(&isInteger);
        // Anything that is not a plain 64-bit integer counts as real, which includes "1.5" and
        // "1e3".
        if (!isInteger)
            return Real;
        return n >= INT_MIN && n <= INT_MAX ? Integer : Integer64;
    }
    default:
        return Text;
    }
}

// Gives the narrowest type that holds every kind seen. Kinds without a common type, such as
// Boolean with Integer or Time with Date, become text, and so does 0, a column in which no value
// was seen.
std::pair<OGRFieldType, OGRFieldSubType> fieldTypeOf(int kinds)
{
    switch (kinds) {
    case Integer:
        return {OFTInteger, OFSTNone};
    case Integer64:
    case Integer | Integer64:
        return {OFTInteger64, OFSTNone};
    case Real:
    case Real | Integer:
    case Real | Integer64:
    case Real | Integer | Integer64:
        return {OFTReal, OFSTNone};
    case Date:
        return {OFTDate, OFSTNone};
    case DateTime:
    case Date | DateTime:
        return {OFTDateTime, OFSTNone};
    case Time:
        return {OFTTime, OFSTNone};
    case Boolean:
        return {OFTInteger, OFSTBoolean};
    default:
        return {OFTString, OFSTNone};
    }
}

// Narrows one side of the read area to a bound, where a negative number means an open side. For a
// start, 2 against a bound of 5 gives 5; for an end, 9 against 7 gives 7, and an open end takes
// the 7.
int clip(int value, int bound, bool isStart)
{
    if (bound < 0)
        return value;
    if (value < 0)
        return bound;
    return isStart ? qMax(value, bound) : qMin(value, bound);
}

/// A 0-based index that the picker gives as a constraint; -1 when it gives none.
int indexOption(char **options, const char *name)
{
    // Tests for an empty setting first, so that -1 means "not given"; a negative number that is
    // given makes number() throw.
    const QString value = option(options, name);
    return value.isEmpty() ? -1 : number(options, name, -1);
}

/// The sheets that a stored choice names, as the picker wrote them; damaged definitions are passed
/// over.
QVector<QPair<QString, ChosenSheet>> chosenSheetsFrom(const QString &value)
{
    QVector<QPair<QString, ChosenSheet>> chosen;
    for (const workbook::SheetChoice &choice : workbook::SheetChoice::decode(value)) {
        ChosenSheet sheet;
        for (const workbook::AttributeDefinition &definition : choice.attributes) {
            if (definition.column >= 0 && !definition.name.isEmpty())
                sheet.attributes.append(
                    {definition.column, definition.name, definition.typeText(",")});
        }
        sheet.cellRange = choice.range.normalized();
        sheet.formulas = choice.formulas;
        sheet.comments = choice.comments;
        sheet.fieldNamesRow = choice.fieldNamesRowNumber();
        sheet.links = choice.hyperlinks;
        sheet.formatting = choice.formatting;
        chosen.append({choice.name, sheet});
    }
    return chosen;
}

} // namespace

// Replaces what the choice decides for its sheet and keeps the rest, such as cellsAsText,
// expandMergedCells and applyFilters. Setting definedAttributes is what makes define() take the
// chosen attributes instead of the scanned columns.
XlsxOptions XlsxOptions::forSheet(const ChosenSheet &chosen) const
{
    XlsxOptions options = *this;
    options.cellRange = chosen.cellRange;
    options.fieldNamesRow = chosen.fieldNamesRow;
    options.formulas = chosen.formulas;
    options.comments = chosen.comments;
    options.links = chosen.links;
    options.formatting = chosen.formatting;
    options.columnLettersInNames = false;
    options.definedAttributes = chosen.attributes;
    return options;
}

XlsxOptions XlsxOptions::fromOpenOptions(char **options)
{
    XlsxOptions read;
    const QString header = option(options, "FIELD_NAMES_ROW");
    // The value is a row number counted from 1, with 0 for no header row and -1 for the first row
    // of the sheet's extent. HAS_FIELD_NAMES is looked at only when no row is given.
    read.fieldNamesRow = header.isEmpty() ? -1 : number(options, "FIELD_NAMES_ROW", -1);
    if (header.isEmpty()
        && option(options, "HAS_FIELD_NAMES").compare("DISABLE", Qt::CaseInsensitive) == 0)
        read.fieldNamesRow = 0;
    read.cellsAsText = option(options, "CELL_TYPES").compare("STRING", Qt::CaseInsensitive) == 0;
    const QString range = option(options, "CELL_RANGE");
    const std::optional<CellRange> cellRange = CellRange::fromA1(range);
    if (!cellRange)
        throw DatasetError(QString("The cell range '%1' is not of the form B2:G9.").arg(range));
    read.cellRange = *cellRange;
    read.formulas = flag(options, "OUTPUT_FORMULAS", false);
    read.comments = flag(options, "OUTPUT_COMMENTS", false);
    read.links = flag(options, "OUTPUT_LINKS", false);
    read.formatting = flag(options, "OUTPUT_FORMATTING", false);
    read.expandMergedCells = flag(options, "EXPAND_MERGED_CELLS", false);
    read.columnLettersInNames = flag(options, "EXCEL_COL_NAMES", false);
    read.trimNameWhitespace = flag(options, "TRIM_ATTR_NAME_WHITESPACE", true);
    read.trimNameCharacters = option(options, "TRIM_ATTR_NAME_CHARACTERS");
    read.stripSheetNameSpaces = flag(options, "STRIP_SHEETNAME_SPACES", false);
    read.applyFilters = flag(options, "APPLY_FILTERS", false);
    read.picturesAsAttributes =
        option(options, "READ_RASTER_MODE").compare("Attribute", Qt::CaseInsensitive) == 0;
    // A limit of 0 means that scan() reads every row of the area, since it tests for a value above
    // 0.
    read.scanMaxRows = number(options, "SCAN_MAX_FEATURES", 1000);

    // A reader's constraints, as the sheet picker sends them, hold over the settings above: the
    // field names row as a 0-based index (-1 the first used row, -2 none) and a range's sides.
    if (const QString header = option(options, "HEADER_ROW_INDEX"); !header.isEmpty()) {
        bool isNumber = false;
        const int index = header.toInt(&isNumber);
        if (!isNumber || index < -2)
            throw DatasetError(QString("The header row index '%1' is not a row.").arg(header));
        // Moves from the picker's count to that of fieldNamesRow: -2 becomes 0, -1 stays, and
        // index 3 becomes row 4.
        read.fieldNamesRow = index == -2 ? 0 : index == -1 ? -1 : index + 1;
    }
    const std::pair<const char *, int CellRange::*> sides[] = {
        {"START_COLUMN", &CellRange::startColumn},
        {"START_ROW", &CellRange::startRow},
        {"END_COLUMN", &CellRange::endColumn},
        {"END_ROW", &CellRange::endRow},
    };
    // Each side given replaces that side alone, so CELL_RANGE can supply the others. Normalizing
    // has to wait until all four are in place.
    for (const auto &[name, side] : sides) {
        if (const int index = indexOption(options, name); index >= 0)
            read.cellRange.*side = index;
    }
    read.cellRange = read.cellRange.normalized();
    read.chosenSheets = chosenSheetsFrom(option(options, "SCHEMA"));
    return read;
}

// What scan() learns of a column and, once define() has run, the indexes of its fields. An index
// stays -1 where the column has no such attribute, and the code that fills features tests for that
// before it writes.
struct XlsxLayer::Column
{
    int index = 0;
    QString header;
    int kinds = 0;
    bool hasFormula = false, hasComment = false, hasLink = false, hasFormatting = false;
    bool hasPicture = false;
    int field = -1, formulaField = -1, commentField = -1, linkField = -1, formattingField = -1;
    /// The picture's image, format, covered cells, height and width.
    int rasterFields[5] = {-1, -1, -1, -1, -1};
};

// The result of one scan. The bounds in seen start inside out, so that the first cell with a value
// sets all four; an endRow still at -1 means that no value was seen. The map keeps the columns in
// sheet order, which becomes the order of the fields.
struct XlsxLayer::Scan
{
    std::map<int, Column> columns;
    CellRange seen{INT_MAX, INT_MAX, -1, -1};
    bool isCut = false;
};

XlsxLayer::XlsxLayer(std::shared_ptr<const XlsxWorkbook> workbook, SheetInfo sheet,
                     const XlsxOptions &options)
    : workbook_(std::move(workbook))
    , sheet_(std::move(sheet))
    , options_(options)
{
    QString name = sheet_.name;
    if (options_.stripSheetNameSpaces)
        name = name.trimmed();
    definition_ = new OGRFeatureDefn(name.toUtf8().constData());
    definition_->Reference();
    definition_->SetGeomType(wkbNone);
    SetDescription(definition_->GetName());
    try {
        // These have to be loaded before scan(), which marks columns from them and asks
        // isFilteredOut(), which reads tail_. A set that no option asks for stays empty and so
        // yields no attributes.
        if (options_.comments)
            comments_ = workbook_->comments(sheet_);
        if (options_.picturesAsAttributes)
            pictures_ = workbook_->pictures(sheet_);
        if (options_.links || options_.expandMergedCells || options_.applyFilters)
            tail_ = workbook_->tail(sheet_);
        scan();
    } catch (...) {
        // No destructor runs for a layer that fails to open.
        definition_->Release();
        throw;
    }
}

XlsxLayer::~XlsxLayer()
{
    definition_->Release();
}

// Reads the sheet once, up to the row limit, to settle the header row, the read area, the columns
// with their kinds and the extent, and ends by calling define(). It uses a row reader of its own,
// so rows_ is untouched and the first feature read starts at the top.
void XlsxLayer::scan()
{
    XlsxSheetRows rows(*workbook_, sheet_);
    Row row;
    Scan scan;
    bool hasRow = rows.next(row);
    // The dimension precedes the rows; the defined area of a name is its extent.
    const CellRange dimension = sheet_.isDefinedName ? sheet_.definedArea : rows.dimension();
    const CellRange &area = sheet_.definedArea;
    // The user's range cut to the area of a defined name, side by side; a side that neither bounds
    // stays negative, which means open.
    readArea_ = {clip(options_.cellRange.startColumn, area.startColumn, true),
                 clip(options_.cellRange.startRow, area.startRow, true),
                 clip(options_.cellRange.endColumn, area.endColumn, false),
                 clip(options_.cellRange.endRow, area.endRow, false)};

    // From here on an index from 0, with -1 for no header. When the extent decides and the sheet
    // states no dimension, the loop takes the first row it meets.
    int headerRow = options_.fieldNamesRow > 0 ? options_.fieldNamesRow - 1 : -1;
    const bool headerFromExtent = options_.fieldNamesRow < 0;
    if (headerFromExtent && dimension.startRow >= 0)
        headerRow = dimension.startRow;
    // Where merged areas are expanded, a column takes the kinds of the values spread into it.
    QHash<QPair<int, int>, Cell> originCells;
    if (options_.expandMergedCells) {
        // An empty cell is stored for each area's first position, so the loop below keeps just the
        // cells that start an area and not the whole sheet.
        for (const CellRange &merged : std::as_const(tail_.merged))
            originCells.insert({merged.startColumn, merged.startRow}, Cell());
    }
    int scanned = 0;
    for (; hasRow; hasRow = rows.next(row)) {
        // Both tests are needed: with a header row below the end of the range, the scan has to go
        // on until the names are read.
        if (readArea_.endRow >= 0 && row.index > readArea_.endRow && row.index > headerRow)
            break;
        if (headerFromExtent && headerRow < 0)
            headerRow = row.index;
        // Runs before the read area is tested, because an area's first cell may lie outside it
        // while later cells lie inside.
        if (!originCells.isEmpty() && row.index > headerRow) {
            for (const Cell &cell : std::as_const(row.cells)) {
                if (const auto origin = originCells.find({cell.column, row.index});
                    origin != originCells.end())
                    *origin = cell;
            }
        }
        const bool isHeader = row.index == headerRow;
        const bool isData =
            row.index > headerRow && row.index >= readArea_.startRow && !isFilteredOut(row);
        for (const Cell &cell : std::as_const(row.cells)) {
            // Header cells are tested by column alone. With names in row 1 and the range B5:G9,
            // row 1 lies outside the range, yet the names of columns B to G are taken from it.
            if (!readArea_.contains(cell.column, isHeader ? readArea_.startRow : row.index)
                && !(isHeader && cell.column >= readArea_.startColumn
                     && (readArea_.endColumn < 0 || cell.column <= readArea_.endColumn)))
                continue;
            // Counted before the next test, so that rows which are neither header nor data still
            // widen the extent.
            if (!cell.value.isEmpty()) {
                scan.seen.startColumn = qMin(scan.seen.startColumn, cell.column);
                scan.seen.endColumn = qMax(scan.seen.endColumn, cell.column);
                scan.seen.startRow = qMin(scan.seen.startRow, row.index);
                scan.seen.endRow = qMax(scan.seen.endRow, row.index);
            }
            if (!isHeader && !isData)
                continue;
            Column &column = scan.columns[cell.column];
            column.index = cell.column;
            if (isHeader) {
                column.header = cell.value;
                continue;
            }
            // An empty cell, kept for its style or formula, creates the column but adds no kind,
            // so a column of such cells becomes text.
            if (!cell.value.isEmpty())
                column.kinds |= kindOf(cell);
            column.hasFormula |= !cell.formula.isEmpty();
            column.hasFormatting |= !workbook_->style(cell.style).text().isEmpty();
        }
        // Only data rows count towards the limit, so rows that a filter removes do not use it up.
        // One more row is asked for to tell a sheet that was cut from one that ended exactly at
        // the limit.
        if (isData && options_.scanMaxRows > 0 && ++scanned >= options_.scanMaxRows) {
            scan.isCut = rows.next(row);
            break;
        }
    }
    for (const CellRange &merged : std::as_const(tail_.merged)) {
        const Cell origin = originCells.value({merged.startColumn, merged.startRow});
        // Passes over areas whose first cell is empty or was not met in the scan, areas with an
        // open end, and those that end above the first row of data.
        if (origin.value.isEmpty() || merged.endColumn < 0 || merged.endRow < 0
            || merged.endRow < qMax(headerRow + 1, readArea_.startRow))
            continue;
        // Walks the columns found so far instead of every index of the area, so a very wide area
        // costs no more than the columns that exist.
        for (auto it = scan.columns.lower_bound(merged.startColumn);
             it != scan.columns.end() && it->first <= merged.endColumn; ++it)
            it->second.kinds |= kindOf(origin);
    }
    // Indexing the map creates a column that had no cell in the scanned rows. Its kinds stay 0, so
    // its own value attribute becomes text.
    const auto mark = [&](int column, bool Column::*flag) {
        scan.columns[column].index = column;
        scan.columns[column].*flag = true;
    };
    // Comments and pictures were loaded for the whole sheet, so they give their columns an
    // attribute even when they stand below the scan limit.
    for (auto it = comments_.cbegin(); it != comments_.cend(); ++it) {
        const auto [column, row] = it.key();
        if (readArea_.contains(column, qMax(row, readArea_.startRow)) && row > headerRow)
            mark(column, &Column::hasComment);
    }
    for (auto it = pictures_.cbegin(); it != pictures_.cend(); ++it) {
        const auto [column, row] = it.key();
        if (readArea_.contains(column, qMax(row, readArea_.startRow)) && row > headerRow)
            mark(column, &Column::hasPicture);
    }
    if (options_.links) {
        for (const auto &[area, target] : std::as_const(tail_.links)) {
            // Holds the loop to a bounded number of columns however wide a link's area claims to
            // be, and treats an open end as a single column.
            const int lastColumn =
                qMin(qMax(area.startColumn, area.endColumn), area.startColumn + kMaxColumns);
            for (int column = area.startColumn; column <= lastColumn; ++column) {
                if (readArea_.contains(column, qMax(area.startRow, readArea_.startRow))
                    && qMax(area.startRow, area.endRow) > headerRow)
                    mark(column, &Column::hasLink);
            }
        }
    }

    extent_ = dimension;
    // Some writers state "A1" whatever the sheet holds: a dimension is widened to the cells seen.
    if (extent_.endColumn >= 0 && extent_.endRow >= 0 && scan.seen.endRow >= 0) {
        extent_.startColumn = qMin(extent_.startColumn, scan.seen.startColumn);
        extent_.startRow = qMin(extent_.startRow, scan.seen.startRow);
        extent_.endColumn = qMax(extent_.endColumn, scan.seen.endColumn);
        extent_.endRow = qMax(extent_.endRow, scan.seen.endRow);
    }
    // Without a usable dimension the extent is what was seen, or the single cell at 0, 0 for an
    // empty sheet. The warning belongs here because only such an extent depends on where the scan
    // stopped.
    if (extent_.endColumn < 0 || extent_.endRow < 0) {
        extent_ = scan.seen.endRow < 0 ? CellRange{0, 0, 0, 0} : scan.seen;
        if (scan.isCut)
            CPLError(CE_Warning, CPLE_AppDefined,
                     "The sheet '%s' has more rows than the scan limit of %d: its types come from "
                     "those rows, and its extent ends with them.",
                     sheet_.name.toUtf8().constData(), options_.scanMaxRows);
    }
    headerRow_ = headerRow;
    // With the header in row 1 (index 0) and a range from row 5 (index 4), data starts at index 4.
    // With no header and no range, both terms are at most 0 and it starts at index 0.
    dataStartRow_ = qMax(headerRow + 1, readArea_.startRow);
    define(scan);
}

// Makes the fields in the order of the choice. A name's ending tells whether it holds the cell's
// value or something derived from it, such as "Height.comment"; several attributes of one column
// meet in one Column. Header texts and scanned kinds play no part here.
void XlsxLayer::defineAsChosen(const QVector<ChosenSheet::Attribute> &attributes)
{
    static const char *const kDerived[] = {".formula",         ".comment",       ".hyperlink",
                                           ".formatting",      ".raster_data",   ".raster_format",
                                           ".raster_location", ".raster_height", ".raster_width"};
    constexpr int kFirstRaster = 4;
    std::map<int, Column> byIndex;
    for (const ChosenSheet::Attribute &attribute : attributes) {
        Column &column = byIndex[attribute.column];
        column.index = attribute.column;
        const auto suffix =
            std::find_if(std::begin(kDerived), std::end(kDerived),
                         [&](const char *s) { return attribute.name.endsWith(QLatin1String(s)); });
        const QByteArray name = attribute.name.toUtf8();
        const bool isPlain = suffix == std::end(kDerived);
        // The place in kDerived, or its length for a plain name. Counted from kFirstRaster it is
        // the index for rasterFieldType(): ".raster_height" is 7 - 4 = 3, an integer, while the
        // first four give a negative index and so text.
        const int kind = int(suffix - std::begin(kDerived));
        OGRFieldDefn field(name.constData(), rasterFieldType(kind - kFirstRaster));
        if (isPlain) {
            // The qualified name is needed: the fieldTypeOf() above, which takes kinds, would hide
            // this one.
            const auto [type, subType] = vuxgdal::fieldTypeOf(attribute.type);
            field.SetType(type);
            field.SetSubType(subType);
            field.SetWidth(widthOf(attribute.type));
        } else if (attribute.name.startsWith('.')) {
            continue;
        }
        // Of two attributes with one name the first is kept.
        if (definition_->GetFieldIndex(name.constData()) >= 0)
            continue;
        definition_->AddFieldDefn(&field);
        const int index = definition_->GetFieldCount() - 1;
        if (kind >= kFirstRaster && !isPlain) {
            column.rasterFields[kind - kFirstRaster] = index;
            continue;
        }
        (isPlain     ? column.field
         : kind == 0 ? column.formulaField
         : kind == 1 ? column.commentField
         : kind == 2 ? column.linkField
                     : column.formattingField) = index;
    }
    // byIndex hands the columns on in sheet order, while the fields keep the order of the choice;
    // the stored indexes tie the two together.
    for (const auto &[index, column] : byIndex)
        columns_.push_back(column);
}

// Defines each scanned column's value attribute, followed by those derived from it, then the row
// id and the extent as metadata. Indexes are taken as fields are added, so nothing may be inserted
// before existing ones later.
void XlsxLayer::define(const Scan &scan)
{
    const auto addField = [this](const QString &name, OGRFieldType type, OGRFieldSubType subType) {
        OGRFieldDefn field(name.toUtf8().constData(), type);
        field.SetSubType(subType);
        definition_->AddFieldDefn(&field);
        return definition_->GetFieldCount() - 1;
    };
    // The names given so far, and for each name the suffix to try next for another column of it,
    // so that naming a row's columns costs the same for each however many share a name.
    QSet<QString> taken;
    QHash<QString, int> nextSuffix;
    if (options_.definedAttributes)
        defineAsChosen(*options_.definedAttributes);
    for (const auto &[index, scanned] : scan.columns) {
        if (options_.definedAttributes)
            break;
        Column column = scanned;
        QString name = attributeName(index, column.header);
        if (!options_.columnLettersInNames) {
            const QString base = name;
            if (taken.contains(name)) {
                // A new entry starts at 0 and is raised to 2, so three columns called "name"
                // become "name", "name_2" and "name_3". If a column before them was itself called
                // "name_2", the loop steps on to the next free number.
                int &n = nextSuffix[base];
                n = qMax(n, 2);
                do
                    name = QString("%1_%2").arg(base).arg(n++);
                while (taken.contains(name));
            }
        }
        taken.insert(name);
        const auto [type, subType] = fieldTypeOf(options_.cellsAsText ? Text : column.kinds);
        column.field = addField(name, type, subType);
        if (options_.formulas && column.hasFormula)
            column.formulaField = addField(name + ".formula", OFTString, OFSTNone);
        if (options_.comments && column.hasComment)
            column.commentField = addField(name + ".comment", OFTString, OFSTNone);
        if (options_.links && column.hasLink)
            column.linkField = addField(name + ".hyperlink", OFTString, OFSTNone);
        if (options_.formatting && column.hasFormatting)
            column.formattingField = addField(name + ".formatting", OFTString, OFSTNone);
        // Needs no test of the option, as the constructor loads pictures only when it is set.
        if (column.hasPicture) {
            for (int i = 0; i < int(std::size(kRasterSuffixes)); ++i)
                column.rasterFields[i] = addField(name + QLatin1String(kRasterSuffixes[i]),
                                                  rasterFieldType(i), OFSTNone);
        }
        columns_.push_back(column);
    }
    // Added in either case, chosen attributes or scanned ones, and set for each feature to its row
    // number counted from 1.
    rowIdField_ = addField(kRowIdName, OFTInteger, OFSTNone);

    const std::pair<const char *, int> extent[] = {
        {"vux_start_attribute_index", extent_.startColumn},
        {"vux_start_feature_index", extent_.startRow},
        {"vux_end_attribute_index", extent_.endColumn},
        {"vux_end_feature_index", extent_.endRow},
    };
    // Publishes the extent as indexes from 0 in a metadata domain of its own, apart from the
    // layer's general metadata.
    for (const auto &[key, value] : extent)
        SetMetadataItem(key, QByteArray::number(value).constData(), kExtentDomain);
}

// Whitespace is trimmed before the listed characters, and each trim runs once: "* a *" with the
// character * leaves " a ". A name that ends up empty falls back to the column's letters, so no
// field is nameless. With letters asked for, "Height" in column C becomes "C;Height".
QString XlsxLayer::attributeName(int column, const QString &header) const
{
    QString name = header;
    if (options_.trimNameWhitespace)
        name = name.trimmed();
    if (!options_.trimNameCharacters.isEmpty()) {
        while (!name.isEmpty() && options_.trimNameCharacters.contains(name.front()))
            name.remove(0, 1);
        while (!name.isEmpty() && options_.trimNameCharacters.contains(name.back()))
            name.chop(1);
    }
    const QString letters = columnLetters(column);
    if (name.isEmpty())
        name = letters;
    return options_.columnLettersInNames ? letters + ';' + name : name;
}

// Drops the row reader, so that the next read opens the sheet from its top. The noted first cells
// of merged areas belong to that pass and go with it; mergedStarts_ depends on the sheet alone and
// stays.
void XlsxLayer::ResetReading()
{
    rows_.reset();
    exhausted_ = false;
    mergedOrigins_.clear();
}

// Opens the rows on the first call and returns the next row that yields a feature. A DatasetError
// is turned into a GDAL error and null, since GDAL's callers expect no exceptions.
OGRFeature *XlsxLayer::GetNextRawFeature()
{
    try {
        if (exhausted_)
            return nullptr;
        if (!rows_)
            rows_ = std::make_unique<XlsxSheetRows>(*workbook_, sheet_);
        Row row;
        while (rows_->next(row)) {
            if (readArea_.endRow >= 0 && row.index > readArea_.endRow)
                break;
            // Has to come before the row is tested against dataStartRow_ and the filter: a skipped
            // row may hold the value of an area that reaches into rows that are read. Areas that
            // start at or above the header row are not noted, just as in scan().
            if (options_.expandMergedCells && row.index > headerRow_)
                noteMergedOrigins(row);
            if (row.index < dataStartRow_ || isFilteredOut(row))
                continue;
            auto feature = std::make_unique<OGRFeature>(definition_);
            // A row with nothing to show makes no feature, so feature ids can have gaps: they
            // follow the sheet's row numbers, not the number of features.
            if (fillFeature(*feature, row)) {
                feature->SetFID(row.index + 1);
                feature->SetField(rowIdField_, row.index + 1);
                return feature.release();
            }
        }
        // A layer that has been read to its end keeps nothing of its sheet until it reads again.
        rows_.reset();
        exhausted_ = true;
    } catch (const DatasetError &error) {
        CPLError(CE_Failure, CPLE_FileIO, "%s", error.what());
    }
    return nullptr;
}

bool XlsxLayer::isFilteredOut(const Row &row) const
{
    // A filter hides the rows below its heading that its criteria refuse.
    const auto &area = tail_.filterArea;
    // A row hidden by hand outside the filter's area is still read. With the heading in row 1, a
    // hidden row 4 of the area is dropped, but the heading itself is not.
    return options_.applyFilters && row.isHidden && area && row.index > area->startRow
           && area->contains(area->startColumn, row.index);
}

void XlsxLayer::noteMergedOrigins(const Row &row)
{
    // An area's value is that of its first cell, which may stand in a row that is not read.
    if (mergedStarts_.isEmpty()) {
        for (const CellRange &merged : std::as_const(tail_.merged))
            mergedStarts_.insert(merged.startRow, merged.startColumn);
    }
    if (!mergedStarts_.contains(row.index))
        return;
    // Several areas can start in one row, so all their first columns are fetched and the row's
    // cells compared with them.
    const QList<int> columns = mergedStarts_.values(row.index);
    for (const Cell &cell : row.cells) {
        if (columns.contains(cell.column))
            mergedOrigins_.insert({cell.column, row.index}, cell);
    }
}

// Writes a row's cells, comments, links and pictures into the feature and tells whether it is
// worth returning. A formula or formatting alone does not make it so; a value, comment, link or
// picture does.
bool XlsxLayer::fillFeature(OGRFeature &feature, const Row &row)
{
    QHash<int, Cell> cells;
    for (const Cell &cell : row.cells)
        cells.insert(cell.column, cell);
    if (options_.expandMergedCells) {
        for (const CellRange &merged : std::as_const(tail_.merged)) {
            if (!merged.contains(merged.startColumn, row.index))
                continue;
            const QPair<int, int> origin{merged.startColumn, merged.startRow};
            // Rows come from the top down, so an area's first cell has been noted by the time its
            // other rows are read. An area whose first cell was absent, or not below the header,
            // is not spread.
            if (!mergedOrigins_.contains(origin))
                continue;
            // Only the columns that are read, however wide the area.
            for (const Column &column : columns_) {
                if (merged.contains(column.index, row.index)
                    && (column.index != merged.startColumn || row.index != merged.startRow)) {
                    // The copy carries formula and style along with the value, and replaces any
                    // cell that stood at the covered place. The column is changed so that a
                    // warning in setValue() names the place being filled.
                    Cell spread = mergedOrigins_.value(origin);
                    spread.column = column.index;
                    cells.insert(column.index, spread);
                }
            }
        }
    }
    bool hasValue = false;
    for (const Column &column : columns_) {
        const QPair<int, int> at{column.index, row.index};
        if (column.rasterFields[0] >= 0 || column.rasterFields[1] >= 0) {
            if (const auto picture = pictures_.constFind(at); picture != pictures_.cend()) {
                setPicture(feature, column, *picture);
                hasValue = true;
            }
        }
        if (column.commentField >= 0 && comments_.contains(at)) {
            feature.SetField(column.commentField, comments_.value(at).toUtf8().constData());
            hasValue = true;
        }
        if (column.linkField >= 0) {
            // The first link whose area covers the cell wins. This comes before the cell is looked
            // up, because a link, like a comment or picture, can stand where the row has no cell.
            for (const auto &[area, target] : std::as_const(tail_.links)) {
                if (area.contains(column.index, row.index)) {
                    feature.SetField(column.linkField, target.toUtf8().constData());
                    hasValue = true;
                    break;
                }
            }
        }
        const auto found = cells.constFind(column.index);
        if (found == cells.cend())
            continue;
        const Cell &cell = *found;
        if (column.formattingField >= 0) {
            const QString style = workbook_->style(cell.style).text();
            if (!style.isEmpty())
                feature.SetField(column.formattingField, style.toUtf8().constData());
        }
        if (column.formulaField >= 0 && !cell.formula.isEmpty())
            feature.SetField(column.formulaField, cell.formula.toUtf8().constData());
        if (!cell.value.isEmpty() && column.field >= 0) {
            setValue(feature, column.field, cell, row.index);
            hasValue = true;
        }
    }
    return hasValue;
}

// Writes a cell according to its field's type. Date cells are tried first, by what both the field
// and the moment can hold; whatever is left has to pass as text or as a number, or it is reported
// and left unset.
void XlsxLayer::setValue(OGRFeature &feature, int field, const Cell &cell, int row) const
{
    const OGRFieldType type = feature.GetFieldDefnRef(field)->GetType();
    if (cell.kind == 'd') {
        if (const std::optional<Moment> moment = momentOf(cell, workbook_->usesDate1904())) {
            const QDate date = moment->date;
            // A day alone in a date and time field is read as midnight.
            const QTime time = moment->time.isNull() ? QTime(0, 0) : moment->time;
            const float seconds = float(time.second()) + float(time.msec()) / 1000.0f;
            // A date field takes the day and drops a time of day. A time field below takes only a
            // moment without a date, so a full date in a time column falls through to the misfits.
            if (type == OFTDate && !date.isNull()) {
                feature.SetField(field, date.year(), date.month(), date.day());
                return;
            }
            if (type == OFTDateTime && !date.isNull()) {
                feature.SetField(field, date.year(), date.month(), date.day(), time.hour(),
                                 time.minute(), seconds, 0);
                return;
            }
            if (type == OFTTime && date.isNull()) {
                feature.SetField(field, 0, 0, 0, time.hour(), time.minute(), seconds, 0);
                return;
            }
            // In a text column a date cell shows as ISO text, "2020-01-01" and not its day number
            // 43831. In a numeric field none of these cases applies, and the day number itself is
            // written further down.
            if (type == OFTString) {
                feature.SetField(field, moment->text().toUtf8().constData());
                return;
            }
        }
    }
    if (type != OFTString && !fitsField(type, cell)) {
        // Past the rows that the types came from, a column may hold what its type cannot: the
        // cell is left empty and said, rather than read as 0.
        constexpr int kMaxWarnings = 10;
        // The count runs for the life of the layer and ResetReading() does not clear it, so
        // reading a sheet again does not repeat the warnings. The tenth one says that it is the
        // last.
        if (++misfits_ <= kMaxWarnings)
            CPLError(CE_Warning, CPLE_AppDefined,
                     "The sheet '%s' holds '%s' in %s%d, which is no %s as the rest of its "
                     "column: the attribute is left empty.%s",
                     sheet_.name.toUtf8().constData(), cell.value.toUtf8().constData(),
                     columnLetters(cell.column).toUtf8().constData(), row + 1,
                     OGRFieldDefn::GetFieldTypeName(type),
                     misfits_ == kMaxWarnings ? " Further cells of the kind are not named." : "");
        return;
    }
    // One call serves text and numbers: GDAL converts the string to the field's type, which
    // fitsField() has checked beforehand.
    feature.SetField(field, cell.value.toUtf8().constData());
}

void XlsxLayer::setPicture(OGRFeature &feature, const Column &column, const Picture &picture) const
{
    // Each part is written only if its field exists, as a choice may hold some of the five raster
    // attributes and not others.
    const int *fields = column.rasterFields;
    if (fields[0] >= 0) {
        // Read when a feature needs it, not before.
        const QByteArray bytes = workbook_->pictureBytes(picture.part);
        // GDAL copies the bytes into the feature, so the local array may go out of scope
        // afterwards.
        feature.SetField(fields[0], int(bytes.size()),
                         reinterpret_cast<const GByte *>(bytes.constData()));
    }
    if (fields[1] >= 0)
        feature.SetField(fields[1], picture.format.toUtf8().constData());
    if (fields[2] >= 0)
        feature.SetField(fields[2], picture.area.toA1().toUtf8().constData());
    if (fields[3] >= 0)
        feature.SetField(fields[3], picture.height);
    if (fields[4] >= 0)
        feature.SetField(fields[4], picture.width);
}

// Claims no fast count, because the number of features is known only after the rows have been
// read.
int XlsxLayer::TestCapability(const char *capability)
{
    return EQUAL(capability, OLCStringsAsUTF8);
}

} // namespace vuxgdal::xlsx

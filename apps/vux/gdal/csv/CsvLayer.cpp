/*
 * Turns the records of one delimited text file into OGR features. The constructor settles the
 * whole definition first: delimiter, column names, an optional scan for types and width, then
 * fields and geometry. Scan and reading share the one position in records_, so each of them begins
 * with startData(). GDAL then pulls features through GetNextRawFeature(), for which readFeature()
 * picks the next usable record and setValue() converts each text to its field's type.
 */
#include "vux/gdal/csv/CsvLayer.h"

#include "vux/gdal/DatasetError.h"
#include "vux/gdal/FieldTypes.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vuxgdal::csv {
namespace {

/// Whether every coordinate of the geometry is a finite number.
bool hasFiniteCoordinates(const OGRGeometry &geometry)
{
    if (geometry.IsEmpty())
        return true;
    // An infinite coordinate turns up as a bound of the box, so six comparisons stand for a walk
    // over all points, heights included.
    OGREnvelope3D box;
    geometry.getEnvelope(&box);
    for (const double value : {box.MinX, box.MaxX, box.MinY, box.MaxY, box.MinZ, box.MaxZ}) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

/// What the scanned values of one column could all be read as.
struct ColumnKinds
{
    // The flags start true and are only ever cleared, so one value that does not fit rules a kind
    // out for good.
    bool seen = false;
    bool int32 = true;
    bool int64 = true;
    bool real = true;
    bool date = true;

    OGRFieldType type() const
    {
        // A column with no value still has all its flags set and would pass for an integer without
        // this test.
        if (!seen)
            return OFTString;
        // The narrowest kind comes first. The values 7 and 3000000000 give OFTInteger64, and a
        // further 2.5 makes it OFTReal. With the date format yyyyMMdd, a column of 20240131
        // becomes an integer, as dates are tried after numbers.
        if (int32)
            return OFTInteger;
        if (int64)
            return OFTInteger64;
        if (real)
            return OFTReal;
        if (date)
            return OFTDate;
        return OFTString;
    }
};

bool isPlainNumber(const QString &value)
{
    static const QRegularExpression kNumber(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)");
    return kNumber.match(value).hasMatch();
}

/// The text of \a view, read in place: it is valid while the view is.
QString viewed(QStringView view)
{
    return QString::fromRawData(view.data(), int(view.size()));
}

// Without a format the text must be an ISO date. Text that does not fit gives an invalid date,
// which callers test for.
QDate dateOf(const QString &value, const QString &format)
{
    return format.isEmpty() ? QDate::fromString(value, Qt::ISODate)
                            : QDate::fromString(value, format);
}

} // namespace

// What the scan learns: columns stays empty unless types are scanned, while widest is kept for
// every scan.
struct CsvLayer::Scan
{
    std::vector<ColumnKinds> columns;
    int widest = 0;
};

// options_ is declared before records_, so it is already filled when records_ is given it.
CsvLayer::CsvLayer(const QString &path, CsvOptions options)
    : options_(std::move(options))
    , records_(path, options_)
    , definition_(nullptr)
{
    if (!records_.holdsText())
        throw NoText();

    // This must come before the scan, since it also settles the delimiter by which the scan splits
    // its records.
    const QStringList names = readFieldNames();
    Scan scan;
    // A schema of the user's makes the scan needless. Without a line of names the scan is needed
    // even if no types are wanted, because the number of columns then comes from the widest
    // record.
    const bool scans =
        options_.schema.isEmpty()
        && (options_.scanTypes || options_.scanAdditionalFields || options_.fieldNamesLine == 0);
    if (scans) {
        startData();
        const int limit = options_.scanMaxRows > 0 ? options_.scanMaxRows : INT_MAX;
        // The count goes up only for records that hold data, so blank lines and the line of names
        // do not use up the limit.
        for (int row = 0; row < limit;) {
            const std::vector<QStringView> *fields = records_.nextFields(true);
            if (!fields)
                break;
            if ((fields->size() == 1 && fields->front().isEmpty())
                || records_.line() == options_.fieldNamesLine)
                continue;
            ++row;
            scan.widest = std::max(scan.widest, int(fields->size()));
            if (!options_.scanTypes)
                continue;
            // Records may differ in width. A column that first appears in a later record starts
            // with fresh flags, and the records without it do not count against it.
            if (scan.columns.size() < size_t(fields->size()))
                scan.columns.resize(fields->size());
            for (size_t i = 0; i < fields->size(); ++i) {
                const QString value = viewed((*fields)[i]);
                // An empty value says nothing of the kind: 5, an empty value and 8 still make an
                // integer column.
                if (value.isEmpty())
                    continue;
                ColumnKinds &kinds = scan.columns[i];
                kinds.seen = true;
                bool ok = false;
                const qlonglong n = value.toLongLong(&ok);
                kinds.int64 = kinds.int64 && ok;
                // The value 3000000000 converts, but lies above INT_MAX, 2147483647, so it clears
                // int32 and leaves int64 set.
                kinds.int32 = kinds.int32 && ok && n >= INT_MIN && n <= INT_MAX;
                kinds.real = kinds.real && isPlainNumber(value);
                kinds.date = kinds.date && dateOf(value, options_.dateFormat).isValid();
            }
        }
    }

    const QString name = options_.featureTypeName.isEmpty() ? QFileInfo(path).completeBaseName()
                                                            : options_.featureTypeName;
    // The definition is counted by reference and features hold it too. The reference taken here is
    // the layer's own, and the destructor gives it back instead of deleting the object.
    definition_ = new OGRFeatureDefn(name.toUtf8().constData());
    definition_->Reference();
    // A new definition has a geometry field of unknown type; it is taken away here, and
    // defineGeometry() sets a type only if it finds the columns for one.
    definition_->SetGeomType(wkbNone);
    SetDescription(definition_->GetName());

    QStringList columns = names;
    // Three names and a widest record of five fields give a width of 5 if additional fields are
    // asked for, and the two columns added become field_4 and field_5. Otherwise the names alone
    // decide, and further fields of a record are not read.
    const int width = options_.fieldNamesLine == 0 || options_.scanAdditionalFields
                          ? std::max(int(names.size()), scan.widest)
                          : int(names.size());
    for (int i = int(columns.size()); i < width; ++i)
        columns << QString();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].trimmed().isEmpty())
            columns[i] = QString("field_%1").arg(i + 1);
    }
    columnCount_ = int(columns.size());
    if (options_.schema.isEmpty())
        defineFileColumns(columns, scan);
    else
        defineSchemaColumns(columns);
    // Geometry columns are sought among the file's columns, not the layer's fields, so a schema
    // that leaves out X and Y can still give points.
    defineGeometry(columns);
    // setValue() looks up the type here for each value, so this list must follow the definition's
    // fields one for one.
    for (int i = 0; i < definition_->GetFieldCount(); ++i)
        fieldTypes_.push_back(definition_->GetFieldDefn(i)->GetType());
    // Names and scan have moved the reader; the first feature must come from the first line of
    // data.
    startData();
}

CsvLayer::~CsvLayer()
{
    definition_->Release();
}

// Gives an empty list if the file has no line of names or ends before it; the constructor then
// makes up names for the columns it knows of.
QStringList CsvLayer::readFieldNames()
{
    if (options_.delimiter.isEmpty())
        detectDelimiter();
    if (options_.fieldNamesLine == 0)
        return {};
    records_.skipTo(options_.fieldNamesLine);
    return records_.next(options_.trimNameQualifiers).value_or(QStringList());
}

/// The delimiter is judged by the lines from the field names on, but for comments such as "# ppt"
/// before them. A names line that then gives one column, where the other lines give several, is
/// most likely not one, and the user hears of it.
void CsvLayer::detectDelimiter()
{
    constexpr int kLinesJudged = 20;
    const int first = std::max(options_.fieldNamesLine, 1);
    records_.skipTo(first);
    QStringList lines;
    std::optional<QString> namesLine;
    for (int i = 0; i < kLinesJudged; ++i) {
        std::optional<QString> line;
        // A line that cannot be read is told of when its record is read.
        try {
            line = records_.nextLine();
        } catch (const DatasetError &) {
        }
        if (!line)
            break;
        if (i == 0)
            namesLine = line;
        // Comments and blank lines are left out of the judging but count towards the 20 lines
        // read.
        if (!line->startsWith('#') && !line->trimmed().isEmpty())
            lines << *line;
    }
    // The reader goes back to the start, since readFieldNames() has yet to skip to the names and
    // read them.
    records_.rewind();
    const QString delimiter = records_.guessDelimiter(lines);
    records_.setDelimiter(delimiter);

    // The last line judged stands for the data. With names "Report" and a last line "a;b;c" split
    // at ";", 1 stands against 3 and the warning is given; with fewer than two lines there is
    // nothing to compare, and 1 keeps it silent.
    const qsizetype others = lines.size() > 1 ? records_.fieldCount(lines.last(), delimiter[0]) : 1;
    if (options_.fieldNamesLine > 0 && namesLine
        && records_.fieldCount(*namesLine, delimiter[0]) == 1 && others > 1) {
        CPLError(CE_Warning, CPLE_AppDefined,
                 "Line %d, of the field names, has one field where the lines after it have %d "
                 "(delimiter '%s'); the field names may be on another line.",
                 options_.fieldNamesLine, int(others),
                 delimiter == "\t" ? "tab" : qUtf8Printable(delimiter));
    }
}

void CsvLayer::startData()
{
    records_.rewind();
    records_.skipTo(options_.dataStartLine);
}

// The first of several equal names wins, and -1 means that there is none. defineSchemaColumns()
// stores that -1 as it is, and readFeature() passes over it.
int CsvLayer::columnNamed(const QStringList &names, const QString &name) const
{
    const Qt::CaseSensitivity sensitivity =
        options_.caseSensitiveNames ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, sensitivity) == 0)
            return i;
    }
    return -1;
}

QString CsvLayer::nameKey(const QString &name) const
{
    return options_.caseSensitiveNames ? name : name.toCaseFolded();
}

void CsvLayer::defineFileColumns(const QStringList &names, const Scan &scan)
{
    QSet<QString> taken;
    taken.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        // Two columns of one name would be one attribute; the second gets a number.
        QString name = names[i];
        // Numbered names are checked as well: the columns "a", "a" and "a_2" become "a", "a_2" and
        // "a_2_2".
        for (int n = 2; taken.contains(nameKey(name)); ++n)
            name = QString("%1_%2").arg(names[i]).arg(n);
        taken.insert(nameKey(name));
        // Columns that the scan did not reach, or all of them if no types were scanned, are text.
        const OGRFieldType type =
            size_t(i) < scan.columns.size() ? scan.columns[i].type() : OFTString;
        OGRFieldDefn field(name.toUtf8().constData(), type);
        definition_->AddFieldDefn(&field);
        columnOfField_.push_back(i);
    }
}

void CsvLayer::defineSchemaColumns(const QStringList &names)
{
    for (const SchemaEntry &entry : options_.schema) {
        if (!entry.isRead)
            continue;
        const auto [type, subType] = fieldTypeOf(entry.type);
        OGRFieldDefn field(entry.name.toUtf8().constData(), type);
        field.SetSubType(subType);
        if (type == OFTString)
            field.SetWidth(widthOf(entry.type));
        definition_->AddFieldDefn(&field);
        // One entry is added for each field defined, so the index of an entry is the index of its
        // field. Entries that are not to be read get neither.
        columnOfField_.push_back(columnNamed(names, entry.name));
    }
}

void CsvLayer::defineGeometry(const QStringList &names)
{
    xColumn_ = options_.xField.isEmpty() ? -1 : columnNamed(names, options_.xField);
    yColumn_ = options_.yField.isEmpty() ? -1 : columnNamed(names, options_.yField);
    wktColumn_ = options_.wktField.isEmpty() ? -1 : columnNamed(names, options_.wktField);
    // X and Y count only as a pair. Clearing both lets readFeature() test xColumn_ alone.
    if (xColumn_ < 0 || yColumn_ < 0)
        xColumn_ = yColumn_ = -1;
    // WKT goes before X and Y, and its type stays open because each row may hold another kind of
    // geometry.
    if (wktColumn_ >= 0)
        definition_->SetGeomType(wkbUnknown);
    else if (xColumn_ >= 0)
        definition_->SetGeomType(wkbPoint);
}

// Restarting the ids with the data gives a record the same FID in every pass.
void CsvLayer::ResetReading()
{
    startData();
    nextId_ = 1;
}

int CsvLayer::TestCapability(const char *capability)
{
    return EQUAL(capability, OLCStringsAsUTF8);
}

// A DatasetError must not travel through GDAL's code, so it becomes a GDAL error here, and the
// null ends the reading as the end of the file does. The caller owns the feature returned.
OGRFeature *CsvLayer::GetNextRawFeature()
{
    try {
        return readFeature().release();
    } catch (const DatasetError &error) {
        CPLError(CE_Failure, CPLE_AppDefined, "%s", error.what());
    }
    return nullptr;
}

std::unique_ptr<OGRFeature> CsvLayer::readFeature()
{
    for (;;) {
        const std::vector<QStringView> *fields = records_.nextFields(options_.trimValueQualifiers);
        if (!fields)
            return nullptr;
        const int count = int(fields->size());
        // The names are no data, even where the data begins before them.
        if ((count == 1 && fields->front().isEmpty()) || records_.line() == options_.fieldNamesLine)
            continue;
        // Only a strict schema drops a record of another width. Otherwise a short record leaves
        // its last fields unset, and surplus fields are ignored.
        if (options_.enforceStrictSchema && count != columnCount_) {
            CPLError(CE_Warning, CPLE_AppDefined,
                     "Line %d has %d fields where the file has %d columns; it is not read.",
                     records_.line(), count, columnCount_);
            continue;
        }

        auto feature = std::make_unique<OGRFeature>(definition_);
        // The id is taken after the skips above, so the features are numbered without gaps.
        feature->SetFID(nextId_++);
        for (int i = 0; i < int(columnOfField_.size()); ++i) {
            const int column = columnOfField_[i];
            if (column >= 0 && column < count)
                setValue(*feature, i, (*fields)[column]);
        }
        if (wktColumn_ >= 0 && wktColumn_ < count) {
            const QByteArray wkt = (*fields)[wktColumn_].toUtf8();
            // WKT that cannot be read costs the feature its geometry, not the row its place. The
            // geometry is held by a unique_ptr until the feature takes it, so one that is turned
            // down is freed.
            OGRGeometry *geometry = nullptr;
            if (OGRGeometryFactory::createFromWkt(wkt.constData(), nullptr, &geometry)
                == OGRERR_NONE) {
                std::unique_ptr<OGRGeometry> read(geometry);
                // As for an X and a Y: a number too large for a double reads as infinite.
                if (hasFiniteCoordinates(*read))
                    feature->SetGeometryDirectly(read.release());
            }
        } else if (xColumn_ >= 0 && xColumn_ < count && yColumn_ < count) {
            bool xOk = false;
            bool yOk = false;
            const double x = (*fields)[xColumn_].toString().toDouble(&xOk);
            const double y = (*fields)[yColumn_].toString().toDouble(&yOk);
            if (xOk && yOk && std::isfinite(x) && std::isfinite(y))
                feature->SetGeometryDirectly(new OGRPoint(x, y));
        }
        return feature;
    }
}

void CsvLayer::setValue(OGRFeature &feature, int field, QStringView view) const
{
    const OGRFieldType type = fieldTypes_[size_t(field)];
    if (view.isEmpty()) {
        // Null makes every empty value null. Empty keeps "" for text and gives null for other
        // types, which have no empty value. Missing matches neither branch and leaves the field
        // unset.
        if (options_.emptyValues == EmptyValues::Null
            || (type != OFTString && options_.emptyValues == EmptyValues::Empty))
            feature.SetFieldNull(field);
        else if (options_.emptyValues == EmptyValues::Empty)
            feature.SetField(field, "");
        return;
    }
    if (type == OFTString) {
        // The feature takes the text as it is made, with no further copy of a long value.
        OGRField value{};
        // The feature frees its strings itself, so the copy must come from GDAL's allocator. The
        // swap does not free what the field held before; it relies on a field that has not been
        // set yet, as in the new feature of readFeature().
        value.String = utf8Copy(view);
        std::swap(*feature.GetRawFieldRef(field), value);
        return;
    }
    // Types that only a schema can bring in, such as a date with a time, go to GDAL as text for it
    // to parse.
    if (type != OFTInteger && type != OFTInteger64 && type != OFTReal && type != OFTDate) {
        feature.SetField(field, utf8(view));
        return;
    }
    const QString value = viewed(view);
    bool ok = false;
    switch (type) {
    case OFTInteger:
    case OFTInteger64: {
        // A type found by a limited scan may not fit later rows: "2.5" in an integer column
        // becomes null.
        const qlonglong n = value.toLongLong(&ok);
        if (ok)
            feature.SetField(field, GIntBig(n));
        else
            feature.SetFieldNull(field);
        return;
    }
    case OFTReal: {
        const double d = value.toDouble(&ok);
        if (ok && isPlainNumber(value))
            feature.SetField(field, d);
        else
            feature.SetFieldNull(field);
        return;
    }
    // Only OFTDate gets this far, as the test above has sent the other types away.
    default: {
        const QDate date = dateOf(value, options_.dateFormat);
        if (date.isValid())
            feature.SetField(field, date.year(), date.month(), date.day());
        else
            feature.SetFieldNull(field);
        return;
    }
    }
}

char *CsvLayer::utf8Copy(QStringView text)
{
    // Below 0x80 a character is the same single byte in UTF-8, so plain ASCII is copied straight,
    // with one byte more for the closing NUL.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        auto *bytes = static_cast<char *>(CPLMalloc(size_t(text.size()) + 1));
        std::transform(text.begin(), text.end(), bytes, [](QChar c) { return char(c.unicode()); });
        bytes[text.size()] = '\0';
        return bytes;
    }
    return CPLStrdup(text.toUtf8().constData());
}

const char *CsvLayer::utf8(QStringView text) const
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        // The buffer is a member so that its memory serves one value after another.
        utf8_.resize(size_t(text.size()));
        std::transform(text.begin(), text.end(), utf8_.begin(),
                       [](QChar c) { return char(c.unicode()); });
    } else {
        const QByteArray bytes = text.toUtf8();
        utf8_.assign(bytes.constData(), size_t(bytes.size()));
    }
    return utf8_.c_str();
}

} // namespace vuxgdal::csv

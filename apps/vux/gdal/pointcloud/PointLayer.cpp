/*
 * Turns OGR features into single points for a format's writer and holds what such writers share. A
 * layer collects attributes through CreateField until the first acceptable feature arrives;
 * ICreateFeature then calls bind once it knows them all, and hands each point to the subclass's
 * writePoint. There the subclass can look up values through a Binding, which says where a
 * component lies, and Point, which reads it from the feature. OutputFile remembers its first
 * failure and skips later writes and seeks, so a writer may check once, at close. The remaining
 * functions pass value limits through attribute widths and export coordinate systems.
 */
#include "vux/gdal/pointcloud/PointLayer.h"

#include "platform/formats/E57Elements.h"

#include <cpl_error.h>

#include <cmath>

namespace vuxgdal::pointcloud {

// The coordinates x, y and z are taken from the geometry even if the feature type has an attribute
// of that name. For other components both names are tried exactly before either is tried in any
// case, so an exact match of the usual element wins over a match of the component's own name that
// differs in case. With no match the binding stays Missing.
Binding Binding::of(const QString &component, const OGRFeatureDefn &fields)
{
    Binding binding{component};
    if (component == QLatin1String("x"))
        binding.source = Source::X;
    else if (component == QLatin1String("y"))
        binding.source = Source::Y;
    else if (component == QLatin1String("z"))
        binding.source = Source::Z;
    if (binding.isPresent())
        return binding;

    // Exactly as named first; then in any case, as formats such as shapefiles write names in
    // capitals.
    const QString names[] = {component, vuxe57::usualElement(component)};
    for (const bool anyCase : {false, true}) {
        for (const QString &name : names) {
            // A component may have no usual element; an empty name must not be looked up as an
            // attribute.
            if (name.isEmpty())
                continue;
            const QByteArray utf8 = name.toUtf8();
            const int index = anyCase ? fields.GetFieldIndex(utf8.constData())
                                      : fields.GetFieldIndexCaseSensitive(utf8.constData());
            if (index >= 0) {
                binding.source = Source::Field;
                binding.field = index;
                return binding;
            }
        }
    }
    return binding;
}

// Coordinates count as not whole, as they are doubles, and so does a missing component. The source
// is tested first because field is -1 unless it is Field, which is no valid index.
bool Binding::isInteger(const OGRFeatureDefn &fields) const
{
    if (source != Source::Field)
        return false;
    const OGRFieldType type = fields.GetFieldDefn(field)->GetType();
    return type == OFTInteger || type == OFTInteger64;
}

// Missing, unset and null values give no number and leave notANumber false; it becomes true just
// for text that does not parse, so a caller can tell absence from bad data. Reals are passed on
// unchecked, and 64-bit integers beyond 2^53 may be rounded by the conversion to double.
std::optional<double> Point::number(const Binding &binding, bool *notANumber) const
{
    if (notANumber)
        *notANumber = false;
    switch (binding.source) {
    case Binding::Source::X:
        return x;
    case Binding::Source::Y:
        return y;
    case Binding::Source::Z:
        return z;
    case Binding::Source::Missing:
        return std::nullopt;
    case Binding::Source::Field:
        break;
    }
    if (!feature.IsFieldSetAndNotNull(binding.field))
        return std::nullopt;
    switch (feature.GetFieldDefnRef(binding.field)->GetType()) {
    case OFTInteger:
        return double(feature.GetFieldAsInteger(binding.field));
    case OFTInteger64:
        return double(feature.GetFieldAsInteger64(binding.field));
    case OFTReal:
        return feature.GetFieldAsDouble(binding.field);
    default:
        break;
    }
    // Other types are read through their text. CPLStrtod expects a decimal point whatever the
    // locale, and the whole text must be the number: "12.5 " gives 12.5, as trailing blanks are
    // skipped, while "12 m" stops at the m and is refused. So is "nan", which parses but is not
    // finite.
    const char *text = feature.GetFieldAsString(binding.field);
    char *end = nullptr;
    const double value = CPLStrtod(text, &end);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == text || (end && *end != '\0') || !std::isfinite(value)) {
        if (notANumber)
            *notANumber = true;
        return std::nullopt;
    }
    return value;
}

// Coordinates have no text here: a binding to X, Y or Z gives an empty string, as does a null
// field.
QString Point::text(const Binding &binding) const
{
    if (binding.source != Binding::Source::Field)
        return {};
    if (!feature.IsFieldSetAndNotNull(binding.field))
        return {};
    return QString::fromUtf8(feature.GetFieldAsString(binding.field));
}

// A component without such values has no entry in the maps and so gets no warning. Since this
// warns for the totals so far, it belongs after the last point.
void ValueWarnings::report(const QString &file) const
{
    for (auto it = clamped_.begin(); it != clamped_.end(); ++it) {
        CPLError(CE_Warning, CPLE_AppDefined,
                 "%lld values of '%s' lie outside what '%s' can hold and were written as the "
                 "nearest it can.",
                 static_cast<long long>(it.value()), qUtf8Printable(it.key()),
                 qUtf8Printable(file));
    }
    for (auto it = notNumbers_.begin(); it != notNumbers_.end(); ++it) {
        CPLError(CE_Warning, CPLE_AppDefined,
                 "%lld values of '%s' are not numbers and were written as 0 in '%s'.",
                 static_cast<long long>(it.value()), qUtf8Printable(it.key()),
                 qUtf8Printable(file));
    }
}

OutputFile::OutputFile(const QString &path)
    : path_(path)
    , file_(VSIFOpenL(path.toUtf8().constData(), "wb"))
{
    if (!file_) {
        // With failed_ set from the start, write and seek return before they touch the null file_.
        failed_ = true;
        CPLError(CE_Failure, CPLE_OpenFailed, "Unable to create '%s': %s", qUtf8Printable(path),
                 VSIStrerror(errno));
    }
}

// Closes a file that close() has not closed, without reporting a failure. A writer that must know
// whether its data arrived has to call close() itself.
OutputFile::~OutputFile()
{
    if (file_)
        VSIFCloseL(file_);
}

// Reports the first failure alone; those that follow from it would hide the cause.
void OutputFile::fail(const QString &what)
{
    if (failed_)
        return;
    failed_ = true;
    CPLError(CE_Failure, CPLE_FileIO, "Unable to %s '%s': %s", qUtf8Printable(what),
             qUtf8Printable(path_), VSIStrerror(errno));
}

void OutputFile::write(const void *bytes, size_t size)
{
    if (failed_ || size == 0)
        return;
    if (VSIFWriteL(bytes, 1, size, file_) != size)
        fail("write to");
}

void OutputFile::seek(quint64 offset)
{
    if (!failed_ && VSIFSeekL(file_, offset, SEEK_SET) != 0)
        fail("seek in");
}

quint64 OutputFile::position() const
{
    return file_ ? VSIFTellL(file_) : 0;
}

bool OutputFile::close()
{
    if (!file_)
        return false;
    // Flushing first brings out failures of buffered writes while they can still be reported as
    // writes.
    if (!failed_ && VSIFFlushL(file_) != 0)
        fail("write to");
    const bool closed = VSIFCloseL(file_) == 0;
    // Cleared even when closing failed, so that the destructor does not close the handle again.
    file_ = nullptr;
    if (!closed)
        fail("close");
    return !failed_;
}

PointLayer::PointLayer(const char *name, const OGRSpatialReference *coordSys)
    : definition_(new OGRFeatureDefn(name))
    , coordSys_(coordSys ? coordSys->Clone() : nullptr)
{
    // A new OGRFeatureDefn has a count of zero. This reference is the layer's own, and the Release
    // in the destructor gives it back.
    definition_->Reference();
    definition_->SetGeomType(wkbPoint25D);
    if (coordSys_)
        definition_->GetGeomFieldDefn(0)->SetSpatialRef(coordSys_.get());
    SetDescription(name);
}

PointLayer::~PointLayer()
{
    definition_->Release();
}

int PointLayer::TestCapability(const char *capability)
{
    return EQUAL(capability, OLCSequentialWrite) || EQUAL(capability, OLCCreateField);
}

// After bind the subclass has settled where its components come from, so a later attribute could
// not be taken into account.
OGRErr PointLayer::CreateField(OGRFieldDefn *field, int)
{
    if (isBound_) {
        CPLError(CE_Failure, CPLE_NotSupported,
                 "'%s' has begun to be written and takes no further attribute.",
                 definition_->GetName());
        return OGRERR_FAILURE;
    }
    definition_->AddFieldDefn(field);
    return OGRERR_NONE;
}

bool PointLayer::refusesGeometry(const char *name, OGRwkbGeometryType type)
{
    // Flattening drops Z and M, so a 3D point type is treated as a point. Unknown types and
    // collections pass because their features may still be points; ICreateFeature then decides for
    // each feature.
    const OGRwkbGeometryType flat = wkbFlatten(type);
    if (flat == wkbPoint || flat == wkbMultiPoint || flat == wkbUnknown
        || flat == wkbGeometryCollection)
        return false;
    if (type == wkbNone)
        CPLError(CE_Failure, CPLE_NotSupported,
                 "The feature type '%s' has no geometry, so it has no points for a point cloud.",
                 name);
    else
        CPLError(CE_Failure, CPLE_NotSupported,
                 "The feature type '%s' holds %s geometries, which are not points: a point cloud "
                 "holds points only.",
                 name, OGRGeometryTypeToName(type));
    return true;
}

OGRErr PointLayer::ICreateFeature(OGRFeature *feature)
{
    const OGRGeometry *geometry = feature->GetGeometryRef();
    const auto refuse = [&](const QString &why) {
        CPLError(CE_Failure, CPLE_NotSupported, "%s", qUtf8Printable(why));
        return OGRERR_FAILURE;
    };
    // GDAL takes a point of which a coordinate is NaN for an empty one.
    const auto *point = dynamic_cast<const OGRPoint *>(geometry);
    // Tested before IsEmpty, which would otherwise report such a point as missing. The number in
    // the message counts from 1: after 41 points written it names point 42.
    if (point && (std::isnan(point->getX()) || std::isnan(point->getY())))
        return refuse(QString("The point %1 of '%2' has the coordinate nan, which a point cloud "
                              "cannot hold: it holds finite numbers only.")
                          .arg(points_ + 1)
                          .arg(name()));
    if (!geometry || geometry->IsEmpty())
        return refuse(QString("A feature of '%1' has no point: a point cloud holds points only.")
                          .arg(name()));
    const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
    if (type != wkbPoint && type != wkbMultiPoint)
        return refuse(QString("A feature of '%1' is a %2, which is not a point: a point cloud "
                              "holds points only.")
                          .arg(name(), QString::fromUtf8(
                                           OGRGeometryTypeToName(geometry->getGeometryType()))));
    try {
        // isBound_ is set after bind returns, so if bind throws, the next feature tries again. A
        // layer that receives no acceptable feature is never bound.
        if (!isBound_) {
            bind(*definition_);
            isBound_ = true;
        }
        const auto write = [&](const OGRPoint &point) {
            // A point without Z is written at height 0. It is counted after writePoint, so one
            // that throws is not in pointCount().
            writePoint({*feature, point.getX(), point.getY(), point.Is3D() ? point.getZ() : 0});
            ++points_;
        };
        if (type == wkbPoint) {
            write(*geometry->toPoint());
        } else {
            for (const OGRPoint *point : *geometry->toMultiPoint()) {
                // Empty members are passed over without an error: a multi-point of three with one
                // empty member adds two points.
                if (!point->IsEmpty())
                    write(*point);
            }
        }
    } catch (const DatasetError &error) {
        return refuse(QString::fromUtf8(error.what()));
    }
    return OGRERR_NONE;
}

// Counts the decimal digits before the point: 255 passes 10 and 100 and gives 3, 65535 gives 5,
// and anything below 10 gives 1. The cap of 20 ends the loop for huge or infinite values.
int widthOfLimits(double maximum)
{
    int digits = 1;
    for (double power = 10; power <= maximum && digits < 20; power *= 10)
        ++digits;
    return digits;
}

std::optional<std::pair<double, double>> declaredLimits(const OGRFieldDefn &field)
{
    if (field.GetType() != OFTInteger && field.GetType() != OFTInteger64)
        return std::nullopt;
    // A subtype such as Boolean or Int16 already says what the values are, so the width is not
    // read as limits.
    if (field.GetSubType() != OFSTNone)
        return std::nullopt;
    const int width = field.GetWidth();
    if (width <= 0 || width > 5)
        return std::nullopt;
    // The width names a class of limits, not the exact maximum: limits up to 1023 are declared as
    // width 4 and come back as 0 to 65535.
    return std::pair<double, double>{0, width <= 3 ? 0xFF : 0xFFFF};
}

QByteArray wellKnownText(const OGRSpatialReference &coordSys, const char *format)
{
    const QByteArray option = QByteArray("FORMAT=") + format;
    const char *const options[] = {option.constData(), nullptr};
    char *text = nullptr;
    // GDAL allocates the text, so it is copied and then freed with CPLFree. If there is none, the
    // result is empty.
    coordSys.exportToWkt(&text, options);
    const QByteArray result(text ? text : "");
    CPLFree(text);
    return result;
}

} // namespace vuxgdal::pointcloud

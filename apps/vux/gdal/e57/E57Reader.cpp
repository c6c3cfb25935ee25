/*
 * Lets GDAL read E57 files as point layers. open() builds a dataset that parses the file, checks
 * the records of each scan once and makes a layer for it. A layer derives its attributes, geometry
 * type and coordinate system from the scan in its constructor, then decodes records lazily: the
 * first nextPoint() after construction or ResetReading() starts a new E57Records at the first
 * record. Prototype entries, record values and attribute indices share one order, which the layer
 * relies on throughout. Damage found while reading is told through CPLError and yields no feature.
 */
#include "vux/gdal/e57/E57Reader.h"

#include "platform/formats/E57Elements.h"
#include "vux/gdal/DatasetError.h"
#include "vux/gdal/e57/E57File.h"
#include "vux/gdal/e57/E57Records.h"
#include "vux/gdal/pointcloud/PointLayer.h"

#include <QSet>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace vuxgdal {
namespace {

using e57::E57File;
using e57::Field;

constexpr char kName[] = "VUX_E57";
/// Where a layer gives the settings form what it knows of its elements (see the worker).
constexpr char kValuesDomain[] = "VUX_VALUES";
constexpr char kListsDomain[] = "VUX_LISTS";

// Only plain integers keep an integer type; floats and scaled integers become reals. The declared
// range, not the data, picks the width: 0 to 255 gives OFTInteger, while a maximum of 5000000000
// is past what an int holds and gives OFTInteger64.
OGRFieldType fieldType(const Field &field)
{
    if (field.kind != Field::Kind::Integer)
        return OFTReal;
    const bool fits = field.minimum >= std::numeric_limits<int>::min()
                      && field.maximum <= std::numeric_limits<int>::max();
    return fits ? OFTInteger : OFTInteger64;
}

class E57Layer : public OGRLayer, public OGRGetNextFeatureThroughRaw<E57Layer>
{
public:
    // scan_ refers into the vector that the file owns, so file_ is declared first and held for as
    // long as the layer lives. The parameter has been moved from by then, which is why scan_ is
    // taken through the member.
    E57Layer(std::shared_ptr<const E57File> file, size_t scanIndex, const QString &name)
        : file_(std::move(file))
        , scan_(file_->scans().at(scanIndex))
        , definition_(new OGRFeatureDefn(name.toUtf8().constData()))
    {
        // A new definition has a reference count of zero. The layer takes its own reference here
        // and gives it back in the destructor, so features that still hold the definition keep it
        // alive.
        definition_->Reference();
        SetDescription(definition_->GetName());
        QStringList suggested;
        for (const Field &field : scan_.prototype) {
            OGRFieldDefn attribute(field.name.toUtf8().constData(), fieldType(field));
            if (const auto limits = limitsOf(field))
                attribute.SetWidth(pointcloud::widthOfLimits(limits->second));
            definition_->AddFieldDefn(&attribute);
            elements_.AddNameValue("_element_name", field.name.toUtf8().constData());
            if (const QString component = vuxe57::usualComponent(field.name); !component.isEmpty())
                suggested << field.name << component;
        }
        values_.SetNameValue("_suggested_component_map", suggested.join(',').toUtf8().constData());
        // A scanner may record range and angles in place of coordinates.
        const auto find = [&](std::initializer_list<const char *> names) {
            // Each try overwrites axes_, so after a successful one it holds the indices of the
            // three axes in order. They index record_ as well, since each prototype entry added
            // one attribute. After two failed tries it holds an index of -1, which a position_ of
            // None keeps from use.
            axes_.clear();
            for (const char *name : names)
                axes_.push_back(definition_->GetFieldIndex(name));
            return std::find(axes_.begin(), axes_.end(), -1) == axes_.end();
        };
        if (find({"cartesianX", "cartesianY", "cartesianZ"}))
            position_ = Position::Cartesian;
        else if (find({"sphericalRange", "sphericalAzimuth", "sphericalElevation"}))
            position_ = Position::Spherical;
        // This comes before the coordinate system is set: wkbNone removes the geometry field, and
        // the block below touches field 0 only where there is one.
        definition_->SetGeomType(position_ == Position::None ? wkbNone : wkbPoint25D);

        // The file's system is that of every scan's points, once their poses have placed them.
        if (const QString &metadata = file_->coordinateMetadata();
            !metadata.isEmpty() && position_ != Position::None) {
            auto coordSys = std::make_unique<OGRSpatialReference>();
            // Points are given as x, y, z, so the axes must stay in easting, northing order even
            // where the system's definition puts latitude first.
            coordSys->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
            // The limitations stop GDAL from taking the metadata for a file name or a web address
            // to load.
            if (coordSys->SetFromUserInput(metadata.toUtf8().constData(),
                                           OGRSpatialReference::SET_FROM_USER_INPUT_LIMITATIONS)
                == OGRERR_NONE) {
                coordSys_.reset(coordSys.release());
                definition_->GetGeomFieldDefn(0)->SetSpatialRef(coordSys_.get());
            } else {
                CPLError(CE_Warning, CPLE_AppDefined,
                         "The coordinate system of '%s' is not one that GDAL reads, so its points "
                         "are read without one.",
                         definition_->GetName());
            }
        }
    }
    ~E57Layer() override { definition_->Release(); }

    void ResetReading() override
    {
        // Without a reader, the next nextPoint() builds one at the first record. Feature ids start
        // at 1 again, and the warning may be given once more.
        records_.reset();
        next_ = 0;
        hasSaidNotFinite_ = false;
    }

    // GDAL's own loop applies the spatial and attribute filters.
    DEFINE_GET_NEXT_FEATURE_THROUGH_RAW(E57Layer)

    OGRFeature *GetNextRawFeature()
    {
        // A DatasetError must not pass out through GDAL, so the caller gets an error and a null
        // feature, which reads as the end of the layer.
        try {
            return nextPoint();
        } catch (const DatasetError &error) {
            CPLError(CE_Failure, CPLE_FileIO, "%s", error.what());
        }
        return nullptr;
    }

    OGRFeatureDefn *GetLayerDefn() override { return definition_; }
    OGRSpatialReference *GetSpatialRef() override { return coordSys_.get(); }
    GIntBig GetFeatureCount(int force) override
    {
        // With a filter only a read can tell.
        return isFiltered() ? OGRLayer::GetFeatureCount(force) : GIntBig(scan_.recordCount);
    }
    int TestCapability(const char *capability) override
    {
        return !isFiltered() && EQUAL(capability, OLCFastFeatureCount);
    }

    char **GetMetadata(const char *domain) override
    {
        if (domain && EQUAL(domain, kValuesDomain))
            return values_.List();
        if (domain && EQUAL(domain, kListsDomain))
            return elements_.List();
        return OGRLayer::GetMetadata(domain);
    }

private:
    /// Of an intensity or a colour of whole numbers, the range that the scan declares for it: its
    /// limits where the scan gives them, else the prototype's. Writers hear of it by the width.
    std::optional<std::pair<double, double>> limitsOf(const Field &field) const
    {
        if (field.kind != Field::Kind::Integer || !e57::isScaledByLimits(field.name))
            return std::nullopt;
        const auto given = scan_.limits.constFind(field.name);
        const std::pair<double, double> limits =
            given != scan_.limits.constEnd()
                ? *given
                : std::pair<double, double>{double(field.minimum), double(field.maximum)};
        // The width stands for a maximum that an int can hold, so a range that starts below 0 or
        // ends beyond 2147483647 is not passed on, while one of 0 to 65535 is.
        if (limits.first < 0 || limits.second > std::numeric_limits<int>::max())
            return std::nullopt;
        return limits;
    }

    bool isFiltered() const { return m_poFilterGeom || m_poAttrQuery; }

    OGRFeature *nextPoint()
    {
        if (!records_)
            records_ = std::make_unique<e57::E57Records>(*file_, scan_);
        if (!records_->next(record_))
            return nullptr;
        auto feature = std::make_unique<OGRFeature>(definition_);
        feature->SetFID(GIntBig(++next_));
        for (size_t i = 0; i < record_.size(); ++i) {
            const e57::Value &value = record_[i];
            // Whole numbers go in as 64-bit integers, since a double holds them all only up to
            // 2^53. A real that is infinite or not a number becomes null.
            if (scan_.prototype[i].kind == Field::Kind::Integer)
                feature->SetField(int(i), GIntBig(value.integer));
            else if (std::isfinite(value.real))
                feature->SetField(int(i), value.real);
            else
                feature->SetFieldNull(int(i));
        }
        if (position_ != Position::None) {
            // The attributes keep the scan's own coordinates; the point stands where the
            // scanner's pose puts it.
            const auto at = [&](int axis) { return record_[size_t(axes_[size_t(axis)])].real; };
            std::array<double, 3> point{at(0), at(1), at(2)};
            if (position_ == Position::Spherical) {
                const double range = at(0);
                const double azimuth = at(1);
                const double elevation = at(2);
                // Elevation is measured up from the xy plane and azimuth from the x axis: range
                // 10, azimuth 0 and elevation pi/2 give (0, 0, 10), and azimuth pi/2 with
                // elevation 0 gives (0, 10, 0).
                point = {range * std::cos(elevation) * std::cos(azimuth),
                         range * std::cos(elevation) * std::sin(azimuth),
                         range * std::sin(elevation)};
            }
            const auto [x, y, z] = scan_.place(point);
            if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) {
                feature->SetGeometryDirectly(new OGRPoint(x, y, z));
            } else if (!hasSaidNotFinite_) {
                // Scanners store points that they did not measure so; said once a read.
                hasSaidNotFinite_ = true;
                CPLError(CE_Warning, CPLE_AppDefined,
                         "The point %llu of the scan '%s' has a coordinate that is not a finite "
                         "number: such points are read without their position.",
                         static_cast<unsigned long long>(next_), scan_.name.toUtf8().constData());
            }
        }
        return feature.release();
    }

    std::shared_ptr<const E57File> file_;
    const e57::Scan &scan_;
    OGRFeatureDefn *definition_;
    enum class Position { None, Cartesian, Spherical };
    Position position_ = Position::None;
    std::vector<int> axes_;
    CPLStringList values_;
    CPLStringList elements_;
    struct Releaser
    {
        void operator()(OGRSpatialReference *coordSys) const { coordSys->Release(); }
    };
    std::unique_ptr<OGRSpatialReference, Releaser> coordSys_;
    std::unique_ptr<e57::E57Records> records_;
    std::vector<e57::Value> record_;
    quint64 next_ = 0;
    bool hasSaidNotFinite_ = false;
};

class E57Dataset : public GDALDataset
{
public:
    explicit E57Dataset(const QString &path)
    {
        auto file = std::make_shared<const E57File>(path);
        QSet<QString> names;
        for (size_t i = 0; i < file->scans().size(); ++i) {
            QString base = file->scans()[i].name.trimmed();
            if (base.isEmpty())
                base = QString("scan%1").arg(i + 1);
            QString name = base;
            // The first free number from 2 makes the name unique: three scans called 'A' become
            // 'A', 'A_2' and 'A_3'.
            for (int n = 2; names.contains(name); ++n)
                name = QString("%1_%2").arg(base).arg(n);
            names << name;
            // A count that the records cannot hold fails the open, before anyone trusts it.
            const e57::E57Records check(*file, file->scans()[i]);
            layers_.push_back(std::make_unique<E57Layer>(file, i, name));
        }
    }

    int GetLayerCount() override { return int(layers_.size()); }
    OGRLayer *GetLayer(int index) override
    {
        return index >= 0 && size_t(index) < layers_.size() ? layers_[size_t(index)].get()
                                                            : nullptr;
    }

private:
    std::vector<std::unique_ptr<E57Layer>> layers_;
};

GDALDataset *open(GDALOpenInfo *info)
{
    // Null without an error leaves the file to other drivers. fpL is null where GDAL could not
    // open the name as a file.
    if (!isChosenAlone(*info, kName) || (info->nOpenFlags & GDAL_OF_UPDATE) || info->bIsDirectory
        || !info->fpL)
        return nullptr;
    return openOrSayWhy(
        [&]() -> GDALDataset * { return new E57Dataset(QString::fromUtf8(info->pszFilename)); });
}

} // namespace

const OwnDriver kE57Driver{kName,     "E57 3D imaging data", "e57", "<OpenOptionList/>", &open,
                           "ASTM-E57"};

} // namespace vuxgdal

/*
 * Keeps a point-cloud dataset's feature types: each request for a layer is checked against the
 * number the format holds and for a geometry that may be points, before the subclass's makeLayer
 * builds it.
 */
#include "vux/gdal/pointcloud/PointDataset.h"

namespace vuxgdal::pointcloud {

PointDataset::PointDataset(const QString &path, size_t layersAllowed)
    : path_(path)
    , layersAllowed_(layersAllowed)
{
    SetDescription(path.toUtf8().constData());
}

OGRLayer *PointDataset::ICreateLayer(const char *name, OGRSpatialReference *coordSys,
                                     OGRwkbGeometryType type, char **)
{
    if (layers_.size() >= layersAllowed_) {
        CPLError(CE_Failure, CPLE_NotSupported,
                 "'%s' holds one point cloud, so it cannot also hold '%s'.",
                 path_.toUtf8().constData(), name);
        return nullptr;
    }
    if (PointLayer::refusesGeometry(name, type))
        return nullptr;
    try {
        // A DatasetError is turned into GDAL's error here, so it does not pass into GDAL's own
        // code.
        layers_.push_back(makeLayer(name, coordSys));
    } catch (const DatasetError &error) {
        CPLError(CE_Failure, CPLE_AppDefined, "%s", error.what());
        return nullptr;
    }
    // The dataset keeps ownership; the caller's pointer lasts as long as the dataset.
    return layers_.back().get();
}

QString setting(char **options, const char *name)
{
    const char *value = CSLFetchNameValue(options, name);
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace vuxgdal::pointcloud

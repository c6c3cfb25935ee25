#pragma once

#include "vux/gdal/pointcloud/PointLayer.h"

#include <gdal_priv.h>

#include <vector>

namespace vuxgdal::pointcloud {

/// The dataset of a point-cloud writer: its feature types, and the file that it writes when it
/// closes. A failure is GDAL's error, which the caller reads after the close.
class PointDataset : public GDALDataset
{
public:
    /// \a layersAllowed is how many feature types the format holds.
    PointDataset(const QString &path, size_t layersAllowed);

    int GetLayerCount() override { return int(layers_.size()); }
    OGRLayer *GetLayer(int index) override
    {
        return index >= 0 && size_t(index) < layers_.size() ? layers_[size_t(index)].get()
                                                            : nullptr;
    }
    int TestCapability(const char *capability) override
    {
        return EQUAL(capability, ODsCCreateLayer) && layers_.size() < layersAllowed_;
    }

protected:
    OGRLayer *ICreateLayer(const char *name, OGRSpatialReference *coordSys, OGRwkbGeometryType type,
                           char **options) override;
    /// Makes the layer; may throw a DatasetError.
    virtual std::unique_ptr<PointLayer> makeLayer(const char *name,
                                                  const OGRSpatialReference *coordSys) = 0;

    const QString &path() const { return path_; }
    std::vector<std::unique_ptr<PointLayer>> layers_;

private:
    QString path_;
    size_t layersAllowed_;
};

/// A setting of the writer as given, blanks too; empty when it is not given.
QString setting(char **options, const char *name);

/// Runs a writer's creation, which may throw a DatasetError: GDAL then hears its message as the
/// reason the dataset could not be created.
template<typename Create>
GDALDataset *createOrSayWhy(Create create)
{
    try {
        return create();
    } catch (const DatasetError &error) {
        CPLError(CE_Failure, CPLE_AppDefined, "%s", error.what());
        return nullptr;
    }
}

} // namespace vuxgdal::pointcloud

#pragma once

#include "vux/gdal/DriverRules.h"

#include <gdal_priv.h>

#include <vector>

class OGRLayer;

namespace vuxgdal {

/// One dataset, open for reading as a reader's settings ask. Only the format's own driver gets to
/// see it, so a file cannot pose as one of the kinds that lead GDAL to other files.
///
///     for (const QString &name : sourceDatasets(access)) {
///         const SourceDataset dataset(access, name);
///         for (OGRLayer *layer : dataset.layers())
///             ...
///     }
class SourceDataset
{
public:
    enum class Access { ReadOnly, Update };
    enum class Contents { Vector, RasterOrVector };

    /// Throws DatasetError.
    SourceDataset(const DatasetAccess &access, const QString &name, Access mode = Access::ReadOnly,
                  Contents contents = Contents::Vector);

    QString name() const { return name_; }
    GDALDataset &gdal() const { return *dataset_; }
    const DriverRules &rules() const { return rules_; }

    /// The layers of the chosen feature types.
    std::vector<OGRLayer *> layers() const;

    /// Limits a layer to the search envelope and the WHERE clause. Throws DatasetError.
    void applyFilters(OGRLayer &layer) const;

    /// The geometry type that holds every feature of \a layer. A shapefile says "polygon" of a
    /// layer that may hold multi-polygons too, and likewise for lines, so its type is then the
    /// multi type, with the heights and measures of the source.
    OGRwkbGeometryType geometryType(OGRLayer &layer) const;

private:
    const DatasetAccess access_;
    const QString name_;
    const DriverRules rules_;
    const ScopedConfig config_;
    GDALDatasetUniquePtr dataset_;
};

} // namespace vuxgdal

#pragma once

#include "platform/schema/AttributeNameLegalizer.h"

#include <QHash>
#include <QStringList>

#include <ogr_feature.h>
#include <ogr_spatialref.h>

#include <memory>
#include <optional>
#include <vector>

class GDALDataset;

namespace vuxengine {

/// A feature type of the destination: the union of the source's feature types that go into it.
class OutputSchema
{
public:
    void addField(const OGRFieldDefn &field);
    /// The first coordinate system that is given holds.
    void addGeometry(OGRwkbGeometryType type, const OGRSpatialReference *coordSys);
    /// A further geometry field, after the first, which is then called \a firstName.
    void addExtraGeometry(const char *firstName, const OGRGeomFieldDefn &field,
                          const OGRSpatialReference *coordSys);
    QStringList extraGeometryNames() const;
    /// Gives the attributes the names that \a rules make of theirs in the layer that
    /// createLayer() makes. They keep their names here.
    void renameFields(AttributeNameLegalizer rules);
    /// Gives the attributes the names that a writer which keeps \a bytes of a name's UTF-8, and
    /// tells names apart by "_1" and so on, gives them, as a shapefile's does; but each is cut
    /// after a whole character. They keep their names here.
    void fitNamesInBytes(int bytes);
    /// Gives the attributes names of ASCII alone, each other character replaced by '_'. They keep
    /// their names here.
    void replaceNonAsciiInNames();

    /// -1 for none.
    int indexOf(const char *field) const;
    int fieldCount() const { return int(fields_.size()); }
    OGRwkbGeometryType geometryType() const { return geometryType_; }
    const OGRSpatialReference *coordSys() const { return coordSys_ ? &*coordSys_ : nullptr; }

    /// Makes a layer of this schema in \a dataset. Attributes of a type in \a asText become text
    /// of the width given. Only \a withExtraGeometries does it have the further geometry fields.
    void createLayer(GDALDataset &dataset, const QHash<int, int> &asText = {},
                     bool withExtraGeometries = false) const;

private:
    std::vector<std::unique_ptr<OGRFieldDefn>> fields_;
    /// Places in fields_ by name, so that a schema of many attributes is built in linear time.
    QHash<QByteArray, int> places_;
    QHash<int, QByteArray> outputNames_;
    struct Geometry
    {
        QByteArray name;
        OGRwkbGeometryType type;
        std::optional<OGRSpatialReference> coordSys;
    };

    OGRwkbGeometryType geometryType_ = wkbNone;
    std::optional<OGRSpatialReference> coordSys_;
    QByteArray geometryName_;
    std::vector<Geometry> extraGeometries_;
};

} // namespace vuxengine

#pragma once

#include <QHash>
#include <QStringList>

class GDALDataset;
class OGRLayer;
class OGRSpatialReference;

namespace vuxgdal {
class DriverRules;
}

namespace vuxengine {

class DestinationDataset;
class FeatureCounts;
class OutputSchema;

/// A feature type of the destination, open for writing. Failures throw EngineError.
class OutputLayer
{
public:
    /// Creates the feature type; one that exists is replaced or appended to, as \a rules say.
    OutputLayer(DestinationDataset &destination, const vuxgdal::DriverRules &rules,
                const QString &name, const OutputSchema &schema);

    /// The name as the format made it.
    QString name() const { return name_; }
    /// Whether the feature type was made by this run, rather than appended to.
    bool isNew() const { return !existed_; }

    /// Adds the features of \a source, whose coordinates are in \a coordSys if that is known.
    void append(OGRLayer &source, const OGRSpatialReference *coordSys, FeatureCounts &counts) const;

private:
    QStringList withoutPointFields(QStringList arguments);
    QString fieldMap(OGRLayer &source) const;
    /// The places in the layer, and widths, of the dates and times of \a source that become
    /// text; \a fieldMap is that of fieldMap().
    QHash<int, int> digitFields(OGRLayer &source, const QString &fieldMap) const;
    void translate(OGRLayer &source, GDALDataset &target, const QStringList &arguments) const;

    const OutputSchema &schema_;
    QString name_;
    OGRLayer *layer_ = nullptr;
    bool existed_ = false;
    /// For coordinate fields, which hold points only.
    QString nonPointWarning_;
    /// GDAL's FlatGeobuf and vector tile writers say that they wrote a feature without geometry,
    /// and leave it out.
    bool dropsFeaturesWithoutGeometry_ = false;
    /// PostgreSQL's writers cut a text to its attribute's width and tell only GDAL's debug output.
    bool cutsWithoutAWord_ = false;
    /// The widths of the texts that dates and times of the types that the format lacks become.
    QHash<int, int> timesAsText_;
};

} // namespace vuxengine

#pragma once

#include "vux/gdal/FileWrites.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <vector>

#include <ogrsf_frmts.h>

namespace vuxgdal {
class GdalLog;
}

namespace vuxengine {

/// How many features of one feature type of the destination have been read and written. A host
/// that watches the run hears of them now and then, and the log at the end.
class FeatureCounts
{
public:
    FeatureCounts(const QString &featureType, const vuxgdal::GdalLog &log);

    void noteRead(GIntBig fid);
    void noteWritten();
    qint64 written() const { return written_; }
    /// A value of the attribute \a name cut to the attribute's width.
    void noteCut(const QString &name, int width);
    /// The last feature read, as the log names it: "feature 7 of 'roads'".
    QString lastFeature() const;
    /// Logs the counts, and once for each attribute how many of its values were cut.
    void report() const;

private:
    void reportNowAndThen();
    QString text() const;

    const QString featureType_;
    const vuxgdal::GdalLog &log_;
    QString sourceType_;
    qint64 read_ = 0;
    qint64 written_ = 0;
    GIntBig lastFid_ = OGRNullFID;
    struct Cut
    {
        QString attribute;
        int width;
        qint64 count;
    };
    std::vector<Cut> cuts_;
    QElapsedTimer sinceReport_;
    friend class CountedSource;
};

/// A source layer that counts what is read from it. An error of the driver that still gave a
/// feature is a warning that names the feature.
class CountedSource : public OGRLayer
{
public:
    CountedSource(OGRLayer &layer, FeatureCounts &counts);

    void ResetReading() override { layer_.ResetReading(); }
    OGRFeature *GetNextFeature() override;
    OGRFeatureDefn *GetLayerDefn() override { return layer_.GetLayerDefn(); }
    OGRSpatialReference *GetSpatialRef() override { return layer_.GetSpatialRef(); }
    OGRwkbGeometryType GetGeomType() override { return layer_.GetGeomType(); }
    const char *GetName() override { return layer_.GetName(); }
    const char *GetFIDColumn() override { return layer_.GetFIDColumn(); }
    const char *GetGeometryColumn() override { return layer_.GetGeometryColumn(); }
    int TestCapability(const char *capability) override;
    GIntBig GetFeatureCount(int force) override { return layer_.GetFeatureCount(force); }
    OGRErr SetIgnoredFields(const char **fields) override
    {
        return layer_.SetIgnoredFields(fields);
    }

private:
    OGRLayer &layer_;
    FeatureCounts &counts_;
};

/// A destination layer that counts what is written to it. A feature that is not written fails
/// the run and is named; an error of a feature that was written anyway is a warning.
class CountedTarget : public OGRLayer
{
public:
    /// \a nonPointWarning, if any, is logged once when a feature has a geometry other than a point.
    CountedTarget(OGRLayer &layer, FeatureCounts &counts, const QString &nonPointWarning = {});

    /// The width of a field that holds a date or time as text, for kIsoText.
    static constexpr int kIsoText = -1;
    /// Fields, by index, that get the digits of a date or time as text, no more than the width,
    /// or with kIsoText the date or time in ISO 8601 ("1999-12-31T23:59:59").
    void setDigitFields(const QHash<int, int> &widths) { digitFields_ = widths; }
    /// For a writer that passes over a feature without geometry as if it had written it.
    void setDropsFeaturesWithoutGeometry(bool drops) { dropsFeaturesWithoutGeometry_ = drops; }
    /// For a writer that cuts a text longer than its attribute's width without a word.
    void setCountsCuts(bool counts);

    void ResetReading() override { layer_.ResetReading(); }
    OGRFeature *GetNextFeature() override { return layer_.GetNextFeature(); }
    OGRFeatureDefn *GetLayerDefn() override { return layer_.GetLayerDefn(); }
    OGRSpatialReference *GetSpatialRef() override { return layer_.GetSpatialRef(); }
    OGRwkbGeometryType GetGeomType() override { return layer_.GetGeomType(); }
    const char *GetName() override { return layer_.GetName(); }
    const char *GetFIDColumn() override { return layer_.GetFIDColumn(); }
    const char *GetGeometryColumn() override { return layer_.GetGeometryColumn(); }
    int TestCapability(const char *capability) override
    {
        return layer_.TestCapability(capability);
    }
    GIntBig GetFeatureCount(int force) override { return layer_.GetFeatureCount(force); }
    OGRErr CreateField(OGRFieldDefn *field, int approximate) override
    {
        return layer_.CreateField(field, approximate);
    }
    OGRErr CreateGeomField(OGRGeomFieldDefn *field, int approximate) override
    {
        return layer_.CreateGeomField(field, approximate);
    }
    OGRErr StartTransaction() override { return layer_.StartTransaction(); }
    OGRErr CommitTransaction() override { return layer_.CommitTransaction(); }
    OGRErr RollbackTransaction() override { return layer_.RollbackTransaction(); }
    OGRErr SyncToDisk() override { return layer_.SyncToDisk(); }

protected:
    OGRErr ICreateFeature(OGRFeature *feature) override;

private:
    OGRLayer &layer_;
    FeatureCounts &counts_;
    /// A writer that refuses a feature without a word may have met a full disk.
    const vuxgdal::FileWrites writes_;
    QString nonPointWarning_;
    QHash<int, int> digitFields_;
    bool dropsFeaturesWithoutGeometry_ = false;
    /// The texts of a width, by index.
    std::vector<int> narrowFields_;
};

} // namespace vuxengine

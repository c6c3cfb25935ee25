#pragma once

#include "vux/gdal/DatasetError.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cpl_vsi.h>
#include <ogrsf_frmts.h>

#include <memory>
#include <optional>

namespace vuxgdal::pointcloud {

/// Where a writer finds a component's values in a feature: a coordinate of its point, or an
/// attribute. The attribute is the one of the component's own name, else the one of the E57
/// element that usually holds the component, as a scan read by our reader names it; the exact name
/// first, then one that differs only in case.
struct Binding
{
    enum class Source { X, Y, Z, Field, Missing };

    QString component;
    Source source = Source::Missing;
    int field = -1;

    static Binding of(const QString &component, const OGRFeatureDefn &fields);
    bool isPresent() const { return source != Source::Missing; }
    bool isInteger(const OGRFeatureDefn &fields) const;
};

/// One point of a feature, with the feature it came from.
struct Point
{
    const OGRFeature &feature;
    double x;
    double y;
    double z;

    /// The value of a bound component; absent when the feature has none, or it is text that is not
    /// a number, which \a notANumber then says.
    std::optional<double> number(const Binding &binding, bool *notANumber = nullptr) const;
    /// The value as text, as the source wrote it.
    QString text(const Binding &binding) const;
};

/// Counts values that a format cannot hold as they are, and warns once for each component.
class ValueWarnings
{
public:
    void noteClamped(const QString &component) { ++clamped_[component]; }
    void noteNotANumber(const QString &component) { ++notNumbers_[component]; }
    void report(const QString &file) const;

private:
    QMap<QString, qint64> clamped_;
    QMap<QString, qint64> notNumbers_;
};

/// The file a writer writes. Every failure of a write, a seek or the close is a CPLError, which
/// fails the run; after one the rest is skipped.
class OutputFile
{
public:
    explicit OutputFile(const QString &path);
    ~OutputFile();

    bool isOpen() const { return file_ != nullptr; }
    const QString &path() const { return path_; }
    void write(const void *bytes, size_t size);
    void write(const QByteArray &bytes) { write(bytes.constData(), size_t(bytes.size())); }
    void seek(quint64 offset);
    quint64 position() const;
    /// Whether everything was written and the file closed cleanly.
    bool close();
    bool hasFailed() const { return failed_; }

private:
    void fail(const QString &what);

    QString path_;
    VSILFILE *file_ = nullptr;
    bool failed_ = false;
};

/// A feature type of a point cloud. It takes the attributes of the features and refuses any
/// feature that is not a point, naming its feature type; each point of a multi-point is a point.
class PointLayer : public OGRLayer
{
public:
    PointLayer(const char *name, const OGRSpatialReference *coordSys);
    ~PointLayer() override;

    void ResetReading() override {}
    OGRFeature *GetNextFeature() override { return nullptr; }
    OGRFeatureDefn *GetLayerDefn() override { return definition_; }
    OGRSpatialReference *GetSpatialRef() override { return coordSys_.get(); }
    int TestCapability(const char *capability) override;
    OGRErr CreateField(OGRFieldDefn *field, int approximate) override;

    /// Whether a feature type of this geometry may hold points; if not, says why in GDAL's error.
    static bool refusesGeometry(const char *name, OGRwkbGeometryType type);

    const OGRSpatialReference *coordSys() const { return coordSys_.get(); }
    QString name() const { return QString::fromUtf8(definition_->GetName()); }
    quint64 pointCount() const { return points_; }

protected:
    OGRErr ICreateFeature(OGRFeature *feature) override;
    /// Called once, before the first point, when all the attributes are known. May throw.
    virtual void bind(const OGRFeatureDefn &fields) = 0;
    /// May throw a DatasetError, which refuses the feature.
    virtual void writePoint(const Point &point) = 0;

private:
    OGRFeatureDefn *definition_;
    std::unique_ptr<OGRSpatialReference> coordSys_;
    bool isBound_ = false;
    quint64 points_ = 0;
};

/// The engine hands a writer each attribute of the source with its type and width only. So a
/// reader declares the limits of an intensity or a colour of whole numbers, the range that its
/// scanner gives it in, by the width: the digits of the largest value that the limits allow.
int widthOfLimits(double maximum);
/// The limits that an attribute of whole numbers declares by its width: up to 3 digits are the 8
/// bits from 0 to 255, 4 or 5 digits the 16 bits from 0 to 65535. None for reals, an attribute
/// without a width, or a wider one.
std::optional<std::pair<double, double>> declaredLimits(const OGRFieldDefn &field);

/// The WKT of a coordinate system in the given form, such as "WKT1" or "WKT2_2019".
QByteArray wellKnownText(const OGRSpatialReference &coordSys, const char *format);

} // namespace vuxgdal::pointcloud

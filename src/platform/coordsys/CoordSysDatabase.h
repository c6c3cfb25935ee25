#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

/// Labels with their values, in the order in which they are shown.
using CoordSysProperties = QList<QPair<QString, QString>>;

/// One entry of the catalogue of coordinate systems.
struct CoordSysRecord
{
    enum class Kind { Geographic, Geographic3D, Geocentric, Projected, Vertical, Compound, Other };

    QString name; ///< What a parameter stores, such as "EPSG:4326".
    QString description;
    Kind kind = Kind::Other;
    QString datum;
    QString ellipsoid;
    QString area;
    bool deprecated = false;
};

/// A way from one datum to another.
struct DatumTransformation
{
    QString id;   ///< Authority and code, such as "EPSG:1173".
    QString name; ///< No other transformation has it.
    QString sourceDatum;
    QString destinationDatum;
    QString method; ///< Empty for a multistep transformation.
    QString description;
    QString group;
    int epsgCode = 0; ///< 0 for a transformation of another authority.
    bool multistep = false;
    bool reversible = false;
    bool usedReversed = false; ///< It joins the systems that were asked for when run backwards.

    /// What lists show and a parameter stores.
    QString listedName(bool reversed) const
    {
        return name + QLatin1String(multistep ? " (Multistep)" : "")
               + QLatin1String(reversed ? " (Reversed)" : "");
    }
};

/// What the module "vuxproj" in the home folder offers. Only that module links PROJ, so that a host
/// which never meets a coordinate system does not pay for loading it. For the GUI thread only.
///
/// A definition is an authority's code, a PROJ string, WKT or PROJJSON.
class Q_DECL_EXPORT CoordSysDatabase
{
public:
    /// The module's entry point. It answers null, and says why, when PROJ's data cannot be read.
    using Open = CoordSysDatabase *(*)(QString *error);
    static constexpr char kOpenSymbol[] = "vuxOpenCoordSysDatabase";

    virtual ~CoordSysDatabase() = default;

    virtual QVector<CoordSysRecord> systems() const = 0;
    virtual bool isCoordSys(const QString &definition) const = 0;
    // Each of these is empty for what is no coordinate system.
    virtual CoordSysProperties properties(const QString &definition) const = 0;
    virtual QString wellKnownText(const QString &definition) const = 0;
    /// Spelt as in the transformations.
    virtual QString datum(const QString &definition) const = 0;

    virtual QVector<DatumTransformation> transformations() const = 0;
    virtual CoordSysProperties transformationParameters(const QString &id) const = 0;
};

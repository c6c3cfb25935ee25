#include "vux/worker/RequestServer.h"

#include "vux/gdal/DatasetError.h"
#include "vux/gdal/DatasetPaths.h"
#include "vux/gdal/GdalLog.h"
#include "vux/gdal/SourceDataset.h"
#include "vux/worker/Attributes.h"

#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>

#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <optional>
#include <sys/resource.h>
#include <vector>

using vuxgdal::DatasetError;

namespace vuxworker {
namespace {

QByteArray toLine(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QString layerName(OGRLayer &layer)
{
    return QString::fromUtf8(layer.GetName());
}

/// "EPSG:n" where the system is one of the registry's, else its WKT.
QString coordSysName(const OGRSpatialReference *given)
{
    if (!given || given->IsEmpty())
        return {};
    OGRSpatialReference system(*given);
    if (system.GetAuthorityName(nullptr) == nullptr)
        system.AutoIdentifyEPSG();
    const char *authority = system.GetAuthorityName(nullptr);
    const char *code = system.GetAuthorityCode(nullptr);
    if (authority && code && EQUAL(authority, "EPSG"))
        return QString("EPSG:%1").arg(QString::fromUtf8(code));

    int count = 0;
    int *confidences = nullptr;
    OGRSpatialReferenceH *matches = system.FindMatches(nullptr, &count, &confidences);
    const auto release = qScopeGuard([&] {
        OSRFreeSRSArray(matches);
        CPLFree(confidences);
    });
    constexpr int kEquivalent = 100;
    for (int i = 0; i < count; ++i) {
        const auto *match = OGRSpatialReference::FromHandle(matches[i]);
        if (confidences[i] == kEquivalent && match->GetAuthorityName(nullptr)
            && EQUAL(match->GetAuthorityName(nullptr), "EPSG") && match->GetAuthorityCode(nullptr))
            return QString("EPSG:%1").arg(QString::fromUtf8(match->GetAuthorityCode(nullptr)));
    }

    char *wkt = nullptr;
    const char *const options[] = {"FORMAT=WKT2_2019", nullptr};
    system.exportToWkt(&wkt, options);
    const QString text = QString::fromUtf8(wkt);
    CPLFree(wkt);
    return text;
}

/// The generic name of a geometry type, as the format files pair them with their own.
QString genericGeometryName(OGRwkbGeometryType type)
{
    switch (wkbFlatten(type)) {
    case wkbNone:
        return "vux_no_geom";
    case wkbPoint:
        return "vux_point";
    case wkbLineString:
        return "vux_line";
    case wkbPolygon:
        return "vux_polygon";
    case wkbMultiPoint:
        return "vux_multipoint";
    case wkbMultiLineString:
        return "vux_multiline";
    case wkbMultiPolygon:
        return "vux_multipolygon";
    default:
        // Unknown, a collection, curves and surfaces: what holds several kinds.
        return "vux_collection";
    }
}

/// The items that a reader of ours lists for a layer in the domain VUX_LISTS, in its order; one
/// `name=item` entry an item.
std::optional<QStringList> listOfLayer(OGRLayer &layer, const QString &name)
{
    std::optional<QStringList> items;
    const QString prefix = name + '=';
    for (char **item = layer.GetMetadata("VUX_LISTS"); item && *item; ++item) {
        const QString entry = QString::fromUtf8(*item);
        if (entry.startsWith(prefix)) {
            if (!items)
                items.emplace();
            items->append(entry.mid(prefix.size()));
        }
    }
    return items;
}

/// The most that the worker's data may grow by while a tile service delivers one tile and it is
/// decoded; docs/formats.md states it. GDAL's tile drivers fetch tiles with code of their own,
/// which no option bounds, so the bound is the process's own.
constexpr rlim_t kTileMemoryBytes = rlim_t(128) << 20;

/// The size of the process's data as the system counts it against RLIMIT_DATA; 0 if unknown.
rlim_t dataBytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmData:"))
            return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    }
    return 0;
}

/// Holds the process's data to what it has now and kTileMemoryBytes more while it lives; an
/// allocation past that fails, and the drivers report a failed download. A lower bound that is
/// already set stays.
class TileMemoryBound
{
    Q_DISABLE_COPY_MOVE(TileMemoryBound)

public:
    TileMemoryBound()
    {
        const rlim_t used = dataBytes();
        if (used == 0 || getrlimit(RLIMIT_DATA, &previous_) != 0)
            return;
        const rlim_t bound = std::min(used + kTileMemoryBytes, previous_.rlim_max);
        if (previous_.rlim_cur != RLIM_INFINITY && previous_.rlim_cur <= bound)
            return;
        const rlimit lowered{bound, previous_.rlim_max};
        set_ = setrlimit(RLIMIT_DATA, &lowered) == 0;
    }

    ~TileMemoryBound()
    {
        if (set_)
            setrlimit(RLIMIT_DATA, &previous_);
    }

private:
    rlimit previous_{};
    bool set_ = false;
};

/// The server of a dataset at a web address, without its user information; empty for another.
QString serverOf(const QString &name)
{
    const QUrl url(name);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url.port() < 0 ? url.host() : QString("%1:%2").arg(url.host()).arg(url.port());
}

/// The coarsest tile of the first band, which a tile service has to deliver on its own.
void readOneTile(GDALDataset &dataset, const QString &name)
{
    GDALRasterBand *band = dataset.GetRasterBand(1);
    if (band->GetOverviewCount() > 0)
        band = band->GetOverview(band->GetOverviewCount() - 1);
    int width = 0;
    int height = 0;
    band->GetBlockSize(&width, &height);
    width = std::min(width, band->GetXSize());
    height = std::min(height, band->GetYSize());
    std::vector<GByte> pixels(size_t(width) * size_t(height));
    const QString driver = QString::fromLatin1(dataset.GetDriver()->GetDescription());
    std::optional<TileMemoryBound> bound;
    if (driver == "WMS" || driver == "WMTS")
        bound.emplace();
    CPLErrorReset();
    if (band->RasterIO(GF_Read, 0, 0, width, height, pixels.data(), width, height, GDT_Byte, 0, 0,
                       nullptr)
            == CE_None
        && CPLGetLastErrorType() < CE_Failure)
        return;
    // The drivers tell a buffer that could not grow by these words alone.
    const QString server = serverOf(name);
    if (bound && !server.isEmpty()
        && QString::fromUtf8(CPLGetLastErrorMsg()).contains("out of memory", Qt::CaseInsensitive))
        throw DatasetError(QString("The map server %1 sent more for one tile than the %2 MB that "
                                   "a tile may take.")
                               .arg(server)
                               .arg(kTileMemoryBytes >> 20));
    throw DatasetError(QString("Unable to read a tile of '%1'.").arg(name));
}

/// Whether a source that runs statements of its own still answers one. Other sources have no
/// connection to lose.
bool answersQueries(GDALDataset &dataset)
{
    const char *dialects = dataset.GetDriver()->GetMetadataItem(GDAL_DMD_SUPPORTED_SQL_DIALECTS);
    if (!dialects || !QString::fromLatin1(dialects).split(' ').contains("NATIVE"))
        return true;
    CPLErrorReset();
    OGRLayer *rows = dataset.ExecuteSQL("SELECT 1", nullptr, nullptr);
    if (rows)
        dataset.ReleaseResultSet(rows);
    return rows || CPLGetLastErrorType() < CE_Failure;
}

} // namespace

namespace {

/// The first word of a statement, in capitals, past blanks and comments.
QString firstWord(const QString &statement)
{
    static const QRegularExpression word(
        R"(^(?:\s+|--[^\n]*(?:\n|$)|/\*.*?(?:\*/|$))*([A-Za-z_]+))",
        QRegularExpression::DotMatchesEverythingOption);
    return word.match(statement).captured(1).toUpper();
}

/// Whether a statement only reads, as far as its first word tells.
bool isQuery(const QString &statement)
{
    static const QStringList kQueries{"SELECT", "WITH", "VALUES", "EXPLAIN"};
    return kQueries.contains(firstWord(statement));
}

/// Whether a statement cannot run inside a transaction, or ends or starts one itself.
bool runsOutsideTransactions(const QString &statement)
{
    static const QStringList kOutside{"VACUUM", "ATTACH",   "DETACH",    "BEGIN",  "COMMIT",
                                      "END",    "ROLLBACK", "SAVEPOINT", "RELEASE"};
    const QString word = firstWord(statement);
    if (kOutside.contains(word))
        return true;
    static const QRegularExpression outside(
        R"(^\s*(PRAGMA\s+(\w+\.)?(journal_mode|foreign_keys)\b|CREATE\s+(DATABASE|TABLESPACE)\b|)"
        R"(DROP\s+(DATABASE|TABLESPACE)\b|CREATE\s+(UNIQUE\s+)?INDEX\s+CONCURRENTLY\b|ALTER\s+SYSTEM\b))",
        QRegularExpression::CaseInsensitiveOption);
    return outside.match(statement).hasMatch();
}

} // namespace

RequestServer::RequestServer(const Request &request, QIODevice &output, vuxgdal::GdalLog &log)
    : request_(request)
    , output_(output)
    , log_(log)
{}

void RequestServer::serve()
{
    log_.hide(request_.source.secrets);
    if (request_.operation == Request::Operation::IdentifyDriver)
        return identifyDriver(request_.source.datasets.value(0));
    if (request_.operation == Request::Operation::ReadCoordSys)
        return sendCoordSys(vuxgdal::sourceDatasets(request_.source).value(0));
    for (const QString &name : vuxgdal::sourceDatasets(request_.source)) {
        if (isAtLimit())
            break;
        log_.info(QString("Opening '%1' as %2.").arg(name, request_.source.format));
        // A script of queries alone opens the dataset for reading, so that it leaves the file
        // as it was; a query that writes after all is refused by the database.
        const bool writes = request_.operation == Request::Operation::ExecuteSql
                            && !std::ranges::all_of(request_.statements, isQuery);
        serveDataset(Dataset(request_.source, name,
                             writes ? Dataset::Access::Update : Dataset::Access::ReadOnly));
    }
}

/// An archive or compressed file is looked into, a folder too: a driver may read its files.
void RequestServer::identifyDriver(const QString &dataset)
{
    const QFileInfo file(dataset);
    if (!file.isFile() && !file.isDir())
        throw DatasetError(QString("'%1' is neither a file nor a folder.").arg(dataset));
    if (file.isFile() && file.size() == 0)
        throw DatasetError(QString("'%1' is empty.").arg(dataset));

    const QString path = file.absoluteFilePath();
    QStringList names{path};
    const QString suffix = file.suffix().toLower();
    if (suffix == "zip")
        names.prepend("/vsizip/{" + path + '}');
    else if (suffix == "gz")
        names.prepend("/vsigzip/{" + path + '}');
    for (const QString &name : names) {
        const GDALDatasetUniquePtr opened(
            GDALDataset::Open(qUtf8Printable(name), GDAL_OF_VECTOR | GDAL_OF_READONLY));
        if (opened && opened->GetDriver()) {
            send({{kDriver, QString::fromUtf8(opened->GetDriver()->GetDescription())}});
            return;
        }
    }
    throw DatasetError(QString("No reader was found for '%1'.").arg(dataset));
}

void RequestServer::sendCoordSys(const QString &name)
{
    if (name.isEmpty())
        throw DatasetError("No dataset is given.");
    log_.info(QString("Opening '%1' as %2.").arg(name, request_.source.format));
    const Dataset dataset(request_.source, name, Dataset::Access::ReadOnly,
                          Dataset::Contents::RasterOrVector);
    QString coordSys;
    if (dataset.gdal().GetRasterCount() > 0) {
        coordSys = coordSysName(dataset.gdal().GetSpatialRef());
        readOneTile(dataset.gdal(), name);
    } else if (dataset.gdal().GetLayerCount() == 0) {
        throw DatasetError(QString("'%1' holds neither a raster nor feature types.").arg(name));
    } else {
        for (OGRLayer *layer : dataset.layers()) {
            coordSys = coordSysName(layer->GetSpatialRef());
            if (!coordSys.isEmpty())
                break;
        }
    }
    log_.info(coordSys.isEmpty() ? QString("The dataset names no coordinate system.")
                                 : QString("Coordinate system: %1").arg(coordSys));
    send({{kCoordSys, coordSys}});
}

void RequestServer::serveDataset(const Dataset &dataset)
{
    if (request_.operation == Request::Operation::Search)
        return sendSearchResults(dataset);
    if (request_.operation == Request::Operation::ExecuteSql)
        return executeStatements(dataset);

    const std::vector<OGRLayer *> layers = dataset.layers();
    log_.info(QString("Feature types found: %1.").arg(layers.size()));
    for (OGRLayer *layer : layers) {
        if (request_.operation == Request::Operation::ListSchemas)
            sendSchemaWhileConnected(dataset, *layer);
        else if (!isAtLimit())
            sendFeatures(dataset, *layer);
    }
}

// A table that cannot be described is logged and the others are still listed. A server that has
// gone away fails every later table the same way, so the listing ends there, in the server's words.
void RequestServer::sendSchemaWhileConnected(const Dataset &dataset, OGRLayer &layer)
{
    const int errorsBefore = log_.gdalErrorCount();
    sendSchema(dataset, layer);
    if (log_.gdalErrorCount() == errorsBefore)
        return;
    const QString reason = log_.lastGdalError();
    if (!answersQueries(dataset.gdal())) {
        throw DatasetError(
            QString("The connection to '%1' was lost: %2").arg(dataset.name(), reason));
    }
}

void RequestServer::sendSchema(const Dataset &dataset, OGRLayer &layer)
{
    QJsonObject record{{kName, layerName(layer)}};
    const OGRwkbGeometryType geometry = dataset.geometryType(layer);
    record.insert(kGeometry, genericGeometryName(geometry));
    if (geometry != wkbNone)
        record.insert(kDimension, OGR_GT_HasZ(geometry) ? 3 : 2);
    if (request_.withAttributes) {
        QStringList names = attributeNames(layer);
        QJsonObject types = attributeTypes(layer);
        // A reader of ours may describe a layer further, as attributes whose type text is the
        // description (a spreadsheet's used extent).
        for (char **item = layer.GetMetadata("VUX_ATTRIBUTES"); item && *item; ++item) {
            const QString entry = QString::fromUtf8(*item);
            const int equals = entry.indexOf('=');
            names << entry.left(equals);
            types.insert(entry.left(equals), entry.mid(equals + 1));
        }
        record.insert(kAttributes, QJsonArray::fromStringList(names));
        record.insert(kTypes, types);
    }
    QJsonObject values;
    if (!request_.valueMarkers.isEmpty())
        values = markedValues(dataset, layer);
    // A reader of ours may answer named values of a layer itself (what a point cloud's elements
    // are likely to hold), in the domain VUX_VALUES.
    for (const QString &name : request_.attributeNames) {
        if (const char *value =
                CSLFetchNameValue(layer.GetMetadata("VUX_VALUES"), qUtf8Printable(name)))
            values.insert(name, QString::fromUtf8(value));
    }
    if (!values.isEmpty())
        record.insert(kValues, values);
    if (!request_.listAttributeNames.isEmpty())
        record.insert(kLists, listValues(dataset, layer));
    send(record);
}

QJsonObject RequestServer::markedValues(const Dataset &dataset, OGRLayer &layer)
{
    QStringList names;
    for (const QString &name : attributeNames(layer)) {
        const QString key = '.' + name;
        if (std::ranges::any_of(request_.valueMarkers, [&](auto &m) { return key.contains(m); }))
            names << name;
    }
    if (names.isEmpty())
        return {};

    QVariantMap numbered;
    dataset.applyFilters(layer);
    visitRows(dataset, layer, names, [&](const QJsonObject &values) {
        const QString prefix = QString("{%1}.").arg(rowsSeen_.size());
        if (isNewRow(values)) {
            for (const QString &name : qAsConst(names)) {
                if (values[name].isString())
                    numbered.insert(prefix + name, values[name].toString());
            }
        }
        return true;
    });
    return QJsonObject::fromVariantMap(numbered);
}

QJsonObject RequestServer::listValues(const Dataset &dataset, OGRLayer &layer) const
{
    QJsonObject lists;
    dataset.applyFilters(layer);
    for (const QString &listName : request_.listAttributeNames) {
        const QString name = listName.startsWith('*') ? listName.mid(1) : listName;
        if (const auto items = listOfLayer(layer, name)) {
            lists.insert(listName, QJsonArray::fromStringList(*items));
            continue;
        }
        if (!attributeNames(layer).contains(name))
            continue;
        QSet<QString> found;
        visitRows(dataset, layer, {name}, [&](const QJsonObject &values) {
            if (values[name].isString())
                found << values[name].toString();
            return true;
        });
        QStringList sorted = found.values();
        sorted.sort();
        lists.insert(listName, QJsonArray::fromStringList(sorted));
    }
    return lists;
}

void RequestServer::sendSearchResults(const Dataset &dataset)
{
    const auto searches = dataset.rules().options("SEARCH");
    const auto search =
        std::ranges::find(searches, request_.searchName, &vuxgdal::DriverRules::Option::first);
    if (search == searches.end()) {
        throw DatasetError(QString("The format %1 has no search '%2'.")
                               .arg(request_.source.format, request_.searchName));
    }
    OGRLayer *rows = dataset.gdal().ExecuteSQL(qUtf8Printable(search->second), nullptr, nullptr);
    if (!rows)
        throw DatasetError(QString("The search '%1' failed.").arg(request_.searchName));
    const auto release = qScopeGuard([&] { dataset.gdal().ReleaseResultSet(rows); });

    visitRows(dataset, *rows, request_.attributeNames, [this](const QJsonObject &values) {
        send({{kValues, values}});
        return true;
    });
}

// The statements are the user's own, to be run as they stand; only the dataset's driver sees them.
// The statements run in one transaction where the database has them, so that a failure undoes
// what ran before it. A statement that no transaction may hold runs the script without one, and a
// failure then says which statements stay applied.
void RequestServer::executeStatements(const Dataset &dataset)
{
    GDALDataset &gdal = dataset.gdal();
    const qsizetype count = request_.statements.size();
    const bool inTransaction = !std::ranges::any_of(request_.statements, runsOutsideTransactions)
                               && gdal.TestCapability(ODsCTransactions)
                               && gdal.StartTransaction(FALSE) == OGRERR_NONE;
    if (!inTransaction)
        log_.info("The statements run without a transaction: each stays applied once it ran.");
    for (qsizetype i = 0; i < count; ++i) {
        log_.info(QString("Executing statement %1 of %2.").arg(i + 1).arg(count));
        const int errorsBefore = log_.gdalErrorCount();
        OGRLayer *rows = gdal.ExecuteSQL(qUtf8Printable(request_.statements[i]), nullptr, nullptr);
        if (rows)
            gdal.ReleaseResultSet(rows);
        if (log_.gdalErrorCount() == errorsBefore)
            continue;
        QString failure = QString("Statement %1 of %2 failed.").arg(i + 1).arg(count);
        if (inTransaction) {
            const bool undone = gdal.RollbackTransaction() == OGRERR_NONE;
            if (i > 0)
                failure += undone ? QString(" The statements before it were undone: nothing "
                                            "changed.")
                                  : QString(" The statements before it could not be undone.");
        } else if (i == 1) {
            failure += " Statement 1 was applied and stays so.";
        } else if (i > 1) {
            failure += QString(" Statements 1 to %1 were applied and stay so.").arg(i);
        }
        throw DatasetError(failure);
    }
    if (inTransaction && gdal.CommitTransaction() != OGRERR_NONE)
        throw DatasetError("The statements could not be committed: nothing changed.");
    log_.info(QString("Statements executed: %1.").arg(count));
}

void RequestServer::sendFeatures(const Dataset &dataset, OGRLayer &layer)
{
    const QStringList names =
        request_.attributeNames.isEmpty() ? attributeNames(layer) : request_.attributeNames;
    send({{kAttributes, QJsonArray::fromStringList(names)}});

    dataset.applyFilters(layer);
    visitRows(dataset, layer, names, [this](const QJsonObject &values) {
        if (!request_.distinct || isNewRow(values)) {
            send({{kValues, values}});
            ++featuresSent_;
        }
        return !isAtLimit();
    });
}

void RequestServer::visitRows(const Dataset &dataset, OGRLayer &layer, const QStringList &names,
                              const RowVisitor &visit) const
{
    const int errorsBefore = log_.gdalErrorCount();
    const AttributeFields fields(layer, names);
    for (const OGRFeatureUniquePtr &feature : layer) {
        if (!visit(attributeValues(*feature, fields, dataset.name())))
            break;
    }
    if (log_.gdalErrorCount() > errorsBefore)
        throw DatasetError(QString("Unable to read the features of '%1'.").arg(layerName(layer)));
}

bool RequestServer::isNewRow(const QJsonObject &values)
{
    const int countBefore = rowsSeen_.size();
    rowsSeen_ << toLine(values);
    return rowsSeen_.size() > countBefore;
}

bool RequestServer::isAtLimit() const
{
    return request_.featureLimit > 0 && featuresSent_ >= request_.featureLimit;
}

void RequestServer::send(const QJsonObject &record)
{
    if (output_.write(toLine(record)) < 0)
        throw DatasetError("Unable to send the result: " + output_.errorString());
}

} // namespace vuxworker

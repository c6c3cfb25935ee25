#include "vux/engine/writing/Translation.h"

#include "platform/coordsys/CoordSysNames.h"
#include "platform/core/Names.h"
#include "platform/core/Paths.h"
#include "platform/formats/FormatProperties.h"
#include "platform/schema/VUXObjFormat.h"
#include "vux/engine/EngineError.h"
#include "vux/engine/writing/CountedLayers.h"
#include "vux/engine/writing/DestinationDataset.h"
#include "vux/engine/writing/HeldFeatures.h"
#include "vux/engine/writing/OutputLayer.h"
#include "vux/engine/writing/OutputSchema.h"
#include "vux/engine/writing/ServerTables.h"
#include "vux/engine/writing/TableNames.h"
#include "vux/gdal/DatasetPaths.h"
#include "vux/gdal/GdalLog.h"
#include "vux/gdal/SourceDataset.h"

#include <QFileInfo>

#include <ogrsf_frmts.h>

#include <algorithm>
#include <list>
#include <memory>
#include <optional>

using vuxgdal::SourceDataset;

namespace vuxengine {
namespace {

QString layerName(OGRLayer &layer)
{
    return QString::fromUtf8(layer.GetName());
}

std::optional<OGRSpatialReference> parseCoordSys(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    OGRSpatialReference coordSys;
    coordSys.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (coordSys.SetFromUserInput(qUtf8Printable(QVUXCoordSysDefinition(name)),
                                  OGRSpatialReference::SET_FROM_USER_INPUT_LIMITATIONS_get())
        != OGRERR_NONE)
        throw EngineError(QString("The coordinate system '%1' is not known.").arg(name));
    return coordSys;
}

/// Runs \a open, which opens \a access. GDAL's reason for a server that took the connection and
/// never answered names neither the server nor the setting that ended the wait.
template<typename Open>
void namingSilentServer(const DatasetAccess &access, Open open)
{
    try {
        open();
    } catch (const std::runtime_error &) {
        const QString host = access.settings.value("HOST");
        if (host.isEmpty() || !QString::fromUtf8(CPLGetLastErrorMsg()).contains("timeout expired"))
            throw;
        throw EngineError(QString("The database server '%1' (port %2) did not answer within %3 "
                                  "seconds, the connection's Connect Timeout.")
                              .arg(host, access.settings.value("PORT"),
                                   access.settings.value("CONNECT_TIMEOUT")));
    }
}

/// One run. It goes over the source twice: for the schemas, which many formats must know in full
/// before their first feature, and then for the features.
class Translation
{
public:
    Translation(const TranslationTask &task, vuxgdal::GdalLog &log)
        : task_(task)
        , log_(log)
        , writer_(task.destination.access)
        , writerConfig_(writer_.configOptions())
        , sourceCoordSys_(parseCoordSys(task.source.coordSys))
        , destCoordSys_(parseCoordSys(task.destination.coordSys))
        , sourceFiles_(task.otherSources)
        , tableNames_(writer_, task.destination.access.format, !task.source.access.isFileBased)
        , held_(writer_, task.destination.access.datasets.value(0))
    {}

    void run()
    {
        for (const QString &reason : {vuxgdal::DriverRules(task_.source.access).unavailableReason(),
                                      writer_.unavailableReason()}) {
            if (!reason.isEmpty())
                throw EngineError(reason);
        }
        if (writer_.driver() == "PostgreSQL" || writer_.driver() == "PGDump") {
            for (const auto &[option, value] : writer_.options("LAYER_OPTION")) {
                if (option == "SCHEMA")
                    TableNames::checkIdentifier(value, "a schema", true);
                else if (option == "GEOMETRY_NAME")
                    TableNames::checkIdentifier(value, "a geometry column", false);
            }
        }
        noteNamedFiles();
        QStringList datasets = vuxgdal::sourceDatasets(task_.source.access);
        datasets.removeDuplicates();
        for (const QString &name : qAsConst(datasets))
            namingSilentServer(task_.source.access, [&] { plan(open(name)); });
        checkFeatureTypes();
        renameForXml();
        fitShapefileNames();
        fitMapInfoNames();
        warnOfMissingGeometry();

        if (writer_.driver().isEmpty())
            return readAndDrop();
        std::optional<DestinationDataset> destination;
        namingSilentServer(task_.destination.access, [&] {
            destination.emplace(task_.destination.access, sourceFiles_, log_);
        });
        if (destination->isUpdated() && held_.countsOnlyTheWhole()) {
            QStringList names;
            for (const Output &output : outputs_)
                names << output.name;
            heldBefore_ = held_.whole(names);
        }
        for (const Output &output : outputs_)
            write(output, *destination);
        dataset_.reset();
        // Files counted from their bytes are counted before they replace the destination, so that
        // a shortfall leaves it as it was.
        bool filesChecked = false;
        destination->commit([&](const QString &staged) {
            checkFiles(staged);
            filesChecked = true;
        });
        if (countsCheaply())
            checkByDriver();
        else if (!filesChecked)
            checkFiles(task_.destination.access.datasets.value(0));
    }

private:
    struct Input
    {
        QString dataset;
        int layer; ///< among the chosen ones
    };
    struct Output
    {
        QString name;
        OutputSchema schema = {};
        std::vector<Input> inputs = {};
    };

    /// GDAL's own lists of files do not name the archive that a dataset lies in.
    void noteNamedFiles()
    {
        const DatasetAccess &source = task_.source.access;
        for (const QString &name : source.datasets) {
            const bool isPattern =
                source.isFileBased && QVUXHasWildCards(name) && !QFileInfo::exists(name);
            for (const QString &file : isPattern ? vuxgdal::matchingFiles(name) : QStringList(name))
                sourceFiles_ << QFileInfo(file).canonicalFilePath();
        }
    }

    /// One dataset is open at a time, as there may be thousands.
    const SourceDataset &open(const QString &name)
    {
        if (!dataset_ || dataset_->name() != name)
            dataset_.emplace(task_.source.access, name);
        return *dataset_;
    }

    void plan(const SourceDataset &dataset)
    {
        const CPLStringList files(dataset.gdal().GetFileList());
        for (int i = 0; i < files.size(); ++i)
            sourceFiles_ << QFileInfo(QString::fromUtf8(files[i])).canonicalFilePath();
        sourceFiles_ << QFileInfo(dataset.name()).canonicalFilePath();

        int index = 0;
        for (OGRLayer *layer : dataset.layers()) {
            foundTypes_ << layerName(*layer);
            Output &output = outputFor(layerName(*layer));
            refuseIfSameTable(dataset, *layer, output.name);
            output.inputs.push_back({dataset.name(), index++});
            addFields(output.schema, *layer);
            refuseIfNotReprojectable(*layer, dataset.name());
            output.schema.addGeometry(dataset.geometryType(*layer),
                                      destCoordSys_ ? &*destCoordSys_ : coordSysOf(*layer));
        }
    }

    Output &outputFor(const QString &featureType)
    {
        static const QStringList workbookWriters{"XLSX", "ODS"};
        const QString name = outputName(
            workbookWriters.contains(writer_.driver()) ? sheetName(featureType) : featureType);
        const auto found = std::ranges::find_if(outputs_, [&](const Output &output) {
            return output.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found != outputs_.end())
            return *found;
        if (outputs_.empty() || writer_.value("SINGLE_LAYER") != "YES")
            return outputs_.emplace_back(Output{name});

        const QFileInfo file(task_.destination.access.datasets.value(0));
        if (!file.completeBaseName().isEmpty())
            outputs_.front().name = file.completeBaseName();
        return outputs_.front();
    }

    /// A workbook whose sheet has a longer name than its format allows, or one with a character
    /// such as '?' or ':', cannot be opened. Each feature type keeps the sheet that it was given.
    QString sheetName(const QString &featureType)
    {
        const QString key = featureType.toCaseFolded();
        if (const auto known = sheetNames_.constFind(key); known != sheetNames_.cend())
            return *known;
        const auto format =
            VUXObjFormat::create(task_.destination.access.format, FormatDirection::Writer);
        QVUXNameRules rules;
        rules.invalidCharacters = format->featureTypeInvalidChars();
        const QStringList reserved = format->featureTypeReservedWords();
        rules.reservedWords = QSet<QString>(reserved.begin(), reserved.end());
        rules.maxLength = format->featureTypeMaxLength();
        QSet<QString> taken;
        for (const Output &output : outputs_)
            taken << output.name;
        return sheetNames_[key] = QVUXValidObjectName(featureType, rules, taken);
    }

    QString outputName(const QString &featureType)
    {
        // The name comes from the data: the format's rules make it one that the destination can
        // hold, that stays in the destination's folder, and that runs as no SQL.
        const QString name = tableNames_.nameOf(featureType);
        if (task_.destination.access.isFileBased)
            return name;
        // Without its schema, the name would be that of another table to replace.
        for (const auto &[option, schema] : writer_.options("LAYER_OPTION")) {
            if (option == "SCHEMA" && schema != "public")
                return schema + '.' + name.section('.', -1);
            if (option == "SCHEMA")
                return name.section('.', -1);
        }
        return name;
    }

    void refuseIfSameTable(const SourceDataset &dataset, OGRLayer &layer, const QString &outputName)
    {
        const DatasetAccess &destination = task_.destination.access;
        if (destination.isFileBased || dataset.rules().driver() != writer_.driver())
            return;
        bool isSame = false;
        if (writer_.driver() == "PostgreSQL") {
            // One server has many names, and a schema may come from the reader's settings.
            // Asked once each: a destination that does not answer is not asked again.
            if (!destinationProbed_) {
                destinationTables_ =
                    ServerTables::ofDestination(writer_, destination.datasets.value(0));
                destinationProbed_ = true;
            }
            if (sourceTablesOf_ != dataset.name()) {
                sourceTables_ = ServerTables::of(dataset.gdal());
                sourceTablesOf_ = dataset.name();
            }
            isSame =
                sourceTables_ && destinationTables_
                && sourceTables_->table(layerName(layer)) == destinationTables_->table(outputName);
        } else {
            isSame = dataset.rules().address(dataset.name())
                         == writer_.address(destination.datasets.value(0))
                     && outputName.compare(layerName(layer), Qt::CaseInsensitive) == 0;
        }
        if (isSame)
            throw EngineError(QString("'%1' is a source and is not overwritten.").arg(outputName));
    }

    void addFields(OutputSchema &schema, OGRLayer &layer) const
    {
        const QString canned = writer_.value("CANNED_SCHEMA");
        const auto definition = task_.definitions.find(layerName(layer));

        QStringList dropped;
        const OGRFeatureDefn *fields = layer.GetLayerDefn();
        for (int i = 0; i < fields->GetFieldCount(); ++i) {
            const QString name = QString::fromUtf8(fields->GetFieldDefn(i)->GetNameRef());
            if ((canned.isEmpty() || canned.split(',').contains(name))
                && (definition == task_.definitions.end()
                    || definition->contains(name, Qt::CaseInsensitive)))
                schema.addField(*fields->GetFieldDefn(i));
            else
                dropped << name;
        }
        for (int i = 1; i < fields->GetGeomFieldCount(); ++i) {
            const OGRGeomFieldDefn &geometry = *fields->GetGeomFieldDefn(i);
            const OGRSpatialReference *own =
                sourceCoordSys_ ? &*sourceCoordSys_ : geometry.GetSpatialRef();
            schema.addExtraGeometry(fields->GetGeomFieldDefn(0)->GetNameRef(), geometry,
                                    destCoordSys_ ? &*destCoordSys_ : own);
        }
        if (!dropped.isEmpty()) {
            log_.warning(QString("The writer's schema for '%1' leaves out: %2.")
                             .arg(layerName(layer), dropped.join(", ")));
        }
    }

    /// A spatial format written without geometry most likely means a source read without it, as
    /// a CSV file whose coordinate fields the reader was not told of.
    void warnOfMissingGeometry() const
    {
        const QString type =
            ui::param::model::getFormatProperty(task_.destination.access.format, "FORMAT_TYPE");
        if (writer_.driver().isEmpty() || !type.split(' ').contains("VECTOR"))
            return;
        QStringList without;
        for (const Output &output : outputs_) {
            if (output.schema.geometryType() == wkbNone)
                without << '\'' + output.name + '\'';
        }
        if (!without.isEmpty()) {
            log_.warning(QString("The source gives no geometry, so %1 will have none.")
                             .arg(without.join(", ")));
        }
    }

    /// These writers make XML elements of attribute names and check none of them, so the format's
    /// name rules make them valid. Other writers change what they cannot write themselves.
    void renameForXml()
    {
        static const QStringList xmlWriters{"GPX", "GML"};
        if (!xmlWriters.contains(writer_.driver()))
            return;
        const auto format =
            VUXObjFormat::create(task_.destination.access.format, FormatDirection::Writer);
        for (Output &output : outputs_)
            output.schema.renameFields(format->attributeNameValidator());
    }

    /// A shapefile's writer keeps 10 bytes of a name, and in UTF-8 it may cut a character apart,
    /// which leaves a name that is no text.
    void fitShapefileNames()
    {
        if (writer_.driver() != "ESRI Shapefile")
            return;
        for (const auto &[option, encoding] : writer_.options("LAYER_OPTION")) {
            if (option == "ENCODING" && QString(encoding).remove('-').toUpper() == "UTF8") {
                for (Output &output : outputs_)
                    output.schema.fitNamesInBytes(10);
            }
        }
    }

    /// Without an encoding, MapInfo's writer keeps some bytes of a character of UTF-8 in a name and
    /// replaces the others, which leaves a name that is no text.
    void fitMapInfoNames()
    {
        if (writer_.driver() != "MapInfo File")
            return;
        for (const auto &[option, encoding] : writer_.options("LAYER_OPTION")) {
            if (option == "ENCODING" && !encoding.isEmpty())
                return;
        }
        for (Output &output : outputs_)
            output.schema.replaceNonAsciiInNames();
    }

    /// Labelled with the destination's system, coordinates in another would be wrong. Vector
    /// tiles are cut in a system of their own, so they always need the source's.
    void refuseIfNotReprojectable(OGRLayer &layer, const QString &dataset) const
    {
        if (writer_.driver() == "MVT" && layer.GetGeomType() != wkbNone && !coordSysOf(layer)) {
            throw EngineError(QString("'%1' of '%2' has no coordinate system, which vector tiles "
                                      "need to be cut. Give the coordinate system of the source "
                                      "in its settings.")
                                  .arg(layerName(layer), dataset));
        }
        if (destCoordSys_ && layer.GetGeomType() != wkbNone && !coordSysOf(layer)) {
            throw EngineError(QString("'%1' has no coordinate system, so it cannot be reprojected "
                                      "to '%2'. Give the coordinate system of the source.")
                                  .arg(layerName(layer), task_.destination.coordSys));
        }
    }

    const OGRSpatialReference *coordSysOf(OGRLayer &layer) const
    {
        if (layer.GetGeomType() == wkbNone)
            return nullptr;
        return sourceCoordSys_ ? &*sourceCoordSys_ : layer.GetSpatialRef();
    }

    void checkFeatureTypes() const
    {
        for (const QString &name : task_.source.access.featureTypes) {
            if (!foundTypes_.contains(name))
                log_.warning(QString("The source has no feature type '%1'.").arg(name));
        }
        if (outputs_.empty())
            throw EngineError("The source has no feature type to translate.");
    }

    /// Hands \a use the layer, filtered as the reader's settings ask.
    template<typename Use>
    void read(const Input &input, Use use)
    {
        const SourceDataset &dataset = open(input.dataset);
        OGRLayer &layer = *dataset.layers().at(input.layer);
        log_.info(QString("Translating '%1' of '%2'.").arg(layerName(layer), input.dataset));
        dataset.applyFilters(layer);

        const int errorsBefore = log_.gdalErrorCount();
        use(layer);
        if (log_.gdalErrorCount() > errorsBefore)
            throw EngineError(QString("Unable to translate all of '%1'.").arg(layerName(layer)));
    }

    void write(const Output &output, DestinationDataset &destination)
    {
        const int errorsBefore = log_.gdalErrorCount();
        const OutputLayer target(destination, writer_, output.name, output.schema);
        if (log_.gdalErrorCount() > errorsBefore)
            throw EngineError(QString("Unable to create the feature type '%1'.").arg(output.name));

        // The files of a text format stay as they were until the run ends.
        qint64 before = 0;
        if (!target.isNew() && countsCheaply())
            before = heldFeatures(destination.gdal(), target.name());
        else if (!target.isNew() && held_.counts() && !held_.countsOnlyTheWhole())
            before = held_.of(target.name());
        FeatureCounts counts(output.name, log_);
        for (const Input &input : output.inputs) {
            read(input, [&](OGRLayer &layer) { target.append(layer, coordSysOf(layer), counts); });
        }
        counts.report();
        // Each would be an empty row, which a workbook does not keep.
        static const QStringList workbookWriters{"XLSX", "ODS"};
        if (workbookWriters.contains(writer_.driver()) && output.schema.fieldCount() == 0
            && counts.written() > 0)
            throw EngineError(
                QString("'%1' has no attributes, and a workbook holds no geometry, so "
                        "none of its %2 features can be kept.")
                    .arg(output.name)
                    .arg(counts.written()));
        if (before >= 0)
            written_.push_back({target.name(), before, counts.written()});
    }

    /// A database's own count, for a GeoPackage's cached one counts what the writer was given.
    qint64 heldFeatures(GDALDataset &dataset, const QString &name) const
    {
        OGRLayer *layer = dataset.GetLayerByName(qUtf8Printable(name));
        // A workbook keeps no sheet of rows without a value, and each sheet has the name given.
        static const QStringList workbookWriters{"XLSX", "ODS"};
        if (!layer)
            return workbookWriters.contains(writer_.driver()) ? 0 : -1;
        static const QStringList sqlDrivers{"GPKG", "SQLite", "PostgreSQL"};
        if (!sqlDrivers.contains(writer_.driver()))
            return layer->GetFeatureCount(TRUE);
        QStringList parts = writer_.driver() == "PostgreSQL" ? name.split('.') : QStringList(name);
        for (QString &part : parts)
            part = '"' + part.replace('"', "\"\"") + '"';
        OGRLayer *rows = dataset.ExecuteSQL(
            qUtf8Printable("SELECT count(*) FROM " + parts.join('.')), nullptr, nullptr);
        if (!rows)
            return -1;
        const OGRFeatureUniquePtr row(rows->GetNextFeature());
        const qint64 held = row ? row->GetFieldAsInteger64(0) : -1;
        dataset.ReleaseResultSet(rows);
        return held;
    }

    bool countsCheaply() const
    {
        // A workbook is read whole to be opened, and is small.
        static const QStringList countingDrivers{
            "GPKG",         "SQLite", "ESRI Shapefile", "FlatGeobuf", "PostgreSQL", "OpenFileGDB",
            "MapInfo File", "ODS",    "XLSX",           "VUX_E57"};
        return countingDrivers.contains(writer_.driver());
    }

    /// A writer may take a feature and still not keep it, as one of vector tiles without the
    /// coordinate system that they need does. The destination is asked how many features each
    /// feature type holds: by its driver where that counts them without reading them all, else
    /// from the bytes of its files, here those at \a path.
    void checkFiles(const QString &path) const
    {
        const HeldFeatures held(writer_, path);
        if (written_.empty() || countsCheaply() || !held.counts())
            return;
        if (held.countsOnlyTheWhole()) {
            QStringList names;
            qint64 count = 0;
            for (const auto &[name, before, written] : written_) {
                names << name;
                count += written;
            }
            const qint64 kept = held.whole(names);
            if (writer_.driver() == "MVT" && kept == 0 && count > 0)
                throw EngineError(
                    QString("'%1' holds no tile of the %2 features written to it: they "
                            "lie beyond the latitudes that tiles reach, or are too "
                            "small to be seen up to the Maximum Zoom Level.")
                        .arg(task_.destination.access.datasets.value(0))
                        .arg(count));
            if (kept >= 0 && kept - heldBefore_ < count)
                throw EngineError(QString("'%1' kept %2 of the %3 features written to it.")
                                      .arg(task_.destination.access.datasets.value(0))
                                      .arg(kept - heldBefore_)
                                      .arg(count));
            return;
        }
        for (const auto &[name, before, count] : written_) {
            const qint64 kept = held.of(name);
            if (kept >= 0 && kept - before < count)
                throw shortOf(name, kept - before, count);
        }
    }

    static EngineError shortOf(const QString &name, qint64 kept, qint64 written)
    {
        return EngineError(QString("'%1' kept %2 of the %3 features written to it.")
                               .arg(name)
                               .arg(kept)
                               .arg(written));
    }

    void checkByDriver() const
    {
        if (written_.empty())
            return;
        const QByteArray driver = writer_.driver().toUtf8();
        const char *const drivers[] = {driver.constData(), nullptr};
        // Where the destination cannot be read back, as an archive, nothing is said.
        CPLPushErrorHandler(CPLQuietErrorHandler);
        const std::unique_ptr<GDALDataset> written(GDALDataset::Open(
            qUtf8Printable(writer_.address(task_.destination.access.datasets.value(0))),
            GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, writer_.openOptions().List()));
        std::optional<EngineError> shortfall;
        for (const auto &[name, before, count] : written_) {
            const GIntBig held = written ? heldFeatures(*written, name) : -1;
            if (held >= 0 && held - before < count && !shortfall)
                shortfall = shortOf(name, held - before, count);
        }
        CPLPopErrorHandler();
        if (shortfall)
            throw *shortfall;
    }

    void readAndDrop()
    {
        qint64 count = 0;
        for (const Output &output : outputs_) {
            for (const Input &input : output.inputs) {
                read(input, [&](OGRLayer &layer) {
                    while (OGRFeatureUniquePtr(layer.GetNextFeature()))
                        ++count;
                });
            }
        }
        log_.info(QString("Features read: %1.").arg(count));
    }

    const TranslationTask &task_;
    vuxgdal::GdalLog &log_;
    const vuxgdal::DriverRules writer_;
    const vuxgdal::ScopedConfig writerConfig_;
    const std::optional<OGRSpatialReference> sourceCoordSys_;
    const std::optional<OGRSpatialReference> destCoordSys_;
    QSet<QString> sourceFiles_;
    QSet<QString> foundTypes_;
    QHash<QString, QString> sheetNames_; ///< by the feature type's folded name
    TableNames tableNames_;
    std::optional<ServerTables> destinationTables_;
    bool destinationProbed_ = false;
    /// Of the dataset last read, which one query tells for all its tables.
    std::optional<ServerTables> sourceTables_;
    QString sourceTablesOf_;
    struct Written
    {
        QString name;
        qint64 before; ///< what the feature type held before the run
        qint64 count;
    };
    /// The feature types that the run made, and what it wrote to each.
    std::vector<Written> written_;
    /// The destination's files as they were before the run, which stay until it ends.
    const HeldFeatures held_;
    /// What a destination counted only as a whole held before the run.
    qint64 heldBefore_ = 0;
    std::list<Output> outputs_;
    std::optional<SourceDataset> dataset_;
};

} // namespace

void translate(const TranslationTask &task, vuxgdal::GdalLog &log)
{
    log.hide(task.source.access.secrets + task.destination.access.secrets);
    Translation(task, log).run();
}

} // namespace vuxengine

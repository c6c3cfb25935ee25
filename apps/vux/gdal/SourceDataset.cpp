/*
 * Opens one dataset with the single driver that the rules name, then offers its layers and the
 * filters that the settings ask for. The constructor either leaves an open dataset or throws
 * DatasetError, so the other methods use it without a check. The layers that layers() returns
 * belong to the dataset and are valid only while this object lives.
 */
#include "vux/gdal/SourceDataset.h"

#include "vux/gdal/DatasetError.h"
#include "vux/gdal/OwnDrivers.h"

#include <QFileInfo>

#include <ogrsf_frmts.h>

namespace vuxgdal {
namespace {

// A bound that is not set fails the conversion like a malformed one, so an envelope is either
// complete or refused.
double envelopeBound(const DatasetAccess &access, const QString &bound)
{
    const QString name = "SEARCH_ENVELOPE_" + bound;
    bool isNumber = false;
    const double value = access.settings.value(name).toDouble(&isNumber);
    if (!isNumber)
        throw DatasetError(QString("The setting %1 is not a number.").arg(name));
    return value;
}

QString refusalReason(const QFileInfo &file)
{
    if (!file.isReadable())
        return "The file is not readable.";
    if (file.size() == 0)
        return "The file is empty.";
    return "The file holds no data of that format.";
}

} // namespace

SourceDataset::SourceDataset(const DatasetAccess &access, const QString &name, Access mode,
                             Contents contents)
    : access_(access)
    , name_(name)
    , rules_(access)
    , config_(rules_.configOptions())
{
    if (const QString reason = rules_.unavailableReason(); !reason.isEmpty())
        throw DatasetError(reason);
    const QByteArray driver = rules_.driver().toUtf8();
    // The lookup comes before the open because driverNamed() may first have to register the
    // driver, and GDAL opens only with registered ones.
    if (!driverNamed(rules_.driver()))
        throw DatasetError(QString("GDAL has no driver '%1'.").arg(rules_.driver()));

    const char *const drivers[] = {driver.constData(), nullptr};
    const QString address = rules_.address(name);
    // GDAL would look for a file named like the whole address, "CSV:a.csv", and report it missing;
    // of a file that it does not recognise, it says less than refusalReason().
    const bool isFile = QFileInfo(name).isFile();
    // Without the reset, an error left from earlier work would be taken below for one of this
    // open.
    CPLErrorReset();
    dataset_.reset(GDALDataset::Open(
        qUtf8Printable(address),
        GDAL_OF_VECTOR | (contents == Contents::RasterOrVector ? GDAL_OF_RASTER : 0)
            | (mode == Access::Update ? GDAL_OF_UPDATE : GDAL_OF_READONLY)
            | (isFile ? 0 : GDAL_OF_VERBOSE_ERROR),
        drivers, rules_.openOptions().List()));
    const bool reasonIsLogged = CPLGetLastErrorType() >= CE_Failure;
    // A dataset with neither layers nor bands is accepted only if the open logged no error; an
    // empty but sound one thus passes, and a half-failed one does not.
    if (dataset_
        && (dataset_->GetLayerCount() > 0 || dataset_->GetRasterCount() > 0 || !reasonIsLogged))
        return;

    QString message = QString("Unable to open '%1' as %2.").arg(name, access.format);
    if (isFile && !reasonIsLogged)
        message += ' ' + refusalReason(QFileInfo(name));
    throw DatasetError(message);
}

std::vector<OGRLayer *> SourceDataset::layers() const
{
    std::vector<OGRLayer *> chosen;
    for (OGRLayer *layer : dataset_->GetLayers()) {
        if (access_.featureTypes.isEmpty()
            || access_.featureTypes.contains(QString::fromUtf8(layer->GetName())))
            chosen.push_back(layer);
    }
    return chosen;
}

void SourceDataset::applyFilters(OGRLayer &layer) const
{
    // A layer without geometry is spared the envelope, which has nothing to test there.
    if (access_.settings.value("USE_SEARCH_ENVELOPE").contains("YES", Qt::CaseInsensitive)
        && layer.GetGeomType() != wkbNone) {
        layer.SetSpatialFilterRect(envelopeBound(access_, "MINX"), envelopeBound(access_, "MINY"),
                                   envelopeBound(access_, "MAXX"), envelopeBound(access_, "MAXY"));
    }
    const QString where = rules_.value("WHERE");
    if (!where.isEmpty() && layer.SetAttributeFilter(qUtf8Printable(where)) != OGRERR_NONE) {
        throw DatasetError(QString("The WHERE clause does not fit the feature type '%1'.")
                               .arg(QString::fromUtf8(layer.GetName())));
    }
}

OGRwkbGeometryType SourceDataset::geometryType(OGRLayer &layer) const
{
    // The flat type serves only for the comparison. The collection is made from the full type, so
    // a shapefile's wkbPolygon25D becomes wkbMultiPolygon25D, while its points stay as they are.
    const OGRwkbGeometryType type = layer.GetGeomType();
    const OGRwkbGeometryType flat = wkbFlatten(type);
    const bool isLoose =
        rules_.driver() == "ESRI Shapefile" && (flat == wkbPolygon || flat == wkbLineString);
    return isLoose ? OGR_GT_GetCollection(type) : type;
}

} // namespace vuxgdal

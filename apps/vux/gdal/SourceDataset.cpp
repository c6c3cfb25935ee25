#include "vux/gdal/SourceDataset.h"

#include "vux/gdal/DatasetError.h"

#include <ogrsf_frmts.h>

namespace vuxgdal {
namespace {

double envelopeBound(const DatasetAccess &access, const QString &bound)
{
    const QString name = "SEARCH_ENVELOPE_" + bound;
    bool isNumber = false;
    const double value = access.settings.value(name).toDouble(&isNumber);
    if (!isNumber)
        throw DatasetError(QString("The setting %1 is not a number.").arg(name));
    return value;
}

} // namespace

SourceDataset::SourceDataset(const DatasetAccess &access, const QString &name)
    : access_(access)
    , name_(name)
    , rules_(access)
    , config_(rules_.configOptions())
{
    const QByteArray driver = rules_.driver().toUtf8();
    if (!GDALGetDriverByName(driver.constData()))
        throw DatasetError(QString("GDAL has no driver '%1'.").arg(rules_.driver()));

    const char *const drivers[] = {driver.constData(), nullptr};
    CPLErrorReset();
    dataset_.reset(GDALDataset::Open(qUtf8Printable(rules_.address(name)),
                                     GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                     drivers, rules_.openOptions().List()));
    if (!dataset_ || (dataset_->GetLayerCount() == 0 && CPLGetLastErrorType() >= CE_Failure))
        throw DatasetError(QString("Unable to open '%1' as %2.").arg(name, access.format));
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

} // namespace vuxgdal

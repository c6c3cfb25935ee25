#include "vux/gdal/OwnDrivers.h"

#include "vux/gdal/csv/CsvReader.h"
#include "vux/gdal/e57/E57Reader.h"
#include "vux/gdal/fixedwidth/FixedWidthReader.h"
#include "vux/gdal/schematable/SchemaTableReader.h"
#include "vux/gdal/segy/SegyReader.h"
#include "vux/gdal/xlsx/XlsxReader.h"
#include "vux/gdal/xyz/XyzReader.h"

#include <gdal_priv.h>

namespace vuxgdal {
namespace {

const OwnDriver *const kOwnDrivers[] = {
    &kCsvDriver,  &kSchemaTableDriver, &kXyzDriver, &kSegyDriver,
    &kXlsxDriver, &kFixedWidthDriver,  &kE57Driver,
};

void registerOwnDriver(const OwnDriver &own)
{
    if (GDALGetDriverByName(own.name))
        return;
    auto *driver = new GDALDriver;
    driver->SetDescription(own.name);
    driver->SetMetadataItem(GDAL_DCAP_VECTOR, "YES");
    driver->SetMetadataItem(GDAL_DMD_LONGNAME, own.longName);
    driver->SetMetadataItem(GDAL_DMD_EXTENSIONS, own.extensions);
    driver->SetMetadataItem(GDAL_DMD_OPENOPTIONLIST, own.openOptions);
    driver->SetMetadataItem(GDAL_DCAP_VIRTUALIO, "YES");
    driver->pfnOpen = own.open;
    GetGDALDriverManager()->RegisterDriver(driver);
}

} // namespace

void registerDrivers()
{
    GDALAllRegister();
    for (const OwnDriver *driver : kOwnDrivers)
        registerOwnDriver(*driver);
}

bool isChosenAlone(const GDALOpenInfo &info, const char *driver)
{
    const char *const *allowed = info.papszAllowedDrivers;
    return allowed && allowed[0] && !allowed[1] && EQUAL(allowed[0], driver);
}

} // namespace vuxgdal

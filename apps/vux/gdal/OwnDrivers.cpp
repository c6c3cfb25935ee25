#include "vux/gdal/OwnDrivers.h"

#include "vux/gdal/csv/CsvReader.h"
#include "vux/gdal/e57/E57Reader.h"
#include "vux/gdal/e57/E57Writer.h"
#include "vux/gdal/fixedwidth/FixedWidthReader.h"
#include "vux/gdal/las/LasWriter.h"
#include "vux/gdal/schematable/SchemaTableReader.h"
#include "vux/gdal/segy/SegyReader.h"
#include "vux/gdal/xlsx/XlsxReader.h"
#include "vux/gdal/xyz/XyzReader.h"
#include "vux/gdal/xyz/XyzWriter.h"

#include <gdal_priv.h>

#include <QStringList>

#include <dlfcn.h>

#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace vuxgdal {
namespace {

/// GDAL's drivers that read and write their datasets without asking GDAL for any other driver,
/// each with the function that registers it. Whether a build has the function is seen as it runs.
struct StandaloneDriver
{
    const char *name;
    const char *registration;
};

const StandaloneDriver kStandaloneDrivers[] = {
    {"GPKG", "RegisterOGRGeoPackage"},      {"GeoJSON", "RegisterOGRGeoJSON"},
    {"ESRI Shapefile", "RegisterOGRShape"}, {"CSV", "RegisterOGRCSV"},
    {"Memory", "RegisterOGRMEM"},
};

bool areAllRegistered = false;
bool areOwnRegistered = false;

const OwnDriver *const kOwnDrivers[] = {
    &kCsvDriver,  &kSchemaTableDriver, &kXyzDriver, &kSegyDriver,
    &kXlsxDriver, &kFixedWidthDriver,  &kE57Driver,
};

const OwnWriter *const kOwnWriters[] = {&kXyzWriter, &kLasWriter, &kE57Writer};

void registerOwnWriter(const OwnWriter &own)
{
    GDALDriver *driver = GetGDALDriverManager()->GetDriverByName(own.name);
    if (!driver) {
        driver = new GDALDriver;
        driver->SetDescription(own.name);
        driver->SetMetadataItem(GDAL_DCAP_VECTOR, "YES");
        driver->SetMetadataItem(GDAL_DMD_LONGNAME, own.longName);
        driver->SetMetadataItem(GDAL_DMD_EXTENSIONS, own.extensions);
        driver->SetMetadataItem(GDAL_DCAP_VIRTUALIO, "YES");
        GetGDALDriverManager()->RegisterDriver(driver);
    }
    driver->SetMetadataItem(GDAL_DCAP_CREATE, "YES");
    driver->SetMetadataItem(GDAL_DMD_CREATIONOPTIONLIST, own.creationOptions);
    driver->SetMetadataItem(GDAL_DMD_CREATIONFIELDDATATYPES, "Integer Integer64 Real String");
    driver->pfnCreate = own.create;
}

/// GDAL's identification hands a driver nothing but the file, so each of ours has a function of
/// its own that asks identifies() about itself.
template<size_t Index>
int identifyOwn(GDALOpenInfo *info);

void registerOwnDriver(const OwnDriver &own, int (*identify)(GDALOpenInfo *))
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
    driver->pfnIdentify = identify;
    GetGDALDriverManager()->RegisterDriver(driver);
}

template<size_t Index>
int identifyOwn(GDALOpenInfo *info)
{
    return identifies(*kOwnDrivers[Index], *info) ? TRUE : FALSE;
}

template<size_t... Indexes>
void registerAll(std::index_sequence<Indexes...>)
{
    (registerOwnDriver(*kOwnDrivers[Indexes], &identifyOwn<Indexes>), ...);
}

void registerOwnDrivers()
{
    registerAll(std::make_index_sequence<std::size(kOwnDrivers)>());
    for (const OwnWriter *writer : kOwnWriters)
        registerOwnWriter(*writer);
    areOwnRegistered = true;
}

/// Registers GDAL's driver \a name on its own, and says whether it could.
bool registerStandalone(const char *name)
{
    for (const StandaloneDriver &driver : kStandaloneDrivers) {
        if (std::strcmp(driver.name, name) != 0)
            continue;
        auto *registration = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, driver.registration));
        if (!registration)
            return false;
        registration();
        // A driver that the user told GDAL to skip is as absent as when all are registered.
        GetGDALDriverManager()->AutoSkipDrivers();
        return GDALGetDriverByName(name) != nullptr;
    }
    return false;
}

} // namespace

void registerDrivers()
{
    if (areAllRegistered)
        return;
    // Detection asks the drivers in the order of GDAL's list, so those registered on their own
    // make way for fresh ones in the usual order. Their datasets may still be open and use them to
    // the end of the process, as GDAL's manager keeps its own.
    static auto *retired = new std::vector<GDALDriver *>;
    GDALDriverManager *manager = GetGDALDriverManager();
    while (manager->GetDriverCount() > 0) {
        retired->push_back(manager->GetDriver(0));
        manager->DeregisterDriver(retired->back());
    }
    areOwnRegistered = false;
    GDALAllRegister();
    registerOwnDrivers();
    areAllRegistered = true;
}

GDALDriver *driverNamed(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    if (!areOwnRegistered && !areAllRegistered)
        registerOwnDrivers();
    if (auto *driver = GetGDALDriverManager()->GetDriverByName(utf8.constData()))
        return driver;
    if (!areAllRegistered && registerStandalone(utf8.constData()))
        return GetGDALDriverManager()->GetDriverByName(utf8.constData());
    registerDrivers();
    return GetGDALDriverManager()->GetDriverByName(utf8.constData());
}

bool identifies(const OwnDriver &own, const GDALOpenInfo &info)
{
    if (info.bIsDirectory || !info.fpL || info.nHeaderBytes == 0)
        return false;
    const QString extension = QString::fromUtf8(CPLGetExtension(info.pszFilename)).toLower();
    const QStringList extensions =
        QString::fromLatin1(own.extensions).split(' ', Qt::SkipEmptyParts);
    if (extension.isEmpty() || !extensions.contains(extension))
        return false;
    const auto *header = reinterpret_cast<const char *>(info.pabyHeader);
    if (own.signature)
        return info.nHeaderBytes >= int(std::strlen(own.signature))
               && std::memcmp(header, own.signature, std::strlen(own.signature)) == 0;
    return std::memchr(header, '\0', size_t(info.nHeaderBytes)) == nullptr;
}

bool isChosenAlone(const GDALOpenInfo &info, const char *driver)
{
    const char *const *allowed = info.papszAllowedDrivers;
    return allowed && allowed[0] && !allowed[1] && EQUAL(allowed[0], driver);
}

} // namespace vuxgdal

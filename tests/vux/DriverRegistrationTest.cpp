#include "support/TestSupport.h"
#include "vux/gdal/OwnDrivers.h"

#include <gdal_priv.h>

#include <cstdio>
#include <cstdlib>

using namespace vuxtest;

namespace {

QStringList registeredDrivers()
{
    QStringList names;
    for (int i = 0; i < GDALGetDriverCount(); ++i)
        names << QString::fromUtf8(GDALGetDriverShortName(GDALGetDriver(i)));
    return names;
}

/// Says on the error stream why \a holds is false, and exits the process that checks it if so.
void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s; registered: %s\n", what, qPrintable(registeredDrivers().join(", ")));
    std::exit(EXIT_FAILURE);
}

/// Starts from a process of its own, where no driver is registered yet.
void checkRegistration()
{
    require(GDALGetDriverCount() == 0, "drivers were registered before any was asked for");
    require(vuxgdal::driverNamed("GeoJSON") && vuxgdal::driverNamed("Memory"),
            "a driver that needs no other is missing");
    for (const QString &name : registeredDrivers()) {
        require(name == "GeoJSON" || name == "Memory" || name.startsWith("VUX_"),
                "a run that names its drivers registered another");
    }
    require(!vuxgdal::driverNamed("NO_SUCH_DRIVER"), "an unknown name found a driver");

    // A GML file may name its schema, and one of GDAL's own drivers opens what another finds.
    require(vuxgdal::driverNamed("GML") != nullptr, "GDAL's GML driver is missing");
    const QStringList all = registeredDrivers();
    require(all.indexOf("GTiff") >= 0 && all.indexOf("GTiff") < all.indexOf("GeoJSON")
                && all.indexOf("GeoJSON") < all.indexOf("GPKG") && all.last().startsWith("VUX_"),
            "all drivers are not in GDAL's order with ours after them");
    require(all.count("GeoJSON") == 1, "a driver is registered twice");

    const QString file = writeFile("found.json", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"a": 1}, "geometry": null}]})");
    const GDALDatasetUniquePtr found(
        GDALDataset::Open(file.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    require(found && EQUAL(found->GetDriverName(), "GeoJSON"),
            "detection did not find the GeoJSON driver");
    std::exit(EXIT_SUCCESS);
}

} // namespace

TEST(DriverRegistration, RegistersTheNamedDriversAloneAndAllForAnyOther)
{
    // A process of its own, started afresh, as GDAL's drivers stay registered in this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(checkRegistration(), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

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

// Detection asks a driver whether it reads a file before it opens it: ours answer for the files of
// their formats, though they open one only for a caller that chose them.
TEST(DriverRegistration, OurDriversIdentifyTheFilesOfTheirFormats)
{
    ASSERT_TRUE(vuxgdal::driverNamed("VUX_XLSX"));
    const auto identified = [](const QString &path, const char *driver) {
        const char *const allowed[] = {driver, nullptr};
        GDALDriverH found =
            GDALIdentifyDriverEx(path.toUtf8().constData(), GDAL_OF_VECTOR, allowed, nullptr);
        return found ? QString::fromUtf8(GDALGetDriverShortName(found)) : QString();
    };
    struct Case
    {
        QByteArray bytes;
        const char *name;
        const char *driver;
        bool isIdentified;
    };
    const Case cases[] = {
        {QByteArray("PK\x03\x04rest", 8), "book.xlsx", "VUX_XLSX", true},
        {"name,x\n1,2\n", "book.xlsx", "VUX_XLSX", false},
        {QByteArray("PK\x03\x04rest", 8), "book.zip", "VUX_XLSX", false},
        {"name,x\n1,2\n", "points.csv", "VUX_CSV", true},
        {QByteArray("a\0b", 3), "points.csv", "VUX_CSV", false},
        {"1 2 3\n", "points.xyz", "VUX_XYZ", true},
        {"ASTM-E57 and more", "scan.e57", "VUX_E57", true},
        {"not one", "scan.e57", "VUX_E57", false},
        {"id  name\n", "records.prn", "VUX_FIXEDWIDTH", true},
    };
    for (const Case &c : cases) {
        const QString path = writeFile(QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(identified(path, c.driver), c.isIdentified ? QString::fromLatin1(c.driver) : "")
            << c.name << ' ' << c.driver;
    }
    EXPECT_EQ(identified(scratchPath(""), "VUX_CSV"), "");
}

// Our layers leave the filters to GDAL's own loop, as its drivers do.
TEST(DriverRegistration, OurLayersApplyTheSpatialAndTheAttributeFilter)
{
    ASSERT_TRUE(vuxgdal::driverNamed("VUX_XYZ"));
    const auto count = [](const QString &path, const char *driver, const char *where,
                          const OGRGeometry *area) {
        const char *const allowed[] = {driver, nullptr};
        const GDALDatasetUniquePtr dataset(GDALDataset::Open(
            path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, allowed));
        if (!dataset)
            return -1;
        OGRLayer *layer = dataset->GetLayer(0);
        layer->SetAttributeFilter(where);
        layer->SetSpatialFilter(const_cast<OGRGeometry *>(area));
        int features = 0;
        for (auto &feature : *layer)
            features += feature != nullptr;
        return features;
    };
    const QString points = writeFile("points.xyz", "1 1 5\n2 2 6\n8 8 7\n");
    OGRPolygon square;
    OGRLinearRing ring;
    for (const auto &[x, y] : {std::pair{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}})
        ring.addPoint(x, y);
    square.addRing(&ring);
    EXPECT_EQ(count(points, "VUX_XYZ", nullptr, nullptr), 3);
    EXPECT_EQ(count(points, "VUX_XYZ", nullptr, &square), 2);
    EXPECT_EQ(count(points, "VUX_XYZ", "field_3 > 5", &square), 1);

    const QString table = writeFile("table.csv", "name,n\na,1\nb,2\nc,3\n");
    EXPECT_EQ(count(table, "VUX_CSV", "name <> 'a'", nullptr), 2);
    // A row has no geometry, which no area holds.
    EXPECT_EQ(count(table, "VUX_CSV", nullptr, &square), 0);
}

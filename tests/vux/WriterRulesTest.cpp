/*
 * Checks that format settings reach the written output, by running ogr2ogr with the arguments,
 * configuration options and dataset address that DriverRules derives from a resolved access. File
 * formats are checked by searching the raw bytes of a written file, and PostGIS by counting rows
 * on a scratch server. Both tests write through the same helper, so they differ only in the
 * settings passed and in how the result is read back.
 */
#include "platform/commands/DatasetResolver.h"
#include "support/Datasets.h"
#include "support/ScratchPostgres.h"
#include "support/TestSupport.h"
#include "vux/gdal/DriverRules.h"

#include <QFileInfo>

using namespace vuxtest;

namespace {

/// Writes the parks with ogr2ogr, whose arguments are those of GDALVectorTranslate.
void writeParksAs(const QString &format, const QString &dataset, const QStringList &settings)
{
    const DatasetAccess access =
        resolveDatasetAccess(format, FormatDirection::Writer, dataset, settings);
    const vuxgdal::DriverRules rules(access);
    // A dataset that is not file based has no path to look for, so it counts as existing and the
    // rules alone decide whether to update it.
    const bool exists = !access.isFileBased || QFileInfo::exists(dataset);
    QStringList arguments = rules.writerArguments(exists && rules.updatesExistingDataset());
    for (const auto &[name, value] : rules.configOptions())
        arguments << "--config" << name << value;
    runGdalTool("ogr2ogr", arguments << rules.address(dataset) << writeParks());
}

TEST(WriterRules, SettingsChangeWhatIsWritten)
{
    // Settings alternate name and value. The dataset is what the writer is given, which may be a
    // folder, while the file is the one searched afterwards. The KML name holds "-lco" between
    // spaces, so it survives only if the value stays a single argument.
    const struct
    {
        QString format, dataset, file;
        QStringList settings;
        QByteArray expected;
    } cases[] = {
        {"CSV2",
         "csv",
         "csv/parks.csv",
         {"DELIMITER", "SEMICOLON", "GEOMETRY_FIELDS", "AS_XY"},
         "X;Y;name"},
        {"GEOJSON", "a.json", "a.json", {"WRITE_BBOX", "YES"}, "\"bbox\""},
        {"SHAPEFILE", "shp", "shp/parks.cpg", {"ENCODING", "CP1252"}, "CP1252"},
        {"GEOPACKAGE", "a.gpkg", "a.gpkg", {"GEOMETRY_COLUMN", "outline"}, "\"outline\" POINT"},
        {"GML", "a.gml", "a.gml", {"NAMESPACE_PREFIX", "city"}, "<city:parks"},
        {"KML21", "a.kml", "a.kml", {"DOCUMENT_NAME", "My -lco Map"}, "<name>My -lco Map</name>"},
        {"SQLITE3", "a.db", "a.db", {"GEOMETRY_ENCODING", "WKT"}, "POINT (30 30)"},
    };
    for (const auto &[format, dataset, file, settings, expected] : cases) {
        writeParksAs(format, scratchPath(dataset), settings);
        EXPECT_TRUE(readFile(scratchPath(file)).contains(expected)) << format;
    }
}

TEST(WriterRules, DatabaseTablesAreReplacedOrAppendedTo)
{
    const ScratchPostgres server;
    server.run("CREATE EXTENSION postgis");
    const QStringList login{"HOST",      server.kHost, "PORT",     QString::number(server.port()),
                            "USER_NAME", server.kUser, "PASSWORD", server.kPassword};
    const auto countAfter = [&](const QString &handling) {
        writeParksAs("POSTGIS", server.kDatabase, login + QStringList{"TABLE_HANDLING", handling});
        return server.run("SELECT count(geom) FROM parks").trimmed();
    };
    // The first append finds no table and leaves 3 rows, the second adds 3 more, and overwriting
    // drops those 6 for a fresh 3. The order of the calls therefore matters.
    EXPECT_EQ(countAfter("APPEND"), "3");
    EXPECT_EQ(countAfter("APPEND"), "6");
    EXPECT_EQ(countAfter("OVERWRITE"), "3");
}

} // namespace

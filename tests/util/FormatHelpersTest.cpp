/*
 * Tests the helpers around choosing a format and its settings: guessing from a name, reading
 * version blocks and feature type parameters, and the decisions made when a schema is imported.
 * Formats are defined by small files written to the formats folder before the first guess. Dialogs
 * are answered by expectations made before the call that opens them.
 */
#include "platform/core/Lists.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/Session.h"
#include "platform/formats/CustomFormats.h"
#include "platform/parammodel/Form.h"
#include "support/TestSupport.h"
#include "util/FormatGuessing.h"
#include "util/FormatSettings.h"
#include "util/SchemaImport.h"

#include <QCheckBox>
#include <QMessageBox>

using namespace vuxtest;

namespace {

void addReader(const QString &name, const QByteArray &patterns, const QByteArray &more = {})
{
    // Extra directives go above the [reader] section, next to the name and the extensions.
    writeFile(getFormatsDir().filePath(name + ".vxf"),
              "FORMAT_LONG_NAME Long\nFILE_EXTENSIONS Files|" + patterns + '\n' + more
                  + "\n[reader]\nDRIVER CSV\n");
}

TEST(FormatGuessing, TriesLongerExtensionsFirstAndPrefersRecentSupportedReaders)
{
    addReader("TARBALL", "*.tar.gz");
    // The last pattern has a wildcard inside the extension, so "c.E00" belongs to this reader.
    addReader("PACKED", "*.gz;*.zip;*.*00");
    // Its name sorts before GEOPACKAGE, but it is limited to another platform. It therefore loses
    // "c.gpkg" and is chosen for "c.far", which nobody else claims.
    addReader("A_FOREIGN", "*.gpkg;*.far", "PLATFORMS winnt");
    addReader("MY_TEXT", "*.txt");
    // A custom format on top of GEOJSON, which must not take "c.json" from the plain reader.
    writeFile(getFormatsDir().filePath("a.vxs"), "READER_TYPE GEOJSON\nVXS_FORMATNAME A_CUSTOM\n");

    // For "/a.b/c.tar.gz" the longer .tar.gz wins over .gz, while "c.x.gz" falls back to .gz. Dots
    // in folder names, quotes and upper case do not disturb the match, and a bare "dxf" counts as
    // an extension. "c.shp.zip" gets no guess although PACKED lists *.zip.
    const std::pair<QString, QString> cases[] = {{"/a.b/c.tar.gz", "TARBALL"},
                                                 {"c.x.gz", "PACKED"},
                                                 {"c.E00", "PACKED"},
                                                 {"\"/a b/c.SHP\"", "SHAPEFILE"},
                                                 {"dxf", "ACAD"},
                                                 {"c.dgn", "IGDS"},
                                                 {"c.gml", "GML"},
                                                 {"c.gpkg", "GEOPACKAGE"},
                                                 {"c.far", "A_FOREIGN"},
                                                 {"c.json", "GEOJSON"},
                                                 {"c.txt", "CSV2"},
                                                 {"planet.osm.pbf", "OSM"},
                                                 {"c.shp.zip", ""},
                                                 {"c.unknown", ""},
                                                 {"c.", ""},
                                                 {"", ""}};
    for (const auto &[path, format] : cases)
        EXPECT_EQ(guessFormatFromDataset(path), format) << path;

    // Of a web address, the name in its path.
    for (const QString &url :
         {QString("https://files.example.com/dav/Stra%C3%9Fen%20Netz.shp?v=1.2"),
          QString::fromUtf8("vux://My Dav/Straßen Netz.shp")})
        EXPECT_EQ(guessFormatOfDataset(url), "SHAPEFILE") << url;

    // The same name gave CSV2 above; recent use alone turns it into MY_TEXT.
    setVUXRecent(QVUXCore::kRecentSrcFormatsRegKey, "MY_TEXT");
    EXPECT_EQ(guessFormatFromDataset("c.txt"), "MY_TEXT");
    // A blank between names or a wildcard means several datasets, but a blank inside quotes does
    // not.
    EXPECT_TRUE(isMultipleDatasets("a.csv b.csv") && isMultipleDatasets("*.csv"));
    EXPECT_FALSE(isMultipleDatasets("\"a b.csv\""));
}

TEST(FormatSettings, EachVersionBlockIsFoundUnderItsOwnNumber)
{
    // Kept in a variable because constData() below points into it.
    const QByteArray path =
        writeFile("settings",
                  "SOURCE_SETTINGS\n base "
                  "\n\nVERSION:3\nthree\nb\nVERSION:7\nseven\nVERSION:9\nEND_SOURCE_SETTINGS\n")
            .toLocal8Bit();
    // The block with the highest number not above the version applies: 6 takes block 3, and 2
    // comes before the first block, so it gets the base lines. Block 9 is empty, so 99 falls back
    // to block 7.
    const std::pair<int, QString> cases[] = {
        {2, "base"}, {3, "three\nb"}, {6, "three\nb"}, {7, "seven"}, {99, "seven"}};
    for (const auto &[version, lines] : cases)
        EXPECT_EQ(getGuiLines(path.constData(), version), lines) << version;
    EXPECT_EQ(getGuiLines("/no/such/file", 1), "");
}

TEST(FormatSettings, FeatureTypeParametersComeFromTheMetafileOrTheStoredList)
{
    // The stored list alternates between definition and value. "nonsense" is no GUI definition and
    // drops out with its "x", and "odd" has no value to go with it.
    const QHash<QString, QString> stored{
        {"WRITER_DEFLINE_PARMS", QVUXListToString({"GUI TEXT postgis_geometry_column C", "old",
                                                   "nonsense", "x", "GUI TEXT own O", "1", "odd"},
                                                  ",")}};
    const QStringList directives{"GEOMETRY_COLUMN", "shape"};
    const auto parameters = [](IVUXSession *session, const QStringList &directives,
                               const QHash<QString, QString> &values) {
        return QVUXDeflineParmeters("POSTGIS", false, session, directives, values).join(' ');
    };
    EXPECT_EQ(parameters(nullptr, directives, {}), "");
    EXPECT_EQ(parameters(nullptr, directives, stored), "postgis_geometry_column old own 1");
    // With a session the metafile supplies the default "geom" in place of the stored "old".
    EXPECT_EQ(parameters(QVUXGetSession(), {}, stored), "postgis_geometry_column geom");
    // The directive outranks both the default and the stored value, while the stored parameter
    // "own" is kept.
    EXPECT_EQ(parameters(QVUXGetSession(), directives, stored),
              "postgis_geometry_column shape own 1");
}

TEST(FormatSettings, SourceDatasetParametersAreRemoved)
{
    // The names differ in case and in a numbered suffix, and both source forms must go.
    ui::param::model::Form form(QStringList{"GUI TEXT SourceDataset_1 A", "GUI TEXT DestDataset B",
                                            "GUI TEXT SOURCEDATASET C"});
    removeSourceDatasetParameters(form);
    EXPECT_EQ(form.parameterNames(), QStringList("DestDataset"));
}

TEST(SchemaImport, TheEncodingWarningShowsNamesAsText)
{
    // Expected beforehand, because the call below does not return until the box is answered. The
    // markup has to arrive escaped, and the "%4" in a name must not be taken for a placeholder.
    expectModal<QMessageBox>([](QMessageBox &box) {
        EXPECT_TRUE(box.text().contains("( &lt;img src=x&gt;, %4 )")) << box.text();
        click(box.button(QMessageBox::Yes));
    });
    EXPECT_TRUE(ignoreEncodingMismatchWarning("UTF-8", "<img src=x>, %4", SchemaNames::Attributes,
                                              nullptr));
    expectMessage("dropped features", "No");
    EXPECT_FALSE(ignoreEncodingMismatchWarning("UTF-8", "a", SchemaNames::FeatureTypes, nullptr));
}

TEST(SchemaImport, TheWriterDecidesOrAllowsImporting)
{
    QCheckBox box;
    setImportCheckState(&box, "YES_FORCE_IMPORT");
    EXPECT_TRUE(box.isChecked() && !box.isEnabled());
    setImportCheckState(&box, "YES");
    EXPECT_TRUE(!box.isChecked() && !box.isEnabled());
    // Allowing wins over forcing when the text holds both: the user may tick the box, and it
    // starts unticked.
    setImportCheckState(&box, "_ALLOW_IMPORT_FORCE_IMPORT");
    EXPECT_TRUE(!box.isChecked() && box.isEnabled());
}

} // namespace

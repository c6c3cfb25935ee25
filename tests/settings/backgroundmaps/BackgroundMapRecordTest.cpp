/*
 * Checks the background map record and the helpers that derive names from it, without a store or a
 * window. The record tests settle when a map counts as null and when two maps differ in nothing
 * but their name. The helper tests run a table of directives and datasets through the naming rule,
 * then check the list of formats and their long names.
 */
#include "settings/backgroundmaps/QVUXBackgroundMap.h"
#include "settings/backgroundmaps/QVUXBackgroundMapUtil.h"
#include "support/TestSupport.h"

namespace {

// Fills every field, so that a change to one of them is a real difference. The id is new on each
// call, so a comparison has to copy one sample instead of calling this twice.
QVUXBackgroundMap sampleMap()
{
    QVUXBackgroundMap map;
    map.setId(QUuid::createUuid());
    map.setName("Streets");
    map.setFormat("WMS");
    map.setDataset("https://tiles.example/wms");
    map.setDirectives({"RUNTIME_MACROS", "LAYERS,roads", "METAFILE", "WMS"});
    map.setCoordSys("EPSG:3857");
    map.setCoordSysParams({"UNITS", "METER"});
    return map;
}

} // namespace

TEST(BackgroundMapRecord, IsNullExactlyWithoutAnId)
{
    QVUXBackgroundMap map;
    EXPECT_TRUE(map.isNull());
    map.setName("x");
    map.setFormat("WMS");
    EXPECT_TRUE(map.isNull());
    map.setId(QUuid::createUuid());
    EXPECT_FALSE(map.isNull());
}

TEST(BackgroundMapRecord, DiffersInNameOnlyWhenEverythingButTheNameMatches)
{
    const QVUXBackgroundMap map = sampleMap();
    // Each case must give false. All but the first also change the name, so the other change alone
    // is what decides. The first shows that identical maps do not qualify either, since the name
    // has to differ.
    const std::pair<const char *, std::function<void(QVUXBackgroundMap &)>> cases[] = {
        {"same map", [](QVUXBackgroundMap &) {}},
        {"another id",
         [](QVUXBackgroundMap &m) {
             m.setId(QUuid::createUuid());
             m.setName("Other");
         }},
        {"renamed and another format",
         [](QVUXBackgroundMap &m) {
             m.setName("Other");
             m.setFormat("WMTS");
         }},
        {"renamed and another dataset",
         [](QVUXBackgroundMap &m) {
             m.setName("Other");
             m.setDataset("x");
         }},
        {"renamed and another coordinate system",
         [](QVUXBackgroundMap &m) {
             m.setName("Other");
             m.setCoordSys("LL84");
         }},
        {"renamed and other directives",
         [](QVUXBackgroundMap &m) {
             m.setName("Other");
             m.setDirectives({"RUNTIME_MACROS", "LAYERS,rivers", "METAFILE", "WMS"});
         }},
    };
    for (const auto &[label, change] : cases) {
        // A new copy for each case keeps the changes from adding up.
        QVUXBackgroundMap other = map;
        change(other);
        EXPECT_FALSE(map.hasDifferentNameOnly(other)) << label;
    }

    QVUXBackgroundMap renamed = map;
    renamed.setName("streets");
    EXPECT_TRUE(map.hasDifferentNameOnly(renamed)) << "names compare case-sensitively";

    // The same directives in another order still say the same.
    renamed.setDirectives({"METAFILE", "WMS", "RUNTIME_MACROS", "LAYERS,roads"});
    // These equal the sample's parameters, so apart from the name only the order of the directive
    // pairs differs. The pairs themselves stay whole: "METAFILE" is still followed by "WMS".
    renamed.setCoordSysParams({"UNITS", "METER"});
    EXPECT_TRUE(map.hasDifferentNameOnly(renamed));
}

TEST(BackgroundMapUtil, NamesAMapByItsMapMacroElseByItsDataset)
{
    const struct
    {
        // Names and values alternate. The value of RUNTIME_MACROS is again such a list, split at
        // commas outside quotes: STYLE,toner,MAP,"Night Streets" holds two pairs, and MAP gives
        // Night Streets without the quotes. An empty MAP value falls back to the dataset.
        QStringList directives;
        // Quotes and blanks around the path are dropped, then the folders and the last suffix:
        // "ortho.2020.tif" gives "ortho.2020". A dot in a folder name does not count, and
        // ".hidden" is all suffix, which leaves an empty name.
        QString dataset;
        QString name;
    } cases[] = {
        {{"RUNTIME_MACROS", "STYLE,toner,MAP,\"Night Streets\""},
         "C:/data/roads.tif",
         "Night Streets"},
        {{}, "C:/data/roads.tif", "roads"},
        {{}, "C:/data.old/roads", "roads"},
        {{}, "/home/me/.hidden", ""},
        {{}, "C:\\maps\\relief.png", "relief"},
        {{}, "\"  /srv/tiles/ortho.2020.tif  \"", "ortho.2020"},
        {{"RUNTIME_MACROS", "MAP,"}, "plain", "plain"},
        {{"RUNTIME_MACROS", "MAP,\"Roads, major\""}, "plain", "Roads, major"},
        // A comma inside an earlier value must not shift the names and values that follow.
        {{"RUNTIME_MACROS", "LAYERS,\"a,b\",MAP,Relief"}, "plain", "Relief"},
    };
    for (const auto &each : cases) {
        QVUXBackgroundMap map;
        map.setDirectives(each.directives);
        map.setDataset(each.dataset);
        EXPECT_EQ(QVUXBackgroundMapUtil::getMapName(map), each.name) << each.dataset;
    }
}

TEST(BackgroundMapUtil, ListsTheServiceFormatsByLongNameThenOthers)
{
    const auto records = QVUXBackgroundMapUtil::sortedAvailableMaps();
    ASSERT_EQ(records.size(), 9);
    EXPECT_TRUE(records.last().format.isEmpty());
    EXPECT_EQ(records.last().longName, "Others");
    // The last record stays out of the comparison, because "Others" closes the list whatever its
    // name. With nine records, i runs from 1 to 7.
    for (int i = 1; i + 1 < records.size(); ++i)
        EXPECT_LE(records[i - 1].longName.compare(records[i].longName, Qt::CaseInsensitive), 0);

    // A format without a long name shows its short name.
    EXPECT_EQ(QVUXBackgroundMapUtil::longFormatName("OLDTILES"), "OLDTILES");
    EXPECT_EQ(QVUXBackgroundMapUtil::longFormatName("WMTS"), "OGC WMTS (Web Map Tile Service)");
    EXPECT_EQ(QVUXBackgroundMapUtil::longFormatName("GEOJSON"),
              "GeoJSON (Geographic JavaScript Object Notation)");
    // A format can have a name to show and still not be visible, as OLDTILES is here.
    EXPECT_TRUE(QVUXBackgroundMapUtil::isFormatVisible("GEOJSON"));
    EXPECT_FALSE(QVUXBackgroundMapUtil::isFormatVisible("OLDTILES"));
    EXPECT_EQ(QVUXBackgroundMapUtil::suggestedFormat(), "STAMEN");
}

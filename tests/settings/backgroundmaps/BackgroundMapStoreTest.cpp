/*
 * Checks how background maps are stored in their JSON file and how several stores, in one process
 * or in two, keep to the same contents. Most tests write through one store and read back through a
 * new one or from the raw JSON, so a value held only in memory does not pass. Change signals
 * arrive through the event loop, so a spy is set up before the write and then waited on. The two
 * peer tests also serve as helper processes: the test program starts itself with a filter for one
 * of them and passes its role in environment variables.
 */
#include "api/DialogApi.h"
#include "platform/core/Paths.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSharedMemory>
#include <QSignalSpy>

#include <iostream>
#include <string>

namespace {

QString storePath()
{
    return QVUXUserAppDataDirectory() + "/presets/VUX_BACKGROUND_MAPS.json";
}

/// The stored sets by name, each with its values.
QJsonObject storedSets()
{
    // Text that is not valid JSON yields an empty object, so the result is then empty and the
    // caller's checks fail.
    const QJsonObject sets =
        QJsonDocument::fromJson(vuxtest::readFile(storePath())).object().value("sets").toObject();
    QJsonObject byName;
    // Keyed by the name inside each set. Two sets of the same name would fall together, so the
    // size of the result counts distinct names.
    for (const QJsonValue &set : sets)
        byName.insert(set["name"].toString(), set["values"]);
    return byName;
}

QVUXBackgroundMap makeMap(const QString &name, const QString &format = "WMS")
{
    QVUXBackgroundMap map;
    map.setId(QUuid::createUuid());
    map.setName(name);
    map.setFormat(format);
    map.setDataset("https://tiles.example/" + name);
    // Quoted commas, quotes, percent signs and an empty value are what a text form of these lists
    // could easily garble. They have to come back unchanged.
    map.setDirectives(
        {"RUNTIME_MACROS", "LAYERS,\"a, b\",TITLE,100%", "EMPTY", "", "METAFILE", format});
    map.setCoordSys("EPSG:3857");
    map.setCoordSysParams({"A%B", "\"q\""});
    return map;
}

// Compares field by field, so a failure names the field that was lost or altered.
void expectSameMap(const QVUXBackgroundMap &actual, const QVUXBackgroundMap &expected)
{
    EXPECT_EQ(actual.id(), expected.id());
    EXPECT_EQ(actual.name(), expected.name());
    EXPECT_EQ(actual.format(), expected.format());
    EXPECT_EQ(actual.dataset(), expected.dataset());
    EXPECT_EQ(actual.directives(), expected.directives());
    EXPECT_EQ(actual.coordSys(), expected.coordSys());
    EXPECT_EQ(actual.coordSysParams(), expected.coordSysParams());
}

} // namespace

TEST(BackgroundMapStore, SavesEachMapAsASetNamedByItsIdAndReadsItBack)
{
    QVUXBackgroundMap map = makeMap("Streets");
    {
        QVUXBackgroundMapSettings store;
        QSignalSpy changes(&store, &QVUXBackgroundMapSettings::revisionChanged);
        store.save(map);
        ASSERT_TRUE(vuxtest::waitUntil([&] { return changes.size() == 1; }));
        // One increment for the metadata, one for the map.
        EXPECT_EQ(changes[0][1].toInt() - changes[0][0].toInt(), 2);
        // Gives a second signal time to arrive. The save raises the revision by two but must be
        // announced once.
        vuxtest::settle();
        EXPECT_EQ(changes.size(), 1);

        // The id stays the same, so this save replaces the stored map and the count remains 1.
        map.setName("Renamed");
        store.save(map);
        EXPECT_EQ(store.numBackgroundMaps(), 1);
    }

    const QJsonObject sets = storedSets();
    EXPECT_EQ(sets.size(), 2) << "the map and the metadata";
    const QString setName = map.id().toString();
    ASSERT_TRUE(sets.contains(setName));
    // The id is written with its braces: 32 digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(setName.size(), 38);
    // QJsonObject returns its keys sorted, so the expected list is alphabetical whatever the order
    // of writing.
    EXPECT_EQ(sets[setName].toObject().keys(), QStringList({"CoordSys", "CoordSysParams", "Dataset",
                                                            "Directives", "Format", "Name"}));
    const QJsonObject metadata = sets["__METADATA__"].toObject();
    EXPECT_EQ(metadata["__MOST_RECENT_FORMAT__"].toString(), "WMS");
    // Under each format's name the metadata holds the id of the map last saved in that format,
    // which is what recent() looks up.
    EXPECT_EQ(metadata["WMS"].toString(), setName);

    const QVUXBackgroundMapSettings reopened;
    ASSERT_EQ(reopened.numBackgroundMaps(), 1);
    expectSameMap(reopened.backgroundMap(map.id()), map);
    expectSameMap(reopened.recent("WMS"), map);
    // A format or an id without a map gives a null map, not an error.
    EXPECT_TRUE(reopened.recent("WMTS").isNull());
    EXPECT_TRUE(reopened.backgroundMap(QUuid::createUuid()).isNull());
}

TEST(BackgroundMapStore, IgnoresAMapWithoutAnId)
{
    QVUXBackgroundMapSettings store;
    // Read after the store is open, so anything that opening writes is already in it and only the
    // refused save could make a difference.
    const QByteArray before = vuxtest::readFile(storePath());
    QSignalSpy changes(&store, &QVUXBackgroundMapSettings::revisionChanged);
    QVUXBackgroundMap map = makeMap("No id");
    map.setId({});
    store.save(map);
    vuxtest::settle();
    EXPECT_EQ(changes.size(), 0);
    EXPECT_FALSE(store.hasBackgroundMap());
    EXPECT_EQ(vuxtest::readFile(storePath()), before);
}

TEST(BackgroundMapStore, KeepsTheRecentFormatsAndTheLastChosenMap)
{
    QVUXBackgroundMapSettings store;
    const QVUXBackgroundMap wms = makeMap("b10", "WMS");
    const QVUXBackgroundMap geojson = makeMap("b9", "GEOJSON");
    const QVUXBackgroundMap wmts = makeMap("a", "OLDTILES");
    // OLDTILES is saved last, which makes it the recent format.
    store.save(geojson);
    store.save(wms);
    store.save(wmts);
    store.setLastBackgroundMap(wms.id());

    EXPECT_EQ(store.recentFormat(), "OLDTILES");
    EXPECT_EQ(store.recentVisibleFormat(), "WMS")
        << "a format that is not installed is not visible";
    QStringList names;
    for (const QVUXBackgroundMap &map : store.sortedBackgroundMaps())
        names << map.name();
    // Digits compare by their value: 9 comes before 10, where plain text order would put "b10"
    // before "b9".
    EXPECT_EQ(names, QStringList({"a", "b9", "b10"}));

    // Removing another map leaves the stored metadata alone.
    const QByteArray metadataBefore =
        QJsonDocument(storedSets()["__METADATA__"].toObject()).toJson();
    store.remove(wmts.id());
    EXPECT_EQ(QJsonDocument(storedSets()["__METADATA__"].toObject()).toJson(), metadataBefore);
    // The metadata still holds the removed map's id for this format, so the lookup has to notice
    // that the map no longer exists.
    EXPECT_TRUE(store.recent("OLDTILES").isNull());

    const QVUXBackgroundMapSettings reopened;
    EXPECT_EQ(reopened.lastBackgroundMap(), wms.id());
    EXPECT_TRUE(reopened.recent("OLDTILES").isNull()) << "its map is gone";
    EXPECT_EQ(reopened.recent("WMS").id(), wms.id());

    // Removing the last chosen map does change the metadata: its entry becomes the null id,
    // written out as text.
    store.remove(wms.id());
    EXPECT_TRUE(store.lastBackgroundMap().isNull());
    EXPECT_EQ(storedSets()["__METADATA__"].toObject()["__LAST_BACKGROUND_MAP_ID__"].toString(),
              QUuid().toString());

    store.setLastBackgroundMap(QUuid::createUuid());
    EXPECT_TRUE(store.lastBackgroundMap().isNull()) << "an unknown map is not remembered";
}

TEST(BackgroundMapStore, TakesOverTheInspectorsMapOnce)
{
    const struct
    {
        // Values as they stood in the old settings, without their "BackgroundMap/" prefix.
        QVariantMap old;
        // Empty when nothing is to be taken over, which holds for the format NONE and for settings
        // without any values.
        QString format;
        // With the format OTHERS, the format and the directives come from OtherFormat and
        // OtherDirectives, and Directives is ignored. The text splits like CSV: in "A,""1""" the
        // outer quotes protect the comma and each doubled quote stands for one, which gives A,"1"
        // as a single entry.
        QStringList directives;
    } cases[] = {
        {{{"Format", "NONE"}}, {}, {}},
        {{}, {}, {}},
        {{{"Format", "OTHERS"},
          {"OtherFormat", "GEOJSON"},
          {"Directives", "IGNORED,1"},
          {"OtherDirectives", "RUNTIME_MACROS,\"A,\"\"1\"\"\""},
          {"Dataset", "/data/world.json"},
          {"ReprojectCoordSys", "LL84"},
          {"ReprojectCoordSysParams", QStringList{"P", "1"}}},
         "GEOJSON",
         {"RUNTIME_MACROS", "A,\"1\""}},
        {{{"Format", "WMS"}, {"Directives", "LAYERS,roads"}}, "WMS", {"LAYERS", "roads"}},
    };
    for (const auto &each : cases) {
        // The takeover happens only once, so each case has to start without a store file.
        QFile::remove(storePath());
        QSettings old(QSettings::IniFormat, QSettings::UserScope, "vux", "scryglass");
        // Drops the values of the case before; otherwise its OtherFormat or Dataset would still be
        // there for the next one.
        old.clear();
        for (auto it = each.old.begin(); it != each.old.end(); ++it)
            old.setValue("BackgroundMap/" + it.key(), it.value());
        // The old values must be in place before the store opens and looks for them.
        old.sync();

        QVUXBackgroundMapSettings store;
        if (each.format.isEmpty()) {
            EXPECT_FALSE(store.hasBackgroundMap()) << each.old.value("Format").toString();
            continue;
        }
        ASSERT_EQ(store.numBackgroundMaps(), 1);
        const QVUXBackgroundMap map = store.backgroundMaps().first();
        EXPECT_EQ(map.format(), each.format);
        // The old settings held no name, so one is made from the format, such as "My WMS Map".
        EXPECT_EQ(map.name(), "My " + each.format + " Map");
        EXPECT_EQ(map.directives(), each.directives);
        EXPECT_EQ(store.lastBackgroundMap(), map.id());
        if (each.format == "GEOJSON") {
            EXPECT_EQ(map.dataset(), "/data/world.json");
            EXPECT_EQ(map.coordSys(), "LL84");
            EXPECT_EQ(map.coordSysParams(), QStringList({"P", "1"}));
        }

        // The old settings are still there and the store is empty again. A later store must tell
        // "already taken over" from "no maps yet", or the removed map would return.
        store.remove(map.id());
        const QVUXBackgroundMapSettings later;
        EXPECT_FALSE(later.hasBackgroundMap()) << "no second migration";
    }
}

TEST(BackgroundMapStore, ReportsADamagedFileAndLeavesItAsItWas)
{
    {
        QVUXBackgroundMapSettings store;
        store.save(makeMap("Kept"));
    }
    // Cutting off the last 20 bytes removes the closing brackets, so the file no longer parses
    // although most of its data is still there.
    const QByteArray damaged = vuxtest::readFile(storePath()).chopped(20);
    vuxtest::writeFile(storePath(), damaged);

    vuxtest::allowWarning("cannot be read");
    QVUXBackgroundMapSettings store;
    EXPECT_FALSE(store.isReadable());
    EXPECT_THAT(vuxtest::loggedText().toStdString(),
                testing::HasSubstr("stored background maps cannot be read"));
    EXPECT_FALSE(store.hasBackgroundMap());

    // All three calls would normally write. Here they must not, because the store read no maps and
    // would replace the file's remaining data with almost nothing.
    store.save(makeMap("Lost?"));
    store.remove(QUuid::createUuid());
    store.setLastBackgroundMap({});
    vuxtest::settle();
    EXPECT_EQ(vuxtest::readFile(storePath()), damaged);
    // The folder listing also rules out backup and temporary files left beside the store.
    EXPECT_EQ(QDir(QFileInfo(storePath()).path()).entryList(QDir::Files),
              QStringList({"VUX_BACKGROUND_MAPS.json"}))
        << "nothing was set aside either";
}

// Also the second process of the test below, which hands it its files and the number of maps.
TEST(BackgroundMapStorePeer, SavesMapsThatAFreshStoreReads)
{
    // HOME arrives as PEER_HOME, and the others likewise. They are set before the first store
    // opens, because the store's path depends on them. Run as an ordinary test, none is given and
    // the process keeps its own folders.
    for (const char *variable : {"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const QByteArray given = qgetenv(QByteArray("PEER_") + variable);
        if (!given.isEmpty())
            qputenv(variable, given);
    }
    // Without a number from a parent process, the test saves three maps.
    const int count =
        qEnvironmentVariableIsSet("PEER_MAPS") ? qEnvironmentVariableIntValue("PEER_MAPS") : 3;
    QVUXBackgroundMapSettings store;
    QList<QUuid> saved;
    for (int i = 0; i < count; ++i) {
        const QVUXBackgroundMap map = makeMap(QString("peer %1").arg(i));
        store.save(map);
        saved << map.id();
    }
    // Opened after the last save, so it can know these ids only from what was written out.
    const QVUXBackgroundMapSettings fresh;
    for (const QUuid &id : saved)
        EXPECT_TRUE(fresh.contains(id));
}

/// Starts the test above in a process of its own, on this test's files, to save \a maps maps.
std::unique_ptr<QProcess> startPeer(int maps)
{
    auto peer = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        environment.insert(QString("PEER_") + QString::fromLatin1(variable),
                           qEnvironmentVariable(variable));
    environment.insert("PEER_MAPS", QString::number(maps));
    peer->setProcessEnvironment(environment);
    // Lets the peer's output appear with this test's own, so a check that fails there can be read
    // here.
    peer->setProcessChannelMode(QProcess::ForwardedChannels);
    peer->start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=BackgroundMapStorePeer.SavesMapsThatAFreshStoreReads"});
    EXPECT_TRUE(peer->waitForStarted());
    return peer;
}

// The exit code means something only after a normal exit, so a crash is ruled out first. A failed
// check in the peer gives a code other than 0 and so fails the caller as well.
bool finishedWell(QProcess &peer)
{
    return vuxtest::waitUntil([&] { return peer.state() == QProcess::NotRunning; })
           && peer.exitStatus() == QProcess::NormalExit && peer.exitCode() == 0;
}

TEST(BackgroundMapStore, LosesNothingWhenTwoProcessesWriteAtOnce)
{
    constexpr int kMaps = 15;
    QVUXBackgroundMapSettings store;
    // Started before the loop, so that both processes write during the same stretch of time.
    const auto peer = startPeer(kMaps);
    for (int i = 0; i < kMaps; ++i)
        store.save(makeMap(QString("own %1").arg(i)));
    ASSERT_TRUE(finishedWell(*peer));
    // This store learns of the peer's maps by notification and may lag behind, so the count of 30
    // is waited for. The new store after it reads the file directly and must have all 30 at once.
    ASSERT_TRUE(vuxtest::waitUntil([&] { return store.numBackgroundMaps() == 2 * kMaps; }));
    EXPECT_EQ(QVUXBackgroundMapSettings().numBackgroundMaps(), 2 * kMaps);

    // While this store writes nothing, the other process's write reaches it by the shared
    // revision alone.
    vuxtest::settle();
    // The spy starts after things have settled, so what it records belongs to the second peer's
    // single save and not to the first round. That map brings the count to 31.
    QSignalSpy changes(&store, &QVUXBackgroundMapSettings::revisionChanged);
    const auto quietPeer = startPeer(1);
    ASSERT_TRUE(finishedWell(*quietPeer));
    ASSERT_TRUE(vuxtest::waitUntil([&] { return !changes.isEmpty(); }));
    EXPECT_EQ(store.numBackgroundMaps(), 2 * kMaps + 1);
}

TEST(BackgroundMapStore, KeepsAnEditOfAMapThatAnotherStoreRemovedMeanwhile)
{
    QVUXBackgroundMapSettings first;
    QVUXBackgroundMap map = makeMap("Edited");
    first.save(map);
    // Opened while the map still exists, so this store knows it when the other one removes it.
    QVUXBackgroundMapSettings second;
    first.remove(map.id());

    map.setDataset("https://tiles.example/newer");
    // The file no longer has this map, so the save must write it whole instead of only updating
    // what it finds. The user's edit wins over the removal.
    second.save(map);
    EXPECT_EQ(QVUXBackgroundMapSettings().backgroundMap(map.id()).dataset(),
              "https://tiles.example/newer");
}

/// Holds the objects of the machine-wide name that the stores once shared, locked, as another
/// process of any user may. With PEER_HOLD set it says so and keeps them until its input ends, as
/// the peer of the test below; alone, a store of its own still saves and reads back.
TEST(BackgroundMapStorePeer, HoldsTheMachineWideObjects)
{
    QSharedMemory memory("QVUXBackgroundMapSettings");
    // Creating fails if the memory already exists, for example from another process. Attaching
    // then gets hold of the existing one.
    if (!memory.create(4))
        memory.attach();
    vuxtest::allowWarning("QSharedMemory::lock");
    memory.lock();
    if (qEnvironmentVariableIsSet("PEER_HOLD")) {
        // std::endl flushes the output, so the waiting parent sees the word at once and not only
        // when this process ends.
        std::cout << "held" << std::endl;
        std::string rest;
        // Blocks until the parent closes the input. The lock has to be held throughout, since the
        // parent does its checks in that time.
        while (std::getline(std::cin, rest)) {
        }
        return;
    }
    // The lock is still held here, so a store that waited for it would never finish this save.
    QVUXBackgroundMapSettings store;
    const QVUXBackgroundMap map = makeMap("Saved");
    EXPECT_TRUE(store.save(map));
    EXPECT_TRUE(QVUXBackgroundMapSettings().contains(map.id()));
}

/// The stores share their revision through the user's private folder alone and wait on nobody.
TEST(BackgroundMapStore, SharesItsRevisionInThePrivateFolderAndWaitsOnNoOtherProcess)
{
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PEER_HOLD", "1");
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=BackgroundMapStorePeer.HoldsTheMachineWideObjects"});
    ASSERT_TRUE(holder.waitForStarted());
    // Also stops waiting when the helper ends early. The check on its state then tells that
    // failure from success.
    ASSERT_TRUE(vuxtest::waitUntil([&] {
        return holder.readAllStandardOutput().contains("held")
               || holder.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(holder.state(), QProcess::Running);

    QVUXBackgroundMapSettings first;
    QVUXBackgroundMapSettings second;
    QSignalSpy changes(&second, &QVUXBackgroundMapSettings::revisionChanged);
    first.save(makeMap("Seen"));
    EXPECT_TRUE(vuxtest::waitUntil([&] { return !changes.isEmpty(); }));
    EXPECT_EQ(second.numBackgroundMaps(), 1);
    const QFileInfo counter(QVUXTempDir() + "/background-maps.revision");
    // Qt reports the owner's rights and the current user's rights separately, hence four flags for
    // reading and writing by one person. Exact equality means that group and others get nothing.
    EXPECT_EQ(counter.permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    removeTempObjects();
    EXPECT_TRUE(QFileInfo::exists(counter.filePath())) << "a purge keeps what live stores share";

    // A link in its place is not followed: the store says so and still saves.
    ASSERT_TRUE(QFile::remove(counter.filePath()));
    // The link leads to a file holding "x". A store that followed it would write its counter
    // there, which the later check of that content would show.
    ASSERT_TRUE(QFile::link(vuxtest::writeFile("elsewhere", "x"), counter.filePath()));
    vuxtest::allowWarning("failed to attach");
    QVUXBackgroundMapSettings third;
    EXPECT_THAT(vuxtest::loggedText().toStdString(),
                testing::HasSubstr("background-maps.revision"));
    // Without the shared counter other stores are not told of changes, but saving goes on, because
    // the maps themselves are in the JSON file.
    EXPECT_TRUE(third.save(makeMap("Saved")));
    EXPECT_EQ(vuxtest::readFile(vuxtest::scratchPath("elsewhere")), "x");

    // Ends the helper's input loop, so it returns from its test and exits. The wait after it has
    // no time limit.
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(-1));
    EXPECT_EQ(holder.exitCode(), 0);
}

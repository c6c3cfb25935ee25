/*
 * Measures two reads of a GeoPackage through the command dispatcher: listing its layers, against
 * ogrinfo, and previewing ten rows of a large file, against the same from a file of just ten.
 * ogr2ogr makes the files before the measuring starts. Each read needs a new command, and read()
 * configures, posts and awaits it in one go, so settings of one kind of command, such as the
 * feature limit, must be made before that call.
 */
#include "Bench.h"

#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/commands/QVUXReadAttributesCommand.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

void runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A wait of -1 has no time limit, which making half a million rows may need. It also returns
    // false when the tool could not be started.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
}

/// A GeoPackage whose one table has \a rows features of about a kilobyte.
QString makeGeoPackage(const QTemporaryDir &folder, int rows)
{
    const QString path = folder.filePath(QString("%1.gpkg").arg(rows));
    // The recursive query counts from 1 to the number of rows, so the data needs no source; the
    // empty feature collection is passed because ogr2ogr requires one all the same. 480 random
    // bytes in hex make 960 characters of text a row.
    const QString query =
        QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "SELECT i AS number, hex(randomblob(480)) AS text, MakePoint(i % 180, i % 90) AS "
                "geometry FROM n")
            .arg(rows);
    runTool("ogr2ogr", {"-nln", "points", "-dialect", "SQLite", "-sql", query, path,
                        R"({"type": "FeatureCollection", "features": []})"});
    return path;
}

void read(const QSharedPointer<QVUXReaderCommand> &command, const QString &path)
{
    command->setFormat("GEOPACKAGE");
    command->setDataset(path);
    QEventLoop loop;
    QObject::connect(command.data(), &QVUXCommand::finished, &loop, &QEventLoop::quit);
    QVUXCommandDispatcher::instance()->postCommand(command);
    loop.exec();
    if (command->status() != kStatusSuccess)
        qFatal("%s cannot be read", qPrintable(path));
}

/// What the form of a reader reads as it opens: ten rows.
void preview(const QString &path)
{
    const auto command = QSharedPointer<QVUXReadAttributesCommand>::create();
    command->setFeatureLimit(10);
    read(command, path);
    if (command->features().size() != 10)
        qFatal("the preview of %s is incomplete", qPrintable(path));
}

} // namespace

// Each side starts a process, whose time swings with the load: so the two run in turns, many
// times.
VUX_BENCHMARK(listingLayers)
{
    const QTemporaryDir folder;
    const QString path = makeGeoPackage(folder, 1000);
    const auto [listing, ogrinfo] =
        bench::inTurns([&] { read(QSharedPointer<QVUXReadAllSchemaCommand>::create(), path); },
                       [&] {
                           runTool("ogrinfo", {"-so", path});
                       },
                       15);
    bench::ratio("listing layers / ogrinfo -so", listing, ogrinfo, 1.5);
}

VUX_BENCHMARK(preview)
{
    const QTemporaryDir folder;
    const QString large = makeGeoPackage(folder, 500'000);
    const QString small = makeGeoPackage(folder, 10);
    const qint64 megabytes = QFileInfo(large).size() / 1'000'000;
    const auto [largeTime, smallTime] =
        bench::inTurns([&] { preview(large); }, [&] { preview(small); }, 15);
    bench::ratio(QString("10 rows of %1 MB / of 10 rows").arg(megabytes), largeTime, smallTime,
                 {2, 1.5});
}

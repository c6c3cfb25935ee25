/*
 * Checks that a preview costs about the same for a huge text file as for a tiny one, and that
 * turning CSV into GeoJSON stays near the cost of ogr2ogr. Each benchmark writes its input into a
 * temporary folder, which is deleted with its contents when the benchmark ends. Writing the input
 * is never part of the figure. The previews are timed, while the conversion is counted in
 * instructions.
 */
#include "Reads.h"

#include "controllers/pointcloud/QVUXPointCloudXYZPreviewCommand.h"

#include "platform/engine/Programs.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

/// Ten columns, each line of about a hundred bytes, until the file holds \a bytes.
QString writeTable(const QTemporaryDir &folder, const QString &name, qint64 bytes)
{
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write("id,name,kind,x,y,height,when,note,code,flag\n");
    QByteArray chunk;
    // The sum includes the rows still waiting in the chunk, so the loop ends with the first row
    // that reaches the limit: the file exceeds it by less than a row.
    for (qint64 i = 0; file.size() + chunk.size() < bytes; ++i) {
        // The note has a comma inside its quotes: a row has ten columns, though splitting at every
        // comma would give eleven.
        chunk += QByteArray::number(i) + ",\"point " + QByteArray::number(i) + "\",survey,"
                 + QByteArray::number(i % 1000 * 0.1) + ',' + QByteArray::number(i % 900 * 0.1)
                 + ',' + QByteArray::number(i % 977) + ",2026-01-31,\"a, b\",C"
                 + QByteArray::number(i % 97) + ",yes\n";
        if (chunk.size() > (1 << 22)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return file.fileName();
}

const QStringList kPreviewSettings{"SCAN_TYPES", "YES", "MAX_FEATURES", "100"};

} // namespace

VUX_BENCHMARK(csvPreview)
{
    const QTemporaryDir folder;
    const QString large = writeTable(folder, "large.csv", 500'000'000);
    const QString small = writeTable(folder, "small.csv", 1000);
    const auto [largeTime, smallTime] =
        bench::previewTimesInTurns("CSV2", large, small, kPreviewSettings);
    bench::ratio(QString("schema and preview of %1 MB / of 10 rows")
                     .arg(QFileInfo(large).size() / 1'000'000),
                 largeTime, smallTime, 1.5);
}

/// Counted: the two processes' times swing by a fifth against each other with the load, as each
/// streams 30 MB in and some 90 MB out through the caches that other programs share.
VUX_BENCHMARK(csvRead)
{
    const QTemporaryDir folder;
    const QString table = writeTable(folder, "table.csv", 30'000'000);
    // The counts come in the order of the programs, the engine first. ogr2ogr takes its
    // destination before its source.
    const std::vector<double> counts =
        bench::programInstructions({{QVUXEnginePath(),
                                     {"Generate",
                                      "CSV2",
                                      "GEOJSON",
                                      table,
                                      {},
                                      "DEST_DATASET",
                                      folder.filePath("engine.geojson")}},
                                    {"ogr2ogr", {folder.filePath("ogr2ogr.geojson"), table}}});
    bench::ratio("reading 30 MB of CSV into GeoJSON / ogr2ogr", counts[0], counts[1], 1.2, "MI");
}

namespace {

/// Points of four values, until the file holds \a bytes.
QString writePoints(const QTemporaryDir &folder, const QString &name, qint64 bytes)
{
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    const QByteArray line = "1.25 2.5 3.75 42\n";
    // Only whole lines are written, so the file may fall short of the limit by less than a line. A
    // line has 17 bytes: a limit of 1,000,000,000 gives 58,823,529 points in 999,999,993 bytes,
    // which the benchmark's label shows as 999 MB.
    const QByteArray chunk = line.repeated(int(std::min<qint64>(bytes, 1 << 22) / line.size()));
    while (file.size() + chunk.size() <= bytes)
        file.write(chunk);
    file.write(line.repeated(int((bytes - file.size()) / line.size())));
    return file.fileName();
}

/// What the point cloud XYZ form reads when it opens: its preview.
double pointPreviewTime(const QString &path)
{
    return bench::time(
        [&] {
            const auto preview = QSharedPointer<QVUXPointCloudXYZPreviewCommand>::create();
            preview->setFormat("POINTCLOUDXYZ");
            preview->setDataset(path);
            preview->setDirectives(
                {"RUNTIME_MACROS", "SEPARATOR,SPACE,SCAN_MAX_LINES,0,MAX_LINES,100"});
            QEventLoop loop;
            // Connected before the command is posted, so that its end cannot be missed.
            QObject::connect(preview.data(), &QVUXCommand::finished, &loop, &QEventLoop::quit);
            QVUXCommandDispatcher::instance()->postCommand(preview);
            loop.exec();
            // The count has to match MAX_LINES above. The small file holds 1700 / 17 = 100 points,
            // just enough, so both sides show equally many rows.
            if (preview->status() != kStatusSuccess || preview->rows().size() != 100)
                qFatal("the preview of %s is incomplete", qPrintable(path));
        },
        5);
}

} // namespace

VUX_BENCHMARK(xyzPreview)
{
    const QTemporaryDir folder;
    const QString large = writePoints(folder, "large.xyz", 1'000'000'000);
    const QString small = writePoints(folder, "small.xyz", 1700);
    bench::ratio(QString("preview of %1 MB of points / of 100 points")
                     .arg(QFileInfo(large).size() / 1'000'000),
                 pointPreviewTime(large), pointPreviewTime(small), 1.5);
}

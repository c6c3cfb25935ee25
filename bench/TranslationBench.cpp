#include "Bench.h"

#include "formatdialogs/translate/QVUXTranslationProgress.h"
#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"

#include <QCoreApplication>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

QString writePoints(const QTemporaryDir &folder, int count)
{
    QFile csv(folder.filePath("points.csv"));
    csv.open(QIODevice::WriteOnly);
    QTextStream rows(&csv);
    rows << "name,height,x,y\n";
    for (int i = 0; i < count; ++i)
        rows << "point " << i << ',' << i % 977 << ',' << i % 1000 * 0.1 << ',' << i * 1e-4 << '\n';
    rows.flush();

    const QString dataset = folder.filePath(QString("%1.gpkg").arg(count));
    bench::peakMegabytes("ogr2ogr", {dataset, csv.fileName(), "-a_srs", "EPSG:4326", "-oo",
                                     "AUTODETECT_TYPE=YES", "-oo", "X_POSSIBLE_NAMES=x", "-oo",
                                     "Y_POSSIBLE_NAMES=y"});
    return dataset;
}

double processorMilliseconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto milliseconds = [](const timeval &time) {
        return double(time.tv_sec) * 1000 + double(time.tv_usec) / 1000;
    };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

/// The processor time of this process, and of the engine, while a window watches the engine.
std::pair<double, double> watchedRun(const QString &source, const QString &output)
{
    QFile::remove(output);
    QVUXGenerateRequest request;
    request.source = {"GEOPACKAGE", {source}, {}, {}};
    request.destination = {"GEOJSON", {output}, {}, "EPSG:3857"};
    QVUXTranslator translator;
    QVUXTranslationProgress progress(translator);
    bool ended = false;
    QObject::connect(&progress, &QVUXTranslationProgress::runEnded, [&] { ended = true; });

    const double host = processorMilliseconds(RUSAGE_SELF);
    const double engine = processorMilliseconds(RUSAGE_CHILDREN);
    translator.translate({{QVUXGenerateControlFile(request)}, {}});
    while (!ended || translator.isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (progress.state() != QVUXTranslationProgress::State::Succeeded)
        qFatal("the watched run failed");
    return {processorMilliseconds(RUSAGE_SELF) - host,
            processorMilliseconds(RUSAGE_CHILDREN) - engine};
}

/// A FlatGeobuf file of 100 points of \a count attributes, which GDAL reads as fast as any.
QString writeWide(const QTemporaryDir &folder, int count)
{
    QFile csv(folder.filePath(QString("wide%1.csv").arg(count)));
    csv.open(QIODevice::WriteOnly);
    QTextStream rows(&csv);
    rows << "x,y";
    for (int i = 0; i < count; ++i)
        rows << ",attribute" << i;
    rows << '\n';
    for (int feature = 0; feature < 100; ++feature) {
        rows << feature << ',' << feature;
        for (int i = 0; i < count; ++i)
            rows << ',' << feature * i;
        rows << '\n';
    }
    rows.flush();
    const QString dataset = folder.filePath(QString("wide%1.fgb").arg(count));
    // GDAL's CSV reader keeps 2,000 fields unless told otherwise.
    bench::peakMegabytes("ogr2ogr", {"--config", "OGR_CSV_MAX_FIELD_COUNT", "100000", "-oo",
                                     "X_POSSIBLE_NAMES=x", "-oo", "Y_POSSIBLE_NAMES=y", dataset,
                                     csv.fileName()});
    return dataset;
}

} // namespace

VUX_BENCHMARK(wideTranslation)
{
    const QTemporaryDir folder;
    // FlatGeobuf holds any number of attributes, and GDAL writes it in linear time.
    const QString output = folder.filePath("out.fgb");
    const auto engine = [&](const QString &source) {
        return [&, source] {
            QFile::remove(output);
            bench::peakMegabytes(
                QVUXEnginePath(),
                {"Generate", "FLATGEOBUF", "FLATGEOBUF", source, {}, "DEST_DATASET", output});
        };
    };
    const QString wide = writeWide(folder, 25'000);
    const auto [milliseconds, ogr2ogrMilliseconds] = bench::inTurns(
        engine(wide),
        [&] {
            QFile::remove(output);
            bench::peakMegabytes("ogr2ogr", {output, wide});
        },
        5);
    bench::ratio("25,000 attributes / ogr2ogr", milliseconds, ogr2ogrMilliseconds, 2);
    // An attribute costs no more among 25,000 than among 1,000: the whole takes at most 25 times
    // as long. It is some 6 times as long, as the run itself takes some 50 ms.
    bench::ratio("25,000 attributes / 1,000", milliseconds,
                 bench::time(engine(writeWide(folder, 1'000)), 5), {25, 9});
}

VUX_BENCHMARK(translation)
{
    const QTemporaryDir folder;
    const QString large = writePoints(folder, 500'000);
    const QString output = folder.filePath("out.geojson");
    const auto engine = [&](const QString &source) {
        QFile::remove(output);
        return bench::peakMegabytes(QVUXEnginePath(), {"Generate",
                                                       "GEOPACKAGE",
                                                       "GEOJSON",
                                                       source,
                                                       {},
                                                       "DEST_DATASET",
                                                       output,
                                                       "DEST_COORDSYS",
                                                       "EPSG:3857"});
    };
    double ogr2ogrMegabytes = 0;
    const auto ogr2ogr = [&] {
        QFile::remove(output);
        ogr2ogrMegabytes = bench::peakMegabytes("ogr2ogr", {output, large, "-t_srs", "EPSG:3857"});
    };

    double megabytes = 0;
    const auto [milliseconds, ogr2ogrMilliseconds] =
        bench::inTurns([&] { megabytes = engine(large); }, ogr2ogr, 5);
    bench::ratio("500,000 features / ogr2ogr", milliseconds, ogr2ogrMilliseconds, 1.15);
    // Beside GDAL the engine loads Qt Core, some 5.5 MB; ogr2ogr registers all of GDAL's drivers,
    // some 8 MB, where the engine registers only those that the run names.
    bench::ratio("peak memory for 500,000 features / ogr2ogr", megabytes, ogr2ogrMegabytes, 1.1,
                 "MB");
    bench::ratio("peak memory for 500,000 features / 50,000", megabytes,
                 engine(writePoints(folder, 50'000)), 1.1, "MB");
    // The least of three runs: what else the machine runs lengthens a run, and with it the number
    // of times that the window shows the elapsed time. The host's share also depends on what ran
    // before in this process: about 0.003 alone, 0.005 to 0.0076 after the other benchmarks.
    auto [host, watched] = watchedRun(large, output);
    for (int run = 1; run < 3; ++run) {
        if (const auto [again, againWatched] = watchedRun(large, output);
            again / againWatched < host / watched) {
            host = again;
            watched = againWatched;
        }
    }
    bench::ratio("processor time of a watching host / of its engine", host, watched, {0.02, 0.011});
}

#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>

using namespace vuxtest;

/// \file
/// The engine reads, writes and logs the same under any locale the user has.

namespace {

/// The Turkish locale, made by localedef into a folder of the test's own, so that nothing outside
/// the test changes. In it "I" is not the capital of "i".
QString turkishLocaleFolder()
{
    static const QString folder = [] {
        const QString path = scratchPath("locales");
        QDir().mkpath(path);
        // localedef warns of what the source lacks and still writes the locale.
        runProgram("localedef", {"-i", "tr_TR", "-f", "UTF-8", path + "/tr_TR.UTF-8"});
        return QDir(path + "/tr_TR.UTF-8").exists() ? path : QString();
    }();
    return folder;
}

/// Runs the engine with \a locale as the user's, and gives back the environment as it was.
ProgramRun runUnder(const QString &locale, const QString &control)
{
    const QByteArray oldLocale = qgetenv("LC_ALL");
    const QByteArray oldPath = qgetenv("LOCPATH");
    qputenv("LC_ALL", locale.toUtf8());
    qputenv("LOCPATH", QFile::encodeName(turkishLocaleFolder()));
    ProgramRun run = runEngine({"PARAMETER_FILE", control});
    qputenv("LC_ALL", oldLocale);
    if (oldPath.isEmpty())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", oldPath);
    return run;
}

/// A run's log without what differs from run to run: the folders it names, times and sizes.
QStringList logLines(QString log, const QString &folder)
{
    log.replace(folder, "<folder>");
    log.remove(QRegularExpression(R"([0-9.]+ (s|seconds|ms|MB|kB)\b)"));
    QStringList lines;
    for (const QString &line : log.split('\n', Qt::SkipEmptyParts)) {
        if (!line.contains(QLatin1String("parameters-")) && !line.contains(QLatin1String("vux-")))
            lines << line;
    }
    return lines;
}

QString source()
{
    return writeFile("parks.geojson",
                     R"({"type": "FeatureCollection", "name": "parks", "features": [)"
                     R"({"type": "Feature", "properties": {"name": "Işık", "area": 1.5, )"
                     R"("opened": "2020-01-02", "checked": "2026-03-29T02:30:00"}, )"
                     R"("geometry": {"type": "Point", "coordinates": [1.25, 2.5]}},)"
                     R"({"type": "Feature", "properties": {"name": "İnci", "area": 20.75, )"
                     R"("opened": null, "checked": null}, )"
                     R"("geometry": {"type": "Point", "coordinates": [-3.125, 4]}}]})");
}

struct Family
{
    QString format;
    QString dataset;
};

class UnderTurkishLocale : public testing::TestWithParam<Family>
{
};

// One write and one read per format family: each run under Turkish gives the exit code, the
// features and the log lines of the same run under C.UTF-8.
TEST_P(UnderTurkishLocale, ReadsAndWritesAsUnderC)
{
    ASSERT_FALSE(turkishLocaleFolder().isEmpty()) << "localedef could not make tr_TR.UTF-8";
    const Family family = GetParam();
    const QString parks = source();
    struct Outcome
    {
        int exitCode;
        QStringList log;
        QString written, readBack;
    };
    const auto runs = [&](const QString &locale) {
        // File names stay UTF-8 under the C locale of the run.
        const QString folder =
            scratchPath(QString::fromUtf8("Işık 日本/") + QString(locale).replace('.', '_'));
        QDir().mkpath(folder);
        const QString written = folder + '/' + family.dataset;
        QVUXGenerateRequest write;
        write.source = {"GEOJSON", {parks}, {}, {}};
        write.destination = {family.format, {written}, {}, {}};
        const ProgramRun wrote = runUnder(locale, QVUXGenerateControlFile(write));

        const QString back = folder + "/back.geojson";
        QVUXGenerateRequest read;
        read.source = {family.format, {written}, {}, {}};
        read.destination = {"GEOJSON", {back}, {}, {}};
        const ProgramRun readRun = runUnder(locale, QVUXGenerateControlFile(read));
        return Outcome{wrote.exitCode * 10 + readRun.exitCode,
                       logLines(wrote.log + '\n' + readRun.log, folder),
                       featureDump(written).replace(folder, "<folder>"),
                       featureDump(back).replace(folder, "<folder>")};
    };
    const Outcome c = runs("C.UTF-8");
    const Outcome turkish = runs("tr_TR.UTF-8");
    EXPECT_EQ(c.exitCode, 0) << c.log.join('\n').toStdString();
    EXPECT_EQ(turkish.exitCode, c.exitCode) << turkish.log.join('\n').toStdString();
    EXPECT_EQ(turkish.log, c.log);
    EXPECT_EQ(turkish.written, c.written);
    EXPECT_EQ(turkish.readBack, c.readBack);
    EXPECT_TRUE(c.readBack.contains(QString::fromUtf8("Işık"))) << c.readBack;
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, UnderTurkishLocale,
                         testing::Values(Family{"MAPINFO", "a.tab"}, Family{"MAPINFO", "a.mif"},
                                         Family{"GEOPACKAGE", "a.gpkg"},
                                         Family{"SQLITE3", "a.sqlite"},
                                         Family{"GEOJSON", "a.geojson"},
                                         Family{"SHAPEFILE", "shapes"}, Family{"CSV2", "a.csv"}),
                         [](const testing::TestParamInfo<Family> &info) {
                             QString name = info.param.format + '_' + info.param.dataset;
                             return name.replace('.', '_').toStdString();
                         });

} // namespace

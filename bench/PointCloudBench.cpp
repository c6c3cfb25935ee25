/*
 * Compares the engine's point cloud writers with ogr2ogr writing CSV from the same GeoPackage, and
 * checks how little their peak memory grows with the number of points. writeSurvey builds a survey
 * of each size by way of a CSV file. For each format the large survey is converted in turns with
 * ogr2ogr; the small one serves the memory ratio alone.
 */
#include "Bench.h"

#include "platform/engine/Programs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

/// A GeoPackage of surveyed points in metres, with millimetres, an intensity and a class.
QString writeSurvey(const QTemporaryDir &folder, int count)
{
    const QString csv = folder.filePath(QString("survey%1.csv").arg(count));
    QFile file(csv);
    file.open(QIODevice::WriteOnly);
    QTextStream rows(&file);
    rows << "x,y,z,intensity,classification\n";
    for (int i = 0; i < count; ++i) {
        rows << 500000 + i % 1000 * 0.125 << ',' << 4000000 + i * 0.001 << ','
             << 100 + i % 977 * 0.01 << ',' << i % 65536 << ',' << i % 20 << '\n';
    }
    // Empties the stream's own buffer into the file, which ogr2ogr reads next.
    rows.flush();
    file.close();
    QFile types(folder.filePath(QString("survey%1.csvt").arg(count)));
    types.open(QIODevice::WriteOnly);
    // ogr2ogr takes the column types from this file beside the CSV; without it the columns would
    // arrive as text.
    types.write("Real,Real,Real,Integer,Integer\n");
    types.close();

    const QString dataset = folder.filePath(QString("survey%1.gpkg").arg(count));
    // Called for the run alone, its figure dropped. The x, y and z columns stay as attributes
    // beside the geometry, and the settings of the writers below name them.
    bench::peakMegabytes("ogr2ogr",
                         {dataset, csv, "-nln", "survey", "-a_srs", "EPSG:32633", "-oo",
                          "X_POSSIBLE_NAMES=x", "-oo", "Y_POSSIBLE_NAMES=y", "-oo",
                          "Z_POSSIBLE_NAMES=z", "-lco", "SPATIAL_INDEX=NO", "-gt", "100000"});
    return dataset;
}

} // namespace

VUX_BENCHMARK(pointClouds)
{
    const QTemporaryDir folder;
    const QString large = writeSurvey(folder, 1'000'000);
    const QString small = writeSurvey(folder, 100'000);
    const QString csv = folder.filePath("points.csv");
    // The same points and values, the coordinates too.
    const auto ogr2ogr = [&] {
        QFile::remove(csv);
        bench::peakMegabytes("ogr2ogr", {"-f", "CSV", csv, large, "-lco", "GEOMETRY=AS_XYZ"});
    };

    const struct
    {
        QString format;
        QStringList settings;
        // The time allowed relative to ogr2ogr: 0.5 means half as long.
        double limit;
    } writers[] = {
        {"LAS", {}, 0.5},
        {"E57",
         {"--DestCOMPONENT_MAP", "cartesianX,x,cartesianY,y,cartesianZ,z,intensity,intensity,"
                                 "las:classification,classification"},
         1.2},
        {"POINTCLOUDXYZ",
         {"--DestOUT_COLUMN_TO_PCCOMPONENT",
          "x,x;y,y;z,z;intensity,intensity;classification,classification"},
         1.2},
    };
    for (const auto &writer : writers) {
        // Named one by one, as clang 14 cannot capture structured bindings in a lambda.
        const QString &format = writer.format;
        const QStringList &settings = writer.settings;
        const double limit = writer.limit;
        const QString output = folder.filePath("points." + format.toLower());
        const auto engine = [&](const QString &source) {
            QFile::remove(output);
            return bench::peakMegabytes(
                QVUXEnginePath(),
                QStringList{"Generate", "GEOPACKAGE", format, source, {}, "DEST_DATASET", output}
                    + settings);
        };
        double megabytes = 0;
        // Each round overwrites megabytes, so the last conversion of the large survey gives the
        // peak.
        const auto [written, baseline] =
            bench::inTurns([&] { megabytes = engine(large); }, ogr2ogr, 2);
        bench::ratio(QString("1,000,000 points to %1 / ogr2ogr to CSV").arg(format), written,
                     baseline, limit);
        // Ten times the points may add a tenth: 200 MB for the small survey allows 220 MB for the
        // large.
        bench::ratio(QString("peak memory for 1,000,000 points to %1 / 100,000").arg(format),
                     megabytes, engine(small), 1.1, "MB");
    }
}

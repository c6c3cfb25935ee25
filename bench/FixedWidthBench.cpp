/*
 * Times how long a model takes to show lines of a file of fixed-width records, for a file of about
 * a gigabyte against one of 100 records. Each run makes a new model and waits in an event loop
 * until it reports its lines. A model left without rows ends the run.
 */
#include "Bench.h"

#include "platform/widgets/tables/QVUXCatModel.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

/// Records of four fixed-width fields, until the file holds \a bytes.
QString writeRecords(const QTemporaryDir &folder, const QString &name, qint64 bytes)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("%s cannot be written", qPrintable(file.fileName()));
    const QByteArray line = "0001north     10.5   20.25  survey of the northern shore\n";
    // A line has 57 bytes and only whole ones are written: a limit of 5,700 gives one chunk of
    // exactly 100 records, and nothing remains for the write after the loop.
    const QByteArray chunk = line.repeated(int(std::min<qint64>(bytes, 1 << 22) / line.size()));
    while (file.size() + chunk.size() <= bytes)
        file.write(chunk);
    file.write(line.repeated(int((bytes - file.size()) / line.size())));
    return file.fileName();
}

/// What the fixed-width form reads when it opens: the lines under its ruler.
double rulerLinesTime(const QString &path)
{
    return bench::time(
        [&] {
            QVUXCatModel model;
            QEventLoop loop;
            // Connected before the path is set, so that the signal has a receiver whenever the
            // reading ends.
            QObject::connect(&model, &QVUXCatModel::linesRead, &loop, &QEventLoop::quit);
            model.setFilePath(path);
            loop.exec();
            if (model.rowCount() == 0)
                qFatal("the lines of %s do not show: %s", qPrintable(path),
                       qPrintable(model.message()));
        },
        5);
}

} // namespace

VUX_BENCHMARK(fixedWidthPreview)
{
    const QTemporaryDir folder;
    const QString large = writeRecords(folder, "large.txt", 1'000'000'000);
    const QString small = writeRecords(folder, "small.txt", 100 * 57);
    bench::ratio(QString("ruler lines of %1 MB of records / of 100 records")
                     .arg(QFileInfo(large).size() / 1'000'000),
                 rulerLinesTime(large), rulerLinesTime(small), 1.5);
}

#include "Bench.h"

#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/commands/QVUXReadAttributesCommand.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

/// The writer of the tests' workbooks, found from the checkout's root, where benchmarks run.
constexpr char kWriter[] = "tests/platform/commands/write_workbooks.py";

/// A workbook of one sheet: a row of names, then \a rows rows of 10 numbers.
QString writeWorkbook(const QTemporaryDir &folder, const QString &name, int rows)
{
    if (!QFile::exists(kWriter))
        qFatal("%s is not found: run the benchmarks from the checkout's root", kWriter);
    const QString path = folder.filePath(name);
    QProcess process;
    process.start("/usr/bin/python3", {kWriter, "rows", path, QString::number(rows)});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("%s cannot be written: %s", qPrintable(path), process.readAll().constData());
    return path;
}

void read(const QSharedPointer<QVUXReaderCommand> &command, const QString &path)
{
    command->setFormat("XLSXR");
    command->setDataset(path);
    command->setParameters({"MAX_FEATURES", "101"});
    QEventLoop loop;
    QObject::connect(command.data(), &QVUXCommand::finished, &loop, &QEventLoop::quit);
    QVUXCommandDispatcher::instance()->postCommand(command);
    loop.exec();
    if (command->status() != kStatusSuccess)
        qFatal("%s cannot be read", qPrintable(path));
}

/// What the workbook's form does when it opens: the sheets with their extents and columns, within
/// the scan limit, then the preview's rows.
double previewTime(const QString &path)
{
    return bench::time(
        [&] {
            read(QSharedPointer<QVUXReadAllSchemaCommand>::create(
                     QVUXReadAllSchemaCommand::AttributeTypes),
                 path);
            const auto preview = QSharedPointer<QVUXReadAttributesCommand>::create();
            read(preview, path);
            if (preview->features().size() != qMin(101, preview->features().size())
                || preview->features().isEmpty())
                qFatal("the preview of %s is incomplete", qPrintable(path));
        },
        5);
}

} // namespace

VUX_BENCHMARK(xlsxPreview)
{
    const QTemporaryDir folder;
    const QString large = writeWorkbook(folder, "large.xlsx", 1'000'000);
    const QString small = writeWorkbook(folder, "small.xlsx", 10);
    bench::ratio("sheets and preview of a workbook of 1,000,000 rows / of 10 rows",
                 previewTime(large), previewTime(small), 1.5);
}

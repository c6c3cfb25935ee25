#include "Reads.h"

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

/// What a preview shows, and no more.
const QStringList kPreviewSettings{"MAX_FEATURES", "101"};

} // namespace

VUX_BENCHMARK(xlsxPreview)
{
    const QTemporaryDir folder;
    const QString large = writeWorkbook(folder, "large.xlsx", 1'000'000);
    const QString small = writeWorkbook(folder, "small.xlsx", 10);
    // Each preview starts two worker processes, whose start is most of the small workbook's time
    // and varies with the load: the shortest of 15 turns holds still where that of 9 did not.
    const auto [largeTime, smallTime] =
        bench::inTurns([&] { bench::preview("XLSXR", large, kPreviewSettings); },
                       [&] { bench::preview("XLSXR", small, kPreviewSettings); }, 15);
    bench::ratio("sheets and preview of a workbook of 1,000,000 rows / of 10 rows", largeTime,
                 smallTime, 1.5);
}

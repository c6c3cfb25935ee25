/*
 * Measures how the time of a web service import grows with ten times the services. writeExport
 * exports one service and repeats its XML element under new names; importInto reads such a file
 * into a new store and returns the time. Both point the one shared manager at a directory of their
 * own, so the last call decides where it stores.
 */
#include "Bench.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/connections/objects/IVUXNamedConnectionImportData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

/// An export file of @p count services: one exported service, copied under other names.
QString writeExport(const QTemporaryDir &folder, int count)
{
    const QString store = folder.filePath(QString("template-%1").arg(count));
    QDir().mkpath(store);
    manager().setNamedConnectionDatabase(store, {});
    IVUXBasicService basic;
    basic.setName("template");
    manager().saveWebService(basic);
    QFile one(manager().exportWebServices({"template"}, {}, true, folder.filePath("one.xml")));
    one.open(QIODevice::ReadOnly);
    const QByteArray xml = one.readAll();
    // Splits the XML into head, one service element and tail; only the element is repeated.
    const qsizetype start = xml.indexOf("<service");
    const qsizetype end = xml.indexOf("</service>") + qsizetype(strlen("</service>"));

    QFile file(folder.filePath(QString("services-%1.xml").arg(count)));
    file.open(QIODevice::WriteOnly);
    file.write(xml.left(start));
    for (int number = 0; number < count; ++number)
        file.write(QByteArray(xml.mid(start, end - start))
                       .replace("name=\"template\"",
                                "name=\"service " + QByteArray::number(number) + '"'));
    file.write(xml.mid(end));
    return file.fileName();
}

/// Reads the file and stores all of it into an empty store, as an import does.
double importInto(const QTemporaryDir &folder, const QString &path, int count)
{
    // Counts on over all calls, so no import meets the services of an earlier one.
    static int store = 0;
    const QString directory = folder.filePath(QString("store-%1").arg(++store));
    QDir().mkpath(directory);
    manager().setNamedConnectionDatabase(directory, {});
    return bench::once([&] {
        const auto data = manager().readExportFile(path, {});
        const auto names = data->getWebServiceNames();
        data->beginBatch();
        for (const QString &name : names.bases + names.derived)
            data->importWebService(name, false);
        data->commitBatch();
        // Keeps an import that dropped services from passing as a fast one. This check is part of
        // the measured work.
        if (manager().getWebServices().size() < count)
            qFatal("the import stored too little");
    });
}

} // namespace

VUX_BENCHMARK(serviceImport)
{
    const QTemporaryDir folder;
    const QString small = writeExport(folder, 2'000);
    const QString large = writeExport(folder, 20'000);
    double smallest = 1e300;
    double largest = 1e300;
    // The shortest of three runs counts for each size; 1e300 exceeds any real time, so the first
    // run replaces it.
    for (int run = 0; run < 3; ++run) {
        smallest = std::min(smallest, importInto(folder, small, 2'000));
        largest = std::min(largest, importInto(folder, large, 20'000));
    }
    // If the small file takes 1 second, the large one may take 14, not just 10.
    bench::ratio("importing 20,000 services / 2,000", largest, smallest, 14);
}

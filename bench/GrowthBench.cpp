/*
 * Runs the options dialog, the feature type dialog, a CSV preview, connection saves and an
 * abandoned read at two sizes of data, and bounds the ratio of the two figures. The helpers
 * prepare their data outside the timed part. The two figures are arguments of one call, which C++
 * may evaluate in either order, so neither may rely on what the other leaves behind: background
 * maps are replaced for each size, and connections go into a new folder on each run. A dialog
 * blocks its caller, so rejectWhenShown() has to be called before it opens.
 */
#include "Bench.h"
#include "Reads.h"

#include "api/FeatureTypeDialogs.h"
#include "api/UtilityDialogs.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/core/IVUXFeature.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXString.h"
#include "platform/parammodel/DefaultManager.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

// Each figure holds a dialog or a store at ten times the data against the same at the data of a
// tenth: what depends on the data grows with it, not with its square.

namespace {

// Ten times the data gives about 10 where the cost is linear and about 100 where it is quadratic;
// 12 leaves the linear case some room for noise.
constexpr double kGrowthLimit = 12;
constexpr int kRuns = 5;

/// Closes the next modal dialog once it is shown and has painted.
void rejectWhenShown()
{
    // A timer of interval 0 fires whenever the event loop has nothing else to do, also in the loop
    // that a modal dialog runs while its caller is blocked. It keeps trying until a modal dialog
    // is visible, so start it only when one is about to open: otherwise it would close some later
    // one.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        QCoreApplication::processEvents();
        dialog->reject();
        // Deleted later because this runs inside the timer's own signal.
        timer->deleteLater();
    });
    timer->start(0);
}

// Background maps ---------------------------------------------------------------------------------

using ui::param::model::DefaultManager;

// Replaces whatever maps the store holds, so the result does not depend on earlier calls, and a
// count of 0 just empties it.
void storeBackgroundMaps(int count)
{
    DefaultManager manager(DefaultManager::kVuxBackgroundMapContext);
    for (const QString &id : manager.getDefaultSets())
        manager.removeDefaultSet(id);
    for (int i = 0; i < count; ++i) {
        manager.createDefaultSet(QUuid::createUuid().toString(),
                                 {{"Name", QString("Map %1").arg(i)},
                                  {"Format", "GEOTIFF"},
                                  {"Dataset", QString("/maps/sheet%1.tif").arg(i)},
                                  {"Directives", {}},
                                  {"CoordSys", "EPSG:3857"},
                                  {"CoordSysParams", {}}});
    }
}

double optionsTime(int maps)
{
    // Done before the timing starts, so that only opening, painting and closing the dialog count.
    storeBackgroundMaps(maps);
    return bench::time(
        [] {
            rejectWhenShown();
            showLoomhallOptions(nullptr, 0, 0, nullptr, nullptr);
        },
        kRuns);
}

// CSV columns -------------------------------------------------------------------------------------

QString writeWideTable(const QTemporaryDir &folder, int columns)
{
    // Column 9 is named column8 again, column 19 column18, and so on: 1,000 repeats among 10,000
    // columns.
    QFile file(folder.filePath(QString("wide%1.csv").arg(columns)));
    file.open(QIODevice::WriteOnly);
    QByteArrayList names;
    QByteArrayList values;
    for (int i = 0; i < columns; ++i) {
        // Every tenth name repeats an earlier one, so that numbering the repeats counts too.
        names << (i % 10 == 9 ? "column" + QByteArray::number(i - 1)
                              : "column" + QByteArray::number(i));
        values << QByteArray::number(i);
    }
    file.write(names.join(',') + '\n');
    for (int row = 0; row < 30; ++row)
        file.write(values.join(',') + '\n');
    return file.fileName();
}

/// What a host does to show a CSV's feature type: the worker reads its schema, then the dialog
/// opens.
double featureTypeTime(const QString &path, int columns)
{
    return bench::time(
        [&] {
            const auto command = QSharedPointer<QVUXReadAllSchemaCommand>::create(
                QVUXReadAllSchemaCommand::AttributeTypes);
            command->setFormat("CSV2");
            command->setDataset(path);
            command->setGenericizeSchema(false);
            QEventLoop loop;
            // Queued, the quit waits for exec() even if the command ends before the loop runs.
            // Called directly at that point it would have no effect, and the wait would not end.
            QObject::connect(command.data(), &QVUXCommand::finished, &loop, &QEventLoop::quit,
                             Qt::QueuedConnection);
            QVUXCommandDispatcher::instance()->postCommand(command);
            loop.exec();
            // One attribute is expected for each column, so the repeated names must have come out
            // as separate attributes.
            if (command->status() != kStatusSuccess || command->schemas().size() != 1
                || command->schemas().first().attributeNames.size() != columns)
                qFatal("the schema of %s is incomplete", qPrintable(path));

            const QVUXReadAllSchemaCommandSchema schema = command->schemas().first();
            VUXFeature feature;
            feature.setFeatureType(QVUXString(schema.name).data());
            // The temporary strings live until the end of the statement, so their data() is valid
            // throughout the call.
            for (const QString &attribute : schema.attributeNames)
                feature.setAttribute(QVUXString(attribute).data(),
                                     QVUXString(schema.attributeTypes.value(attribute)).data());
            rejectWhenShown();
            showFeatureTypePropertiesDlg(nullptr, &feature,
                                         QVUXString("FORMAT_NAME,CSV2,SOURCE,no").data(), 0);
        },
        kRuns);
}

// Connections -------------------------------------------------------------------------------------

void saveConnections(const QString &prefix, int count)
{
    // The prefix keeps the names of two batches apart, as in "stored 0" and "saved 0". Each
    // connection is saved by a call of its own.
    auto *manager = QVUXNamedConnectionMgr::instance();
    for (int i = 0; i < count; ++i) {
        const auto connection =
            manager->createNamedConnection(VUX_NamedConnectionType::Database, "POSTGRES");
        connection->setName(QString("%1 %2").arg(prefix).arg(i));
        manager->updateNamedConnection(*connection);
    }
}

/// Saving a hundred connections into a store that already holds \a stored.
double savingTime(int stored)
{
    constexpr int kSaved = 100;
    auto *manager = QVUXNamedConnectionMgr::instance();
    // The work measures itself and returns the duration, because the store has to be filled on
    // every run but filling it must not count.
    return bench::shortest(
        [&] {
            // A new folder for each run gives a store without earlier connections, which the check
            // below relies on: 1,000 stored and 100 saved must make 1,100.
            const QTemporaryDir folder;
            manager->setNamedConnectionDatabase(folder.path(), {});
            saveConnections("stored", stored);
            const double start = bench::now();
            saveConnections("saved", kSaved);
            // Taken before the check and the reset, so that neither counts.
            const double took = bench::now() - start;
            if (manager->getNamedConnections().size() != stored + kSaved)
                qFatal("connections were lost");
            // Done while the folder still exists, as it is deleted on return.
            manager->setNamedConnectionDatabase({}, {});
            return took;
        },
        kRuns);
}

// Readers -----------------------------------------------------------------------------------------

QString writeLongTable(const QTemporaryDir &folder, int rows)
{
    QFile file(folder.filePath(QString("long%1.csv").arg(rows)));
    file.open(QIODevice::WriteOnly);
    file.write("id,name,x,y,when\n");
    QByteArray chunk;
    for (int i = 0; i < rows; ++i) {
        chunk += QByteArray::number(i) + ",point " + QByteArray::number(i) + ','
                 + QByteArray::number(i % 1000 * 0.1) + ',' + QByteArray::number(i % 900 * 0.1)
                 + ",2026-01-31\n";
        // Rows are written some 4 MiB at a time, so that a file of 2,000,000 rows is never held in
        // memory whole.
        if (chunk.size() > (1 << 22)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return file.fileName();
}

/// A reader that stays open, abandoned as soon as its worker says that it opens the dataset, so
/// that the worker is still scanning every row when the reader ends.
double abandonedReadTime(const QString &path)
{
    return bench::time(
        [&] {
            const auto command = QSharedPointer<QVUXReadAllSchemaCommand>::create(
                QVUXReadAllSchemaCommand::AttributeTypes);
            command->setKeepsReaderOpen(true);
            command->setFormat("CSV2");
            command->setDataset(path);
            command->setParameters({"SCAN_TYPES", "YES", "SCAN_MAX_ROWS", "0"});
            // The log comes on the command's thread.
            const QMetaObject::Connection opening = QObject::connect(
                QVUXLogManager::instance(), &QVUXLogManager::lineLogged, command.data(),
                [command = command.data()](QVUXLogLevel, const QString &line) {
                    // Runs on the thread that logs, within the logging call, so the abort is
                    // requested right there and not once the waiting thread gets to it. The log
                    // manager is shared, so a line from elsewhere with this word would trigger it
                    // too.
                    if (line.contains("Opening"))
                        command->abort();
                },
                Qt::DirectConnection);
            QEventLoop loop;
            QObject::connect(command.data(), &QVUXCommand::finished, &loop, &QEventLoop::quit,
                             Qt::QueuedConnection);
            QVUXCommandDispatcher::instance()->postCommand(command);
            loop.exec();
            // Taken off before the command is released, as the lambda holds only a plain pointer
            // to it.
            QObject::disconnect(opening);
            // A read that ran to its end would have been timed as a full scan, so it must not pass
            // for an abandoned one.
            if (command->status() != kStatusAborted)
                qFatal("the read of %s was not abandoned", qPrintable(path));
        },
        kRuns);
}

} // namespace

VUX_BENCHMARK(optionsWithBackgroundMaps)
{
    bench::ratio("options dialog with 1,000 background maps / with 100", optionsTime(1'000),
                 optionsTime(100), kGrowthLimit);
    // Leaves none of the maps behind for whatever runs next.
    storeBackgroundMaps(0);
}

VUX_BENCHMARK(featureTypeOfWideCsv)
{
    const QTemporaryDir folder;
    bench::ratio("feature type of a CSV of 10,000 columns read and shown / of 1,000",
                 featureTypeTime(writeWideTable(folder, 10'000), 10'000),
                 featureTypeTime(writeWideTable(folder, 1'000), 1'000), kGrowthLimit);
}

VUX_BENCHMARK(csvPreviewOfWideTable)
{
    const QTemporaryDir folder;
    const QStringList settings{"MAX_FEATURES", "100"};
    bench::ratio("schema and preview of a CSV of 10,000 columns / of 1,000",
                 bench::previewTime("CSV2", writeWideTable(folder, 10'000), settings),
                 bench::previewTime("CSV2", writeWideTable(folder, 1'000), settings), kGrowthLimit);
}

// Were a save to cost in step with the store, the stores would average about 1,050 and 150
// connections while the hundred are saved: a ratio of 7, well over the limit of 2.
VUX_BENCHMARK(connectionSaves)
{
    // Each save costs the same however many are stored.
    bench::ratio("saving 100 connections into a store of 1,000 / of 100", savingTime(1'000),
                 savingTime(100), 2);
}

VUX_BENCHMARK(abandonedReader)
{
    // Ending a reader costs the same whatever its worker was still doing.
    const QTemporaryDir folder;
    // Waiting for the scan to finish would push the ratio towards 10, that of the rows.
    bench::ratio("reader ended while its worker scans 2,000,000 rows / 200,000",
                 abandonedReadTime(writeLongTable(folder, 2'000'000)),
                 abandonedReadTime(writeLongTable(folder, 200'000)), 2);
}

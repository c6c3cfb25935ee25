/*
 * Runs the store calls on a worker thread while the caller waits in the progress dialog's event
 * loop. Cancel reaches the worker as an atomic flag, and the count comes back as an atomic number.
 * A WebServiceException from a step costs that step alone, while one from the batch calls ends the
 * whole run.
 */
#include "connections/BatchImport.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXNamedConnectionImportData.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QThread>

#include <atomic>

namespace batchimport {
namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("BatchImport", text);
}

/// How many steps pass between two updates of the dialog's count.
constexpr int kCountEvery = 256;

} // namespace

Result run(IVUXNamedConnectionImportData &data, const QVector<Step> &steps,
           const std::function<void(const Step &)> &store, const QString &title, QWidget *parent)
{
    Result result;
    std::atomic_bool cancelled = false;
    std::atomic_int done = 0;
    bool committed = false;

    QVUXProgressDialog progress(title, tr("Importing..."), parent);
    const auto showCount = [&] {
        progress.setLabelText(
            tr("Imported %1 of %2...")
                .arg(QLocale().toString(done.load()), QLocale().toString(int(steps.size()))));
    };
    QObject::connect(&progress, &QVUXProgressDialog::canceled, &progress,
                     [&] { cancelled = true; });

    // Everything the worker touches besides the atomics is handed back only once it has ended.
    QThread *worker = QThread::create([&] {
        try {
            data.beginBatch();
            // The flag is read between steps, so a step under way still finishes.
            for (int index = 0; index < steps.size() && !cancelled; ++index) {
                try {
                    store(steps[index]);
                    result.stored.append(index);
                } catch (const WebServiceException &error) {
                    result.failures.append({index, error});
                }
                // Failed steps count too. The label changes after steps 256, 512 and so on, and a
                // run of 100 keeps its first text. The call is queued to the dialog's thread,
                // where widgets must be used.
                if (++done % kCountEvery == 0)
                    QMetaObject::invokeMethod(&progress, showCount);
            }
            if (cancelled) {
                data.discardBatch();
            } else {
                data.commitBatch();
                committed = true;
            }
        } catch (const WebServiceException &error) {
            data.discardBatch();
            result.problem = QVUXNamedConnectionMgr::getWebServiceErrorMsg(error);
        }
    });
    QObject::connect(worker, &QThread::finished, &progress, &QVUXProgressDialog::accept);
    worker->start();
    progress.exec();
    // The worker refers to locals of this function, so it must have ended before they are read or
    // go away.
    worker->wait();
    delete worker;
    // A Cancel that came after the commit changed nothing.
    result.cancelled = !committed && result.problem.isEmpty();
    if (!committed) {
        result.stored.clear();
        result.failures.clear();
    }
    return result;
}

} // namespace batchimport

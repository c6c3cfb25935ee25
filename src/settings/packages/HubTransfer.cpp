#include "settings/packages/HubTransfer.h"

#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "settings/packages/HubTransferWorker.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThread>

#include <memory>

namespace {

constexpr qint64 kMaxIndexSize = 4 * 1024 * 1024;
constexpr qint64 kMaxSignatureSize = 64 * 1024;
/// Only a thread stuck in the system could take this long to end.
constexpr unsigned long kThreadEndWaitMs = 30'000;

/// The hub's address as the folder that index.json lies in.
QUrl hubFolder()
{
    QUrl folder = hubAddress();
    if (!folder.path().endsWith('/'))
        folder.setPath(folder.path() + '/');
    return folder;
}

} // namespace

HubTransferResult runHubTransfer(const HubTransferRequest &request, const QString &label,
                                 QWidget *parent)
{
    qRegisterMetaType<HubTransferResult>();
    auto handover = std::make_shared<HubTransferHandover>();
    auto *thread = new QThread;
    auto *transfer = new HubTransferWorker(request, handover);
    transfer->moveToThread(thread);
    // The worker goes with its thread's end, on that thread, whatever it was doing then.
    QObject::connect(thread, &QThread::finished, transfer, &QObject::deleteLater);

    const QPointer progress = new QVUXProgressDialog(
        QCoreApplication::translate("QVUXPackageManagerWidget", "VUX Packages"), label, parent);
    auto result = std::make_shared<HubTransferResult>();
    QObject::connect(transfer, &HubTransferWorker::finished, progress,
                     [result, handover, progress](const HubTransferResult &done) {
                         *result = done;
                         handover->fileTaken = true;
                         progress->accept();
                     });
    thread->start();
    QMetaObject::invokeMethod(transfer, &HubTransferWorker::start, Qt::QueuedConnection);
    const bool finished = progress->exec() == QDialog::Accepted;
    delete progress;
    if (!finished) {
        // Nothing more is written from here on; the worker, destroyed as its thread ends, ends
        // the request and removes its file. That takes no longer than one piece of the answer
        // takes to write, so the wait is short, and nothing of the download outlives it.
        handover->cancelled = true;
        QMetaObject::invokeMethod(transfer, &HubTransferWorker::abort, Qt::QueuedConnection);
    }
    thread->quit();
    thread->wait(kThreadEndWaitMs);
    if (thread->isFinished())
        delete thread;
    else
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (!finished) {
        // A result that came as the user cancelled is dropped with its file.
        if (!result->file.isEmpty())
            QFile::remove(result->file);
        HubTransferResult cancelled;
        cancelled.outcome = HubTransferResult::Outcome::Cancelled;
        return cancelled;
    }
    return *result;
}

HubIndexResult fetchHubIndex(const QString &label, QWidget *parent)
{
    HubIndexResult result;
    const QPointer<QWidget> guard(parent);
    const QUrl folder = hubFolder();
    const HubTransferResult index =
        runHubTransfer({folder.resolved(QUrl("index.json")), kMaxIndexSize, false}, label, parent);
    result.outcome = index.outcome;
    result.error = index.error;
    if ((parent && !guard) || index.outcome != HubTransferResult::Outcome::Done)
        return result;
    const HubTransferResult signature = runHubTransfer(
        {folder.resolved(QUrl("index.json.sig")), kMaxSignatureSize, false}, label, parent);
    result.outcome = signature.outcome;
    result.error = signature.error;
    if ((parent && !guard) || signature.outcome != HubTransferResult::Outcome::Done)
        return result;
    std::optional<QList<HubPackage>> packages =
        readHubIndex(index.body, signature.body, hubPublicKey(), folder, result.error);
    result.outcome =
        packages ? HubTransferResult::Outcome::Done : HubTransferResult::Outcome::Failed;
    result.packages = packages.value_or(QList<HubPackage>());
    return result;
}

#include "settings/packages/HubTransfer.h"

#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "settings/packages/HubTransferWorker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <memory>

HubTransferResult runHubTransfer(const HubTransferRequest &request, const QString &label,
                                 QWidget *parent)
{
    qRegisterMetaType<HubTransferResult>();
    auto *thread = new QThread;
    auto *transfer = new HubTransferWorker(request);
    transfer->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, transfer, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    const QPointer progress = new QVUXProgressDialog(
        QCoreApplication::translate("QVUXPackageManagerWidget", "VUX Packages"), label, parent);
    auto result = std::make_shared<HubTransferResult>();
    QObject::connect(transfer, &HubTransferWorker::finished, progress,
                     [result, progress](const HubTransferResult &done) {
                         *result = done;
                         progress->accept();
                     });
    thread->start();
    QMetaObject::invokeMethod(transfer, &HubTransferWorker::start, Qt::QueuedConnection);
    const bool finished = progress->exec() == QDialog::Accepted;
    delete progress;
    if (!finished) {
        // The thread ends the request and removes what it downloaded; nobody waits for it.
        QMetaObject::invokeMethod(transfer, &HubTransferWorker::abort, Qt::QueuedConnection);
        thread->quit();
        HubTransferResult cancelled;
        cancelled.outcome = HubTransferResult::Outcome::Cancelled;
        return cancelled;
    }
    thread->quit();
    return *result;
}

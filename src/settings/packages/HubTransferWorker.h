#pragma once

#include "settings/packages/HubTransfer.h"

#include <QCryptographicHash>
#include <QObject>

#include <atomic>
#include <memory>

class BoundedReply;

namespace qvux {
class TemporaryFile;
}

/// What the thread that waits for a transfer and the worker share: whether the waiter gave up,
/// and whether it took the file that the worker made.
struct HubTransferHandover
{
    std::atomic<bool> cancelled = false;
    std::atomic<bool> fileTaken = false;
};

/// One request to the hub, on the thread that it was moved to, from start() to finished().
/// Destroyed, it ends the request and removes any file that was not taken (see
/// HubTransferHandover), whatever it was doing.
class HubTransferWorker : public QObject
{
    Q_OBJECT

public:
    HubTransferWorker(HubTransferRequest request, std::shared_ptr<HubTransferHandover> handover);
    ~HubTransferWorker() override;

    void start();
    /// Ends the request and removes what it downloaded; finished() is not emitted.
    void abort();

signals:
    void finished(const HubTransferResult &result);

private:
    bool take(const QByteArray &piece);
    void end();
    void finish(const QString &error);
    void removeFile();

    const HubTransferRequest request_;
    const std::shared_ptr<HubTransferHandover> handover_;
    QCryptographicHash hash_;
    std::unique_ptr<BoundedReply> reply_;
    std::unique_ptr<qvux::TemporaryFile> file_;
    HubTransferResult result_;
    bool aborted_ = false;
    bool writeFailed_ = false;
};

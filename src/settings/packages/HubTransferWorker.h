#pragma once

#include "settings/packages/HubTransfer.h"

#include <QCryptographicHash>
#include <QObject>

#include <memory>

class WebReply;

namespace qvux {
class TemporaryFile;
}

/// One request to the hub, on the thread that it was moved to, from start() to finished().
class HubTransferWorker : public QObject
{
    Q_OBJECT

public:
    explicit HubTransferWorker(HubTransferRequest request);
    ~HubTransferWorker() override;

    void start();
    /// Ends the request and removes what it downloaded; finished() is not emitted.
    void abort();

signals:
    void finished(const HubTransferResult &result);

private:
    void take();
    void end();
    void finish(const QString &error);

    const HubTransferRequest request_;
    QCryptographicHash hash_;
    WebReply *reply_ = nullptr;
    std::unique_ptr<qvux::TemporaryFile> file_;
    HubTransferResult result_;
    bool aborted_ = false;
    bool tooLarge_ = false;
    bool writeFailed_ = false;
};

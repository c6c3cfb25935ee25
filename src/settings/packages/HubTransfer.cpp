#include "settings/packages/HubTransfer.h"

#include "platform/core/NetworkProxy.h"
#include "platform/core/Paths.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "settings/packages/PackageHub.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>

#include <memory>

namespace {

QString hubText(const char *text)
{
    return QCoreApplication::translate("QVUXPackageManagerWidget", text);
}

/// Lives on the transfer's thread, from the request to its end.
class Transfer : public QObject
{
    Q_OBJECT

public:
    explicit Transfer(HubTransferRequest request)
        : request_(std::move(request))
        , hash_(QCryptographicHash::Sha256)
    {}

    void start()
    {
        network_ = new QNetworkAccessManager(this);
        network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        QVUXSetNetworkProxy(*network_, request_.url);
        if (request_.toFile) {
            file_ = std::make_unique<qvux::TemporaryFile>("vux_package_XXXXXX.part");
            file_->setAutoRemove(false);
            if (!file_->open())
                return finish(hubText("No temporary file could be made for the download."));
        }
        QNetworkRequest get(request_.url);
        get.setTransferTimeout(hubTimeoutMs());
        reply_ = network_->get(get);
        connect(reply_, &QNetworkReply::readyRead, this, &Transfer::take);
        connect(reply_, &QNetworkReply::finished, this, &Transfer::end);
    }

    void abort()
    {
        aborted_ = true;
        if (reply_)
            reply_->abort();
        if (file_)
            file_->remove();
    }

signals:
    void finished(const HubTransferResult &result);

private:
    void take()
    {
        if (!reply_->isOpen() || tooLarge_ || writeFailed_)
            return;
        const QByteArray chunk = reply_->readAll();
        result_.size += chunk.size();
        if (result_.size > request_.maxSize) {
            tooLarge_ = true;
            reply_->abort();
            return;
        }
        hash_.addData(chunk);
        if (file_ ? file_->write(chunk) != chunk.size() : (result_.body += chunk, false)) {
            writeFailed_ = true;
            reply_->abort();
        }
    }

    void end()
    {
        if (aborted_)
            return;
        take();
        if (tooLarge_)
            return finish(hubText("The hub sent more than was announced."));
        if (writeFailed_)
            return finish(hubText("The download could not be written to the temporary folder."));
        if (reply_->error() == QNetworkReply::OperationCanceledError)
            return finish(hubText("The hub did not answer in time."));
        if (reply_->error() != QNetworkReply::NoError)
            return finish(reply_->errorString());
        if (file_ && !file_->flush())
            return finish(hubText("The download could not be written to the temporary folder."));
        result_.outcome = HubTransferResult::Outcome::Done;
        result_.sha256 = hash_.result().toHex();
        if (file_) {
            result_.file = file_->fileName();
            file_->close();
        }
        emit finished(result_);
    }

    void finish(const QString &error)
    {
        if (file_)
            file_->remove();
        result_.outcome = HubTransferResult::Outcome::Failed;
        result_.error = error;
        result_.body.clear();
        emit finished(result_);
    }

    const HubTransferRequest request_;
    QCryptographicHash hash_;
    QNetworkAccessManager *network_ = nullptr;
    QNetworkReply *reply_ = nullptr;
    std::unique_ptr<qvux::TemporaryFile> file_;
    HubTransferResult result_;
    bool aborted_ = false;
    bool tooLarge_ = false;
    bool writeFailed_ = false;
};

} // namespace

HubTransferResult runHubTransfer(const HubTransferRequest &request, const QString &label,
                                 QWidget *parent)
{
    qRegisterMetaType<HubTransferResult>();
    auto *thread = new QThread;
    auto *transfer = new Transfer(request);
    transfer->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, transfer, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    const QPointer progress = new QVUXProgressDialog(
        QCoreApplication::translate("QVUXPackageManagerWidget", "VUX Packages"), label, parent);
    auto result = std::make_shared<HubTransferResult>();
    QObject::connect(transfer, &Transfer::finished, progress,
                     [result, progress](const HubTransferResult &done) {
                         *result = done;
                         progress->accept();
                     });
    thread->start();
    QMetaObject::invokeMethod(transfer, &Transfer::start, Qt::QueuedConnection);
    const bool finished = progress->exec() == QDialog::Accepted;
    delete progress;
    if (!finished) {
        // The thread ends the request and removes what it downloaded; nobody waits for it.
        QMetaObject::invokeMethod(transfer, &Transfer::abort, Qt::QueuedConnection);
        thread->quit();
        HubTransferResult cancelled;
        cancelled.outcome = HubTransferResult::Outcome::Cancelled;
        return cancelled;
    }
    thread->quit();
    return *result;
}

#include "HubTransfer.moc"

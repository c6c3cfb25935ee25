#include "settings/packages/HubTransferWorker.h"

#include "platform/connections/network/WebReply.h"
#include "platform/core/Paths.h"
#include "settings/packages/PackageHub.h"

#include <QCoreApplication>

namespace {

QString hubText(const char *text)
{
    return QCoreApplication::translate("QVUXPackageManagerWidget", text);
}

} // namespace

HubTransferWorker::HubTransferWorker(HubTransferRequest request)
    : request_(std::move(request))
    , hash_(QCryptographicHash::Sha256)
{}

HubTransferWorker::~HubTransferWorker() = default;

void HubTransferWorker::start()
{
    if (request_.toFile) {
        file_ = std::make_unique<qvux::TemporaryFile>("vux_package_XXXXXX.part");
        file_->setAutoRemove(false);
        if (!file_->open())
            return finish(hubText("No temporary file could be made for the download."));
    }
    reply_ = new WebReply({.url = request_.url,
                           .redirects = network::Redirects::NoLessSafe,
                           .transferTimeoutMs = hubTimeoutMs()},
                          this);
    connect(reply_, &WebReply::readyRead, this, &HubTransferWorker::take);
    connect(reply_, &WebReply::finished, this, &HubTransferWorker::end);
}

void HubTransferWorker::abort()
{
    aborted_ = true;
    if (reply_)
        reply_->abort();
    if (file_)
        file_->remove();
}

void HubTransferWorker::take()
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

void HubTransferWorker::end()
{
    if (aborted_)
        return;
    take();
    if (tooLarge_)
        return finish(hubText("The hub sent more than was announced."));
    if (writeFailed_)
        return finish(hubText("The download could not be written to the temporary folder."));
    if (reply_->failure() == network::Failure::Cancelled)
        return finish(hubText("The hub did not answer in time."));
    if (reply_->failure() != network::Failure::None)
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

void HubTransferWorker::finish(const QString &error)
{
    if (file_)
        file_->remove();
    result_.outcome = HubTransferResult::Outcome::Failed;
    result_.error = error;
    result_.body.clear();
    emit finished(result_);
}

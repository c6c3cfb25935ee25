/*
 * Downloads one address into memory or a temporary file and hashes it on the way, all on the
 * worker's own thread. start() opens the request, take() receives the pieces, and end() turns the
 * way the request ended into a result, which leaves through finished(). A cancelled transfer emits
 * nothing. The two flags of the handover are shared with the waiting thread: they decide whether
 * work goes on and who removes the file.
 */
#include "settings/packages/HubTransferWorker.h"

#include "platform/connections/network/BoundedReply.h"
#include "platform/core/Paths.h"
#include "settings/packages/PackageHub.h"

#include <QCoreApplication>

namespace {

QString hubText(const char *text)
{
    return QCoreApplication::translate("QVUXPackageManagerWidget", text);
}

} // namespace

HubTransferWorker::HubTransferWorker(HubTransferRequest request,
                                     std::shared_ptr<HubTransferHandover> handover)
    : request_(std::move(request))
    , handover_(std::move(handover))
    , hash_(QCryptographicHash::Sha256)
{}

HubTransferWorker::~HubTransferWorker()
{
    // The request goes first, because its callback uses this object; left to the members' reverse
    // order of destruction, file_ would be gone before reply_.
    reply_.reset();
    if (!handover_->fileTaken)
        removeFile();
}

void HubTransferWorker::start()
{
    if (handover_->cancelled)
        return;
    if (request_.toFile) {
        file_ = std::make_unique<qvux::TemporaryFile>("vux_package_XXXXXX.part");
        // The file must outlive file_ once the waiter has taken it by name, so its removal is left
        // to removeFile().
        file_->setAutoRemove(false);
        if (!file_->open())
            return finish(hubText("No temporary file could be made for the download."));
    }
    reply_ =
        std::make_unique<BoundedReply>(network::Request{.url = request_.url,
                                                        .redirects = network::Redirects::NoLessSafe,
                                                        .transferTimeoutMs = hubTimeoutMs()},
                                       BoundedReply::Limits{.maxBytes = request_.maxSize},
                                       [this](const QByteArray &piece) { return take(piece); });
    connect(reply_.get(), &BoundedReply::finished, this, &HubTransferWorker::end);
}

void HubTransferWorker::abort()
{
    // Set before the reply is aborted, so that an end() which this brings about reports nothing.
    aborted_ = true;
    if (reply_)
        reply_->abort();
    removeFile();
}

bool HubTransferWorker::take(const QByteArray &piece)
{
    // The waiter may have given up while this thread was busy; nothing more is written then.
    if (handover_->cancelled)
        return false;
    hash_.addData(piece);
    // A short write is a failure, as when 4000 of 4096 bytes fit. The branch for memory appends
    // the piece and yields false, so it carries on.
    if (file_ ? file_->write(piece) != piece.size() : (result_.body += piece, false)) {
        writeFailed_ = true;
        return false;
    }
    return true;
}

void HubTransferWorker::end()
{
    if (aborted_ || handover_->cancelled) {
        removeFile();
        return;
    }
    result_.size = reply_->received();
    switch (reply_->end()) {
    case BoundedReply::End::TooLarge:
        return finish(hubText("The hub sent more than was announced."));
    case BoundedReply::End::Refused:
        return finish(hubText("The download could not be written to the temporary folder."));
    case BoundedReply::End::TimedOut:
        return finish(hubText("The hub did not answer in time."));
    case BoundedReply::End::Failed:
        return finish(reply_->errorString());
    case BoundedReply::End::Running:
    case BoundedReply::End::Cancelled:
        removeFile();
        return;
    case BoundedReply::End::Done:
        break;
    }
    // Buffered bytes may meet a full disk only here, so success is not reported before the flush.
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
    removeFile();
    result_.outcome = HubTransferResult::Outcome::Failed;
    result_.error = error;
    // A failed result carries no partial body.
    result_.body.clear();
    emit finished(result_);
}

void HubTransferWorker::removeFile()
{
    if (file_)
        file_->remove();
}

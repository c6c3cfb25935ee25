#include "platform/connections/network/BoundedReply.h"

namespace {

network::Request bounded(network::Request request)
{
    request.readBufferSize = BoundedReply::kReadBufferSize;
    // Without this Qt asks for gzip and inflates what comes before anyone can count it, so that a
    // small answer could fill the memory.
    const bool hasEncoding =
        std::any_of(request.headers.begin(), request.headers.end(), [](const auto &header) {
            return header.first.compare("Accept-Encoding", Qt::CaseInsensitive) == 0;
        });
    if (!hasEncoding)
        request.headers.append({QByteArray("Accept-Encoding"), QByteArray("identity")});
    return request;
}

} // namespace

BoundedReply::BoundedReply(network::Request request, Limits limits, Consumer consumer,
                           QObject *parent)
    : QObject(parent)
    , limits_(limits)
    , consumer_(std::move(consumer))
    , reply_(bounded(std::move(request)))
{
    connect(&reply_, &WebReply::metaDataChanged, this, [this] {
        if (reply_.contentLength() > limits_.maxBytes)
            stop(End::TooLarge);
    });
    connect(&reply_, &WebReply::readyRead, this, &BoundedReply::take);
    connect(&reply_, &WebReply::downloadProgress, this, &BoundedReply::progress);
    // Queued, so that a caller which waits for finished() may connect to it after construction
    // even when the request fails at once.
    connect(&reply_, &WebReply::finished, this, &BoundedReply::networkFinished,
            Qt::QueuedConnection);
    if (limits_.timeoutMs > 0) {
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] { stop(End::TimedOut); });
        deadline_.start(limits_.timeoutMs);
    }
}

BoundedReply::~BoundedReply() = default;

void BoundedReply::abort()
{
    stop(End::Cancelled);
}

void BoundedReply::take()
{
    if (end_ != End::Running || stopping_ != End::Running || !reply_.isOpen())
        return;
    // Read in pieces no larger than Qt's buffer, whatever it holds, so that a piece never passes
    // the bound by more than that.
    while (reply_.bytesAvailable() > 0) {
        const QByteArray piece = reply_.read(kReadBufferSize);
        if (piece.isEmpty())
            return;
        received_ += piece.size();
        if (received_ > limits_.maxBytes)
            return stop(End::TooLarge);
        if (consumer_) {
            if (!consumer_(piece))
                return stop(End::Refused);
        } else {
            body_ += piece;
        }
        if (stopping_ != End::Running)
            return;
    }
}

void BoundedReply::stop(End end)
{
    if (end_ != End::Running || stopping_ != End::Running)
        return;
    stopping_ = end;
    deadline_.stop();
    reply_.abort();
}

void BoundedReply::networkFinished()
{
    if (end_ != End::Running)
        return;
    deadline_.stop();
    if (stopping_ == End::Running) {
        take();
    }
    if (stopping_ != End::Running) {
        end_ = stopping_;
    } else {
        switch (reply_.failure()) {
        case network::Failure::None:
            end_ = End::Done;
            break;
        case network::Failure::Cancelled:
            // Nobody here aborted it: the request's own transfer timeout did.
            end_ = End::TimedOut;
            break;
        case network::Failure::Other:
            end_ = End::Failed;
            break;
        }
    }
    // A refusal's body says why; what was cut off says nothing.
    if (end_ != End::Done && end_ != End::Failed)
        body_.clear();
    emit finished();
}

// Its own object holds its meta-object, so that a program can leave the class out.
#include "moc_BoundedReply.cpp"

#include "platform/connections/network/WebReply.h"

#include "platform/core/NetworkProxy.h"

#include <QMetaObject>

WebReply::WebReply(network::Request request, QObject *parent)
    : QObject(parent)
    , url_(request.url)
{
    const network::Module *module = network::module(&loadError_);
    if (!module) {
        // A failed request reports its end from the event loop, as the network's own do.
        QMetaObject::invokeMethod(this, &WebReply::finished, Qt::QueuedConnection);
        return;
    }
    request.proxy = QVUXConfiguredProxy(request.url);
    reply_ = module->send(request, *this);
}

WebReply::~WebReply() = default;

void WebReply::abort()
{
    if (reply_)
        reply_->abort();
}

bool WebReply::isFinished() const
{
    return !reply_ || reply_->isFinished();
}

bool WebReply::isOpen() const
{
    return reply_ && reply_->isOpen();
}

network::Failure WebReply::failure() const
{
    return reply_ ? reply_->failure() : network::Failure::Other;
}

QString WebReply::errorString() const
{
    return reply_ ? reply_->errorString() : loadError_;
}

int WebReply::httpStatus() const
{
    return reply_ ? reply_->httpStatus() : 0;
}

qint64 WebReply::contentLength() const
{
    return reply_ ? reply_->contentLength() : 0;
}

QUrl WebReply::url() const
{
    return reply_ ? reply_->url() : url_;
}

qint64 WebReply::bytesAvailable() const
{
    return reply_ ? reply_->bytesAvailable() : 0;
}

QByteArray WebReply::readAll()
{
    return reply_ ? reply_->readAll() : QByteArray();
}

QByteArray WebReply::read(qint64 maxSize)
{
    return reply_ ? reply_->read(maxSize) : QByteArray();
}

QByteArray WebReply::rawHeader(const QByteArray &name) const
{
    return reply_ ? reply_->rawHeader(name) : QByteArray();
}

// Its own object holds its meta-object, so that a program can leave the class out.
#include "moc_WebReply.cpp"

#pragma once

#include "platform/connections/network/NetworkModule.h"
#include "vuxplatform_export.h"

#include <QObject>

/// One web request through the network module (NetworkModule.h), under way from construction, by
/// the proxy that the settings choose for its address (NetworkProxy.h). Its signals and functions
/// are those of QNetworkReply. Destroying it abandons the request. When the module cannot be
/// loaded, the request fails, as if the network had, with a message that says so.
///
///     auto *reply = new WebReply({.url = address, .redirects = network::Redirects::NoLessSafe},
///     this); connect(reply, &WebReply::finished, this, [reply] { reply->deleteLater(); ... });
class VUXPLATFORM_EXPORT WebReply : public QObject, private network::ReplyEvents
{
    Q_OBJECT

public:
    explicit WebReply(network::Request request, QObject *parent = nullptr);
    ~WebReply() override;

    void abort();
    bool isFinished() const;
    bool isOpen() const;
    network::Failure failure() const;
    QString errorString() const;
    /// 0 before the status line has come.
    int httpStatus() const;
    /// The header Content-Length; 0 when there is none.
    qint64 contentLength() const;
    QUrl url() const;
    qint64 bytesAvailable() const;
    QByteArray readAll();
    QByteArray read(qint64 maxSize);
    QByteArray rawHeader(const QByteArray &name) const;

signals:
    void metaDataChanged();
    void readyRead();
    void downloadProgress(qint64 received, qint64 total);
    void finished();

private:
    void replyMetaDataChanged() override { emit metaDataChanged(); }
    void replyReadyRead() override { emit readyRead(); }
    void replyDownloadProgress(qint64 received, qint64 total) override
    {
        emit downloadProgress(received, total);
    }
    void replyFinished() override { emit finished(); }

    const QUrl url_;
    QString loadError_;
    std::unique_ptr<network::Reply> reply_;
};

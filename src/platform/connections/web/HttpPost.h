#pragma once

#include "platform/connections/ConnectionTypes.h"
#include "platform/connections/network/BoundedReply.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

struct HttpRequest
{
    QUrl url;
    QByteArray body = {}; ///< A form, unless the headers give another content type.
    NamedValues headers = {};
    bool verifySslCerts = true;
    QStringList secrets = {}; ///< Masked wherever the server's reply repeats them.
};

/// One POST request for credentials, under way from construction. Destroying it abandons the
/// request.
class HttpPost : public QObject
{
    Q_OBJECT

public:
    /// Throws WebServiceException when the request can't be sent as it is.
    explicit HttpPost(const HttpRequest &request);

    /// Sends the request and waits for reply(), serving the calling thread's events meanwhile.
    static QByteArray send(const HttpRequest &request);

    /// Once finished, the body of the reply. Throws WebServiceException unless the request
    /// succeeded.
    QByteArray reply();

signals:
    void finished();

private:
    QString explanationIn(const QByteArray &body) const;

    const QStringList secrets_;
    BoundedReply reply_;
};

/// @p text with every spelling of each of the @p secrets put out of sight: as it is,
/// percent-encoded (in either letter case), form-encoded, encoded as part of an address, and
/// escaped as HTML.
QString maskSecrets(QString text, const QStringList &secrets);

/// Throws WebServiceException unless `url` is an http or https address.
void requireWebUrl(const QUrl &url);

#pragma once

#include "platform/connections/objects/IVUXWebConnection.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>

/// A user name and password for an HTTP authentication service.
class VUXPLATFORM_EXPORT IVUXBasicConnection : public IVUXWebConnection
{
public:
    VUX_NamedConnectionType getType() const override
    {
        return VUX_NamedConnectionType::HttpAuthentication;
    }

    QString getUserName() const { return text("userName"); }
    void setUserName(const QString &value) { setField("userName", value); }
    QString getPassword() const { return text("password"); }
    void setPassword(const QString &value) { setField("password", value); }

    HttpAuthenticationMethod getAuthenticationMethod() const
    {
        return HttpAuthenticationMethod(
            field("method").toInt(int(HttpAuthenticationMethod::Deferred)));
    }
    void setAuthenticationMethod(HttpAuthenticationMethod method)
    {
        setField("method", int(method));
    }

    /// The origins ("scheme://host:port") that the user has let this sign-in go to. The
    /// connection names no server of its own, so an address from elsewhere is asked about once.
    QStringList getAllowedOrigins() const { return field("origins").toVariant().toStringList(); }
    void allowOrigin(const QString &origin)
    {
        QStringList origins = getAllowedOrigins();
        if (originOf(QUrl(origin)).isEmpty() || origins.contains(origin))
            return;
        origins << origin;
        setField("origins", QJsonArray::fromStringList(origins));
    }

    bool allowsOrigin(const QUrl &url) const
    {
        const QString origin = originOf(url);
        return !origin.isEmpty() && getAllowedOrigins().contains(origin);
    }

    /// The origin of an address in the form above, empty for one that is not http or https.
    static QString originOf(const QUrl &url)
    {
        const QString scheme = url.scheme().toLower();
        if ((scheme != "http" && scheme != "https") || url.host().isEmpty())
            return {};
        const QString host = url.host().toLower();
        return QString("%1://%2:%3")
            .arg(scheme, host.contains(':') ? '[' + host + ']' : host)
            .arg(url.port(scheme == "https" ? 443 : 80));
    }

    /// The web address that a dataset names, perhaps after a prefix of GDAL's as in
    /// "WFS:https://..." or "/vsicurl/https://..."; empty for none.
    static QUrl webAddressIn(const QString &dataset)
    {
        static const QRegularExpression address("(?:^|[:/])(https?://\\S+)",
                                                QRegularExpression::CaseInsensitiveOption);
        const auto match = address.match(dataset);
        const QUrl url = match.hasMatch() ? QUrl(match.captured(1)) : QUrl();
        return originOf(url).isEmpty() ? QUrl() : url;
    }

    /// Whether the host of \a url is this computer's loopback interface, by name or address.
    static bool isLoopback(const QUrl &url)
    {
        static const QRegularExpression ipv4("^127(\\.\\d{1,3}){3}$");
        const QString host = url.host();
        return host.compare("localhost", Qt::CaseInsensitive) == 0 || ipv4.match(host).hasMatch()
               || host == "::1" || host == "0:0:0:0:0:0:0:1";
    }
};

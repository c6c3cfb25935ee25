#pragma once

#include "platform/connections/objects/IVUXBearerService.h"

/// A web service that trades a connection's parameters for an access token in one POST request.
///
/// In the request's URL, data and headers, [NAME] stands for the connection's parameter NAME.
class VUXPLATFORM_EXPORT IVUXTokenService : public IVUXBearerService
{
public:
    struct ExpiryFormat
    {
        enum class Kind { Seconds = 0, Date = 1, Timestamp = 2 };

        Kind kind = Kind::Seconds;
        QString dateFormat; ///< As for strptime; the time is UTC unless the format reads a zone.

        bool operator==(const ExpiryFormat &) const = default;
    };

    VUX_NamedConnectionType getType() const override { return VUX_NamedConnectionType::Token; }

    /// Pairs of a parameter's name and its GUI line.
    NamedValues getParameters() const { return pairs("parameters"); }
    QStringList getParameterNames() const;
    QStringList getParameterGuiLines() const;
    void clearParameters() { setPairs("parameters", {}); }
    void addParameter(const QString &name, const QString &guiLine);

    /// Without a request the parameters themselves are the credentials.
    bool isTokenGenerationEnabled() const { return !getTokenRequestUrl().isEmpty(); }
    QString getTokenRequestUrl() const { return text("tokenRequestUrl"); }
    void setTokenRequestUrl(const QString &value) { setField("tokenRequestUrl", value); }
    QString getTokenRequestData() const { return text("tokenRequestData"); }
    void setTokenRequestData(const QString &value) { setField("tokenRequestData", value); }
    NamedValues getRequestHeaders() const { return pairs("requestHeaders"); }
    void setRequestHeaders(const NamedValues &values) { setPairs("requestHeaders", values); }

    /// Dotted paths into the JSON reply, as in "serviceResponse.token".
    QString getTokenObjectKey() const { return text("tokenObjectKey"); }
    void setTokenObjectKey(const QString &value) { setField("tokenObjectKey", value); }
    QString getExpiryTimeObjectKey() const { return text("expiryTimeObjectKey"); }
    void setExpiryTimeObjectKey(const QString &value) { setField("expiryTimeObjectKey", value); }
    ExpiryFormat getExpiryTimeFormat() const;
    void setExpiryTimeFormat(const ExpiryFormat &format);

    /// The header of an API call, as in "Authorization: token=[TOKEN]".
    QString getHeaderFormat() const { return text("headerFormat"); }
    void setHeaderFormat(const QString &value) { setField("headerFormat", value); }
};

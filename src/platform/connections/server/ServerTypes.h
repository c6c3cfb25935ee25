#pragma once

// The records that pass between the publishing dialogs and a Vux Server. docs/server.md describes
// the protocol.

#include "platform/connections/ConnectionTypes.h"
#include "vuxplatform_export.h"

#include <QJsonObject>
#include <QString>

/// The kinds of item that a server's repository holds, told apart by the entry's extension.
enum class VUXServerItemType {
    Unknown = 0,
    Workspace = 1,
    CustomFormat = 2,
    CustomTransformer = 3,
    Template = 4,
};

namespace ui::server {

namespace command {

/// How to reach a server: its address and the account to sign in with.
class VUXPLATFORM_EXPORT Info
{
public:
    Info() = default;
    /// With @p useSystemCredentials the server is asked without a user name and password.
    Info(const QString &url, const QString &user, const QString &password,
         bool useSystemCredentials);

    QString url() const { return url_; }
    QString user() const { return user_; }
    QString password() const { return password_; }
    bool useSystemCredentials() const { return useSystemCredentials_; }

    void setUrl(const QString &url) { url_ = url; }
    void setUser(const QString &user) { user_ = user; }
    void setPassword(const QString &password) { password_ = password; }

    bool isEmpty() const;

private:
    QString url_;
    QString user_;
    QString password_;
    bool useSystemCredentials_ = false;
};

struct AddWebService
{
    /// What the server is told of a web service, so that its own users can connect through it.
    struct WebServiceDetails
    {
        QString name;
        QString displayName;
        VUX_NamedConnectionType kind = VUX_NamedConnectionType::Token;
        /// The definition's fields, less the secrets of the client, which the parts below carry.
        QJsonObject definition;

        struct OAuth2
        {
            QString clientId;
            QString clientSecret;
            QString redirectUrl;
        } oauth2;
        struct OAuth1
        {
            QString consumerKey;
            QString consumerSecret;
            QString callbackUrl;
        } oauth1;
    };

    /// What to do when the server has a web service of that name already.
    enum Action { Add = 0, Overwrite = 1 };
};

} // namespace command

/// The server's address as the requests use it: trimmed, "https://" in front when it names no
/// scheme, without a user name and password before the host, and without the slashes at its end.
VUXPLATFORM_EXPORT QString cleanUpHost(const QString &url);
/// The kind of a repository entry by its extension, in any letter case; Unknown for others.
VUXPLATFORM_EXPORT VUXServerItemType itemType(const QString &entry);

} // namespace ui::server

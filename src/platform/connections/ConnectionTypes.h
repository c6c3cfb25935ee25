#pragma once

#include <QFlags>
#include <QPair>
#include <QString>
#include <QVector>

#include <memory>

/// The kind of a named connection or web service. The values are stored.
enum class VUX_NamedConnectionType {
    Database = 1,
    HttpAuthentication = 2,
    OAuthV2 = 4,
    Token = 8,
    OAuthV1 = 16,
    AnyWeb = HttpAuthentication | OAuthV2 | Token | OAuthV1,
    Any = Database | AnyWeb,
};
Q_DECLARE_FLAGS(VUX_NamedConnectionTypes, VUX_NamedConnectionType)
Q_DECLARE_OPERATORS_FOR_FLAGS(VUX_NamedConnectionTypes)

/// How a user name and password are presented to an HTTP server. The values are stored.
enum class HttpAuthenticationMethod {
    Basic = 0,
    Digest = 1,
    Ntlm = 2,
    /// On a service: each connection chooses. On a connection: as its service says.
    Deferred = 100,
};

/// Names with their values, in order: connection parameters, HTTP headers.
using NamedValues = QVector<QPair<QString, QString>>;

/// What a list of saved connections tells of each without opening its secrets.
struct NamedConnectionInfo
{
    QString name;
    QString service; ///< The web service's name, or the database family.
    QString owner;   ///< Empty for a public connection.
};

/// The built-in token service of the product's own server, and the parameters that steer it.
namespace vuxserver {
inline constexpr char kServiceName[] = "Vux Server";
inline constexpr char kUseWindowsCredentials[] = "VUX_SERVER_USE_WINDOWS_CREDENTIALS";
inline constexpr char kAuthenticationMethod[] = "VUX_SERVER_AUTHENTICATION_METHOD";
} // namespace vuxserver

/// Narrows a service or connection to one kind; one of another kind is destroyed and gives null.
template<typename Kind, typename Base>
std::unique_ptr<Kind> narrowTo(std::unique_ptr<Base> object)
{
    return std::unique_ptr<Kind>(
        dynamic_cast<Kind *>(object.get()) ? static_cast<Kind *>(object.release()) : nullptr);
}

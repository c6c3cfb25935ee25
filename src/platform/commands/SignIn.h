#pragma once

#include <QHash>
#include <QString>

struct DatasetAccess;
class QUrl;

// Where the credentials and the proxy of a dataset come from: the connection store, the user's key
// and the proxy settings. The engine has these four in a module that it loads when a translation
// first needs one. Failures throw std::runtime_error.

/// The clear text of a stored password, which the log of \a access will then hide.
QString revealSecret(DatasetAccess &access, const QString &stored);

/// The parameter values of a saved database connection.
QHash<QString, QString> savedConnectionValues(const QString &name);

/// Has \a access sign in at web servers as the value of an authenticator parameter says.
void addNetworkAuthentication(DatasetAccess &access, const QString &authenticator);

/// Has \a access download from \a url through the proxy that the options dialog chooses for it.
void addDownloadProxy(DatasetAccess &access, const QUrl &url);

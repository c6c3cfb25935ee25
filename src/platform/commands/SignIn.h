#pragma once

#include <QHash>
#include <QString>

struct DatasetAccess;

// Where the credentials of a dataset come from. Failures throw std::runtime_error.

/// The clear text of a stored password, which the log of \a access will then hide.
QString revealSecret(DatasetAccess &access, const QString &stored);

/// The parameter values of a saved database connection.
QHash<QString, QString> savedConnectionValues(const QString &name);

/// Has \a access sign in at web servers as the value of an authenticator parameter says.
void addNetworkAuthentication(DatasetAccess &access, const QString &authenticator);

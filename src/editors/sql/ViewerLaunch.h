#pragma once

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

/// What the data viewer is started with for the tables of one connection. Passwords are kept off
/// its command line: each stands in the macros as "vux_secret(NAME)", and the clear values lie
/// in a file of the user's private temporary folder, readable by the user alone, whose path is the
/// last argument. The viewer deletes that file once it has read it (docs/engine.md), and the host
/// does so too as soon as it sees the file read or the viewer end.
struct ViewerLaunch
{
    QStringList arguments;
    /// Empty when the connection holds no password.
    QString secretsFile;
};

/// Null when a password could not be put aside.
std::optional<ViewerLaunch> viewerLaunch(const QString &format, const QString &dataset,
                                         const QHash<QString, QString> &parameters,
                                         const QStringList &tables);

/// Starts the viewer with @p start, which gives its process id or nothing when it could not
/// start, and removes @p secretsFile as soon as a program has read it or once the viewer has
/// ended, whichever comes first; at once when the viewer did not start. The file's name carries the
/// host's process id, so that a host that dies before leaves it for removeSecretsOfEndedHosts.
/// Whether the viewer started.
bool startRemovingSecrets(const QString &secretsFile,
                          const std::function<std::optional<qint64>()> &start);

/// Removes the secrets files that hosts which have ended left in the private temporary folder.
void removeSecretsOfEndedHosts();

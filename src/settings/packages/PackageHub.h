#pragma once

#include "vuxprompter_export.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <optional>

/// One package that the hub offers, as its signed index describes it (docs/packages.md).
struct VUXPROMPTER_EXPORT HubPackage
{
    /// The key of an installed package: the name of its folder.
    QString name;
    /// The two parts of its qualified name.
    QString publisher;
    QString shortName;
    QString version;
    int requiredBuild = 0;
    QStringList webFilesystems;
    QUrl url;
    qint64 size = 0;
    /// What the archive unpacks to at most, in bytes; 0 when the index does not say.
    qint64 unpackedSize = 0;
    /// Lower-case hexadecimal.
    QByteArray sha256;
};

/// The hub's address, from the settings; empty while none is set.
VUXPROMPTER_EXPORT QUrl hubAddress();
/// The key that the hub's index must be signed with: the file that the setting
/// "Packages/Hub Public Key" names, else "keys/hub-public.pem" in the home folder.
VUXPROMPTER_EXPORT QByteArray hubPublicKey();
/// How long a request to the hub may go without an answer, in milliseconds.
VUXPROMPTER_EXPORT int hubTimeoutMs();

/// The packages of @p index when @p signature is its signature by @p publicKey; otherwise
/// nothing, with the reason in @p error. Addresses are resolved against @p base.
VUXPROMPTER_EXPORT std::optional<QList<HubPackage>> readHubIndex(const QByteArray &index,
                                                                 const QByteArray &signature,
                                                                 const QByteArray &publicKey,
                                                                 const QUrl &base, QString &error);

/// Whether @p offered is newer than @p installed, comparing the numbers of dotted versions.
VUXPROMPTER_EXPORT bool isNewerVersion(const QString &offered, const QString &installed);

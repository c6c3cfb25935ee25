/*
 * Reads the hub's settings and turns its signed index into a list of packages. readHubIndex()
 * checks the signature over the raw bytes with the key it is given, such as the one from
 * hubPublicKey(), and parses only after that. An entry with an unusable name, size, hash or
 * address is left out without failing the rest. isNewerVersion() compares the version texts of an
 * offer and an installed package.
 */
#include "settings/packages/PackageHub.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Signatures.h"
#include "settings/packages/QVUXPackageManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QVersionNumber>

#include <cmath>

namespace {

constexpr qint64 kMaxKeySize = 64 * 1024;
constexpr int kDefaultTimeoutSeconds = 30;
constexpr int kMillisecondsPerSecond = 1000;

QString tr(const char *text)
{
    return QCoreApplication::translate("QVUXPackageManagerWidget", text);
}

/// A count of bytes that an index states: a whole number from 0 to 2^53, else -1 (also when it
/// states none and there is no @p byDefault).
qint64 byteCount(const QJsonValue &value, qint64 byDefault = -1)
{
    // Only an absent field takes the default; an explicit null goes on and yields -1.
    if (value.isUndefined())
        return byDefault;
    const double number = value.toDouble(-1);
    constexpr double kLargest = 9007199254740992.0;
    // Up to 2^53 a double holds whole numbers exactly. 1048576 is accepted, while 1.5, -3 and the
    // text "12" give -1; the negated test also catches a NaN.
    if (!(number >= 0 && number <= kLargest) || number != std::floor(number))
        return -1;
    return qint64(number);
}

QStringList strings(const QJsonValue &value)
{
    QStringList list;
    // A value that is no array gives an empty list, and an element that is no text gives an empty
    // string.
    for (const QJsonValue element : value.toArray())
        list << element.toString();
    return list;
}

} // namespace

QUrl hubAddress()
{
    return QVUXSettingsMgr::webAddress(QVUXSettingsMgr::WebAddress::Hub);
}

QByteArray hubPublicKey()
{
    QString path = QVUXSettingsMgr::value("Packages/Hub Public Key").toString();
    if (path.isEmpty())
        path = QVUXVuxHome() + "keys/hub-public.pem";
    // A key file that cannot be read gives an empty key, which readHubIndex() refuses with its own
    // message.
    return qvux::readRegularFile(path, kMaxKeySize).bytes.value_or(QByteArray());
}

int hubTimeoutMs()
{
    const int seconds =
        QVUXSettingsMgr::value("Packages/Hub Timeout", kDefaultTimeoutSeconds).toInt();
    // At least one second: 30 gives 30000, while 0, a negative number or text that is no number
    // gives 1000.
    return std::max(1, seconds) * kMillisecondsPerSecond;
}

std::optional<QList<HubPackage>> readHubIndex(const QByteArray &index, const QByteArray &signature,
                                              const QByteArray &publicKey, const QUrl &base,
                                              QString &error)
{
    if (publicKey.isEmpty()) {
        error = tr("There is no key to check the hub's index with.");
        return std::nullopt;
    }
    // This comes before parsing, so the JSON reader sees only bytes that the key vouches for.
    if (!QVUXVerifySignature(index, signature, publicKey)) {
        error = tr("The hub's index is not signed with the hub's key.");
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(index, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        error = tr("The hub's index cannot be read.");
        return std::nullopt;
    }
    // The hash is put into lower case before the match, so an index may state it in capitals.
    static const QRegularExpression sha256("^[0-9a-f]{64}$");
    QList<HubPackage> packages;
    // An index without a packages array gives an empty list, not an error. A missing size becomes
    // -1 and drops the entry, while a missing unpackedSize becomes 0, which declares nothing.
    // Relative addresses resolve against base: a.tar under /hub/ becomes /hub/a.tar, but under
    // /hub it becomes /a.tar.
    for (const QJsonValue entry : document.object().value("packages").toArray()) {
        const QJsonObject record = entry.toObject();
        HubPackage package;
        package.name = record.value("name").toString();
        package.publisher = record.value("publisher").toString();
        package.shortName = record.value("package").toString();
        package.version = record.value("version").toString();
        package.requiredBuild = record.value("requiredBuild").toInt();
        package.webFilesystems = strings(record.value("webFilesystems"));
        package.url = base.resolved(QUrl(record.value("url").toString()));
        package.size = byteCount(record.value("size"));
        package.unpackedSize = byteCount(record.value("unpackedSize"), 0);
        package.sha256 = record.value("sha256").toString().toLatin1().toLower();
        // An entry that could not be checked once downloaded is no offer.
        if (QVUXPackageManager::isValidPackageName(package.name) && package.size >= 0
            && package.unpackedSize >= 0
            && sha256.match(QString::fromLatin1(package.sha256)).hasMatch()
            && (package.url.scheme() == "https" || package.url.scheme() == "http"))
            packages.append(package);
    }
    return packages;
}

bool isNewerVersion(const QString &offered, const QString &installed)
{
    // Parts are compared as numbers, so 1.10 is newer than 1.9. Reading stops at the first part
    // that is no number, so 2.0-beta counts as 2.0 and is not newer than it.
    return QVersionNumber::compare(QVersionNumber::fromString(offered),
                                   QVersionNumber::fromString(installed))
           > 0;
}

/*
 * Turns passwords into their stored text and back: the UTF-8 bytes are sealed with the user's key,
 * written as hex and wrapped. The functions that read or test a stored value share one pattern,
 * and a value that does not match it counts as clear text. The key is kept between calls behind a
 * mutex.
 */
#include "platform/core/Passwords.h"

#include "platform/core/Crypto.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"

#include <QCoreApplication>
#include <QMutex>
#include <QRegularExpression>

using qvux::crypto::Key;

namespace {

// The two brackets are matched independently, so a literal one may pair with an encoded one. The
// captured text excludes '<', which makes it end where "<closeparen>" begins.
constexpr char kStoredForm[] = R"(vux_decrypt(?:\(|<openparen>)([^()<\s]*)(?:\)|<closeparen>))";

Key loadUserKey(const QString &path)
{
    if (const auto key = Key::loadOrCreate(path))
        return *key;
    QVUXLogManager::instance()->logError(
        QCoreApplication::translate("VUXCore", "The key file \"%1\" cannot be used. Passwords "
                                               "entered now will be unreadable after this session.")
            .arg(path));
    return Key::random();
}

/// The key of the user's data folder, read again only when that folder has changed, as it does when
/// a program points HOME elsewhere while it runs.
Key userKey()
{
    static QMutex mutex;
    static QString loadedFrom;
    static std::optional<Key> key;
    const QString path = QVUXUserAppDataDirectory() + "/password.key";
    const QMutexLocker lock(&mutex);
    if (!key || path != loadedFrom) {
        // A random key from a failed load is kept too, so what it sealed can be opened until the
        // folder changes.
        key = loadUserKey(path);
        loadedFrom = path;
    }
    return *key;
}

QRegularExpressionMatch matchStoredForm(const QString &value)
{
    // The whole value must match: "vux_decrypt(4f)x" is an ordinary text.
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(kStoredForm));
    return whole.match(value);
}

} // namespace

QString QVUXRSAEncrypt(const QString &password)
{
    return QString::fromLatin1(userKey().seal(password.toUtf8()).toHex());
}

QString QVUXProtectPassword(const QString &password)
{
    return password.isEmpty() ? password : "vux_decrypt(" + QVUXRSAEncrypt(password) + ')';
}

bool QVUXIsProtectedPassword(const QString &value)
{
    return matchStoredForm(value).hasMatch();
}

QString QVUXRSADecrypt(const QString &value, bool *ok)
{
    // Starts as the value itself, so a text without the wrapper comes back with true in ok.
    std::optional<QString> password = value;
    if (const auto match = matchStoredForm(value); match.hasMatch()) {
        const auto plain = userKey().open(QByteArray::fromHex(match.captured(1).toLatin1()));
        password = plain ? std::optional(QString::fromUtf8(*plain)) : std::nullopt;
    }
    if (!password) {
        QVUXLogManager::instance()->logWarning(QCoreApplication::translate(
            "VUXCore", "A stored password is damaged or was saved by another user."));
    }
    if (ok)
        *ok = password.has_value();
    return password.value_or(QString());
}

QString QVUXStoredPasswordText(const QString &value)
{
    if (const auto match = matchStoredForm(value); match.hasMatch()) {
        if (const auto plain = userKey().open(QByteArray::fromHex(match.captured(1).toLatin1())))
            return QString::fromUtf8(*plain);
    }
    return value;
}

QString QVUXHideVUXDecrypt(const QString &text)
{
    // Works without the key: the log masks through here even while userKey() holds its mutex to
    // report an unusable key file, so calling userKey() here would deadlock.
    static const QRegularExpression anywhere(kStoredForm);
    return QString(text).replace(anywhere, "********");
}

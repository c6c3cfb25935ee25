#include "platform/connections/store/KeyFile.h"

#include "platform/connections/WebServiceException.h"
#include "platform/core/Passwords.h"
#include "platform/core/RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryFile>

#include <cstdio>

#include <unistd.h>

namespace {

constexpr int kSaltSize = 16;
constexpr int kIdSize = 8;
constexpr int kMaxFileSize = 1024;

[[noreturn]] void fail(const QString &message)
{
    throw WebServiceException(WebServiceException::KeyUnavailable, message);
}

} // namespace

KeyFile::KeyFile(const QString &path, const QString &encryptedPassword)
    : path_(path)
    , encryptedPassword_(encryptedPassword)
{}

QString KeyFile::idOf(const Key &key)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(key.bytes(), QCryptographicHash::Sha256).left(kIdSize).toHex());
}

KeyFile::Key KeyFile::key(const QString &id)
{
    const QMutexLocker lock(&mutex_);
    if (cached_ && idOf(*cached_) == id)
        return *cached_;

    if (!id.isEmpty())
        adoptPending(id);
    else if (!QFile::exists(path_))
        create(path_, Key::random(), encryptedPassword_);

    const Key key = read();
    if (!id.isEmpty() && idOf(key) != id)
        fail(
            tr("The connections were encrypted with another key than the one in '%1'.").arg(path_));
    cached_ = key;
    return key;
}

void KeyFile::replace(const Key &key, const QString &encryptedPassword,
                      const std::function<void()> &commit)
{
    create(pendingPath(idOf(key)), key, encryptedPassword);
    try {
        commit();
    } catch (const WebServiceException &) {
        QFile::remove(pendingPath(idOf(key)));
        throw;
    }

    const QMutexLocker lock(&mutex_);
    adoptPending(idOf(key));
    encryptedPassword_ = encryptedPassword;
    cached_ = key;
}

QString KeyFile::pendingPath(const QString &id) const
{
    return path_ + '.' + id;
}

void KeyFile::adoptPending(const QString &id) const
{
    std::rename(QFile::encodeName(pendingPath(id)).constData(),
                QFile::encodeName(path_).constData());
}

KeyFile::Key KeyFile::read() const
{
    using qvux::RegularFileProblem;
    const qvux::RegularFileContents read = qvux::readRegularFile(path_, kMaxFileSize);
    if (read.problem == RegularFileProblem::Unopenable)
        fail(tr("Unable to read the key file '%1': %2").arg(path_, read.reason));
    if (read.problem == RegularFileProblem::NotAFile)
        fail(tr("The key file '%1' is not a file.").arg(path_));
    if (read.problem == RegularFileProblem::TooLarge)
        fail(tr("The key file '%1' is too large to hold a key.").arg(path_));

    const QByteArray &contents = *read.bytes;
    std::optional<Key> key = Key::fromBytes(contents);
    if (!key) {
        const Key wrapper =
            Key::fromPassword(QVUXRSADecrypt(encryptedPassword_), contents.left(kSaltSize));
        key = Key::fromBytes(wrapper.open(contents.mid(kSaltSize)).value_or(QByteArray()));
    }
    if (!key)
        fail(tr("The key file '%1' is damaged, or its password is wrong.").arg(path_));
    return *key;
}

void KeyFile::create(const QString &path, const Key &key, const QString &encryptedPassword)
{
    bool readable = true;
    const QString password = QVUXRSADecrypt(encryptedPassword, &readable);
    if (!readable)
        fail(tr("The password for the key file '%1' cannot be decrypted.").arg(path));

    const QByteArray salt = qvux::crypto::randomBytes(kSaltSize);
    const QByteArray contents = password.isEmpty()
                                    ? key.bytes()
                                    : salt + Key::fromPassword(password, salt).seal(key.bytes());

    // The draft is private from the start, and renaming it never replaces another process's key.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QTemporaryFile draft(path + ".XXXXXX");
    if (draft.open() && draft.write(contents) == contents.size() && draft.flush()
        && fsync(draft.handle()) == 0 && draft.rename(path))
        draft.setAutoRemove(false);
    else if (!QFile::exists(path))
        fail(tr("Unable to write the key file '%1': %2").arg(path, draft.errorString()));
}

#include "platform/core/Crypto.h"

#include "platform/core/LibCrypto.h"
#include "platform/core/RegularFile.h"

#include <QFile>
#include <QTemporaryFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <unistd.h>

#include <memory>

namespace qvux::crypto {

namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

constexpr uint64_t kScryptCost = 1 << 15;
constexpr uint64_t kScryptBlockSize = 8;
constexpr uint64_t kScryptMemoryLimit = 64 << 20;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
enum class Direction { Decrypt = 0, Encrypt = 1 };

unsigned char *raw(QByteArray &bytes)
{
    return reinterpret_cast<unsigned char *>(bytes.data());
}

const unsigned char *raw(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

/// Runs \a text through AES-GCM in place. \a tag is written when encrypting, checked otherwise.
bool runCipher(Direction direction, const QByteArray &key, const QByteArray &nonce,
               QByteArray &text, QByteArray &tag, const QByteArray &associated)
{
    const CipherContext owner(LIBCRYPTO(EVP_CIPHER_CTX_new)(), LIBCRYPTO(EVP_CIPHER_CTX_free));
    EVP_CIPHER_CTX *context = owner.get();
    const bool encrypt = direction == Direction::Encrypt;
    int length = 0;
    return context
           && LIBCRYPTO(EVP_CipherInit_ex)(context, LIBCRYPTO(EVP_aes_256_gcm)(), nullptr, raw(key),
                                           raw(nonce), encrypt)
           && (associated.isEmpty()
               || LIBCRYPTO(EVP_CipherUpdate)(context, nullptr, &length, raw(associated),
                                              associated.size()))
           && LIBCRYPTO(EVP_CipherUpdate)(context, raw(text), &length, raw(text), text.size())
           && (encrypt
               || LIBCRYPTO(EVP_CIPHER_CTX_ctrl)(context, EVP_CTRL_GCM_SET_TAG, kTagSize, raw(tag)))
           && LIBCRYPTO(EVP_CipherFinal_ex)(context, raw(text) + length, &length)
           && (!encrypt
               || LIBCRYPTO(EVP_CIPHER_CTX_ctrl)(context, EVP_CTRL_GCM_GET_TAG, kTagSize,
                                                 raw(tag)));
}

/// The key is written under another name and then linked into place. Linking fails if the file
/// exists, so nobody ever sees half a key or has one replaced.
void createKeyFile(const QString &path)
{
    QTemporaryFile draft(path + ".XXXXXX");
    if (draft.open() && draft.write(randomBytes(kKeySize)) == kKeySize && draft.flush()
        && fsync(draft.handle()) == 0)
        std::ignore =
            link(QFile::encodeName(draft.fileName()).data(), QFile::encodeName(path).data());
}

} // namespace

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (LIBCRYPTO(RAND_bytes)(raw(bytes), count) != 1)
        qFatal("The system has no source of random numbers.");
    return bytes;
}

Key::Key(QByteArray bytes)
    : bytes_(std::move(bytes))
{}

Key Key::random()
{
    return Key(randomBytes(kKeySize));
}

Key Key::fromPassword(const QString &password, const QByteArray &salt)
{
    const QByteArray secret = password.toUtf8();
    QByteArray bytes(kKeySize, Qt::Uninitialized);
    if (!LIBCRYPTO(EVP_PBE_scrypt)(secret.data(), secret.size(), raw(salt), salt.size(),
                                   kScryptCost, kScryptBlockSize, 1, kScryptMemoryLimit, raw(bytes),
                                   kKeySize))
        qFatal("OpenSSL cannot derive a key.");
    return Key(bytes);
}

std::optional<Key> Key::fromBytes(const QByteArray &bytes)
{
    return bytes.size() == kKeySize ? std::optional(Key(bytes)) : std::nullopt;
}

std::optional<Key> Key::loadOrCreate(const QString &path)
{
    if (!QFile::exists(path))
        createKeyFile(path);
    // A FIFO or a device in the key's place must neither stall nor flood the caller.
    const RegularFileContents read = readRegularFile(path, kKeySize);
    return read.bytes ? fromBytes(*read.bytes) : std::nullopt;
}

QByteArray Key::seal(const QByteArray &plain, const QByteArray &associated) const
{
    const QByteArray nonce = randomBytes(kNonceSize);
    QByteArray text = plain;
    QByteArray tag(kTagSize, Qt::Uninitialized);
    if (!runCipher(Direction::Encrypt, bytes_, nonce, text, tag, associated))
        qFatal("OpenSSL cannot encrypt.");
    return nonce + tag + text;
}

std::optional<QByteArray> Key::open(const QByteArray &sealed, const QByteArray &associated) const
{
    if (sealed.size() < kNonceSize + kTagSize)
        return {};
    QByteArray tag = sealed.mid(kNonceSize, kTagSize);
    QByteArray text = sealed.mid(kNonceSize + kTagSize);
    if (!runCipher(Direction::Decrypt, bytes_, sealed.left(kNonceSize), text, tag, associated))
        return {};
    return text;
}

} // namespace qvux::crypto

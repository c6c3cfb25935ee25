#pragma once

#include "vuxplatform_export.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qvux::crypto {

VUXPLATFORM_EXPORT QByteArray randomBytes(int count);

/// A 256-bit key for authenticated encryption (AES-GCM, a fresh nonce for every text).
///
///     const auto key = Key::loadOrCreate(path);
///     const QByteArray sealed = key->seal(secret);
///     if (const auto plain = key->open(sealed)) ...
class VUXPLATFORM_EXPORT Key
{
public:
    static Key random();
    /// Derives a key with scrypt, which is slow on purpose.
    static Key fromPassword(const QString &password, const QByteArray &salt);
    /// Empty unless \a bytes has the length of a key.
    static std::optional<Key> fromBytes(const QByteArray &bytes);
    /// Reads the key file at \a path, first making it (mode 0600) if there is none. Of processes
    /// that race to make it, all get the same key. Empty when the file is unreadable or damaged.
    static std::optional<Key> loadOrCreate(const QString &path);

    const QByteArray &bytes() const { return bytes_; }

    /// \a associated is not sealed but bound to the text: it must be given again to open it.
    QByteArray seal(const QByteArray &plain, const QByteArray &associated = {}) const;
    /// Empty when \a sealed was changed, sealed with another key or with other associated data.
    std::optional<QByteArray> open(const QByteArray &sealed,
                                   const QByteArray &associated = {}) const;

private:
    explicit Key(QByteArray bytes);

    QByteArray bytes_;
};

} // namespace qvux::crypto

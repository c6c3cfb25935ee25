#pragma once

#include "platform/core/Crypto.h"

#include <QCoreApplication>
#include <QMutex>

#include <functional>
#include <optional>

/// One of the store's two keys, in a file of its own that a password may protect. Any thread may
/// use it; failures throw WebServiceException.
///
/// Every sealed entry records the id of its key, so that a wrong or replaced key file is reported
/// and never used to seal more.
class KeyFile
{
    Q_DECLARE_TR_FUNCTIONS(KeyFile)

public:
    using Key = qvux::crypto::Key;

    KeyFile(const QString &path, const QString &encryptedPassword);

    static QString idOf(const Key &key);

    /// The key with that id. With an empty id any key will do, and a missing file is made.
    Key key(const QString &id);
    /// Makes `key` the file's key once `commit` has returned. A process that dies in between leaves
    /// it under a name where key() finds it.
    void replace(const Key &key, const QString &encryptedPassword,
                 const std::function<void()> &commit);

private:
    QString pendingPath(const QString &id) const;
    void adoptPending(const QString &id) const;
    Key read() const;
    static void create(const QString &path, const Key &key, const QString &encryptedPassword);

    const QString path_;
    QMutex mutex_;
    QString encryptedPassword_;
    std::optional<Key> cached_;
};

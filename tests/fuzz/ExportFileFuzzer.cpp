// Export files as an import reads them, plain and sealed. The first byte chooses: 0 reads the rest
// as a plain file, from memory and from a file opened without a password; 1 seals it first under a
// key made once from a password, as a file protected by that password holds it, and reads it back;
// 2 takes the rest as sealed bytes that nobody sealed, which must not open. What reads is written
// again and must read back the same.
#include "platform/connections/WebServiceException.h"
#include "platform/connections/store/ExportFile.h"
#include "platform/core/Crypto.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

const qvux::crypto::Key &key()
{
    // Derived once: scrypt is slow on purpose.
    static const qvux::crypto::Key derived =
        qvux::crypto::Key::fromPassword("pass word", QByteArray(16, 's'));
    return derived;
}

bool sameEntries(const QVector<ExportFile::Entry> &a, const QVector<ExportFile::Entry> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].name != b[i].name || a[i].parent != b[i].parent
            || a[i].fields != b[i].fields)
            return false;
    }
    return true;
}

/// A file that is not sealed reads as its text does; one that is fails without a password.
void loadWithoutPassword(const QByteArray &contents)
{
    static const QString path =
        QString("%1/export-fuzz-%2.xml")
            .arg(QDir("/dev/shm").exists() ? QString("/dev/shm") : QDir::tempPath())
            .arg(qint64(getpid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(contents);
    }
    try {
        ExportFile::load(path, QString());
    } catch (const WebServiceException &) {
    }
    QFile::remove(path);
}

void readAndRewrite(const QByteArray &xml)
{
    std::optional<ExportFile> read;
    try {
        read = ExportFile::fromXml(xml);
    } catch (const WebServiceException &) {
        return;
    }
    const ExportFile again = ExportFile::fromXml(read->toXml());
    require(again.includesCredentials == read->includesCredentials);
    require(sameEntries(again.services, read->services));
    require(sameEntries(again.connections, read->connections));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    key();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > size_t(ExportFile::kMaxSize))
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    switch (data[0] % 3) {
    case 0:
        readAndRewrite(input);
        loadWithoutPassword(input);
        break;
    case 1: {
        const std::optional<QByteArray> opened = key().open(key().seal(input));
        require(opened == input);
        readAndRewrite(*opened);
        break;
    }
    default:
        require(!key().open(input));
        break;
    }
    return 0;
}

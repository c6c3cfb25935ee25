/*
 * Looks up one value by scanning an INI file line by line. The root picks the file name and the
 * XDG folders are tried in order; the first file found is the only one read, and nothing is merged
 * or cached. Section headers switch the search on and off, and the first matching line ends it.
 */
#include "platform/core/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A registry file is a few lines; a larger one is not read at all.
constexpr qint64 kMaxRegistryFileSize = 1024 * 1024;

QString registryFile(QVUXRegistryRoot root)
{
    const QString name = root == QVUXRegistryRoot::LocalMachine
                             ? QStringLiteral("vux/registry/HKEY_LOCAL_MACHINE.ini")
                             : QStringLiteral("vux/registry/HKEY_CURRENT_USER.ini");
    QString folders = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (folders.isEmpty())
        folders = QStringLiteral("/etc/xdg");
    for (const QString &folder : folders.split(':', Qt::SkipEmptyParts)) {
        const QFileInfo file(QDir(folder).filePath(name));
        if (file.isFile())
            return file.filePath();
    }
    return {};
}

QByteArray unquoted(QByteArray text)
{
    text = text.trimmed();
    // A lone quote is shorter than a pair and stays as it is. Just one pair is removed.
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace

std::optional<QByteArray> QVUXReadRegistryValue(QVUXRegistryRoot root, const QByteArray &keyPath,
                                                const QByteArray &valueName)
{
    const QString path = registryFile(root);
    QFile file(path);
    // The size is asked before opening, and the read below is bounded as well, in case the file
    // grows in between.
    if (path.isEmpty() || file.size() > kMaxRegistryFileSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray wantedKey = keyPath.toLower();
    const QByteArray wantedValue = valueName.toLower();
    bool inKey = false;
    for (const QByteArray &rawLine : file.read(kMaxRegistryFileSize).split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            // Any other header ends the wanted section; a later header with the same key resumes
            // it.
            inKey = line.mid(1, line.size() - 2).trimmed().toLower() == wantedKey;
            continue;
        }
        const int equals = line.indexOf('=');
        // Splits at the first "=", so Path="a=b" gives a=b. A line that starts with "=" has no
        // name and is skipped.
        if (inKey && equals > 0 && unquoted(line.left(equals)).toLower() == wantedValue)
            return unquoted(line.mid(equals + 1));
    }
    return std::nullopt;
}

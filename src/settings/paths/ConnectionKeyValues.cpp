#include "settings/paths/ConnectionKeyValues.h"

#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXSettings.h"

#include <QDir>
#include <QSettings>

namespace connectionstorage {

namespace {

constexpr char kGroup[] = "Settings";
constexpr char kDirectoryKey[] = "Named Connection Directory";
constexpr char kKeyValuesKey[] = "Named Connection Key Values";
constexpr char kSeparator[] = ",";

/// Writes @p values into the group and flushes them. When the file cannot be written, the values
/// that were there before are put back, so that this process too goes on with what is on disk.
bool write(QSettings &settings, const QHash<QString, QString> &values)
{
    settings.beginGroup(kGroup);
    QHash<QString, QVariant> before;
    for (auto it = values.begin(); it != values.end(); ++it) {
        before.insert(it.key(), settings.value(it.key()));
        settings.setValue(it.key(), it.value());
    }
    const bool written = QVUXSettings::sync(settings);
    if (!written) {
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (it.value().isValid())
                settings.setValue(it.key(), it.value());
            else
                settings.remove(it.key());
        }
    }
    settings.endGroup();
    return written;
}

} // namespace

QString storedDirectory(QSettings &settings)
{
    settings.beginGroup(kGroup);
    const QString directory = settings.value(kDirectoryKey).toString();
    settings.endGroup();
    return directory;
}

KeyValues storedKeyValues(QSettings &settings)
{
    settings.beginGroup(kGroup);
    const QString text = settings.value(kKeyValuesKey).toString();
    settings.endGroup();
    return fromText(text);
}

bool store(QSettings &settings, const QString &directory, const KeyValues &keyValues)
{
    return write(settings, {{kDirectoryKey, directory}, {kKeyValuesKey, toText(keyValues)}});
}

bool storeKeyValues(QSettings &settings, const KeyValues &keyValues)
{
    return write(settings, {{kKeyValuesKey, toText(keyValues)}});
}

QString toText(const KeyValues &keyValues)
{
    return QVUXListToString(QVUXDictToStringList(keyValues), kSeparator);
}

KeyValues fromText(const QString &text)
{
    return QVUXNameValuePairStringListToDict(QVUXStringToList(text, kSeparator));
}

QString withSeparator(const QString &directory)
{
    return directory.endsWith(QDir::separator()) ? directory : directory + QDir::separator();
}

KeyValues defaultKeyValues()
{
    const QString folder = withSeparator(QVUXUserAppDataDirectory());
    return {{kFilePath, folder.chopped(1)},
            {kPublicKeyFile, folder + kPublicKeyName},
            {kPrivateKeyFile, folder + kPrivateKeyName},
            {kPublicKeyPassword, QString()},
            {kPublicKeyConfirm, QString()},
            {kPrivateKeyPassword, QString()},
            {kPrivateKeyConfirm, QString()}};
}

} // namespace connectionstorage

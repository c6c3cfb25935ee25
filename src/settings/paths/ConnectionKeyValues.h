#pragma once

#include <QHash>
#include <QString>

class QSettings;

/// Where the named-connection store lies and which key files seal it, as the product's settings
/// keep it: the directory under "Settings/Named Connection Directory" and the key files with their
/// encrypted passwords under "Settings/Named Connection Key Values". The connection manager reads
/// the same two keys when it starts.
namespace connectionstorage {

using KeyValues = QHash<QString, QString>;

inline constexpr char kFilePath[] = "FILE_PATH";
inline constexpr char kPublicKeyFile[] = "PUBLIC_KEY_FILE";
inline constexpr char kPublicKeyPassword[] = "PUBLIC_KEY_FILE_PASSWORD";
inline constexpr char kPublicKeyConfirm[] = "PUBLIC_KEY_CONFIRM";
inline constexpr char kPrivateKeyFile[] = "PRIVATE_KEY_FILE";
inline constexpr char kPrivateKeyPassword[] = "PRIVATE_KEY_FILE_PASSWORD";
inline constexpr char kPrivateKeyConfirm[] = "PRIVATE_KEY_CONFIRM";

inline constexpr char kPublicKeyName[] = "vux_publicKey.jceks";
inline constexpr char kPrivateKeyName[] = "vux_privateKey.jceks";

/// The stored directory; empty when none was chosen, which stands for the user's data folder.
QString storedDirectory(QSettings &settings);
KeyValues storedKeyValues(QSettings &settings);

/// Writes both keys and flushes them. False, with nothing changed that can be told apart from
/// before, when the settings file could not be written.
bool store(QSettings &settings, const QString &directory, const KeyValues &keyValues);
/// The same for the key values alone.
bool storeKeyValues(QSettings &settings, const KeyValues &keyValues);

/// The text form of the record, which the connection manager reads back.
QString toText(const KeyValues &keyValues);
KeyValues fromText(const QString &text);

/// @p directory with one trailing separator.
QString withSeparator(const QString &directory);

/// What a fresh installation uses: the store and both keys in the user's data folder, and no
/// passwords. Also holds FILE_PATH and empty confirmations, as the storage form does.
KeyValues defaultKeyValues();

} // namespace connectionstorage

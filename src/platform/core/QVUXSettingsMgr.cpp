/*
 * Opens the two INI stores and gives one-call access to single keys, web addresses and recent
 * lists of the product's store. These calls open a store of their own, which takes the writer lock
 * while it is made and again when it is destroyed, so no value is kept here between calls. Single
 * writes end in a sync whose failure is logged and returned as false. The recent list goes through
 * update() instead, since its new content depends on what the file holds.
 */
#include "platform/core/QVUXSettingsMgr.h"

#include "platform/core/QVUXLogManager.h"
#include "platform/core/Strings.h"

namespace {

// The keys have two digits, which sort correctly for up to 100 entries; beyond that, "File100"
// would come before "File11".
constexpr int kRecentListLength = 20;

// Both stores share the folder "vux", so the names give vux/vux.ini and vux/loomhall.ini. The
// caller owns the store, and destroying it syncs once more.
std::unique_ptr<QVUXSettings> openStore(const QString &name)
{
    return std::make_unique<QVUXSettings>("vux", name);
}

/// Settings that only spare the user some effort need no more than a line when they are lost.
void logUnwritten(const QSettings &settings, const QString &what)
{
    QVUXLogManager::instance()->logWarning(
        QString("The setting '%1' could not be written to %2.").arg(what, settings.fileName()));
}

bool writtenOrLogged(QVUXSettings &settings, const QString &what)
{
    if (settings.sync())
        return true;
    logUnwritten(settings, what);
    return false;
}

} // namespace

std::unique_ptr<QVUXSettings> QVUXSettingsMgr::getVUXSettings()
{
    return openStore("vux");
}

std::unique_ptr<QVUXSettings> QVUXSettingsMgr::getLoomhallSettings()
{
    return openStore("loomhall");
}

QVariant QVUXSettingsMgr::value(const QString &key, const QVariant &fallback)
{
    return getVUXSettings()->value(key, fallback);
}

bool QVUXSettingsMgr::setValue(const QString &key, const QVariant &value)
{
    const auto settings = getVUXSettings();
    settings->setValue(key, value);
    return writtenOrLogged(*settings, key);
}

bool QVUXSettingsMgr::GetSettingBool(const QString &key, bool fallback)
{
    // The fallback becomes the text "true" or "false" and takes the same conversion as a stored
    // text.
    return QVUXStringToBoolean(value(key, fallback).toString());
}

bool QVUXSettingsMgr::GetLogDebugInformation()
{
    return GetSettingBool("Log Debug Information", false);
}

bool QVUXSettingsMgr::GetLogTimestampInformation()
{
    return GetSettingBool("Log Timestamp Information", false);
}

bool QVUXSettingsMgr::GetDataAwareEnabled()
{
    return GetSettingBool("Data Aware Enabled", true);
}

bool QVUXSettingsMgr::GetRunWithFeatureCaching()
{
    return GetSettingBool("Run With Feature Caching", true);
}

bool QVUXSettingsMgr::GetInternalDorvaneDeveloperMode()
{
    return GetSettingBool("Internal Developer Mode", false);
}

QString QVUXSettingsMgr::GetPreferredPythonVersionForOptions()
{
    return value("Python/PythonPreferredVersion 64", "37").toString();
}

QUrl QVUXSettingsMgr::webAddress(WebAddress address)
{
    // The default stands in only while the key is absent: an address stored as empty text gives an
    // empty URL.
    return QUrl(value(webAddressKey(address), defaultWebAddress(address).toString()).toString());
}

QString QVUXSettingsMgr::webAddressKey(WebAddress address)
{
    // Users' files hold these keys, so a changed spelling would leave addresses already stored
    // unread.
    switch (address) {
    case WebAddress::Home:
        return "Web Addresses/Home";
    case WebAddress::Help:
        return "Web Addresses/Help";
    case WebAddress::Support:
        return "Web Addresses/Support";
    case WebAddress::Training:
        return "Web Addresses/Training";
    case WebAddress::Community:
        return "Web Addresses/Community";
    case WebAddress::Downloads:
        return "Web Addresses/Downloads";
    case WebAddress::UpdateCheck:
        return "Web Addresses/UpdateCheck";
    case WebAddress::Hub:
        return "Web Addresses/Hub";
    }
    // Reached only by a value that is none of the enumerators, as each of them returns above.
    return {};
}

QUrl QVUXSettingsMgr::defaultWebAddress(WebAddress address)
{
    switch (address) {
    case WebAddress::Home:
        return QUrl("https://www.dorvane.example/");
    case WebAddress::Help:
        return QUrl("https://docs.dorvane.example/");
    case WebAddress::Support:
        return QUrl("https://www.dorvane.example/support");
    case WebAddress::Training:
        return QUrl("https://www.dorvane.example/training");
    case WebAddress::Community:
        return QUrl("https://community.dorvane.example/");
    case WebAddress::Downloads:
        return QUrl("https://www.dorvane.example");
    case WebAddress::UpdateCheck:
        return QUrl("https://updates.dorvane.example");
    case WebAddress::Hub:
        return {};
    }
    return {};
}

bool setVUXRecent(const QString &group, const QString &text)
{
    // An empty text is no entry: it counts as success and opens no store.
    if (text.isEmpty())
        return true;
    const auto settings = QVUXSettingsMgr::getVUXSettings();
    // Read and written in one turn, so that what another process adds at the same time stays.
    const bool stored = settings->update([&group, &text](QSettings &store) {
        // Work on the store passed in only. Opening another store of this file here, even through
        // QVUXSettingsMgr::value(), would wait for the lock that update() holds until this
        // callback returns.
        store.beginGroup(group);
        QStringList recent;
        for (const QString &key : store.childKeys())
            recent.append(store.value(key).toString());
        // With distinct entries the list keeps its length or grows by one, so the loop below
        // overwrites each old key. Adding b to a, b gives b, a; a new text on a full list makes 21
        // entries, of which the last is not written and so drops out.
        recent.removeAll(text);
        recent.prepend(text);
        for (int i = 0; i < std::min(recent.size(), kRecentListLength); ++i)
            store.setValue(QString::asprintf("File%02d", i), recent[i]);
        store.endGroup();
    });
    if (!stored)
        logUnwritten(*settings, group);
    return stored;
}

QStringList getVUXRecent(const QString &group)
{
    const auto settings = QVUXSettingsMgr::getVUXSettings();
    // Keys are listed and read relative to the group, which stays open because the store ends with
    // this function.
    settings->beginGroup(group);
    QStringList recent;
    for (const QString &key : settings->childKeys())
        recent.append(settings->value(key).toString());
    return recent;
}

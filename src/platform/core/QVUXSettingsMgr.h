#pragma once

#include "platform/core/BookmarkPalette.h"
#include "vuxplatform_export.h"

#include "platform/core/QVUXSettings.h"

#include <QStringList>
#include <QUrl>

#include <memory>

/// The two settings stores, the product's and the authoring application's, under the user's
/// configuration folder. Both are safe to use from several processes and threads at once.
class VUXPLATFORM_EXPORT QVUXSettingsMgr
{
public:
    QVUXSettingsMgr() = delete;

    static std::unique_ptr<QVUXSettings> getVUXSettings();
    static std::unique_ptr<QVUXSettings> getLoomhallSettings();

    // Single keys of the product's store.
    static QVariant value(const QString &key, const QVariant &fallback = {});
    /// Writes the value to the file at once. False, and a line in the log, when that failed.
    static bool setValue(const QString &key, const QVariant &value);
    static bool GetSettingBool(const QString &key, bool fallback);

    static bool GetLogDebugInformation();
    static bool GetLogTimestampInformation();
    static bool GetDataAwareEnabled();
    static bool GetRunWithFeatureCaching();
    static bool GetInternalDorvaneDeveloperMode();
    /// The interpreter that translations use, in the stored form of the Translation options page:
    /// "38", "2or3", "37", "36", "27" or a partner platform's tag.
    static QString GetPreferredPythonVersionForOptions();

    /// The maker's addresses. Each is the setting "Web Addresses/<enumerator>"; the hub's has no
    /// default, so it is empty until someone sets it.
    enum class WebAddress { Home, Help, Support, Training, Community, Downloads, UpdateCheck, Hub };
    static QUrl webAddress(WebAddress address);
    /// What webAddress() gives while the setting is absent.
    static QUrl defaultWebAddress(WebAddress address);
    /// The setting's key, such as "Web Addresses/Help".
    static QString webAddressKey(WebAddress address);

    // The authoring application's appearance. Palettes ship as JSON files in the home folder's
    // res/lmhpalettes/, named after them; "Custom" is the user's own, kept in the product's store.
    static bool DarkMode();
    /// Empty when there is no such palette or it cannot be read.
    static QList<PaletteColor> GetBookmarkPalette(const QString &name);
    static QString ToJsonPalette(const QList<PaletteColor> &colors);
    /// With @p strict, a colour that cannot be read rejects the whole text; otherwise it is left
    /// out. Empty for a text that holds no palette.
    static QList<PaletteColor> FromJsonPalette(const QByteArray &json, bool strict);
    /// The stored connection styles, or the default ones.
    static QList<QVUXLinkStyle> GetLinkStyles();
    static QList<QVUXLinkStyle> GetDefaultLinkStyles();
    /// The style of ordinary connections, always the first.
    static QVUXLinkStyle GetDefaultLinkStyle();
    static QString ToJsonLinkStyles(const QList<QVUXLinkStyle> &styles);
    static QList<QVUXLinkStyle> FromJsonLinkStyles(const QString &json);
};

/// Puts \a text first in the recent list \a group (see QVUXCore.h), which keeps twenty distinct
/// entries under the keys "File00", "File01"..., so that key order is newest first.
/// False, and a line in the log, when the list could not be written.
VUXPLATFORM_EXPORT bool setVUXRecent(const QString &group, const QString &text);
/// The recent list \a group, newest first.
VUXPLATFORM_EXPORT QStringList getVUXRecent(const QString &group);

/*
 * Converts bookmark palettes and connection styles between lists of structs and compact JSON, and
 * finds the stored ones. Palettes come from a JSON file or, for the user's own, from a setting;
 * connection styles come from a setting, with built-in ones as the fallback. Both readers share
 * arrayOf() and readColour(), which turn malformed input into an empty list or a rejected entry.
 * The writers leave out an unset dark colour, which the readers take as unset again.
 */
#include "platform/core/ColourText.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

// A palette is a few dozen colours; a larger file is no palette of ours.
constexpr qint64 kMaxPaletteFileSize = 1024 * 1024;

const QString kCustomPalette = QStringLiteral("Custom");
const QString kCustomPaletteKey = QStringLiteral("Custom Bookmark Palette");
const QString kLinkStylesKey = QStringLiteral("Link Styles");

QString colourText(const QVUXColourI &colour)
{
    return QVUXColorIToQString(colour, {}, {.withAlpha = true});
}

/// The colour of @p text, or nothing when the text is there but holds no colour.
std::optional<QVUXColourI> readColour(const QJsonValue &text)
{
    // Three outcomes: a default colour for a missing or empty text, nothing for an unreadable one,
    // else the colour. A JSON value that is no string, such as 5, yields an empty text here and so
    // counts as missing.
    if (text.isUndefined() || text.toString().isEmpty())
        return QVUXColourI{};
    // The conversion's default colour is taken as its sign of failure, so a text that yields just
    // that colour is rejected as well.
    const QVUXColourI colour = QVUXStringToQVUXColorI(text.toString());
    if (colour == QVUXColourI{})
        return std::nullopt;
    return colour;
}

QJsonArray arrayOf(const QByteArray &json, const QString &member)
{
    // No step needs a check of its own: text that is not JSON gives a null document, which has an
    // empty object, whose missing member gives an empty array.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    return document.object().value(member).toArray();
}

QVUXColourI rgb(int red, int green, int blue)
{
    QVUXColourI colour;
    colour.first = red;
    colour.second = green;
    colour.third = blue;
    return colour;
}

} // namespace

bool QVUXSettingsMgr::DarkMode()
{
    return QVUXResourceManager::darkMode();
}

QList<PaletteColor> QVUXSettingsMgr::GetBookmarkPalette(const QString &name)
{
    // Decided before the name is used for a path, so a file called Custom.json is never read.
    // Without a stored palette the empty text gives an empty list.
    if (name == kCustomPalette)
        return FromJsonPalette(value(kCustomPaletteKey).toString().toUtf8(), false);
    // The name goes straight into the path, so one such as "../x" would otherwise lead out of the
    // palette folder.
    if (name.isEmpty() || name.contains('/') || name.startsWith('.'))
        return {};
    // No separator is added after the home path, so it has to end in a slash.
    QFile file(QVUXVuxHome() + "res/lmhpalettes/" + name + ".json");
    // A file that does not exist has size 0 and fails at open(). The read is bounded too, in case
    // the file grows after its size was taken.
    if (file.size() > kMaxPaletteFileSize || !file.open(QIODevice::ReadOnly))
        return {};
    return FromJsonPalette(file.read(kMaxPaletteFileSize), false);
}

QString QVUXSettingsMgr::ToJsonPalette(const QList<PaletteColor> &colors)
{
    QJsonArray list;
    for (const PaletteColor &color : colors) {
        QJsonObject entry{
            {"name", color.name}, {"light", colourText(color.light)}, {"default", color.isDefault}};
        if (color.dark != QVUXColourI{})
            entry.insert("dark", colourText(color.dark));
        list.append(entry);
    }
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"colors", list}}).toJson(QJsonDocument::Compact));
}

QList<PaletteColor> QVUXSettingsMgr::FromJsonPalette(const QByteArray &json, bool strict)
{
    QList<PaletteColor> colors;
    for (const QJsonValue item : arrayOf(json, "colors")) {
        const QJsonObject entry = item.toObject();
        const std::optional<QVUXColourI> light = readColour(entry.value("light"));
        const std::optional<QVUXColourI> dark = readColour(entry.value("dark"));
        // The light colour is required, while the dark one may be missing but not unreadable. The
        // test of light has to come before its value is used. Of three entries whose second has an
        // unreadable dark colour, a strict call returns none, dropping the first as well, and a
        // lenient one returns two.
        if (!item.isObject() || !light || *light == QVUXColourI{} || !dark) {
            if (strict)
                return {};
            continue;
        }
        // An entry without "default" counts as a default one, and one without a name gets an empty
        // name.
        colors.append(
            {entry.value("default").toBool(true), entry.value("name").toString(), *light, *dark});
    }
    return colors;
}

QList<QVUXLinkStyle> QVUXSettingsMgr::GetLinkStyles()
{
    const QList<QVUXLinkStyle> stored = FromJsonLinkStyles(value(kLinkStylesKey).toString());
    // A stored list without a single usable style counts as absent, so callers get at least the
    // built-in ones.
    return stored.isEmpty() ? GetDefaultLinkStyles() : stored;
}

QVUXLinkStyle QVUXSettingsMgr::GetDefaultLinkStyle()
{
    return {"Default", rgb(0, 0, 0), rgb(240, 240, 240), "SolidLine", "Normal"};
}

QList<QVUXLinkStyle> QVUXSettingsMgr::GetDefaultLinkStyles()
{
    return {GetDefaultLinkStyle(),
            {"Rejected Features", rgb(200, 60, 60), rgb(235, 110, 110), "DashLine", "Normal"},
            {"Parameter Links", rgb(60, 110, 200), rgb(120, 170, 240), "DotLine", "Normal"}};
}

QString QVUXSettingsMgr::ToJsonLinkStyles(const QList<QVUXLinkStyle> &styles)
{
    QJsonArray list;
    for (const QVUXLinkStyle &style : styles) {
        QJsonObject entry{{"name", style.name},
                          {"light", colourText(style.light)},
                          {"lineType", style.lineType},
                          {"width", style.width}};
        if (style.dark != QVUXColourI{})
            entry.insert("dark", colourText(style.dark));
        list.append(entry);
    }
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"styles", list}}).toJson(QJsonDocument::Compact));
}

QList<QVUXLinkStyle> QVUXSettingsMgr::FromJsonLinkStyles(const QString &json)
{
    QList<QVUXLinkStyle> styles;
    for (const QJsonValue item : arrayOf(json.toUtf8(), "styles")) {
        const QJsonObject entry = item.toObject();
        const std::optional<QVUXColourI> light = readColour(entry.value("light"));
        const std::optional<QVUXColourI> dark = readColour(entry.value("dark"));
        // There is no strict mode here: an entry that fails the palette's colour rules is left out
        // and the rest are kept.
        if (!item.isObject() || !light || *light == QVUXColourI{} || !dark)
            continue;
        // The line type and width are passed on as text without a check; the defaults apply only
        // where the member is missing or no string.
        styles.append({entry.value("name").toString(), *light, *dark,
                       entry.value("lineType").toString("SolidLine"),
                       entry.value("width").toString("Normal")});
    }
    return styles;
}

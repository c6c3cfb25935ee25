/*
 * Converts between a font and a comma-separated text, in which the family comes first and the
 * size, if present, second.
 */
#include "platform/widgets/pickers/FontText.h"

#include "platform/core/Lists.h"

#include <cmath>

QFont QVUXStringToFont(const QString &text, const QFont &defaultFont)
{
    QStringList fields = QVUXStringToList(text, ",");
    for (QString &field : fields)
        field = field.trimmed();
    // Without a family the whole text is set aside, including any size or style in it.
    if (fields.value(0).isEmpty())
        return defaultFont;

    QFont font = defaultFont;
    font.setFamily(fields.takeFirst());
    // In "Arial,BOLD" the second field reads as 0, so the default size stays.
    if (const double size = fields.value(0).toDouble(); size > 0 && std::isfinite(size))
        font.setPointSizeF(size);
    font.setBold(fields.contains("BOLD", Qt::CaseInsensitive));
    font.setItalic(fields.contains("ITALIC", Qt::CaseInsensitive));
    font.setStrikeOut(fields.contains("STRIKEOUT", Qt::CaseInsensitive));
    font.setUnderline(fields.contains("UNDERLINE", Qt::CaseInsensitive));
    return font;
}

QString QVUXFontToString(const QFont &font, const ui::param::def::FontSettings &settings)
{
    QStringList fields = {font.family()};
    // A font sized in pixels has a point size of -1, which QVUXStringToFont() passes over.
    if (settings.includeSize)
        fields << QString::number(font.pointSizeF());
    if (settings.includeStyle && font.bold())
        fields << "BOLD";
    if (settings.includeStyle && font.italic())
        fields << "ITALIC";
    if (settings.includeEffects && font.strikeOut())
        fields << "STRIKEOUT";
    if (settings.includeEffects && font.underline())
        fields << "UNDERLINE";
    return QVUXListToString(fields, ",");
}

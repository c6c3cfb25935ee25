#include "platform/widgets/codeeditor/lexers/QVUXLexer.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXThemeSettings.h"

namespace {

QColor themed(QRgb onLight, QRgb onDark)
{
    return QVUXResourceManager::darkMode() ? onDark : onLight;
}

} // namespace

QColor QVUXLexer::styleColor(Style style)
{
    switch (style) {
    case Style::Function:
    case Style::Keyword:
        return themed(0x0057ae, 0x6cb6ff);
    case Style::Attribute:
        return themed(0x006e28, 0x6fcf7f);
    case Style::Parameter:
        return themed(0x8a3ba8, 0xd2a8ff);
    case Style::UnknownName:
    case Style::MismatchedBracket:
    case Style::MisplacedKeyword:
        return QVUXThemeSettings::logPenColor(QVUXLogLevel::Error);
    case Style::Text:
    case Style::Bracket:
        break;
    }
    return {};
}

bool QVUXLexer::isError(Style style)
{
    return style == Style::UnknownName || style == Style::MismatchedBracket
           || style == Style::MisplacedKeyword;
}

#include "platform/core/Qapt.h"

#include "platform/core/Lists.h"
#include "platform/core/QaptCodec.h"

#include <algorithm>

using namespace qapt;

QString QVUXQaptEncode(const QString &text)
{
    QString encoded;
    encoded.reserve(text.size());
    for (const QChar c : text) {
        const auto *token = c.isLetterOrNumber()
                                ? std::end(kTokens)
                                : std::ranges::find(kTokens, c.unicode(), &Token::character);
        if (token != std::end(kTokens))
            encoded.append('<').append(token->name).append('>');
        else if (needsNumber(c))
            encoded += QString::asprintf("<u%0*x>", kHexDigits, c.unicode());
        else
            encoded += c;
    }
    return encoded;
}

QString QVUXQaptDecode(const QString &text)
{
    return qapt::decode(text);
}

QString QVUXListToQaptEncodedPartsString(const QStringList &items, const QString &separator)
{
    QStringList parts = items;
    std::ranges::transform(parts, parts.begin(), QVUXQaptEncode);
    return QVUXListToString(parts, separator);
}

QStringList QVUXStringToQaptDecodedPartsList(const QString &text, const QString &separator)
{
    QStringList items = QVUXStringToList(text, separator);
    std::ranges::transform(items, items.begin(), QVUXQaptDecode);
    return items;
}

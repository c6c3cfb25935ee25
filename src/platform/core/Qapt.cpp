/*
 * Applies the inline codec to single texts and, item by item, to lists.
 */
#include "platform/core/Qapt.h"

#include "platform/core/Lists.h"
#include "platform/core/QaptCodec.h"

#include <algorithm>

using namespace qapt;

QString QVUXQaptEncode(const QString &text)
{
    return qapt::encode(text);
}

QString QVUXQaptDecode(const QString &text)
{
    return qapt::decode(text);
}

QString QVUXListToQaptEncodedPartsString(const QStringList &items, const QString &separator)
{
    QStringList parts = items;
    std::ranges::transform(parts, parts.begin(), QVUXQaptEncode);
    // Encoding comes before joining: with "," as separator, "a,b" goes in as "a<comma>b", so its
    // own comma cannot be taken for a separator.
    return QVUXListToString(parts, separator);
}

QStringList QVUXStringToQaptDecodedPartsList(const QString &text, const QString &separator)
{
    QStringList items = QVUXStringToList(text, separator);
    std::ranges::transform(items, items.begin(), QVUXQaptDecode);
    return items;
}

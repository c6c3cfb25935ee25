/*
 * Feeds arbitrary text to the encoders and list functions and aborts when a round trip does not
 * give back the text or list it began with.
 */
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    // Splitting at \1 lets the input choose items that contain the separators tried below.
    const QStringList items = text.split('\1');

    require(QVUXQaptDecode(QVUXQaptEncode(text)) == text);
    // Decoding may shorten a text but not lengthen it.
    require(QVUXQaptDecode(text).size() <= text.size());
    require(QVUXDeQuotifyString(QVUXQuotifyString(text, QVUXQuoting::WhenNeeded)) == text);
    // Two strings cannot each come before the other; sorting relies on that.
    require(!QVUXNaturalStringCompare(items.first(), items.last())
            || !QVUXNaturalStringCompare(items.last(), items.first()));

    for (const QString &separator : QStringList{",", " ", "%%"}) {
        for (const QStringList &list : {items, QVUXStringToList(text, separator)}) {
            require(QVUXStringToList(QVUXListToString(list, separator), separator) == list);
            const QString encoded = QVUXListToQaptEncodedPartsString(list, separator);
            require(QVUXStringToQaptDecodedPartsList(encoded, separator) == list);
        }
    }
    return 0;
}

#include "platform/schema/VUXObjFormat.h"

#include "platform/core/Lists.h"
#include "platform/core/Strings.h"

VUXObjFormat::VUXObjFormat(const QHash<QString, QString> &info)
    : format_(info.value(kNameKey))
    , isSource_(QVUXStringToBoolean(info.value(kSourceKey)))
    , dataTypeMgr_(QVUXStringToList(info.value(kTypeMapKey), ","))
{
    const QString list =
        isSource_ ? info.value(kReaderAttributesKey) : info.value(kWriterAttributesKey);
    const QStringList namesAndTypes = QVUXStringToList(list, ",");
    attributeTypes_ = QVUXNameValuePairStringListToDict(namesAndTypes);
    for (int i = 0; i + 1 < namesAndTypes.size(); i += 2)
        attributeNames_ << namesAndTypes[i];
}

#include "platform/schema/VUXGeomTypeMgr.h"

VUXGeomTypeMgr::VUXGeomTypeMgr(const QStringList &typeMap)
{
    for (int i = 0; i + 1 < typeMap.size(); i += 2) {
        formatNames_ << typeMap[i];
        genericNames_ << typeMap[i + 1];
        if (!distinctNames_.contains(typeMap[i]))
            distinctNames_ << typeMap[i];
    }
}

bool VUXGeomTypeMgr::advanceIterator()
{
    if (position_ >= distinctNames_.size()) {
        current_.clear();
        return false;
    }
    current_ = distinctNames_.at(position_++);
    return true;
}

QString VUXGeomTypeMgr::makeGeneric(const QString &formatName) const
{
    const int index = formatNames_.indexOf(formatName);
    return index < 0 ? QString() : genericNames_.at(index);
}

QString VUXGeomTypeMgr::makeFormatSpecific(const QString &generic) const
{
    const int index = genericNames_.indexOf(generic);
    return index < 0 ? QString() : formatNames_.at(index);
}

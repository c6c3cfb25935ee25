/*
 * Keeps a format's geometry names and their generic counterparts in two lists of equal length, so
 * that a name found at some index in one is translated by the entry at the same index in the
 * other, the first match winning among duplicates.
 */
#include "platform/schema/VUXGeomTypeMgr.h"

VUXGeomTypeMgr::VUXGeomTypeMgr(const QStringList &typeMap)
{
    // A last name without a partner is dropped, which keeps both lists in step.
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

// Tries candidates in order of preference: vux_multipolygon falls back to vux_polygon and then to
// vux_collection. The multi prefix is tested first because such names also begin with the single
// one.
QString VUXGeomTypeMgr::formatNameHolding(const QString &generic) const
{
    static const QString kMulti = QStringLiteral("vux_multi");
    static const QString kSingle = QStringLiteral("vux_");
    if (generic.isEmpty())
        return {};
    QStringList candidates{generic};
    if (generic.startsWith(kMulti))
        candidates << kSingle + generic.mid(kMulti.size());
    else if (generic.startsWith(kSingle) && generic != "vux_no_geom" && generic != "vux_collection")
        candidates << kMulti + generic.mid(kSingle.size());
    if (generic != "vux_no_geom")
        candidates << QStringLiteral("vux_collection");
    for (const QString &candidate : std::as_const(candidates)) {
        if (const QString name = makeFormatSpecific(candidate); !name.isEmpty())
            return name;
    }
    return {};
}

/*
 * Describes a layer's fields and turns the fields of its features into JSON. AttributeFields
 * resolves the wanted names to field indexes once, and attributeValues() then uses these for each
 * feature without searching by name. The indexes therefore fit only features with the same field
 * order as that layer. A name that is no field gets -1 and is tried as an attribute derived from
 * the feature or the dataset's path.
 */
#include "vux/worker/Attributes.h"

#include <QFileInfo>
#include <QHash>

#include <ogrsf_frmts.h>

#include <algorithm>

namespace vuxworker {
namespace {

QString genericType(const OGRFieldDefn &field)
{
    // OGR gives 0 for a field without a set width. A real of width 10 and precision 2 becomes
    // "vux_decimal(10,2)", whatever its subtype, and text without a width becomes "vux_buffer".
    const int width = field.GetWidth();
    switch (field.GetType()) {
    case OFTInteger:
        if (field.GetSubType() == OFSTBoolean)
            return "vux_boolean";
        return field.GetSubType() == OFSTInt16 ? QString("vux_int16") : QString("vux_int32");
    case OFTInteger64:
        return "vux_int64";
    case OFTReal:
        if (width > 0)
            return QString("vux_decimal(%1,%2)").arg(width).arg(field.GetPrecision());
        return field.GetSubType() == OFSTFloat32 ? QString("vux_real32") : QString("vux_real64");
    case OFTDate:
        return "vux_date";
    case OFTTime:
        return "vux_time";
    case OFTDateTime:
        return "vux_datetime";
    case OFTBinary:
        return "vux_binary";
    default:
        return width > 0 ? QString("vux_varchar(%1)").arg(width) : QString("vux_buffer");
    }
}

/// Dates and times are digits only, as everywhere in the product.
QString dateTimeText(const OGRFeature &feature, int index, OGRFieldType type)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, zone = 0;
    feature.GetFieldAsDateTime(index, &year, &month, &day, &hour, &minute, &second, &zone);
    // Padding keeps the length fixed: 5 March 2024, 07:08:09 gives "20240305" and "070809", joined
    // for a date with time. The zone does not enter the text.
    const QString date = QString::asprintf("%04d%02d%02d", year, month, day);
    const QString time = QString::asprintf("%02d%02d%02d", hour, minute, second);
    if (type == OFTDateTime)
        return date + time;
    return type == OFTDate ? date : time;
}

// Unset and null stay apart: undefined leaves the key out of the object, while null keeps it.
// Everything else becomes text, numbers included.
QJsonValue fieldValue(const OGRFeature &feature, int index)
{
    if (!feature.IsFieldSet(index))
        return QJsonValue::Undefined;
    if (feature.IsFieldNull(index))
        return QJsonValue::Null;
    const OGRFieldType type = feature.GetFieldDefnRef(index)->GetType();
    if (type == OFTDate || type == OFTTime || type == OFTDateTime)
        return dateTimeText(feature, index, type);
    return QString::fromUtf8(feature.GetFieldAsString(index));
}

// Reached only for names that are no field, so a real field of the same name wins.
QJsonValue formatAttributeValue(const OGRFeature &feature, const QString &name,
                                const QString &dataset)
{
    if (name == "vux_feature_type")
        return QString::fromUtf8(feature.GetDefnRef()->GetName());
    if (name == "vux_feature_id")
        return QString::number(feature.GetFID());
    // Only the last suffix goes: "roads.north.shp" gives "roads.north".
    if (name == "vux_basename")
        return QFileInfo(dataset).completeBaseName();
    // "POINT" becomes "point"; a feature without geometry falls through to undefined.
    if (name == "vux_geometry_type" && feature.GetGeometryRef())
        return QString::fromUtf8(feature.GetGeometryRef()->getGeometryName()).toLower();
    return QJsonValue::Undefined;
}

} // namespace

// The position in the list is the field's index, which attributeTypes() and AttributeFields rely
// on.
QStringList attributeNames(OGRLayer &layer)
{
    const OGRFeatureDefn *definition = layer.GetLayerDefn();
    QStringList names;
    for (int i = 0; i < definition->GetFieldCount(); ++i)
        names << QString::fromUtf8(definition->GetFieldDefn(i)->GetNameRef());
    return names;
}

QJsonObject attributeTypes(OGRLayer &layer)
{
    const QStringList names = attributeNames(layer);
    QJsonObject types;
    for (int i = 0; i < names.size(); ++i)
        types.insert(names[i], genericType(*layer.GetLayerDefn()->GetFieldDefn(i)));
    return types;
}

AttributeFields::AttributeFields(OGRLayer &layer, const QStringList &names)
{
    // Of two fields of one name the first counts, as GDAL's own look-up finds it.
    const QStringList layerNames = attributeNames(layer);
    QHash<QString, int> indexOf;
    indexOf.reserve(layerNames.size());
    // Going backwards lets the first field overwrite later ones: for a, b, a the index of "a" is
    // set to 2, then to 0.
    for (int i = int(layerNames.size()) - 1; i >= 0; --i)
        indexOf.insert(layerNames[i], i);
    fields.reserve(size_t(names.size()));
    for (const QString &name : names)
        fields.emplace_back(name, indexOf.value(name, -1));
    // A JSON object keeps its keys sorted: taken in that order, each goes in at the end.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
}

QJsonObject attributeValues(const OGRFeature &feature, const AttributeFields &fields,
                            const QString &dataset)
{
    QJsonObject values;
    for (const auto &[name, index] : fields.fields) {
        // Inserting an undefined value adds no key, so names that lead to nothing are absent from
        // the result.
        values.insert(name, index >= 0 ? fieldValue(feature, index)
                                       : formatAttributeValue(feature, name, dataset));
    }
    return values;
}

} // namespace vuxworker

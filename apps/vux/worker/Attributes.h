#pragma once

#include <QJsonObject>
#include <QStringList>

#include <utility>
#include <vector>

class OGRFeature;
class OGRLayer;

namespace vuxworker {

QStringList attributeNames(OGRLayer &layer);

/// The generic type of each attribute, by name.
QJsonObject attributeTypes(OGRLayer &layer);

/// The named attributes of a layer's features, looked up once for all its features: each name
/// with its field, or -1 for a format attribute, in the order in which a JSON object keeps them.
struct AttributeFields
{
    AttributeFields(OGRLayer &layer, const QStringList &names);

    std::vector<std::pair<QString, int>> fields;
};

/// The values, as text or null, of those named attributes that the feature has. The names may be
/// those of format attributes.
QJsonObject attributeValues(const OGRFeature &feature, const AttributeFields &fields,
                            const QString &dataset);

} // namespace vuxworker

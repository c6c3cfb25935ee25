#pragma once

#include <QJsonObject>
#include <QStringList>

class OGRFeature;
class OGRLayer;

namespace vuxworker {

QStringList attributeNames(OGRLayer &layer);

/// The generic type of each attribute, by name.
QJsonObject attributeTypes(OGRLayer &layer);

/// The values, as text or null, of those named attributes that the feature has. The names may be
/// those of format attributes.
QJsonObject attributeValues(const OGRFeature &feature, const QStringList &names,
                            const QString &dataset);

} // namespace vuxworker

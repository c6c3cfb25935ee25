#pragma once

#include "vuxprompter_export.h"

#include <QMap>
#include <QStringList>

/// The CSV reader's SCHEMA setting: attributes joined by ";", each its name, its type and "YES" or
/// "NO" for whether it is read, every part Qapt-encoded and the three joined by ",".
namespace csv2schema {

struct Attribute
{
    QString name;
    QString type;
    bool isRead = true;
};

/// The attributes of the entries that have exactly three parts; other entries are no attribute.
/// The read flag is "YES" exactly.
VUXPROMPTER_EXPORT QList<Attribute> attributes(const QString &schema);

VUXPROMPTER_EXPORT QString entry(const Attribute &attribute);
VUXPROMPTER_EXPORT QString join(const QList<Attribute> &attributes);

/// The names of the entries of three or more parts; with \a readOnly, of those whose flag contains
/// "YES" in any case.
VUXPROMPTER_EXPORT QStringList names(const QString &schema, bool readOnly);

/// The schema after a scan found \a scannedNames with their Qapt-encoded types: attributes the
/// text already has keep their entry, the later one of a name counting; new ones are read; those
/// the file lost are gone.
VUXPROMPTER_EXPORT QString merged(const QString &schema, const QStringList &scannedNames,
                                  const QMap<QString, QString> &scannedTypes);

/// The reader's geometry settings for columns that GDAL's CSV driver takes for geometry: a "WKT"
/// column gives WKT_FIELD, columns "x" and "y", or "lon" and "lat", give X_FIELD and Y_FIELD.
/// Names count in any case. Empty where no column fits.
VUXPROMPTER_EXPORT QMap<QString, QString> geometryFields(const QStringList &names);

} // namespace csv2schema

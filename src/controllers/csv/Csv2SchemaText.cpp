/*
 * Reads and writes the schema text of a CSV file, such as "id,int,YES;note,text,NO", where each
 * entry holds a name, a type and whether the column is read. The parts of an entry are encoded on
 * writing and decoded on reading, so callers work with plain names. A fresh scan can be merged
 * into an existing schema without losing the user's choices. Likely geometry columns are found
 * from the names alone.
 */
#include "controllers/csv/Csv2SchemaText.h"

#include "platform/core/Qapt.h"

#include <QHash>

namespace csv2schema {
namespace {

// Schemas are split at this separator before any part is decoded, so it must not appear unencoded
// within a part.
constexpr char kEntrySeparator[] = ";";
constexpr char kPartSeparator[] = ",";
constexpr char kRead[] = "YES";
constexpr char kNotRead[] = "NO";

QStringList parts(const QString &entry)
{
    return QVUXStringToQaptDecodedPartsList(entry, kPartSeparator);
}

} // namespace

// Entries without exactly three parts are skipped, and only an exact "YES" counts as read.
QList<Attribute> attributes(const QString &schema)
{
    QList<Attribute> found;
    for (const QString &piece : schema.split(kEntrySeparator)) {
        const QStringList p = parts(piece);
        if (p.size() == 3)
            found.append({p[0], p[1], p[2] == kRead});
    }
    return found;
}

QString entry(const Attribute &attribute)
{
    const QStringList parts{attribute.name, attribute.type,
                            QString::fromLatin1(attribute.isRead ? kRead : kNotRead)};
    return QVUXListToQaptEncodedPartsString(parts, kPartSeparator);
}

QString join(const QList<Attribute> &attributes)
{
    QStringList entries;
    for (const Attribute &attribute : attributes)
        entries << entry(attribute);
    return entries.join(kEntrySeparator);
}

// More lenient than attributes(): extra parts are allowed, and with readOnly the flag need only
// contain "yes" in any case.
QStringList names(const QString &schema, bool readOnly)
{
    QStringList found;
    for (const QString &piece : schema.split(kEntrySeparator)) {
        const QStringList p = parts(piece);
        if (p.size() >= 3 && (!readOnly || p[2].contains(kRead, Qt::CaseInsensitive)))
            found << p[0];
    }
    return found;
}

// The scan decides which columns remain and their order; known ones keep their entry unchanged.
// Merging "a,int,NO;b,text,YES" with a scan of c and a gives a new entry for c, marked YES, then
// "a,int,NO", while b is dropped.
QString merged(const QString &schema, const QStringList &scannedNames,
               const QMap<QString, QString> &scannedTypes)
{
    QHash<QString, QString> kept;
    for (const QString &piece : schema.split(kEntrySeparator)) {
        const QStringList p = parts(piece);
        if (p.size() >= 3)
            kept.insert(p[0], piece);
    }
    QStringList entries;
    for (const QString &name : scannedNames) {
        // Scanned types arrive encoded and are decoded first, because entry() encodes them again.
        entries << kept.value(name, entry({name, QVUXQaptDecode(scannedTypes.value(name)), true}));
    }
    return entries.join(kEntrySeparator);
}

// Matches names in any case but returns them as spelled. WKT wins over coordinate pairs, and a
// pair needs both halves: "x", "Lon" and "LAT" give Lon and LAT.
QMap<QString, QString> geometryFields(const QStringList &names)
{
    const auto named = [&](const QString &wanted) {
        for (const QString &name : names) {
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                return name;
        }
        return QString();
    };
    if (const QString wkt = named("WKT"); !wkt.isEmpty())
        return {{"WKT_FIELD", wkt}};
    for (const auto &[x, y] :
         {std::pair{"x", "y"}, std::pair{"lon", "lat"}, std::pair{"longitude", "latitude"}}) {
        const QString xName = named(QString::fromLatin1(x));
        const QString yName = named(QString::fromLatin1(y));
        if (!xName.isEmpty() && !yName.isEmpty())
            return {{"X_FIELD", xName}, {"Y_FIELD", yName}};
    }
    return {};
}

} // namespace csv2schema

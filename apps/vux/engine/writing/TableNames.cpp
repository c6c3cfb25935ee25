#include "vux/engine/writing/TableNames.h"

#include "platform/core/Qapt.h"
#include "platform/schema/VUXObjFormat.h"
#include "vux/engine/EngineError.h"
#include "vux/gdal/DriverRules.h"

namespace vuxengine {
namespace {

/// PostgreSQL keeps this many bytes of a name and drops the rest without a word.
constexpr int kPostgresNameBytes = 63;

bool writesSql(const vuxgdal::DriverRules &writer)
{
    return writer.driver() == "PostgreSQL" || writer.driver() == "PGDump";
}

/// The characters that no name of PostgreSQL's writers may hold. GDAL quotes names, but not each
/// place where it writes one; and a dump reads its text with backslashes as escapes.
QString sqlInvalidCharacters(const QString &format)
{
    return VUXObjFormat::create(format, FormatDirection::Writer)->featureTypeInvalidChars()
           + "\\\"'.";
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

/// The longest start of \a name whose UTF-8 has at most \a bytes, ending after a whole character.
QString cutToBytes(const QString &name, int bytes)
{
    QString cut;
    int used = 0;
    for (const uint c : name.toUcs4()) {
        const QString character = QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
        used += int(character.toUtf8().size());
        if (used > bytes)
            break;
        cut += character;
    }
    return cut;
}

} // namespace

TableNames::TableNames(const vuxgdal::DriverRules &writer, const QString &format,
                       bool schemasInNames)
{
    const auto rules = VUXObjFormat::create(format, FormatDirection::Writer);
    invalid_ = rules->featureTypeInvalidChars() + "/\\";
    invalidFirst_ = QVUXQaptDecode(rules->property("FEATURE_TYPE_INVALID_FIRST_CHARS"));
    reservedPrefixes_ =
        rules->property("FEATURE_TYPE_RESERVED_PREFIXES").split(',', Qt::SkipEmptyParts);
    maxLength_ = rules->featureTypeMaxLength();
    if (!writesSql(writer))
        return;

    invalid_ = sqlInvalidCharacters(format);
    countsBytes_ = true;
    schemasInNames_ = schemasInNames;
    // GDAL names a table's key "<table>_pk" and its spatial index "<table>_<geometry>_geom_idx".
    // Cut at PostgreSQL's limit, either could be the table's name or each other's. The room is
    // kept without an index too, so that a table keeps its name when one is asked for later.
    QString geometry = "geom";
    for (const auto &[option, value] : writer.options("LAYER_OPTION")) {
        if (option == "GEOMETRY_NAME")
            geometry = value;
    }
    const int derived = std::max(int(QByteArray("_pk").size()),
                                 int(('_' + geometry + "_geom_idx").toUtf8().size()));
    maxLength_ = std::max(1, std::min(maxLength_ > 0 ? maxLength_ : kPostgresNameBytes,
                                      kPostgresNameBytes - derived));
}

QString TableNames::nameOf(const QString &featureType)
{
    const QString key = featureType.toCaseFolded();
    if (const auto given = given_.constFind(key); given != given_.cend())
        return *given;

    QString name;
    if (schemasInNames_ && featureType.contains('.')) {
        // A schema's name derives none, so it has the whole limit.
        QString schema;
        for (const QChar c : featureType.section('.', 0, 0))
            schema += invalid_.contains(c) || isControl(c) ? QChar('_') : c;
        const QString qualifier = cutToBytes(schema, kPostgresNameBytes) + '.';
        name = qualifier + numbered(fit(featureType.section('.', 1)), qualifier);
    } else {
        name = numbered(fit(featureType));
    }
    take(name);
    return given_[key] = name;
}

QString TableNames::fit(const QString &name) const
{
    QString legal;
    legal.reserve(name.size());
    for (const QChar c : name)
        legal += invalid_.contains(c) || isControl(c) ? QChar('_') : c;
    if (!legal.isEmpty() && invalidFirst_.contains(legal[0]))
        legal[0] = '_';
    for (const QString &prefix : reservedPrefixes_) {
        if (legal.startsWith(prefix))
            legal.prepend('_');
    }
    if (maxLength_ <= 0)
        return legal;
    return countsBytes_ ? cutToBytes(legal, maxLength_) : legal.left(maxLength_);
}

QString TableNames::numbered(const QString &name, const QString &qualifier) const
{
    if (name.isEmpty() || !taken_.contains((qualifier + name).toCaseFolded()))
        return name;
    for (int number = 1;; ++number) {
        const QString suffix = '_' + QString::number(number);
        QString stem = name;
        if (maxLength_ > 0) {
            const int room =
                maxLength_ - int(countsBytes_ ? suffix.toUtf8().size() : suffix.size());
            stem = countsBytes_ ? cutToBytes(name, room) : name.left(room);
        }
        if (!taken_.contains((qualifier + stem + suffix).toCaseFolded()))
            return stem + suffix;
    }
}

void TableNames::checkIdentifier(const QString &value, const QString &kind, bool isSchema)
{
    // What would end GDAL's quotes or literals, or, for a schema, split the name that it qualifies.
    const QString unsafe = isSchema ? QString("'\"\\.") : QString("'\"\\");
    const bool fits =
        value.toUtf8().size() <= kPostgresNameBytes
        && std::ranges::none_of(value, [&](QChar c) { return unsafe.contains(c) || isControl(c); });
    if (!fits) {
        throw EngineError(QString("'%1' cannot be the name of %2: such a name has at most %3 bytes "
                                  "and none of the characters %4, nor line breaks.")
                              .arg(value, kind)
                              .arg(kPostgresNameBytes)
                              .arg(unsafe));
    }
}

} // namespace vuxengine

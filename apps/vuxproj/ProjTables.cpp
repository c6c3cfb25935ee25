/*
 * Reads the lists of systems and transformations straight from PROJ's SQLite file over one
 * read-only connection. problem should be asked first, since forEachRow reports no errors and a
 * query that does not fit would just give no rows. systems loads the geodetic bases, collects the
 * rows, then sorts them and drops repeats in memory, while transformations takes its order from
 * the query. A Row and the bytes it returns belong to the current step of the statement, so
 * whatever is kept must be copied inside the visitor.
 */
#include "vuxproj/ProjTables.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

// The datum and ellipsoid of each geodetic system, on which the others are based.
constexpr char kBasesQuery[] = R"(
    SELECT g.auth_name, g.code, d.name, e.name FROM geodetic_crs g
    JOIN geodetic_datum d ON (d.auth_name, d.code) = (g.datum_auth_name, g.datum_code)
    JOIN ellipsoid e ON (e.auth_name, e.code) = (d.ellipsoid_auth_name, d.ellipsoid_code))";

// Each system with its first area of use, in no particular order; one with several areas comes
// once for each. Then the geodetic system that has its datum: a compound's is that of its
// horizontal part, which may be a projected system. A vertical system names its datum itself.
constexpr char kSystemsQuery[] = R"(
    SELECT c.auth_name, c.code, c.name, c.type, c.deprecated, a.description,
           c.auth_name, c.code, NULL
    FROM geodetic_crs c
    LEFT JOIN usage u ON (u.object_table_name, u.object_auth_name, u.object_code)
                         = ('geodetic_crs', c.auth_name, c.code)
    LEFT JOIN extent a ON (a.auth_name, a.code) = (u.extent_auth_name, u.extent_code)
    UNION ALL
    SELECT c.auth_name, c.code, c.name, 'projected', c.deprecated, a.description,
           c.geodetic_crs_auth_name, c.geodetic_crs_code, NULL
    FROM projected_crs c
    LEFT JOIN usage u ON (u.object_table_name, u.object_auth_name, u.object_code)
                         = ('projected_crs', c.auth_name, c.code)
    LEFT JOIN extent a ON (a.auth_name, a.code) = (u.extent_auth_name, u.extent_code)
    UNION ALL
    SELECT c.auth_name, c.code, c.name, 'vertical', c.deprecated, a.description,
           NULL, NULL, d.name
    FROM vertical_crs c
    LEFT JOIN usage u ON (u.object_table_name, u.object_auth_name, u.object_code)
                         = ('vertical_crs', c.auth_name, c.code)
    LEFT JOIN extent a ON (a.auth_name, a.code) = (u.extent_auth_name, u.extent_code)
    LEFT JOIN vertical_datum d ON (d.auth_name, d.code) = (c.datum_auth_name, c.datum_code)
    UNION ALL
    SELECT c.auth_name, c.code, c.name, 'compound', c.deprecated, a.description,
           coalesce(p.geodetic_crs_auth_name, c.horiz_crs_auth_name),
           coalesce(p.geodetic_crs_code, c.horiz_crs_code), NULL
    FROM compound_crs c
    LEFT JOIN usage u ON (u.object_table_name, u.object_auth_name, u.object_code)
                         = ('compound_crs', c.auth_name, c.code)
    LEFT JOIN extent a ON (a.auth_name, a.code) = (u.extent_auth_name, u.extent_code)
    LEFT JOIN projected_crs p ON (p.auth_name, p.code) = (c.horiz_crs_auth_name, c.horiz_crs_code))";

// Of the methods between two datums, only the general polynomials have no inverse.
constexpr char kTransformationsQuery[] = R"(
    SELECT o.auth_name, o.code, o.name, sd.name, td.name, o.method_name, o.description,
           o.table_name = 'concatenated_operation' AS multistep,
           ifnull(o.method_name NOT LIKE '%polynomial%' OR o.method_name LIKE 'Reversible%', 1)
    FROM coordinate_operation_view o
    JOIN geodetic_crs s ON (s.auth_name, s.code) = (o.source_crs_auth_name, o.source_crs_code)
    JOIN geodetic_crs t ON (t.auth_name, t.code) = (o.target_crs_auth_name, o.target_crs_code)
    JOIN geodetic_datum sd ON (sd.auth_name, sd.code) = (s.datum_auth_name, s.datum_code)
    JOIN geodetic_datum td ON (td.auth_name, td.code) = (t.datum_auth_name, t.datum_code)
    WHERE NOT o.deprecated
    ORDER BY multistep, o.auth_name, o.code)";

Statement prepare(sqlite3 *connection, const char *query)
{
    sqlite3_stmt *statement = nullptr;
    // On failure SQLite leaves the statement null, which callers can test; the reason stays with
    // the connection.
    sqlite3_prepare_v2(connection, query, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

sqlite3 *openReadOnly(const char *path)
{
    sqlite3 *connection = nullptr;
    // SQLite normally returns a handle even when opening fails, so the failure surfaces in
    // problem, at the first prepare. NOMUTEX leaves out SQLite's locking, so one thread at a time
    // may use the connection.
    sqlite3_open_v2(path, &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // Lets SQLite read up to 100,000,000 bytes of the file through mapped memory. This affects
    // speed alone, so the result is not checked.
    sqlite3_exec(connection, "PRAGMA mmap_size = 100000000", nullptr, nullptr, nullptr);
    return connection;
}

/// One copy of each text that many systems share, such as an area of use or a datum: reading it
/// once costs less than decoding it for every row, and the copies take no memory of their own.
class SharedTexts
{
public:
    // make is applied once to each distinct text, before it is stored; null stores the text as
    // read.
    explicit SharedTexts(QString (*make)(QString) = nullptr)
        : make_(make)
    {}

    QString operator()(std::string_view bytes)
    {
        // Looks up by view, so a hit allocates no std::string. This takes both the transparent
        // hash and std::equal_to<>.
        if (const auto found = texts_.find(bytes); found != texts_.end())
            return found->second;
        QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        // The key is the original bytes, not what make returned, and is copied because the view
        // ends with the row.
        return texts_.emplace(bytes, make_ ? make_(std::move(text)) : std::move(text))
            .first->second;
    }

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const
        {
            // The standard gives a string and a view of the same characters equal hashes, so keys
            // built from views are found again.
            return std::hash<std::string_view>()(bytes);
        }
    };

    QString (*const make_)(QString);
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> texts_;
};

} // namespace

// A view of the row on which the statement stands. It does not own the statement, and the next
// step changes what it reads.
class ProjTables::Row
{
public:
    explicit Row(sqlite3_stmt *statement)
        : statement_(statement)
    {}

    std::string_view bytes(int column) const
    {
        // The text must be fetched before its length, because fetching may convert the value, and
        // the length is that of the converted form. NULL gives an empty view.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement_, column));
        return {text ? text : "", std::size_t(sqlite3_column_bytes(statement_, column))};
    }
    QString text(int column) const
    {
        const std::string_view text = bytes(column);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    /// Whether the column holds a whole number; ask before reading it in any other way.
    bool isNumber(int column) const
    {
        // Reading a number as text converts it in place, after which SQLite no longer defines the
        // type it reports.
        return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
    }
    qint64 number(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt *statement_;
};

ProjTables::ProjTables(const char *path)
    : connection_(openReadOnly(path), sqlite3_close)
{}

QString ProjTables::problem() const
{
    for (const char *query : {kBasesQuery, kSystemsQuery, kTransformationsQuery}) {
        // Preparing compiles the query against the tables, so a missing table or column shows
        // without reading a row. The first message is returned, and empty text means that all
        // three queries fit.
        if (!prepare(connection_.get(), query))
            return QString::fromUtf8(sqlite3_errmsg(connection_.get()));
    }
    return {};
}

void ProjTables::forEachRow(const char *query, const std::function<void(const Row &)> &visit) const
{
    const Statement statement = prepare(connection_.get(), query);
    // Any result but a row ends the loop, so an error looks like the end of the data. A null
    // statement visits nothing.
    while (sqlite3_step(statement.get()) == SQLITE_ROW)
        visit(Row(statement.get()));
}

QVector<CoordSysRecord> ProjTables::systems() const
{
    using Kind = CoordSysRecord::Kind;
    // A type missing from this table is listed as Other rather than dropped.
    static constexpr std::pair<std::string_view, Kind> kinds[] = {
        {"geographic 2D", Kind::Geographic}, {"geographic 3D", Kind::Geographic3D},
        {"geocentric", Kind::Geocentric},    {"projected", Kind::Projected},
        {"vertical", Kind::Vertical},        {"compound", Kind::Compound},
    };

    // Sorting the rows here costs far less than having SQLite sort them with their texts.
    struct Place
    {
        // An index into authorities, in the order they were first seen, not in sorted order.
        int authority;
        bool numbered;
        qint64 number;
        QString code;
    };
    // listed and places grow together, one entry for each row, so one index serves both.
    QVector<CoordSysRecord> listed;
    QVector<Place> places;
    std::vector<std::string> authorityBytes;
    QStringList authorities;
    SharedTexts areas;
    SharedTexts datums(plainDatumName);
    SharedTexts ellipsoids;

    // Looking the bases up here costs far less than joining three more tables for each system.
    struct Base
    {
        QString datum;
        QString ellipsoid;
    };
    std::unordered_map<std::string, Base> bases;
    const auto baseKey = [](std::string_view authority, std::string_view code) {
        // The zero byte keeps the two parts distinct; without it "A" with "B1" and "AB" with "1"
        // would give the same key.
        return std::string(authority).append(1, '\0').append(code);
    };
    forEachRow(kBasesQuery, [&](const Row &row) {
        // These must all be loaded before the next query runs, whose rows look their datum and
        // ellipsoid up here.
        bases.try_emplace(baseKey(row.bytes(0), row.bytes(1)),
                          Base{datums(row.bytes(2)), ellipsoids(row.bytes(3))});
    });

    forEachRow(kSystemsQuery, [&](const Row &row) {
        const std::string_view authority = row.bytes(0);
        // Authorities are few, so a linear search over raw bytes does, and their names are decoded
        // only when new.
        auto known = std::find(authorityBytes.begin(), authorityBytes.end(), authority);
        if (known == authorityBytes.end()) {
            // Inserting can move the vector's storage, so the iterator is replaced by the one
            // returned. authorities grows in the same step, which keeps the indexes equal.
            known = authorityBytes.emplace(known, authority);
            authorities += row.text(0);
        }
        Place place{.authority = int(known - authorityBytes.begin()),
                    .numbered = row.isNumber(1),
                    .number = 0,
                    .code = {}};
        // Code 4326 is stored as the number 4326 with an empty text; a code such as "A7" keeps
        // number at 0 and is stored as text.
        if (place.numbered)
            place.number = row.number(1);
        const QString code = row.text(1);
        if (!place.numbered)
            place.code = code;

        const std::string_view type = row.bytes(3);
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                       [type](const auto &known) { return known.first == type; });
        Base base;
        // Column 8 is filled by the vertical branch of the query alone. Other rows use the key of
        // their geodetic system in columns 6 and 7, and one that matches no base keeps an empty
        // datum and ellipsoid.
        if (const std::string_view vertical = row.bytes(8); !vertical.empty()) {
            base.datum = datums(vertical);
            base.ellipsoid = QLatin1String("");
        } else if (const auto found = bases.find(baseKey(row.bytes(6), row.bytes(7)));
                   found != bases.end()) {
            base = found->second;
        }
        // The name takes the form "EPSG:4326", which createSystem in ProjDatabase.cpp accepts as a
        // definition.
        listed += {.name = authorities.at(place.authority) + u':' + code,
                   .description = row.text(2),
                   .kind = kind == std::end(kinds) ? Kind::Other : kind->second,
                   .datum = base.datum,
                   .ellipsoid = base.ellipsoid,
                   .area = areas(row.bytes(5)),
                   .deprecated = row.number(4) != 0};
        places += place;
    });

    // As PROJ lists them: by authority, then by code, the numbers before the texts.
    QVector<int> order(listed.size());
    // Only indexes are sorted; the records, with their many strings, stay in place until the end.
    std::iota(order.begin(), order.end(), 0);
    // Rows of the same system compare equal, and a stable sort keeps them in the order they were
    // read, so the first area stays first.
    std::stable_sort(order.begin(), order.end(), [&](int left, int right) {
        const Place &a = places.at(left);
        const Place &b = places.at(right);
        if (a.authority != b.authority)
            return authorities.at(a.authority) < authorities.at(b.authority);
        if (a.numbered != b.numbered)
            return a.numbered;
        // Numbers compare by value, which puts 2000 before 10000; as texts they would come the
        // other way round.
        return a.numbered ? a.number < b.number : a.code < b.code;
    });

    // A system with several areas of use comes once for each, the first of them first.
    QVector<CoordSysRecord> systems;
    systems.reserve(listed.size());
    for (const int index : std::as_const(order)) {
        // Sorting has made repeats neighbours, so comparing with the last one kept is enough. Each
        // index occurs once in order, so no record is read after it has been moved from.
        if (systems.isEmpty() || systems.last().name != listed.at(index).name)
            systems += std::move(listed[index]);
    }
    return systems;
}

QVector<DatumTransformation> ProjTables::transformations() const
{
    QVector<DatumTransformation> transformations;
    QHash<QString, int> uses;
    forEachRow(kTransformationsQuery, [&](const Row &row) {
        const QString authority = row.text(0);
        // epsgCode is 0 for any other authority. The query has already put single operations
        // before those of several steps, and the rows are kept in that order.
        transformations += {.id = authority + ':' + row.text(1),
                            .name = row.text(2),
                            .sourceDatum = plainDatumName(row.text(3)),
                            .destinationDatum = plainDatumName(row.text(4)),
                            .method = row.text(5),
                            .description = row.text(6).simplified(),
                            .group = authority,
                            .epsgCode = authority == "EPSG" ? int(row.number(1)) : 0,
                            .multistep = row.number(7) != 0,
                            .reversible = row.number(8) != 0};
        // Names are counted over the whole list first, since a repeat may come long after the
        // first use.
        ++uses[transformations.last().name];
    });

    // A parameter stores nothing but the name.
    for (DatumTransformation &transformation : transformations) {
        // The counts use the original names, so every holder of a shared name gets its id,
        // including the first: two called "X" become "X [A:1]" and "X [A:2]".
        if (uses.value(transformation.name) > 1)
            transformation.name += " [" + transformation.id + ']';
    }
    return transformations;
}

QString plainDatumName(QString name)
{
    const QLatin1String suffix(" ensemble");
    // "World Geodetic System 1984 ensemble" loses its last 9 characters; other names pass
    // unchanged. Both the lists and ProjDatabase::datum go through here, so that their names can
    // be compared.
    if (name.endsWith(suffix))
        name.chop(suffix.size());
    return name;
}

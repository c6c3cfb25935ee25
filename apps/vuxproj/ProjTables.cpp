#include "vuxproj/ProjTables.h"

#include <QHash>

#include <sqlite3.h>

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

constexpr char kGeodeticBasesQuery[] = R"(
    SELECT c.auth_name || ':' || c.code, d.name, e.name FROM geodetic_crs c
    JOIN geodetic_datum d ON (d.auth_name, d.code) = (c.datum_auth_name, c.datum_code)
    JOIN ellipsoid e ON (e.auth_name, e.code) = (d.ellipsoid_auth_name, d.ellipsoid_code)
    UNION ALL
    SELECT c.auth_name || ':' || c.code, d.name, '' FROM vertical_crs c
    JOIN vertical_datum d ON (d.auth_name, d.code) = (c.datum_auth_name, c.datum_code))";

// The last column names the system that has the datum; that of a compound may be a projected one.
constexpr char kBasesQuery[] = R"(
    SELECT auth_name || ':' || code, auth_name || ':' || code FROM geodetic_crs
    UNION ALL
    SELECT auth_name || ':' || code, geodetic_crs_auth_name || ':' || geodetic_crs_code
    FROM projected_crs
    UNION ALL
    SELECT auth_name || ':' || code, auth_name || ':' || code FROM vertical_crs
    UNION ALL
    SELECT c.auth_name || ':' || c.code,
           coalesce(p.geodetic_crs_auth_name || ':' || p.geodetic_crs_code,
                    c.horiz_crs_auth_name || ':' || c.horiz_crs_code)
    FROM compound_crs c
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
    sqlite3_prepare_v2(connection, query, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

sqlite3 *openReadOnly(const char *path)
{
    sqlite3 *connection = nullptr;
    sqlite3_open_v2(path, &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(connection, "PRAGMA mmap_size = 100000000", nullptr, nullptr, nullptr);
    return connection;
}

} // namespace

class ProjTables::Row
{
public:
    explicit Row(sqlite3_stmt *statement)
        : statement_(statement)
    {}

    QString text(int column) const
    {
        return QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement_, column)));
    }
    int number(int column) const { return sqlite3_column_int(statement_, column); }

private:
    sqlite3_stmt *statement_;
};

ProjTables::ProjTables(const char *path)
    : connection_(openReadOnly(path), sqlite3_close)
{}

QString ProjTables::problem() const
{
    for (const char *query : {kGeodeticBasesQuery, kBasesQuery, kTransformationsQuery}) {
        if (!prepare(connection_.get(), query))
            return QString::fromUtf8(sqlite3_errmsg(connection_.get()));
    }
    return {};
}

void ProjTables::forEachRow(const char *query, const std::function<void(const Row &)> &visit) const
{
    const Statement statement = prepare(connection_.get(), query);
    while (sqlite3_step(statement.get()) == SQLITE_ROW)
        visit(Row(statement.get()));
}

QHash<QString, ProjTables::Datum> ProjTables::datums() const
{
    QHash<QString, Datum> ofBases;
    forEachRow(kGeodeticBasesQuery, [&ofBases](const Row &row) {
        ofBases.insert(row.text(0), {plainDatumName(row.text(1)), row.text(2)});
    });
    QHash<QString, Datum> datums;
    forEachRow(kBasesQuery,
               [&](const Row &row) { datums.insert(row.text(0), ofBases.value(row.text(1))); });
    return datums;
}

QVector<DatumTransformation> ProjTables::transformations() const
{
    QVector<DatumTransformation> transformations;
    QHash<QString, int> uses;
    forEachRow(kTransformationsQuery, [&](const Row &row) {
        const QString authority = row.text(0);
        transformations += {.id = authority + ':' + row.text(1),
                            .name = row.text(2),
                            .sourceDatum = plainDatumName(row.text(3)),
                            .destinationDatum = plainDatumName(row.text(4)),
                            .method = row.text(5),
                            .description = row.text(6).simplified(),
                            .group = authority,
                            .epsgCode = authority == "EPSG" ? row.number(1) : 0,
                            .multistep = row.number(7) != 0,
                            .reversible = row.number(8) != 0};
        ++uses[transformations.last().name];
    });

    // A parameter stores nothing but the name.
    for (DatumTransformation &transformation : transformations) {
        if (uses.value(transformation.name) > 1)
            transformation.name += " [" + transformation.id + ']';
    }
    return transformations;
}

QString plainDatumName(QString name)
{
    const QLatin1String suffix(" ensemble");
    if (name.endsWith(suffix))
        name.chop(suffix.size());
    return name;
}

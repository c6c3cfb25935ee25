#include "vux/engine/writing/ServerTables.h"

#include "vux/gdal/DriverRules.h"

#include <ogrsf_frmts.h>

#include <memory>

namespace vuxengine {

bool ServerTables::Table::operator==(const Table &other) const
{
    // Unquoted, PostgreSQL folds names to lower case, and GDAL's writer does so by default.
    return server == other.server && database == other.database
           && schema.compare(other.schema, Qt::CaseInsensitive) == 0
           && name.compare(other.name, Qt::CaseInsensitive) == 0;
}

std::optional<ServerTables> ServerTables::of(GDALDataset &dataset)
{
    // The start of the server's main process is a moment of its own; the address by which a
    // client reaches it is not.
    OGRLayer *rows = dataset.ExecuteSQL("SELECT pg_postmaster_start_time()::text AS started, "
                                        "current_database()::text AS db, "
                                        "current_schema()::text AS schema",
                                        nullptr, nullptr);
    if (!rows)
        return std::nullopt;
    std::optional<ServerTables> tables;
    if (const OGRFeatureUniquePtr row(rows->GetNextFeature()); row) {
        tables.emplace();
        tables->server_ = QString::fromUtf8(row->GetFieldAsString(0));
        tables->database_ = QString::fromUtf8(row->GetFieldAsString(1));
        tables->schema_ = QString::fromUtf8(row->GetFieldAsString(2));
    }
    dataset.ReleaseResultSet(rows);
    return tables;
}

std::optional<ServerTables> ServerTables::ofDestination(const vuxgdal::DriverRules &rules,
                                                        const QString &dataset)
{
    const QByteArray driver = rules.driver().toUtf8();
    const char *const drivers[] = {driver.constData(), nullptr};
    // Where the destination cannot be opened, opening it to write says why.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    const std::unique_ptr<GDALDataset> connection(
        GDALDataset::Open(qUtf8Printable(rules.address(dataset)), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                          drivers, rules.openOptions().List()));
    std::optional<ServerTables> tables = connection ? of(*connection) : std::nullopt;
    CPLPopErrorHandler();
    return tables;
}

ServerTables::Table ServerTables::table(const QString &name) const
{
    if (name.contains('.'))
        return {server_, database_, name.section('.', 0, 0), name.section('.', 1)};
    return {server_, database_, schema_, name};
}

} // namespace vuxengine

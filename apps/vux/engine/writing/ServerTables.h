#pragma once

#include <QString>

#include <optional>

class GDALDataset;

namespace vuxgdal {
class DriverRules;
}

namespace vuxengine {

/// A table of a PostgreSQL server as the server knows it, however its host was spelt: the server
/// by the moment that it started, the database, the schema and the table.
///
///     const auto connection = ServerTables::of(source.gdal());
///     if (connection && connection->table("parks") == destination->table("public.parks")) ...
class ServerTables
{
public:
    struct Table
    {
        QString server, database, schema, name;
        bool operator==(const Table &other) const;
    };

    /// Asks the server of \a dataset, a PostgreSQL connection; nothing where it does not answer.
    static std::optional<ServerTables> of(GDALDataset &dataset);
    /// Opens a connection of its own to the dataset that \a rules write, and asks it.
    static std::optional<ServerTables> ofDestination(const vuxgdal::DriverRules &rules,
                                                     const QString &dataset);

    /// The table that \a name, perhaps "schema.table", means to this connection.
    Table table(const QString &name) const;

private:
    QString server_, database_, schema_;
};

} // namespace vuxengine

#pragma once

#include "vuxprompter_export.h"

#include <QStringList>

/// \file
/// The SQL that the table panel writes for the tables and columns that the user selected.

/// Quotes a table or column name as an identifier of the database that `format` reads, so that no
/// name, however odd, can end the identifier early: brackets for SQL Server, back quotes for
/// MySQL, double quotes elsewhere, each doubling its closing quote inside the name. Names that
/// PostgreSQL and Oracle give as "owner.table" are quoted part by part.
VUXPROMPTER_EXPORT QString QVUXQuotedTableName(const QString &name, const QString &format);

/// What a script of the table panel is for.
enum class SqlScriptKind {
    Create = 0,
    CrossJoin = 1,
    Drop = 2,
    Duplicate = 3,
    Names = 5,
    Select = 6,
    Truncate = 7,
};

/// One selected entry of the table panel: a table, or a column of it.
struct SqlSelectedName
{
    QString table;
    QString column; ///< empty for the table itself

    bool isTable() const { return column.isEmpty(); }
};

/// Writes the script of `kind` for the selection, in the order of selection. `existingTables`
/// are all the panel's tables, which the copies of CREATE and DUPLICATE must not be named like.
/// `isMssql` writes copies in the form "SELECT * INTO".
VUXPROMPTER_EXPORT QString QVUXSqlScript(const QList<SqlSelectedName> &selection,
                                         SqlScriptKind kind, bool isMssql,
                                         const QStringList &existingTables, const QString &format);

/*
 * Writes SQL text from selected names without touching a database. QVUXSqlScript() picks a
 * statement form by kind, and names pass through QVUXQuotedTableName() on their way into the text.
 * The format and the family looked up for it decide the quotes and whether a dot separates an
 * owner from a table. Names yields a plain list, while the other kinds yield statements ended by
 * semicolons.
 */
#include "editors/sql/SqlScripts.h"

#include "platform/formats/FormatConnections.h"

#include <QMap>
#include <QSet>

namespace {

struct IdentifierQuotes
{
    QChar open;
    QChar close;
};

IdentifierQuotes quotesFor(const QString &format, const QString &family)
{
    if (format.contains(QLatin1String("MSSQL")) || family.contains(QLatin1String("SQL Server")))
        return {'[', ']'};
    if (family.contains(QLatin1String("MySQL"), Qt::CaseInsensitive)
        || family.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive))
        return {'`', '`'};
    return {'"', '"'};
}

bool qualifiesByOwner(const QString &format, const QString &family)
{
    return family.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)
           || format.startsWith(QLatin1String("ORACLE"));
}

QString quoted(QString name, IdentifierQuotes quotes)
{
    // Only the closing quote needs doubling, as it alone could end the identifier: a]b in brackets
    // becomes [a]]b].
    name.replace(quotes.close, QString(2, quotes.close));
    return quotes.open + name + quotes.close;
}

// Finds a free name for a copy. `existing` must hold upper-case names, as the test ignores letter
// case: if ROADS_COPY is there, "roads" gives "roads_copy_1", and if that is taken too,
// "roads_copy_2".
QString copyName(const QString &table, const QSet<QString> &existing)
{
    QString copy = table + "_copy";
    for (int n = 1; existing.contains(copy.toUpper()); ++n)
        copy = table + "_copy_" + QString::number(n);
    return copy;
}

QString prefixOf(SqlScriptKind kind, bool isMssql)
{
    switch (kind) {
    case SqlScriptKind::Create:
    case SqlScriptKind::Duplicate:
        return isMssql ? QStringLiteral("SELECT * INTO ") : QStringLiteral("CREATE TABLE ");
    case SqlScriptKind::CrossJoin:
    case SqlScriptKind::Select:
        return "SELECT ";
    case SqlScriptKind::Drop:
        return "DROP TABLE ";
    case SqlScriptKind::Truncate:
        return "TRUNCATE TABLE ";
    default:
        return {};
    }
}

} // namespace

QString QVUXQuotedTableName(const QString &name, const QString &format)
{
    const QString family = ui::param::model::getFamilyForFormat(format);
    const IdentifierQuotes quotes = quotesFor(format, family);
    const int dot = name.indexOf('.');
    // Both parts must have text, so ".a" and "a." are quoted whole. The split is at the first dot:
    // for PostgreSQL, a.b.c becomes "a"."b.c".
    if (dot > 0 && dot < name.size() - 1 && qualifiesByOwner(format, family))
        return quoted(name.left(dot), quotes) + '.' + quoted(name.mid(dot + 1), quotes);
    return quoted(name, quotes);
}

QString QVUXSqlScript(const QList<SqlSelectedName> &selection, SqlScriptKind kind, bool isMssql,
                      const QStringList &existingTables, const QString &format)
{
    const auto q = [&format](const QString &name) { return QVUXQuotedTableName(name, format); };

    // A column is listed without its table. One name stands alone, so it can be inserted within a
    // line; two or more go on lines of their own, with a line break at the end.
    if (kind == SqlScriptKind::Names) {
        QStringList names;
        for (const SqlSelectedName &entry : selection)
            names << q(entry.isTable() ? entry.table : entry.column);
        return names.join(",\n") + (names.size() > 1 ? QStringLiteral("\n") : QString());
    }

    const QString prefix = prefixOf(kind, isMssql);
    QStringList statements;
    switch (kind) {
    case SqlScriptKind::Drop:
    case SqlScriptKind::Truncate:
        for (const SqlSelectedName &entry : selection) {
            // Columns in the selection are passed over, so picking a column does not drop or empty
            // its table.
            if (entry.isTable())
                statements << prefix + q(entry.table);
        }
        break;
    case SqlScriptKind::Create:
    case SqlScriptKind::Duplicate: {
        QSet<QString> existing;
        for (const QString &table : existingTables)
            existing << table.toUpper();
        // The condition is never true, so CREATE copies the columns but no rows. For "roads" it
        // gives CREATE TABLE "roads_copy" AS (SELECT * FROM "roads" WHERE 1=0), while DUPLICATE
        // leaves the condition out and takes the rows too.
        const QString where =
            kind == SqlScriptKind::Create ? QStringLiteral(" WHERE 1=0") : QString();
        for (const SqlSelectedName &entry : selection) {
            if (!entry.isTable())
                continue;
            const QString copy = copyName(entry.table, existing);
            statements << (isMssql ? prefix + q(copy) + " FROM " + q(entry.table) + where
                                   : prefix + q(copy) + " AS (SELECT * FROM " + q(entry.table)
                                         + where + ")");
        }
        break;
    }
    case SqlScriptKind::Select:
    case SqlScriptKind::CrossJoin: {
        // The map gathers columns that were selected apart from each other under their table. It
        // also sorts, so tables come out by name, while a table's columns keep the order of
        // selection.
        QMap<QString, QStringList> columnsByTable;
        for (const SqlSelectedName &entry : selection) {
            // The lookup creates the entry even for a table selected by itself, whose empty list
            // later becomes "*". If "roads" and its column "id" are both selected, only "id" is
            // queried.
            QStringList &columns = columnsByTable[entry.table];
            if (!entry.isTable())
                columns << q(entry.column);
        }
        QStringList tables;
        QStringList allColumns;
        for (auto it = columnsByTable.cbegin(); it != columnsByTable.cend(); ++it) {
            const QString columns = it->isEmpty() ? "*" : it->join(", ");
            if (kind == SqlScriptKind::Select)
                statements << prefix + columns + " FROM " + q(it.key());
            tables << q(it.key());
            allColumns += *it;
        }
        // One statement covers all the tables. With table "a" and column "id" of "b" selected, it
        // is SELECT "id" FROM "a", "b"; the "*" appears only when no column at all is selected.
        if (kind == SqlScriptKind::CrossJoin && !tables.isEmpty()) {
            statements << prefix + (allColumns.isEmpty() ? "*" : allColumns.join(", ")) + " FROM "
                              + tables.join(", ");
        }
        break;
    }
    default:
        break;
    }
    return statements.join(";\n") + ";\n";
}

/*
 * Filters a two-level tree by the names on its top level and turns selected indexes into SQL. An
 * index's depth tells a table from a column, and scriptForIndexes() uses it to build the entries
 * that QVUXSqlScript() writes out. Dragging takes the same path with the Names kind, so dragged
 * text is quoted like any other script.
 */
#include "editors/sql/QVUXSchemaProxyModel.h"

#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"

QVUXSchemaProxyModel::QVUXSchemaProxyModel(QObject *parent, QAbstractItemModel *source,
                                           const QString &format)
    : QVUXAccordionProxyModel(parent)
    , format_(format)
{
    // A column that matches must not bring its table back.
    setRecursiveFilteringEnabled(false);
    setSourceModel(source);
}

int QVUXSchemaProxyModel::indexDepth(const QModelIndex &index)
{
    int depth = 0;
    for (QModelIndex at = index; at.isValid(); at = at.parent())
        ++depth;
    return depth;
}

void QVUXSchemaProxyModel::setNameFilter(const QString &text)
{
    nameFilter_ = text;
    invalidateFilter();
}

QString QVUXSchemaProxyModel::scriptForIndexes(const QModelIndexList &indexes, SqlScriptKind kind,
                                               bool isMssql) const
{
    QList<SqlSelectedName> selection;
    for (const QModelIndex &index : indexes) {
        const QString text = index.data().toString();
        // A column without text is skipped, because an entry with an empty column name counts as
        // the table itself.
        if (indexDepth(index) == 1)
            selection.append({text, {}});
        else if (indexDepth(index) == 2 && !text.isEmpty())
            selection.append({index.parent().data().toString(), text});
    }

    // Taken from the source model, so that tables hidden by the filter still count as taken when a
    // copy needs a free name.
    QStringList tables;
    const QAbstractItemModel *source = sourceModel();
    for (int row = 0; source && row < source->rowCount(); ++row)
        tables << source->index(row, 0).data().toString();
    return QVUXSqlScript(selection, kind, isMssql, tables, format_);
}

QMimeData *QVUXSchemaProxyModel::mimeData(const QModelIndexList &indexes) const
{
    const QString text = scriptForIndexes(indexes, SqlScriptKind::Names, false);
    return TextInsertion::plain(text).toMimeData();
}

bool QVUXSchemaProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid())
        return true;
    const QString name = sourceModel()->index(sourceRow, 0, sourceParent).data().toString();
    return name.contains(nameFilter_, Qt::CaseInsensitive);
}

#include "connections/browser/WebFolderCache.h"

QList<QStandardItem *> WebFolderCache::takeAllRows()
{
    QList<QStandardItem *> all;
    for (const QList<QStandardItem *> &rows : std::as_const(rows_))
        all += rows;
    rows_.clear();
    return all;
}

void WebFolderCache::setPending(const QString &id, bool pending)
{
    if (pending)
        pending_.insert(id);
    else
        pending_.remove(id);
}

void WebFolderCache::setFailed(const QString &id, bool failed)
{
    if (failed)
        failed_.insert(id);
    else
        failed_.remove(id);
}

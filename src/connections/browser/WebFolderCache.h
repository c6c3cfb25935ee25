#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

class QStandardItem;

/// What the web browser knows of each folder that it has asked its module for, by the folder's
/// identifier: the rows received so far, whether a task for it is pending or has failed, and the
/// arguments of its next page. The rows are the browser's to delete; the cache only holds them.
class WebFolderCache
{
public:
    bool isCached(const QString &id) const { return rows_.contains(id); }
    QList<QStandardItem *> rows(const QString &id) const { return rows_.value(id); }
    /// Marks the folder cached, with no rows yet.
    void startRows(const QString &id) { rows_.insert(id, {}); }
    void appendRow(const QString &id, QStandardItem *row) { rows_[id].append(row); }
    QList<QStandardItem *> takeRows(const QString &id) { return rows_.take(id); }
    QList<QStandardItem *> takeAllRows();

    bool isPending(const QString &id) const { return pending_.contains(id); }
    void setPending(const QString &id, bool pending);
    void clearPending() { pending_.clear(); }

    bool isFailed(const QString &id) const { return failed_.contains(id); }
    void setFailed(const QString &id, bool failed);

    bool hasNextPage(const QString &id) const { return nextPages_.contains(id); }
    QVariantMap nextPage(const QString &id) const { return nextPages_.value(id); }
    void setNextPage(const QString &id, const QVariantMap &arguments)
    {
        nextPages_.insert(id, arguments);
    }
    void forgetNextPage(const QString &id) { nextPages_.remove(id); }
    void forgetNextPages() { nextPages_.clear(); }

private:
    QHash<QString, QList<QStandardItem *>> rows_;
    QSet<QString> pending_;
    QSet<QString> failed_;
    QHash<QString, QVariantMap> nextPages_;
};

/*
 * Ranks the rows of another model against typed words and presents them as a flat list. A search
 * stores only row numbers, and data() reads through them into the catalogue, so they hold only
 * while the catalogue's rows keep their places. Changing the catalogue empties the list until the
 * next search.
 */
#include "platform/widgets/completion/CompletionMatches.h"

#include "platform/widgets/ItemRole.h"

#include <algorithm>

void CompletionMatches::setCatalogue(QAbstractItemModel *catalogue, int searchRole)
{
    beginResetModel();
    catalogue_ = catalogue;
    searchRole_ = searchRole;
    rows_.clear();
    endResetModel();
}

void CompletionMatches::search(const QString &text, const QStringList &favourites)
{
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    // Keyed by position among the favourites, so values() yields that order: with favourites {B,
    // A}, a row named A gets key 1 and follows B.
    QMultiMap<int, int> learned;
    QVector<int> starting;
    QVector<int> containing;
    QVector<int> always;

    const int count = catalogue_ && !words.isEmpty() ? catalogue_->rowCount() : 0;
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = catalogue_->index(row, 0);
        const QString name = index.data().toString();
        const QString searched = name + ' ' + index.data(searchRole_).toString();
        const auto occurs = [&searched](const QString &word) {
            return searched.contains(word, Qt::CaseInsensitive);
        };
        // Tested before the words, so these rows need no match; a blank text still offers none, as
        // the loop then has no rows.
        if (index.data(ItemRole::AlwaysOffered).toBool())
            always += row;
        else if (!std::all_of(words.cbegin(), words.cend(), occurs))
            continue;
        else if (const int rank = favourites.indexOf(name); rank >= 0)
            learned.insert(rank, row);
        else
            (name.startsWith(text, Qt::CaseInsensitive) ? starting : containing) += row;
    }

    beginResetModel();
    rows_ = learned.values().toVector() + starting + containing + always;
    endResetModel();
}

int CompletionMatches::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_.size();
}

QVariant CompletionMatches::data(const QModelIndex &index, int role) const
{
    if (!catalogue_ || !index.isValid())
        return {};
    return catalogue_->index(rows_[index.row()], 0)
        .data(role == Qt::EditRole ? Qt::DisplayRole : role);
}

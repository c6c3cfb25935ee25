/*
 * Fills a two-column item model from a list of pairs and reads the pairs back from the cells, with
 * any edits made since.
 */
#include "platform/widgets/models/QVUXStringPairListModel.h"

QVUXStringPairListModel::QVUXStringPairListModel(QObject *parent)
    : QStandardItemModel(0, 2, parent)
{}

void QVUXStringPairListModel::setHeaderData(const QVUXStringPair &titles)
{
    setHorizontalHeaderLabels({titles.first, titles.second});
}

void QVUXStringPairListModel::setData(const QVUXStringPairList &pairs)
{
    // Drops the old rows but keeps the header titles.
    setRowCount(0);
    for (const auto &[first, second] : pairs)
        appendRow({new QStandardItem(first), new QStandardItem(second)});
}

QVUXStringPairList QVUXStringPairListModel::getData() const
{
    QVUXStringPairList pairs;
    for (int row = 0; row < rowCount(); ++row) {
        const QVUXStringPair pair(index(row, 0).data().toString(), index(row, 1).data().toString());
        // A pair with one empty half is kept.
        if (!pair.first.isEmpty() || !pair.second.isEmpty())
            pairs += pair;
    }
    return pairs;
}

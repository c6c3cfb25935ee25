/*
 * Keeps one table of open and closed branches per key, in memory shared by all recorders. Saving
 * overwrites the entries of branches now in the model and keeps the others, so a branch that is
 * filtered out retains its last state. The tree must have a model before either call.
 */
#include "platform/widgets/codeeditor/accordion/QVUXTreeViewStateRecorder.h"

#include <QHash>
#include <QTreeView>

namespace {

QHash<QString, bool> &expandedBranches(const QString &key)
{
    static QHash<QString, QHash<QString, bool>> states;
    return states[key];
}

} // namespace

QVUXTreeViewStateRecorder::QVUXTreeViewStateRecorder(QTreeView *tree, const QString &key)
    : tree_(tree)
    , key_(key)
{}

void QVUXTreeViewStateRecorder::saveState() const
{
    QHash<QString, bool> &expanded = expandedBranches(key_);
    const QAbstractItemModel *model = tree_->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // Branches are told apart by their displayed text: of two with the same text, the later
        // row's state is kept. Rows without children are not recorded.
        if (model->hasChildren(index))
            expanded.insert(index.data().toString(), tree_->isExpanded(index));
    }
}

void QVUXTreeViewStateRecorder::restoreState() const
{
    // A copy, since expanding a branch may make the tree's owner save the state.
    const QHash<QString, bool> expanded = expandedBranches(key_);
    const QAbstractItemModel *model = tree_->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const auto state = expanded.constFind(index.data().toString());
        if (state != expanded.cend())
            tree_->setExpanded(index, *state);
    }
}

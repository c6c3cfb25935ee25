/*
 * Adds tree behaviour to the selection widget by setting the tree options of its model and by
 * deciding which rows are open. The options are merely stored here, whereas the setters for
 * expansion apply their change at once through expandRows(). That method joins three sources: a
 * number of levels, the default paths and the way to each selected item.
 */
#include "platform/widgets/selection/QVUXSelectionTreeWidget.h"

#include "platform/widgets/selection/SelectionModel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSet>
#include <QStyle>
#include <QTreeView>

QVUXSelectionTreeWidget::QVUXSelectionTreeWidget(const Options &options, QWidget *parent)
    : QVUXSelectionWidget(options, parent)
{
    view()->setRootIsDecorated(true);
    setNodeDelimiter('.');
    setDefaultParentProperties({.icon = style()->standardIcon(QStyle::SP_DirIcon)});
    setSelectedItemGroupVisible(!options.singleSelection);
}

void QVUXSelectionTreeWidget::setNodeDelimiter(QChar delimiter)
{
    itemModel()->treeOptions().delimiter = delimiter;
}

void QVUXSelectionTreeWidget::setDefaultParentProperties(const ItemProperties &properties)
{
    itemModel()->treeOptions().parentProperties = properties;
}

void QVUXSelectionTreeWidget::setExplicitNodeSelection(bool explicitSelection)
{
    itemModel()->treeOptions().explicitNodeSelection = explicitSelection;
}

void QVUXSelectionTreeWidget::setDefaultExpand(const QStringList &paths)
{
    defaultExpand_ = paths;
    expandRows();
}

void QVUXSelectionTreeWidget::setExpandedLevels(int levels)
{
    expandedLevels_ = levels;
    expandRows();
}

void QVUXSelectionTreeWidget::setSelectedItemGroupVisible(bool visible)
{
    selectedOnlyBox()->setVisible(visible);
}

void QVUXSelectionTreeWidget::expandRows()
{
    // A narrowed tree is opened completely, so that no match stays hidden under a closed parent;
    // the other expansion settings are skipped.
    if (!filterEdit()->text().isEmpty() || selectedOnlyBox()->isChecked()) {
        view()->expandAll();
        return;
    }
    // Levels count from 1 but depth from 0: with 2 levels, the top rows and their children are
    // expanded.
    if (expandedLevels_ > 0)
        view()->expandToDepth(expandedLevels_ - 1);

    QSet<QModelIndex> expanded;
    const auto addWithAncestors = [&expanded](QModelIndex index) {
        // An index already in the set had its ancestors added with it, so the climb can stop
        // there. An invalid index adds nothing.
        for (; index.isValid() && !expanded.contains(index); index = index.parent())
            expanded.insert(index);
    };
    for (const QString &path : std::as_const(defaultExpand_))
        addWithAncestors(itemModel()->indexOfPath(path));
    // Starts at the parent, because a selected row has to be visible but not open itself.
    for (const QModelIndex &index : itemModel()->selectedIndexes())
        addWithAncestors(index.parent());

    // While a layout is pending the view only notes what is expanded; setting the root asks for
    // one.
    view()->setRootIndex({});
    for (const QModelIndex &index : std::as_const(expanded))
        view()->expand(index);
}

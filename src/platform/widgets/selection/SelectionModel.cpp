/*
 * Keeps all nodes in one vector, where a node's position is its id and id 0 is an invisible root
 * that also stands for "not found". Changes to the items or the filter run inside a model reset
 * and end in filterRows(), which assigns the visible rows and then calls recount(). Changes to the
 * selection set flags on the nodes and end in announceSelection(), which recounts without touching
 * the rows. An index carries the id of its node, so lookups in both directions take constant time.
 */
#include "platform/widgets/selection/SelectionModel.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/core/Strings.h"
#include "platform/widgets/ItemRole.h"

#include <algorithm>

SelectionModel::SelectionModel(const QVUXSelectionOptions &options, QObject *parent)
    : QAbstractItemModel(parent)
    , filter_(options.filter)
    , singleSelection_(options.singleSelection)
    , keepOrder_(options.keepOrder)
{}

void SelectionModel::setItems(const QStringList &items,
                              const IQVUXSelectionWidget::ItemPropertiesMap &properties)
{
    beginResetModel();
    // Leaves only a fresh root. The selected and invalid flags live in the nodes and go with them,
    // which is why selectionChanged follows the reset.
    nodes_.assign(1, {});
    nodes_.reserve(items.size() + 1);
    idsByPath_.clear();
    idsByValue_.clear();
    for (const QString &item : items)
        insertItem(item, properties.value(item));
    sortChildren();
    filterRows();
    endResetModel();
    emit selectionChanged();
}

void SelectionModel::addItem(const QString &item, const Properties &properties)
{
    beginResetModel();
    // The other nodes keep their ids and flags, so the selection survives and no selectionChanged
    // is needed.
    insertItem(item, properties);
    sortChildren();
    filterRows();
    endResetModel();
}

void SelectionModel::setInvalidItems(const QStringList &items, const QString &reason)
{
    beginResetModel();
    // Each call replaces the earlier marks, and one reason serves for all marked items.
    for (Node &node : nodes_)
        node.invalid = false;
    const size_t oldSize = nodes_.size();
    for (const QString &item : items) {
        const int known = findItem(item);
        // An invalid item that the list lacks is added, so that it can be seen. This may
        // reallocate nodes_, so the node is looked up by id afterwards and not through a reference
        // held from before.
        const int id = known == kRoot ? insertItem(item, {}) : known;
        nodes_[id].invalid = true;
    }
    invalidReason_ = reason;
    if (nodes_.size() != oldSize)
        sortChildren();
    filterRows();
    endResetModel();
}

// Returns the node for a path, creating it and any missing ancestors. With the delimiter "/",
// "a/b/c" in an empty model creates "a" as 1, "a/b" as 2 and "a/b/c" as 3, labelled "c". "a/b/" is
// cut at the first slash and gets the label "b/", while "/a" isn't cut at all.
int SelectionModel::nodeFor(const QString &path)
{
    if (const int known = idsByPath_.value(path, kRoot); known != kRoot)
        return known;

    // A delimiter at either end belongs to the name; no level is nameless.
    const int cut =
        tree_.delimiter.isNull() || path.size() < 2 ? -1 : path.lastIndexOf(tree_.delimiter, -2);
    Node node;
    node.path = path;
    node.label = cut > 0 ? path.mid(cut + 1) : path;
    node.parent = cut > 0 ? nodeFor(path.left(cut)) : kRoot;
    // These are the settings of an ancestor that was made only to hold its children. For a listed
    // item, insertItem() overwrites them.
    node.properties = tree_.parentProperties;
    node.isItem = tree_.explicitNodeSelection;

    // The id must be read after the recursive call above, which may have appended ancestors. This
    // gives every parent a smaller id than its children, and filterRows() and recount() rely on
    // that.
    const int id = static_cast<int>(nodes_.size());
    nodes_[node.parent].children.push_back(id);
    nodes_.push_back(std::move(node));
    idsByPath_.insert(path, id);
    return id;
}

int SelectionModel::insertItem(const QString &item, const Properties &properties)
{
    // nodeFor() can grow the vector, so the reference is taken only after it returns. A repeated
    // item gets the same node again, so it fills one row and the latest properties win.
    const int id = nodeFor(item);
    Node &node = nodes_[id];
    node.isItem = true;
    node.properties = properties;
    if (!properties.displayText.isEmpty())
        node.label = properties.displayText;
    if (!properties.value.isEmpty())
        idsByValue_.insert(properties.value, id);
    return id;
}

int SelectionModel::findItem(const QString &textOrValue) const
{
    // A value takes precedence over a path: if "a" has the value "b", then "b" finds "a" even when
    // there is an item "b". Nodes that only group others count as not found.
    const int id = idsByValue_.value(textOrValue, idsByPath_.value(textOrValue, kRoot));
    return nodes_[id].isItem ? id : kRoot;
}

void SelectionModel::sortChildren()
{
    // The explicit order decides first and the label second. The stable sort leaves full ties in
    // the order of insertion.
    const auto comesFirst = [this](int leftId, int rightId) {
        const Node &left = nodes_[leftId];
        const Node &right = nodes_[rightId];
        if (left.properties.order != right.properties.order)
            return left.properties.order < right.properties.order;
        return QVUXAttributeStringCompare(left.label, right.label);
    };
    if (!keepOrder_) {
        for (Node &node : nodes_)
            std::stable_sort(node.children.begin(), node.children.end(), comesFirst);
    }
}

void SelectionModel::setFilter(const QString &text, bool selectedOnly)
{
    beginResetModel();
    filter_ = text;
    selectedOnly_ = selectedOnly;
    filterRows();
    endResetModel();
}

bool SelectionModel::passesFilter(const Node &node) const
{
    // The path includes the names of the ancestors, so a filter that matches a parent's path also
    // matches the items below it.
    return node.isItem && (node.selected || !selectedOnly_)
           && (node.path.contains(filter_, Qt::CaseInsensitive)
               || node.label.contains(filter_, Qt::CaseInsensitive));
}

void SelectionModel::filterRows()
{
    // Going backwards handles children before their parents, so a child's shownChildren is final
    // when its parent asks for it. A parent stays visible as long as something below it does. If
    // the second of three children is hidden, their rows become 0, -1 and 1. The root is nobody's
    // child, so its row stays -1.
    for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
        node->shownChildren.clear();
        for (const int id : node->children) {
            Node &child = nodes_[id];
            const bool shown = !child.shownChildren.empty() || passesFilter(child);
            child.row = shown ? static_cast<int>(node->shownChildren.size()) : -1;
            if (shown)
                node->shownChildren.push_back(id);
        }
    }
    recount();
}

void SelectionModel::recount()
{
    // Each node first counts just itself, and the backward loop then adds every node to its
    // parent. With "a/b" selected and "a/c" not, "a" as a mere group ends up with 1 of 2. Hidden
    // items count as nothing.
    for (Node &node : nodes_)
        node.counts = node.isItem && node.row >= 0 ? Counts{node.selected ? 1 : 0, 1} : Counts{};
    for (size_t id = nodes_.size() - 1; id > kRoot; --id) {
        const Node &node = nodes_[id];
        nodes_[node.parent].counts.selected += node.counts.selected;
        nodes_[node.parent].counts.total += node.counts.total;
    }
}

void SelectionModel::collectItems(int id, std::vector<int> &items) const
{
    if (nodes_[id].isItem)
        items.push_back(id);
    // Walks all children, hidden ones included, so selection() also reports items that the filter
    // hides. Walking the tree gives the order of the list, where ids give the order of insertion.
    for (const int child : nodes_[id].children)
        collectItems(child, items);
}

std::vector<int> SelectionModel::itemsInOrder() const
{
    std::vector<int> items;
    collectItems(kRoot, items);
    return items;
}

QStringList SelectionModel::items() const
{
    QStringList paths;
    for (const int id : itemsInOrder())
        paths += nodes_[id].path;
    return paths;
}

QString SelectionModel::reportedAs(const QString &item) const
{
    // For an unknown item this is the root, whose path and value are never set.
    const Node &node = nodes_[findItem(item)];
    return node.properties.value.isEmpty() ? node.path : node.properties.value;
}

QStringList SelectionModel::selection() const
{
    QStringList selected;
    for (const int id : itemsInOrder()) {
        if (const Node &node = nodes_[id]; node.selected)
            selected += node.properties.value.isEmpty() ? node.path : node.properties.value;
    }
    return selected;
}

void SelectionModel::setSelection(const QStringList &items)
{
    for (Node &node : nodes_)
        node.selected = false;
    for (const QString &item : items) {
        // Unknown names are skipped. With single selection the first known one wins: if "x" is
        // unknown, {"x", "b", "c"} selects "b".
        if (const int id = findItem(item); id != kRoot) {
            nodes_[id].selected = true;
            if (singleSelection_)
                break;
        }
    }
    announceSelection();
}

void SelectionModel::selectOnly(const QModelIndex &index)
{
    for (Node &node : nodes_)
        node.selected = false;
    Node &chosen = nodes_[idOf(index)];
    // An invalid index leads to the root, which is never an item, so it clears the selection, as
    // does a node that only groups others.
    chosen.selected = chosen.isItem;
    announceSelection();
}

void SelectionModel::setShownSelected(bool selected)
{
    selectShown(kRoot, selected);
    announceSelection();
}

void SelectionModel::selectShown(int id, bool selected)
{
    nodes_[id].selected = selected && nodes_[id].isItem;
    // Follows the shown children only, so hidden items keep their state.
    for (const int child : nodes_[id].shownChildren)
        selectShown(child, selected);
}

/// A tick can change every ancestor and descendant. Views repaint on the one signal, where
/// dataChanged() for all rows would have them measure each.
void SelectionModel::announceSelection()
{
    // Has to precede the signal, since listeners read shownCounts() and the check states. Rows
    // stay as they are: with only selected items listed, an item just deselected remains until the
    // filter runs again.
    recount();
    emit selectionChanged();
}

SelectionModel::Counts SelectionModel::shownCounts() const
{
    return nodes_[kRoot].counts;
}

QModelIndexList SelectionModel::selectedIndexes() const
{
    QModelIndexList indexes;
    for (const int id : itemsInOrder()) {
        if (nodes_[id].selected && nodes_[id].row >= 0)
            indexes += indexOf(id);
    }
    return indexes;
}

QModelIndex SelectionModel::indexOfPath(const QString &path) const
{
    return indexOf(idsByPath_.value(path, kRoot));
}

QModelIndex SelectionModel::indexOf(int id) const
{
    // A row of -1 marks both hidden nodes and the root. The invalid index returned for the root is
    // also how Qt expects parent() to answer for a top-level row.
    return nodes_[id].row < 0 ? QModelIndex()
                              : createIndex(nodes_[id].row, 0, static_cast<quintptr>(id));
}

int SelectionModel::idOf(const QModelIndex &index)
{
    return index.isValid() ? static_cast<int>(index.internalId()) : kRoot;
}

QModelIndex SelectionModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex() checks the row against rowCount(), so the access to shownChildren stays in range.
    return hasIndex(row, column, parent) ? indexOf(nodes_[idOf(parent)].shownChildren[row])
                                         : QModelIndex();
}

QModelIndex SelectionModel::parent(const QModelIndex &child) const
{
    return indexOf(nodes_[idOf(child)].parent);
}

int SelectionModel::rowCount(const QModelIndex &parent) const
{
    return static_cast<int>(nodes_[idOf(parent)].shownChildren.size());
}

int SelectionModel::columnCount(const QModelIndex &) const
{
    return 1;
}

Qt::ItemFlags SelectionModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return singleSelection_ ? flags : flags | Qt::ItemIsUserCheckable;
}

Qt::CheckState SelectionModel::checkState(const Node &node) const
{
    // Here each node shows its own tick. Otherwise the state sums up the shown items at and below
    // the node, so it can change with the filter: a parent with "b" selected and "c" not is
    // partially checked, and fully checked once "c" is hidden.
    if (tree_.explicitNodeSelection)
        return node.selected ? Qt::Checked : Qt::Unchecked;
    if (node.counts.selected == 0)
        return Qt::Unchecked;
    return node.counts.selected == node.counts.total ? Qt::Checked : Qt::PartiallyChecked;
}

QVariant SelectionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};

    const Node &node = nodes_[idOf(index)];
    switch (role) {
    case Qt::DisplayRole:
        return node.label;
    case Qt::DecorationRole:
        if (node.invalid)
            return QVUXResourceManager::getIcon(":/images/exclamation.png");
        return node.properties.icon.isNull() ? QVariant() : node.properties.icon;
    case Qt::ToolTipRole:
        return node.invalid ? invalidReason_ : node.properties.toolTip;
    case Qt::CheckStateRole:
        return singleSelection_ ? QVariant() : checkState(node);
    case ItemRole::Valid:
        return !node.invalid;
    default:
        return {};
    }
}

// Ticking an unselected item selects it alone, so a parent item "a" above an unselected "a/b"
// shows 1 of 2, partially checked. Ticking "a" again takes the other branch and selects everything
// shown below it. Unticking clears the node and its shown descendants at once, unless
// explicitNodeSelection limits each change to the node itself.
bool SelectionModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || singleSelection_ || !index.isValid())
        return false;

    const bool selected = value.toInt() != Qt::Unchecked;
    Node &node = nodes_[idOf(index)];
    // A parent that is an item too gets ticked in two steps, so that it can be chosen alone.
    if (tree_.explicitNodeSelection || (selected && node.isItem && !node.selected))
        node.selected = selected;
    else
        selectShown(idOf(index), selected);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    announceSelection();
    return true;
}

#pragma once

#include "platform/widgets/selection/QVUXSelectionWidget.h"

#include <QAbstractItemModel>

#include <vector>

/// The items of a selection widget, flat or as a tree, and which of them are selected.
///
/// It filters by itself, with one reset: a proxy model takes quadratic time to drop scattered rows.
class SelectionModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    using Properties = IQVUXSelectionWidget::ItemProperties;

    struct TreeOptions
    {
        /// Null for a flat list.
        QChar delimiter = {};
        Properties parentProperties = {};
        bool explicitNodeSelection = false;
    };
    struct Counts
    {
        int selected = 0;
        int total = 0;
    };

    SelectionModel(const QVUXSelectionOptions &options, QObject *parent);

    bool isSingleSelection() const { return singleSelection_; }
    TreeOptions &treeOptions() { return tree_; }

    void setItems(const QStringList &items,
                  const IQVUXSelectionWidget::ItemPropertiesMap &properties);
    void addItem(const QString &item, const Properties &properties);
    void setInvalidItems(const QStringList &items, const QString &reason);
    QStringList items() const;

    void setFilter(const QString &text, bool selectedOnly);

    void setSelection(const QStringList &items);
    QStringList selection() const;
    QString reportedAs(const QString &item) const;
    void selectOnly(const QModelIndex &index);
    void setShownSelected(bool selected);
    Counts shownCounts() const;
    /// The selected items that pass the filter.
    QModelIndexList selectedIndexes() const;
    QModelIndex indexOfPath(const QString &path) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void selectionChanged();

private:
    static constexpr int kRoot = 0;

    /// A node always comes after its parent.
    struct Node
    {
        QString path;
        QString label;
        Properties properties;
        int parent = kRoot;
        /// Among the shown children of the parent; -1 while filtered out.
        int row = -1;
        std::vector<int> children;
        std::vector<int> shownChildren;
        /// Of the shown items at and below the node.
        Counts counts;
        bool isItem = false;
        bool invalid = false;
        bool selected = false;
    };

    int nodeFor(const QString &path);
    int insertItem(const QString &item, const Properties &properties);
    int findItem(const QString &textOrValue) const;
    void sortChildren();
    void filterRows();
    bool passesFilter(const Node &node) const;
    void selectShown(int id, bool selected);
    void recount();
    void announceSelection();
    void collectItems(int id, std::vector<int> &items) const;
    std::vector<int> itemsInOrder() const;
    Qt::CheckState checkState(const Node &node) const;
    QModelIndex indexOf(int id) const;
    static int idOf(const QModelIndex &index);

    std::vector<Node> nodes_ = std::vector<Node>(1);
    QHash<QString, int> idsByPath_;
    QHash<QString, int> idsByValue_;
    TreeOptions tree_;
    QString invalidReason_;
    QString filter_;
    bool selectedOnly_ = false;
    bool singleSelection_;
    bool keepOrder_;
};

#pragma once

#include "platform/widgets/codeeditor/accordion/QVUXAccordionItem.h"

#include <QMap>
#include <QStringList>

class QStandardItemModel;
class QTreeView;
class QVUXRSchemaProxyModel;

/// The side-panel tree of the data frames that a host hands to the R editor: one branch a frame,
/// one leaf a column. A double click inserts every selected row.
class RTableAccordionItem : public QVUXAccordionItem
{
    Q_OBJECT

public:
    using Definitions = QMap<QString, QStringList>;

    explicit RTableAccordionItem(QWidget *parent = nullptr);

    /// Adds a branch for each data frame.
    void addDefinitions(const Definitions &definitions);
    /// Removes every branch.
    void clear();

    QTreeView *treeView() const { return tree_; }

    void adjustSize() override;

private slots:
    void expandStateChanged();
    void onDoubleClicked(const QModelIndex &index);

private:
    int visibleHeight(const QModelIndex &parent) const;

    QStandardItemModel *model_;
    QVUXRSchemaProxyModel *proxy_;
    QTreeView *tree_;
};

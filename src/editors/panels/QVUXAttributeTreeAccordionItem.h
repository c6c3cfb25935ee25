#pragma once

#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"
#include "platform/widgets/codeeditor/accordion/QVUXAccordionItem.h"
#include "platform/widgets/codeeditor/accordion/QVUXTreeViewStateRecorder.h"
#include "vuxprompter_export.h"

class QLabel;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;
class QVUXAttributeProxyModel;

namespace ui::param::model {
class Parameter;
}

/// A side-panel tree of attributes, for neighbouring features and for raster inputs. Its owner
/// makes entries with createItem(), nests them, and adds the top-level ones with appendItem().
class VUXPROMPTER_EXPORT QVUXAttributeTreeAccordionItem : public QVUXAccordionItem
{
    Q_OBJECT

public:
    explicit QVUXAttributeTreeAccordionItem(ui::param::model::Parameter *parameter,
                                            QWidget *parent = nullptr);

    static QStandardItem *createItem(const QIcon &icon, const QString &text,
                                     const TextInsertion &insertion, Completion completion);
    /// Takes ownership of the item, and shows it expanded.
    void appendItem(QStandardItem *item, bool dragEnabled);
    /// Closes every branch but those that the user left open in an earlier tree.
    void collapseBranches();
    void setEmptyListString(const QString &text);

    QTreeView *treeView() const;
    void adjustSize() override;

protected slots:
    virtual void onDoubleClicked(const QModelIndex &index);
    void expandStateChanged();

private:
    void createLayout();
    int visibleHeight(const QModelIndex &parent) const;

    ui::param::model::Parameter *parameter_;
    QStandardItemModel *model_;
    QVUXAttributeProxyModel *proxy_;
    QStackedWidget *pages_;
    QLabel *emptyLabel_;
    QTreeView *treeView_;
    QVUXTreeViewStateRecorder recorder_;
};

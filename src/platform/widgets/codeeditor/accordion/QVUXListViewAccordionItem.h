#pragma once

#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"
#include "platform/widgets/codeeditor/accordion/QVUXAccordionItem.h"

class QLabel;
class QListView;
class QStandardItemModel;
class QVUXAccordionProxyModel;

/// A side-panel section with a flat list of entries, inserted by double click, Enter or drag.
class VUXPLATFORM_EXPORT QVUXListViewAccordionItem : public QVUXAccordionItem
{
    Q_OBJECT

public:
    /// The section takes ownership of `proxy` and sorts by it. Without one, entries keep the order
    /// of adding.
    explicit QVUXListViewAccordionItem(const QString &name, QWidget *parent = nullptr,
                                       QVUXAccordionProxyModel *proxy = nullptr);

    QStandardItem *addItem(const QIcon &icon, const QString &text, const TextInsertion &insertion,
                           const QString &toolTip = {},
                           Completion completion = Completion::Offered);
    /// Shown in place of the list while it has no entries.
    void setEmptyListString(const QString &text);

    QStandardItemModel *model() const;
    QListView *listView() const;

    QStringList autoCompletionList() const override;
    void adjustSize() override;

protected slots:
    /// Inserts the entry. `index` belongs to the list view's model.
    virtual void onDoubleClicked(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStandardItemModel *model_;
    QListView *listView_;
    QLabel *emptyLabel_;
};

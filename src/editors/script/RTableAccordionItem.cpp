#include "editors/script/RTableAccordionItem.h"

#include "editors/script/QVUXRSchemaProxyModel.h"
#include "util/Icons.h"

#include <QIcon>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int kTreeMargin = 10;
constexpr int kBottomMargin = 5;

QStandardItem *createRow(const QString &name)
{
    auto *item = new QStandardItem(name);
    item->setToolTip(name);
    item->setEditable(false);
    item->setDropEnabled(false);
    return item;
}

} // namespace

RTableAccordionItem::RTableAccordionItem(QWidget *parent)
    : QVUXAccordionItem(parent)
    , model_(new QStandardItemModel(0, 1, this))
    , proxy_(new QVUXRSchemaProxyModel(this))
    , tree_(new QTreeView(this))
{
    setObjectName("rTables");
    setTitle(tr("Data Frames"));
    proxy_->setSourceModel(model_);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    setFilterModel(proxy_);

    tree_->setModel(proxy_);
    setUpEntryTree(*tree_);
    tree_->setItemsExpandable(true);
    tree_->setAccessibleName(title());

    connect(tree_, &QTreeView::collapsed, this, &RTableAccordionItem::expandStateChanged);
    connect(tree_, &QTreeView::expanded, this, &RTableAccordionItem::expandStateChanged);
    connect(tree_, &QTreeView::doubleClicked, this, &RTableAccordionItem::onDoubleClicked);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(tree_);
}

void RTableAccordionItem::addDefinitions(const Definitions &definitions)
{
    const QIcon icon = getIcon(":/images/sql_table.png");
    for (auto frame = definitions.cbegin(); frame != definitions.cend(); ++frame) {
        QStandardItem *row = createRow(frame.key());
        row->setIcon(icon);
        for (const QString &column : frame.value())
            row->appendRow(createRow(column));
        model_->appendRow(row);
    }
    proxy_->sort(0, Qt::AscendingOrder);
    adjustSize();
}

void RTableAccordionItem::clear()
{
    model_->setRowCount(0);
    adjustSize();
}

void RTableAccordionItem::adjustSize()
{
    if (!isVisible())
        return;
    setFixedHeight(kTreeMargin + visibleHeight({}) + kBottomMargin);
}

void RTableAccordionItem::expandStateChanged()
{
    adjustSize();
    resize(width(), sizeHint().height());
}

void RTableAccordionItem::onDoubleClicked(const QModelIndex &)
{
    const QString text = proxy_->referenceText(tree_->selectionModel()->selectedIndexes());
    if (!text.isEmpty())
        emit insertRequested(text, text.size(), 0);
}

int RTableAccordionItem::visibleHeight(const QModelIndex &parent) const
{
    int height = 0;
    for (int row = 0; row < proxy_->rowCount(parent); ++row) {
        const QModelIndex index = proxy_->index(row, 0, parent);
        height += tree_->sizeHintForIndex(index).height();
        if (tree_->isExpanded(index))
            height += visibleHeight(index);
    }
    return height;
}

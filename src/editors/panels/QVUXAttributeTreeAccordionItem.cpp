#include "editors/panels/QVUXAttributeTreeAccordionItem.h"

#include "editors/panels/AttributeTemplates.h"
#include "editors/panels/QVUXAttributeProxyModel.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/parameter/ValuePrompts.h"
#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/ValueText.h"

#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ui::param::model;

namespace {

constexpr char kName[] = "attributeTree";
constexpr QMargins kPageMargins(10, 0, 10, 0);
constexpr QMargins kMargins(1, 0, 1, 5);

} // namespace

QVUXAttributeTreeAccordionItem::QVUXAttributeTreeAccordionItem(Parameter *parameter,
                                                               QWidget *parent)
    : QVUXAccordionItem(parent)
    , parameter_(parameter)
    , model_(new QStandardItemModel(0, 1, this))
    , proxy_(new QVUXAttributeProxyModel(this))
    , pages_(new QStackedWidget(this))
    , emptyLabel_(new QLabel(tr("No Items"), pages_))
    , treeView_(new QTreeView(pages_))
    , recorder_(treeView_, kName)
{
    setObjectName(kName);
    proxy_->setSourceModel(model_);
    proxy_->sort(0);
    setFilterModel(proxy_);
    createLayout();

    connect(treeView_, &QTreeView::doubleClicked, this,
            &QVUXAttributeTreeAccordionItem::onDoubleClicked);
    connect(treeView_, &QTreeView::expanded, this,
            &QVUXAttributeTreeAccordionItem::expandStateChanged);
    connect(treeView_, &QTreeView::collapsed, this,
            &QVUXAttributeTreeAccordionItem::expandStateChanged);
}

QStandardItem *QVUXAttributeTreeAccordionItem::createItem(const QIcon &icon, const QString &text,
                                                          const TextInsertion &insertion,
                                                          Completion completion)
{
    return createAccordionEntry(icon, text, insertion, {}, completion);
}

void QVUXAttributeTreeAccordionItem::appendItem(QStandardItem *item, bool dragEnabled)
{
    pages_->setCurrentWidget(treeView_);
    item->setDragEnabled(dragEnabled);
    item->setDropEnabled(false);
    model_->appendRow(item);

    // Only what the user opens and closes is recorded.
    const QSignalBlocker blocker(treeView_);
    if (item->hasChildren())
        treeView_->expand(proxy_->mapFromSource(item->index()));
    adjustSize();
}

void QVUXAttributeTreeAccordionItem::collapseBranches()
{
    const QSignalBlocker blocker(treeView_);
    treeView_->collapseAll();
    recorder_.restoreState();
    adjustSize();
}

void QVUXAttributeTreeAccordionItem::setEmptyListString(const QString &text)
{
    emptyLabel_->setText(text);
}

QTreeView *QVUXAttributeTreeAccordionItem::treeView() const
{
    return treeView_;
}

void QVUXAttributeTreeAccordionItem::adjustSize()
{
    if (!isVisible())
        return;
    const bool showsTree = pages_->currentWidget() == treeView_;
    setFixedHeight((showsTree ? visibleHeight({}) : emptyLabel_->sizeHint().height())
                   + kMargins.bottom());
}

void QVUXAttributeTreeAccordionItem::onDoubleClicked(const QModelIndex &index)
{
    QString text = index.data(AccordionRole::InsertText).toString();
    const std::optional<QString> name =
        referencedAttribute(text.replace(kElementPlaceholder, "{}"));
    if (!name || !isListAttribute(*name)) {
        insertEntry(index);
    } else if (const auto element = promptListElement(parameter_->captionNoColon(), *name, this)) {
        const QString reference = attributeReference(*element);
        emit insertRequested(reference, reference.size(), 0);
    }
}

void QVUXAttributeTreeAccordionItem::expandStateChanged()
{
    recorder_.saveState();
    adjustSize();
}

void QVUXAttributeTreeAccordionItem::createLayout()
{
    emptyLabel_->setContentsMargins(kPageMargins);
    emptyLabel_->setIndent(0);
    emptyLabel_->setEnabled(false);

    treeView_->setModel(proxy_);
    treeView_->setFrameShape(QFrame::NoFrame);
    treeView_->setDragDropMode(QAbstractItemView::DragOnly);
    treeView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    treeView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    treeView_->setHeaderHidden(true);
    treeView_->setFocusPolicy(Qt::NoFocus);

    pages_->setContentsMargins(kPageMargins);
    pages_->addWidget(emptyLabel_);
    pages_->addWidget(treeView_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargins);
    layout->addWidget(pages_);
}

int QVUXAttributeTreeAccordionItem::visibleHeight(const QModelIndex &parent) const
{
    int height = 0;
    for (int row = 0; row < proxy_->rowCount(parent); ++row) {
        const QModelIndex index = proxy_->index(row, 0, parent);
        height += treeView_->sizeHintForIndex(index).height();
        if (treeView_->isExpanded(index))
            height += visibleHeight(index);
    }
    return height;
}

/*
 * Keeps entries in a one-column source model and shows them through a sorting and filtering proxy.
 * Double click and Enter meet in onDoubleClicked(), which passes the proxy's index to
 * insertEntry(). Row changes in the proxy, filtering and showing all lead to adjustSize(), which
 * swaps the list for the label when no row is left.
 */
#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"

#include "platform/widgets/codeeditor/accordion/QVUXAccordionProxyModel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr QMargins kMargins(11, 0, 11, 5);

bool isEnterKey(const QEvent *event)
{
    // The type has to be checked first, as the cast below is valid for key events only.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

QVUXListViewAccordionItem::QVUXListViewAccordionItem(const QString &name, QWidget *parent,
                                                     QVUXAccordionProxyModel *proxy)
    : QVUXAccordionItem(parent)
    , model_(new QStandardItemModel(0, 1, this))
    , listView_(new QListView(this))
    , emptyLabel_(new QLabel(tr("No Items"), this))
{
    setObjectName(name);

    QVUXAccordionProxyModel *shown = proxy ? proxy : new QVUXAccordionProxyModel;
    // The section becomes the parent of either proxy, so a caller must not delete the one it
    // passed in or share it between sections.
    shown->setParent(this);
    shown->setSourceModel(model_);
    // A proxy that is never sorted keeps the source order, which the default one relies on.
    if (proxy)
        shown->sort(0);
    setFilterModel(shown);

    listView_->setModel(shown);
    listView_->setFrameShape(QFrame::NoFrame);
    listView_->setUniformItemSizes(true);
    listView_->setIconSize(QSize(1, 1) * style()->pixelMetric(QStyle::PM_SmallIconSize));
    listView_->setDragDropMode(QAbstractItemView::DragOnly);
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView_->installEventFilter(this);
    emptyLabel_->setEnabled(false);
    emptyLabel_->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargins);
    layout->addWidget(emptyLabel_);
    layout->addWidget(listView_);

    connect(this, &QVUXAccordionItem::titleChanged, listView_, &QWidget::setAccessibleName);
    connect(listView_, &QListView::doubleClicked, this,
            &QVUXListViewAccordionItem::onDoubleClicked);
    // This has to follow setModel(), which gives the view a new selection model. Without the focus
    // test, a current entry that changes through filtering could scroll the panel too. The
    // position is in the section's coordinates: with the list at y 0 and rows 20 high, the third
    // row spans 40 to 59 and reports 49.
    connect(listView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid() && listView_->hasFocus())
                    emit entryReached(listView_->y() + listView_->visualRect(index).center().y());
            });
    connect(shown, &QAbstractItemModel::rowsInserted, this, &QVUXListViewAccordionItem::adjustSize);
    connect(shown, &QAbstractItemModel::rowsRemoved, this, &QVUXListViewAccordionItem::adjustSize);
}

QStandardItem *QVUXListViewAccordionItem::addItem(const QIcon &icon, const QString &text,
                                                  const TextInsertion &insertion,
                                                  const QString &toolTip, Completion completion)
{
    QStandardItem *item = createAccordionEntry(icon, text, insertion, toolTip, completion);
    // The model owns the item from here on, so the returned pointer is valid only while the row
    // exists.
    model_->appendRow(item);
    return item;
}

void QVUXListViewAccordionItem::setEmptyListString(const QString &text)
{
    emptyLabel_->setText(text);
}

QStandardItemModel *QVUXListViewAccordionItem::model() const
{
    return model_;
}

QListView *QVUXListViewAccordionItem::listView() const
{
    return listView_;
}

QStringList QVUXListViewAccordionItem::autoCompletionList() const
{
    QStringList words;
    // This walks the source model, so entries hidden by the filter are still offered, in source
    // order.
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QStandardItem *item = model_->item(row);
        if (item->data(AccordionRole::Completes).toBool())
            words.append(item->data(AccordionRole::InsertText).toString());
    }
    return words;
}

void QVUXListViewAccordionItem::adjustSize()
{
    // A hidden section skips the work, and showEvent() catches up on it.
    if (!isVisible())
        return;
    const int rowCount = listView_->model()->rowCount();
    emptyLabel_->setVisible(rowCount == 0);
    listView_->setVisible(rowCount > 0);
    // Row 0 stands for all rows, in line with the uniform item sizes: 7 rows of 18 pixels give
    // 126.
    if (rowCount > 0)
        listView_->setFixedHeight(rowCount * listView_->sizeHintForRow(0));
}

void QVUXListViewAccordionItem::onDoubleClicked(const QModelIndex &index)
{
    insertEntry(index);
}

bool QVUXListViewAccordionItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == listView_ && isEnterKey(event)) {
        // Clearing the selection on focus loss leaves the current index, so Enter still has an
        // entry to act on when focus returns.
        onDoubleClicked(listView_->currentIndex());
        return true;
    }
    // Otherwise every section that was ever clicked would show a selected entry.
    if (watched == listView_ && event->type() == QEvent::FocusOut)
        listView_->clearSelection();
    return QVUXAccordionItem::eventFilter(watched, event);
}

/*
 * Keeps two views of one selection in step: available_ holds the ticks, and order_ holds the same
 * items in the user's order and is what selection() returns. A tick runs followTicks(), which
 * merges the change into the old order and hands the result to setSelection(). That method writes
 * both sides and announces the change. Moving an item touches order_ alone, as the ticks carry no
 * order.
 */
#include "platform/widgets/selection/QVUXOrderedItemListWidget.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"

#include <QLabel>
#include <QListView>
#include <QScopedValueRollback>
#include <QSet>
#include <QStringListModel>
#include <QVBoxLayout>

QVUXOrderedItemListWidget::QVUXOrderedItemListWidget(QWidget *parent)
    : IQVUXSelectionWidget(parent)
    , available_(new QVUXSelectionWidget({}, this))
    , order_(new QStringListModel(this))
    , orderView_(new QListView(this))
    , up_(QVUXToolButton::createToolButton(
          "moveUp", QVUXResourceManager::getIcon(":/images/move_up.png"), tr("Move Up"), this))
    , down_(QVUXToolButton::createToolButton("moveDown",
                                             QVUXResourceManager::getIcon(":/images/move_down.png"),
                                             tr("Move Down"), this))
{
    orderView_->setObjectName("chosenItems");
    orderView_->setModel(order_);
    orderView_->setUniformItemSizes(true);
    orderView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layOut();
    updateButtons();

    connect(available_, &QVUXSelectionWidget::selectionChanged, this,
            &QVUXOrderedItemListWidget::followTicks);
    connect(up_, &QToolButton::clicked, this, [this] { moveCurrent(-1); });
    connect(down_, &QToolButton::clicked, this, [this] { moveCurrent(1); });
    // This has to come after setModel(), which gives the view a new selection model.
    connect(orderView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &QVUXOrderedItemListWidget::updateButtons);
    // Moving a row keeps the same current item, so currentChanged stays silent although the
    // buttons may have to change.
    connect(this, &IQVUXSelectionWidget::selectionChanged, this,
            &QVUXOrderedItemListWidget::updateButtons);
}

void QVUXOrderedItemListWidget::layOut()
{
    auto *label = new QLabel(tr("Selected, in o&rder:"), this);
    label->setBuddy(orderView_);
    label->setMinimumHeight(up_->sizeHint().height());

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(up_);
    buttons->addWidget(down_);
    buttons->addStretch();

    auto *chosen = new QVBoxLayout;
    chosen->addWidget(label);
    chosen->addWidget(orderView_);
    chosen->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(available_, 1);
    layout->addLayout(chosen, 1);
}

void QVUXOrderedItemListWidget::setItems(const QStringList &items,
                                         const ItemPropertiesMap &properties)
{
    available_->setItems(items, properties);
}

void QVUXOrderedItemListWidget::setInvalidItems(const QStringList &items, const QString &reason)
{
    available_->setInvalidItems(items, reason);
}

void QVUXOrderedItemListWidget::setSelection(const QStringList &items)
{
    QStringList known;
    for (const QString &item : items) {
        // A null text marks an item that available_ does not list; it is left out of both views.
        if (const QString reported = available_->reportedAs(item); !reported.isNull())
            known += reported;
    }
    // An item's text and its value are both reported as the value, so one item may arrive twice.
    // The first place is kept.
    known.removeDuplicates();

    // A change signal from available_ would otherwise run followTicks() while order_ still holds
    // the old list.
    const QScopedValueRollback guard(updating_, true);
    available_->setSelection(known);
    order_->setStringList(known);
    emit selectionChanged();
}

QStringList QVUXOrderedItemListWidget::selection() const
{
    return order_->stringList();
}

QString QVUXOrderedItemListWidget::resolveItem(const QString &item)
{
    return item;
}

void QVUXOrderedItemListWidget::followTicks()
{
    if (updating_)
        return;

    const QStringList ticked = available_->selection();
    // Starts with all ticks and loses those that already have a place, so that the new ones
    // remain. With the order c, a and the ticks a, b, the loop keeps a, drops c and leaves b to be
    // appended.
    QSet<QString> newlyTicked(ticked.cbegin(), ticked.cend());
    QStringList ordered;
    for (const QString &item : selection()) {
        if (newlyTicked.remove(item))
            ordered += item;
    }
    for (const QString &item : ticked) {
        // Only new ticks are resolved, since resolveItem() may ask the user something.
        const QString resolved = newlyTicked.contains(item) ? resolveItem(item) : QString();
        if (resolved.isEmpty())
            continue;
        // A resolved name such as "roads{2}.name" may not be listed yet, and setSelection() would
        // ignore it.
        if (available_->reportedAs(resolved).isNull())
            available_->addItem(resolved);
        ordered += resolved;
    }
    // Also corrects the ticks: an item that was refused or replaced by its resolved name loses its
    // own.
    setSelection(ordered);
}

void QVUXOrderedItemListWidget::moveCurrent(int step)
{
    const int row = orderView_->currentIndex().row();
    // The target is the row to insert before, counted while the item is still in place. Moving row
    // 1 down therefore means 3, moving it up means 0. Moves beyond either end, or without a
    // current row, are refused and emit nothing.
    if (order_->moveRow({}, row, {}, step > 0 ? row + step + 1 : row + step))
        emit selectionChanged();
}

void QVUXOrderedItemListWidget::updateButtons()
{
    // The row is -1 when there is no current item, which disables both buttons.
    const int row = orderView_->currentIndex().row();
    up_->setEnabled(row > 0);
    down_->setEnabled(row >= 0 && row < order_->rowCount() - 1);
}

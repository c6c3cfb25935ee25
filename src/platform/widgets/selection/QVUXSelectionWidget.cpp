/*
 * Joins a filter line, a tree view and two check boxes around one SelectionModel, which holds the
 * items, the filter and the selection. Calls from outside and input in the view change that model
 * first. Its modelReset signal then leads to onRowsRebuilt() and its selectionChanged signal to
 * onSelectionChanged(), which bring the view and the counts back in step. With single selection
 * the view's highlight is the selection, so it is copied both ways, and showingSelection_ keeps
 * one direction from triggering the other.
 */
#include "platform/widgets/selection/QVUXSelectionWidget.h"

#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"
#include "platform/widgets/selection/SelectionModel.h"
#include "platform/widgets/tables/QVUXSelectAllCheckBox.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTreeView>
#include <QVBoxLayout>

QVUXSelectionWidget::QVUXSelectionWidget(const Options &options, QWidget *parent)
    : IQVUXSelectionWidget(parent)
    , model_(new SelectionModel(options, this))
    , filter_(new QVUXLineEdit("selectionFilter", this))
    , view_(new QTreeView(this))
    , selectAll_(new QVUXSelectAllCheckBox(this))
    , selectedOnly_(new QCheckBox(tr("Show selected &only"), this))
{
    // The model took the same text from the options in its own constructor. Setting it here,
    // before textChanged is connected, avoids a needless reset.
    filter_->setText(options.filter);
    filter_->setPlaceholderText(tr("Filter"));
    filter_->setAccessibleName(tr("Filter"));
    view_->setAccessibleName(tr("Choices"));
    filter_->setClearButtonEnabled(true);
    filter_->installEventFilter(this);
    selectAll_->setHidden(options.singleSelection || !options.selectAllVisible);
    selectedOnly_->hide();
    // This must come before the connections to model_ below. Slots run in the order in which they
    // were connected, so the view has dropped its old rows by the time onRowsRebuilt() highlights
    // anything.
    setUpView();
    layOut();
    updateSelectAll();

    connect(filter_, &QLineEdit::textChanged, this, &QVUXSelectionWidget::applyFilter);
    connect(selectedOnly_, &QCheckBox::toggled, this, &QVUXSelectionWidget::applyFilter);
    // Uses clicked and not toggled, because a check state set from code emits no clicked.
    // Refreshing the box therefore can't select or deselect items.
    connect(selectAll_, &QCheckBox::clicked, this, &QVUXSelectionWidget::setSelectAll);
    connect(model_, &SelectionModel::modelReset, this, &QVUXSelectionWidget::onRowsRebuilt);
    connect(model_, &SelectionModel::selectionChanged, this,
            &QVUXSelectionWidget::onSelectionChanged);
}

void QVUXSelectionWidget::setUpView()
{
    view_->setHeaderHidden(true);
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);
    // A view doesn't take ownership of its delegate, so the delegate gets the view as its parent.
    view_->setItemDelegate(new QVUXStyledItemDelegate(view_));
    view_->setModel(model_);
    if (!model_->isSingleSelection())
        return;

    // setModel() gives the view a new selection model, so this connection has to follow it. With
    // check boxes the highlight means nothing to the model, and the function has returned above.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QVUXSelectionWidget::onHighlightChanged);
    connect(view_, &QTreeView::doubleClicked, this, [this] {
        if (!selection().isEmpty())
            emit doubleClicked();
    });
}

void QVUXSelectionWidget::layOut()
{
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(selectAll_);
    boxes->addStretch();
    boxes->addWidget(selectedOnly_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(filter_);
    layout->addWidget(view_);
    layout->addLayout(boxes);
}

void QVUXSelectionWidget::setItems(const QStringList &items, const ItemPropertiesMap &properties)
{
    model_->setItems(items, properties);
}

void QVUXSelectionWidget::setItems(const QStringList &items, const QList<QIcon> &icons)
{
    // The map is keyed by text, so equal items share the last icon given for them. Items beyond
    // the end of the icons get default properties, and surplus icons are ignored.
    ItemPropertiesMap properties;
    for (int i = 0; i < items.size() && i < icons.size(); ++i)
        properties[items[i]].icon = icons[i];
    setItems(items, properties);
}

void QVUXSelectionWidget::setCustomModel(const QAbstractItemModel *model)
{
    QStringList items;
    QList<QIcon> icons;
    for (int row = 0; row < model->rowCount(); ++row) {
        items += model->index(row, 0).data().toString();
        icons += model->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
    }
    setItems(items, icons);
}

void QVUXSelectionWidget::addItem(const QString &item, const ItemProperties &properties)
{
    model_->addItem(item, properties);
}

void QVUXSelectionWidget::setInvalidItems(const QStringList &items, const QString &reason)
{
    model_->setInvalidItems(items, reason);
}

QStringList QVUXSelectionWidget::items() const
{
    return model_->items();
}

void QVUXSelectionWidget::setSelection(const QStringList &items)
{
    // With only selected items listed, a new selection also changes which rows exist, so the
    // filter must run again. The reset that it causes calls showSelection() by way of
    // onRowsRebuilt().
    model_->setSelection(items);
    if (selectedOnly_->isChecked())
        applyFilter();
    else
        showSelection();
}

QStringList QVUXSelectionWidget::selection() const
{
    return model_->selection();
}

QString QVUXSelectionWidget::reportedAs(const QString &item) const
{
    return model_->reportedAs(item);
}

void QVUXSelectionWidget::setSelectAll(bool selected)
{
    if (!model_->isSingleSelection())
        model_->setShownSelected(selected);
}

QTreeView *QVUXSelectionWidget::view() const
{
    return view_;
}

QLineEdit *QVUXSelectionWidget::filterEdit() const
{
    return filter_;
}

SelectionModel *QVUXSelectionWidget::itemModel() const
{
    return model_;
}

QCheckBox *QVUXSelectionWidget::selectedOnlyBox() const
{
    return selectedOnly_;
}

void QVUXSelectionWidget::expandRows() {}

bool QVUXSelectionWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != filter_ || event->type() != QEvent::KeyPress
        || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Down)
        return IQVUXSelectionWidget::eventFilter(watched, event);

    // Pressing Down in the filter moves on to the list. With single selection, making the first
    // row current also selects that item; an existing highlight is left alone.
    if (!view_->selectionModel()->hasSelection())
        view_->setCurrentIndex(model_->index(0, 0));
    view_->setFocus();
    return true;
}

void QVUXSelectionWidget::applyFilter()
{
    model_->setFilter(filter_->text(), selectedOnly_->isChecked());
}

void QVUXSelectionWidget::onRowsRebuilt()
{
    showSelection();
    updateSelectAll();
}

void QVUXSelectionWidget::onHighlightChanged()
{
    // Without a highlight, value(0) yields an invalid index, and selectOnly() then clears the
    // selection.
    if (!showingSelection_)
        model_->selectOnly(view_->selectionModel()->selectedIndexes().value(0));
}

void QVUXSelectionWidget::onSelectionChanged()
{
    // The model doesn't report each row whose tick changed, so the whole viewport is repainted.
    view_->viewport()->update();
    updateSelectAll();
    emit selectionChanged();
}

void QVUXSelectionWidget::showSelection()
{
    // Without the guard, clearing the highlight here would reach onHighlightChanged() and deselect
    // the item. If "b" is chosen and the filter becomes "a", the highlight goes but selection()
    // still returns "b".
    const QScopedValueRollback guard(showingSelection_, true);
    expandRows();
    if (model_->isSingleSelection()) {
        view_->clearSelection();
        view_->setCurrentIndex(model_->selectedIndexes().value(0));
    }
}

void QVUXSelectionWidget::updateSelectAll()
{
    const auto [selected, total] = model_->shownCounts();
    selectAll_->showCounts(selected, total);
}

/*
 * Shows file filters as a two-column table over a string pair model, which alone holds the data.
 * The setter fills that model, the getter reads it back, and edits in the table are passed on
 * through two signals.
 */
#include "authoring/userparameters/config/QVUXFileOptionsWidget.h"

#include "platform/widgets/models/QVUXBlankRowModel.h"
#include "platform/widgets/models/QVUXStringPairListModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QVBoxLayout>

QVUXFileOptionsWidget::QVUXFileOptionsWidget(QWidget *parent)
    : QWidget(parent)
    , model_(new QVUXStringPairListModel(this))
{
    model_->setHeaderData({tr("Description"), tr("Filter")});

    auto *table = new QVUXTableWidget(this);
    table->setModel(model_, new QVUXBlankRowModel(this));
    table->tableView()->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->tableView()->setScaleMode(QVUXTableView::ScaleMode::Proportional);
    table->tableView()->setResizeMode(QVUXTableView::ResizeMode::FitToView);

    auto *layout = new QVBoxLayout(this);
    // Without this, the widget's own margins would add to those of the layout that holds it.
    layout->setContentsMargins({});
    layout->addWidget(table);

    connect(model_, &QAbstractItemModel::dataChanged, this, &QVUXFileOptionsWidget::dataChanged);
    // Removing rows is not a dataChanged in Qt's models, so it is passed on by a signal of its
    // own.
    connect(table, &QVUXTableWidget::rowsRemoved, this, &QVUXFileOptionsWidget::rowsRemoved);
}

QVUXFileOptionsWidget::Filters QVUXFileOptionsWidget::filters() const
{
    return model_->getData();
}

void QVUXFileOptionsWidget::setFilters(const Filters &filters)
{
    model_->setData(filters);
}

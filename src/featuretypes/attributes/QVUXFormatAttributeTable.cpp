/*
 * Shows a format's own attributes in a sortable table with a narrow tick column. The model holds
 * the rows and ticks, while this class sets up the view and passes changes of format or schema on
 * to the model. A new format reaches the model before its rows are rebuilt, since the rebuild
 * reads the format from there.
 */
#include "featuretypes/attributes/QVUXFormatAttributeTable.h"

#include "featuretypes/attributes/QVUXFormatAttributeTableModel.h"
#include "platform/widgets/delegates/QVUXDelegate.h"
#include "platform/widgets/models/QVUXCheckedItemProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Column = QVUXAttributeTableModel::Column;

// Lower limit for the tick column: a heading that needs 46 gives 46, one that needs 14 gives 20.
constexpr int kExposedColumnWidth = 20;

} // namespace

QVUXFormatAttributeTable::QVUXFormatAttributeTable(const VUXFormat *format, VUXSchema *schema,
                                                   QWidget *parent)
    : QVUXAttributeTable(format, schema, FormatAttributes, FixedRows, parent)
{
    setupModel();
    setupView();
    setupFilter();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table());
}

void QVUXFormatAttributeTable::setupModel()
{
    setModel(new QVUXFormatAttributeTableModel(format(), schema(), this));
    QVUXAttributeTable::setupModel();
}

void QVUXFormatAttributeTable::setupView()
{
    auto *widget = new QVUXTableWidget("FormatAttributes", this);
    widget->setModel(model(), proxy());
    setTable(widget);
    view_ = widget->tableView();
    view_->setAccessibleName(tr("Format Attributes"));
    view_->setAlternatingRowColors(true);
    view_->setSortingEnabled(true);
    // Sets the starting order explicitly, whatever column the header's sort indicator stood on.
    view_->sortByColumn(Column::NameColumn, Qt::AscendingOrder);
    view_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    view_->setScaleMode(QVUXTableView::ScaleMode::Proportional);
    view_->resizeColumnsToContents();
    // The view does not take ownership of a column delegate, so the view is made its parent to
    // have it deleted in time.
    view_->setItemDelegateForColumn(Column::ExposedColumn, new QVUXDelegate(view_));
    view_->verticalHeader()->hide();
    // Narrow, yet wide enough for its heading.
    view_->setColumnWidth(Column::ExposedColumn,
                          std::max(kExposedColumnWidth, view_->horizontalHeader()->sectionSizeHint(
                                                            Column::ExposedColumn)));
}

bool QVUXFormatAttributeTable::setFormat(const VUXFormat *format)
{
    // A refused format leaves the view and the model's rows as they are.
    if (!QVUXAttributeTable::setFormat(format))
        return false;
    view_->reset();
    // The model's setFormat() renews only the type dictionary; update() then replaces the rows.
    model()->setFormat(format);
    model()->update();
    view_->sortByColumn(Column::NameColumn, Qt::AscendingOrder);
    return true;
}

void QVUXFormatAttributeTable::updateFromSchema()
{
    model()->update();
}

void QVUXFormatAttributeTable::updateFromInputSchema()
{
    // Unlike updateFromSchema(), this keeps the rows and changes only their ticks and connection
    // states.
    model()->updateFromInputSchema();
}

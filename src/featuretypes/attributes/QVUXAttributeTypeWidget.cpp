/*
 * Builds a one-row table around one attribute type and turns the edited row back into an attribute
 * definition. The constructor makes the model, then the view, hides the unwanted columns, and last
 * measures the finished view to fix its own size. Edits live in the model's row, and attribute()
 * reads them from there on each call.
 */
#include "featuretypes/attributes/QVUXAttributeTypeWidget.h"

#include "featuretypes/attributes/QVUXAttributeTypeWidgetModel.h"
#include "paramform/delegates/QVUXParameterDelegate.h"
#include "platform/schema/VUXFormat.h"
#include "platform/widgets/models/QVUXCheckedItemProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace {

constexpr int kRowFrame = 2;

} // namespace

QVUXAttributeTypeWidget::QVUXAttributeTypeWidget(const VUXFormat *format, VUXSchema *schema,
                                                 const QString &attributeType,
                                                 AttributeTypeEditContext editContext,
                                                 const QList<int> &hiddenColumns,
                                                 ui::param::def::IUIContext *context,
                                                 QWidget *parent)
    : QVUXUserAttributeTable(format, schema, context, attributeType, editContext, FixedRows, parent)
    , attributeType_(attributeType)
{
    // setupView() hands model() to the table widget, so the model has to exist first. The columns
    // are hidden before the sizes below are taken, because hidden sections add nothing to the
    // header's length.
    setupModel();
    setupView();
    hideSections(hiddenColumns);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table());
    // Exactly one row shows, and every column of it.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * view_->frameWidth();
    // With a row of 24, a frame of 1 on each side and a header of 22, the limit is 24 + 2 + 2 + 22
    // = 50. When the type text gave no row, rowHeight(0) is 0 and only the header and frames
    // count.
    setMaximumHeight(view_->rowHeight(0) + kRowFrame + frame
                     + view_->horizontalHeader()->sizeHint().height());
    // The horizontal scroll bar is off, so a narrower widget would leave columns out of reach.
    setMinimumWidth(view_->horizontalHeader()->length() + frame);
}

void QVUXAttributeTypeWidget::setupModel()
{
    setModel(
        new QVUXAttributeTypeWidgetModel(format(), schema(), attributeType_, editContext_, this));
    model()->setEditable(isEditable());
    QVUXAttributeTable::setupModel();
}

void QVUXAttributeTypeWidget::setupView()
{
    auto *widget = new QVUXTableWidget(this);
    widget->setModel(model(), proxy());
    setTable(widget);
    view_ = widget->tableView();
    setFocusProxy(view_);
    view_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The view's own delegate stays for the Name column: without it, sizing or painting that
    // column would reach a deleted delegate.
    setupColumnDelegates();
    view_->verticalHeader()->hide();
    showIndexColumn();
    // The constructor's minimum width rests on these column widths.
    resizeColumnsToContents();
}

ftprops::AttributeDef QVUXAttributeTypeWidget::attribute() const
{
    const QList<AttributeTableRow *> rows = unsortedRows();
    if (rows.isEmpty())
        return {};
    const AttributeTableRow *row = rows.first();
    // The type text is put together from the row's cells, so it follows the user's edits, while
    // attributeType_ keeps the text given at construction.
    return {row->name, model()->getAttributeTypeStringFromRow(row), row->value,
            format() ? format()->format() : QString()};
}

QString QVUXAttributeTypeWidget::attributeType() const
{
    return attribute().type;
}

QList<ui::param::def::PublishedParameter> QVUXAttributeTypeWidget::getCreatedParameters() const
{
    return valueDelegate_ ? valueDelegate_->getCreatedParameters()
                          : QList<ui::param::def::PublishedParameter>();
}

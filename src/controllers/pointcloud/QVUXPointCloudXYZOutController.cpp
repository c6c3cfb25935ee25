/*
 * Finds the component table and the field-name switch when the form opens, then reacts to changes
 * in both. The switch's value hides or shows the field-name column, and a change in a component
 * cell copies the component into an empty field name beside it. The table widget, its model and
 * the view are held in guarded pointers, which turn null when their object is deleted, so the
 * slots test them first. If the form has no such table, nothing is connected.
 */
#include "controllers/pointcloud/QVUXPointCloudXYZOutController.h"

#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QHeaderView>

namespace {

const QVUXControllerFactoryImp<QVUXPointCloudXYZOutController> factory("pointcloudxyz_out");

constexpr char kTable[] = "OUT_COLUMN_TO_PCCOMPONENT";
constexpr char kIncludeFieldName[] = "INCLUDE_FIELD_NAME";
constexpr int kComponentColumn = 0;
constexpr int kFieldNameColumn = 1;
/// Tall enough for the component table.
constexpr int kDialogHeight = 500;

} // namespace

void QVUXPointCloudXYZOutController::initQueryView(QVUXQueryView *view)
{
    view_ = view;
    auto *table = dynamic_cast<QVUXParameterGuiLineTable *>(view->parameterNamed(kTable));
    if (!table || !table->parameterTableWidget())
        return;
    tableWidget_ = table->parameterTableWidget()->tableWidget();
    tableModel_ = tableWidget_->model();

    if (QVUXParameter *include = view->parameterNamed(kIncludeFieldName)) {
        // The signal reports only later changes, so the stored value is applied once by hand.
        // tableWidget_ must be set by now, or the slot returns without touching the column.
        includeFieldHeaderChanged(include->parameter()->value());
        connect(include, &QVUXParameter::valueChanged, this,
                &QVUXPointCloudXYZOutController::includeFieldHeaderChanged);
    }
    if (QVUXQueryDialog *dialog = view->queryDialog())
        dialog->resize(dialog->width(), kDialogHeight);
    connect(tableModel_, &QAbstractItemModel::dataChanged, this,
            &QVUXPointCloudXYZOutController::onItemChanged);
}

void QVUXPointCloudXYZOutController::includeFieldHeaderChanged(const QString &value)
{
    if (!tableWidget_)
        return;
    QVUXTableView *table = tableWidget_->tableView();
    // Other spellings and unresolved references leave the column as it is.
    if (value == "no")
        table->hideColumn(kFieldNameColumn);
    else if (value == "yes")
        table->showColumn(kFieldNameColumn);
    table->resizeColumnsToContents();
    table->horizontalHeader()->resizeSections(QHeaderView::Stretch);
}

void QVUXPointCloudXYZOutController::onItemChanged(const QModelIndex &topLeft, const QModelIndex &)
{
    // The name written at the end of this slot lands in the other column, so a change signal
    // raised by that write stops here instead of running the slot's work again.
    if (!tableModel_ || topLeft.column() != kComponentColumn)
        return;
    const QString component = topLeft.data().toString();
    if (component.isEmpty())
        return;
    const int row = topLeft.row();
    // A name already present is kept: picking "x" in an empty row names the field "x", and
    // changing the component to "y" later leaves the name "x".
    if (!tableModel_->index(row, kFieldNameColumn).data().toString().isEmpty())
        return;
    auto *table =
        dynamic_cast<QVUXParameterGuiLineTable *>(view_ ? view_->parameterNamed(kTable) : nullptr);
    if (table && table->parameterDataHandler())
        table->parameterDataHandler()->setData(row, kFieldNameColumn, component, Qt::EditRole);
}

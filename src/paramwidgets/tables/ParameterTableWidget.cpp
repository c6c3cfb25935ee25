#include "paramwidgets/tables/ParameterTableWidget.h"

#include "paramform/delegates/QVUXParameterDelegate.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "platform/core/QVUXCore.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "platform/widgets/models/QVUXBlankRowModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

using namespace ui::param;

namespace {

int comboBoxRowHeight()
{
    constexpr int kMargin = 2;
    QVUXComboBox probe;
    probe.setEditable(true);
    probe.setEditText("Asdf");
    return probe.sizeHint().height() + kMargin;
}

QVUXParameter *parameterWidgetOf(const QAbstractItemDelegate *delegate)
{
    const auto *parameterDelegate = qobject_cast<const QVUXParameterDelegate *>(delegate);
    return parameterDelegate ? parameterDelegate->parameter() : nullptr;
}

bool requiresValue(const QAbstractItemDelegate *delegate)
{
    if (const QVUXParameter *widget = parameterWidgetOf(delegate))
        return !widget->parameter()->optional();
    const auto *choice = qobject_cast<const QVUXChoiceDelegate *>(delegate);
    return choice && !choice->isOptional();
}

} // namespace

ParameterTableWidget::ParameterTableWidget(const QString &name, QWidget *parent)
    : QWidget(parent)
    , table_(new QVUXTableWidget(name, this))
{
    makeRowsFit(comboBoxRowHeight());
    tableView()->setTabKeyNavigation(false);
    tableView()->horizontalHeader()->setStretchLastSection(true);
    tableView()->horizontalHeader()->setSectionsClickable(false);
    connect(table_, &QVUXTableWidget::rowSelected, this, &ParameterTableWidget::onRowSelected);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(table_);
    setFocusProxy(table_);
}

QVUXTableView *ParameterTableWidget::tableView() const
{
    return table_->tableView();
}

void ParameterTableWidget::makeRowsFit(int height)
{
    QHeaderView *rows = tableView()->verticalHeader();
    if (rows->defaultSectionSize() < height)
        rows->setDefaultSectionSize(height);
}

void ParameterTableWidget::setDataHandler(ParameterTableDataHandler *handler)
{
    if (handler_)
        handler_->disconnect(this);
    handler_ = handler;
    if (!handler_)
        return;

    showModel();
    installDelegates();
    connect(handler_, &ParameterTableDataHandler::rowCreated, this,
            &ParameterTableWidget::disableCellsOfDisabledColumns);
}

void ParameterTableWidget::showModel()
{
    if (!usesBlankRowModel_) {
        table_->setModel(handler_->model());
        delete std::exchange(blankRows_, nullptr);
        return;
    }

    if (!blankRows_)
        blankRows_ = new QVUXBlankRowModel(this);
    if (blankRows_->sourceModel() != handler_->model())
        blankRows_->setSourceModel(handler_->model());
    blankRows_->setRequiredCellColumn(handler_->requiredCellValueColumn());
    blankRows_->setRequiredColumns(requiredColumns());
    table_->setModel(blankRows_);
}

QList<int> ParameterTableWidget::requiredColumns() const
{
    QList<int> columns;
    if (!handler_->requiresAtLeastOneRow())
        return columns;
    for (const int column : handler_->delegates().keys()) {
        if (requiresValue(handler_->delegates().value(column)))
            columns.append(column);
    }
    return columns;
}

void ParameterTableWidget::installDelegates()
{
    int checkBoxColumns = 0;
    for (const int column : handler_->delegates().keys()) {
        QAbstractItemDelegate *delegate = handler_->delegates().value(column);
        tableView()->setItemDelegateForColumn(column, delegate);
        if (const QVUXParameter *widget = parameterWidgetOf(delegate))
            makeRowsFit(widget->sizeHint().height());
        if (handler_->checkBoxSettings(column))
            ++checkBoxColumns;
    }

    // A row's heading does for the row what "Select all" does for the table.
    if (checkBoxColumns > 1) {
        table_->setSelectAllCheckboxVisible(true);
        tableView()->verticalHeader()->show();
    }
}

void ParameterTableWidget::setAutoNumColumns(const QMap<int, int> &columns)
{
    if (handler_)
        handler_->setAutoNumColumns(columns);
    if (blankRows_)
        blankRows_->setAutoNumColumns(columns);
}

void ParameterTableWidget::setMinimumColumnSize(int column, int size)
{
    tableView()->setMinimumColumnSize(column, size);
}

void ParameterTableWidget::setSingleClickEditEnabled(bool enabled)
{
    tableView()->setSingleClickEditEnabled(enabled);
}

int ParameterTableWidget::findColumnNamed(const QString &name) const
{
    if (!handler_)
        return -1;
    for (const int column : handler_->delegates().keys()) {
        const QVUXParameter *widget = parameterWidgetOf(handler_->delegates().value(column));
        if (widget && widget->parameter()->name() == name)
            return column;
    }
    return -1;
}

void ParameterTableWidget::enableCell(int row, int column, bool enabled, const QString &reason)
{
    QStandardItem *item = handler_ ? handler_->model()->item(row, column) : nullptr;
    if (!item)
        return;

    item->setEnabled(enabled);
    if (enabled && item->text() == QVUXCore::kInactiveString)
        item->setText({});

    const QVUXParameterDelegate *delegate = handler_->parameterDelegate(column);
    if (QVUXParameter *widget = parameterWidgetOf(delegate)) {
        widget->setDisabledToolTip(reason);
        delegate->refreshCellValidity(handler_->model(), item->index());
    }
}

void ParameterTableWidget::enableColumn(const QString &name, bool enabled, const QString &reason,
                                        int row)
{
    const int column = findColumnNamed(name);
    if (column < 0)
        return;
    if (row >= 0) {
        enableCell(row, column, enabled, reason);
        return;
    }

    handler_->parameterDelegate(column)->parameter()->enableParameter(enabled, reason);
    if (blankRows_)
        blankRows_->enableColumn(column, enabled);
    for (int each = 0; each < handler_->rowCount(); ++each)
        enableCell(each, column, enabled, reason);
}

void ParameterTableWidget::disableCellsOfDisabledColumns(int row)
{
    for (int column = 0; column < handler_->columnCount(); ++column) {
        const QVUXParameter *widget = parameterWidgetOf(handler_->delegates().value(column));
        if (widget && !widget->parameter()->enabled())
            handler_->model()->item(row, column)->setEnabled(false);
    }
}

void ParameterTableWidget::onRowSelected(int row)
{
    if (!handler_)
        return;

    QList<QStandardItem *> boxes;
    for (int column = 0; column < handler_->columnCount(); ++column) {
        QStandardItem *item = handler_->model()->item(row, column);
        if (item && item->isEnabled() && item->isEditable() && handler_->checkBoxSettings(column)
            && !tableView()->isColumnHidden(column))
            boxes.append(item);
    }

    const bool allTicked = std::all_of(boxes.cbegin(), boxes.cend(), [this](QStandardItem *box) {
        return box->text() == handler_->checkBoxSettings(box->column())->checkedValue;
    });
    for (QStandardItem *box : std::as_const(boxes)) {
        const def::CheckboxSettings *settings = handler_->checkBoxSettings(box->column());
        box->setText(allTicked ? settings->uncheckedValue : settings->checkedValue);
    }
}

// The part of QVUXParameterGuiLineTable that turns the settings into columns and their delegates.

#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"

#include "paramform/delegates/QVUXMultiParameterDelegate.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>

#include <algorithm>

using namespace ui::param;

namespace {

bool isMultiParameter(const def::Parameter &column)
{
    const auto *multi = column.settingsIf<def::MultiSettings>();
    return multi && !multi->kind;
}

} // namespace

void QVUXParameterGuiLineTable::updateTableFromConfigString()
{
    // The rows may belong to other columns, and so must not reach the parameter.
    const QScopedValueRollback suspended(suspensions_, suspensions_ + 1);

    if (isInline()) {
        parameter()->setSupportedValueTypes(def::Parameter::kLiteralValueType);
        parameter()->setAllowCreateUserParameter(true);
    }
    if (!settings().showLabel)
        setDisplayMode(DisplayMode::LabelInside);

    table_->tableView()->commitOpenEditor();
    handler_->model()->setColumnCount(dataColumnCount() + (settings().disclosureColumn ? 1 : 0));
    createDelegates();
    setupRowRules();
    setupTableWidget();
    setupTableHeaders();
}

const def::Parameter &QVUXParameterGuiLineTable::columnDefinition(int column) const
{
    return settings().columns.at(settings().columnDisplayOrder.at(column));
}

QVUXParameterDelegate *QVUXParameterGuiLineTable::getParameterDelegate(int column) const
{
    return handler_->parameterDelegate(column);
}

QMap<int, int> QVUXParameterGuiLineTable::autoNumberColumns() const
{
    QMap<int, int> firstNumbers;
    for (const int definitionColumn : settings().autoNumberColumns) {
        const int column = settings().columnDisplayOrder.indexOf(definitionColumn);
        if (column >= 0 && columnDefinition(column).is<def::NumberSettings>())
            firstNumbers[column] = columnDefinition(column).defaultValue.value_or("").toInt();
    }
    return firstNumbers;
}

void QVUXParameterGuiLineTable::createDelegates()
{
    for (const int column : handler_->delegates().keys()) {
        table_->tableView()->setItemDelegateForColumn(column, nullptr);
        // A change of the configuration may come from an edit that the delegate is still storing.
        handler_->removeDelegate(column)->deleteLater();
    }

    const QMap<int, int> numbered = autoNumberColumns();
    for (int column = 0; column < dataColumnCount(); ++column) {
        QVUXParameterDelegate *delegate =
            numbered.contains(column) ? nullptr : createDelegate(column);
        if (!delegate)
            continue;

        delegate->query()->connectQueries(*parameter()->query());
        if (auto *multi = qobject_cast<QVUXMultiParameterDelegate *>(delegate))
            linkToControlColumn(*multi, column);
        delegate->parameter()->updateFromParameterConfig();
        if (!isInline())
            delegate->setShowCellIcon(false);

        handler_->addDelegate(column, delegate);
        for (int row = 0; row < handler_->rowCount(); ++row)
            delegate->refreshCellValidity(handler_->model(), handler_->model()->index(row, column));
    }
}

/// Null when the column's type has no widget.
QVUXParameterDelegate *QVUXParameterGuiLineTable::createDelegate(int column)
{
    def::IUIContext *context = parameter()->query()->uiContext();
    std::unique_ptr<QVUXParameterDelegate> delegate;
    if (isMultiParameter(columnDefinition(column))) {
        delegate =
            std::make_unique<QVUXMultiParameterDelegate>(context, columnDefinition(column), this);
    } else {
        QVUXParameterDelegate::Options options;
        if (!settings().explicitSupportedValues)
            options = {.valueTypes = def::toSupportedValueTypes(cellValueTypes_),
                       .conditionals = cellValueTypes_.testFlag(ValueType::Conditional),
                       .abort = cellValueTypes_.testFlag(ValueType::Abort),
                       .allowCreate = cellsCreateUserParameters_};
        const QString guiLine = settings().guiLines.at(settings().columnDisplayOrder.at(column));
        delegate.reset(
            QVUXParameterDelegate::createParameterDelegate(context, guiLine, options, this));
    }
    return delegate->parameter() ? delegate.release() : nullptr;
}

void QVUXParameterGuiLineTable::linkToControlColumn(QVUXMultiParameterDelegate &delegate,
                                                    int column) const
{
    delegate.setOwnColumn(column);
    for (int earlier = 0; earlier < column; ++earlier) {
        QVUXParameterDelegate *control = getParameterDelegate(earlier);
        if (control && control->parameter()->definition().name == delegate.controlParameterName()) {
            delegate.setControlColumnDelegate(control, earlier);
            return;
        }
    }
}

void QVUXParameterGuiLineTable::setupRowRules()
{
    QStringList defaults;
    std::optional<int> requiredColumn;
    for (int column = 0; column < dataColumnCount(); ++column) {
        defaults.append(columnDefinition(column).defaultValue.value_or(""));
        const QVUXParameterDelegate *delegate = getParameterDelegate(column);
        if (!requiredColumn && delegate && !delegate->parameter()->definition().isOptional()
            && !settings().hideColumn(column))
            requiredColumn = column;
    }
    handler_->setDefaults(defaults);
    handler_->setRequiresAtLeastOneRow(!parameter()->optional(), requiredColumn.value_or(0));
}

void QVUXParameterGuiLineTable::setupTableWidget()
{
    table_->setUsesBlankRowModel(settings().allowAdd);
    table_->setDataHandler(handler_);
    table_->setAutoNumColumns(autoNumberColumns());
    table_->setSingleClickEditEnabled(true);
    table_->tableView()->setAccessibleName(parameter()->captionNoColon());
    setupImportButton();
    showRowButtons();

    const QList<def::Parameter> &columns = settings().columns;
    if (settings().allowAdd && std::none_of(columns.begin(), columns.end(), isMultiParameter)) {
        const QString &mimeType = settings().mimeType;
        table_->tableWidget()->enableCopyPaste(mimeType.isEmpty() ? parameter()->name() : mimeType);
    }
}

void QVUXParameterGuiLineTable::showRowButtons()
{
    table_->tableWidget()->setAddRemoveButtonsVisible(settings().allowAdd && !readOnly_);
    table_->tableWidget()->setMoveButtonsVisible(settings().allowRowMove && !readOnly_);
    if (importButton_)
        importButton_->setEnabled(!readOnly_);
}

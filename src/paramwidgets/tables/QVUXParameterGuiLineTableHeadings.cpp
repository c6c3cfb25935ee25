// The part of QVUXParameterGuiLineTable that runs the headings: their texts and widths, their check
// boxes, and the arrow that folds columns away.

#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"

#include "paramform/view/QVUXQueryDialog.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "paramwidgets/tables/QVUXGuiLineTableDlg.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/models/QVUXBlankRowModel.h"
#include "platform/widgets/tables/QVUXHeaderView.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QScopedValueRollback>
#include <QStandardItemModel>

#include <algorithm>

using namespace ui::param;

namespace {

constexpr int kFirstColumnMinimumWidth = 80;
constexpr int kDisclosureColumnWidth = 20;

// Counts for one heading box: with 5 rows, 5 ticked give Checked, 2 PartiallyChecked and 0
// Unchecked. Equality is tested first, so 0 of 0 also gives Checked.
Qt::CheckState summaryState(int ticked, int total)
{
    if (ticked == total)
        return Qt::Checked;
    return ticked > 0 ? Qt::PartiallyChecked : Qt::Unchecked;
}

} // namespace

QVUXHeaderView *QVUXParameterGuiLineTable::header()
{
    return table_->tableView()->headerView();
}

const QVUXHeaderView *QVUXParameterGuiLineTable::constHeader() const
{
    return table_->tableView()->headerView();
}

// Order matters here. The headings are set first, as setupColumnWidths() asks the header for each
// section's check box and minimum size; the disclosure column follows the data columns, at index
// dataColumnCount().
void QVUXParameterGuiLineTable::setupTableHeaders()
{
    QList<int> shown;
    for (int column = 0; column < dataColumnCount(); ++column) {
        const QString &prompt = columnDefinition(column).prompt;
        header()->setHeading(
            column, parameter()->supportsLocalization() ? QVUXLocalizer::localize(prompt) : prompt,
            handler_->checkBoxSettings(column) != nullptr);
        table_->tableView()->setColumnHidden(column, settings().hideColumn(column));
        if (!settings().hideColumn(column))
            shown.append(column);
    }

    // The caption says all there is to say about a lone column.
    const bool needed = shown.size() > 1 || (!shown.isEmpty() && header()->hasCheckBox(shown[0]));
    // A lone column with a check box keeps its heading, because that box sets all its rows at
    // once.
    header()->setVisible(settings().showHeadings && needed);

    setupColumnWidths();
    setupDisclosureColumn();
    updateHeaderCheckBoxes();
}

void QVUXParameterGuiLineTable::setupColumnWidths()
{
    QVUXTableView *view = table_->tableView();
    const std::optional<int> &stretch = settings().stretchColumn;
    header()->setStretchLastSection(stretch == dataColumnCount() - 1);

    QList<int> resizable;
    for (int column = 0; column < dataColumnCount(); ++column) {
        // A first column without a check box gets a floor of 80 pixels and is not given a width,
        // while the others are set to their minimum. A header minimum of 55 thus becomes 80 for
        // that column and stays 55 for another.
        const bool isTextAtStart = column == 0 && !header()->hasCheckBox(column);
        const int width = std::max(header()->minimumSizeForSection(column),
                                   isTextAtStart ? kFirstColumnMinimumWidth : 0);
        view->setMinimumColumnSize(column, width);
        if (!isTextAtStart)
            view->setColumnWidth(column, width);
        // With a stretch column, it alone is resizable; without one, all data columns are, and the
        // view is passed -1.
        if (!stretch || stretch == column)
            resizable.append(column);
    }
    view->setScaleMode(QVUXTableView::ScaleMode::Proportional);
    view->setResizableColumns(resizable, stretch.value_or(-1));
    view->setResizeMode(QVUXTableView::ResizeMode::FitToView);
}

// Returns whether the column has a check box at all. Only then is checked written, so a caller
// must not rely on it after false.
bool QVUXParameterGuiLineTable::cellCheckboxValueToBool(int row, int column, bool &checked) const
{
    const def::CheckboxSettings *checkBox = handler_->checkBoxSettings(column);
    if (checkBox)
        checked = handler_->data(row, column) == checkBox->checkedValue;
    return checkBox;
}

void QVUXParameterGuiLineTable::updateHeaderCheckBoxes()
{
    // The count is one higher while flags and header data are set, since both make the model
    // signal a change, and it drops back on return.
    const QScopedValueRollback suspended(suspensions_, suspensions_ + 1);
    for (int column = 0; column < dataColumnCount(); ++column) {
        if (handler_->checkBoxSettings(column))
            updateHeaderCheckBox(column);
    }
    table_->tableWidget()->updateSelectAllState();
}

void QVUXParameterGuiLineTable::updateHeaderCheckBox(int column)
{
    QStandardItemModel *cells = handler_->model();
    const QString checkedValue = handler_->checkBoxSettings(column)->checkedValue;
    int ticked = 0;
    // In a writable table the heading box is enabled whatever the cells are; in a read-only one it
    // takes at least one cell that is both editable and enabled.
    bool enabled = !readOnly_;
    for (int row = 0; row < cells->rowCount(); ++row) {
        // itemFromIndex() creates a missing item, where item() would return null, so the flags can
        // be set on a cell that was never filled.
        QStandardItem *item = cells->itemFromIndex(cells->index(row, column));
        // Not setCheckable(), which has the style draw a second box.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        ticked += item->text() == checkedValue;
        enabled = enabled || (item->isEditable() && item->isEnabled());
    }
    cells->setHeaderData(column, Qt::Horizontal, summaryState(ticked, cells->rowCount()),
                         Qt::CheckStateRole);
    cells->setHeaderData(column, Qt::Horizontal, !enabled, ItemRole::HeaderDisabled);
}

// Writes the checked or the unchecked value into the whole column. Disabled cells keep theirs, so
// a column can still be partly ticked after the click.
void QVUXParameterGuiLineTable::onHeaderCheckBoxClicked(int column, bool checked)
{
    const def::CheckboxSettings *checkBox = handler_->checkBoxSettings(column);
    if (!checkBox)
        return;

    const QString text = checked ? checkBox->checkedValue : checkBox->uncheckedValue;
    suspendUpdates();
    for (int row = 0; row < handler_->rowCount(); ++row) {
        if (handler_->model()->item(row, column)->isEnabled())
            handler_->setData(row, column, text);
    }
    resumeUpdates();
}

void QVUXParameterGuiLineTable::setupDisclosureColumn()
{
    if (!settings().disclosureColumn)
        return;

    const int column = dataColumnCount();
    header()->setHeading(column, {});
    // A section cannot be made narrower than the header's minimum section size, so that is set
    // before the column gets its 20 pixels.
    header()->setMinimumSectionSize(kDisclosureColumnWidth);
    table_->tableView()->setColumnWidth(column, kDisclosureColumnWidth);
    if (QVUXBlankRowModel *blankRows = table_->blankRowModel())
        blankRows->enableColumn(column, false);
    for (int row = 0; row < handler_->rowCount(); ++row)
        disableDisclosureCell(row);
    setShowDisclosedColumns(false);
}

void QVUXParameterGuiLineTable::disableDisclosureCell(int row)
{
    if (QStandardItem *item = handler_->model()->item(row, dataColumnCount()))
        item->setEnabled(false);
}

// A column is in use when a row holds text or, in a check box column, the checked value. A check
// box column with the unchecked value in every row therefore counts as unused and can be folded
// away.
bool QVUXParameterGuiLineTable::isColumnActive(int column) const
{
    const def::CheckboxSettings *checkBox = handler_->checkBoxSettings(column);
    for (int row = 0; row < handler_->rowCount(); ++row) {
        const QString text = handler_->data(row, column);
        if (!text.isEmpty() && (!checkBox || text == checkBox->checkedValue))
            return true;
    }
    return false;
}

/// Columns that are in use stay whatever \a show says.
void QVUXParameterGuiLineTable::setShowDisclosedColumns(bool show)
{
    if (!settings().disclosureColumn)
        return;

    QVUXTableView *view = table_->tableView();
    for (int column = std::max(*settings().disclosureColumn, 0); column < dataColumnCount();
         ++column) {
        const bool visible = !settings().hideColumn(column) && (show || isColumnActive(column));
        // If the two flags differ, the column is already as wanted, and skipping it keeps its
        // present width.
        if (visible != view->isColumnHidden(column))
            continue;
        view->setColumnHidden(column, !visible);
        if (visible)
            view->setColumnWidth(column, header()->minimumSizeForSection(column));
    }
    handler_->model()->setHeaderData(dataColumnCount(), Qt::Horizontal,
                                     show ? QVUXHeaderView::DisclosureOpen
                                          : QVUXHeaderView::DisclosureClosed,
                                     ItemRole::HeaderDisclosure);
}

void QVUXParameterGuiLineTable::onHeaderDisclosureChanged(int section, bool open)
{
    if (!table_->isVisible() || section != dataColumnCount())
        return;

    QVUXTableView *view = table_->tableView();
    // Manual mode keeps the view from refitting the columns while they change, so the difference
    // in length is the room they need. If the header goes from 400 to 520, the dialog is asked for
    // 120 more; folding gives a negative change.
    const int widthBefore = header()->length();
    view->setResizeMode(QVUXTableView::ResizeMode::Manual);
    setShowDisclosedColumns(open);
    widenDialog(header()->length() - widthBefore);
    view->setResizeMode(QVUXTableView::ResizeMode::FitToView);
}

void QVUXParameterGuiLineTable::widenDialog(int change)
{
    const QVUXQueryView *form = findQueryWidget();
    QWidget *dialog = dialog_;
    if (!dialog && form)
        dialog = form->queryDialog();
    if (!dialog)
        return;

    // Growth stops at the limit: a dialog 900 wide with a limit of 1000 and a change of 200 ends
    // at 1000. One already wider than the limit takes its change uncapped, as the cap would pull
    // it in.
    const int limit = QVUXDialog::maximumVuxDialogSize(dialog->pos()).width();
    const int width = dialog->width() + change;
    dialog->resize(dialog->width() > limit ? width : std::min(width, limit), dialog->height());
}

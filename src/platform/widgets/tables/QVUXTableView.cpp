/*
 * Shares the view's width among its columns, opens editors on a single click and steers Tab past
 * chosen columns. Widths are settled in fitColumns, which runs when the view is shown or resized
 * and after most layout settings, but does nothing unless the view is visible and in FitToView
 * mode. It asks scaledColumns which columns give or take width, and minimumColumnSize how far each
 * may shrink.
 */
#include "platform/widgets/tables/QVUXTableView.h"

#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"
#include "platform/widgets/tables/QVUXHeaderView.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

QVUXTableView::QVUXTableView(QWidget *parent)
    : QTableView(parent)
{
    setHorizontalHeader(new QVUXHeaderView(this));
    setItemDelegate(new QVUXStyledItemDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    setHorizontalScrollMode(ScrollPerPixel);
    setWordWrap(false);
    connect(this, &QTableView::clicked, this, &QVUXTableView::editOnClick);
}

QVUXTableView::QVUXTableView(const QString &name, QWidget *parent)
    : QVUXTableView(parent)
{
    setObjectName(name);
}

// Null if another kind of header has been installed.
QVUXHeaderView *QVUXTableView::headerView() const
{
    return qobject_cast<QVUXHeaderView *>(horizontalHeader());
}

// Only stores the mode; the widths follow at the next fit.
void QVUXTableView::setScaleMode(ScaleMode mode)
{
    scaleMode_ = mode;
}

void QVUXTableView::setResizeMode(ResizeMode mode)
{
    resizeMode_ = mode;
    fitColumns();
}

// Leaving out the stretch column resets it to -1. The list is stored first because
// setStretchColumn fits the columns at once.
void QVUXTableView::setResizableColumns(const QList<int> &columns, int stretchColumn)
{
    resizableColumns_ = columns;
    setStretchColumn(stretchColumn);
}

void QVUXTableView::setStretchColumn(int column)
{
    stretchColumn_ = column;
    fitColumns();
}

int QVUXTableView::stretchColumn() const
{
    return stretchColumn_;
}

void QVUXTableView::setMinimumColumnSize(int column, int size)
{
    minimumColumnSizes_.insert(column, size);
    // A hidden column reports a width of 0 and would seem too narrow, so it is left alone.
    if (!isColumnHidden(column) && columnWidth(column) < size)
        setColumnWidth(column, size);
}

int QVUXTableView::minimumColumnSize(int column) const
{
    // A size set by the caller replaces the heading's own need, even if it is smaller.
    return minimumColumnSizes_.value(column, horizontalHeader()->sectionSizeHint(column));
}

void QVUXTableView::resizeColumnsToContents(const QList<int> &columns)
{
    for (int column = 0; column < horizontalHeader()->count(); ++column) {
        if (!isColumnHidden(column) && (columns.isEmpty() || columns.contains(column))) {
            resizeColumnToContents(column);
            setColumnWidth(column, std::max(columnWidth(column), minimumColumnSize(column)));
        }
    }
    fitColumns();
}

QList<int> QVUXTableView::scaledColumns() const
{
    QList<int> columns;
    for (int column = 0; column < horizontalHeader()->count(); ++column) {
        if (!isColumnHidden(column)
            && (resizableColumns_.isEmpty() || resizableColumns_.contains(column)
                || column == stretchColumn_))
            columns += column;
    }
    // Moving the stretch column to the end lets last() find it. With columns 0, 1 and 2 and
    // stretch column 1, the list becomes 0, 2, 1 and StretchColumn mode returns 1. If the stretch
    // column is hidden or unset, the last resizable column takes its place.
    if (columns.removeOne(stretchColumn_))
        columns += stretchColumn_;
    return scaleMode_ == ScaleMode::Proportional || columns.isEmpty() ? columns
                                                                      : QList<int>{columns.last()};
}

void QVUXTableView::fitColumns()
{
    if (resizeMode_ != ResizeMode::FitToView || !isVisible())
        return;
    QList<int> columns = scaledColumns();
    if (columns.isEmpty())
        return;

    // Both would claim the spare width.
    horizontalHeader()->setStretchLastSection(false);

    int oldWidth = 0;
    for (const int column : std::as_const(columns))
        oldWidth += columnWidth(column);
    // What the other columns leave over: in a viewport of 500 with a header length of 460, of
    // which 200 belong to the scaled columns, they get 240.
    int newWidth = viewport()->width() - (horizontalHeader()->length() - oldWidth);

    // Narrow columns go first, so that wider ones make up for those that stop at their minimum.
    std::stable_sort(columns.begin(), columns.end(), [this](int left, int right) {
        // Compares width divided by minimum, multiplied out so that a minimum of 0 does no harm;
        // 64 bits keep the products from overflowing.
        return qint64(columnWidth(left)) * minimumColumnSize(right)
               < qint64(columnWidth(right)) * minimumColumnSize(left);
    });
    for (const int column : std::as_const(columns)) {
        // Each share is taken from what is still left. Two columns of 100 with minimums 80 and 20
        // must fit 140: the first would get 70 but stops at 80, and the second gets the remaining
        // 60. The old width has to be subtracted before the column is resized and the new one
        // after it.
        const int share = qRound(double(newWidth) * columnWidth(column) / std::max(1, oldWidth));
        oldWidth -= columnWidth(column);
        setColumnWidth(column, std::max(share, minimumColumnSize(column)));
        newWidth -= columnWidth(column);
    }
}

void QVUXTableView::setSingleClickEditEnabled(bool enabled)
{
    singleClickEdit_ = enabled;
}

void QVUXTableView::editOnClick(const QModelIndex &index)
{
    const bool extendsSelection =
        QGuiApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    // An index that isn't current was clicked but not accepted as the current cell.
    // AllEditTriggers opens the editor whatever edit triggers the view has, so only the cell's
    // flags can refuse.
    if (singleClickEdit_ && !extendsSelection && state() != EditingState && index == currentIndex())
        edit(index, AllEditTriggers, nullptr);
}

void QVUXTableView::setSkipColsForKeyboardNavigation(const QList<int> &columns)
{
    skippedColumns_ = columns;
}

void QVUXTableView::commitOpenEditor()
{
    // Storing the text can set off changes that close or delete the editor, hence the guarded
    // pointer and the second look at the state below.
    const QPointer<QWidget> editor =
        state() == EditingState ? indexWidget(currentIndex()) : nullptr;
    if (editor)
        commitData(editor);
    if (editor && state() == EditingState)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QModelIndex QVUXTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if ((action != MoveNext && action != MovePrevious) || !next.isValid()
        || !skippedColumns_.contains(next.column()))
        return next;

    const int columns = model()->columnCount();
    const int step = action == MoveNext ? 1 : -1;
    // Cells are numbered row by row, so the search runs on into the next row: with 4 columns, cell
    // 7 ends row 1 and cell 8 starts row 2. It stops at either end of the table without wrapping
    // round.
    for (int cell = next.row() * columns + next.column();
         cell >= 0 && cell < model()->rowCount() * columns; cell += step) {
        const QModelIndex index = model()->index(cell / columns, cell % columns);
        if (!skippedColumns_.contains(index.column()) && !isIndexHidden(index)
            && (index.flags() & Qt::ItemIsEnabled))
            return index;
    }
    return {};
}

void QVUXTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void QVUXTableView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    fitColumns();
    // A table that no label names is announced by the title of the group that holds it.
    if (accessibleName().isEmpty()) {
        if (const QGroupBox *group = QVUXGroupBoxContainingWidget(this))
            setAccessibleName(QString(group->title()).remove(QRegularExpression("&(?=.)")));
    }
}

#include "paramform/view/QVUXDeferredRuns.h"

#include <QGridLayout>
#include <QSpacerItem>
#include <QWidget>

#include <algorithm>

QVUXDeferredRuns::QVUXDeferredRuns(QGridLayout &grid)
    : grid_(grid)
{}

QVUXDeferredRuns::~QVUXDeferredRuns() = default;

void QVUXDeferredRuns::defer(int row)
{
    if (!spans_.empty() && spans_.back().last == row - 1) {
        spans_.back().last = row;
    } else {
        int saved = 0;
        if (!spans_.empty()) {
            const Span &last = spans_.back();
            saved = last.savedBefore + (last.last - last.first)
                    - (batchOf(last.last) - batchOf(last.first));
        }
        spans_.push_back({row, row, saved});
    }
    // The spacers come once the runs are known: see standIn().
    if (!runs_.empty() && runs_.rbegin()->second.last == row - 1 && !runs_.rbegin()->second.spacer)
        runs_.rbegin()->second.last = row;
    else
        runs_.emplace(row, Run{row, nullptr});
}

int QVUXDeferredRuns::gridRow(int row) const
{
    auto span = std::upper_bound(spans_.begin(), spans_.end(), row,
                                 [](int at, const Span &one) { return at < one.first; });
    if (span == spans_.begin())
        return row;
    --span;
    if (row <= span->last)
        return span->first - span->savedBefore + batchOf(row) - batchOf(span->first);
    return row - span->savedBefore - (span->last - span->first)
           + (batchOf(span->last) - batchOf(span->first));
}

void QVUXDeferredRuns::standIn()
{
    for (auto &[first, run] : runs_) {
        if (run.spacer)
            continue;
        run.spacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        setRunHeight(*run.spacer, run.last - first + 1);
        grid_.addItem(run.spacer, gridRow(first), 0);
    }
    // The grid counts the batches' rows, so that whatever comes after them comes below them.
    if (!runs_.empty() && grid_.rowCount() <= gridRow(runs_.rbegin()->second.last))
        grid_.setRowStretch(gridRow(runs_.rbegin()->second.last), 0);
}

void QVUXDeferredRuns::setRunHeight(QSpacerItem &spacer, int rows) const
{
    // A spacer counts as empty, so the grid puts no spacing beside it: the height of a deferred
    // row holds the spacing, and a run is as high as its rows would be one by one.
    spacer.changeSize(0, rows * rowHeight_, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void QVUXDeferredRuns::takeSpacer(QSpacerItem *spacer)
{
    for (int index = grid_.count() - 1; index >= 0; --index) {
        if (grid_.itemAt(index) == spacer) {
            grid_.takeAt(index);
            break;
        }
    }
    delete spacer;
}

void QVUXDeferredRuns::remove(int first, int last)
{
    std::vector<int> overlapping;
    for (auto run = runs_.upper_bound(last);
         run != runs_.begin() && std::prev(run)->second.last >= first;)
        overlapping.push_back((--run)->first);
    for (const int start : overlapping) {
        const auto run = runs_.find(start);
        const int runLast = run->second.last;
        QSpacerItem *spacer = run->second.spacer;
        if (start < first) {
            // The rows before them keep the spacer, shortened.
            run->second.last = first - 1;
            if (spacer)
                setRunHeight(*spacer, first - start);
        } else {
            runs_.erase(run);
            if (spacer)
                takeSpacer(spacer);
        }
        if (last < runLast) {
            // The rows after them are a run of their own.
            Run rest{runLast, nullptr};
            if (spacer) {
                rest.spacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
                setRunHeight(*rest.spacer, runLast - last);
                grid_.addItem(rest.spacer, gridRow(last + 1), 0);
            }
            runs_.emplace(last + 1, rest);
        }
    }
    grid_.invalidate();
}

std::pair<int, int> QVUXDeferredRuns::batchAround(int row) const
{
    auto run = runs_.upper_bound(row);
    if (run == runs_.begin() || (--run)->second.last < row)
        return {row, row};
    const int batchStart = row - row % kBatchRows;
    return {std::max(batchStart, run->first),
            std::min(batchStart + kBatchRows - 1, run->second.last)};
}

std::vector<int> QVUXDeferredRuns::rowsBetween(int top, int bottom) const
{
    std::vector<int> rows;
    for (const auto &[first, run] : runs_) {
        const QRect cell = grid_.cellRect(gridRow(first), 0);
        if (!cell.isValid() || cell.top() > bottom)
            break;
        if (cell.bottom() < top)
            continue;
        const int above = std::max(top - cell.top(), 0);
        const int below = bottom - cell.top();
        const int end = std::min(run.last, first + below / rowHeight_);
        for (int row = first + above / rowHeight_; row <= end; ++row)
            rows.push_back(row);
    }
    return rows;
}

QGridLayout *QVUXDeferredRuns::newBatch()
{
    auto *batch = new QWidget(grid_.parentWidget());
    batch->setObjectName("qvDeferredBatch");
    auto *grid = new QGridLayout(batch);
    grid->setContentsMargins({});
    grid->setHorizontalSpacing(grid_.horizontalSpacing());
    grid->setVerticalSpacing(grid_.verticalSpacing());
    grid->setColumnMinimumWidth(0, grid_.columnMinimumWidth(0));
    batches_.push_back(grid);
    return grid;
}

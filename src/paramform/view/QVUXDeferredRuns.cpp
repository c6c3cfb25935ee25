#include "paramform/view/QVUXDeferredRuns.h"

#include <QGridLayout>
#include <QSpacerItem>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace {

/// The sections of a long form one below the other, full width. Its heights are the sums of
/// theirs, beyond what a layout of Qt's own may grow to.
class SectionStack : public QLayout
{
public:
    explicit SectionStack(QWidget *parent)
        : QLayout(parent)
    {
        setContentsMargins({});
    }
    ~SectionStack() override
    {
        while (QLayoutItem *item = SectionStack::takeAt(0))
            delete item;
    }
    SectionStack(const SectionStack &) = delete;
    SectionStack &operator=(const SectionStack &) = delete;

    void addItem(QLayoutItem *item) override
    {
        items_.push_back(item);
        invalidate();
    }
    int count() const override { return int(items_.size()); }
    QLayoutItem *itemAt(int index) const override
    {
        return index >= 0 && index < count() ? items_[index] : nullptr;
    }
    QLayoutItem *takeAt(int index) override
    {
        if (index < 0 || index >= count())
            return nullptr;
        QLayoutItem *item = items_[index];
        items_.erase(items_.begin() + index);
        invalidate();
        return item;
    }
    Qt::Orientations expandingDirections() const override
    {
        Qt::Orientations directions;
        for (const QLayoutItem *item : items_)
            directions |= item->expandingDirections();
        return directions;
    }
    QSize sizeHint() const override
    {
        return stacked([](const QLayoutItem &item) { return item.sizeHint(); });
    }
    QSize minimumSize() const override
    {
        return stacked([](const QLayoutItem &item) { return item.minimumSize(); });
    }
    bool hasHeightForWidth() const override
    {
        return std::any_of(items_.begin(), items_.end(),
                           [](const QLayoutItem *item) { return item->hasHeightForWidth(); });
    }
    int heightForWidth(int width) const override
    {
        const std::vector<int> gaps = this->gaps();
        int height = 0;
        for (std::size_t index = 0; index < items_.size(); ++index)
            height += gaps[index] + heightForWidth(*items_[index], width);
        return height;
    }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        // As a grid would: each section as high as it asks, or squeezed alike towards its
        // minimum; what is left over goes to the last, whose last row takes it up.
        const bool forWidth = hasHeightForWidth();
        const std::vector<int> gaps = this->gaps();
        const std::int64_t hint = forWidth ? 0 : sizeHint().height();
        const std::int64_t least = forWidth ? 0 : minimumSize().height();
        int y = rect.y();
        for (std::size_t index = 0; index < items_.size(); ++index) {
            QLayoutItem &item = *items_[index];
            y += gaps[index];
            int height = 0;
            if (forWidth) {
                height = heightForWidth(item, rect.width());
            } else if (rect.height() >= hint || hint <= least) {
                height = item.sizeHint().height();
            } else {
                const int low = item.minimumSize().height();
                const int high = item.sizeHint().height();
                height = low
                         + int(std::int64_t(high - low)
                               * std::max<std::int64_t>(rect.height() - least, 0) / (hint - least));
            }
            if (index + 1 == items_.size())
                height = std::max(height, rect.bottom() + 1 - y);
            item.setGeometry(QRect(rect.x(), y, rect.width(), height));
            y += height;
        }
    }

private:
    /// The spacing above each section, where one grid would have it: above a row that shows,
    /// when one that shows lies above it. What stands in for rows that are not laid out shows
    /// nothing and holds its own spacing.
    std::vector<int> gaps() const
    {
        std::vector<int> gaps(items_.size(), 0);
        bool shownAbove = false;
        for (std::size_t index = 0; index < items_.size(); ++index) {
            const bool shows = showsARow(*items_[index]);
            if (shows && shownAbove)
                gaps[index] = std::max(spacing(), 0);
            shownAbove = shownAbove || shows;
        }
        return gaps;
    }
    static bool showsARow(QLayoutItem &item)
    {
        const QLayout *grid = item.widget() ? item.widget()->layout() : nullptr;
        if (!grid)
            return !item.isEmpty();
        for (int index = 0; index < grid->count(); ++index) {
            if (!grid->itemAt(index)->isEmpty())
                return true;
        }
        return false;
    }
    static int heightForWidth(const QLayoutItem &item, int width)
    {
        return item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
    }
    template<typename Size>
    QSize stacked(Size size) const
    {
        const std::vector<int> gaps = this->gaps();
        QSize total(0, 0);
        for (std::size_t index = 0; index < items_.size(); ++index) {
            const QSize one = size(*items_[index]);
            total = {std::max(total.width(), one.width()),
                     total.height() + gaps[index] + one.height()};
        }
        return total;
    }

    std::vector<QLayoutItem *> items_;
};

} // namespace

QVUXDeferredRuns::QVUXDeferredRuns(QGridLayout &grid, int rows)
    : grid_(grid)
    , batchShift_((kBatchRows - rows % kBatchRows) % kBatchRows)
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
    // A run lies within one section.
    if (!runs_.empty() && runs_.rbegin()->second.last == row - 1 && !runs_.rbegin()->second.spacer
        && sectionOf(gridRow(row)) == sectionOf(gridRow(row - 1)))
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
        const auto [grid, at] = cell(gridRow(first));
        grid->addItem(run.spacer, at, 0);
    }
    // The grid counts the batches' rows, so that whatever comes after them comes below them.
    if (!runs_.empty()) {
        const auto [grid, at] = cell(gridRow(runs_.rbegin()->second.last));
        if (grid->rowCount() <= at)
            grid->setRowStretch(at, 0);
    }
}

void QVUXDeferredRuns::setRunHeight(QSpacerItem &spacer, int rows) const
{
    // A spacer counts as empty, so the grid puts no spacing beside it: the height of a deferred
    // row holds the spacing, and a run is as high as its rows would be one by one.
    spacer.changeSize(0, rows * rowHeight_, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void QVUXDeferredRuns::takeSpacer(QGridLayout &grid, QSpacerItem *spacer)
{
    for (int index = grid.count() - 1; index >= 0; --index) {
        if (grid.itemAt(index) == spacer) {
            grid.takeAt(index);
            break;
        }
    }
    delete spacer;
}

void QVUXDeferredRuns::remove(int first, int last)
{
    QGridLayout &grid = *cell(gridRow(first)).first;
    noteChange(gridRow(first));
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
                takeSpacer(grid, spacer);
        }
        if (last < runLast) {
            // The rows after them are a run of their own.
            Run rest{runLast, nullptr};
            if (spacer) {
                rest.spacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
                setRunHeight(*rest.spacer, runLast - last);
                grid.addItem(rest.spacer, cell(gridRow(last + 1)).second, 0);
            }
            runs_.emplace(last + 1, rest);
        }
    }
    grid.invalidate();
}

std::pair<int, int> QVUXDeferredRuns::batchAround(int row) const
{
    auto run = runs_.upper_bound(row);
    if (run == runs_.begin() || (--run)->second.last < row)
        return {row, row};
    const int batchStart = row - (row + batchShift_) % kBatchRows;
    return {std::max(batchStart, run->first),
            std::min(batchStart + kBatchRows - 1, run->second.last)};
}

std::vector<int> QVUXDeferredRuns::rowsBetween(int top, int bottom) const
{
    std::vector<int> rows;
    for (const auto &[first, run] : runs_) {
        const auto [grid, at] = this->cell(gridRow(first));
        // Where the section stands in the form.
        const int sectionTop = stack_ ? grid->parentWidget()->y() : 0;
        const QRect cell = grid->cellRect(at, 0).translated(0, sectionTop);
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

QGridLayout *QVUXDeferredRuns::newGrid(QWidget *parent) const
{
    auto *grid = new QGridLayout(parent);
    grid->setContentsMargins({});
    grid->setHorizontalSpacing(grid_.horizontalSpacing());
    grid->setVerticalSpacing(grid_.verticalSpacing());
    grid->setColumnMinimumWidth(0, grid_.columnMinimumWidth(0));
    return grid;
}

QGridLayout *QVUXDeferredRuns::newBatch(int gridRow)
{
    auto *batch = new QWidget(cell(gridRow).first->parentWidget());
    batch->setObjectName("qvDeferredBatch");
    QGridLayout *grid = newGrid(batch);
    batches_.push_back(grid);
    return grid;
}

void QVUXDeferredRuns::addBatch(QWidget *batch, int gridRow)
{
    const auto [grid, at] = cell(gridRow);
    grid->addWidget(batch, at, 0);
    noteChange(gridRow);
}

void QVUXDeferredRuns::noteChange(int gridRow)
{
    const int section = sectionOf(gridRow);
    if (stack_
        && std::find(changedSections_.begin(), changedSections_.end(), section)
               == changedSections_.end())
        changedSections_.push_back(section);
}

void QVUXDeferredRuns::divideIntoSections()
{
    QWidget *contents = grid_.parentWidget();
    auto *first = new QWidget(contents);
    first->setObjectName("qvFormSection");
    // It paints nothing of its own: a change of its height, as rows come in, paints only what
    // it uncovers.
    first->setAttribute(Qt::WA_StaticContents);
    // The grid moves into the section, from the widget that then stacks the sections.
    first->setLayout(&grid_);
    stack_ = new SectionStack(contents);
    stack_->setSpacing(grid_.verticalSpacing());
    stack_->addWidget(first);
    sections_.push_back(&grid_);
}

int QVUXDeferredRuns::sectionOf(int gridRow) const
{
    return stack_ ? gridRow / kSectionGridRows : 0;
}

std::pair<QGridLayout *, int> QVUXDeferredRuns::cell(int gridRow)
{
    if (!stack_)
        return {&grid_, gridRow};
    const int section = sectionOf(gridRow);
    while (int(sections_.size()) <= section) {
        QWidget *contents = stack_->parentWidget();
        auto *widget = new QWidget(contents);
        widget->setObjectName("qvFormSection");
        widget->setAttribute(Qt::WA_StaticContents);
        sections_.push_back(newGrid(widget));
        stack_->addWidget(widget);
        if (contents->isVisible())
            widget->show();
    }
    return {sections_[section], gridRow - section * kSectionGridRows};
}

std::pair<QGridLayout *, int> QVUXDeferredRuns::cell(int gridRow) const
{
    if (!stack_)
        return {&grid_, gridRow};
    const int section = std::min(sectionOf(gridRow), int(sections_.size()) - 1);
    return {sections_[section], gridRow - section * kSectionGridRows};
}

int QVUXDeferredRuns::gridRowCount() const
{
    if (!stack_)
        return grid_.rowCount();
    return int(sections_.size() - 1) * kSectionGridRows + sections_.back()->rowCount();
}

std::vector<QLayout *> QVUXDeferredRuns::layouts() const
{
    if (!stack_)
        return {&grid_};
    std::vector<QLayout *> layouts(sections_.begin(), sections_.end());
    layouts.push_back(stack_);
    return layouts;
}

void QVUXDeferredRuns::updateGeometry()
{
    for (const int section : changedSections_)
        sections_[section]->parentWidget()->updateGeometry();
    changedSections_.clear();
}

void QVUXDeferredRuns::activate()
{
    // Each does nothing unless something in it changed. The stack first: it gives each section
    // its height, and a section whose height changed lays out its grid in it at once.
    if (stack_)
        stack_->activate();
    for (QLayout *layout : layouts())
        layout->activate();
}

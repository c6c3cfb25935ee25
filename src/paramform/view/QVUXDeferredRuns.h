#pragma once

#include <map>
#include <utility>
#include <vector>

class QGridLayout;
class QLayout;
class QSpacerItem;
class QWidget;

/// What stands in a long form's grid for the rows that are deferred, laid out only once they are
/// scrolled or tabbed to: each run of them that follow one another is one spacer, in the run's
/// first row, as high as its rows would be, and the grid's other rows of it stay empty. Rows that
/// come in go in batches, each into a grid of its own that the form's grid holds as one item, as
/// a grid lays out every item it holds whenever one comes in. The rows of a batch share one row of
/// the form's grid, as a grid's work grows with its rows, empty or not: the grid holds a row for
/// each batch and not for each of its rows. A form of many rows is laid out in sections, each a
/// grid of its own of at most kSectionGridRows rows, stacked one below the other, as a grid is
/// no higher than a layout can be, far less than a widget can. A private helper of QVUXQueryView.
class QVUXDeferredRuns
{
public:
    /// How many rows that come in together a batch holds at most: about a screen's, so that a page
    /// or a notch of the wheel seldom makes more rows than it shows.
    static constexpr int kBatchRows = 16;

    /// How many rows of the form's grid a section holds at most; so many batches stay well lower
    /// than a layout can be.
    static constexpr int kSectionGridRows = 128;

    /// The batches are counted back from the last of the form's \a rows, so that the last screen,
    /// where End and focus coming from below the form go, comes in as one batch.
    QVUXDeferredRuns(QGridLayout &grid, int rows);
    ~QVUXDeferredRuns();
    QVUXDeferredRuns(const QVUXDeferredRuns &) = delete;
    QVUXDeferredRuns &operator=(const QVUXDeferredRuns &) = delete;

    /// The height that one deferred row stands for, spacing included; 0 until it is set.
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height) { rowHeight_ = height; }

    /// Adds the row to the run that ends just above it, or starts a run with it. Rows are deferred
    /// in their order, before any row after them is placed in the grid.
    void defer(int row);
    /// Lays out the form's grid rows in sections from now on: the grid becomes the first, and
    /// the widget that held it stacks them. Before any row is laid out.
    void divideIntoSections();
    /// The grid that holds the form's grid row, with the row's place in it: the form's grid
    /// itself unless the form is in sections.
    std::pair<QGridLayout *, int> cell(int gridRow);
    /// The same for a row whose section there is.
    std::pair<QGridLayout *, int> cell(int gridRow) const;
    /// How many rows the form's grid has, in all its sections.
    int gridRowCount() const;
    /// The sections' grids, the form's grid first; empty unless the form is in sections.
    const std::vector<QGridLayout *> &sections() const { return sections_; }
    /// The layouts that placing rows changes: the form's grid, or the sections and their stack.
    std::vector<QLayout *> layouts() const;
    /// Has the sections that rows came into or left ask anew for their sizes, as the grid of one
    /// does not tell the stack that it changed until it is laid out.
    void updateGeometry();
    /// Lays out the stack of the sections, which lays out those whose heights changed, and then
    /// the sections that rows came into.
    void activate();
    /// The row of the form's grid that the form's row stands in: its own, or its batch's.
    int gridRow(int row) const;
    /// Gives each run that has none the spacer that stands in for it.
    void standIn();
    /// Takes the rows out of the runs that hold them; the rest of each run keeps its place.
    void remove(int first, int last);
    /// The rows that come in with the row: those of its batch of kBatchRows that its run holds.
    std::pair<int, int> batchAround(int row) const;
    /// The rows of the runs that lie between \a top and \a bottom of the grid as it is laid out.
    /// Where the rows of a run lie follows from where its spacer lies, as all are alike.
    std::vector<int> rowsBetween(int top, int bottom) const;
    /// A grid for a batch of rows that come in, alike in spacing and first column to the form's,
    /// inside a widget that is not in the form's grid yet.
    QGridLayout *newBatch(int gridRow);
    /// Puts the batch's widget in the form's grid row.
    void addBatch(QWidget *batch, int gridRow);
    const std::vector<QGridLayout *> &batches() const { return batches_; }

private:
    struct Run
    {
        int last;
        QSpacerItem *spacer;
    };

    /// A run as it was deferred, before any of its rows came in, with how many grid rows the runs
    /// before it save.
    struct Span
    {
        int first;
        int last;
        int savedBefore;
    };

    int batchOf(int row) const { return (row + batchShift_) / kBatchRows; }
    void setRunHeight(QSpacerItem &spacer, int rows) const;
    void takeSpacer(QGridLayout &grid, QSpacerItem *spacer);
    int sectionOf(int gridRow) const;
    void noteChange(int gridRow);
    /// A grid alike in spacing and first column to the form's, in a new widget.
    QGridLayout *newGrid(QWidget *parent) const;

    QGridLayout &grid_;
    /// By the run's first row.
    std::map<int, Run> runs_;
    std::vector<QGridLayout *> batches_;
    std::vector<Span> spans_;
    /// Null unless the form is in sections.
    QLayout *stack_ = nullptr;
    std::vector<QGridLayout *> sections_;
    /// The sections that rows came into or left since the last updateGeometry().
    std::vector<int> changedSections_;
    int rowHeight_ = 0;
    /// Where the batches begin: each at a row that this makes a multiple of kBatchRows.
    int batchShift_;
};

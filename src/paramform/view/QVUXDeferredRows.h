#pragma once

#include "paramform/view/QVUXDeferredRuns.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QGridLayout;
class QVUXBatchedRowPlacement;
class QVUXParameter;
class QVUXPendingRowValidation;
class QVUXQueryView;
class QWidget;

namespace ui::param::model {
class Parameter;
} // namespace ui::param::model

/// The rows of a long form that are deferred: all but its first screen's are laid out only once
/// they are scrolled or tabbed to, and those that can do without a widget until then are pending,
/// their parameter holding its value alone. Keeps the deferred rows by grid row, the pending rows
/// by name, the root widgets by grid row, what stands in the grid for the deferred rows and the
/// verdicts on the pending rows' values, so that they agree; and places the rows in batches when
/// they are needed. A private helper of QVUXQueryView, which it reads as a friend.
class QVUXDeferredRows
{
public:
    /// A row whose widget is made only when it is needed.
    struct PendingRow
    {
        ui::param::model::Parameter *parameter;
        /// The grid row, once the row has one.
        int row = -1;
        /// Made since, and no longer pending.
        bool made = false;
    };

    /// Makes the hidden holder of the rows' widgets. \a roots is how many roots the form has,
    /// the first \a eagerRows of which are laid out at once.
    QVUXDeferredRows(QVUXQueryView &view, QGridLayout &grid, int roots, int eagerRows);
    ~QVUXDeferredRows();
    QVUXDeferredRows(const QVUXDeferredRows &) = delete;
    QVUXDeferredRows &operator=(const QVUXDeferredRows &) = delete;

    /// Whether a row may be pending: only one that is all but sure to keep its value.
    static bool mayBePending(const ui::param::model::Parameter &parameter);

    /// The parent of the rows' widgets until they are placed; hidden.
    QWidget *holder() const { return holder_; }

    /// Notes the form's roots in form order, as the grid is first laid out from them.
    void addRoot(ui::param::model::Parameter *parameter);
    void addPendingRoot(ui::param::model::Parameter *parameter);
    /// Lays out the roots noted, the pending ones deferred.
    void layoutRoots();
    /// While the grid is first laid out, rows past the first screen are deferred.
    void beginLayout() { layingOut_ = true; }
    void endLayout();
    bool isLayingOut() const { return layingOut_; }
    /// Whether the row that the widget would fill in the view's grid is deferred instead.
    bool defers(const QVUXParameter &widget, int row, int columns) const;
    void defer(int row, QVUXParameter *widget);
    void noteRootRow(int row, QVUXParameter *widget) { rootsByRow_[row] = widget; }

    bool hasDeferredRows() const { return deferredCount_ != 0; }
    bool isDeferred(int row) const
    {
        return row >= 0 && row < int(rows_.size()) && rows_[row].parameter;
    }
    bool hasPendingRows() const { return pendingCount_ != 0; }
    bool isPending(const QString &name) const { return pendingRow(name) != nullptr; }
    /// Makes the widget of the named pending row, unplaced; null for any other name.
    QVUXParameter *makePendingWidget(const QString &name);

    /// Places the rows that lie within a screen's height of what the view shows.
    void placeRowsInView();
    /// Places the rows that Tab from the focus would reach, if it would reach a deferred one.
    void placeRowsBeside(const QWidget *focus, bool next);
    /// Places the last rows, as focus coming from below the view needs them, unless the last row
    /// that can take the focus is placed already.
    void placeRowsFromEnd();
    /// Has the rows of the last screen placed ahead of the user, in batched turns from soon on.
    void placeRowsAheadSoon();
    /// Places no more rows ahead while OK ends the form; resumePlacingAhead() goes on if the
    /// form stays.
    void stopPlacingAhead();
    void resumePlacingAhead();
    /// What placing a batch ahead leaves.
    enum class Ahead { More, Done, NotNow };
    /// Places the batch of the deferred rows of the last screen that lies nearest the end, as End
    /// would; Done once none of them is deferred, or as many as a screen holds were placed so.
    Ahead placeBatchAhead();
    /// Places the row with its batch, its labels lined up with the rest.
    void placeRow(int row);
    const std::vector<QGridLayout *> &batches() const { return runs_.batches(); }
    /// The row of the view's grid that holds the row: its own, or its batch's.
    int gridRow(int row) const { return runs_.gridRow(row); }
    /// The grid that holds the view's grid row, with the row's place in it: the view's grid
    /// unless a long form is laid out in sections.
    std::pair<QGridLayout *, int> cell(int gridRow) { return runs_.cell(gridRow); }
    int gridRowCount() const { return runs_.gridRowCount(); }
    /// The sections' grids, the view's grid first; empty for a form in one grid.
    const std::vector<QGridLayout *> &sections() const { return runs_.sections(); }

    /// Where the labels of the deferred rows end, so that the rows on show line up with them from
    /// the start; 0 when none shows a label that lines up. May make the widget of the pending
    /// row with the widest caption.
    int labelsRightEdge();
    /// Puts the deferred rows' widgets, made in no particular order, in their places in the tab
    /// order.
    void fitIntoTabOrder();

    /// Has the values of the named pending rows validated anew, soon.
    void validateSoon(const QStringList &names);
    /// Has every pending row validated anew, soon.
    void validateAllSoon();
    /// Validates at once whatever is due.
    void validateDueNow();
    /// Whether the named row is pending and its value was refused.
    bool refuses(const QString &name) const;

private:
    friend class QVUXPendingRowValidation;

    /// A deferred row, with its widget unless it is pending; no parameter where the grid row
    /// holds no deferred row.
    struct DeferredRow
    {
        ui::param::model::Parameter *parameter = nullptr;
        QVUXParameter *widget = nullptr;
    };
    struct Root
    {
        ui::param::model::Parameter *parameter;
        PendingRow *pending;
    };

    /// The topmost widget of the grid that the view shows, with where it stands in the grid, and
    /// how far the view is scrolled.
    struct ShownPart
    {
        const QWidget *part;
        int y;
        int scrolledTo;
    };
    ShownPart shownPart() const;
    /// Lays out the grids that rows came into, then keeps the part in place.
    void layOutPlacedRows(const ShownPart &shown);
    /// Scrolls by as much as the part moved in the grid, so that it stays where it was shown.
    void keepInPlace(const ShownPart &shown);
    void deferPending(int row, PendingRow &pending);
    void reserve(int row, const DeferredRow &deferred);
    /// The row is deferred no longer.
    void release(int row);
    /// The nearest deferred row after the grid row, or before it; -1 when there is none.
    int nextDeferred(int row) const;
    int previousDeferred(int row) const;
    /// The named row, if it is pending and not made yet.
    PendingRow *pendingRow(const QString &name) const;
    int estimatedRowHeight() const;
    /// Lays out the row with those around it that are deferred in the same run, making their
    /// widgets first if need be, and appends them to placed; answers the widget of the row.
    QVUXParameter *placeBatchAround(int row, QList<QVUXParameter *> *placed = nullptr);
    /// Shows the batches placed since it was last called, if the form is on show, and lays out
    /// what showing them changed.
    void showPlacedBatches();
    /// Whether Tab from the focus meets a widget that takes it before the nearest deferred row,
    /// which lies that way.
    bool tabStaysAmongPlacedRows(const QWidget *focus, bool next, int nearestDeferred) const;
    /// The root row that holds the widget; -1 for one that no root row holds.
    int rootRowOf(const QWidget *widget) const;
    /// Whether a row below every deferred one can take the focus.
    bool lastFocusIsPlaced() const;
    /// Places rows one at a time, each the nearest deferred one, until one can take the focus.
    void placeRowsUntilReachable(const std::function<int()> &nearestDeferredRow);
    /// Puts a widget made after the tab order was set in its place in that order.
    void fitIntoTabOrder(QVUXParameter &widget, int row);
    /// The first pending row from the grid row on that has no widget, with its grid row; a null
    /// parameter when there is none.
    std::pair<int, ui::param::model::Parameter *> firstPendingFrom(int row) const;
    QVUXPendingRowValidation &validation();
    bool mayValidate() const;

    QVUXQueryView &view_;
    QGridLayout &grid_;
    QWidget *holder_;
    /// By grid row, up to the last deferred one. A long form defers nearly all of its rows,
    /// in order, so a slot for each costs less than a node for each.
    std::vector<DeferredRow> rows_;
    /// No row before it is deferred.
    int firstDeferred_ = 0;
    int deferredCount_ = 0;
    QVUXDeferredRuns runs_;
    /// The deque keeps each where it was made.
    std::deque<PendingRow> pendingRows_;
    /// The same by parameter, for finding one by its name through the form; sorted when a row
    /// is looked for.
    mutable std::vector<PendingRow *> pendingByParameter_;
    mutable bool pendingSorted_ = true;
    /// Those not made yet.
    int pendingCount_ = 0;
    /// The roots in form order, from when the widgets are made until the grid is laid out.
    std::vector<Root> roots_;
    /// Root widgets by grid row.
    std::map<int, QVUXParameter *> rootsByRow_;
    /// Batches placed and not shown yet.
    std::vector<QWidget *> unshownBatches_;
    /// The verdicts on the pending rows, from when there is one to give.
    QVUXPendingRowValidation *validation_ = nullptr;
    /// From when the form is first shown.
    QVUXBatchedRowPlacement *placement_ = nullptr;
    /// Rows that came in ahead of the user.
    int placedAhead_ = 0;
    bool layingOut_ = false;
    bool placing_ = false;
};

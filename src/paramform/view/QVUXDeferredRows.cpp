#include "paramform/view/QVUXDeferredRows.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/view/CaptionWidthEstimate.h"
#include "paramform/view/QVUXBatchedRowPlacement.h"
#include "paramform/view/QVUXPendingRowValidation.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/QVUXWidgetSurvey.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLabel.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariant>

#include <algorithm>
#include <memory>

using namespace ui::param;

namespace {

/// Enough rows for a few presses of Tab, so that not every press lays out the grid.
constexpr int kRowsPlacedForFocus = 10;
/// How many of the widest captions of pending rows are measured exactly.
constexpr int kShapedCaptions = 8;

/// Showing a widget lays out its shown parents at once, which in a long form costs as much as the
/// rows that it has. Rows placed together are laid out together, when the pause ends.
class LayoutPause
{
public:
    explicit LayoutPause(std::vector<QLayout *> layouts)
        : layouts_(std::move(layouts))
    {
        for (QLayout *layout : layouts_) {
            wasEnabled_.push_back(layout->isEnabled());
            layout->setEnabled(false);
        }
    }
    ~LayoutPause()
    {
        for (std::size_t index = 0; index < layouts_.size(); ++index)
            layouts_[index]->setEnabled(wasEnabled_[index]);
    }
    LayoutPause(const LayoutPause &) = delete;
    LayoutPause &operator=(const LayoutPause &) = delete;

private:
    std::vector<QLayout *> layouts_;
    std::vector<bool> wasEnabled_;
};

/// Hidden by a call rather than for want of a shown parent.
bool isExplicitlyHidden(const QWidget &widget)
{
    return widget.testAttribute(Qt::WA_WState_ExplicitShowHide) && widget.isHidden();
}

/// Lays out the widget and those inside it that have layouts, innermost first, so that none of
/// them asks the one around it to be laid out again later.
void activateLayoutsWithin(QWidget &widget)
{
    for (QObject *child : widget.children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            activateLayoutsWithin(*static_cast<QWidget *>(child));
    }
    if (QLayout *layout = widget.layout())
        layout->activate();
}

} // namespace

QVUXDeferredRows::QVUXDeferredRows(QVUXQueryView &view, QGridLayout &grid, int roots, int eagerRows)
    : view_(view)
    , grid_(grid)
    , holder_(new QWidget(&view))
    , runs_(grid, roots)
{
    holder_->setObjectName("qvDeferredRows");
    holder_->hide();
    // More rows than a grid has room for in height are laid out in sections.
    if (roots > QVUXDeferredRuns::kSectionGridRows * QVUXDeferredRuns::kBatchRows)
        runs_.divideIntoSections();
    // The grid is laid out from the roots as they are now, which spares finding them again.
    roots_.reserve(roots);
    rows_.reserve(roots + 1);
    pendingByParameter_.reserve(roots - eagerRows);
}

QVUXDeferredRows::~QVUXDeferredRows() = default;

bool QVUXDeferredRows::mayBePending(const model::Parameter &parameter)
{
    // An empty value that must be given is all but sure to be refused, and OK is off from the
    // start for it as for a row on show.
    return QVUXParameterFactory::makesSelfContainedRow(parameter)
           && (parameter.optional() || !parameter.value().isEmpty());
}

void QVUXDeferredRows::addRoot(model::Parameter *parameter)
{
    roots_.push_back({parameter, nullptr});
}

void QVUXDeferredRows::addPendingRoot(model::Parameter *parameter)
{
    PendingRow *pending = &pendingRows_.emplace_back(PendingRow{parameter});
    pendingByParameter_.push_back(pending);
    pendingSorted_ = false;
    ++pendingCount_;
    roots_.push_back({parameter, pending});
}

void QVUXDeferredRows::layoutRoots()
{
    QVUXQueryView::GridCursor cursor{1};
    for (const Root &root : roots_) {
        if (root.pending && !root.pending->made) {
            deferPending(cursor.row, *root.pending);
            cursor.column = 0;
            ++cursor.row;
        } else if (QVUXParameter *widget = view_.widgets_.value(root.parameter->name())) {
            view_.layoutInGrid(grid_, {}, cursor, widget);
        }
    }
}

void QVUXDeferredRows::endLayout()
{
    layingOut_ = false;
    runs_.standIn();
    // Assigning {} would empty it and keep its room, a slot for every root.
    roots_ = std::vector<Root>();
}

bool QVUXDeferredRows::defers(const QVUXParameter &widget, int row, int columns) const
{
    // A row that stretches decides the view's height, and so is laid out at once.
    return layingOut_ && columns == 1 && row >= view_.eagerRowCount()
           && view_.stretchFactorForParameter(&widget) == 0;
}

void QVUXDeferredRows::defer(int row, QVUXParameter *widget)
{
    if (widget->parentWidget() != holder_)
        widget->setParent(holder_);
    view_.setRootRow(widget, row);
    reserve(row, {widget->parameter(), widget});
}

void QVUXDeferredRows::deferPending(int row, PendingRow &pending)
{
    pending.row = row;
    reserve(row, {pending.parameter, nullptr});
}

void QVUXDeferredRows::reserve(int row, const DeferredRow &deferred)
{
    if (runs_.rowHeight() == 0)
        runs_.setRowHeight(estimatedRowHeight());
    if (row >= int(rows_.size()))
        rows_.resize(row + 1);
    if (!rows_[row].parameter)
        ++deferredCount_;
    rows_[row] = deferred;
    firstDeferred_ = std::min(firstDeferred_, row);
    runs_.defer(row);
    const auto [grid, at] = runs_.cell(runs_.gridRow(row));
    if (at < grid->rowCount() && grid->rowStretch(at) != 0)
        grid->setRowStretch(at, 0);
}

void QVUXDeferredRows::release(int row)
{
    if (!isDeferred(row))
        return;
    rows_[row] = {};
    --deferredCount_;
    // The ends move in as rows come in, so that finding the nearest never passes them again.
    while (!rows_.empty() && !rows_.back().parameter)
        rows_.pop_back();
    while (firstDeferred_ < int(rows_.size()) && !rows_[firstDeferred_].parameter)
        ++firstDeferred_;
}

int QVUXDeferredRows::nextDeferred(int row) const
{
    for (int at = std::max(row + 1, firstDeferred_); at < int(rows_.size()); ++at) {
        if (rows_[at].parameter)
            return at;
    }
    return -1;
}

int QVUXDeferredRows::previousDeferred(int row) const
{
    for (int at = std::min(row, int(rows_.size())) - 1; at >= firstDeferred_; --at) {
        if (rows_[at].parameter)
            return at;
    }
    return -1;
}

QVUXDeferredRows::PendingRow *QVUXDeferredRows::pendingRow(const QString &name) const
{
    if (pendingCount_ == 0)
        return nullptr;
    model::Parameter *parameter = view_.form_->parameterByName(name);
    if (!parameter)
        return nullptr;
    const auto byParameter = [](const PendingRow *one, const PendingRow *other) {
        return std::less<>()(one->parameter, other->parameter);
    };
    if (!pendingSorted_) {
        std::sort(pendingByParameter_.begin(), pendingByParameter_.end(), byParameter);
        pendingSorted_ = true;
    }
    const PendingRow key{parameter};
    const auto found =
        std::lower_bound(pendingByParameter_.begin(), pendingByParameter_.end(), &key, byParameter);
    if (found == pendingByParameter_.end() || (*found)->parameter != parameter || (*found)->made)
        return nullptr;
    return *found;
}

int QVUXDeferredRows::estimatedRowHeight() const
{
    // Rows alike in height are the rule; the scroll bar corrects itself as rows come in.
    constexpr int samples = 8;
    int height = view_.fontMetrics().height();
    int sampled = 0;
    const auto &rootRows = view_.rootRows_;
    for (auto row = rootRows.cbegin(); row != rootRows.cend() && sampled < samples; ++row) {
        const auto [grid, at] = runs_.cell(runs_.gridRow(row.value()));
        const QLayoutItem *item = grid->itemAtPosition(at, 0);
        if (!item || isExplicitlyHidden(*row.key()))
            continue;
        height = std::max(height, item->sizeHint().height());
        ++sampled;
    }
    return height + std::max(grid_.verticalSpacing(), 0);
}

QVUXParameter *QVUXDeferredRows::makePendingWidget(const QString &name)
{
    PendingRow *pending = pendingRow(name);
    if (!pending)
        return nullptr;
    pending->made = true;
    --pendingCount_;
    model::Parameter *parameter = pending->parameter;
    const bool laidOut = pending->row >= 0;
    const int row = pending->row;

    // A new widget joins the end of the focus chain, behind the parts of every row made before
    // that cannot take the focus; Qt looks back past those for the stop before a widget that it
    // moves. A hidden stop just ahead of this row's widgets ends that search at once.
    std::unique_ptr<QWidget> chainMark;
    if (view_.tabOrderSet_ && laidOut) {
        chainMark = std::make_unique<QWidget>(holder_);
        chainMark->setFocusPolicy(Qt::TabFocus);
    }
    QVUXParameter *widget = view_.addParameter(parameter, holder_);
    if (widget && view_.conserveHorizontalSpace_)
        widget->conserveHorizontalSpace();
    if (!laidOut)
        return widget;

    // From now on its own validator speaks for the row.
    if (validation_)
        validation_->forget(row);
    if (!widget) {
        // Its batch's rows share a grid row, so the run keeps it until the batch comes in, and
        // the batch leaves it empty.
        release(row);
        return nullptr;
    }
    widget->createLabel();
    if (isDeferred(row))
        rows_[row].widget = widget;
    view_.setRootRow(widget, row);
    if (view_.tabOrderSet_)
        fitIntoTabOrder(*widget, row);
    return widget;
}

void QVUXDeferredRows::fitIntoTabOrder()
{
    for (const auto &[row, widget] : rootsByRow_) {
        if (isDeferred(row))
            fitIntoTabOrder(*widget, row);
    }
}

void QVUXDeferredRows::fitIntoTabOrder(QVUXParameter &widget, int row)
{
    // The rows before it are in order already; it follows the nearest that takes the focus. Each
    // row is surveyed by itself, which costs what the row has and not what the chain holds.
    const QVUXWidgetSurvey survey(widget);
    survey.setTabOrder();
    const QList<QWidget *> &stops = survey.tabStops();
    if (stops.isEmpty())
        return;
    for (auto before = rootsByRow_.lower_bound(row); before != rootsByRow_.begin();) {
        const QVUXWidgetSurvey earlier(*(--before)->second);
        if (earlier.tabStops().isEmpty())
            continue;
        QWidget *previous = earlier.tabStops().last();
        for (QWidget *stop : stops) {
            QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
        return;
    }
}

QVUXParameter *QVUXDeferredRows::placeBatchAround(int row, QList<QVUXParameter *> *placed)
{
    if (!isDeferred(row))
        return nullptr;
    // The rows around it in the same run come in with it, as a batch of their own: a grid
    // lays out every item it has each time one comes in, and the form's grid then holds one
    // item for a batch.
    const auto [first, last] = runs_.batchAround(row);

    std::vector<std::pair<int, QVUXParameter *>> rows;
    for (int at = first; at <= last; ++at) {
        if (!isDeferred(at))
            continue;
        QVUXParameter *widget = rows_[at].widget;
        if (!widget)
            widget = makePendingWidget(rows_[at].parameter->name());
        // Making it may have taken a row without a widget out already.
        release(at);
        if (widget)
            rows.emplace_back(at, widget);
    }
    runs_.remove(first, last);
    if (rows.empty())
        return nullptr;

    QGridLayout *grid = runs_.newBatch(runs_.gridRow(first));
    QWidget *contents = view_.queryWidget_;

    QVUXParameter *asked = nullptr;
    for (const auto &[at, widget] : rows) {
        view_.lineUpLabel(*widget);
        // Moved into the batch, which is not shown yet, the row and its label show with it
        // unless they were hidden by a call.
        view_.addToLayout(*grid, {}, at - first, 0, widget);
        if (at == row)
            asked = widget;
        if (placed)
            placed->append(widget);
    }
    // Rows without widgets in between stay empty, as they would in the form's grid.
    QWidget *batch = grid->parentWidget();
    // Painted as the grid around it is, so that Qt takes the batch as a whole for what covers
    // the grid, rather than gathering that from every field it holds each time a batch comes in.
    batch->setAutoFillBackground(contents->autoFillBackground());
    runs_.addBatch(batch, runs_.gridRow(first));
    unshownBatches_.push_back(batch);
    return asked;
}

void QVUXDeferredRows::showPlacedBatches()
{
    const std::vector<QWidget *> batches = std::exchange(unshownBatches_, {});
    // Otherwise they show with the form.
    if (!view_.queryWidget_->isVisible())
        return;
    for (QWidget *batch : batches) {
        // Its rows show with it, each laid out once as it shows, in the batch; shown one by one
        // before it, each would be laid out at a new widget's size and again in the batch.
        batch->show();
        // What showing changed in the rows, such as a choice that measures its items once it is
        // shown, would climb the layouts one a turn of the event loop and at the top lay out the
        // form's grid a second time. Done at once, inside out, it is done before the grid is.
        activateLayoutsWithin(*batch);
    }
}

void QVUXDeferredRows::placeRow(int row)
{
    QList<QVUXParameter *> placed;
    placeBatchAround(row, &placed);
    showPlacedBatches();
    view_.alignPlacedLabels(placed);
}

void QVUXDeferredRows::placeRowsInView()
{
    QWidget *contents = view_.queryWidget_;
    if (!hasDeferredRows() || placing_ || !contents->isVisible())
        return;
    const QScopedValueRollback<bool> placing(placing_, true);

    // Only what comes into sight: rows that come in above it leave what is on show in place,
    // and rows below it move nothing on show.
    const int top = -contents->y();
    const int bottom = top + view_.scrollArea_->viewport()->height();

    // They are found before any comes in, which moves the rest.
    const std::vector<int> rows = runs_.rowsBetween(top, bottom);
    // Rows that come in above what is on show are seldom exactly as high as they were estimated;
    // what is on show keeps its place on the screen.
    const ShownPart shown = shownPart();

    QList<QVUXParameter *> placed;
    {
        // The cells keep where they were before any of these rows came in.
        const LayoutPause pause(runs_.layouts());
        for (const int row : rows)
            placeBatchAround(row, &placed);
        showPlacedBatches();
    }
    if (placed.isEmpty())
        return;
    view_.alignPlacedLabels(placed);
    layOutPlacedRows(shown);
}

QVUXDeferredRows::ShownPart QVUXDeferredRows::shownPart() const
{
    const QWidget *contents = view_.queryWidget_;
    const int top = -contents->y();
    const int bottom = top + view_.scrollArea_->viewport()->height();
    // The parts stand in the form's grid, or in those of its sections that are on show.
    std::vector<const QWidget *> holders;
    if (runs_.sections().empty()) {
        holders.push_back(contents);
    } else {
        for (const QGridLayout *section : runs_.sections()) {
            const QRect place = section->parentWidget()->geometry();
            if (place.bottom() >= top && place.top() < bottom)
                holders.push_back(section->parentWidget());
        }
    }
    const QWidget *first = nullptr;
    int firstY = 0;
    for (const QWidget *holder : holders) {
        const int offset = holder == contents ? 0 : holder->y();
        for (const QObject *child : holder->children()) {
            if (!child->isWidgetType())
                continue;
            const auto *part = static_cast<const QWidget *>(child);
            const QRect place = part->geometry().translated(0, offset);
            if (!part->isHidden() && place.bottom() >= top && place.top() < bottom
                && (!first || place.top() < firstY)) {
                first = part;
                firstY = place.top();
            }
        }
    }
    return {first, firstY, view_.scrollArea_->verticalScrollBar()->value()};
}

void QVUXDeferredRows::layOutPlacedRows(const ShownPart &shown)
{
    // The scroll area fits the form to its new height first, now rather than from the event
    // loop, which lays out the grids that changed once, in that height; laid out before, they
    // would be laid out again after, as the height changed.
    runs_.updateGeometry();
    QEvent fitContents(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(view_.scrollArea_, &fitContents);
    // Those that the new height left alone.
    runs_.activate();
    keepInPlace(shown);
}

void QVUXDeferredRows::keepInPlace(const ShownPart &shown)
{
    if (!shown.part)
        return;
    // From where the view was scrolled to: a grid that got lower may have pulled the scroll bar
    // back with its end already.
    const int moved = shown.part->mapTo(view_.queryWidget_, QPoint()).y() - shown.y;
    QScrollBar *scrollBar = view_.scrollArea_->verticalScrollBar();
    if (scrollBar->value() != shown.scrolledTo + moved)
        scrollBar->setValue(shown.scrolledTo + moved);
}

void QVUXDeferredRows::placeRowsBeside(const QWidget *focus, bool next)
{
    if (!hasDeferredRows() || placing_)
        return;
    const int focusRow = rootRowOf(focus);
    if (focusRow < 0)
        return;

    const auto nearest = [this, focusRow, next] {
        return next ? nextDeferred(focusRow) : previousDeferred(focusRow);
    };
    const int deferred = nearest();
    if (deferred < 0 || tabStaysAmongPlacedRows(focus, next, deferred))
        return;

    placeRowsUntilReachable(nearest);
}

int QVUXDeferredRows::rootRowOf(const QWidget *widget) const
{
    for (const QWidget *part = widget; part && part != &view_; part = part->parentWidget()) {
        if (const auto *row = qobject_cast<const QVUXParameter *>(part)) {
            if (const int at = view_.rootRows_.value(row, -1); at >= 0)
                return at;
        }
    }
    return -1;
}

void QVUXDeferredRows::placeRowsFromEnd()
{
    if (!hasDeferredRows() || placing_ || lastFocusIsPlaced())
        return;
    placeRowsUntilReachable([this] { return previousDeferred(int(rows_.size())); });
}

bool QVUXDeferredRows::lastFocusIsPlaced() const
{
    // From the end, the rows below every deferred one: focus coming back from below stops at
    // the first of them that takes it, as the rows placed ahead of the user may hold it.
    const QWidget *window = view_.window();
    for (auto row = rootsByRow_.crbegin();
         row != rootsByRow_.crend() && row->first >= int(rows_.size()); ++row) {
        QVUXParameter &widget = *row->second;
        if (isExplicitlyHidden(widget) || !widget.isEnabled())
            continue;
        const QVUXWidgetSurvey survey(widget);
        for (const QWidget *stop : survey.tabStops()) {
            if ((stop->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && stop->isEnabled()
                && stop->isVisibleTo(window))
                return true;
        }
    }
    return false;
}

void QVUXDeferredRows::placeRowsAheadSoon()
{
    if (!hasDeferredRows())
        return;
    if (!placement_)
        placement_ = new QVUXBatchedRowPlacement(view_, *this);
    placement_->placeSoon();
}

void QVUXDeferredRows::stopPlacingAhead()
{
    if (placement_)
        placement_->stop();
}

void QVUXDeferredRows::resumePlacingAhead()
{
    if (placement_)
        placement_->placeSoon();
}

QVUXDeferredRows::Ahead QVUXDeferredRows::placeBatchAhead()
{
    const QWidget *contents = view_.queryWidget_;
    if (placing_ || !contents->isVisible())
        return Ahead::NotNow;
    // The rows that End shows, at most what a screen holds at their estimated height in whole
    // batches and one batch more, for the batch that the top one comes in with: rows that come
    // in lower than estimated, or hidden, pull more of them in.
    const QScrollBar *scrollBar = view_.scrollArea_->verticalScrollBar();
    const int screen = view_.scrollArea_->viewport()->height();
    const int screenBatches =
        screen / std::max(runs_.rowHeight(), 1) / QVUXDeferredRuns::kBatchRows;
    if (!hasDeferredRows() || placedAhead_ >= (screenBatches + 2) * QVUXDeferredRuns::kBatchRows)
        return Ahead::Done;
    const std::vector<int> rows =
        runs_.rowsBetween(scrollBar->maximum(), scrollBar->maximum() + screen);
    if (rows.empty())
        return Ahead::Done;

    const QScopedValueRollback<bool> placing(placing_, true);
    const ShownPart shown = shownPart();
    const auto [first, last] = runs_.batchAround(rows.back());
    placedAhead_ += last - first + 1;
    QList<QVUXParameter *> placed;
    {
        const LayoutPause pause(runs_.layouts());
        placeBatchAround(rows.back(), &placed);
        showPlacedBatches();
    }
    if (!placed.isEmpty()) {
        view_.alignPlacedLabels(placed);
        layOutPlacedRows(shown);
    }
    return Ahead::More;
}

void QVUXDeferredRows::placeRowsUntilReachable(const std::function<int()> &nearestDeferredRow)
{
    const QScopedValueRollback<bool> placing(placing_, true);
    const ShownPart shown = shownPart();
    QList<QVUXParameter *> placed;
    bool reachable = false;
    {
        const LayoutPause pause(runs_.layouts());
        for (int row = nearestDeferredRow();
             row >= 0 && (!reachable || placed.size() < kRowsPlacedForFocus);
             row = nearestDeferredRow()) {
            const int before = placed.size();
            placeBatchAround(row, &placed);
            for (int index = before; index < placed.size(); ++index)
                reachable = reachable
                            || (!isExplicitlyHidden(*placed[index]) && placed[index]->isEnabled());
        }
        showPlacedBatches();
    }
    if (placed.isEmpty())
        return;
    view_.alignPlacedLabels(placed);
    layOutPlacedRows(shown);
}

bool QVUXDeferredRows::tabStaysAmongPlacedRows(const QWidget *focus, bool next,
                                               int nearestDeferred) const
{
    // Follows the focus chain as Tab does. Rows that are hidden or disabled are passed over, so
    // the walk ends at the first widget that takes the focus, or where the deferred rows begin.
    // A pending row is no part of the chain, so rows placed beyond it, by scrolling or ahead of
    // the user, follow the rows before it there: a widget of theirs is past the deferred row.
    const auto step = [next](QWidget *widget) {
        return next ? widget->nextInFocusChain() : widget->previousInFocusChain();
    };
    auto *start = const_cast<QWidget *>(focus);
    for (QWidget *widget = step(start); widget && widget != start; widget = step(widget)) {
        if (holder_->isAncestorOf(widget))
            return false;
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled()
            && widget->isVisibleTo(view_.window())) {
            if (!view_.isAncestorOf(widget))
                return false;
            const int row = rootRowOf(widget);
            return row < 0 || (next ? row < nearestDeferred : row > nearestDeferred);
        }
    }
    return false;
}

int QVUXDeferredRows::labelsRightEdge()
{
    // The deferred rows line up with the rest from the start. Measuring each caption as its
    // label does would cost more than laying out the row; the widest by advance stands for all.
    const QLabel *widest = nullptr;
    int widestAdvance = -1;
    const auto consider = [&](const QVUXParameter &widget) {
        const auto *label = qobject_cast<const QLabel *>(widget.label());
        if (!label || label->wordWrap() || isExplicitlyHidden(widget)
            || QVUXLabel::isExcludedFromAlignment(*label))
            return false;
        const int advance = label->fontMetrics().horizontalAdvance(label->text());
        if (advance > widestAdvance) {
            widest = label;
            widestAdvance = advance;
        }
        return true;
    };
    for (const auto &[row, widget] : rootsByRow_) {
        if (isDeferred(row))
            consider(*widget);
    }
    // Of the pending rows, the few widest by the advances of their characters are shaped.
    std::vector<const PendingRow *> unmade;
    std::vector<int> roughWidths;
    CaptionWidthEstimate estimate(view_.font());
    for (const PendingRow &pending : pendingRows_) {
        if (!pending.made && pending.row >= 0) {
            unmade.push_back(&pending);
            roughWidths.push_back(estimate.roughWidth(pending.parameter->caption()));
        }
    }
    const QFontMetrics metrics = view_.fontMetrics();
    std::vector<std::pair<int, const PendingRow *>> widestPending;
    for (const int index : CaptionWidthEstimate::widest(roughWidths, kShapedCaptions)) {
        const QString text = withoutMnemonics(unmade[index]->parameter->captionAddColon());
        widestPending.emplace_back(metrics.horizontalAdvance(text), unmade[index]);
    }
    std::sort(widestPending.begin(), widestPending.end(),
              [](const auto &one, const auto &other) { return one.first > other.first; });
    // The row with the widest caption is made, or the next if it shows no label that lines up.
    for (const auto &[advance, pending] : widestPending) {
        if (advance <= widestAdvance)
            break;
        if (QVUXParameter *widget = makePendingWidget(pending->parameter->name());
            widget && consider(*widget))
            break;
    }
    if (!widest)
        return 0;
    const int indent =
        view_.queryWidget_->contentsMargins().left() + grid_.contentsMargins().left();
    return indent + std::max(widest->sizeHint().width(), widestAdvance);
}

std::pair<int, model::Parameter *> QVUXDeferredRows::firstPendingFrom(int row) const
{
    // Deferred rows with a widget have a validator of their own.
    for (int at = std::max(row, firstDeferred_); at < int(rows_.size()); ++at) {
        if (rows_[at].parameter && !rows_[at].widget)
            return {at, rows_[at].parameter};
    }
    return {-1, nullptr};
}

bool QVUXDeferredRows::mayValidate() const
{
    return hasPendingRows() && view_.tabOrderSet_;
}

QVUXPendingRowValidation &QVUXDeferredRows::validation()
{
    if (!validation_)
        validation_ = new QVUXPendingRowValidation(view_, *this);
    return *validation_;
}

void QVUXDeferredRows::validateSoon(const QStringList &names)
{
    if (!names.isEmpty() && mayValidate())
        validation().validateSoon(names);
}

void QVUXDeferredRows::validateAllSoon()
{
    if (mayValidate())
        validation().validateAllSoon();
}

void QVUXDeferredRows::validateDueNow()
{
    if (hasPendingRows())
        validation().validateDueNow();
}

bool QVUXDeferredRows::refuses(const QString &name) const
{
    const PendingRow *pending = pendingRow(name);
    return pending && validation_ && validation_->refuses(pending->row);
}

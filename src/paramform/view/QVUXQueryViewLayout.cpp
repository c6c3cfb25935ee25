// The part of QVUXQueryView that places the widgets and works out the view's size.

#include "paramform/view/QVUXQueryView.h"

#include "paramform/containers/QVUXAbstractRadioParameterGroup.h"
#include "paramform/controller/QVUXController.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/view/CaptionWidthEstimate.h"
#include "paramform/view/QVUXDeferredRuns.h"
#include "paramform/view/QVUXPendingRowValidation.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/QVUXWidgetSurvey.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXRadioButton.h"
#include "platform/widgets/dialogs/QVUXDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

using namespace ui::param;
using DisplayMode = QVUXParameter::DisplayMode;

namespace {

constexpr int kMinimumColumnWidth = 200;
constexpr int kNarrowMinimumColumnWidth = 50;
constexpr int kNestedGroupTopMargin = 3;
constexpr int kRevealMargin = 50;
/// Enough rows for a few presses of Tab, so that not every press lays out the grid.
constexpr int kRowsPlacedForFocus = 10;
constexpr int kFewestEagerRows = 32;
/// How many of the widest captions of rows without widgets are measured exactly.
constexpr int kShapedCaptions = 8;
/// Room for the value menu buttons, which only a form with a UI context has.
constexpr int kMenuButtonAllowance = 30;

/// Qt updates layouts from the event loop, one level of nesting a turn. This does it at once, so
/// that size hints can be trusted.
void activateLayouts(QWidget &widget)
{
    for (QObject *child : widget.children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            activateLayouts(*static_cast<QWidget *>(child));
    }
    if (widget.layout())
        widget.layout()->activate();
}

/// Showing a widget lays out its shown parents at once, which in a long form costs as much as the
/// rows that it has. Rows placed together are laid out together, when the pause ends.
class LayoutPause
{
public:
    explicit LayoutPause(QLayout &layout)
        : layout_(layout)
        , wasEnabled_(layout.isEnabled())
    {
        layout.setEnabled(false);
    }
    ~LayoutPause() { layout_.setEnabled(wasEnabled_); }
    LayoutPause(const LayoutPause &) = delete;
    LayoutPause &operator=(const LayoutPause &) = delete;

private:
    QLayout &layout_;
    bool wasEnabled_;
};

/// Hidden by a call rather than for want of a shown parent.
bool isExplicitlyHidden(const QWidget &widget)
{
    return widget.testAttribute(Qt::WA_WState_ExplicitShowHide) && widget.isHidden();
}

} // namespace

/// The next free cell of a grid that is filled row by row.
struct QVUXQueryView::GridCursor
{
    int columns;
    int row = 0;
    int column = 0;
};

void QVUXQueryView::createGrid()
{
    queryWidget_ = new QWidget(this);
    queryLayout_ = new QGridLayout(queryWidget_);
    deferredRuns_ = std::make_unique<QVUXDeferredRuns>(*queryLayout_);
    queryLayout_->setColumnMinimumWidth(0, kMinimumColumnWidth);
    queryLayout_->setContentsMargins({});
}

QWidget *QVUXQueryView::contents() const
{
    return loadedLayoutWidget_ ? loadedLayoutWidget_ : queryWidget_;
}

void QVUXQueryView::setupMainFrame()
{
    scrollArea_->setWidget(contents());
    // The view may lie on a page or in a box whose colour is not the window's.
    contents()->setAutoFillBackground(false);
    scrollArea_->viewport()->setAutoFillBackground(false);

    if (loadedLayoutWidget_) {
        layoutChildrenOfAllParameters();
    } else {
        keepingRowsBack_ = keptRowsHolder_ != nullptr;
        layoutRootParameters(true);
        keepingRowsBack_ = false;
        deferredRuns_->standIn();
        setupRoots_ = {};
    }
    if (!keptRows_.empty()) {
        QScrollBar *scrollBar = scrollArea_->verticalScrollBar();
        connect(scrollBar, &QScrollBar::valueChanged, this, &QVUXQueryView::placeKeptRowsInView);
        connect(scrollBar, &QScrollBar::rangeChanged, this, &QVUXQueryView::placeKeptRowsInView);
    }

    // What a layout file leaves out would otherwise float in the corner.
    for (QVUXParameter *widget : qAsConst(widgetsInOrder_)) {
        if (widget->parentWidget() == scrollArea_)
            widget->hide();
    }
}

void QVUXQueryView::layoutChildrenOfAllParameters()
{
    const QList<QVUXParameter *> widgets = widgetsInOrder_;
    for (QVUXParameter *widget : widgets)
        widget->layoutParameters();
}

void QVUXQueryView::layoutRootParameters(bool layoutChildren)
{
    if (queryLayout_ && keepingRowsBack_ && !unbuilt_.isEmpty())
        layoutRootsWithUnbuiltRows();
    else if (queryLayout_)
        layoutParametersInGrid(*queryLayout_, {}, rootParameters(), 1);
    if (layoutChildren)
        layoutChildrenOfAllParameters();
    updateLimitHeight();
}

void QVUXQueryView::layoutRootsWithUnbuiltRows()
{
    GridCursor cursor{1};
    for (const SetupRoot &root : setupRoots_) {
        if (root.waiting && !root.waiting->made)
            keepUnbuiltRowBack(cursor, *root.waiting);
        else if (QVUXParameter *widget = widgets_.value(root.parameter->name()))
            layoutInGrid(*queryLayout_, {}, cursor, widget);
    }
}

void QVUXQueryView::layoutParametersInGrid(QGridLayout &grid, const QString &context,
                                           const QList<QVUXParameter *> &widgets, int columns)
{
    GridCursor cursor{std::max(columns, 1)};
    for (QVUXParameter *widget : widgets) {
        if (widget)
            layoutInGrid(grid, context, cursor, widget);
    }
}

void QVUXQueryView::layoutInGrid(QGridLayout &grid, const QString &context, GridCursor &cursor,
                                 QVUXParameter *widget)
{
    if (auto *group = qobject_cast<QVUXAbstractRadioParameterGroup *>(widget)) {
        layoutRadioGroup(*group, grid, context, cursor);
        return;
    }
    widget->createLabel();
    if (cursor.columns > 1 && widget->label())
        widget->label()->setProperty(QVUXLabel::kExcludeAlignmentPropName, true);
    placeInGrid(grid, context, cursor, widget);
}

void QVUXQueryView::placeInGrid(QGridLayout &grid, const QString &context, GridCursor &cursor,
                                QVUXParameter *widget)
{
    if (&grid == queryLayout_ && keepsRowBack(*widget, cursor)) {
        keepRowBack(cursor, widget);
        return;
    }
    if (&grid == queryLayout_) {
        rootRows_.insert(widget, cursor.row);
        rootsByRow_[cursor.row] = widget;
    }

    const int rowsUsed = addToLayout(grid, context, cursor.row, cursor.column, widget);
    if (++cursor.column == cursor.columns) {
        cursor.column = 0;
        cursor.row += rowsUsed;
    }
}

void QVUXQueryView::layoutRadioGroup(QVUXAbstractRadioParameterGroup &group, QGridLayout &grid,
                                     const QString &context, GridCursor &cursor)
{
    group.hide();

    int rowHeight = 0;
    for (QVUXParameter *child : group.childWidgets()) {
        addParameter(child);
        connect(child, &QVUXParameter::configChanged, &group,
                &QVUXAbstractRadioParameterGroup::onConfigUpdated);

        QVUXRadioButton *button = createRadioButton(child);
        child->setLabel(button);
        child->setDisplayMode(DisplayMode::LabelOutside);
        group.buttonGroup().addButton(button);
        group.addRadioButton(button, child);
        placeInGrid(grid, context, cursor, child);
        rowHeight = std::max({rowHeight, button->minimumHeight(), child->minimumHeight()});
    }
    for (int row = 0; row < grid.rowCount(); ++row)
        grid.setRowMinimumHeight(row, rowHeight);
}

QVUXRadioButton *QVUXQueryView::createRadioButton(QVUXParameter *widget)
{
    const model::Parameter &parameter = *widget->parameter();
    QString text;
    if (parameter.definition().is<def::MessageSettings>()) {
        text = parameter.captionNoColon();
        if (QWidget *message = widget->currentWidget())
            message->hide();
    } else if (widget->displayMode() == DisplayMode::LabelOutside) {
        text = parameter.captionAddColon();
    }

    auto *button =
        new QVUXRadioButton(parameter.name(), withoutMnemonics(text), widget->parentWidget());
    button->setAccessibleName(parameter.captionNoColon());
    return button;
}

int QVUXQueryView::addToLayout(QGridLayout &grid, const QString &context, int row, int column,
                               QVUXParameter *widget)
{
    if (widget->displayMode() == DisplayMode::LabelOutside && widget->label())
        grid.addLayout(createLabelledRow(*widget), row, column);
    else
        grid.addWidget(widget, row, column);

    if (!context.isEmpty() && qobject_cast<QVUXParameterGroup *>(widget))
        widget->setContentsMargins(widget->contentsMargins()
                                   + QMargins(0, kNestedGroupTopMargin, 0, 0));

    grid.setRowStretch(row, stretchFactorForParameter(widget));
    return 1;
}

QLayout *QVUXQueryView::createLabelledRow(QVUXParameter &widget) const
{
    if (!widget.allowRowWrap()) {
        auto *row = new QGridLayout;
        row->addWidget(widget.label(), 0, 0);
        row->addWidget(&widget, 0, 1);
        row->setColumnStretch(1, 1);
        return row;
    }

    auto *row = new QFormLayout;
    row->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    row->setRowWrapPolicy(widthScrollBarOn() || conserveHorizontalSpace_
                              ? QFormLayout::WrapAllRows
                              : QFormLayout::DontWrapRows);
    row->addRow(widget.label(), &widget);
    return row;
}

int QVUXQueryView::eagerRowCount() const
{
    return std::max(kFewestEagerRows, maximumDialogSize().height() / fontMetrics().height() + 1);
}

bool QVUXQueryView::mayKeepRowsBack(int rootCount) const
{
    // Only the form dialog knows to lay out the last rows for focus coming back from its buttons.
    return dialog_ && queryLayout_ && rootCount > eagerRowCount();
}

bool QVUXQueryView::keepsRowBack(const QVUXParameter &widget, const GridCursor &cursor) const
{
    // A row that stretches decides the view's height, and so is laid out at once.
    return keepingRowsBack_ && cursor.columns == 1 && cursor.row >= eagerRowCount()
           && stretchFactorForParameter(&widget) == 0;
}

void QVUXQueryView::keepRowBack(GridCursor &cursor, QVUXParameter *widget)
{
    if (widget->parentWidget() != keptRowsHolder_)
        widget->setParent(keptRowsHolder_);
    rootRows_.insert(widget, cursor.row);
    rootsByRow_[cursor.row] = widget;
    reserveKeptRow(cursor, {widget->parameter(), widget});
}

void QVUXQueryView::keepUnbuiltRowBack(GridCursor &cursor, WaitingRow &waiting)
{
    waiting.row = cursor.row;
    reserveKeptRow(cursor, {waiting.parameter, nullptr});
}

void QVUXQueryView::reserveKeptRow(GridCursor &cursor, const KeptRow &kept)
{
    if (deferredRuns_->rowHeight() == 0)
        deferredRuns_->setRowHeight(estimatedRowHeight());
    keptRows_.emplace(cursor.row, kept);
    deferredRuns_->defer(cursor.row);
    if (cursor.row < queryLayout_->rowCount() && queryLayout_->rowStretch(cursor.row) != 0)
        queryLayout_->setRowStretch(cursor.row, 0);
    cursor.column = 0;
    ++cursor.row;
}

int QVUXQueryView::estimatedRowHeight() const
{
    // Rows alike in height are the rule; the scroll bar corrects itself as rows come in.
    constexpr int samples = 8;
    int height = fontMetrics().height();
    int sampled = 0;
    for (auto row = rootRows_.cbegin(); row != rootRows_.cend() && sampled < samples; ++row) {
        const QLayoutItem *item = queryLayout_->itemAtPosition(row.value(), 0);
        if (!item || isExplicitlyHidden(*row.key()))
            continue;
        height = std::max(height, item->sizeHint().height());
        ++sampled;
    }
    return height + std::max(queryLayout_->verticalSpacing(), 0);
}

QVUXParameter *QVUXQueryView::makeWaitingWidget(const QString &name)
{
    WaitingRow *waiting = unbuilt_.take(name);
    if (!waiting)
        return nullptr;
    waiting->made = true;
    model::Parameter *parameter = waiting->parameter;
    const bool laidOut = waiting->row >= 0;
    const int row = waiting->row;

    // A new widget joins the end of the focus chain, behind the parts of every row made before
    // that cannot take the focus; Qt looks back past those for the stop before a widget that it
    // moves. A hidden stop just ahead of this row's widgets ends that search at once.
    std::unique_ptr<QWidget> chainMark;
    if (tabOrderSet_ && laidOut) {
        chainMark = std::make_unique<QWidget>(keptRowsHolder_);
        chainMark->setFocusPolicy(Qt::TabFocus);
    }
    QVUXParameter *widget = addParameter(parameter, keptRowsHolder_);
    if (widget && conserveHorizontalSpace_)
        widget->conserveHorizontalSpace();
    if (!laidOut)
        return widget;

    // From now on its own validator speaks for the row.
    if (pendingValidation_)
        pendingValidation_->forget(row);
    if (!widget) {
        deferredRuns_->remove(row, row);
        keptRows_.erase(row);
        return nullptr;
    }
    widget->createLabel();
    if (const auto kept = keptRows_.find(row); kept != keptRows_.end())
        kept->second.widget = widget;
    rootRows_.insert(widget, row);
    rootsByRow_[row] = widget;
    if (tabOrderSet_)
        fitIntoTabOrder(*widget, row);
    return widget;
}

void QVUXQueryView::fitIntoTabOrder(QVUXParameter &widget, int row)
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

QVUXParameter *QVUXQueryView::placeKeptRow(int row, QList<QVUXParameter *> *placed)
{
    if (!keptRows_.count(row))
        return nullptr;
    // The rows around it in the same run come in with it, as a batch of their own: a grid
    // lays out every item it has each time one comes in, and the form's grid then holds one
    // item for a batch.
    const auto [first, last] = deferredRuns_->batchAround(row);

    std::vector<std::pair<int, QVUXParameter *>> rows;
    for (auto kept = keptRows_.lower_bound(first);
         kept != keptRows_.end() && kept->first <= last;) {
        const int at = kept->first;
        QVUXParameter *widget = kept->second.widget;
        if (!widget)
            widget = makeWaitingWidget(kept->second.parameter->name());
        // Making it takes a row without a widget out.
        const auto made = keptRows_.find(at);
        kept = made == keptRows_.end() ? keptRows_.upper_bound(at) : keptRows_.erase(made);
        if (widget)
            rows.emplace_back(at, widget);
    }
    deferredRuns_->remove(first, last);
    if (rows.empty())
        return nullptr;

    QGridLayout *grid = deferredRuns_->newBatch();

    QVUXParameter *asked = nullptr;
    for (const auto &[at, widget] : rows) {
        const bool hidden = isExplicitlyHidden(*widget);
        QWidget *label = widget->label();
        const bool labelHidden = label && isExplicitlyHidden(*label);
        addToLayout(*grid, {}, at - first, 0, widget);
        // The layout would show them from the event loop, after the focus has looked for them.
        if (queryWidget_->isVisible()) {
            if (!hidden)
                widget->show();
            if (label && !labelHidden)
                label->show();
        }
        if (at == row)
            asked = widget;
        if (placed)
            placed->append(widget);
    }
    // Rows without widgets in between stay empty, as they would in the form's grid.
    QWidget *batch = grid->parentWidget();
    queryLayout_->addWidget(batch, first, 0);
    if (queryWidget_->isVisible())
        batch->show();
    return asked;
}

void QVUXQueryView::placeKeptRowsInView()
{
    if (keptRows_.empty() || placingKeptRows_ || !queryWidget_->isVisible())
        return;
    const QScopedValueRollback<bool> placing(placingKeptRows_, true);

    // A screen's height beyond either edge, so that scrolling by a page meets laid-out rows.
    const int page = scrollArea_->viewport()->height();
    const int top = -queryWidget_->y() - page;
    const int bottom = -queryWidget_->y() + 2 * page;

    // They are found before any comes in, which moves the rest.
    const std::vector<int> rows = deferredRuns_->rowsBetween(top, bottom);

    QList<QVUXParameter *> placed;
    {
        // The cells keep where they were before any of these rows came in.
        const LayoutPause pause(*queryLayout_);
        for (const int row : rows)
            placeKeptRow(row, &placed);
    }
    if (placed.isEmpty())
        return;
    alignPlacedLabels(placed);
    queryLayout_->activate();
}

void QVUXQueryView::placeKeptRowsBeside(const QWidget *focus, bool next)
{
    if (keptRows_.empty() || placingKeptRows_)
        return;
    int focusRow = -1;
    for (const QWidget *part = focus; part && part != this && focusRow < 0;
         part = part->parentWidget()) {
        if (const auto *widget = qobject_cast<const QVUXParameter *>(part))
            focusRow = rootRows_.value(widget, -1);
    }
    if (focusRow < 0)
        return;

    const auto nearest = next ? keptRows_.upper_bound(focusRow) : keptRows_.lower_bound(focusRow);
    if ((next ? nearest == keptRows_.end() : nearest == keptRows_.begin())
        || tabStaysAmongPlacedRows(focus, next))
        return;

    placeKeptRowsUntilReachable([this, focusRow, next] {
        const auto kept = next ? keptRows_.upper_bound(focusRow) : keptRows_.lower_bound(focusRow);
        if (next)
            return kept == keptRows_.end() ? -1 : kept->first;
        return kept == keptRows_.begin() ? -1 : std::prev(kept)->first;
    });
}

void QVUXQueryView::placeKeptRowsUntilReachable(const std::function<int()> &nearestKeptRow)
{
    const QScopedValueRollback<bool> placing(placingKeptRows_, true);
    QList<QVUXParameter *> placed;
    bool reachable = false;
    {
        const LayoutPause pause(*queryLayout_);
        for (int row = nearestKeptRow();
             row >= 0 && (!reachable || placed.size() < kRowsPlacedForFocus);
             row = nearestKeptRow()) {
            const int before = placed.size();
            placeKeptRow(row, &placed);
            for (int index = before; index < placed.size(); ++index)
                reachable = reachable
                            || (!isExplicitlyHidden(*placed[index]) && placed[index]->isEnabled());
        }
    }
    if (placed.isEmpty())
        return;
    alignPlacedLabels(placed);
    queryLayout_->activate();
}

bool QVUXQueryView::tabStaysAmongPlacedRows(const QWidget *focus, bool next) const
{
    // Follows the focus chain as Tab does. Rows that are hidden or disabled are passed over, so
    // the walk ends at the first widget that takes the focus, or where the waiting rows begin.
    const auto step = [next](QWidget *widget) {
        return next ? widget->nextInFocusChain() : widget->previousInFocusChain();
    };
    auto *start = const_cast<QWidget *>(focus);
    for (QWidget *widget = step(start); widget && widget != start; widget = step(widget)) {
        if (keptRowsHolder_ && keptRowsHolder_->isAncestorOf(widget))
            return false;
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled()
            && widget->isVisibleTo(window()))
            return isAncestorOf(widget);
    }
    return false;
}

void QVUXQueryView::placeRowsFromEnd()
{
    if (keptRows_.empty() || placingKeptRows_)
        return;
    placeKeptRowsUntilReachable(
        [this] { return keptRows_.empty() ? -1 : keptRows_.rbegin()->first; });
}

bool QVUXQueryView::focusNextPrevChild(bool next)
{
    placeKeptRowsBeside(QApplication::focusWidget(), next);
    return QWidget::focusNextPrevChild(next);
}

void QVUXQueryView::alignPlacedLabels(const QList<QVUXParameter *> &placed)
{
    if (!shown_ || conserveHorizontalSpace_)
        return;

    bool realign = rootLabelWidth_ < 0;
    for (QVUXParameter *widget : placed) {
        // Rows with labels of their own inside line those up with the rest.
        if (widget->findChild<QFormLayout *>() || widget->findChild<QGridLayout *>()) {
            realign = true;
            continue;
        }
        auto *label = qobject_cast<QLabel *>(widget->label());
        if (!label && widget->label()) {
            // A radio button in place of a label.
            realign = true;
            continue;
        }
        if (!label || label->wordWrap()
            || label->property(QVUXLabel::kExcludeAlignmentPropName).toBool())
            continue;
        if (label->sizeHint().width() > rootLabelWidth_ && !label->isHidden())
            realign = true;
        else
            label->setMinimumWidth(rootLabelWidth_);
    }
    if (realign) {
        alignLabels();
        rememberLabelWidth();
    }
    if (!widthScrollBarOn()) {
        // A wider row than those on show widens the dialog rather than being cut off.
        const int width = getScrollBarWidth() + contents()->minimumSizeHint().width();
        if (width > scrollArea_->minimumWidth())
            scrollArea_->setMinimumWidth(std::min(width, maximumDialogSize().width()));
    }
}

void QVUXQueryView::rememberLabelWidth()
{
    rootLabelWidth_ = -1;
    for (auto row = rootRows_.cbegin(); row != rootRows_.cend(); ++row) {
        const auto *label = qobject_cast<const QLabel *>(row.key()->label());
        if (label && !keptRows_.count(row.value()) && !label->wordWrap()
            && !label->property(QVUXLabel::kExcludeAlignmentPropName).toBool()
            && row.key()->displayMode() == DisplayMode::LabelOutside) {
            rootLabelWidth_ = label->minimumWidth();
            return;
        }
    }
}

int QVUXQueryView::stretchFactorForParameter(const QVUXParameter *widget) const
{
    return widget->isVerticallyExpandable() ? 1 : 0;
}

void QVUXQueryView::ensureParameterVisible(QVUXParameter *widget)
{
    if (!isAncestorOf(widget))
        return;
    for (const QWidget *part = widget; part && part != this; part = part->parentWidget()) {
        const auto *row = qobject_cast<const QVUXParameter *>(part);
        if (row && keptRows_.count(rootRows_.value(row, -1))) {
            QList<QVUXParameter *> placed;
            placeKeptRow(rootRows_.value(row), &placed);
            alignPlacedLabels(placed);
        }
    }
    for (QWidget *outer = widget->parentWidget(); outer != this; outer = outer->parentWidget()) {
        if (const auto *group = qobject_cast<QVUXParameterGroup *>(outer))
            group->groupBox()->setIsOpen(true);
    }

    activateLayouts(*contents());
    QEvent fitContents(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scrollArea_, &fitContents);
    scrollArea_->ensureWidgetVisible(widget, kRevealMargin, kRevealMargin);
}

void QVUXQueryView::closeTopLevelDisclosureGroups()
{
    for (QVUXParameter *widget : rootWidgetsMadeSoFar()) {
        const auto *group = qobject_cast<QVUXParameterGroup *>(widget);
        if (group && group->groupBox()->isCollapsible())
            group->groupBox()->setIsOpen(false);
    }
}

void QVUXQueryView::setHorizontalScroll(Qt::ScrollBarPolicy policy)
{
    scrollArea_->setHorizontalScrollBarPolicy(policy);
}

void QVUXQueryView::setVerticalScroll(Qt::ScrollBarPolicy policy)
{
    scrollArea_->setVerticalScrollBarPolicy(policy);
}

bool QVUXQueryView::widthScrollBarOn() const
{
    return scrollArea_->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void QVUXQueryView::conserveHorizontalSpace()
{
    conserveHorizontalSpace_ = true;
    for (QVUXParameter *widget : qAsConst(widgetsInOrder_)) {
        widget->updateGeometry();
        widget->conserveHorizontalSpace();
    }
    if (queryLayout_) {
        queryLayout_->setColumnMinimumWidth(0, kNarrowMinimumColumnWidth);
        setRowWrapForLayout(*queryLayout_);
    }
    if (deferredRuns_) {
        for (QGridLayout *batch : deferredRuns_->batches()) {
            batch->setColumnMinimumWidth(0, kNarrowMinimumColumnWidth);
            setRowWrapForLayout(*batch);
        }
    }
    updateGeometry();
}

void QVUXQueryView::setRowWrapForLayout(QGridLayout &grid)
{
    for (QFormLayout *row : grid.findChildren<QFormLayout *>())
        row->setRowWrapPolicy(QFormLayout::WrapAllRows);
}

void QVUXQueryView::alignLabels()
{
    if (!conserveHorizontalSpace_)
        QVUXLabel::alignLabels(this, keptLabelsRightEdge());
}

int QVUXQueryView::keptLabelsRightEdge()
{
    // The rows that wait line up with the rest from the start. Measuring each caption as its
    // label does would cost more than laying out the row; the widest by advance stands for all.
    const QLabel *widest = nullptr;
    int widestAdvance = -1;
    const auto consider = [&](const QVUXParameter &widget) {
        const auto *label = qobject_cast<const QLabel *>(widget.label());
        if (!label || label->wordWrap() || isExplicitlyHidden(widget)
            || label->property(QVUXLabel::kExcludeAlignmentPropName).toBool())
            return false;
        const int advance = label->fontMetrics().horizontalAdvance(label->text());
        if (advance > widestAdvance) {
            widest = label;
            widestAdvance = advance;
        }
        return true;
    };
    for (const auto &[row, widget] : rootsByRow_) {
        if (keptRows_.count(row))
            consider(*widget);
    }
    // Of the rows without widgets, the few widest by the advances of their characters are shaped.
    std::vector<const WaitingRow *> unbuilt;
    std::vector<int> roughWidths;
    CaptionWidthEstimate estimate(font());
    for (const WaitingRow &waiting : waitingRows_) {
        if (!waiting.made && waiting.row >= 0) {
            unbuilt.push_back(&waiting);
            roughWidths.push_back(estimate.roughWidth(waiting.parameter->caption()));
        }
    }
    const QFontMetrics metrics = fontMetrics();
    std::vector<std::pair<int, const WaitingRow *>> widestUnbuilt;
    for (const int index : CaptionWidthEstimate::widest(roughWidths, kShapedCaptions)) {
        const QString text = withoutMnemonics(unbuilt[index]->parameter->captionAddColon());
        widestUnbuilt.emplace_back(metrics.horizontalAdvance(text), unbuilt[index]);
    }
    std::sort(widestUnbuilt.begin(), widestUnbuilt.end(),
              [](const auto &one, const auto &other) { return one.first > other.first; });
    // The row with the widest caption is made, or the next if it shows no label that lines up.
    for (const auto &[advance, kept] : widestUnbuilt) {
        if (advance <= widestAdvance)
            break;
        if (QVUXParameter *widget = makeWaitingWidget(kept->parameter->name());
            widget && consider(*widget))
            break;
    }
    if (!widest)
        return 0;
    const int indent =
        queryWidget_->contentsMargins().left() + queryLayout_->contentsMargins().left();
    return indent + std::max(widest->sizeHint().width(), widestAdvance);
}

void QVUXQueryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shown_ || !contents())
        return;
    shown_ = true;

    // The rows that wait may make a widget for the widest caption first; the walk then sees it.
    const int keptRightEdge = conserveHorizontalSpace_ ? 0 : keptLabelsRightEdge();
    const QVUXWidgetSurvey survey(*this, contents());
    if (!conserveHorizontalSpace_)
        survey.alignLabels(keptRightEdge);
    rememberLabelWidth();
    survey.activateLayouts();
    updateGeometry();

    connect(this, &QVUXQueryView::shown, this, &QVUXQueryView::onFinalLayoutComplete,
            Qt::QueuedConnection);
    emit shown();
}

void QVUXQueryView::onFinalLayoutComplete()
{
    // Read anew rather than taken from the first show: what follows the signal that the view is
    // shown may have added fields, and the first focus may have placed a row that waited.
    autoTabOrder(this);
    tabOrderSet_ = true;
    // Widgets that rows wait with were made in no particular order, and so stand in the chain.
    for (const auto &[row, widget] : rootsByRow_) {
        if (keptRows_.count(row))
            fitIntoTabOrder(*widget, row);
    }
    if (!unbuilt_.isEmpty()) {
        connect(form_, &model::Form::userParametersOrAttributesChanged, this,
                &QVUXQueryView::judgeAllWaitingRows);
        judgeAllWaitingRows();
    }
    if (!widthScrollBarOn()) {
        const int width = getScrollBarWidth() + contents()->minimumSizeHint().width();
        scrollArea_->setMinimumWidth(std::min(width, maximumDialogSize().width()));
    }
    addSpacerRow();
    updateLimitHeight();
}

void QVUXQueryView::judgeWaitingRows(const QStringList &names)
{
    if (!names.isEmpty() && mayJudge())
        pendingValidation().judgeSoon(names);
}

void QVUXQueryView::judgeAllWaitingRows()
{
    if (mayJudge())
        pendingValidation().judgeAllSoon();
}

bool QVUXQueryView::mayJudge() const
{
    return !unbuilt_.isEmpty() && tabOrderSet_;
}

QVUXPendingRowValidation &QVUXQueryView::pendingValidation()
{
    if (!pendingValidation_)
        pendingValidation_ = new QVUXPendingRowValidation(*this);
    return *pendingValidation_;
}

QVUXParameter *QVUXQueryView::judgeWaitingRowsNow()
{
    if (!unbuilt_.isEmpty())
        pendingValidation().judgeDueNow();
    // The first field that refuses its value, in form order; a row that waits gets its widget.
    for (const QString &name : form_->parameterNames()) {
        if (QVUXParameter *widget = widgets_.value(name)) {
            if (widget->getValidator() && !widget->getValidator()->isValid())
                return widget;
        } else if (const WaitingRow *waiting = unbuilt_.value(name);
                   waiting && pendingValidation_ && pendingValidation_->refuses(waiting->row)) {
            return makeWaitingWidget(name);
        }
    }
    return nullptr;
}

void QVUXQueryView::addSpacerRow()
{
    if (!queryLayout_ || !widthScrollBarOn())
        return;

    auto *spacer = new QHBoxLayout;
    spacer->addSpacing(getScrollBarWidth());
    spacerRow_ = queryLayout_->rowCount();
    queryLayout_->addLayout(spacer, spacerRow_, 0, 1, -1);
    queryLayout_->setRowStretch(spacerRow_, limitHeight_ ? 1 : 0);
}

bool QVUXQueryView::isLimitHeight() const
{
    return controller_ ? controller_->isLimitHeight() : limitHeight_;
}

void QVUXQueryView::updateLimitHeight()
{
    limitHeight_ = true;
    for (const QVUXParameter *root : rootWidgetsMadeSoFar()) {
        const int stretch = stretchFactorForParameter(root);
        if (stretch > 0)
            limitHeight_ = false;
        if (const auto row = rootRows_.constFind(root); row != rootRows_.cend())
            queryLayout_->setRowStretch(*row, stretch);
    }
    if (spacerRow_ >= 0)
        queryLayout_->setRowStretch(spacerRow_, limitHeight_ ? 1 : 0);
    if (shown_)
        computeMaxHeightIfLimited();
}

void QVUXQueryView::computeMaxHeightIfLimited()
{
    if (!contents())
        return;
    activateLayouts(*contents());

    setMaximumHeight(isLimitHeight() ? contentsHeight() : QWIDGETSIZE_MAX);
    if (scrollArea_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        const int height = contents()->sizeHint().height();
        setMinimumHeight(height);
        scrollArea_->setMinimumHeight(height);
    }
    updateGeometry();
}

int QVUXQueryView::contentsHeight() const
{
    return contents()->sizeHint().height() + (widthScrollBarOn() ? getScrollBarWidth() : 0);
}

QSize QVUXQueryView::maximumDialogSize() const
{
    return QVUXDialog::maximumVuxDialogSize(shown_ ? mapToGlobal(QPoint()) : QPoint());
}

QSize QVUXQueryView::computeMinimumSize() const
{
    if (!contents())
        return {};
    const int allowance = getScrollBarWidth() + (form_->uiContext() ? kMenuButtonAllowance : 0);
    return contents()->minimumSizeHint() + QSize(allowance, 0);
}

QSize QVUXQueryView::minimumSizeHint() const
{
    QSize size = computeMinimumSize();
    size.setHeight(std::min(size.height(), QWidget::minimumSizeHint().height()));
    return size.boundedTo(maximumDialogSize());
}

QSize QVUXQueryView::sizeHint() const
{
    if (!contents())
        return QWidget::sizeHint();

    const QSize maximum = maximumDialogSize();
    int height = contentsHeight();
    if (!dialog_)
        height = limitHeight_ ? std::min(height, maximum.height()) : maximum.height();
    return {std::min(contents()->sizeHint().width(), maximum.width()), height};
}

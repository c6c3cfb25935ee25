// The part of QVUXQueryView that places the widgets and works out the view's size.

#include "paramform/view/QVUXQueryView.h"

#include "paramform/containers/QVUXAbstractRadioParameterGroup.h"
#include "paramform/controller/QVUXController.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/view/QVUXDeferredRows.h"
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
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVariant>

#include <algorithm>

using namespace ui::param;
using DisplayMode = QVUXParameter::DisplayMode;

namespace {

// The least width of the first column of the view's grid; conserveHorizontalSpace() replaces it
// with the narrow one below.
constexpr int kMinimumColumnWidth = 200;
constexpr int kNarrowMinimumColumnWidth = 50;
constexpr int kNestedGroupTopMargin = 3;
constexpr int kRevealMargin = 50;
// A floor for eagerRowCount(), which counts where the height of the screen would ask for fewer
// rows.
constexpr int kFewestEagerRows = 32;
/// Room for the value menu buttons, which only a form with a UI context has.
constexpr int kMenuButtonAllowance = 30;

/// Qt updates layouts from the event loop, one level of nesting a turn. This does it at once, so
/// that size hints can be trusted.
void activateLayouts(QWidget &widget)
{
    // Children go first, because a layout works out its hint from the hints of what it holds.
    // Child windows are skipped, as they take no room in this widget.
    for (QObject *child : widget.children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            activateLayouts(*static_cast<QWidget *>(child));
    }
    if (widget.layout())
        widget.layout()->activate();
}

/// Whether the window's background is what shows behind the widget: nothing between them paints
/// a background of its own, and the widget's would be the same.
bool standsOnWindowBackground(const QWidget &widget)
{
    // A style sheet can paint backgrounds that neither the palette nor the attributes below tell
    // of.
    if (!qApp->styleSheet().isEmpty())
        return false;
    const QWidget *window = widget.window();
    // The first test also guards the loop below: from a widget that is itself the window, the walk
    // up would start beyond the window and not meet it.
    if (window == &widget || window->testAttribute(Qt::WA_TranslucentBackground)
        || window->testAttribute(Qt::WA_NoSystemBackground)
        || widget.palette().brush(widget.backgroundRole())
               != window->palette().brush(window->backgroundRole()))
        return false;
    for (const QWidget *outer = widget.parentWidget(); outer != window;
         outer = outer->parentWidget()) {
        if (outer->autoFillBackground() || !outer->styleSheet().isEmpty()
            || outer->testAttribute(Qt::WA_StyledBackground))
            return false;
        // Containers that draw nothing behind their children; a scroll area's frame lies
        // around its viewport.
        const QMetaObject *kind = outer->metaObject();
        // The exact class is compared, not qobject_cast, so a subclass with its own meta-object,
        // which may paint something, makes the answer false. The scroll area's viewport passes as
        // a plain QWidget, since setupMainFrame() turned its background fill off.
        if (kind != &QWidget::staticMetaObject && kind != &QSplitter::staticMetaObject
            && kind != &QScrollArea::staticMetaObject && kind != &QVUXQueryView::staticMetaObject)
            return false;
    }
    return true;
}

/// Whether the row holds rows with labels of their own, which line up with the rest: one walk of
/// what lies inside it.
bool hasRowsOfItsOwn(const QObject &row)
{
    // Layouts are QObject children of their widget or of the outer layout, so this one recursion
    // finds them at any depth. The row itself is not tested, just what lies below it.
    for (const QObject *child : row.children()) {
        if (qobject_cast<const QFormLayout *>(child) || qobject_cast<const QGridLayout *>(child)
            || hasRowsOfItsOwn(*child))
            return true;
    }
    return false;
}

} // namespace

void QVUXQueryView::createGrid()
{
    // The view is the parent only for now; setupMainFrame() hands the widget to the scroll area,
    // which then owns it.
    queryWidget_ = new QWidget(this);
    queryLayout_ = new QGridLayout(queryWidget_);
    queryLayout_->setColumnMinimumWidth(0, kMinimumColumnWidth);
    queryLayout_->setContentsMargins({});
}

// Null until a layout file is loaded or the grid is created, which is why the size methods and
// showEvent() test it first.
QWidget *QVUXQueryView::contents() const
{
    return loadedLayoutWidget_ ? loadedLayoutWidget_ : queryWidget_;
}

void QVUXQueryView::setupMainFrame()
{
    // QScrollArea::setWidget() turns the widget's background fill on, so the fill has to be turned
    // off after this call and not before.
    scrollArea_->setWidget(contents());
    // The view may lie on a page or in a box whose colour is not the window's.
    contents()->setAutoFillBackground(false);
    scrollArea_->viewport()->setAutoFillBackground(false);

    // A layout file has already given the root widgets their places, so just the insides of the
    // widgets are laid out here.
    if (loadedLayoutWidget_) {
        layoutChildrenOfAllParameters();
    } else if (deferredRows_) {
        // layoutRootParameters() asks isLayingOut(), so it lets the deferred rows walk the roots
        // only between these two calls. A later call of it takes the ordinary path.
        deferredRows_->beginLayout();
        layoutRootParameters(true);
        deferredRows_->endLayout();
    } else {
        layoutRootParameters(true);
    }
    // The range is watched as well as the value, because rows can come into sight without a
    // scroll, as when the viewport grows or the contents change height.
    if (deferredRows_ && deferredRows_->hasDeferredRows()) {
        QScrollBar *scrollBar = scrollArea_->verticalScrollBar();
        const auto placeRowsInView = [this] { deferredRows_->placeRowsInView(); };
        connect(scrollBar, &QScrollBar::valueChanged, this, placeRowsInView);
        connect(scrollBar, &QScrollBar::rangeChanged, this, placeRowsInView);
    }

    // What a layout file leaves out would otherwise float in the corner.
    for (QVUXParameter *widget : qAsConst(widgetsInOrder_)) {
        // Putting a widget into a layout gives it the layout's widget as parent, so one that still
        // has the scroll area as parent was placed nowhere.
        if (widget->parentWidget() == scrollArea_)
            widget->hide();
    }
}

void QVUXQueryView::layoutChildrenOfAllParameters()
{
    // A copy is walked, so that a widget registered meanwhile, as layoutRadioGroup() does through
    // addParameter(), cannot invalidate the loop. Widgets added during the walk are not visited by
    // it.
    const QList<QVUXParameter *> widgets = widgetsInOrder_;
    for (QVUXParameter *widget : widgets)
        widget->layoutParameters();
}

void QVUXQueryView::layoutRootParameters(bool layoutChildren)
{
    if (queryLayout_ && deferredRows_ && deferredRows_->isLayingOut() && hasPendingWidgets())
        deferredRows_->layoutRoots();
    else if (queryLayout_)
        layoutParametersInGrid(*queryLayout_, {}, rootParameters(), 1);
    if (layoutChildren)
        layoutChildrenOfAllParameters();
    // Comes after the placing, which fills rootRows_; the stretch of each grid row is looked up
    // there.
    updateLimitHeight();
}

void QVUXQueryView::layoutParametersInGrid(QGridLayout &grid, const QString &context,
                                           const QList<QVUXParameter *> &widgets, int columns)
{
    // At least one column is needed: with 0, placeInGrid() would compare column 1 with 0 after the
    // first widget, find no match from then on, and put everything in one endless row. Null
    // widgets are skipped and take no cell.
    GridCursor cursor{std::max(columns, 1)};
    for (QVUXParameter *widget : widgets) {
        if (widget)
            layoutInGrid(grid, context, cursor, widget);
    }
}

void QVUXQueryView::layoutInGrid(QGridLayout &grid, const QString &context, GridCursor &cursor,
                                 QVUXParameter *widget)
{
    // A radio group takes no cell of its own; its children are placed one by one with the same
    // cursor, so what follows the group continues after them.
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
    // Deferral concerns the view's own grid alone; the grids of groups are filled at once. A
    // deferred widget uses up a whole row of the cursor, whatever the number of columns.
    if (&grid == queryLayout_ && deferredRows_
        && deferredRows_->defers(*widget, cursor.row, cursor.columns)) {
        deferredRows_->defer(cursor.row, widget);
        cursor.column = 0;
        ++cursor.row;
        return;
    }
    if (&grid == queryLayout_)
        setRootRow(widget, cursor.row);

    // cursor.row counts root rows, which differ from grid rows once deferred rows share one. So
    // the row is mapped twice: first to a row of the view's grid, then to the section that holds
    // it and the place there. A group's grid needs neither step.
    const auto [target, gridRow] =
        &grid == queryLayout_ ? gridCell(gridRowOf(cursor.row)) : std::pair(&grid, cursor.row);
    const int rowsUsed = addToLayout(*target, context, gridRow, cursor.column, widget);
    // The widget in the last column moves the cursor down, by the rows that it reports. With two
    // columns, three widgets land at (0,0), (0,1) and (1,0).
    if (++cursor.column == cursor.columns) {
        cursor.column = 0;
        cursor.row += rowsUsed;
    }
}

int QVUXQueryView::gridRowOf(int row) const
{
    return deferredRows_ ? deferredRows_->gridRow(row) : row;
}

std::pair<QGridLayout *, int> QVUXQueryView::gridCell(int gridRow) const
{
    return deferredRows_ ? deferredRows_->cell(gridRow) : std::pair(queryLayout_, gridRow);
}

void QVUXQueryView::setRootRow(QVUXParameter *widget, int row)
{
    // A widget placed again replaces its earlier entry, so each widget has one root row.
    rootRows_.insert(widget, row);
    if (deferredRows_)
        deferredRows_->noteRootRow(row, widget);
}

void QVUXQueryView::layoutRadioGroup(QVUXAbstractRadioParameterGroup &group, QGridLayout &grid,
                                     const QString &context, GridCursor &cursor)
{
    // The group stays hidden: its children stand in the grid directly, and the group ties their
    // buttons and changes together.
    group.hide();

    int rowHeight = 0;
    for (QVUXParameter *child : group.childWidgets()) {
        addParameter(child);
        connect(child, &QVUXParameter::configChanged, &group,
                &QVUXAbstractRadioParameterGroup::onConfigUpdated);

        // The button is made before the display mode changes below, because createRadioButton()
        // captions an ordinary child only if it showed its label outside to begin with. The other
        // order would give each child's button a caption.
        QVUXRadioButton *button = createRadioButton(child);
        child->setLabel(button);
        // With this mode and the button as its label, addToLayout() puts the button beside the
        // child as it would a label.
        child->setDisplayMode(DisplayMode::LabelOutside);
        group.buttonGroup().addButton(button);
        group.addRadioButton(button, child);
        placeInGrid(grid, context, cursor, child);
        rowHeight = std::max({rowHeight, button->minimumHeight(), child->minimumHeight()});
    }
    // The tallest minimum counts for the whole grid, not just for the group's rows: with minimums
    // of 24 and 30, each row that the grid has so far gets 30. A group without children sets 0.
    for (int row = 0; row < grid.rowCount(); ++row)
        grid.setRowMinimumHeight(row, rowHeight);
}

QVUXRadioButton *QVUXQueryView::createRadioButton(QVUXParameter *widget)
{
    const model::Parameter &parameter = *widget->parameter();
    // Stays empty for a child that shows its own caption, so that the caption does not appear
    // twice.
    QString text;
    // The button carries the message's caption itself, so the widget that shows the message is
    // hidden.
    if (parameter.definition().is<def::MessageSettings>()) {
        text = parameter.captionNoColon();
        if (QWidget *message = widget->currentWidget())
            message->hide();
    } else if (widget->displayMode() == DisplayMode::LabelOutside) {
        text = parameter.captionAddColon();
    }

    auto *button =
        new QVUXRadioButton(parameter.name(), withoutMnemonics(text), widget->parentWidget());
    // Set even where the button has no text, so that a screen reader can still name it.
    button->setAccessibleName(parameter.captionNoColon());
    return button;
}

int QVUXQueryView::addToLayout(QGridLayout &grid, const QString &context, int row, int column,
                               QVUXParameter *widget)
{
    // In the other modes, or without a label, the widget fills the cell alone.
    if (widget->displayMode() == DisplayMode::LabelOutside && widget->label())
        grid.addLayout(createLabelledRow(*widget), row, column);
    else
        grid.addWidget(widget, row, column);

    // A context means that the grid belongs to a group, so this group is nested. The gap is added
    // to the margins it has: a top margin of 5 becomes 8.
    if (!context.isEmpty() && qobject_cast<QVUXParameterGroup *>(widget))
        widget->setContentsMargins(widget->contentsMargins()
                                   + QMargins(0, kNestedGroupTopMargin, 0, 0));

    // The stretch belongs to the row, so where several widgets share one, the last placed decides.
    grid.setRowStretch(row, stretchFactorForParameter(widget));
    return 1;
}

QLayout *QVUXQueryView::createLabelledRow(QVUXParameter &widget) const
{
    // A plain grid keeps the label beside the field for good: setRowWrapForLayout() looks for form
    // layouts and passes this one by. Spare width goes to the field's column.
    if (!widget.allowRowWrap()) {
        auto *row = new QGridLayout;
        row->addWidget(widget.label(), 0, 0);
        row->addWidget(&widget, 0, 1);
        row->setColumnStretch(1, 1);
        return row;
    }

    auto *row = new QFormLayout;
    // The default policy depends on the style, and some styles leave fields at their size hint.
    row->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Covers rows made after conserveHorizontalSpace() was called; setRowWrapForLayout() rewraps
    // those that were there before.
    row->setRowWrapPolicy(widthScrollBarOn() || conserveHorizontalSpace_
                              ? QFormLayout::WrapAllRows
                              : QFormLayout::DontWrapRows);
    row->addRow(widget.label(), &widget);
    return row;
}

int QVUXQueryView::eagerRowCount() const
{
    // The 1 makes up for the part of a row that the division drops. At a height of 1000 and a font
    // height of 16 this gives 62 + 1 = 63 rows; at 400 it gives 26, which the floor raises to 32.
    return std::max(kFewestEagerRows, maximumDialogSize().height() / fontMetrics().height() + 1);
}

// The comparison is strict: a form with exactly as many roots as eager rows is laid out whole.
bool QVUXQueryView::mayDeferRows(int rootCount) const
{
    // Only the form dialog knows to lay out the last rows for focus coming back from its buttons.
    return dialog_ && queryLayout_ && rootCount > eagerRowCount();
}

void QVUXQueryView::placeRowsFromEnd()
{
    if (deferredRows_)
        deferredRows_->placeRowsFromEnd();
}

void QVUXQueryView::stopPlacingRowsAhead()
{
    if (deferredRows_)
        deferredRows_->stopPlacingAhead();
}

void QVUXQueryView::resumePlacingRowsAhead()
{
    if (deferredRows_)
        deferredRows_->resumePlacingAhead();
}

bool QVUXQueryView::focusNextPrevChild(bool next)
{
    // The base class picks the next widget from those in the focus chain, so the rows beside the
    // focused one must be in place before it looks.
    if (deferredRows_)
        deferredRows_->placeRowsBeside(QApplication::focusWidget(), next);
    return QWidget::focusNextPrevChild(next);
}

void QVUXQueryView::lineUpLabel(QVUXParameter &widget)
{
    // Before the row is laid out, so that it is laid out once; alignPlacedLabels() sees to the
    // rows that this leaves alone.
    if (!shown_ || conserveHorizontalSpace_ || rootLabelWidth_ < 0)
        return;
    auto *label = qobject_cast<QLabel *>(widget.label());
    // With a remembered width of 120, a label that needs 90 gets 120, while one that needs 150 is
    // left for alignPlacedLabels() to realign. The walk through the row's insides stands last, as
    // it costs the most.
    if (label && !label->wordWrap() && !QVUXLabel::isExcludedFromAlignment(*label)
        && label->sizeHint().width() <= rootLabelWidth_ && !hasRowsOfItsOwn(widget))
        label->setMinimumWidth(rootLabelWidth_);
}

void QVUXQueryView::alignPlacedLabels(const QList<QVUXParameter *> &placed)
{
    // Before the first show there is nothing to catch up with, as showEvent() aligns the labels
    // itself; with labels above their fields there is no common edge to keep.
    if (!shown_ || conserveHorizontalSpace_)
        return;

    // Without a remembered width there is nothing to line single labels up with, so the whole view
    // is aligned.
    bool realign = rootLabelWidth_ < 0;
    for (QVUXParameter *widget : placed) {
        // Rows with labels of their own inside line those up with the rest.
        if (hasRowsOfItsOwn(*widget)) {
            realign = true;
            continue;
        }
        auto *label = qobject_cast<QLabel *>(widget->label());
        if (!label && widget->label()) {
            // A radio button in place of a label.
            realign = true;
            continue;
        }
        if (!label || label->wordWrap() || QVUXLabel::isExcludedFromAlignment(*label))
            continue;
        // A visible label wider than the common width moves the edge for the other rows too, which
        // takes a full alignment. A narrower or hidden one just takes the known width.
        if (label->sizeHint().width() > rootLabelWidth_ && !label->isHidden())
            realign = true;
        else
            label->setMinimumWidth(rootLabelWidth_);
    }
    if (realign) {
        // Aligning may change the common width, so it is read back afterwards for the rows still
        // to come.
        alignLabels();
        rememberLabelWidth();
    }
    if (!widthScrollBarOn()) {
        // A wider row than those on show widens the dialog rather than being cut off.
        const int width = getScrollBarWidth() + contents()->minimumSizeHint().width();
        // The minimum grows here and does not shrink, up to the dialog's limit. With a limit of
        // 800 and a minimum of 600, a need of 640 gives 640 and a need of 900 gives 800.
        if (width > scrollArea_->minimumWidth())
            scrollArea_->setMinimumWidth(std::min(width, maximumDialogSize().width()));
    }
}

void QVUXQueryView::rememberLabelWidth()
{
    rootLabelWidth_ = -1;
    // The first suitable label speaks for the rest, whatever the order of the hash, since
    // alignment gives them one width; hence this runs after aligning. Deferred rows are passed
    // over, as they may not be aligned yet. If none suits, -1 stays.
    for (auto row = rootRows_.cbegin(); row != rootRows_.cend(); ++row) {
        const auto *label = qobject_cast<const QLabel *>(row.key()->label());
        if (label && !(deferredRows_ && deferredRows_->isDeferred(row.value()))
            && !label->wordWrap() && !QVUXLabel::isExcludedFromAlignment(*label)
            && row.key()->displayMode() == DisplayMode::LabelOutside) {
            rootLabelWidth_ = label->minimumWidth();
            return;
        }
    }
}

// An override decides about height as well: one root with a positive factor makes
// updateLimitHeight() lift the view's limit.
int QVUXQueryView::stretchFactorForParameter(const QVUXParameter *widget) const
{
    return widget->isVerticallyExpandable() ? 1 : 0;
}

void QVUXQueryView::ensureParameterVisible(QVUXParameter *widget)
{
    // The second loop below stops only on meeting this view, so a widget outside it must not get
    // that far.
    if (!isAncestorOf(widget))
        return;
    // A deferred row has no position to scroll to, so it is placed first. The root row is found by
    // walking up from the widget; parts that are no root row look up as -1. Placing may change
    // parents, so the next loop starts again from the widget.
    for (const QWidget *part = widget; part && part != this; part = part->parentWidget()) {
        const auto *row = qobject_cast<const QVUXParameter *>(part);
        if (row && deferredRows_ && deferredRows_->isDeferred(rootRows_.value(row, -1)))
            deferredRows_->placeRow(rootRows_.value(row));
    }
    for (QWidget *outer = widget->parentWidget(); outer != this; outer = outer->parentWidget()) {
        if (const auto *group = qobject_cast<QVUXParameterGroup *>(outer))
            group->groupBox()->setIsOpen(true);
    }

    // Opened groups and placed rows change the contents' size, which Qt would pass on in later
    // turns of the event loop. Activating the layouts and sending the layout request directly
    // makes the scroll area resize its contents now; otherwise the scroll would aim at old
    // positions.
    activateLayouts(*contents());
    QEvent fitContents(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scrollArea_, &fitContents);
    scrollArea_->ensureWidgetVisible(widget, kRevealMargin, kRevealMargin);
}

void QVUXQueryView::closeTopLevelDisclosureGroups()
{
    // Walks just the widgets that exist, so closing groups does not make those of pending rows.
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
    // A bar shown as needed counts as on, even while it is not visible.
    return scrollArea_->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void QVUXQueryView::conserveHorizontalSpace()
{
    // Set before the rest, because rows created from here on read it, and the label alignment is
    // skipped while it is set.
    conserveHorizontalSpace_ = true;
    for (QVUXParameter *widget : qAsConst(widgetsInOrder_)) {
        widget->updateGeometry();
        widget->conserveHorizontalSpace();
    }
    if (queryLayout_) {
        queryLayout_->setColumnMinimumWidth(0, kNarrowMinimumColumnWidth);
        setRowWrapForLayout(*queryLayout_);
    }
    // Sections and batches are grids of their own with their own first column, so each needs the
    // same change as the view's grid.
    if (deferredRows_) {
        for (QGridLayout *section : deferredRows_->sections()) {
            section->setColumnMinimumWidth(0, kNarrowMinimumColumnWidth);
            setRowWrapForLayout(*section);
        }
        for (QGridLayout *batch : deferredRows_->batches()) {
            batch->setColumnMinimumWidth(0, kNarrowMinimumColumnWidth);
            setRowWrapForLayout(*batch);
        }
    }
    updateGeometry();
}

void QVUXQueryView::setRowWrapForLayout(QGridLayout &grid)
{
    // Finds the rows nested in this grid. A layout installed on a widget is a child of that
    // widget, so the insides of groups are not reached from here.
    for (QFormLayout *row : grid.findChildren<QFormLayout *>())
        row->setRowWrapPolicy(QFormLayout::WrapAllRows);
}

void QVUXQueryView::alignLabels()
{
    if (!conserveHorizontalSpace_)
        QVUXLabel::alignLabels(this, deferredRows_ ? deferredRows_->labelsRightEdge() : 0);
}

void QVUXQueryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Without contents shown_ stays false, so the first show after setupUi() still does the work
    // below.
    if (shown_ || !contents())
        return;
    shown_ = true;

    // The deferred rows may make a widget for the widest caption first; the walk then sees it.
    const int deferredRightEdge =
        conserveHorizontalSpace_ || !deferredRows_ ? 0 : deferredRows_->labelsRightEdge();
    // Where the window's own background shows behind the view, the view paints it itself: a
    // scroll then moves what is painted and paints only what comes into sight, where a view
    // that lets what lies behind it show through is painted whole at every step.
    if (standsOnWindowBackground(*contents())) {
        contents()->setAutoFillBackground(true);
        // What it paints is the same wherever its edges lie, so a change of its height, as rows
        // come in, paints only what it uncovers rather than all that is on show.
        contents()->setAttribute(Qt::WA_StaticContents);
    }
    const QVUXWidgetSurvey survey(*this, contents());
    if (!conserveHorizontalSpace_)
        survey.alignLabels(deferredRightEdge);
    // Read after the alignment, which sets the width that rows placed later are to match.
    rememberLabelWidth();
    survey.activateLayouts();
    updateGeometry();

    // Queued, so that the final layout runs from the event loop, after the slots that the signal
    // calls directly. The early return above means that the connection is made once.
    connect(this, &QVUXQueryView::shown, this, &QVUXQueryView::onFinalLayoutComplete,
            Qt::QueuedConnection);
    emit shown();
}

void QVUXQueryView::onFinalLayoutComplete()
{
    // Read anew rather than taken from the first show: what follows the signal that the view is
    // shown may have added fields, and the first focus may have placed a deferred row.
    autoTabOrder(this);
    tabOrderSet_ = true;
    // Follows autoTabOrder(), so that the deferred rows are fitted into the finished order and not
    // overwritten by it.
    if (deferredRows_)
        deferredRows_->fitIntoTabOrder();
    if (hasPendingWidgets()) {
        connect(form_, &model::Form::userParametersOrAttributesChanged, this,
                &QVUXQueryView::validateAllPendingRows);
        validateAllPendingRows();
    }
    // Without a horizontal bar nothing can be scrolled sideways, so the scroll area must be wide
    // enough for the contents and the vertical bar, within the dialog's limit.
    if (!widthScrollBarOn()) {
        const int width = getScrollBarWidth() + contents()->minimumSizeHint().width();
        scrollArea_->setMinimumWidth(std::min(width, maximumDialogSize().width()));
    }
    // The spacer goes in before the height is worked out, because updateLimitHeight() sets its
    // stretch and measures the contents with it.
    addSpacerRow();
    updateLimitHeight();
    if (deferredRows_)
        deferredRows_->placeRowsAheadSoon();
}

void QVUXQueryView::validatePendingRows(const QStringList &names)
{
    if (deferredRows_)
        deferredRows_->validateSoon(names);
}

void QVUXQueryView::validateAllPendingRows()
{
    if (deferredRows_)
        deferredRows_->validateAllSoon();
}

QVUXParameter *QVUXQueryView::validatePendingRowsNow()
{
    // Validations still due are finished first, so that refuses() answers below from current
    // values.
    if (deferredRows_)
        deferredRows_->validateDueNow();
    // The first field that refuses its value, in form order; a pending row gets its widget.
    for (const QString &name : form_->parameterNames()) {
        // A widget without a validator accepts whatever it holds.
        if (QVUXParameter *widget = widgets_.value(name)) {
            if (widget->getValidator() && !widget->getValidator()->isValid())
                return widget;
        } else if (deferredRows_ && deferredRows_->refuses(name)) {
            // The widget is made here so that the caller gets something it can show and focus.
            return deferredRows_->makePendingWidget(name);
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
    // The count is one past the last row: with rows 0 to 9 in use, the spacer gets row 10.
    spacerRow_ = deferredRows_ ? deferredRows_->gridRowCount() : queryLayout_->rowCount();
    const auto [grid, row] = gridCell(spacerRow_);
    grid->addLayout(spacer, row, 0, 1, -1);
    // When no row stretches, the spacer takes the spare height, so that the rows stay together at
    // the top.
    grid->setRowStretch(row, limitHeight_ ? 1 : 0);
}

bool QVUXQueryView::isLimitHeight() const
{
    // The controller's answer, where there is one, outranks what the view found out from its rows.
    return controller_ ? controller_->isLimitHeight() : limitHeight_;
}

void QVUXQueryView::updateLimitHeight()
{
    // Worked out anew on each call: the limit holds until a root that stretches turns up.
    limitHeight_ = true;
    for (const QVUXParameter *root : rootWidgetsMadeSoFar()) {
        const int stretch = stretchFactorForParameter(root);
        if (stretch > 0)
            limitHeight_ = false;
        // Roots that were not placed in the view's grid, as with a layout file, have no entry and
        // so no row to stretch.
        if (const auto row = rootRows_.constFind(root); row != rootRows_.cend()) {
            const auto [grid, at] = gridCell(gridRowOf(*row));
            grid->setRowStretch(at, stretch);
        }
    }
    if (spacerRow_ >= 0) {
        const auto [grid, at] = gridCell(spacerRow_);
        grid->setRowStretch(at, limitHeight_ ? 1 : 0);
    }
    // Until the first show the layouts have not settled, and a height taken from them would be
    // wrong.
    if (shown_)
        computeMaxHeightIfLimited();
}

void QVUXQueryView::computeMaxHeightIfLimited()
{
    if (!contents())
        return;
    activateLayouts(*contents());

    // The large value lifts a limit that an earlier call may have set.
    setMaximumHeight(isLimitHeight() ? contentsHeight() : QWIDGETSIZE_MAX);
    // With no vertical bar the contents cannot be scrolled, so the view must not become lower than
    // they are.
    if (scrollArea_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        const int height = contents()->sizeHint().height();
        setMinimumHeight(height);
        scrollArea_->setMinimumHeight(height);
    }
    updateGeometry();
}

int QVUXQueryView::contentsHeight() const
{
    // A horizontal bar takes its height from the viewport, so room for it is added: contents of
    // 500 and a bar of 15 make 515.
    return contents()->sizeHint().height() + (widthScrollBarOn() ? getScrollBarWidth() : 0);
}

QSize QVUXQueryView::maximumDialogSize() const
{
    // Before the first show the view has no settled place on the screen, so a null point stands in
    // for it.
    return QVUXDialog::maximumVuxDialogSize(shown_ ? mapToGlobal(QPoint()) : QPoint());
}

QSize QVUXQueryView::computeMinimumSize() const
{
    if (!contents())
        return {};
    // Contents 300 wide with a bar of 15 come to 315, or to 345 with a UI context. The height gets
    // no allowance.
    const int allowance = getScrollBarWidth() + (form_->uiContext() ? kMenuButtonAllowance : 0);
    return contents()->minimumSizeHint() + QSize(allowance, 0);
}

QSize QVUXQueryView::minimumSizeHint() const
{
    QSize size = computeMinimumSize();
    // The contents can scroll, so the view may be lower than they are: with contents of 1200 and a
    // base hint of 80, the height is 80. Without contents the size is invalid and its height stays
    // -1.
    size.setHeight(std::min(size.height(), QWidget::minimumSizeHint().height()));
    return size.boundedTo(maximumDialogSize());
}

QSize QVUXQueryView::sizeHint() const
{
    if (!contents())
        return QWidget::sizeHint();

    const QSize maximum = maximumDialogSize();
    int height = contentsHeight();
    // In a form dialog the full contents height is reported, uncapped here. Elsewhere, with a
    // maximum of 900, limited contents of 1200 give 900 and of 300 give 300, while a view that
    // stretches asks for the whole 900.
    if (!dialog_)
        height = limitHeight_ ? std::min(height, maximum.height()) : maximum.height();
    return {std::min(contents()->sizeHint().width(), maximum.width()), height};
}

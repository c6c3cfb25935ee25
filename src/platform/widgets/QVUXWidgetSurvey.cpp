#include "platform/widgets/QVUXWidgetSurvey.h"

#include "platform/widgets/controls/QVUXLabel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVariant>

#include <algorithm>
#include <tuple>

namespace {

/// A stacked layout gives each page its whole rectangle, whatever margins it reports.
int leftMargin(const QLayout &layout)
{
    return qobject_cast<const QStackedLayout *>(&layout) ? 0 : layout.contentsMargins().left();
}

bool isTabStop(const QWidget &widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

bool isCompound(const QWidget &widget)
{
    return widget.focusProxy() && widget.isAncestorOf(widget.focusProxy());
}

bool isNextTabStop(const QWidget *first, const QWidget *second)
{
    for (QWidget *next = first->nextInFocusChain(); next != first;
         next = next->nextInFocusChain()) {
        if (isTabStop(*next))
            return next == second;
    }
    return false;
}

/// A radio button stands in for the label of the field that it chooses. In a grid there is no such
/// field, but more buttons or a message.
bool isAlignable(const QWidget *widget, const QLayout &layout)
{
    const bool radioLabel =
        qobject_cast<const QRadioButton *>(widget) && qobject_cast<const QFormLayout *>(&layout);
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (!(label ? !label->wordWrap() : radioLabel))
        return false;
    return !QVUXLabel::isExcludedFromAlignment(*widget);
}

} // namespace

/// Where an item of a layout reads: items that share a cell read the one added last first.
struct QVUXWidgetSurvey::Place
{
    int row;
    int column;
    int index;
    QLayoutItem *item;

    bool operator<(const Place &other) const
    {
        return std::tie(row, column, other.index) < std::tie(other.row, other.column, index);
    }
};

QVUXWidgetSurvey::QVUXWidgetSurvey(QWidget &root, const QWidget *layoutRoot)
    : layoutRoot_(layoutRoot ? layoutRoot : &root)
{
    if (isCompound(root))
        compounds_.append(&root);
    visit(root, 0, true, false);
}

void QVUXWidgetSurvey::visit(QWidget &widget, int indent, bool framed, bool laysOut)
{
    // Labels and layouts count only outside windows of their own; tab stops in a layout count
    // wherever they are.
    laysOut = laysOut || &widget == layoutRoot_;
    QLayout *layout = widget.layout();
    const QObjectList &objects = widget.children();
    const auto isWidget = [](const QObject *object) { return object->isWidgetType(); };
    if (!layout && std::none_of(objects.cbegin(), objects.cend(), isWidget))
        return;
    // Only what lies inside the widget moves in with its margins.
    indent += widget.contentsMargins().left();

    std::vector<QWidget *> children;
    if (layout) {
        readLayout(*layout, indent, framed, children);
        indent += leftMargin(*layout);
    }
    std::vector<QWidget *> laidOut(children);
    std::sort(laidOut.begin(), laidOut.end());
    for (QObject *object : objects) {
        if (!object->isWidgetType())
            continue;
        auto *child = static_cast<QWidget *>(object);
        if (!child->isWindow() && !std::binary_search(laidOut.cbegin(), laidOut.cend(), child))
            children.push_back(child);
    }

    for (QWidget *child : children) {
        if (isTabStop(*child))
            tabStops_.append(child);
        else if (isCompound(*child))
            compounds_.append(child);
        else if (child->focusProxy() && child->focusProxy()->isAncestorOf(child))
            parts_.append(child);
        const bool inside = framed && !child->isWindow();
        visit(*child, indent, inside, laysOut && inside);
    }
    if (layout && laysOut && framed)
        layouts_.push_back(layout);
}

void QVUXWidgetSurvey::readLayout(QLayout &layout, int indent, bool framed,
                                  std::vector<QWidget *> &laidOut)
{
    indent += leftMargin(layout);
    auto *grid = qobject_cast<QGridLayout *>(&layout);
    auto *form = grid ? nullptr : qobject_cast<QFormLayout *>(&layout);

    std::vector<Place> places;
    places.reserve(layout.count());
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem *item = layout.itemAt(index);
        Place place{index, 0, index, item};
        // Whether the item is alone in the first column, with room for a field after it.
        bool startsRow = false;
        if (grid) {
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(index, &place.row, &place.column, &rowSpan, &columnSpan);
            startsRow = place.column == 0 && columnSpan == 1 && grid->columnCount() > 1;
        } else if (form) {
            auto role = QFormLayout::SpanningRole;
            form->getItemPosition(index, &place.row, &role);
            place.column = role;
            startsRow = role == QFormLayout::LabelRole;
        }
        places.push_back(place);
        if (framed && startsRow && !item->layout() && isAlignable(item->widget(), layout))
            labels_.push_back({item->widget(), &layout, indent});
    }

    std::sort(places.begin(), places.end());
    for (const Place &place : places) {
        if (QWidget *widget = place.item->widget())
            laidOut.push_back(widget);
        else if (QLayout *inner = place.item->layout())
            readLayout(*inner, indent, framed, laidOut);
    }
}

void QVUXWidgetSurvey::setTabOrder() const
{
    keepPartsWithOwners();
    for (int i = 1; i < tabStops_.size(); ++i) {
        if (!isNextTabStop(tabStops_[i - 1], tabStops_[i]))
            QWidget::setTabOrder(tabStops_[i - 1], tabStops_[i]);
    }
    placeCompoundsBeforeProxies();
}

/// A part that hands the focus back to the widget around it, as an editable combo box's line edit
/// does, moves with that widget: Qt takes the chain from the widget to the part as one block, so
/// the part must follow it directly, or the block would take along whatever lies between.
void QVUXWidgetSurvey::keepPartsWithOwners() const
{
    QList<QWidget *> owners;
    owners.reserve(parts_.size());
    for (QWidget *part : parts_) {
        owners.append(part->focusProxy());
        part->setFocusProxy(nullptr);
    }
    for (int i = 0; i < parts_.size(); ++i) {
        if (owners[i]->nextInFocusChain() != parts_[i] && parts_[i]->focusPolicy() != Qt::NoFocus
            && owners[i]->focusPolicy() != Qt::NoFocus)
            QWidget::setTabOrder(owners[i], parts_[i]);
    }
    for (int i = 0; i < parts_.size(); ++i)
        parts_[i]->setFocusProxy(owners[i]);
}

/// Tab stops at a widget that has a focus proxy, and hands the focus on to the proxy. Left behind
/// its own parts, such a widget would send Tab from its last part back to its first. Qt moves a
/// widget with a proxy together with the parts that follow it, so the proxies are taken away while
/// the widgets move one by one.
void QVUXWidgetSurvey::placeCompoundsBeforeProxies() const
{
    QList<QWidget *> proxies;
    proxies.reserve(compounds_.size());
    for (QWidget *compound : compounds_) {
        proxies.append(compound->focusProxy());
        compound->setFocusProxy(nullptr);
    }
    for (int i = 0; i < compounds_.size(); ++i) {
        QWidget *compound = compounds_[i];
        QWidget *proxy = proxies[i];
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        // Qt moves only widgets that take the focus, and would move a neighbour that hands the
        // focus inwards together with its parts.
        QWidget *before = proxy->previousInFocusChain();
        while (before != compound && before->focusPolicy() == Qt::NoFocus)
            before = before->previousInFocusChain();
        if (before == compound || isCompound(*before) || !compound->isAncestorOf(proxy))
            continue;
        const Qt::FocusPolicy policy = compound->focusPolicy();
        compound->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(before, compound);
        compound->setFocusPolicy(policy);
    }
    for (int i = 0; i < compounds_.size(); ++i)
        compounds_[i]->setFocusProxy(proxies[i]);
}

int QVUXWidgetSurvey::alignLabels(int leastRightEdge) const
{
    // The labels of one layout line up by themselves, and a long form is spared laying out twice.
    const auto sharesFirstLayout = [this](const RowLabel &row) {
        return row.layout == labels_.front().layout;
    };
    if (leastRightEdge <= 0 && std::all_of(labels_.cbegin(), labels_.cend(), sharesFirstLayout))
        return 0;

    int rightEdge = leastRightEdge;
    for (const auto &[label, layout, indent] : labels_) {
        label->setMinimumWidth(0);
        if (!label->isHidden())
            rightEdge = std::max(rightEdge, indent + label->sizeHint().width());
    }
    for (const auto &[label, layout, indent] : labels_)
        label->setMinimumWidth(std::max(0, rightEdge - indent));
    return rightEdge;
}

void QVUXWidgetSurvey::activateLayouts() const
{
    for (QLayout *layout : layouts_)
        layout->activate();
}

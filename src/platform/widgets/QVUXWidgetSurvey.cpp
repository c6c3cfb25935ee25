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
    // The property is dynamic: looking among the declared ones first would cost more than the walk.
    const QList<QByteArray> properties = widget->dynamicPropertyNames();
    return !properties.contains(QVUXLabel::kExcludeAlignmentPropName)
           || !widget->property(QVUXLabel::kExcludeAlignmentPropName).toBool();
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
    for (int i = 1; i < tabStops_.size(); ++i) {
        if (!isNextTabStop(tabStops_[i - 1], tabStops_[i]))
            QWidget::setTabOrder(tabStops_[i - 1], tabStops_[i]);
    }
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

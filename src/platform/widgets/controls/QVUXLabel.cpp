#include "platform/widgets/controls/QVUXLabel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QRadioButton>
#include <QVariant>

#include <algorithm>

namespace {

struct RowLabel
{
    QWidget *label;
    const QLayout *layout;
    /// How far the margins and frames around the label push it in.
    int indent;
};

/// A radio button stands in for the label of the field that it chooses. In a grid there is no such
/// field, but more buttons or a message.
bool isAlignable(const QWidget *widget, const QLayout *layout)
{
    const bool radioLabel =
        qobject_cast<const QRadioButton *>(widget) && qobject_cast<const QFormLayout *>(layout);
    const auto *label = qobject_cast<const QLabel *>(widget);
    return (label ? !label->wordWrap() : radioLabel)
           && !widget->property(QVUXLabel::kExcludeAlignmentPropName).toBool();
}

/// Whether the item is alone in the first column, with room for a field after it.
bool startsRow(QLayout *layout, int index)
{
    int row = 0;
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return column == 0 && columnSpan == 1 && grid->columnCount() > 1;
    }
    auto role = QFormLayout::SpanningRole;
    if (auto *form = qobject_cast<QFormLayout *>(layout))
        form->getItemPosition(index, &row, &role);
    return role == QFormLayout::LabelRole;
}

void collectRowLabels(const QWidget *widget, int indent, QList<RowLabel> &labels);

void collectRowLabels(QLayout *layout, int indent, QList<RowLabel> &labels)
{
    indent += layout->contentsMargins().left();
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem *item = layout->itemAt(index);
        if (item->layout())
            collectRowLabels(item->layout(), indent, labels);
        else if (isAlignable(item->widget(), layout) && startsRow(layout, index))
            labels += {item->widget(), layout, indent};
    }
}

void collectRowLabels(const QWidget *widget, int indent, QList<RowLabel> &labels)
{
    indent += widget->contentsMargins().left();
    if (widget->layout()) {
        collectRowLabels(widget->layout(), indent, labels);
        indent += widget->layout()->contentsMargins().left();
    }
    for (const QObject *object : widget->children()) {
        const auto *child = qobject_cast<const QWidget *>(object);
        if (child && !child->isWindow())
            collectRowLabels(child, indent, labels);
    }
}

} // namespace

QVUXLabel::QVUXLabel(const QString &name, const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setObjectName(name);
}

int QVUXLabel::alignLabels(QWidget *container, int leastRightEdge)
{
    QList<RowLabel> labels;
    collectRowLabels(container, 0, labels);

    // The labels of one layout line up by themselves, and a long form is spared laying out twice.
    const auto sharesFirstLayout = [&labels](const RowLabel &row) {
        return row.layout == labels.first().layout;
    };
    if (leastRightEdge <= 0 && std::all_of(labels.cbegin(), labels.cend(), sharesFirstLayout))
        return 0;

    int rightEdge = leastRightEdge;
    for (const auto &[label, layout, indent] : std::as_const(labels)) {
        label->setMinimumWidth(0);
        if (!label->isHidden())
            rightEdge = std::max(rightEdge, indent + label->sizeHint().width());
    }
    for (const auto &[label, layout, indent] : std::as_const(labels))
        label->setMinimumWidth(std::max(0, rightEdge - indent));
    return rightEdge;
}

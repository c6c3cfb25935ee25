#include "platform/widgets/WidgetUtils.h"

#include "platform/widgets/dialogs/QVUXDialog.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QSet>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kTypicalPathLength = 40;

QPair<int, int> readingPosition(QLayout *layout, int index)
{
    int row = index;
    int column = 0;
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int span = 0;
        grid->getItemPosition(index, &row, &column, &span, &span);
    } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        auto role = QFormLayout::LabelRole;
        form->getItemPosition(index, &row, &role);
        column = role;
    }
    return {row, column};
}

void collectLaidOutWidgets(QLayout *layout, QWidgetList &widgets)
{
    QMultiMap<QPair<int, int>, QLayoutItem *> items;
    for (int index = 0; index < layout->count(); ++index)
        items.insert(readingPosition(layout, index), layout->itemAt(index));
    for (QLayoutItem *item : std::as_const(items)) {
        if (item->widget())
            widgets += item->widget();
        else if (item->layout())
            collectLaidOutWidgets(item->layout(), widgets);
    }
}

QWidgetList childrenInReadingOrder(const QWidget *parent)
{
    QWidgetList widgets;
    if (parent->layout())
        collectLaidOutWidgets(parent->layout(), widgets);
    const QSet<QWidget *> laidOut(widgets.cbegin(), widgets.cend());
    for (QObject *object : parent->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !laidOut.contains(child))
            widgets += child;
    }
    return widgets;
}

void collectTabStops(const QWidget *parent, QWidgetList &stops)
{
    for (QWidget *child : childrenInReadingOrder(parent)) {
        if ((child->focusPolicy() & Qt::TabFocus) && !child->focusProxy())
            stops += child;
        collectTabStops(child, stops);
    }
}

bool isNextTabStop(const QWidget *first, const QWidget *second)
{
    for (QWidget *next = first->nextInFocusChain(); next != first;
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && !next->focusProxy())
            return next == second;
    }
    return false;
}

class WheelGuard : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *field, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || static_cast<QWidget *>(field)->hasFocus())
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

void autoTabOrder(QWidget *widget)
{
    QWidgetList stops;
    collectTabStops(widget, stops);
    for (int i = 1; i < stops.size(); ++i) {
        if (!isNextTabStop(stops[i - 1], stops[i]))
            QWidget::setTabOrder(stops[i - 1], stops[i]);
    }
}

bool isChildWidget(const QWidget *ancestor, const QWidget *widget)
{
    while (widget && widget != ancestor)
        widget = widget->parentWidget();
    return widget != nullptr;
}

QGroupBox *QVUXGroupBoxContainingWidget(const QWidget *widget)
{
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (auto *box = qobject_cast<QGroupBox *>(widget->parentWidget()))
            return box;
    }
    return nullptr;
}

bool QVUXIsPlainKeyEvent(const QKeyEvent *event)
{
    const bool isShortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return !isShortcut && !event->text().isEmpty() && event->text().front().isPrint();
}

void ignoreWheelUnlessFocused(QWidget *field)
{
    field->setFocusPolicy(Qt::StrongFocus);
    field->installEventFilter(new WheelGuard(field));
}

int getScrollBarWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int getTextWidthForWidget(const QString &text, const QWidget *widget)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

QSize getFilenameLineEditMinWidth(const QWidget *lineEdit)
{
    return {lineEdit->fontMetrics().averageCharWidth() * kTypicalPathLength,
            lineEdit->sizeHint().height()};
}

bool QVUXIsWidgetSizeMax(int size)
{
    return size >= QWIDGETSIZE_MAX;
}

void QVUXResizeDialog(QWidget *dialog, int heightChange, int widthChange)
{
    const QSize wanted = dialog->size() + QSize(widthChange, heightChange);
    const QSize limit =
        QVUXDialog::maximumVuxDialogSize(dialog->geometry().center()).expandedTo(dialog->size());
    // Until the layouts have caught up, the old minimum size would hold the dialog open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    dialog->resize(wanted.boundedTo(limit));
}

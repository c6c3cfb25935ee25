/*
 * Folds a group box down to its title by hiding an inner widget that holds the layout. Keys,
 * clicks on the title and ticks of the check box lead to setIsOpen(), which plans the dialog's new
 * height, has applyOpenState() show or hide the content, and then emits the signal. What shows
 * depends on open_ and collapsible_ together, which isOpen() combines. Painting, hit testing and
 * the minimum size take their rectangles from titleOption(), so they agree on where the title's
 * parts lie.
 */
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/WidgetUtils.h"

#include <QDialog>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kMarkSize = 16;
constexpr int kMarkSpacing = 4;
} // namespace

QVUXDisclosureGroupBox::QVUXDisclosureGroupBox(QWidget *parent)
    : QVUXDisclosureGroupBox(QString(), parent)
{}

QVUXDisclosureGroupBox::QVUXDisclosureGroupBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
    , content_(new QWidget(this))
{
    applyOpenState();
    // clicked() comes from the user's tick, not from setChecked(), so a program that ticks the box
    // doesn't fold it.
    connect(this, &QGroupBox::clicked, this, &QVUXDisclosureGroupBox::setIsOpen);
}

bool QVUXDisclosureGroupBox::isOpen() const
{
    return open_ || !collapsible_;
}

void QVUXDisclosureGroupBox::setIsOpen(bool open)
{
    const bool wasOpen = isOpen();
    // The wish is kept even while the box can't collapse; it then shows once setCollapsible(true)
    // is called.
    open_ = open;
    if (isOpen() == wasOpen)
        return;

    // Must come before applyOpenState(): the heights are measured while the content is still in
    // its old state.
    if (dialog_ && isVisible())
        resizeDialogLater(open ? heightWantedByOpening() : -heightFreedByClosing());
    applyOpenState();
    emit disclosureToggled(open);
}

bool QVUXDisclosureGroupBox::isCollapsible() const
{
    return collapsible_;
}

void QVUXDisclosureGroupBox::setCollapsible(bool collapsible)
{
    collapsible_ = collapsible;
    applyOpenState();
}

void QVUXDisclosureGroupBox::setTextEnabled(bool enabled)
{
    textEnabled_ = enabled;
    update();
}

bool QVUXDisclosureGroupBox::isTextEnabled() const
{
    return textEnabled_;
}

bool QVUXDisclosureGroupBox::isValid() const
{
    return valid_;
}

void QVUXDisclosureGroupBox::setValid(bool valid)
{
    valid_ = valid;
    update();
}

void QVUXDisclosureGroupBox::setDialog(QDialog *dialog)
{
    dialog_ = dialog;
}

void QVUXDisclosureGroupBox::setLayout(QLayout *layout)
{
    // This comes first, as Qt takes the layout away from the widget that had it. With
    // adoptLayout() that is this box, which would otherwise refuse frameLayout.
    content_->setLayout(layout);
    auto *frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins({});
    frameLayout->addWidget(content_);
}

QLayout *QVUXDisclosureGroupBox::layout() const
{
    return content_->layout() ? content_->layout() : QGroupBox::layout();
}

/// A layout that was constructed with this box as its parent has bypassed setLayout().
void QVUXDisclosureGroupBox::adoptLayout()
{
    // Once moved, the box's own layout is the frame around content_, which must not go inside it;
    // the first test prevents that on later events.
    if (!content_->layout() && QGroupBox::layout())
        setLayout(QGroupBox::layout());
}

QSize QVUXDisclosureGroupBox::minimumSizeHint() const
{
    // Polishing settles the style and font that the title is measured with, and has event() adopt
    // the layout first.
    ensurePolished();
    // Leaves 3 * (16 + 4) = 60 pixels beside the label for the check box, arrow and mark.
    const int titleWidth =
        titlePartRect(QStyle::SC_GroupBoxLabel).width() + 3 * (kMarkSize + kMarkSpacing);
    if (!isOpen())
        return {titleWidth, contentsMargins().top() + contentsMargins().bottom()};
    return QGroupBox::minimumSizeHint().expandedTo({titleWidth, 0});
}

void QVUXDisclosureGroupBox::applyOpenState()
{
    content_->setHidden(!isOpen());
    // A closed box is fixed in height, so that spare room in the form doesn't stretch it.
    setSizePolicy(sizePolicy().horizontalPolicy(),
                  isOpen() ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    setFocusPolicy(collapsible_ || isCheckable() ? Qt::TabFocus : Qt::NoFocus);
    updateGeometry();
    update();
}

/// How much of the scroll area around the box lies out of sight. A dialog that shows only part of
/// its form keeps its height as a box opens or closes, until the rest fits.
int QVUXDisclosureGroupBox::heightOutOfSight() const
{
    for (QWidget *outer = parentWidget(); outer && outer != dialog_;
         outer = outer->parentWidget()) {
        // The bar's maximum is the height that doesn't fit: a form of 700 in a viewport of 500
        // gives 200.
        if (auto *scrollArea = qobject_cast<QScrollArea *>(outer))
            return scrollArea->verticalScrollBar()->maximum();
    }
    return 0;
}

int QVUXDisclosureGroupBox::heightWantedByOpening() const
{
    return heightOutOfSight() > 0 ? 0 : content_->sizeHint().height();
}

int QVUXDisclosureGroupBox::heightFreedByClosing() const
{
    // With 150 of content and 100 out of sight, closing frees 50.
    return std::max(0, content_->height() - heightOutOfSight());
}

void QVUXDisclosureGroupBox::resizeDialogLater(int heightChange)
{
    // The height is settled now, because others may also resize the dialog on hearing of the
    // change.
    QTimer::singleShot(0, this, [this, height = dialog_->height() + heightChange] {
        // By now the dialog may be gone, or resized by others. Passing what is still missing
        // avoids counting a change twice: planned 500, already at 450, gives 50.
        if (dialog_ && !dialog_->isMaximized())
            QVUXResizeDialog(dialog_, height - dialog_->height());
    });
}

bool QVUXDisclosureGroupBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
        adoptLayout();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // QGroupBox::event() would take Space for its check box. Going past it lets Space reach
        // keyPressEvent() in a box without one, and keeps a greyed box from being ticked.
        if (!textEnabled_ || !isCheckable())
            return QWidget::event(event);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (!textEnabled_)
            return true;
        break;
    default:
        break;
    }
    return QGroupBox::event(event);
}

void QVUXDisclosureGroupBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Keys that a child leaves unhandled arrive here too; without the focus test they would fold
    // the box around it.
    if (!hasFocus() || !collapsible_ || !textEnabled_)
        event->ignore();
    else if (key == Qt::Key_Space || key == Qt::Key_Left || key == Qt::Key_Right)
        setIsOpen(key == Qt::Key_Space ? !open_ : key == Qt::Key_Right);
    else
        QGroupBox::keyPressEvent(event);
}

void QVUXDisclosureGroupBox::mousePressEvent(QMouseEvent *event)
{
    // On a checkable box a click on the title ticks it, so folding is left to the arrow.
    const QRect target =
        isCheckable() ? arrowRect() : arrowRect() | titlePartRect(QStyle::SC_GroupBoxLabel);
    if (collapsible_ && event->button() == Qt::LeftButton && target.contains(event->pos()))
        setIsOpen(!open_);
    else
        QGroupBox::mousePressEvent(event);
}

QStyleOptionGroupBox QVUXDisclosureGroupBox::titleOption() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Has the style reserve the place of a check box, which arrowRect() hands to the arrow.
    if (collapsible_)
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (!textEnabled_) {
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    return option;
}

QRect QVUXDisclosureGroupBox::titlePartRect(QStyle::SubControl part) const
{
    const QStyleOptionGroupBox option = titleOption();
    return style()->subControlRect(QStyle::CC_GroupBox, &option, part, this);
}

/// The arrow takes the place of the check box, or follows the title when there is one.
QRect QVUXDisclosureGroupBox::arrowRect() const
{
    QRect arrow = titlePartRect(QStyle::SC_GroupBoxCheckBox);
    if (isCheckable())
        arrow.moveLeft(titlePartRect(QStyle::SC_GroupBoxLabel).right() + kMarkSpacing);
    return arrow;
}

void QVUXDisclosureGroupBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option = titleOption();
    const QRect label = titlePartRect(QStyle::SC_GroupBoxLabel);
    const bool arrowLeads = collapsible_ && !isCheckable();

    // The style would draw a real check box where the arrow goes, so it gets the frame alone, and
    // the title and focus are painted below.
    if (arrowLeads)
        option.subControls = QStyle::SC_GroupBoxFrame;
    if (!isOpen())
        option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);

    if (arrowLeads) {
        painter.drawItemText(label, Qt::AlignLeft | Qt::TextHideMnemonic, option.palette,
                             textEnabled_ && isEnabled(), title(), QPalette::WindowText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = label;
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
    if (collapsible_) {
        option.rect = arrowRect();
        painter.drawPrimitive(
            open_ ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight, option);
    }
    if (!valid_) {
        // The mark follows whatever ends the title, the label or an arrow after it: a right edge
        // of 120 puts it at 124.
        const int left = (collapsible_ ? label | arrowRect() : label).right() + kMarkSpacing;
        QVUXResourceManager::getIcon(":/images/exclamation.png")
            .paint(&painter, left, label.center().y() - kMarkSize / 2, kMarkSize, kMarkSize);
    }
}

/*
 * Covers a target widget with an opaque child that carries a label and a busy bar. As a child, the
 * overlay moves with the target; an event filter makes it follow resizes and stay on top. The
 * target owns the overlay and may be destroyed first, so both are held in QPointers, and the label
 * and bar may be used only while overlay_ is set.
 */
#include "platform/widgets/waiting/QVUXProgressOverlayer.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
constexpr int kBusyBarWidth = 160;
}

QVUXProgressOverlayer::QVUXProgressOverlayer(QWidget *target, QObject *parent)
    : QObject(parent)
    , target_(target)
    , overlay_(new QWidget(target))
    , label_(new QLabel(overlay_))
    , busyBar_(new QProgressBar(overlay_))
{
    // The window colour hides the widget below, light or dark.
    overlay_->setObjectName("progressOverlay");
    overlay_->setAutoFillBackground(true);
    overlay_->setBackgroundRole(QPalette::Window);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    busyBar_->setRange(0, 0);
    busyBar_->setTextVisible(false);
    busyBar_->setFixedWidth(kBusyBarWidth);

    auto *layout = new QVBoxLayout(overlay_);
    layout->addStretch();
    layout->addWidget(label_);
    layout->addWidget(busyBar_, 0, Qt::AlignHCenter);
    layout->addStretch();
    overlay_->hide();
    target->installEventFilter(this);
}

QVUXProgressOverlayer::~QVUXProgressOverlayer()
{
    // Needed when the target outlives this object; if the target went first, the pointer is
    // already null and nothing happens.
    delete overlay_;
}

void QVUXProgressOverlayer::showOverlay(const QString &text, bool busy)
{
    if (!overlay_)
        return;
    label_->setText(text);
    busyBar_->setVisible(busy);
    overlay_->setGeometry(target_->rect());
    overlay_->raise();
    overlay_->show();
}

void QVUXProgressOverlayer::hideOverlay()
{
    if (overlay_)
        overlay_->hide();
}

bool QVUXProgressOverlayer::isOverlayShown() const
{
    // Tests the overlay's own setting, so the answer is true even before the target's window is
    // shown.
    return overlay_ && !overlay_->isHidden();
}

QString QVUXProgressOverlayer::text() const
{
    return isOverlayShown() ? label_->text() : QString();
}

bool QVUXProgressOverlayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == target_ && overlay_ && event->type() == QEvent::Resize)
        overlay_->setGeometry(target_->rect());
    // A child that the target gains later would otherwise be drawn over the message.
    if (watched == target_ && overlay_ && event->type() == QEvent::ChildAdded && isOverlayShown())
        overlay_->raise();
    // The base filter returns false, so the target still handles the event itself.
    return QObject::eventFilter(watched, event);
}

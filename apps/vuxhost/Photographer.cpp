/*
 * Filters the application's events for dialogs being shown, lets each one settle, then takes the
 * picture and rejects the dialog.
 */
#include "Photographer.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <chrono>
#include <utility>

using namespace std::chrono_literals;

namespace vuxhost {

namespace {

/// Dialogs finish their layout from the event loop.
constexpr auto kTimeToSettle = 200ms;

} // namespace

Photographer::Photographer(QString path)
    : path_(std::move(path))
{
    // Needs the application object to exist already.
    qApp->installEventFilter(this);
}

bool Photographer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // With the dialog as the timer's context, the call is dropped if the dialog is destroyed
        // first.
        if (auto *dialog = qobject_cast<QDialog *>(watched))
            QTimer::singleShot(kTimeToSettle, dialog,
                               [this, dialog] { photographAndCancel(*dialog); });
    }
    return false;
}

void Photographer::photographAndCancel(QDialog &dialog)
{
    if (!dialog.isVisible())
        return;
    // Marked as attempted even if saving fails, so a later dialog is never photographed instead.
    if (!std::exchange(attempted_, true))
        saved_ = dialog.grab().save(path_, "PNG");
    dialog.reject();
}

} // namespace vuxhost

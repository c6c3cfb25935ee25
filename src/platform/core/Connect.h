#pragma once

#include "vuxplatform_export.h"

#include <QSignalBlocker>
#include <QTimer>

using QVUXBlockSignals = QSignalBlocker;

/// Connects by signature, with or without the SIGNAL() and SLOT() prefix; \a member may be a slot
/// or a signal. A failure is logged. Only for signatures that a caller hands in.
VUXPLATFORM_EXPORT bool QVUXConnect(const QObject *sender, const char *signal,
                                    const QObject *receiver, const char *member,
                                    Qt::ConnectionType type = Qt::AutoConnection);

/// Calls \a slot once \a signal has been quiet for \a milliseconds.
template<typename Sender, typename Signal, typename Receiver, typename Slot>
void QVUXTimedConnect(const Sender *sender, Signal signal, Receiver *receiver, Slot slot,
                      int milliseconds)
{
    auto *timer = new QTimer(receiver);
    timer->setSingleShot(true);
    timer->setInterval(milliseconds);
    QObject::connect(sender, signal, timer, [timer] { timer->start(); });
    QObject::connect(timer, &QTimer::timeout, receiver, slot);
}

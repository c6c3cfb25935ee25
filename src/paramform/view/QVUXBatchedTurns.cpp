/*
 * Repeats a callback on a single-shot timer, which runBatch() arms again as long as the callback
 * returns true.
 */
#include "paramform/view/QVUXBatchedTurns.h"

#include <QTimer>

QVUXBatchedTurns::QVUXBatchedTurns(QObject &owner, int delayMs, std::function<bool()> batch)
    : delayMs_(delayMs)
    , batch_(std::move(batch))
    , owner_(owner)
{}

void QVUXBatchedTurns::start()
{
    // The delay is the user's once only: turns started again come at once.
    if (!timer_) {
        // The timer is kept once made, so its existence records that the delay was already given,
        // even if stop() cut it short.
        timer_ = new QTimer(&owner_);
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, &owner_, [this] { runBatch(); });
        timer_->start(delayMs_);
    } else if (!timer_->isActive()) {
        timer_->start(0);
    }
}

void QVUXBatchedTurns::stop()
{
    if (timer_)
        timer_->stop();
}

void QVUXBatchedTurns::runBatch()
{
    if (batch_())
        timer_->start(0);
}

#pragma once

#include "vuxprompter_export.h"

#include <QObject>

#include <functional>

class QTimer;

/// Work done in batches, in the moments after the first paint that the user leaves the GUI thread:
/// the first batch once a delay has passed, then one a turn of the event loop, until a batch says
/// that nothing is left. Each batch is bounded by the one who hands it in, so that the user never
/// waits long on one. The turns run on a single-shot timer of the owner's, so they end with it.
///
///     turns_(*this, kDelayMs, [this] { return doBatch(); });
///     turns_.start();
class VUXPROMPTER_EXPORT QVUXBatchedTurns
{
public:
    /// \a batch does one batch of the work and says whether more is left.
    QVUXBatchedTurns(QObject &owner, int delayMs, std::function<bool()> batch);

    /// Has batches run soon: once the delay has passed the first time, at the next turn after
    /// that. Does nothing while a turn is due already.
    void start();
    /// Runs no more batches until started again.
    void stop();

private:
    void runBatch();

    const int delayMs_;
    const std::function<bool()> batch_;
    QObject &owner_;
    QTimer *timer_ = nullptr;
};

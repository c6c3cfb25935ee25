#include "paramform/view/QVUXBatchedRowPlacement.h"

#include "paramform/view/QVUXDeferredRows.h"

#include <QTimer>

namespace {

/// The user has this long with the first screen before rows are placed ahead, as before pending
/// rows are validated.
constexpr int kPlacementDelayMs = 250;

} // namespace

QVUXBatchedRowPlacement::QVUXBatchedRowPlacement(QObject &parent, QVUXDeferredRows &rows)
    : QObject(&parent)
    , rows_(rows)
{}

QVUXBatchedRowPlacement::~QVUXBatchedRowPlacement() = default;

void QVUXBatchedRowPlacement::placeSoon()
{
    if (done_)
        return;
    if (!turns_) {
        turns_ = new QTimer(this);
        turns_->setSingleShot(true);
        connect(turns_, &QTimer::timeout, this, &QVUXBatchedRowPlacement::placeBatch);
        turns_->start(kPlacementDelayMs);
    } else if (!turns_->isActive()) {
        turns_->start(0);
    }
}

void QVUXBatchedRowPlacement::stop()
{
    if (turns_)
        turns_->stop();
}

void QVUXBatchedRowPlacement::placeBatch()
{
    switch (rows_.placeBatchAhead()) {
    case QVUXDeferredRows::Ahead::More:
        turns_->start(0);
        break;
    case QVUXDeferredRows::Ahead::Done:
        done_ = true;
        break;
    case QVUXDeferredRows::Ahead::NotNow:
        // Hidden: it goes on once it is asked to again.
        break;
    }
}

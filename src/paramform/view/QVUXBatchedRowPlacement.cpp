#include "paramform/view/QVUXBatchedRowPlacement.h"

#include "paramform/view/QVUXDeferredRows.h"

namespace {

/// The user has this long with the first screen before rows are placed ahead, as before pending
/// rows are validated.
constexpr int kPlacementDelayMs = 250;

} // namespace

QVUXBatchedRowPlacement::QVUXBatchedRowPlacement(QObject &parent, QVUXDeferredRows &rows)
    : QObject(&parent)
    , rows_(rows)
    , turns_(*this, kPlacementDelayMs, [this] { return placeBatch(); })
{}

QVUXBatchedRowPlacement::~QVUXBatchedRowPlacement() = default;

void QVUXBatchedRowPlacement::placeSoon()
{
    if (!done_)
        turns_.start();
}

void QVUXBatchedRowPlacement::stop()
{
    turns_.stop();
}

bool QVUXBatchedRowPlacement::placeBatch()
{
    switch (rows_.placeBatchAhead()) {
    case QVUXDeferredRows::Ahead::More:
        return true;
    case QVUXDeferredRows::Ahead::Done:
        done_ = true;
        return false;
    case QVUXDeferredRows::Ahead::NotNow:
        // Hidden: it goes on once it is asked to again.
        return false;
    }
    return false;
}

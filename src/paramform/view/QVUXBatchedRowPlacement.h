#pragma once

#include "paramform/view/QVUXBatchedTurns.h"

#include <QObject>

class QVUXDeferredRows;

/// Places a long form's deferred rows ahead of the user, in the moments after the first paint that
/// the user leaves the GUI thread: those of the form's last screen, where End and focus coming
/// back from the buttons go, so that they find the rows ready. One batch of rows a turn of the
/// event loop, so that what is placed after so many turns never depends on the clock. A private
/// helper of QVUXDeferredRows, which chooses the rows.
class QVUXBatchedRowPlacement : public QObject
{
public:
    QVUXBatchedRowPlacement(QObject &parent, QVUXDeferredRows &rows);
    ~QVUXBatchedRowPlacement() override;

    /// Starts placing, soon; goes on where it stopped, if it did.
    void placeSoon();
    /// Places no more: the form is ended.
    void stop();

private:
    /// Places one batch; false once no more is to be placed now.
    bool placeBatch();

    QVUXDeferredRows &rows_;
    QVUXBatchedTurns turns_;
    bool done_ = false;
};

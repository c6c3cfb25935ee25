#include "paramform/view/QVUXBatchedTurns.h"

#include "support/TestSupport.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace vuxtest;

TEST(BatchedTurns, WaitOutTheirDelayOnceThenRunATurnEachUntilNothingIsLeft)
{
    // Longer than any test lasts: a batch that runs before it proves the delay was skipped.
    constexpr int kDelayMs = 3600 * 1000;
    QObject owner;
    int batches = 0;
    int batchesLeft = 3;
    QVUXBatchedTurns turns(owner, kDelayMs, [&] {
        ++batches;
        return --batchesLeft > 0;
    });
    const auto due = [&owner] { return owner.findChild<QTimer *>()->isActive(); };

    turns.start();
    settle();
    EXPECT_EQ(batches, 0);
    EXPECT_TRUE(due());

    // Stopped during the delay, started again: the user has had it, and the batches come at once,
    // until the last says nothing is left.
    turns.stop();
    EXPECT_FALSE(due());
    turns.start();
    ASSERT_TRUE(waitUntil([&] { return !due(); }));
    EXPECT_EQ(batches, 3);

    // More work later starts without a delay again.
    batchesLeft = 1;
    turns.start();
    ASSERT_TRUE(waitUntil([&] { return !due(); }));
    EXPECT_EQ(batches, 4);
}

#pragma once

#include <QtGlobal>

namespace vuxtest {

/// The most memory that this process has held since the last reset, as the system counts it
/// (resident pages), in megabytes.
///
///     resetPeakMemory();
///     ... download an endless answer ...
///     EXPECT_LT(peakMemoryMegabytes(), 300);
void resetPeakMemory();
qint64 peakMemoryMegabytes();

/// Whether the peak says something about the code under test: the address sanitizer keeps what
/// is freed in a quarantine of its own, a few hundred megabytes that a stream passes through.
bool peakMemoryIsMeaningful();

} // namespace vuxtest

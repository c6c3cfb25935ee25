/*
 * Resets and reads the peak of this process's resident memory through Linux's /proc files.
 */
#include "PeakMemory.h"

#include <QFile>

namespace vuxtest {

void resetPeakMemory()
{
    // "5" clears the high-water mark of the resident set (proc(5), clear_refs).
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

qint64 peakMemoryMegabytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The kernel counts in kilobytes: "VmHWM: 204800 kB" is cut to "204800 kB", then to
        // 204800, and gives 200.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return -1;
}

// GCC announces the sanitizer by a macro and Clang through __has_feature, so both are asked.
bool peakMemoryIsMeaningful()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

} // namespace vuxtest

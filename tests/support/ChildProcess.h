#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace vuxtest {

/// Runs \a work in a copy of this process, which succeeds if \a work answers true.
inline pid_t forkChild(const std::function<bool()> &work)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(work() ? EXIT_SUCCESS : EXIT_FAILURE);
    return child;
}

/// Waits for \a child, and gives its status as waitpid() does.
inline int exitStatusOf(pid_t child)
{
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

/// Whether \a write succeeds. On a slow disk the other writers can outlast its wait for a lock, so
/// it is tried again after a failure that took seconds. A prompt failure counts.
inline bool succeedsInItsTurn(const std::function<bool()> &write)
{
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const Clock::time_point start = Clock::now();
        if (write())
            return true;
        if (Clock::now() - start < std::chrono::seconds(4))
            return false;
    }
}

} // namespace vuxtest

#pragma once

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

} // namespace vuxtest

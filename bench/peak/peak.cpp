// Runs a program and prints its peak resident memory in kilobytes; exits as the program did.
//
//     bench_peak PROGRAM [ARGUMENT...]
//
// The kernel counts a child's peak from its start, and a child that a large process spawns starts
// with that process's peak. This small program stands between them.

#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const pid_t child = fork();
    if (child == 0) {
        // Its output would mix with the figure.
        if (!freopen("/dev/null", "w", stdout))
            _exit(127);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return 127;
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

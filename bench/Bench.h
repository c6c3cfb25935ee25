#pragma once

#include <QString>

#include <functional>

/// \file
/// Benchmarks compare two timings of one run, so that they mean the same on any machine.
///
///     VUX_BENCHMARK(parsing)
///     {
///         bench::ratio("10,000 lines / 1,000", bench::time(big), bench::time(small), 12);
///     }
///
/// They run offscreen, with scratch HOME, XDG and TMPDIR folders.
namespace bench {

/// The shortest of \a runs runs of \a work, in milliseconds.
double time(const std::function<void()> &work, int runs = 7);
/// Reports \a measured / \a baseline. The program fails if that exceeds \a limit.
void ratio(const QString &what, double measured, double baseline, double limit,
           const QString &unit = "ms");

bool add(const char *name, void (*benchmark)());

} // namespace bench

#define VUX_BENCHMARK(name)                                                                        \
    static void name##Benchmark();                                                                 \
    [[maybe_unused]] static const bool name##Added = bench::add(#name, name##Benchmark);           \
    static void name##Benchmark()

// Timing two sides in turn within each iteration of a benchmark, each on its own by the process's CPU time:
// on a shared machine whose load swings within a run, a swing then reaches both sides alike, which
// separate benchmarks cannot promise.
#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

// The process's CPU time in milliseconds.
inline double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    constexpr double kMillisecondsPerSecond = 1e3;
    constexpr double kNanosecondsPerMillisecond = 1e6;
    return static_cast<double>(now.tv_sec) * kMillisecondsPerSecond +
           static_cast<double>(now.tv_nsec) / kNanosecondsPerMillisecond;
}

// The CPU time fn takes, in milliseconds.
template <class Fn> double TimedMilliseconds(Fn fn)
{
    const double start = CpuMilliseconds();
    fn();
    return CpuMilliseconds() - start;
}

// Runs the two sides, the first one first when firstFirst (callers alternate it, so that neither side
// always runs in the caches the other left).
template <class First, class Second> void InTurn(bool firstFirst, First& first, Second& second)
{
    if (firstFirst)
    {
        first();
        second();
        return;
    }
    second();
    first();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Paired timing for a shared machine: our side and the side it is compared with run one after the other in
// every iteration, each timed on its own in CPU time, the other side first in every other iteration: a swing
// of the machine's load reaches both alike, which separate benchmarks cannot promise, and neither side always
// runs in the caches the other left.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <vector>

namespace
{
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

// Runs the two sides, the raw one first when rawFirst.
template <class Raw, class Ours> void InTurn(bool rawFirst, Raw& raw, Ours& ours)
{
    if (rawFirst)
    {
        raw();
        ours();
        return;
    }
    ours();
    raw();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The counters of paired runs: the median of the iterations' ratios (ours over raw) and each side's mean
// time.
inline void ReportPairs(benchmark::State& state, const std::vector<double>& ours,
                        const std::vector<double>& raw)
{
    std::vector<double> ratios;
    double oursTotal = 0.0;
    double rawTotal = 0.0;
    for (std::size_t i = 0; i < ours.size(); ++i)
    {
        ratios.push_back(ours[i] / raw[i]);
        oursTotal += ours[i];
        rawTotal += raw[i];
    }
    if (ratios.empty())
        return;
    state.counters["ratio"] = Median(ratios);
    state.counters["ours_ms"] = oursTotal / static_cast<double>(ours.size());
    state.counters["raw_ms"] = rawTotal / static_cast<double>(raw.size());
}
} // namespace

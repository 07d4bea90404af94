// What the benchmark programs share: the console reporter that follows the table with the ratios of pairs
// of benchmarks measured in the same run, each against its aim, and the process's resident memory, its
// peak counted from a chosen moment (Linux: /proc/self/status, reset through /proc/self/clear_refs).
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bench
{
// One ratio: numerator's time over denominator's, per iteration, and the bound it should keep.
struct Ratio
{
    enum class Aim
    {
        kNone,
        kAtMost,
        kAtLeast,
    };
    std::string label;
    std::string numerator;
    std::string denominator;
    Aim aim = Aim::kNone;
    double bound = 0.0;
};

// The console table, then for each ratio whose two benchmarks ran: the ratio by real time and by CPU time
// (on a shared machine the CPU time is the steadier; none of the measured code runs threads of its own),
// and whether the CPU ratio keeps its aim.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that a saved report stays plain text.
    explicit RatioReporter(std::vector<Ratio> ratios)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular), m_ratios(std::move(ratios))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration && run.iterations > 0)
            {
                const double n = static_cast<double>(run.iterations);
                m_seconds[run.benchmark_name()] = {run.real_accumulated_time / n,
                                                   run.cpu_accumulated_time / n};
            }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        bool header = false;
        for (const Ratio& ratio : m_ratios)
        {
            const auto top = m_seconds.find(ratio.numerator), bottom = m_seconds.find(ratio.denominator);
            if (top == m_seconds.end() || bottom == m_seconds.end() || bottom->second.real <= 0.0 ||
                bottom->second.cpu <= 0.0)
                continue;
            if (!header)
                std::printf("\nRatios%58s %9s\n", "real", "CPU");
            header = true;
            const double real = top->second.real / bottom->second.real;
            const double cpu = top->second.cpu / bottom->second.cpu;
            std::printf("  %-60s %8.2fx %8.2fx", ratio.label.c_str(), real, cpu);
            if (ratio.aim == Ratio::Aim::kAtMost)
                std::printf("  (aim <= %.1fx by CPU time: %s)", ratio.bound,
                            cpu <= ratio.bound ? "met" : "NOT met");
            if (ratio.aim == Ratio::Aim::kAtLeast)
                std::printf("  (aim >= %.1fx by CPU time: %s)", ratio.bound,
                            cpu >= ratio.bound ? "met" : "NOT met");
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    struct Seconds
    {
        double real, cpu;
    };
    std::vector<Ratio> m_ratios;
    std::map<std::string, Seconds> m_seconds;
};

// Runs the benchmarks given on the command line with the reporter; the program's main.
inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// A value of /proc/self/status in megabytes (VmRSS: resident now, VmHWM: the peak); 0 where unknown.
inline double StatusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    constexpr double kKilobytesPerMegabyte = 1024.0;
    while (std::getline(status, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::stod(line.substr(key.size() + 1)) / kKilobytesPerMegabyte;
    return 0.0;
}

// From construction on: the resident memory then, and the peak since. Freed heap is given back to the
// system first, so that the peak starts from what is really in use.
class PeakMemory
{
public:
    PeakMemory()
    {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        m_start = StatusMegabytes("VmRSS");
    }

    // Counters of the benchmark: resident at the start and the peak since, in megabytes.
    void Report(benchmark::State& state) const
    {
        state.counters["start_MB"] = m_start;
        state.counters["peak_MB"] = StatusMegabytes("VmHWM");
    }

private:
    double m_start = 0.0;
};
} // namespace bench

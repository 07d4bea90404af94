// The console report of a benchmark program, followed by ratios of its benchmarks' times per iteration, so
// that a figure compares our code with what it competes with in the same run; a ratio with an aim says
// whether the run meets it. With repetitions, ratios compare medians and show the spread.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    enum class Aim
    {
        kNone,
        kAtMost,
        kAtLeast,
    };

    // One ratio: the benchmark timed over the benchmark it is compared with, printed after the label. A
    // benchmark is named as the library names it, or by the name its runs with arguments share
    // ("BM_Run" for "BM_Run/10").
    struct Ratio
    {
        std::string numerator;
        std::string denominator;
        std::string label;
        Aim aim = Aim::kNone;
        double bound = 0.0;
        // When set, the ratio is this counter of the numerator benchmark (which compares inside itself),
        // and the denominator is not used.
        std::string counter = {};
    };

    explicit RatioReporter(std::vector<Ratio> ratios) : ConsoleReporter(OO_None)
    {
        for (Ratio& ratio : ratios)
            m_ratios.push_back({std::move(ratio), {}, {}});
    }

    // Every run of a benchmark counts: with repetitions, a ratio compares the median CPU times of the two
    // benchmarks (each repetition's own time per iteration), so that a burst of load on a shared machine
    // during one repetition moves it little.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const std::string name = run.benchmark_name();
            for (Timed& timed : m_ratios)
            {
                if (!timed.ratio.counter.empty())
                {
                    const auto counter = run.counters.find(timed.ratio.counter);
                    if (Names(name, timed.ratio.numerator) && counter != run.counters.end())
                    {
                        timed.numerator.push_back(counter->second.value);
                        timed.denominator.push_back(1.0);
                    }
                }
                else if (Names(name, timed.ratio.numerator))
                    timed.numerator.push_back(run.GetAdjustedCPUTime());
                else if (Names(name, timed.ratio.denominator))
                    timed.denominator.push_back(run.GetAdjustedCPUTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // After the table, each ratio of medians with its aim; with repetitions also the ratio of the fastest
    // and of the slowest repetitions, the spread the load of the machine left.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Timed& timed : m_ratios)
        {
            if (timed.numerator.empty() || timed.denominator.empty())
                continue;
            const Ratio& ratio = timed.ratio;
            const double value = Median(timed.numerator) / Median(timed.denominator);
            std::ostream& out = GetOutputStream();
            out << ratio.label << ": " << value;
            if (ratio.aim != Aim::kNone)
            {
                const bool met = ratio.aim == Aim::kAtMost ? value <= ratio.bound : value >= ratio.bound;
                out << "  (aim " << (ratio.aim == Aim::kAtMost ? "<= " : ">= ") << ratio.bound
                    << " by CPU time: " << (met ? "met" : "NOT met") << ")";
            }
            if (timed.numerator.size() > 1 && !ratio.counter.empty())
            {
                const auto [lowest, highest] =
                    std::minmax_element(timed.numerator.begin(), timed.numerator.end());
                out << "  [median of " << timed.numerator.size() << " runs; from " << *lowest << " to "
                    << *highest << "]";
            }
            else if (timed.numerator.size() > 1 || timed.denominator.size() > 1)
            {
                const auto [fastNumerator, slowNumerator] =
                    std::minmax_element(timed.numerator.begin(), timed.numerator.end());
                const auto [fastDenominator, slowDenominator] =
                    std::minmax_element(timed.denominator.begin(), timed.denominator.end());
                out << "  [median of " << timed.numerator.size() << " and " << timed.denominator.size()
                    << " runs; fastest " << *fastNumerator / *fastDenominator << ", slowest "
                    << *slowNumerator / *slowDenominator << "]";
            }
            out << "\n";
        }
    }

    // The program's main: runs the benchmarks the command line selects and reports them with the ratios.
    // Flags in defaults come before the command line's, which override them.
    static int Main(int argc, char** argv, std::vector<Ratio> ratios, std::vector<std::string> defaults = {})
    {
        std::vector<char*> arguments(argv, argv + argc);
        arguments.insert(arguments.begin() + (argc > 0 ? 1 : 0), defaults.size(), nullptr);
        for (std::size_t i = 0; i < defaults.size(); ++i)
            arguments[(argc > 0 ? 1 : 0) + i] = defaults[i].data();
        int count = static_cast<int>(arguments.size());
        arguments.push_back(nullptr);
        benchmark::Initialize(&count, arguments.data());
        if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
            return 1;
        RatioReporter reporter(std::move(ratios));
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return 0;
    }

private:
    static bool Names(const std::string& runName, const std::string& name)
    {
        return runName == name || (runName.size() > name.size() &&
                                   runName.compare(0, name.size(), name) == 0 && runName[name.size()] == '/');
    }

    static double Median(std::vector<double> times)
    {
        const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
        std::nth_element(times.begin(), middle, times.end());
        if (times.size() % 2 == 1)
            return *middle;
        return (*middle + *std::max_element(times.begin(), middle)) / 2.0;
    }

    // A ratio and the CPU times per iteration of its two benchmarks' runs, one per repetition.
    struct Timed
    {
        Ratio ratio;
        std::vector<double> numerator;
        std::vector<double> denominator;
    };
    std::vector<Timed> m_ratios;
};

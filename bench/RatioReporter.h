// The console report of a benchmark program, followed by ratios of its benchmarks' times per iteration, so
// that a figure compares our code with what it competes with in the same run; a ratio with an aim says
// whether the run meets it.
#pragma once

#include <benchmark/benchmark.h>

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
        double numeratorTime = 0.0;
        double denominatorTime = 0.0;
    };

    explicit RatioReporter(std::vector<Ratio> ratios) : ConsoleReporter(OO_None), m_ratios(std::move(ratios))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const std::string name = run.benchmark_name();
            for (Ratio& ratio : m_ratios)
            {
                if (Names(name, ratio.numerator))
                    ratio.numeratorTime = run.GetAdjustedCPUTime();
                else if (Names(name, ratio.denominator))
                    ratio.denominatorTime = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : m_ratios)
        {
            if (ratio.numeratorTime <= 0.0 || ratio.denominatorTime <= 0.0)
                continue;
            const double value = ratio.numeratorTime / ratio.denominatorTime;
            GetOutputStream() << ratio.label << ": " << value;
            if (ratio.aim != Aim::kNone)
            {
                const bool met = ratio.aim == Aim::kAtMost ? value <= ratio.bound : value >= ratio.bound;
                GetOutputStream() << "  (aim " << (ratio.aim == Aim::kAtMost ? "<= " : ">= ") << ratio.bound
                                  << " by CPU time: " << (met ? "met" : "NOT met") << ")";
            }
            GetOutputStream() << "\n";
        }
    }

    // The program's main: runs the benchmarks the command line selects and reports them with the ratios.
    static int Main(int argc, char** argv, std::vector<Ratio> ratios)
    {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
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

    std::vector<Ratio> m_ratios;
};

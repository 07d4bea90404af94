// The console report of a benchmark program, followed by ratios of its benchmarks' times per iteration, so
// that a figure compares our code with what it competes with in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // One ratio: the benchmark timed over the benchmark it is compared with, printed after the label.
    struct Ratio
    {
        std::string numerator;
        std::string denominator;
        std::string label;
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
                if (name.find(ratio.numerator) == 0)
                    ratio.numeratorTime = run.GetAdjustedCPUTime();
                else if (name.find(ratio.denominator) == 0)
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
            if (ratio.numeratorTime > 0.0 && ratio.denominatorTime > 0.0)
                GetOutputStream() << ratio.label << ": " << ratio.numeratorTime / ratio.denominatorTime
                                  << "\n";
        }
    }

private:
    std::vector<Ratio> m_ratios;
};

// The console report of a benchmark program, followed by the ratio of two of its benchmarks' times per
// iteration, so that a figure compares our code with what it competes with in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter(std::string numerator, std::string denominator, std::string label)
        : ConsoleReporter(OO_None), m_numeratorName(std::move(numerator)),
          m_denominatorName(std::move(denominator)), m_label(std::move(label))
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double perIteration = run.GetAdjustedCPUTime();
            if (run.benchmark_name().find(m_numeratorName) == 0)
                m_numerator = perIteration;
            else if (run.benchmark_name().find(m_denominatorName) == 0)
                m_denominator = perIteration;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_numerator > 0.0 && m_denominator > 0.0)
            GetOutputStream() << m_label << ": " << m_numerator / m_denominator << "\n";
    }

private:
    std::string m_numeratorName;
    std::string m_denominatorName;
    std::string m_label;
    double m_numerator = 0.0;
    double m_denominator = 0.0;
};

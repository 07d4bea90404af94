// The process's resident memory for a benchmark's counters: what is resident at a chosen moment and the
// peak since (Linux: /proc/self/status, the peak reset through /proc/self/clear_refs).
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

class PeakMemory
{
public:
    // From now on. Freed heap is given back to the system first, so that the peak starts from what is
    // really in use.
    PeakMemory()
    {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        m_start = Megabytes("VmRSS");
    }

    // Counters of the benchmark: resident at the start and the peak since, in megabytes.
    void Report(benchmark::State& state) const
    {
        state.counters["start_MB"] = m_start;
        state.counters["peak_MB"] = Megabytes("VmHWM");
    }

private:
    // A value of /proc/self/status in megabytes; 0 where unknown.
    static double Megabytes(const std::string& key)
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        constexpr double kKilobytesPerMegabyte = 1024.0;
        while (std::getline(status, line))
            if (line.compare(0, key.size() + 1, key + ":") == 0)
                return std::stod(line.substr(key.size() + 1)) / kKilobytesPerMegabyte;
        return 0.0;
    }

    double m_start = 0.0;
};

// Freed memory stays in the heap, and blocks up to the largest threshold the C library allows come from the
// heap too: otherwise a benchmark that makes and drops large structures every iteration gives them back to
// the system and faults them in again in the next, a cost of the loop that grows with the work and changes
// with what ran before. A host that has drawn before keeps its heap the same way.
inline void KeepFreedMemoryInHeap()
{
    constexpr int kKeepFreedBytes = 1 << 30;
    constexpr int kLargestMmapThreshold = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeepFreedBytes);
    mallopt(M_MMAP_THRESHOLD, kLargestMmapThreshold);
}

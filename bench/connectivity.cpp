// Rebuilding a drawing's connection graph beside the raw work any builder must do: evaluating every
// connector's world frame and joint data once. The ratio is what matching connectors against the open ends
// costs; parts are added every other one first, so half the ends wait open while the rest are matched. The
// ducts lie in runs of 16, side by side, as in a drawing of parallel branches. Drawings of 1,024 to 100,000
// parts; the peak resident memory of each run (the drawing and its graph) is in its counters.
#include "PeakMemory.h"
#include "RatioReporter.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "part/TKVREntity.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// count straight rectangular ducts of length 10 along X, end to end in runs of 16, the runs 100 apart.
class DuctRun
{
public:
    explicit DuctRun(int count)
    {
        TKVREntity::rxInit();
        for (int i = 0; i < count; ++i)
        {
            auto* part = new TKVREntity();
            const double x = (i % kRunLength) * 10.0;
            const double y = (i / kRunLength) * 100.0;
            part->AddConnector(End(L"1", x, y, L"-1 0 0"));
            part->AddConnector(End(L"2", x + 10.0, y, L"1 0 0"));
            AcDbObjectId id;
            m_database.addAcDbObject(id, part);
            part->close();
            m_ids.push_back(id);
        }
        // Every other part first, then the ones between them.
        for (std::size_t i = 0; i < m_ids.size(); i += 2)
            m_order.push_back(m_ids[i]);
        for (std::size_t i = 1; i < m_ids.size(); i += 2)
            m_order.push_back(m_ids[i]);
    }

    EntitySystem* Graph() { return EntitySystem::GetEntitySystem(&m_database); }
    const std::vector<AcDbObjectId>& Order() const { return m_order; }

private:
    static constexpr int kRunLength = 16;

    static Connector* End(const wchar_t* name, double x, double y, const wchar_t* out)
    {
        auto* connector = new Connector();
        connector->m_strName = name;
        connector->m_strType = L"Rectangular";
        connector->m_strLocation = (std::to_wstring(x) + L" " + std::to_wstring(y) + L" 0").c_str();
        connector->m_strOutVector = out;
        connector->m_strSize1 = L"20";
        connector->m_strSize2 = L"10";
        return connector;
    }

    AcDbDatabase m_database;
    std::vector<AcDbObjectId> m_ids;
    std::vector<AcDbObjectId> m_order;
};

void BM_RebuildGraph(benchmark::State& state)
{
    DuctRun run(static_cast<int>(state.range(0)));
    EntitySystem* graph = run.Graph();
    const PeakMemory memory;
    for (auto _ : state)
    {
        graph->RemoveAll();
        for (const AcDbObjectId& id : run.Order())
        {
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
            graph->UpdateConnectionsForEntity(part.object());
        }
        benchmark::DoNotOptimize(graph->Count());
    }
    memory.Report(state);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RebuildGraph)->Arg(1024)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_EvaluateConnectorsOnce(benchmark::State& state)
{
    DuctRun run(static_cast<int>(state.range(0)));
    const PeakMemory memory;
    for (auto _ : state)
    {
        for (const AcDbObjectId& id : run.Order())
        {
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
            for (const Connector* connector : part->Connectors())
            {
                double larger = 0.0;
                double smaller = 0.0;
                AcGePoint3d location;
                AcGeVector3d out;
                AcGeVector3d up;
                CString joints[4];
                EntitySystem::GetJointDataForConnector(connector, larger, smaller, location, out, up,
                                                       joints[0], joints[1], joints[2], joints[3]);
                benchmark::DoNotOptimize(location);
            }
        }
    }
    memory.Report(state);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EvaluateConnectorsOnce)
    ->Arg(1024)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
} // namespace

int main(int argc, char** argv)
{
    std::vector<RatioReporter::Ratio> ratios;
    for (const char* parts : {"1024", "10000", "100000"})
        ratios.push_back({std::string("BM_RebuildGraph/") + parts,
                          std::string("BM_EvaluateConnectorsOnce/") + parts,
                          std::string("graph rebuild / every connector evaluated once, ") + parts + " parts",
                          RatioReporter::Aim::kAtMost, 3.0});
    return RatioReporter::Main(argc, argv, std::move(ratios));
}

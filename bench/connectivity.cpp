// Rebuilding a drawing's connection graph beside the raw work any builder must do: evaluating every
// connector's world frame and joint data once. The ratio is what matching connectors against the open ends
// costs; parts are added every other one first, so half the ends wait open while the rest are matched. The
// ducts lie in runs of 16, side by side, as in a drawing of parallel branches. Drawings of 1,024 to 100,000
// parts; the peak resident memory of each run (the drawing and its graph) is in its counters.
//
// Snapping a part onto the nearest open end, as a grip drag does at every step: one snap in a plan of 1,000
// and of 100,000 open ends (ducts lying apart, seen from above), and in the large plan also by trying every
// record, the plain search the index stands in for; and the snap of a grip drag on a part already in the
// graph (grip 0 of the duct at the plan's origin), which reads its origin end's record on every step.
#include "PeakMemory.h"
#include "RatioReporter.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "part/Grip.h"
#include "part/TKVREntity.h"

#include <benchmark/benchmark.h>

#include <cmath>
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
            AddDuct((i % kRunLength) * 10.0, (i / kRunLength) * 100.0);
        // Every other part first, then the ones between them.
        for (std::size_t i = 0; i < m_ids.size(); i += 2)
            m_order.push_back(m_ids[i]);
        for (std::size_t i = 1; i < m_ids.size(); i += 2)
            m_order.push_back(m_ids[i]);
    }

    EntitySystem* Graph() { return EntitySystem::GetEntitySystem(&m_database); }
    const std::vector<AcDbObjectId>& Order() const { return m_order; }

protected:
    DuctRun() = default;
    // A duct of length 10 along X from (x, y, 0) with its two ends, in the drawing.
    void AddDuct(double x, double y)
    {
        auto* part = new TKVREntity();
        part->AddConnector(End(L"1", x, y, L"-1 0 0"));
        part->AddConnector(End(L"2", x + 10.0, y, L"1 0 0"));
        AcDbObjectId id;
        m_database.addAcDbObject(id, part);
        part->close();
        m_ids.push_back(id);
    }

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

// A plan of ends open ends: ducts 30 apart in both directions, so that none meets another, in a square, and
// the graph of it; the picks fall beside open ends taken all over the plan.
class OpenEndPlan : public DuctRun
{
public:
    explicit OpenEndPlan(int ends)
    {
        TKVREntity::rxInit();
        const int ducts = ends / 2;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(ducts))));
        for (int i = 0; i < ducts; ++i)
            AddDuct(30.0 * (i % side), 30.0 * (i / side));
        {
            AcDbObjectPointer<TKVREntity> first(m_ids.front(), AcDb::kForWrite);
            first->AddGrip(new Grip());
        }
        EntitySystem* graph = Graph();
        graph->RemoveAll();
        for (const AcDbObjectId& id : m_ids)
        {
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
            graph->UpdateConnectionsForEntity(part.object());
        }
        // Never beside the duct at the plan's origin, whose own ends are no target for its grip: k * 7919 (a
        // prime) is a multiple of the duct count (500 or 50,000) only when k is.
        constexpr int kPicks = 64;
        for (int k = 1; k <= kPicks; ++k)
        {
            const int duct = static_cast<int>((static_cast<long long>(k) * 7919) % ducts);
            m_picks.emplace_back(30.0 * (duct % side) + 13.0, 30.0 * (duct / side) + 2.0, 50.0);
        }
        // The part snapped: a duct outside the drawing, its end facing -X.
        m_part.AddConnector(End(L"1", 0.0, 0.0, L"-1 0 0"));
        m_part.AddConnector(End(L"2", 10.0, 0.0, L"1 0 0"));
    }

    // One snap at the next pick (of the part outside the drawing, or by grip 0 of the duct at the plan's
    // origin, open for read); the index of the record chosen.
    int Snap(TKVREntity* gripped = nullptr)
    {
        const AcGePoint3d& pick = m_picks[m_next++ % m_picks.size()];
        AcDbObjectId connected;
        int connector = -1;
        int record = -1;
        Graph()->SnapEntityToOpenConnection(gripped == nullptr ? &m_part : gripped, pick,
                                            AcGeVector3d::kZAxis, false, false, connected, true, connector,
                                            record, false, nullptr, gripped == nullptr ? -1 : 0);
        return record;
    }

    AcDbObjectId GrippedDuct() const { return m_ids.front(); }

private:
    TKVREntity m_part;
    std::vector<AcGePoint3d> m_picks;
    std::size_t m_next = 0;
};

void SnapOnce(benchmark::State& state, EntitySystem::OpenEndSearch search)
{
    OpenEndPlan plan(static_cast<int>(state.range(0)));
    plan.Graph()->SetOpenEndSearch(search);
    int found = 0;
    for (auto _ : state)
        found += plan.Snap() >= 0 ? 1 : 0;
    if (found != static_cast<int>(state.iterations()))
        state.SkipWithError("a snap found no open end");
    state.SetComplexityN(state.range(0));
}

void BM_SnapToOpenEnd(benchmark::State& state)
{
    SnapOnce(state, EntitySystem::OpenEndSearch::kIndexed);
}
BENCHMARK(BM_SnapToOpenEnd)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_SnapByGripOfAPartInTheGraph(benchmark::State& state)
{
    OpenEndPlan plan(static_cast<int>(state.range(0)));
    plan.Graph()->SetOpenEndSearch(EntitySystem::OpenEndSearch::kIndexed);
    AcDbObjectPointer<TKVREntity> duct(plan.GrippedDuct(), AcDb::kForRead);
    int found = 0;
    for (auto _ : state)
        found += plan.Snap(duct.object()) >= 0 ? 1 : 0;
    if (found != static_cast<int>(state.iterations()))
        state.SkipWithError("a snap found no open end");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SnapByGripOfAPartInTheGraph)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_SnapTryingEveryRecord(benchmark::State& state)
{
    SnapOnce(state, EntitySystem::OpenEndSearch::kEveryRecord);
}
BENCHMARK(BM_SnapTryingEveryRecord)->Arg(100000)->Unit(benchmark::kMicrosecond);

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
    ratios.push_back({"BM_SnapToOpenEnd/100000", "BM_SnapToOpenEnd/1000",
                      "one snap among 100,000 open ends / among 1,000", RatioReporter::Aim::kAtMost, 10.0});
    ratios.push_back({"BM_SnapByGripOfAPartInTheGraph/100000", "BM_SnapByGripOfAPartInTheGraph/1000",
                      "one grip snap of a part in the graph among 100,000 open ends / among 1,000",
                      RatioReporter::Aim::kAtMost, 10.0});
    ratios.push_back({"BM_SnapTryingEveryRecord/100000", "BM_SnapToOpenEnd/100000",
                      "one snap trying every record / through the index, 100,000 open ends"});
    return RatioReporter::Main(argc, argv, std::move(ratios));
}

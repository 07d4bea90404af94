// Capturing parts: the solid and shell modeler bodies of 1,000 parts built from what they draw into the body
// capture, the plan outline of each, its snap points and its upper and lower taps, beside drawing the same
// parts into the recording context, so that the figure is the cost of a captured body over a plain draw: the
// ratio of the two per-part times.
#include "PartDrawing.h"
#include "RatioReporter.h"

#include "capture/Outliner.h"
#include "geometry/round/GeomRoundFlex.h"
#include "gi/GiRecordingDraw.h"
#include "modeler/AModeler.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Reports the time per part of a benchmark that handles every part of the drawing once per iteration.
void CountParts(benchmark::State& state, int parts)
{
    state.SetItemsProcessed(state.iterations() * parts);
    state.counters["us_per_part"] = benchmark::Counter(
        double(state.iterations()) * parts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs work on every part of the drawing, each opened for read.
template <class Work> void ForEachPart(Work work)
{
    for (const AcDbObjectId& id : Drawing().Ids())
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        if (part.openStatus() == Acad::eOk)
            work(*part.object());
    }
}

// The host's regeneration of the parts into the recording context, seen along (1, 1, 1) for a hide-or-shade
// display, as the body capture sees them.
void BM_DrawIntoRecording(benchmark::State& state)
{
    GiDisplayList list;
    GiRegenOptions options;
    options.regenType = kAcGiHideOrShadeCommand;
    GiRecordingDraw recorder(list, options);
    for (auto _ : state)
    {
        list.clear();
        ForEachPart([&](TKVREntity& part) { recorder.regen(&part, AcGeVector3d(1, 1, 1)); });
        benchmark::DoNotOptimize(list.size());
    }
    CountParts(state, Drawing().Ids().length());
}

// Each part's solid body: captured, placed and stitched.
void BM_SolidBodies(benchmark::State& state)
{
    for (auto _ : state)
    {
        ForEachPart(
            [](TKVREntity& part)
            {
                AModeler::Body body;
                part.GetSolidBody(&body, false);
                benchmark::DoNotOptimize(body.faceCount());
            });
    }
    CountParts(state, Drawing().Ids().length());
}

// Each part's shell body: captured and placed, not stitched.
void BM_ShellBodies(benchmark::State& state)
{
    for (auto _ : state)
    {
        ForEachPart(
            [](TKVREntity& part)
            {
                AModeler::Body body;
                part.GetShellBody(&body);
                benchmark::DoNotOptimize(body.faceCount());
            });
    }
    CountParts(state, Drawing().Ids().length());
}

// Each part's end points, as the host's object snap asks for them; the part's snap cache is dropped by a
// view that turns a little every iteration.
void BM_EndSnapPoints(benchmark::State& state)
{
    double turn = 0.0;
    for (auto _ : state)
    {
        turn += 1e-3;
        const AcGeMatrix3d view = AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis);
        ForEachPart(
            [&](TKVREntity& part)
            {
                AcGePoint3dArray points;
                AcDbIntArray ids;
                part.getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, view,
                                    points, ids);
                benchmark::DoNotOptimize(points.length());
            });
    }
    CountParts(state, Drawing().Ids().length());
}

// Each part's plan outline traced afresh from its plan drawing (the outline cache is emptied first).
void BM_PlanOutlines(benchmark::State& state)
{
    for (auto _ : state)
    {
        ForEachPart(
            [](TKVREntity& part)
            {
                part.Clear2DOutlineCache();
                Outliner::PointLists loops;
                benchmark::DoNotOptimize(Outliner::GetPartOutlines(nullptr, &part, loops, true, true, false));
            });
    }
    CountParts(state, Drawing().Ids().length());
}
// Each part's upper and lower tap on its captured body, picked straight above and below its place: the
// faces most nearly facing up or down, and whether anything of the body lies beyond the point found.
void BM_UpperAndLowerTaps(benchmark::State& state)
{
    for (auto _ : state)
    {
        ForEachPart(
            [](TKVREntity& part)
            {
                for (const double side : {1.0, -1.0})
                {
                    AcGeMatrix3d frame;
                    benchmark::DoNotOptimize(part.FindNearestTapLocation(
                        part.WcsLocation() + AcGeVector3d(0, 0, 100 * side), AcGeVector3d::kZAxis, false,
                        frame, side > 0 ? TKVREntity::kUpperSide : TKVREntity::kLowerSide));
                }
            });
    }
    CountParts(state, Drawing().Ids().length());
}

// A flexible round duct of diameter 10 from the origin along +X to (36, 12, -24), arriving downward, turned
// 30 degrees about Z: a curved body of many faces, as the round kinds without a tap search of their own have.
TKVREntity* NewFlex()
{
    auto* part = new TKVREntity();
    part->m_strLibrary = L"Round";
    part->m_strPart = L"Flex";
    auto* flex = new GeomRoundFlex();
    flex->m_strDiameter = L"10";
    flex->m_strStartTangent = L"1 0 0";
    flex->m_strEndTangent = L"0 0 -1";
    flex->m_strFitPoints = L"0 0 0,36 12 -24";
    part->AddGeometry(flex);
    part->SetRawXform(AcGeMatrix3d::rotation(0.5235987755982988, AcGeVector3d::kZAxis), false);
    return part;
}

// The upper and lower taps of one flexible duct asked again and again, picked over ten places along it, as a
// tap being placed asks while the pick moves: its body is captured once, and each query works on it.
void BM_RepeatedFlexTaps(benchmark::State& state)
{
    Drawing();
    const std::unique_ptr<TKVREntity> part(NewFlex());
    constexpr int kPicks = 10;
    int found = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kPicks; ++i)
            for (const double side : {1.0, -1.0})
            {
                AcGeMatrix3d frame;
                const AcGePoint3d pick = part->WcsXform() * AcGePoint3d(36.0 * i / (kPicks - 1),
                                                                        12.0 * i / (kPicks - 1), 50 * side);
                found +=
                    part->FindNearestTapLocation(pick, AcGeVector3d::kZAxis, false, frame,
                                                 side > 0 ? TKVREntity::kUpperSide : TKVREntity::kLowerSide);
            }
    }
    state.SetItemsProcessed(state.iterations() * 2 * kPicks);
    // Every query finds its place: a share below 1 means the duct no longer answers taps.
    state.counters["found_share"] = double(found) / (double(state.iterations()) * 2 * kPicks);
}
} // namespace

BENCHMARK(BM_DrawIntoRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolidBodies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellBodies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndSnapPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanOutlines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpperAndLowerTaps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatedFlexTaps)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RatioReporter::Main(argc, argv,
                               {{"BM_SolidBodies", "BM_DrawIntoRecording", "solid body / recording draw"},
                                {"BM_ShellBodies", "BM_DrawIntoRecording", "shell body / recording draw"}});
}

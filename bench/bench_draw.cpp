// Regenerating a drawing of parts into the recording draw context, beside evaluating the same parts'
// formulas alone (what every draw must do before it can draw anything), so that the figure is the cost of
// drawing over evaluation: the ratio of the two per-part times.
#include "DuctDrawing.h"
#include "RatioReporter.h"

#include "formula/ScriptEngine.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "gi/GiRecordingDraw.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Every formula a draw of the part evaluates: the body's points and faces, the centre line, the ring, the
// stiffener (against symbols filled afresh, as its draw does) and both connectors' frames.
void EvaluatePart(const TKVREntity& part)
{
    const SymbolMap& symbols = part.GetParameterValueMap(false);
    AcArray<AcGePoint3d> points;
    AcArray<int> faces;
    static_cast<const GeomFaceSet*>(part.Geometries()[0])->EvaluateData(points, faces);
    benchmark::DoNotOptimize(points.length() + faces.length());
    ScriptEngine::GetPointArrayFromString(
        symbols, static_cast<const GeomPolyline*>(part.Geometries()[1])->m_strPoints, points);
    const auto* ring = static_cast<const GeomCircle*>(part.Geometries()[2]);
    const CircleData circle =
        EvaluateCircleData(symbols, ring->m_strCenter, ring->m_strNormal, ring->m_strRadius);
    benchmark::DoNotOptimize(circle.radius);
    SymbolMap fresh;
    ScriptEngine::FillSymbolMap(&part, fresh, part.GetUnitSystem());
    GeomExtrusion::Evaluation stiffener;
    static_cast<const GeomExtrusion*>(part.Geometries()[3])->EvaluateData(stiffener, fresh);
    benchmark::DoNotOptimize(stiffener.length);
    for (const Connector* connector : part.Connectors())
    {
        AcGeMatrix3d frame;
        AcGePoint3d location;
        AcGeVector3d out;
        AcGeVector3d up;
        double size1 = 0.0;
        double size2 = 0.0;
        connector->EvaluateData(true, frame, location, out, up, size1, size2);
        benchmark::DoNotOptimize(size1 + size2);
    }
}

// The host's regeneration of the drawing: every part opened for read and drawn in a plan viewport.
void BM_RegenerateDrawing(benchmark::State& state)
{
    DuctDrawing& drawing = Drawing();
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    std::size_t items = 0;
    for (auto _ : state)
    {
        list.clear();
        for (const AcDbObjectId& id : drawing.Ids())
        {
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
            if (part.openStatus() == Acad::eOk)
                recorder.regen(part.object());
        }
        items = list.size();
        benchmark::DoNotOptimize(items);
    }
    state.SetItemsProcessed(state.iterations() * drawing.Ids().length());
    state.counters["items_per_part"] = double(items) / drawing.Ids().length();
    state.counters["us_per_part"] =
        benchmark::Counter(double(state.iterations()) * drawing.Ids().length(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same parts' formulas alone, each part opened for read as the regeneration opens it.
void BM_EvaluateFormulasOnly(benchmark::State& state)
{
    DuctDrawing& drawing = Drawing();
    for (auto _ : state)
    {
        for (const AcDbObjectId& id : drawing.Ids())
        {
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
            if (part.openStatus() == Acad::eOk)
                EvaluatePart(*part.object());
        }
    }
    state.SetItemsProcessed(state.iterations() * drawing.Ids().length());
    state.counters["us_per_part"] =
        benchmark::Counter(double(state.iterations()) * drawing.Ids().length(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(BM_RegenerateDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateFormulasOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter("BM_RegenerateDrawing", "BM_EvaluateFormulasOnly",
                           "regeneration / formulas alone");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

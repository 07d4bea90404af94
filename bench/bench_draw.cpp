// Regenerating a drawing of parts into the recording draw context, beside evaluating the same parts'
// formulas alone (what every draw must do before it can draw anything), so that the figure is the cost of
// drawing over evaluation: the ratio of the two per-part times.
#include "connectivity/Connector.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "geometry/GeomCircle.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomPolyline.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"
#include "rx/AcRx.h"

#include <benchmark/benchmark.h>

#include <vector>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
constexpr int kPartCount = 1000;

// A straight rectangular duct in formulas: a face-set body of width W, depth D and length L, its centre
// line, an end ring, a stiffening angle swept across its top and a connector at each end, as a catalogue
// part is written.
TKVREntity* NewDuct(int index)
{
    auto* part = new TKVREntity();
    part->m_strLibrary = L"Rectangular";
    part->m_strPart = L"Straight";
    CString value;
    value.Format(L"%d", 10 + index % 7);
    part->AddParameter(L"Width", L"W", value, Parameter::kLength, L"Edit", L"Edit", false, false, false,
                       false, L"");
    value.Format(L"%d", 6 + index % 5);
    part->AddParameter(L"Depth", L"D", value, Parameter::kLength, L"Edit", L"Edit", false, false, false,
                       false, L"");
    part->AddParameter(L"Length", L"L", L"0", Parameter::kLength, L"Edit", L"Edit", false, false, false,
                       false, L"[W*4+12]");
    part->UpdateAllParametersWithEquations(true);

    auto* body = new GeomFaceSet();
    body->m_strPoints = L"0 [-W/2] [-D/2],[L] [-W/2] [-D/2],[L] [W/2] [-D/2],0 [W/2] [-D/2],"
                        L"0 [-W/2] [D/2],[L] [-W/2] [D/2],[L] [W/2] [D/2],0 [W/2] [D/2]";
    body->m_strFaceList = L"4 0 3 2 1 4 4 5 6 7 4 0 1 5 4 4 1 2 6 5 4 2 3 7 6 4 3 0 4 7";
    part->AddGeometry(body);
    auto* centreLine = new GeomPolyline();
    centreLine->m_strPoints = L"0 0 0,[L] 0 0";
    part->AddGeometry(centreLine);
    auto* ring = new GeomCircle();
    ring->m_strCenter = L"[L] 0 0";
    ring->m_strNormal = L"1 0 0";
    ring->m_strRadius = L"[D/2]";
    part->AddGeometry(ring);
    auto* stiffener = new GeomExtrusion();
    stiffener->m_strProfile = L"0 0 0,0 2 0,0 2 0.25,0 0.25 0.25,0 0.25 2,0 0 2,0 0 0";
    stiffener->m_strLength = L"[W+4]";
    stiffener->m_strOrigin = L"[L/2] [-W/2-2] [D/2]";
    stiffener->m_strXAxis = L"0 1 0";
    stiffener->m_strZAxis = L"1 0 0";
    part->AddGeometry(stiffener);
    for (const wchar_t* location : {L"0 0 0", L"[L] 0 0"})
    {
        auto* connector = new Connector();
        connector->m_strName = location[0] == L'0' ? L"1" : L"2";
        connector->m_strType = L"Rectangular";
        connector->m_strLocation = location;
        connector->m_strOutVector = location[0] == L'0' ? L"-1 0 0" : L"1 0 0";
        connector->m_strSize1 = L"[W]";
        connector->m_strSize2 = L"[D]";
        part->AddConnector(connector);
    }
    part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(100.0 * (index % 40), 60.0 * (index / 40), 0.0)),
                      false);
    return part;
}

// The module started as the host starts it, and one drawing of kPartCount ducts in its model space.
class DuctDrawing
{
public:
    DuctDrawing()
    {
        acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
        m_database = new AcDbDatabase(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(m_database);
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database->modelSpaceId(), AcDb::kForWrite);
        for (int i = 0; i < kPartCount; ++i)
        {
            TKVREntity* part = NewDuct(i);
            AcDbObjectId id;
            if (space->appendAcDbEntity(id, part) != Acad::eOk)
            {
                delete part;
                continue;
            }
            part->close();
            m_ids.append(id);
        }
    }
    ~DuctDrawing()
    {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        delete m_database;
        acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    }
    DuctDrawing(const DuctDrawing&) = delete;
    DuctDrawing& operator=(const DuctDrawing&) = delete;

    const AcDbObjectIdArray& Ids() const { return m_ids; }

private:
    AcDbDatabase* m_database = nullptr;
    AcDbObjectIdArray m_ids;
};

DuctDrawing& Drawing()
{
    static DuctDrawing drawing;
    return drawing;
}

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

namespace
{
// The console report, followed by the ratio of the regeneration's time per part to the evaluation's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double perIteration = run.GetAdjustedCPUTime();
            if (run.benchmark_name().find("BM_RegenerateDrawing") == 0)
                m_draw = perIteration;
            else if (run.benchmark_name().find("BM_EvaluateFormulasOnly") == 0)
                m_evaluate = perIteration;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_draw > 0.0 && m_evaluate > 0.0)
            GetOutputStream() << "regeneration / formulas alone: " << m_draw / m_evaluate << "\n";
    }

private:
    double m_draw = 0.0;
    double m_evaluate = 0.0;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

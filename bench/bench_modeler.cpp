// Benchmarks of the modeler on fittings' faceted solids: the booleans a round tee and a rectangular tap are
// built with, and the hidden lines of a run of fittings seen along its axis. Each is measured through
// AModeler::Body and, when OpenCASCADE is found at configure time (DVX_BENCH_WITH_OCCT), through its B-rep
// boolean and hidden-line algorithms on solids made from the very same planar faces, in the same run; the
// ratios are printed after the table. The older comparison with raw corefinement shows what the facade's
// conversions and checks cost on top of the library it stands on.
//
// Fixtures, in millimetres:
// - round tee: a main of 200 diameter and 600 length along X, united with a branch of 150 diameter rising
//   250 along Y from the main's axis; both 24-sided prisms.
// - rectangular tap: a hollow duct (400 x 300 outside, 1 mm wall, 1000 long, open at both ends: a
//   rectangular tube of 16 planar quads) minus the tap's box (200 x 200 x 150), which cuts the opening
//   through the top wall only.
// - hidden lines: ten fittings (tees and elbows, each a union of 24-sided prisms) one after the other along
//   X, seen along X, so that every fitting's outline projects onto the others: the slow case of exact
//   hidden-line algorithms; and a hundred and a thousand of them, to show how the cost grows. Each run
//   reports the total length of its visible and of its hidden lines, so that the algorithms'
//   classifications can be compared, and the peak memory of the runs. The aims on how the cost grows are
//   held by a benchmark that times a scene and one a tenth its size in turn within each iteration: the
//   machine is shared and its load swings within a run.
//
// Each hidden-line run makes and drops the scene's mesh and search structures. With the C library's
// default settings the freed heap goes back to the system after every run and is faulted in again in the
// next, a cost of the loop that grows with the scene and changes with what ran before. The program
// therefore keeps freed memory in the heap, as a host that has drawn views before does.
#include "PairedTiming.h"
#include "PeakMemory.h"
#include "RatioReporter.h"
#include "modeler/AModeler.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>
#include <malloc.h>

#ifdef DVX_BENCH_WITH_OCCT
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <TopoDS_Builder.hxx>
#include <GProp_GProps.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <HLRBRep_PolyHLRToShape.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Ax2.hxx>
#endif

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;
using AModeler::Body;
using AModeler::Line3d;
using AModeler::Point3d;
using AModeler::Vector3d;

constexpr int kRoundSides = 24;

// ---- Fixtures --------------------------------------------------------------------------------------------

Body mainBody()
{
    return Body::cylinder(Line3d({0, 0, 0}, Vector3d(20, 0, 0)), 4.0, 72);
}

Body branchBody()
{
    return Body::cylinder(Line3d({10, 0, 0}, Vector3d(0, 10, 0)), 2.0, 72);
}

Body roundTeeMain(double x0 = 0.0)
{
    return Body::cylinder(Line3d({x0, 0, 0}, Vector3d(600, 0, 0)), 100.0, kRoundSides);
}

// The branch rises from the main's axis along dir (a unit vector across the main).
Body roundTeeBranch(double x0 = 0.0, const Vector3d& dir = Vector3d::kYDir)
{
    return Body::cylinder(Line3d({x0 + 300, 0, 0}, dir * 250.0), 75.0, kRoundSides);
}

// A rectangular tube along X from x0 to x1: outside |y| <= halfWidth, |z| <= halfHeight, walls of the
// given thickness, open ends. Each end is a ring of four trapezoids so that every face is a simple polygon.
Body rectangularTube(double x0, double x1, double halfWidth, double halfHeight, double wall)
{
    const double wo = halfWidth, ho = halfHeight, wi = halfWidth - wall, hi = halfHeight - wall;
    // Corners of the outer and inner sections, counter-clockwise seen from +X.
    const double outer[4][2] = {{-wo, -ho}, {wo, -ho}, {wo, ho}, {-wo, ho}};
    const double inner[4][2] = {{-wi, -hi}, {wi, -hi}, {wi, hi}, {-wi, hi}};
    Body tube;
    auto face = [&tube](std::vector<Point3d> pts)
    { new AModeler::Face(pts.data(), static_cast<int>(pts.size()), 0, true, tube); };
    for (int i = 0; i < 4; ++i)
    {
        const int j = (i + 1) % 4;
        const Point3d o0a(x0, outer[i][0], outer[i][1]), o0b(x0, outer[j][0], outer[j][1]);
        const Point3d o1a(x1, outer[i][0], outer[i][1]), o1b(x1, outer[j][0], outer[j][1]);
        const Point3d i0a(x0, inner[i][0], inner[i][1]), i0b(x0, inner[j][0], inner[j][1]);
        const Point3d i1a(x1, inner[i][0], inner[i][1]), i1b(x1, inner[j][0], inner[j][1]);
        face({o0a, o0b, o1b, o1a}); // outer wall, normal out
        face({i0a, i1a, i1b, i0b}); // inner wall, normal towards the axis
        face({o0a, i0a, i0b, o0b}); // end ring at x0, normal -X
        face({o1a, o1b, i1b, i1a}); // end ring at x1, normal +X
    }
    tube.stitchFaces();
    return tube;
}

Body rectangularDuct()
{
    return rectangularTube(0.0, 1000.0, 200.0, 150.0, 1.0);
}

Body rectangularTapBox()
{
    return Body::box({400, -100, 100}, {200, 200, 150});
}

// count fittings one after the other along X, 700 apart, each as the two prisms it is the union of: tees
// with their branch turned a quarter further every other fitting, and elbows made of a straight arm along
// X and an arm rising from near its end.
std::vector<std::pair<Body, Body>> fittingPrisms(int count)
{
    const Vector3d branchDirs[4] = {Vector3d::kYDir, Vector3d::kZDir, -Vector3d::kYDir, -Vector3d::kZDir};
    std::vector<std::pair<Body, Body>> prisms;
    for (int i = 0; i < count; ++i)
    {
        const double x0 = 700.0 * i;
        const Vector3d dir = branchDirs[(i / 2) % 4];
        if (i % 2 == 0)
            prisms.emplace_back(roundTeeMain(x0), roundTeeBranch(x0, dir));
        else
            prisms.emplace_back(Body::cylinder(Line3d({x0, 0, 0}, Vector3d(500, 0, 0)), 100.0, kRoundSides),
                                Body::cylinder(Line3d({x0 + 380, 0, 0}, dir * 300.0), 100.0, kRoundSides));
    }
    return prisms;
}

// The fittings united into one body (disjoint shells), a group of eight at a time: uniting disjoint
// groups leaves each group's faces as they are, so the body is the one uniting them all one by one gives,
// at a cost that grows with the count rather than its square. Made once per count.
const Body& fittingsAlongAxis(int count)
{
    constexpr int kGroup = 8;
    static std::map<int, Body> made;
    if (const auto it = made.find(count); it != made.end())
        return it->second;
    const std::vector<std::pair<Body, Body>> prisms = fittingPrisms(count);
    Body& all = made[count];
    for (int first = 0; first < count; first += kGroup)
    {
        Body group;
        for (int i = first; i < std::min(count, first + kGroup); ++i)
            group += prisms[static_cast<std::size_t>(i)].first + prisms[static_cast<std::size_t>(i)].second;
        for (int f = 0; f < group.faceCount(); ++f)
        {
            const std::vector<Point3d>& points = group.face(f)->points();
            new AModeler::Face(points.data(), static_cast<int>(points.size()), 0, true, all);
        }
    }
    return all;
}

// The same faceted body as a surface mesh, built directly (shared corners, triangulated).
Mesh toMesh(const Body& body)
{
    Mesh mesh;
    std::map<std::tuple<double, double, double>, Mesh::Vertex_index> index;
    for (int i = 0; i < body.faceCount(); ++i)
    {
        std::vector<Mesh::Vertex_index> face;
        for (const Point3d& p : body.face(i)->points())
        {
            auto [it, inserted] = index.emplace(std::make_tuple(p.x, p.y, p.z), Mesh::Vertex_index());
            if (inserted)
                it->second = mesh.add_vertex(Kernel::Point_3(p.x, p.y, p.z));
            face.push_back(it->second);
        }
        mesh.add_face(face);
    }
    PMP::triangulate_faces(mesh);
    return mesh;
}

double volumeOf(const Body& body)
{
    double area = 0.0, volume = 0.0;
    Point3d centroid, moments, products;
    body.massProperties(area, volume, centroid, moments, products);
    return volume;
}

// ---- Booleans through the facade -------------------------------------------------------------------------

void runFacadeBoolean(benchmark::State& state, const Body& a, const Body& b, bool unite)
{
    double volume = 0.0;
    int faces = 0;
    for (auto _ : state)
    {
        Body result = a;
        if (unite)
            result += b;
        else
            result -= b;
        faces = result.faceCount();
        benchmark::DoNotOptimize(faces);
        state.PauseTiming();
        volume = volumeOf(result);
        state.ResumeTiming();
    }
    state.counters["faces"] = faces;
    state.counters["volume"] = volume;
}

void BM_TeeUnion_Facade(benchmark::State& state)
{
    runFacadeBoolean(state, roundTeeMain(), roundTeeBranch(), true);
}
BENCHMARK(BM_TeeUnion_Facade)->Unit(benchmark::kMillisecond);

void BM_TapSubtract_Facade(benchmark::State& state)
{
    runFacadeBoolean(state, rectangularDuct(), rectangularTapBox(), false);
}
BENCHMARK(BM_TapSubtract_Facade)->Unit(benchmark::kMillisecond);

// ---- The same booleans as B-rep booleans -----------------------------------------------------------------

#ifdef DVX_BENCH_WITH_OCCT
// A solid of the body's planar faces: one polygon face per body face, sewn into shells and closed into a
// solid turned to enclose positive volume. Null when the faces do not close.
TopoDS_Shape toOcctSolid(const Body& body)
{
    BRepBuilderAPI_Sewing sewing(1e-6);
    for (int i = 0; i < body.faceCount(); ++i)
    {
        BRepBuilderAPI_MakePolygon polygon;
        for (const Point3d& p : body.face(i)->points())
            polygon.Add(gp_Pnt(p.x, p.y, p.z));
        polygon.Close();
        BRepBuilderAPI_MakeFace face(polygon.Wire(), Standard_True);
        if (!face.IsDone())
            return {};
        sewing.Add(face.Face());
    }
    sewing.Perform();
    BRepBuilderAPI_MakeSolid makeSolid;
    for (TopExp_Explorer it(sewing.SewedShape(), TopAbs_SHELL); it.More(); it.Next())
        makeSolid.Add(TopoDS::Shell(it.Current()));
    if (!makeSolid.IsDone())
        return {};
    TopoDS_Solid solid = makeSolid.Solid();
    BRepLib::OrientClosedSolid(solid);
    if (!BRepCheck_Analyzer(solid).IsValid())
        return {};
    return solid;
}

double occtVolume(const TopoDS_Shape& shape)
{
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    return props.Mass();
}

template <typename Algo> void runOcctBoolean(benchmark::State& state, const Body& a, const Body& b)
{
    const TopoDS_Shape sa = toOcctSolid(a), sb = toOcctSolid(b);
    if (sa.IsNull() || sb.IsNull())
    {
        state.SkipWithError("the faces did not make a valid solid");
        return;
    }
    double volume = 0.0;
    int faces = 0;
    for (auto _ : state)
    {
        Algo algo(sa, sb);
        if (!algo.IsDone())
        {
            state.SkipWithError("the boolean failed");
            return;
        }
        const TopoDS_Shape result = algo.Shape();
        state.PauseTiming();
        faces = 0;
        for (TopExp_Explorer it(result, TopAbs_FACE); it.More(); it.Next())
            ++faces;
        volume = occtVolume(result);
        state.ResumeTiming();
    }
    state.counters["faces"] = faces;
    state.counters["volume"] = volume;
}

void BM_TeeUnion_Occt(benchmark::State& state)
{
    runOcctBoolean<BRepAlgoAPI_Fuse>(state, roundTeeMain(), roundTeeBranch());
}
BENCHMARK(BM_TeeUnion_Occt)->Unit(benchmark::kMillisecond);

void BM_TapSubtract_Occt(benchmark::State& state)
{
    runOcctBoolean<BRepAlgoAPI_Cut>(state, rectangularDuct(), rectangularTapBox());
}
BENCHMARK(BM_TapSubtract_Occt)->Unit(benchmark::kMillisecond);
#endif

// ---- The facade against raw corefinement (72-sided round tee) ---------------------------------------------

void BM_FacadeSubtract(benchmark::State& state)
{
    const Body main = mainBody();
    const Body branch = branchBody();
    for (auto _ : state)
    {
        Body result = main;
        result -= branch;
        benchmark::DoNotOptimize(result.faceCount());
    }
}
BENCHMARK(BM_FacadeSubtract)->Unit(benchmark::kMillisecond);

void BM_RawCorefinementSubtract(benchmark::State& state)
{
    const Mesh main = toMesh(mainBody());
    const Mesh branch = toMesh(branchBody());
    for (auto _ : state)
    {
        Mesh a = main, b = branch, out;
        benchmark::DoNotOptimize(PMP::corefine_and_compute_difference(a, b, out));
        benchmark::DoNotOptimize(out.number_of_faces());
    }
}
BENCHMARK(BM_RawCorefinementSubtract)->Unit(benchmark::kMillisecond);

// ---- Hidden lines ----------------------------------------------------------------------------------------

// Counts the pieces and adds up their lengths in the view plane (along the view they have none), the
// measure the B-rep algorithms' projected output can be compared with.
struct CountPolylines : AModeler::OutputPolylineCallback
{
    Vector3d view = Vector3d::kZDir; // unit
    int visible = 0;
    int hidden = 0;
    double visibleLength = 0.0;
    double hiddenLength = 0.0;
    void outputPolyline(AModeler::Edge**, const AModeler::Point3d* points, const double*, int count, bool,
                        bool isVisible) override
    {
        ++(isVisible ? visible : hidden);
        for (int i = 0; i + 1 < count; ++i)
        {
            const Vector3d d = points[i + 1] - points[i];
            (isVisible ? visibleLength : hiddenLength) += (d - view * (d % view)).length();
        }
    }
};

void BM_HideDisplayOfTee(benchmark::State& state)
{
    Body tee = mainBody();
    tee += branchBody();
    const AModeler::Transf3d view(AModeler::Transf3d::kParallel, {1, 1, 1}, {0, 0, 0}, {0, 0, 1});
    for (auto _ : state)
    {
        CountPolylines out;
        tee.hideDisplay(view, &out, true, AModeler::kConnectDrawingImprove);
        benchmark::DoNotOptimize(out.visible);
    }
}
BENCHMARK(BM_HideDisplayOfTee)->Unit(benchmark::kMillisecond);

void reportLines(benchmark::State& state, int visible, int hidden, double visibleLength, double hiddenLength)
{
    state.counters["visible"] = visible;
    state.counters["hidden"] = hidden;
    state.counters["visible_len"] = visibleLength;
    state.counters["hidden_len"] = hiddenLength;
}

// The fittings (the argument is how many) seen from +X, looking back along the run. The memory counters
// are the process's resident size before the first hidden-line run and its peak during the runs.
void BM_HiddenLinesAlongAxis_Facade(benchmark::State& state)
{
    const Body& fittings = fittingsAlongAxis(static_cast<int>(state.range(0)));
    const AModeler::Transf3d view(AModeler::Transf3d::kParallel, {1, 0, 0}, {0, 0, 0}, {0, 0, 1});
    CountPolylines out;
    const PeakMemory memory;
    for (auto _ : state)
    {
        out = CountPolylines();
        out.view = Vector3d::kXDir;
        fittings.hideDisplay(view, &out, true, AModeler::kConnectDrawingImprove);
        benchmark::DoNotOptimize(out.visible);
    }
    memory.Report(state);
    reportLines(state, out.visible, out.hidden, out.visibleLength, out.hiddenLength);
}
BENCHMARK(BM_HiddenLinesAlongAxis_Facade)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->MinWarmUpTime(0.5)
    ->Unit(benchmark::kMillisecond);

// How the cost grows: the hidden lines of the fittings (the argument is how many) and of a tenth as many,
// one after the other in every iteration (the smaller scene first in every other one), each timed on its
// own. The counter is the median of the iterations' ratios, larger over smaller.
void BM_HiddenLinesAlongAxis_Growth(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const Body& larger = fittingsAlongAxis(count);
    const Body& smaller = fittingsAlongAxis(count / 10);
    const AModeler::Transf3d view(AModeler::Transf3d::kParallel, {1, 0, 0}, {0, 0, 0}, {0, 0, 1});
    auto hide = [&view](const Body& body)
    {
        return TimedMilliseconds(
            [&]
            {
                CountPolylines out;
                body.hideDisplay(view, &out, true, AModeler::kConnectDrawingImprove);
                benchmark::DoNotOptimize(out.visible);
            });
    };
    std::vector<double> largerTimes, smallerTimes;
    auto timeLarger = [&] { largerTimes.push_back(hide(larger)); };
    auto timeSmaller = [&] { smallerTimes.push_back(hide(smaller)); };
    for (auto _ : state)
        InTurn(smallerTimes.size() % 2 == 0, timeSmaller, timeLarger);
    std::vector<double> ratios;
    for (std::size_t i = 0; i < largerTimes.size(); ++i)
        ratios.push_back(largerTimes[i] / smallerTimes[i]);
    if (!ratios.empty())
        state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_HiddenLinesAlongAxis_Growth)->Arg(100)->Arg(1000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

#ifdef DVX_BENCH_WITH_OCCT
// The fittings as a compound of solids, each the B-rep union of solids made from the same prisms' faces (so
// that each fitting's faces are whole planar faces, as the B-rep algorithms expect them).
TopoDS_Shape occtFittings(int count)
{
    TopoDS_Compound compound;
    TopoDS_Builder builder;
    builder.MakeCompound(compound);
    for (const auto& [a, b] : fittingPrisms(count))
    {
        const TopoDS_Shape sa = toOcctSolid(a), sb = toOcctSolid(b);
        if (sa.IsNull() || sb.IsNull())
            return {};
        BRepAlgoAPI_Fuse fuse(sa, sb);
        if (!fuse.IsDone())
            return {};
        builder.Add(compound, fuse.Shape());
    }
    return compound;
}

// Seen from +X like the facade's view: the projector's direction points towards the viewer.
HLRAlgo_Projector axisProjector()
{
    return HLRAlgo_Projector(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0), gp_Dir(0, 1, 0)));
}

// The edges of an extracted compound (the algorithms give them in the view plane) and their total length.
void addEdges(const TopoDS_Shape& shape, int& count, double& length)
{
    if (shape.IsNull())
        return;
    for (TopExp_Explorer it(shape, TopAbs_EDGE); it.More(); it.Next())
    {
        ++count;
        BRepAdaptor_Curve curve(TopoDS::Edge(it.Current()));
        length += GCPnts_AbscissaPoint::Length(curve);
    }
}

// Times hide(shape) for the fittings; hide runs one algorithm and hands its result to the extractor, whose
// visible and hidden edges (sharp edges and outlines) are counted and measured outside the timing. prepare
// runs once before, untimed.
template <typename Prepare, typename Hide>
void runOcctHiddenLines(benchmark::State& state, Prepare prepare, Hide hide)
{
    const TopoDS_Shape shape = occtFittings(static_cast<int>(state.range(0)));
    if (shape.IsNull())
    {
        state.SkipWithError("the faces did not make a valid solid");
        return;
    }
    prepare(shape);
    int visible = 0, hidden = 0;
    double visibleLength = 0.0, hiddenLength = 0.0;
    for (auto _ : state)
    {
        auto toShape = hide(shape);
        const TopoDS_Shape v = toShape.VCompound(), v1 = toShape.OutLineVCompound();
        const TopoDS_Shape h = toShape.HCompound(), h1 = toShape.OutLineHCompound();
        state.PauseTiming();
        visible = hidden = 0;
        visibleLength = hiddenLength = 0.0;
        addEdges(v, visible, visibleLength);
        addEdges(v1, visible, visibleLength);
        addEdges(h, hidden, hiddenLength);
        addEdges(h1, hidden, hiddenLength);
        state.ResumeTiming();
    }
    reportLines(state, visible, hidden, visibleLength, hiddenLength);
}

// The exact algorithm on the B-rep faces.
void BM_HiddenLinesAlongAxis_OcctExact(benchmark::State& state)
{
    runOcctHiddenLines(
        state, [](const TopoDS_Shape&) {},
        [](const TopoDS_Shape& shape)
        {
            Handle(HLRBRep_Algo) algo = new HLRBRep_Algo();
            algo->Add(shape);
            algo->Projector(axisProjector());
            algo->Update();
            algo->Hide();
            return HLRBRep_HLRToShape(algo);
        });
}
BENCHMARK(BM_HiddenLinesAlongAxis_OcctExact)->Arg(10)->Unit(benchmark::kMillisecond);

// The polygonal algorithm on the faces' triangulation (made once, outside the timing).
void BM_HiddenLinesAlongAxis_OcctPoly(benchmark::State& state)
{
    runOcctHiddenLines(
        state, [](const TopoDS_Shape& shape) { BRepMesh_IncrementalMesh(shape, 1.0); },
        [](const TopoDS_Shape& shape)
        {
            Handle(HLRBRep_PolyAlgo) algo = new HLRBRep_PolyAlgo();
            algo->Load(shape);
            algo->Projector(axisProjector());
            algo->Update();
            HLRBRep_PolyHLRToShape toShape;
            toShape.Update(algo);
            return toShape;
        });
}
BENCHMARK(BM_HiddenLinesAlongAxis_OcctPoly)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
#endif

void BM_ContainmentQueries(benchmark::State& state)
{
    Body tee = mainBody();
    tee += branchBody();
    for (auto _ : state)
    {
        int inside = 0;
        for (int i = 0; i < 100; ++i)
            inside += tee.contains({0.2 * i, 0.5, 0.5}) == AModeler::kPointInside;
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_ContainmentQueries)->Unit(benchmark::kMillisecond);

// ---- Ratios ----------------------------------------------------------------------------------------------

} // namespace

// After the table: how many times slower the reference is than the facade for each pair measured in this
// run.
int main(int argc, char** argv)
{
    KeepFreedMemoryInHeap(); // see the top of this file
    using Aim = RatioReporter::Aim;
    return RatioReporter::Main(
        argc, argv,
        {
            {"BM_TeeUnion_Occt", "BM_TeeUnion_Facade", "round tee union, B-rep boolean / facade",
             Aim::kAtLeast, 3.0},
            {"BM_TapSubtract_Occt", "BM_TapSubtract_Facade", "tap subtraction, B-rep boolean / facade",
             Aim::kAtLeast, 3.0},
            {"BM_HiddenLinesAlongAxis_OcctExact/10", "BM_HiddenLinesAlongAxis_Facade/10",
             "hidden lines, 10 fittings along the axis, exact B-rep / facade"},
            {"BM_HiddenLinesAlongAxis_OcctPoly/10", "BM_HiddenLinesAlongAxis_Facade/10",
             "hidden lines, 10 fittings along the axis, polygonal B-rep / facade", Aim::kAtLeast, 2.0},
            {"BM_HiddenLinesAlongAxis_OcctPoly/100", "BM_HiddenLinesAlongAxis_Facade/100",
             "hidden lines, 100 fittings along the axis, polygonal B-rep / facade", Aim::kAtLeast, 2.0},
            {"BM_HiddenLinesAlongAxis_Growth/100", "",
             "hidden lines, facade, 100 fittings / 10 fittings, in turn", Aim::kAtMost, 12.0, "ratio"},
            {"BM_HiddenLinesAlongAxis_Growth/1000", "",
             "hidden lines, facade, 1000 fittings / 100 fittings, in turn", Aim::kAtMost, 12.0, "ratio"},
            {"BM_FacadeSubtract", "BM_RawCorefinementSubtract", "subtraction, facade / raw corefinement"},
        });
}

// Benchmarks of the modeler's booleans against the library they stand on: the same subtraction (a round
// main minus its branch, 72 facets each) through AModeler::Body and through raw corefinement on surface
// meshes, so that the ratio shows what the facade's conversions and checks cost. Also the hidden-line
// display of the result.
#include "modeler/AModeler.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include <map>

namespace
{
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

AModeler::Body mainBody()
{
    return AModeler::Body::cylinder(AModeler::Line3d({0, 0, 0}, AModeler::Vector3d(20, 0, 0)), 4.0, 72);
}

AModeler::Body branchBody()
{
    return AModeler::Body::cylinder(AModeler::Line3d({10, 0, 0}, AModeler::Vector3d(0, 10, 0)), 2.0, 72);
}

// The same faceted body as a surface mesh, built directly (shared corners, triangulated).
Mesh toMesh(const AModeler::Body& body)
{
    Mesh mesh;
    std::map<std::tuple<double, double, double>, Mesh::Vertex_index> index;
    for (int i = 0; i < body.faceCount(); ++i)
    {
        std::vector<Mesh::Vertex_index> face;
        for (const AModeler::Point3d& p : body.face(i)->points())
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

void BM_FacadeSubtract(benchmark::State& state)
{
    const AModeler::Body main = mainBody();
    const AModeler::Body branch = branchBody();
    for (auto _ : state)
    {
        AModeler::Body result = main;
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

struct CountPolylines : AModeler::OutputPolylineCallback
{
    int count = 0;
    void outputPolyline(AModeler::Edge**, const AModeler::Point3d*, const double*, int, bool, bool) override
    {
        ++count;
    }
};

void BM_HideDisplayOfTee(benchmark::State& state)
{
    AModeler::Body tee = mainBody();
    tee += branchBody();
    const AModeler::Transf3d view(AModeler::Transf3d::kParallel, {1, 1, 1}, {0, 0, 0}, {0, 0, 1});
    for (auto _ : state)
    {
        CountPolylines out;
        tee.hideDisplay(view, &out, true, AModeler::kConnectDrawingImprove);
        benchmark::DoNotOptimize(out.count);
    }
}
BENCHMARK(BM_HideDisplayOfTee)->Unit(benchmark::kMillisecond);

void BM_ContainmentQueries(benchmark::State& state)
{
    AModeler::Body tee = mainBody();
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
} // namespace

BENCHMARK_MAIN();

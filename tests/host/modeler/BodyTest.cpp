// Tests of the faceted solid modeler: primitives, faces and stitching, transforms, containment, mass
// properties, triangulation, booleans with their failure rule, sections and convex hulls.
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "modeler/AModeler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace AModeler;

namespace
{
constexpr double kPi = std::numbers::pi;

double volumeOf(const Body& b)
{
    double area = 0, volume = 0;
    Point3d c, m, p;
    b.massProperties(area, volume, c, m, p);
    return volume;
}

double areaOf(const Body& b)
{
    double area = 0, volume = 0;
    Point3d c, m, p;
    b.massProperties(area, volume, c, m, p);
    return area;
}

double polygonArea(int n, double r)
{
    return 0.5 * n * r * r * std::sin(2.0 * kPi / n);
}
double polygonSide(int n, double r)
{
    return 2.0 * r * std::sin(kPi / n);
}

// Every face's normal points away from the body's centroid (true for convex bodies built outward).
bool facesPointOutward(const Body& b)
{
    double area = 0, volume = 0;
    Point3d centroid, m, p;
    b.massProperties(area, volume, centroid, m, p);
    for (int i = 0; i < b.faceCount(); ++i)
    {
        const Face* f = b.face(i);
        if (f->normal() % (f->point(0) - centroid) <= 0.0)
            return false;
    }
    return true;
}

struct CountingTriangles : OutputTriangleCallback
{
    int triangles = 0, quads = 0;
    double area = 0.0;
    void outputTriangle(Edge* edges[], int count) override
    {
        (count == 3 ? triangles : quads) += 1;
        Vector3d n;
        for (int i = 1; i + 1 < count; ++i)
            n += (edges[i]->startPoint() - edges[0]->startPoint()) *
                 (edges[i + 1]->startPoint() - edges[0]->startPoint());
        area += n.length() * 0.5;
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(edges[i]->endPoint().isEqual(edges[(i + 1) % count]->startPoint()));
    }
};
} // namespace

struct PrimitiveCase
{
    const char* name;
    Body (*make)();
    double volume;
    double area;
};

class PrimitiveTest : public testing::TestWithParam<PrimitiveCase>
{
};

TEST_P(PrimitiveTest, VolumeAreaAndOutwardFaces)
{
    const PrimitiveCase& c = GetParam();
    const Body b = c.make();
    EXPECT_NEAR(volumeOf(b), c.volume, 1e-9 * std::max(1.0, c.volume)) << c.name;
    EXPECT_NEAR(areaOf(b), c.area, 1e-9 * std::max(1.0, c.area)) << c.name;
    EXPECT_TRUE(b.isClosed()) << c.name;
    EXPECT_TRUE(facesPointOutward(b)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modeler, PrimitiveTest,
    testing::Values(PrimitiveCase{"box",
                                  [] {
                                      return Body::box({1, 2, 3}, {2, 3, 4});
                                  },
                                  24.0, 52.0},
                    PrimitiveCase{"box with negative size",
                                  [] {
                                      return Body::box({0, 0, 0}, {-2, 3, -4});
                                  },
                                  24.0, 52.0},
                    // A 4-sided cylinder of radius 1 is a square prism of side sqrt(2).
                    PrimitiveCase{"cylinder 4 sides",
                                  [] {
                                      return Body::cylinder(Line3d({0, 0, 0}, Vector3d(0, 0, 3)), 1.0, 4);
                                  },
                                  6.0, 4.0 + 4 * std::sqrt(2.0) * 3.0},
                    PrimitiveCase{"cylinder 36 sides along x",
                                  [] {
                                      return Body::cylinder(Line3d({5, 0, 0}, Vector3d(2, 0, 0)), 1.5, 36);
                                  },
                                  polygonArea(36, 1.5) * 2.0,
                                  2 * polygonArea(36, 1.5) + 36 * polygonSide(36, 1.5) * 2.0},
                    PrimitiveCase{"cone to a point",
                                  [] {
                                      return Body::cone(Line3d({0, 0, 0}, Vector3d(0, 3, 0)), 1.0, 0.0, 4);
                                  },
                                  2.0 * 3.0 / 3.0, 2.0 + 4 * 0.5 * std::sqrt(2.0) * std::sqrt(9.0 + 0.5)},
                    PrimitiveCase{"cone from a point",
                                  [] {
                                      return Body::cone(Line3d({0, 0, 0}, Vector3d(0, 0, 3)), 0.0, 1.0, 4);
                                  },
                                  2.0, 2.0 + 4 * 0.5 * std::sqrt(2.0) * std::sqrt(9.0 + 0.5)},
                    PrimitiveCase{"frustum",
                                  [] {
                                      return Body::cone(Line3d({0, 0, 0}, Vector3d(1, 1, 1)), 2.0, 1.0, 72);
                                  },
                                  std::sqrt(3.0) / 3.0 *
                                      (polygonArea(72, 2) + polygonArea(72, 1) +
                                       std::sqrt(polygonArea(72, 2) * polygonArea(72, 1))),
                                  // caps + trapezoid sides (slant from the mid-side distances)
                                  polygonArea(72, 2) + polygonArea(72, 1) +
                                      72 * 0.5 * (polygonSide(72, 2) + polygonSide(72, 1)) *
                                          std::sqrt(3.0 + std::pow(std::cos(kPi / 72) * (2 - 1), 2))}),
    [](const testing::TestParamInfo<PrimitiveCase>& info) { return "case" + std::to_string(info.index); });

TEST(ModelerBody, DegeneratePrimitivesThrow)
{
    EXPECT_THROW(Body::box({0, 0, 0}, {1, 0, 1}), Exception);
    EXPECT_THROW(Body::cylinder(Line3d({0, 0, 0}, Vector3d(0, 0, 0)), 1.0, 8), Exception);
    EXPECT_THROW(Body::cylinder(Line3d({0, 0, 0}, Vector3d(0, 0, 1)), 1.0, 2), Exception);
    EXPECT_THROW(Body::cylinder(Line3d({0, 0, 0}, Vector3d(0, 0, 1)), 1.0, 1 << 30), Exception);
    EXPECT_THROW(Body::cone(Line3d({0, 0, 0}, Vector3d(0, 0, 1)), 0.0, 0.0, 8), Exception);
    const Point3d flat[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    EXPECT_THROW(Body::convexHull(flat, 4), Exception);
    EXPECT_THROW(Body::convexHull(flat, 3), Exception);
}

TEST(ModelerBody, ContainmentOfBox)
{
    const Body b = Body::box({0, 0, 0}, {2, 2, 2});
    struct Case
    {
        Point3d p;
        PointInBodyLocation where;
    } cases[] = {
        {{1, 1, 1}, kPointInside},         {{3, 1, 1}, kPointOutside},     {{1, 1, 2}, kPointOnFace},
        {{1, 0, 2}, kPointOnEdge},         {{2, 2, 2}, kPointAtVertex},    {{1, 1, 2 + 1e-7}, kPointOnFace},
        {{1, 1, 2 + 1e-4}, kPointOutside}, {{1, 1, 1.9999}, kPointInside},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.contains(c.p), c.where) << c.p.x << " " << c.p.y << " " << c.p.z;
    EXPECT_EQ(Body().contains({0, 0, 0}), kPointOutside);
}

TEST(ModelerBody, ContainmentOfNonConvexBody)
{
    // An L made by subtracting a corner block: the removed corner is outside.
    Body b = Body::box({0, 0, 0}, {2, 2, 1});
    b -= Body::box({1, 1, -1}, {2, 2, 3});
    EXPECT_NEAR(volumeOf(b), 3.0, 1e-9);
    EXPECT_EQ(b.contains({1.5, 1.5, 0.5}), kPointOutside);
    EXPECT_EQ(b.contains({0.5, 1.5, 0.5}), kPointInside);
    EXPECT_EQ(b.contains({1.0, 1.5, 0.5}), kPointOnFace);
}

TEST(ModelerBody, FacesFromPointsStitchIntoAnOutwardSolid)
{
    // A unit cube given face by face, three faces wound the wrong way and one corner off by 1e-10.
    Body b;
    const Point3d p[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                          {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1 + 1e-10}};
    const int quads[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& q : quads)
    {
        const Point3d pts[4] = {p[q[0]], p[q[1]], p[q[2]], p[q[3]]};
        new Face(pts, 4, 0, true, &b);
    }
    // A degenerate face (all corners on one point) is dropped by stitching.
    const Point3d same[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    new Face(same, 3, 0, true, b);
    EXPECT_EQ(b.faceCount(), 7);
    EXPECT_TRUE(b.stitchFaces(true, true, true));
    EXPECT_EQ(b.faceCount(), 6);
    EXPECT_TRUE(facesPointOutward(b));
    EXPECT_NEAR(volumeOf(b), 1.0, 1e-9);

    // The stitched body takes part in booleans.
    b += Body::box({0.5, 0.5, 0.5}, {1, 1, 1});
    EXPECT_NEAR(volumeOf(b), 2.0 - 0.125, 1e-9);
}

// A face that comes back to one of its corners (a pinched outline, as a damaged part's geometry can give)
// beside a closed cube: stitching ends (it used to run for ever), answers open for the loose face and keeps
// every face.
TEST(ModelerBody, StitchingAFaceThatRepeatsACornerEnds)
{
    Body b = Body::box({0, 0, 0}, {1, 1, 1});
    const Point3d pinched[5] = {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 0, 2}, {0, 1, 3}};
    new Face(pinched, 5, 0, true, b);
    EXPECT_FALSE(b.stitchFaces(true, true, true));
    EXPECT_EQ(b.faceCount(), 7);
}

// An open shell (a box without its top, as a duct fitting's shell is without its ends) is stitched with its
// faces pointing out wherever it stands: its outward side does not depend on where the world's origin is.
TEST(ModelerBody, OpenShellTurnsOutwardWhereverItStands)
{
    const Point3d p[8] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0},
                          {0, 0, 2}, {2, 0, 2}, {2, 2, 2}, {0, 2, 2}};
    // Counter-clockwise seen from outside: the bottom and the four sides.
    const int quads[5][4] = {{0, 3, 2, 1}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    const Transf3d placements[] = {Transf3d(), Transf3d::translation({0, 0, 100}),
                                   Transf3d::translation({0, 0, -100}),
                                   Transf3d::translation({-3000, 2000, 50}),
                                   Transf3d::translation({5, 5, 40}) * Transf3d::rotation(kPi, {1, 0, 0})};
    for (const bool inward : {false, true})
        for (const Transf3d& placement : placements)
        {
            Body cup;
            for (const auto& q : quads)
            {
                Point3d pts[4];
                for (int k = 0; k < 4; ++k)
                    pts[k] = placement * p[q[inward ? 3 - k : k]];
                new Face(pts, 4, 0, true, cup);
            }
            EXPECT_FALSE(cup.stitchFaces(true, true, true));
            const Point3d centre = placement * Point3d(1, 1, 1);
            for (int i = 0; i < cup.faceCount(); ++i)
                EXPECT_GT(cup.face(i)->normal() % (cup.face(i)->point(0) - centre), 0.0)
                    << "face " << i << (inward ? ", given inward" : ", given outward");
        }
}

TEST(ModelerBody, FaceNotAddedBelongsToCaller)
{
    Body b;
    const Point3d pts[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Edge* edges[3] = {};
    Face* f = new Face(pts, 3, 7, false, b, edges);
    EXPECT_EQ(b.faceCount(), 0);
    EXPECT_EQ(f->flags(), 7);
    EXPECT_TRUE(edges[2]->startPoint().isEqual(pts[2]));
    EXPECT_TRUE(edges[2]->endPoint().isEqual(pts[0]));
    EXPECT_NEAR(f->area(), 0.5, 1e-12);
    delete f;
}

TEST(ModelerBody, CopyTransformAndMirror)
{
    const Body box = Body::box({0, 0, 0}, {1, 2, 3});
    Body moved = box.copy();
    moved.transform(Transf3d::rotation(kPi / 3, {1, 1, 0}, {5, 0, 0})).translate({0, 0, 10});
    EXPECT_NEAR(volumeOf(moved), 6.0, 1e-9);
    EXPECT_NEAR(volumeOf(box), 6.0, 1e-9);
    EXPECT_TRUE(facesPointOutward(moved));

    // A mirror reverses the faces so that they keep pointing out.
    double rows[4][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    Body mirrored = box.copy();
    mirrored.transform(Transf3d(rows));
    EXPECT_TRUE(facesPointOutward(mirrored));
    EXPECT_EQ(mirrored.contains({-0.5, 1, 1}), kPointInside);
}

TEST(ModelerBody, MassPropertiesOfABox)
{
    const Body b = Body::box({1, 1, 1}, {2, 4, 6});
    double area = 0, volume = 0;
    Point3d c, moments, products;
    b.massProperties(area, volume, c, moments, products);
    EXPECT_NEAR(area, 2 * (8 + 12 + 24), 1e-9);
    EXPECT_NEAR(volume, 48.0, 1e-9);
    EXPECT_TRUE(c.isEqual({2, 3, 4}, 1e-9));
    EXPECT_NEAR(moments.x, 48.0 * (16 + 36) / 12.0, 1e-7);
    EXPECT_NEAR(moments.y, 48.0 * (4 + 36) / 12.0, 1e-7);
    EXPECT_NEAR(moments.z, 48.0 * (4 + 16) / 12.0, 1e-7);
    EXPECT_NEAR(products.x, 0.0, 1e-7);

    // An open shell has area but no volume.
    Body open;
    const Point3d sq[4] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
    new Face(sq, 4, 0, true, open);
    open.massProperties(area, volume, c, moments, products);
    EXPECT_NEAR(area, 9.0, 1e-12);
}

TEST(ModelerBody, TriangulateReportsEveryFace)
{
    const Body box = Body::box({0, 0, 0}, {1, 2, 3});
    CountingTriangles tris;
    box.triangulate(&tris, kGenerateTriangles);
    EXPECT_EQ(tris.triangles, 12);
    EXPECT_EQ(tris.quads, 0);
    EXPECT_NEAR(tris.area, 22.0, 1e-12);

    CountingTriangles mixed;
    box.triangulate(&mixed, kGenerateTrianglesAndQuads);
    EXPECT_EQ(mixed.quads, 6);

    // A concave L-shaped face is cut into triangles that cover exactly its area.
    Body l;
    const Point3d pts[6] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    new Face(pts, 6, 0, true, l);
    CountingTriangles lt;
    l.triangulate(&lt, kGenerateTrianglesAndQuads);
    EXPECT_EQ(lt.triangles, 4);
    EXPECT_NEAR(lt.area, 3.0, 1e-12);
}

TEST(ModelerBody, TriangulateDxfWritesFaces)
{
    const std::string path = testing::TempDir() + "modeler_body.dxf";
    ASSERT_TRUE(Body::box({0, 0, 0}, {1, 1, 1}).triangulateDxf(path.c_str(), kGenerateTriangles, true));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    size_t faces = 0;
    for (size_t pos = s.find("3DFACE"); pos != std::string::npos; pos = s.find("3DFACE", pos + 1))
        ++faces;
    EXPECT_EQ(faces, 12u);
    EXPECT_NE(s.find("EOF"), std::string::npos);
    EXPECT_FALSE(Body().triangulateDxf(path.c_str(), kGenerateTriangles, false));
    std::remove(path.c_str());
}

struct BooleanCase
{
    const char* name;
    int op; // 0 union, 1 subtract, 2 intersect
    double volume;
};

class BooleanTest : public testing::TestWithParam<BooleanCase>
{
};

TEST_P(BooleanTest, VolumeOfOverlappingBoxes)
{
    const BooleanCase& c = GetParam();
    Body a = Body::box({0, 0, 0}, {2, 2, 2});
    const Body b = Body::box({1, 1, 1}, {2, 2, 2});
    if (c.op == 0)
        a += b;
    else if (c.op == 1)
        a -= b;
    else
        a *= b;
    EXPECT_NEAR(volumeOf(a), c.volume, 1e-9) << c.name;
    EXPECT_TRUE(a.isClosed()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Modeler, BooleanTest,
                         testing::Values(BooleanCase{"union", 0, 15.0}, BooleanCase{"subtract", 1, 7.0},
                                         BooleanCase{"intersect", 2, 1.0}));

TEST(ModelerBody, BooleansWithEmptyAndDisjointBodies)
{
    Body a = Body::box({0, 0, 0}, {1, 1, 1});
    a += Body();
    EXPECT_NEAR(volumeOf(a), 1.0, 1e-12);
    a -= Body::box({5, 5, 5}, {1, 1, 1});
    EXPECT_NEAR(volumeOf(a), 1.0, 1e-12);
    a += Body::box({5, 5, 5}, {1, 1, 1});
    EXPECT_NEAR(volumeOf(a), 2.0, 1e-12);
    Body empty;
    empty += a;
    EXPECT_NEAR(volumeOf(empty), 2.0, 1e-12);
    a -= a;
    EXPECT_TRUE(a.isNull());
    // A round tee's main minus its branch: a faceted cylinder cut by another.
    Body main = Body::cylinder(Line3d({0, 0, 0}, Vector3d(10, 0, 0)), 2.0, 36);
    const Body branch = Body::cylinder(Line3d({5, 0, 0}, Vector3d(0, 5, 0)), 1.0, 36);
    const double before = volumeOf(main);
    main -= branch;
    EXPECT_LT(volumeOf(main), before);
    EXPECT_TRUE(main.isClosed());
}

TEST(ModelerBody, FailedBooleanKeepsOrEmptiesInputs)
{
    Body open;
    const Point3d sq[4] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
    new Face(sq, 4, 0, true, open);
    Body box = Body::box({0, 0, 0}, {1, 1, 1});

    ASSERT_TRUE(keepInputBodiesWhenBooleanOperationsFail());
    EXPECT_THROW(box -= open, Exception);
    EXPECT_NEAR(volumeOf(box), 1.0, 1e-12);
    EXPECT_EQ(open.faceCount(), 1);
    EXPECT_THROW(open += box, Exception);
    EXPECT_EQ(open.faceCount(), 1);

    setKeepInputBodiesWhenBooleanOperationsFail(false);
    EXPECT_THROW(box -= open, Exception);
    EXPECT_TRUE(box.isNull());
    setKeepInputBodiesWhenBooleanOperationsFail(true);

    // section takes the rule as its argument.
    Body kept = open.copy();
    EXPECT_THROW(kept.section(Plane({0, 0, 0}, {1, 0, 0}), true), Exception);
    EXPECT_EQ(kept.faceCount(), 1);
    EXPECT_THROW(kept.section(Plane({0, 0, 0}, {1, 0, 0}), false), Exception);
    EXPECT_TRUE(kept.isNull());
}

TEST(ModelerBody, OnlyUntouchedPrimitivesSkipTheSelfIntersectionCheck)
{
    // A box given the faces of a second box crossing it: closed, but its faces cut through each other.
    Body crossing = Body::box({0, 0, 0}, {3, 1, 1});
    const Body other = Body::box({1, -1, 0.25}, {1, 3, 0.5});
    for (int i = 0; i < other.faceCount(); ++i)
        new Face(other.face(i)->points().data(), other.face(i)->vertexCount(), 0, true, crossing);
    EXPECT_THROW(crossing += Body::box({0, 0, 0}, {1, 1, 1}), Exception);
    EXPECT_THROW(Body::box({0, 0, 0}, {1, 1, 1}) -= crossing, Exception);

    // Moved, turned and mirrored primitives (and their copies) stay valid operands.
    Body turned = Body::cylinder(Line3d({0, 0, 0}, Vector3d(4, 0, 0)), 1.0, 24);
    const double cylinderVolume = volumeOf(turned);
    turned.transform(Transf3d::rotation(0.3, Vector3d(0, 0, 1), Point3d(2, 0, 0)));
    turned.transform(Transf3d::scaling(-1.0, Point3d(2, 0, 0)));
    Body copy = turned;
    copy += Body::box({1.5, -0.5, -0.5}, {1, 1, 1}); // wholly inside
    EXPECT_NEAR(volumeOf(copy), cylinderVolume, 1e-9 * cylinderVolume);
    copy -= Body::box({1.5, -0.5, -0.5}, {1, 1, 1});
    EXPECT_NEAR(volumeOf(copy), cylinderVolume - 1.0, 1e-9 * cylinderVolume);
}

TEST(ModelerBody, SectionKeepsTheNegativeSide)
{
    Body b = Body::box({0, 0, 0}, {2, 2, 2});
    b.section(Plane({0, 0, 0.5}, {0, 0, 1}), keepInputBodiesWhenBooleanOperationsFail());
    EXPECT_NEAR(volumeOf(b), 2.0, 1e-9);
    EXPECT_TRUE(b.isClosed());
    const PointInBodyLocation onCut = b.contains({1, 1, 0.5});
    EXPECT_TRUE(onCut >= kPointAtVertex && onCut <= kPointOnFace) << onCut;
    Point3d lo, hi;
    b.boundingBox(lo, hi);
    EXPECT_NEAR(hi.z, 0.5, 1e-12);

    // A plane beyond the body keeps it whole.
    Body whole = Body::box({0, 0, 0}, {1, 1, 1});
    whole.section(Plane({0, 0, 5}, {0, 0, 1}));
    EXPECT_NEAR(volumeOf(whole), 1.0, 1e-9);
}

TEST(ModelerBody, ConvexHullOfPoints)
{
    std::vector<Point3d> pts;
    for (int i = 0; i < 8; ++i)
        pts.emplace_back(i & 1, (i >> 1) & 1, (i >> 2) & 1);
    pts.emplace_back(0.5, 0.5, 0.5); // inside: no effect
    pts.emplace_back(0.5, 0.5, 0.5);
    const Body hull = Body::convexHull(pts);
    EXPECT_NEAR(volumeOf(hull), 1.0, 1e-12);
    EXPECT_TRUE(hull.isClosed());
    EXPECT_TRUE(facesPointOutward(hull));
}

// The hull comes out face for face alike, each face from the same corner, whatever order the points come in
// and wherever memory lies: later booleans split its faces into triangles from their first corners, so a
// hull that varied would make the same cut come out with other corners.
TEST(ModelerBody, ConvexHullComesOutTheSameWhateverTheOrderOfItsPoints)
{
    std::vector<Point3d> pts;
    for (int k = 0; k < 36; ++k)
    {
        const double a = 2.0 * kPi * k / 36.0;
        pts.emplace_back(-6.0, 3.0 * std::cos(a), 3.0 * std::sin(a));
        pts.emplace_back(6.0, 3.0 * std::cos(a), 3.0 * std::sin(a));
    }
    const auto facesOf = [](const Body& body)
    {
        std::vector<std::vector<Point3d>> faces;
        for (int i = 0; i < body.faceCount(); ++i)
            faces.push_back(body.face(i)->points());
        return faces;
    };
    const auto same =
        [](const std::vector<std::vector<Point3d>>& a, const std::vector<std::vector<Point3d>>& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
        {
            if (a[i].size() != b[i].size())
                return false;
            for (size_t j = 0; j < a[i].size(); ++j)
                if (!(a[i][j].x == b[i][j].x && a[i][j].y == b[i][j].y && a[i][j].z == b[i][j].z))
                    return false;
        }
        return true;
    };
    const std::vector<std::vector<Point3d>> first = facesOf(Body::convexHull(pts));
    ASSERT_EQ(first.size(), 38u);
    std::vector<std::vector<char>> scattered;
    for (int turn = 1; turn < 8; ++turn)
    {
        for (int i = 0; i < 20 * turn; ++i)
            scattered.emplace_back(static_cast<size_t>(24 * i + 8 * turn));
        std::vector<Point3d> other = pts;
        std::rotate(other.begin(), other.begin() + 9 * turn, other.end());
        if (turn % 2 == 0)
            std::reverse(other.begin(), other.end());
        EXPECT_TRUE(same(facesOf(Body::convexHull(other)), first)) << "turn " << turn;
    }
}

TEST(ModelerBody, HostGeometryConverts)
{
    const AcGeMatrix3d m = AcGeMatrix3d::rotation(0.5, AcGeVector3d(0, 0, 1), AcGePoint3d(1, 2, 0));
    const Transf3d t(m);
    const AcGePoint3d p(3, 4, 5);
    EXPECT_TRUE((t * Point3d(p)).toAcGe().isEqualTo(m * p));
    EXPECT_TRUE(t.toAcGe().isEqualTo(m));
    const Plane plane(AcGePlane(AcGePoint3d(0, 0, 2), AcGeVector3d(0, 0, 3)));
    EXPECT_NEAR(plane.signedDistance({0, 0, 5}), 3.0, 1e-12);
    EXPECT_TRUE(Vector3d(AcGeVector3d(1, 2, 3)).isEqual({1, 2, 3}));
}

TEST(ModelerBody, BooleansOfBodiesMeetingFaceToFace)
{
    // Two duct pieces end to end: the shared end face disappears in the union.
    Body a = Body::box({0, 0, 0}, {2, 1, 1});
    a += Body::box({2, 0, 0}, {3, 1, 1});
    EXPECT_NEAR(volumeOf(a), 5.0, 1e-9);
    EXPECT_NEAR(areaOf(a), 2 * 5 + 2 * 5 + 2 * 1, 1e-9);
    EXPECT_EQ(a.contains({2, 0.5, 0.5}), kPointInside);

    // A hole cut right through: the tool's faces lie in the body's faces.
    Body plate = Body::box({0, 0, 0}, {4, 4, 1});
    plate -= Body::box({1, 1, 0}, {2, 2, 1});
    EXPECT_NEAR(volumeOf(plate), 12.0, 1e-9);
    EXPECT_TRUE(plate.isClosed());
}

TEST(ModelerBody, ResultsMergeCoplanarTrianglesIntoFaces)
{
    // Two boxes end to end make one long box: six faces, the four long ones keeping the corners where the
    // boxes met (they lie on straight sides and are shared with the neighbouring faces).
    Body joined = Body::box({0, 0, 0}, {2, 1, 1});
    joined += Body::box({2, 0, 0}, {3, 1, 1});
    EXPECT_EQ(joined.faceCount(), 6);
    EXPECT_TRUE(joined.isClosed());
    EXPECT_TRUE(facesPointOutward(joined));

    std::vector<Point3d> cube;
    for (int i = 0; i < 8; ++i)
        cube.emplace_back(i & 1, (i >> 1) & 1, (i >> 2) & 1);
    EXPECT_EQ(Body::convexHull(cube).faceCount(), 6);

    // A face with a hole cannot be one face: the plate's top and bottom stay in pieces, and the result
    // is still a closed body with the right area and volume.
    Body plate = Body::box({0, 0, 0}, {4, 4, 1});
    plate -= Body::box({1, 1, -1}, {2, 2, 3});
    EXPECT_TRUE(plate.isClosed());
    EXPECT_NEAR(areaOf(plate), 2 * (16 - 4) + 4 * 4 + 4 * 2, 1e-9);
    EXPECT_NEAR(volumeOf(plate), 12.0, 1e-9);

    // Merged faces are operands again: a notched duct (non-convex faces) joined and cut once more.
    Body duct = Body::box({0, 0, 0}, {10, 4, 3});
    duct -= Body::box({4, -1, 2}, {2, 6, 2});
    const int notchedFaces = duct.faceCount();
    EXPECT_EQ(notchedFaces, 10);
    duct += Body::box({10, 0, 0}, {5, 4, 3});
    duct -= Body::cylinder(Line3d({12, 2, -1}, Vector3d(0, 0, 5)), 1.0, 24);
    EXPECT_TRUE(duct.isClosed());
    const double hole = 0.5 * 24 * std::sin(2 * std::numbers::pi / 24) * 3.0;
    EXPECT_NEAR(volumeOf(duct), 15 * 4 * 3 - 2 * 4 * 1 - hole, 1e-9);
}

TEST(ModelerBody, SectionOutsideTheBodyLeavesNothing)
{
    Body b = Body::box({0, 0, 0}, {1, 1, 1});
    b.section(Plane({0, 0, -1}, {0, 0, 1}));
    EXPECT_NEAR(volumeOf(b), 0.0, 1e-12);
}

TEST(ModelerBody, SectionOfACylinderThroughItsAxis)
{
    Body c = Body::cylinder(Line3d({0, 0, 0}, Vector3d(0, 0, 5)), 2.0, 72);
    const double whole = volumeOf(c);
    c.section(Plane({0, 0, 0}, {0, 1, 0}));
    EXPECT_NEAR(volumeOf(c), whole / 2, 1e-9 * whole);
    EXPECT_TRUE(c.isClosed());
    Point3d lo, hi;
    c.boundingBox(lo, hi);
    EXPECT_NEAR(hi.y, 0.0, 1e-12);
}

// A part's bodies and its geometries' cached bodies and default queries: volumes and extents through the
// shell and the solid route, which geometries take part, and the tap and edge queries on the cached body.
#include "connectivity/Connector.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomHatch.h"
#include "geometry/GeomPoint.h"
#include "modeler/AModeler.h"

#include "CaptureTestSupport.h"
#include "formula/Parameter.h"
#include "geometry/GeometryTestSupport.h"
#include "part/PartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
double Volume(const AModeler::Body& body)
{
    double area = 0.0, volume = 0.0;
    AModeler::Point3d centroid, moments, products;
    body.massProperties(area, volume, centroid, moments, products);
    return volume;
}

// Two boxes of 2 x 1 x 1 and 1 x 1 x 3, apart, in a part placed at (10, 0, 0).
CapturePartPtr TwoBoxPart()
{
    CapturePartPtr part = NewPartWith({NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(2, 1, 1)),
                                       NewBoxFaceSet(AcGePoint3d(5, 0, 0), AcGeVector3d(1, 1, 3))});
    part->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
    return part;
}

class PartBody : public CaptureTest
{
};
} // namespace

TEST_F(PartBody, VolumeAndExtentsMatchThePrimitivesThroughBothRoutes)
{
    CapturePartPtr part = TwoBoxPart();
    for (const bool solid : {false, true})
    {
        AModeler::Body body;
        if (solid)
            part->GetSolidBody(&body, false);
        else
            part->GetShellBody(&body);
        EXPECT_EQ(body.faceCount(), 12) << (solid ? "solid" : "shell");
        EXPECT_NEAR(Volume(body), 5.0, 1e-9) << (solid ? "solid" : "shell");
        AModeler::Point3d low, high;
        body.boundingBox(low, high);
        EXPECT_TRUE(low.isEqual(AModeler::Point3d(10, 0, 0), 1e-9));
        EXPECT_TRUE(high.isEqual(AModeler::Point3d(16, 1, 3), 1e-9));
    }
    part->GetShellBody(nullptr);
}

// The shell leaves out the wrap and the clearance; the solid keeps the clearance, the wrap only when asked,
// and never a hatch; both leave out plan-only and interference-only geometries.
TEST_F(PartBody, WhichGeometriesEachBodyTakes)
{
    GeomFaceSet* wrap = NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 1));
    wrap->m_strName = L"DuctWrap";
    GeomFaceSet* clearance = NewBoxFaceSet(AcGePoint3d(2, 0, 0), AcGeVector3d(1, 1, 1));
    clearance->m_strName = L"EquipmentClearance";
    GeomFaceSet* planOnly = NewBoxFaceSet(AcGePoint3d(4, 0, 0), AcGeVector3d(1, 1, 1));
    planOnly->m_strViewMode = L"2";
    GeomFaceSet* plain = NewBoxFaceSet(AcGePoint3d(6, 0, 0), AcGeVector3d(1, 1, 1));
    CapturePartPtr part = NewPartWith({wrap, clearance, planOnly, plain, new GeomHatch()});

    AModeler::Body shell;
    part->GetShellBody(&shell);
    EXPECT_EQ(shell.faceCount(), 6);
    AModeler::Body solid;
    part->GetSolidBody(&solid, false);
    EXPECT_EQ(solid.faceCount(), 12);
    AModeler::Body withWrap;
    part->GetSolidBody(&withWrap, true);
    EXPECT_EQ(withWrap.faceCount(), 18);
}

// The cached body is built once, in world coordinates; without an owner there is none.
TEST_F(PartBody, CachedBodyIsBuiltOnceAndClearedWithThePart)
{
    GeomFaceSet orphan;
    EXPECT_EQ(orphan.GetCachedBody(), nullptr);
    EXPECT_EQ(orphan.m_pCachedBody, nullptr);

    CapturePartPtr part = TwoBoxPart();
    const GeomBase* first = part->Geometries()[0];
    AModeler::Body* body = first->GetCachedBody();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(Volume(*body), 2.0, 1e-9);
    AModeler::Point3d low, high;
    body->boundingBox(low, high);
    EXPECT_TRUE(low.isEqual(AModeler::Point3d(10, 0, 0), 1e-9));
    EXPECT_EQ(first->GetCachedBody(), body);
    EXPECT_EQ(first->m_nGSMarker, 1);
}

// The cached body is the one of the owner's transform at the time of asking: a part answering in its own
// frame, or carried by an override, gets a body in that frame, and its visible edges lie on it; back in the
// drawing the body is the world's again.
TEST_F(PartBody, CachedBodyFollowsTheOwnersTransform)
{
    CapturePartPtr part = TwoBoxPart();
    const GeomBase* first = part->Geometries()[0];
    struct Frame
    {
        const char* name;
        bool ownFrame;
        AcGeMatrix3d override;
        AcGePoint3d low;
    };
    const AcGeMatrix3d lift = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 7));
    const Frame frames[] = {
        {"world", false, AcGeMatrix3d::kIdentity, AcGePoint3d(10, 0, 0)},
        {"own frame", true, AcGeMatrix3d::kIdentity, AcGePoint3d(0, 0, 0)},
        {"override", false, lift, AcGePoint3d(10, 0, 7)},
        {"world again", false, AcGeMatrix3d::kIdentity, AcGePoint3d(10, 0, 0)},
    };
    for (const Frame& frame : frames)
    {
        part->SetInOwnFrame(frame.ownFrame);
        part->SetXformOverride(frame.override);
        const AModeler::Body* body = first->GetCachedBody();
        ASSERT_NE(body, nullptr) << frame.name;
        AModeler::Point3d low, high;
        body->boundingBox(low, high);
        EXPECT_TRUE(low.isEqual(AModeler::Point3d(frame.low), 1e-9)) << frame.name;
        AcArray<AcGeLineSeg3d> edges;
        ASSERT_TRUE(first->GetVisibleEdges(edges, nullptr, false)) << frame.name;
        EXPECT_EQ(edges.length(), 24) << frame.name;
        for (const AcGeLineSeg3d& edge : edges)
            EXPECT_GE(edge.startPoint().x, frame.low.x - 1e-9) << frame.name;
    }
    part->SetInOwnFrame(false);
    part->SetXformOverride(AcGeMatrix3d::kIdentity);
}

// The base tap query works on the cached body: a pick above the top face finds the point under it, with
// the frame's X axis out of the face; the outcome of a plain station search is kept in the tap cache.
TEST_F(PartBody, TapLocationFromTheCachedBody)
{
    CapturePartPtr part = TwoBoxPart();
    const GeomBase* box = part->Geometries()[0];
    AcGeMatrix3d placement;
    double distance = 0.0;
    ASSERT_TRUE(box->FindNearestTapLocation(AcGePoint3d(11, 0.5, 4), AcGeVector3d(0, 0, -1), false, placement,
                                            distance, TKVREntity::kCircumferenceAtStation));
    EXPECT_NEAR(distance, 3.0, 1e-9);
    EXPECT_TRUE((placement * AcGePoint3d::kOrigin).isEqualTo(AcGePoint3d(11, 0.5, 1)));
    AcGeVector3d x = AcGeVector3d::kXAxis;
    EXPECT_TRUE(x.transformBy(placement).isCodirectionalTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(box->m_bTapCacheValid);
    EXPECT_NEAR(box->m_dTapCacheDistance, 3.0, 1e-9);

    // The part asks every geometry and keeps the nearest.
    ASSERT_TRUE(part->FindNearestTapLocation(AcGePoint3d(15.5, 0.5, 9), AcGeVector3d(0, 0, -1), false,
                                             placement, TKVREntity::kCircumferenceAtStation));
    EXPECT_TRUE((placement * AcGePoint3d::kOrigin).isEqualTo(AcGePoint3d(15.5, 0.5, 3)));
}

// The tap search keeps the cached body's triangles for the next query; a move of the part releases them with
// the body, so that the next answer is the moved part's and not the one it stood in before.
TEST_F(PartBody, TapTrianglesAreKeptAndReleasedWhenThePartMoves)
{
    CapturePartPtr part = TwoBoxPart();
    const GeomBase* box = part->Geometries()[0];
    const AcGePoint3d pick(11, 0.5, 40);
    for (const double rise : {0.0, 5.0, -2.5})
    {
        SCOPED_TRACE(rise);
        if (rise != 0.0)
        {
            ASSERT_EQ(part->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, rise))), Acad::eOk);
            EXPECT_EQ(box->m_pCachedTapTriangles, nullptr);
        }
        for (const auto method : {TKVREntity::kUpperSide, TKVREntity::kCircumferenceAtStation})
        {
            AcGeMatrix3d placement;
            double distance = 0.0;
            ASSERT_TRUE(box->FindNearestTapLocation(pick, AcGeVector3d(0, 0, -1), false, placement, distance,
                                                    method));
            const double top = part->WcsLocation().z + 1.0;
            EXPECT_TRUE((placement * AcGePoint3d::kOrigin).isEqualTo(AcGePoint3d(11, 0.5, top)));
            EXPECT_NEAR(distance, pick.z - top, 1e-9);
        }
        const BodyTriangleCallback* kept = box->m_pCachedTapTriangles;
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(box->GetCachedTapTriangles(), kept);
    }
    // Carried by an override (nothing clears the cache): the triangles follow the body built for it.
    const double top = part->WcsLocation().z + 1.0;
    part->SetXformOverride(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 3)));
    AcGeMatrix3d placement;
    double distance = 0.0;
    ASSERT_TRUE(box->FindNearestTapLocation(pick, AcGeVector3d(0, 0, -1), false, placement, distance,
                                            TKVREntity::kUpperSide));
    EXPECT_TRUE((placement * AcGePoint3d::kOrigin).isEqualTo(AcGePoint3d(11, 0.5, top + 3)));
    part->SetXformOverride(AcGeMatrix3d::kIdentity);
}

// Geometries of other kinds, plan-only and wrap geometries take no taps and have no body edges; a kind
// without taps leaves the cache flag as it was and builds no body.
TEST_F(PartBody, DefaultQueriesRefuseWhatTheyDoNotServe)
{
    GeomFaceSet* planOnly = NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 1));
    planOnly->m_strViewMode = L"2";
    GeomFaceSet* wrap = NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 1));
    wrap->m_strName = L"DuctWrap";
    auto* hatch = new GeomHatch();
    hatch->m_bTapCacheValid = true;
    CapturePartPtr part = NewPartWith({planOnly, wrap, hatch});
    AcGeMatrix3d placement;
    double distance = 0.0;
    AcArray<AcGeLineSeg3d> edges;
    for (const GeomBase* geometry : part->Geometries())
    {
        EXPECT_FALSE(geometry->FindNearestTapLocation(AcGePoint3d(0.5, 0.5, 3), AcGeVector3d(0, 0, -1), false,
                                                      placement, distance,
                                                      TKVREntity::kCircumferenceAtStation));
        EXPECT_FALSE(geometry->GetVisibleEdges(edges, nullptr, false));
    }
    EXPECT_TRUE(hatch->m_bTapCacheValid);
    EXPECT_EQ(hatch->m_pCachedBody, nullptr);
    EXPECT_FALSE(planOnly->m_bTapCacheValid);
    EXPECT_TRUE(edges.isEmpty());
}

// The base visible edges: the body's triangle edges that lie along what the geometry draws, in world
// coordinates; the tap cutting plane lies a thousandth behind the point.
TEST_F(PartBody, VisibleEdgesAndTapCuttingPlane)
{
    CapturePartPtr part = TwoBoxPart();
    AcArray<AcGeLineSeg3d> edges;
    ASSERT_TRUE(part->Geometries()[0]->GetVisibleEdges(edges, nullptr, false));
    EXPECT_EQ(edges.length(), 24);
    for (const AcGeLineSeg3d& edge : edges)
        EXPECT_GE(edge.startPoint().x, 10.0 - 1e-9);

    AcGePlane plane;
    ASSERT_TRUE(part->GetTapCuttingPlane(plane, AcGePoint3d::kOrigin, AcGeVector3d(0, 0, 2)));
    EXPECT_TRUE(plane.isOn(AcGePoint3d(0, 0, -0.001)));
    EXPECT_TRUE(plane.normal().isParallelTo(AcGeVector3d::kZAxis));
}

// A face-set elbow hangs from the two side runs of its plan outline between its open ends: the hanger sits
// midway across at the part's height, its rods half the run spacing to either side and half the part's depth
// down; other names, and wrap geometries, offer no hanger location.
TEST_F(PartBody, FaceSetElbowHangsBetweenItsSideRuns)
{
    CapturePartPtr part = NewPartWith({NewBoxFaceSet(AcGePoint3d(0, -1, -1), AcGeVector3d(10, 2, 2))});
    for (const wchar_t* end : {L"1", L"2"})
    {
        auto* connector = new Connector();
        connector->m_strName = end;
        connector->m_strLocation = end[0] == L'1' ? L"0 0 0" : L"10 0 0";
        connector->m_strOutVector = end[0] == L'1' ? L"-1 0 0" : L"1 0 0";
        part->AddConnector(connector);
    }
    const GeomBase* body = part->Geometries()[0];
    AcGeMatrix3d placement;
    AcArray<AcGeVector3d> rods;
    double distance = 0.0;
    const AcGePoint3d pick(4, 0.3, 5);
    EXPECT_FALSE(
        body->FindNearestHangerLocation(pick, -AcGeVector3d::kZAxis, false, placement, rods, distance));

    part->m_strPart = L"Radius Elbow";
    ASSERT_TRUE(
        body->FindNearestHangerLocation(pick, -AcGeVector3d::kZAxis, false, placement, rods, distance));
    EXPECT_TRUE((placement * AcGePoint3d::kOrigin).isEqualTo(AcGePoint3d(4, 0, 0)));
    EXPECT_NEAR(distance, pick.distanceTo(AcGePoint3d(4, 0, 0)), 1e-9);
    AcGeVector3d x = AcGeVector3d::kXAxis;
    EXPECT_TRUE(x.transformBy(placement).isCodirectionalTo(AcGeVector3d::kYAxis));
    ASSERT_EQ(rods.length(), 2);
    EXPECT_TRUE(rods[0].isEqualTo(AcGeVector3d(1, 0, -1)));
    EXPECT_TRUE(rods[1].isEqualTo(AcGeVector3d(-1, 0, -1)));

    const_cast<GeomBase*>(body)->m_strName = L"DuctWrap";
    EXPECT_FALSE(
        body->FindNearestHangerLocation(pick, -AcGeVector3d::kZAxis, false, placement, rods, distance));
}

// A face-set elbow 10 long, 2 wide and 4 deep along its X, with a wrap of 0.5 in its own units, of either
// unit system in a drawing of either and laid any way that keeps its ends level: the hanger sits on the
// centre line at the part's height, its rods outside the wrap on either side, half the part's height down,
// all in drawing units.
class FaceSetElbowInDrawingTest : public PartDrawingFixture
{
};

TEST_F(FaceSetElbowInDrawingTest, RodsStandOutsideTheWrapInEveryUnitSystemAndPlacement)
{
    const double pi = std::numbers::pi;
    const AcGeMatrix3d moved = AcGeMatrix3d::translation(AcGeVector3d(120, -75, 33));
    const struct
    {
        const char* name;
        AcGeMatrix3d xform;
        double across; // the part's width seen from above
        double height; // and its height
    } placements[] = {
        {"as drawn", AcGeMatrix3d::kIdentity, 2, 4},
        {"turned about Z", moved * AcGeMatrix3d::rotation(pi / 3, AcGeVector3d::kZAxis), 2, 4},
        {"rolled a quarter about X", moved * AcGeMatrix3d::rotation(pi / 2, AcGeVector3d::kXAxis), 4, 2},
        {"turned over about X", moved * AcGeMatrix3d::rotation(pi, AcGeVector3d::kXAxis), 2, 4},
        {"turned over about Y", moved * AcGeMatrix3d::rotation(pi, AcGeVector3d::kYAxis), 2, 4},
    };
    for (const UnitPairing& units : kUnitPairings)
    {
        Data().GetDrawingSettings()->m_eUnitSystem = units.drawingUnits;
        const double s = units.scale;
        for (const auto& placement : placements)
        {
            SCOPED_TRACE(::testing::Message() << units.name << ", " << placement.name);
            PartPtr part = NewPart();
            part->m_strPart = L"Radius Elbow";
            part->m_eUnitSystem = units.partUnits;
            part->m_rawXform = placement.xform;
            part->AddGeometry(NewBoxFaceSet(AcGePoint3d(0, -1, -2), AcGeVector3d(10, 2, 4)));
            part->AddParameter(L"Wrap", L"WR", L"0.5", Parameter::kLength, L"", L"", false, false, false,
                               false, L"");
            for (const wchar_t* end : {L"1", L"2"})
                AddTestConnector(*part, end, L"Rectangular", end[0] == L'1' ? L"0 0 0" : L"10 0 0",
                                 end[0] == L'1' ? L"-1 0 0" : L"1 0 0");
            const AcGeMatrix3d world = part->WcsXform();
            const AcGePoint3d onCentreLine = world * AcGePoint3d(4, 0, 0);
            const AcGePoint3d pick = onCentreLine + AcGeVector3d(0, 0, 5) * s;
            AcGeMatrix3d frame;
            AcArray<AcGeVector3d> rods;
            ASSERT_TRUE(part->FindNearestHangerLocation(pick, -AcGeVector3d::kZAxis, false, frame, rods));
            ExpectPointNear(frame * AcGePoint3d::kOrigin, onCentreLine, 1e-6 * s);
            // A level unit frame across the run, whatever the units: the rods are measured in it.
            AcGePoint3d origin;
            AcGeVector3d x, y, z;
            frame.getCoordSystem(origin, x, y, z);
            EXPECT_NEAR(x.length(), 1.0, 1e-9);
            EXPECT_NEAR(y.length(), 1.0, 1e-9);
            EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kZAxis));
            EXPECT_NEAR(x.dotProduct((world * AcGeVector3d::kXAxis).normal()), 0.0, 1e-9);
            ASSERT_EQ(rods.length(), 2);
            for (int i = 0; i < 2; ++i)
            {
                EXPECT_NEAR(rods[i].x, (i == 0 ? 1 : -1) * (placement.across / 2 + 0.5) * s, 1e-6 * s);
                EXPECT_NEAR(rods[i].y, 0.0, 1e-9 * s);
                EXPECT_NEAR(rods[i].z, -placement.height / 2 * s, 1e-6 * s);
            }
        }
    }
}

// An elbow whose ends do not lie level (a run sloping up, or tilted about an axis across it) has no underside
// at the depth its rods would reach: it offers no hanger.
TEST_F(FaceSetElbowInDrawingTest, EndsOffLevelOfferNoHanger)
{
    const double pi = std::numbers::pi;
    for (const AcGeMatrix3d& xform : {AcGeMatrix3d::rotation(-pi / 6, AcGeVector3d::kYAxis),
                                      AcGeMatrix3d::rotation(pi / 3, AcGeVector3d(1, 1, 0).normal())})
    {
        PartPtr part = NewPart();
        part->m_strPart = L"Radius Elbow";
        part->m_rawXform = xform;
        part->AddGeometry(NewBoxFaceSet(AcGePoint3d(0, -1, -2), AcGeVector3d(10, 2, 4)));
        for (const wchar_t* end : {L"1", L"2"})
            AddTestConnector(*part, end, L"Rectangular", end[0] == L'1' ? L"0 0 0" : L"10 0 0",
                             end[0] == L'1' ? L"-1 0 0" : L"1 0 0");
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> rods;
        EXPECT_FALSE(part->FindNearestHangerLocation(xform * AcGePoint3d(4, 0, 5), -AcGeVector3d::kZAxis,
                                                     false, frame, rods));
    }
}

// The gross area is the surface of the shell body: two boxes of 2 x 1 x 1 and 1 x 1 x 3.
TEST_F(PartBody, GrossAreaIsTheShellsSurface)
{
    EXPECT_NEAR(TwoBoxPart()->CalculateGrossArea(), 2 * (2 + 2 + 1) + 2 * (1 + 3 + 3), 1e-9);
}

// Only parts of the duct, structural and survey libraries, and of the logical piping library whatever their
// library, have a double-line outline; the names are compared exactly.
TEST_F(PartBody, DoubleLinesOnlyForTheirLibraries)
{
    const struct
    {
        const wchar_t* library;
        const wchar_t* logicalLibrary;
        bool answered;
    } cases[] = {
        {L"Survey", L"", true},         {L"Rectangular", L"", true}, {L"Round", L"", true},
        {L"Flat Oval", L"", true},      {L"Phenolic", L"", true},    {L"Structural", L"", true},
        {L"Pipework", L"Piping", true}, {L"Piping", L"", false},     {L"survey", L"", false},
        {L"Hangers", L"Round", false},  {L"", L"", false},
    };
    for (const auto& c : cases)
    {
        auto* marker = new GeomPoint();
        marker->m_strSize = L"2";
        marker->m_strKind = L"Other";
        CapturePartPtr part = NewPartWith({marker});
        part->m_strLibrary = c.library;
        part->m_strLogicalLibrary = c.logicalLibrary;
        AcArray<AcArray<AcGePoint3d>> lines;
        EXPECT_EQ(part->GetDoubleLineGeometry(lines), c.answered) << c.library << " / " << c.logicalLibrary;
        EXPECT_EQ(lines.length(), c.answered ? 3 : 0) << c.library << " / " << c.logicalLibrary;
    }
}

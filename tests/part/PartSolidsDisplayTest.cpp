// Parts that draw through the modeler: a boolean part (united and subtracted geometries), a duct with the
// opening of a tap on it, and the tap where it stands outside the duct, in 3D and in plan.
#include "capture/CaptureTestSupport.h"
#include "connectivity/GraphTestDrawing.h"
#include "db/AcDbObjectPointer.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomHelper.h"
#include "geometry/rectangular/GeomBox.h"
#include "gi/GiRecordingDraw.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const AcGeVector3d kIso(1, 1, 1);

// A face-set box that takes part in the part's boolean solid only (it is not drawn on its own).
GeomFaceSet* BooleanBox(const AcGePoint3d& corner, const AcGeVector3d& size, const wchar_t* role)
{
    GeomFaceSet* box = NewBoxFaceSet(corner, size);
    box->m_strBooleanRole = role;
    box->m_strViewMode = L"1";
    return box;
}

bool HasVertex(const GiDisplayList& list, bool (*test)(const AcGePoint3d&))
{
    for (const GiDisplayItem* shell : list.ofType(GiPrimitive::kShell))
        for (const AcGePoint3d& point : shell->worldPoints())
            if (test(point))
                return true;
    return false;
}

GiDisplayList Record(AcGiDrawable* drawable, const AcGeVector3d& viewDir, AcGiRegenType regen,
                     bool dragging = false)
{
    GiRegenOptions options;
    options.regenType = regen;
    options.isDragging = dragging;
    return RecordDrawable(drawable, viewDir, options);
}
} // namespace

class BooleanPartTest : public CaptureTest
{
};

TEST_F(BooleanPartTest, SubtractedGeometryIsCutOutOfTheUnitedOnes)
{
    auto part = NewPartWith({BooleanBox(AcGePoint3d(0, 0, 0), AcGeVector3d(10, 4, 2), L"1"),
                             BooleanBox(AcGePoint3d(4, -1, -1), AcGeVector3d(2, 6, 4), L"2")});
    for (AcGiRegenType regen : {kAcGiHideOrShadeCommand, kAcGiStandardDisplay})
    {
        // Along Z without hiding the united face sets offer no section plane: the solid is drawn in 3D too.
        const GiDisplayList list =
            Record(part.get(), regen == kAcGiStandardDisplay ? AcGeVector3d::kZAxis : kIso, regen);
        ASSERT_EQ(list.count(GiPrimitive::kShell), 1u);
        EXPECT_TRUE(HasVertex(list, [](const AcGePoint3d& p) { return std::fabs(p.x - 4) < 1e-9; }));
    }
    // While dragging, the united geometry is drawn as it is and the subtracted one not at all.
    const GiDisplayList dragged = Record(part.get(), kIso, kAcGiHideOrShadeCommand, true);
    ASSERT_EQ(dragged.count(GiPrimitive::kShell), 1u);
    EXPECT_FALSE(HasVertex(dragged, [](const AcGePoint3d& p) { return std::fabs(p.x - 4) < 1e-9; }));
}

// A subtraction the modeler cannot carry out (an open face) leaves the part whole, not empty.
TEST_F(BooleanPartTest, FailedCutLeavesThePartDrawnWithoutIt)
{
    GeomFaceSet* face = BooleanBox(AcGePoint3d(4, -1, -1), AcGeVector3d(2, 6, 4), L"2");
    face->m_strFaceList = L"4 0 3 2 1";
    auto part = NewPartWith({BooleanBox(AcGePoint3d(0, 0, 0), AcGeVector3d(10, 4, 2), L"1"), face});
    const GiDisplayList list = Record(part.get(), kIso, kAcGiHideOrShadeCommand);
    ASSERT_EQ(list.count(GiPrimitive::kShell), 1u);
    EXPECT_TRUE(HasVertex(list, [](const AcGePoint3d& p) { return p.isEqualTo(AcGePoint3d(10, 4, 2)); }));
    EXPECT_FALSE(HasVertex(list, [](const AcGePoint3d& p) { return std::fabs(p.x - 4) < 1e-9; }));

    // Without a united geometry there is no boolean solid.
    auto none = NewPartWith({BooleanBox(AcGePoint3d(0, 0, 0), AcGeVector3d(10, 4, 2), L"0")});
    EXPECT_EQ(Record(none.get(), kIso, kAcGiHideOrShadeCommand).count(GiPrimitive::kShell), 0u);
}

// A rectangular duct 10 long, 4 wide and 2 deep along X, and a rectangular tap standing on its top face at
// x = 5: the tap's axis (its X) points up, its box reaches 2 above the duct and extends into it.
class TappedDuctTest : public CaptureTest
{
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        auto* duct = new GeomBox();
        duct->m_strAxis = L"10 0 0";
        duct->m_strStartWidth = duct->m_strEndWidth = L"4";
        duct->m_strStartDepth = duct->m_strEndDepth = L"2";
        m_duct = m_drawing.Add(
            {{L"1", L"Rectangular", L"0 0 0", L"-1 0 0"}, {L"2", L"Rectangular", L"10 0 0", L"1 0 0"}},
            {duct});
        auto* body = new GeomBox();
        body->m_strAxis = L"2 0 0";
        body->m_bTapExtension = true;
        body->m_bHoleExtension = true;
        TKVREntity* tap =
            GraphTestDrawing::NewPart({{L"1", L"RectangularTap", L"0 0 0", L"-1 0 0", L"0 0 1"}}, {body});
        AcGeMatrix3d placement;
        placement.setCoordSystem(AcGePoint3d(5, 0, 1), AcGeVector3d::kZAxis, AcGeVector3d::kYAxis,
                                 -AcGeVector3d::kXAxis);
        tap->SetRawXform(placement, false);
        m_tap = m_drawing.Append(tap);
        m_drawing.Update(m_tap);
    }

    GraphTestDrawing m_drawing;
    AcDbObjectId m_duct;
    AcDbObjectId m_tap;
};

TEST_F(TappedDuctTest, DuctShowsTheTapOpeningAndTheTapOnlyItsOutsidePart)
{
    AcDbObjectId host;
    {
        AcDbObjectPointer<TKVREntity> tap(m_tap, AcDb::kForRead);
        ASSERT_TRUE(m_drawing.Graph()->GetEntityForTap(tap.object(), host));
        ASSERT_EQ(host, m_duct);
    }
    AcDbObjectPointer<TKVREntity> duct(m_duct, AcDb::kForRead);
    const GiDisplayList ductList = Record(duct.object(), kIso, kAcGiHideOrShadeCommand);
    // The opening's sides: corners of the hole in the top face.
    EXPECT_TRUE(HasVertex(ductList, [](const AcGePoint3d& p)
                          { return std::fabs(p.z - 1) < 1e-9 && std::fabs(p.x - 5.5) < 1e-9; }));
    // The body with its hole takes marker 2; the box then draws only its line extras.
    EXPECT_EQ(ductList.selectionMarkers().front(), 2);

    AcDbObjectPointer<TKVREntity> tap(m_tap, AcDb::kForRead);
    const GiDisplayList tapList = Record(tap.object(), kIso, kAcGiHideOrShadeCommand);
    ASSERT_GE(tapList.count(GiPrimitive::kShell), 1u);
    // Nothing of the tap is drawn inside the duct.
    for (const GiDisplayItem* shell : tapList.ofType(GiPrimitive::kShell))
        for (const AcGePoint3d& p : shell->worldPoints())
            EXPECT_GE(p.z, 1 - 1e-9);

    // In plan the duct is drawn by its section outline; seen along its own axis the tap draws its plain
    // geometry instead.
    const GiDisplayList planDuct = Record(duct.object(), AcGeVector3d::kZAxis, kAcGiStandardDisplay);
    EXPECT_GT(planDuct.count(GiPrimitive::kPolyline) + planDuct.count(GiPrimitive::kPolygon), 0u);
    EXPECT_EQ(planDuct.count(GiPrimitive::kShell), 0u);
    EXPECT_FALSE(Record(tap.object(), AcGeVector3d::kZAxis, kAcGiStandardDisplay).empty());
}

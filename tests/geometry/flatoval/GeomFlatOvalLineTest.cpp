// The flat-oval outline: one circle when the width is the diameter, else two half arcs and two lines in the
// outline's plane; what keeps it from drawing, including a width direction along the normal.
#include "geometry/flatoval/GeomFlatOvalLine.h"

#include "FlatOvalTestSupport.h"

#include <numbers>

namespace
{
// Checks what a GeomFlatOvalLine draws by setting its text fields and comparing the captured
// display list with expected primitives. The fixture constructor registers one outline through
// Add, and both tests change it through m_line before calling DrawOf. Summary reduces a display
// list to a string of primitive kinds, so an empty string means nothing was drawn. GoogleTest
// builds a new fixture for each test, so edits to the outline do not leak between tests.
class GeomFlatOvalLineTest : public FittingTest
{
protected:
    GeomFlatOvalLineTest() { m_line = Add(new GeomFlatOvalLine()); }

    GeomFlatOvalLine* m_line = nullptr;
};
} // namespace

TEST_F(GeomFlatOvalLineTest, SemicirclesAndSidesInTheOutlinesPlane)
{
    // Only the centre is set here; the normal, width direction, radius and width keep the values
    // the object was constructed with.
    m_line->m_strCenter = L"1 2 3";
    const GiDisplayList list = DrawOf(*m_line, AcGeVector3d::kZAxis);
    // An assertion rather than an expectation, because the checks below index four entries.
    ASSERT_EQ(Summary(list), "arc polyline(2) arc polyline(2)");
    // Width 3 along Y, radius 1: the +Y semicircle starts on +X (the across direction Z x Y is -X).
    ExpectPointNear(list[0].points[0], AcGePoint3d(1, 2.5, 3));
    // The arc centres sit width / 2 - radius = 3 / 2 - 1 = 0.5 either side of the centre's Y of 2,
    // hence 2.5 and 1.5.
    EXPECT_DOUBLE_EQ(list[0].radius, 1.0);
    ExpectVectorNear(list[0].normal, AcGeVector3d::kZAxis);
    ExpectVectorNear(list[0].direction, AcGeVector3d::kXAxis);
    EXPECT_DOUBLE_EQ(list[0].sweepAngle, std::numbers::pi);
    // The first arc sweeps half a turn from +X to -X and ends at (0, 2.5, 3), where this side
    // begins, so the four pieces join end to end into a closed loop.
    ExpectPointNear(list[1].points[0], AcGePoint3d(0, 2.5, 3));
    ExpectPointNear(list[1].points[1], AcGePoint3d(0, 1.5, 3));
    EXPECT_EQ(list[1].baseMarker, -1);
    ExpectPointNear(list[2].points[0], AcGePoint3d(1, 1.5, 3));
    ExpectVectorNear(list[2].direction, -AcGeVector3d::kXAxis);
    ExpectPointNear(list[3].points[0], AcGePoint3d(2, 1.5, 3));
    ExpectPointNear(list[3].points[1], AcGePoint3d(2, 2.5, 3));
}

TEST_F(GeomFlatOvalLineTest, WhatIsDrawnByData)
{
    const struct
    {
        const char* name;
        const wchar_t* centre;
        const wchar_t* normal;
        const wchar_t* direction;
        const wchar_t* radius;
        const wchar_t* width;
        TKVREntity::DrawType drawType;
        const char* drawn;
    } cases[] = {
        {"width the diameter", L"0 0 0", L"0 0 2", L"0 1 0", L"1.5", L"3", TKVREntity::kDrawAll, "circle"},
        {"a little wider", L"0 0 0", L"0 0 1", L"0 1 0", L"1.5", L"3.000001", TKVREntity::kDrawBody,
         "arc polyline(2) arc polyline(2)"},
        {"no direction, round", L"0 0 0", L"0 0 1", L"", L"1.5", L"3", TKVREntity::kDrawAll, "circle"},
        // No direction across the outline: nothing rather than an outline collapsed onto a line.
        {"no direction", L"0 0 0", L"0 0 1", L"", L"1", L"3", TKVREntity::kDrawAll, ""},
        {"direction along the normal", L"0 0 0", L"0 0 1", L"0 0 -4", L"1", L"3", TKVREntity::kDrawAll, ""},
        {"no normal", L"0 0 0", L"0 0 0", L"0 1 0", L"1.5", L"3", TKVREntity::kDrawAll, ""},
        {"narrower than the diameter", L"0 0 0", L"0 0 1", L"0 1 0", L"1", L"1.9", TKVREntity::kDrawAll, ""},
        {"no radius", L"0 0 0", L"0 0 1", L"0 1 0", L"0", L"3", TKVREntity::kDrawAll, ""},
        {"empty centre text", L"", L"0 0 1", L"0 1 0", L"1", L"3", TKVREntity::kDrawAll, ""},
        {"empty width text", L"0 0 0", L"0 0 1", L"0 1 0", L"1", L"", TKVREntity::kDrawAll, ""},
        {"line extras", L"0 0 0", L"0 0 1", L"0 1 0", L"1", L"3", TKVREntity::kDrawLineExtras, ""},
    };
    for (const auto& c : cases)
    {
        // Each row sets all five texts, so no row depends on the one before it.
        m_line->m_strCenter = c.centre;
        m_line->m_strNormal = c.normal;
        m_line->m_strMajorDirection = c.direction;
        m_line->m_strRadius = c.radius;
        m_line->m_strWidth = c.width;
        EXPECT_EQ(Summary(DrawOf(*m_line, AcGeVector3d(1, 1, 1), false, c.drawType)), c.drawn) << c.name;
    }
    // The last row's radius of 1 is still in place, so a width of 2 equals the diameter and gives
    // a circle.
    m_line->m_strNormal = L"0 0 2";
    m_line->m_strWidth = L"2";
    const GiDisplayList circle = DrawOf(*m_line, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(circle), "circle");
    // The normal was entered with length 2 but is expected back with unit length.
    ExpectVectorNear(circle[0].normal, AcGeVector3d::kZAxis);

    // Unlike m_line, this outline never goes through Add, and it is expected to draw nothing.
    GeomFlatOvalLine loose;
    EXPECT_EQ(Summary(DrawOf(loose, AcGeVector3d::kZAxis)), "");
}

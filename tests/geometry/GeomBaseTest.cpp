// The geometry base: the factory's answer to unknown type codes, the base block of older versions, the view
// mode and boolean role with and without an owner, comparison through filed data and arc tessellation by
// the owner's unit system.
#include "frame/DwgFilingHelpers.h"
#include "frame/DwgTextFiler.h"
#include "geometry/GeomArc.h"
#include "geometry/GeomCircle.h"
#include "ge/AcGeCircArc3d.h"

#include "GeometryTestSupport.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace
{
// Writes geometry records by hand or builds geometries in memory, then checks what reading,
// evaluation, comparison and tessellation make of them. The filing tests put values into a text
// filer in the order the reader takes them, and ReadBack rewinds the filer, reads one geometry and
// hands its ownership to the caller along with the status. A value left out or added would shift
// those after it. The other tests set the fields and the owner directly; the owner is a plain
// pointer to a part on the stack, declared before the geometry that points to it.
std::unique_ptr<GeomBase> ReadBack(DwgTextFiler& filer, Acad::ErrorStatus& status)
{
    filer.seek(0, 0);
    GeomBase* geometry = nullptr;
    status = ReadGeometry(geometry, &filer);
    return std::unique_ptr<GeomBase>(geometry);
}

TEST(GeomBaseTest, UnknownTypeCodesCreateNothingAndFail)
{
    for (const Adesk::UInt16 code : {Adesk::UInt16(0), Adesk::UInt16(46)})
    {
        DwgTextFiler filer;
        WriteDwgUInt16(&filer, code);
        // A second value follows the code, so the record does not simply end there.
        WriteDwgUInt16(&filer, 1);
        Acad::ErrorStatus status = Acad::eOk;
        const std::unique_ptr<GeomBase> read = ReadBack(filer, status);
        EXPECT_NE(status, Acad::eOk) << code;
        EXPECT_EQ(read, nullptr) << code;
    }
}

// A circle record (class version 1) whose base block is of an older version.
TEST(GeomBaseTest, OlderBaseBlocksKeepTheDefaultsOfFieldsTheyLack)
{
    // One version of the base block and the field values expected after reading it; a field the
    // version lacks must show its default.
    struct Case
    {
        Adesk::UInt16 version;
        const wchar_t* viewMode;
        const wchar_t* name;
        const wchar_t* role;
        bool flags;
    };
    // Version 3 files the view mode as the number 2 and must come back as the text "2"; from
    // version 4 on it is text already, so the expression "[V]" survives unevaluated.
    const Case cases[] = {
        {1, L"0", L"", L"0", false},
        {3, L"2", L"", L"0", true},
        {4, L"[V]", L"CenterLines", L"0", true},
        {5, L"[V]", L"CenterLines", L"2", true},
    };
    for (const Case& c : cases)
    {
        DwgTextFiler filer;
        WriteDwgUInt16(&filer, GeomBase::kCircle);
        WriteDwgUInt16(&filer, 1);
        WriteDwgUInt16(&filer, c.version);
        // The writes below mirror the block's growth: flags from version 2, a numeric view mode in
        // version 3 alone, then text view mode and name from 4, and the role from 5.
        if (c.version >= 2)
        {
            WriteDwgBool(&filer, true);
            WriteDwgBool(&filer, true);
        }
        if (c.version == 3)
            WriteDwgUInt8(&filer, 2);
        if (c.version >= 4)
        {
            WriteDwgString(&filer, L"[V]");
            WriteDwgString(&filer, L"CenterLines");
        }
        if (c.version >= 5)
            WriteDwgString(&filer, L"2");
        // The circle's own fields follow the base block. Reading "4" back as the radius shows that
        // the base block took exactly its own values and no more.
        for (const wchar_t* text : {L"1 2 3", L"0 0 1", L"4"})
            WriteDwgString(&filer, text);
        Acad::ErrorStatus status = Acad::eInvalidInput;
        const std::unique_ptr<GeomBase> read = ReadBack(filer, status);
        ASSERT_EQ(status, Acad::eOk) << c.version;
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_bTapExtension, c.flags) << c.version;
        EXPECT_EQ(read->m_bHoleExtension, c.flags) << c.version;
        EXPECT_EQ(read->m_strViewMode, c.viewMode) << c.version;
        EXPECT_EQ(read->m_strName, c.name) << c.version;
        EXPECT_EQ(read->m_strBooleanRole, c.role) << c.version;
        EXPECT_EQ(static_cast<GeomCircle*>(read.get())->m_strRadius, L"4") << c.version;
    }
}

TEST(GeomBaseTest, ViewModeAndBooleanRoleNeedAnOwnerOnlyForExpressions)
{
    TKVREntity part;
    // The expression [V] finds this parameter and yields 2, so [V+1] yields 3.
    part.AddParameter(L"Mode", L"V", L"2", 0, L"Edit", L"Edit", false, false, false, false, L"");
    GeomArc arc;
    const struct
    {
        const wchar_t* text;
        // Result without an owner: a plain number still works, while an expression has nothing to
        // look its names up in and gives 0.
        int loose;
        int owned;
    } cases[] = {{L"3", 3, 3}, {L"", 0, 0}, {L"[V]", 0, 2}, {L"[V+1]", 0, 3}, {L"x", 0, 0}};
    for (const auto& c : cases)
    {
        arc.m_strViewMode = c.text;
        arc.m_strBooleanRole = c.text;
        // The previous round left the part as owner, so it has to be taken off again before the
        // ownerless check.
        arc.m_pOwner = nullptr;
        EXPECT_EQ(arc.GetViewMode(), c.loose) << std::wstring(c.text).c_str();
        EXPECT_EQ(arc.GetBooleanRole(), c.loose) << std::wstring(c.text).c_str();
        arc.m_pOwner = &part;
        EXPECT_EQ(arc.GetViewMode(), c.owned) << std::wstring(c.text).c_str();
        EXPECT_EQ(arc.GetBooleanRole(), c.owned) << std::wstring(c.text).c_str();
    }
}

TEST(GeomBaseTest, DataMatchesOnlyGeometriesOfTheSameType)
{
    GeomArc arc;
    GeomArc other;
    GeomCircle circle;
    // Two separate arcs with default fields match: the data counts, not the identity of the
    // object.
    EXPECT_TRUE(arc.GeometryDataMatches(&other));
    EXPECT_FALSE(arc.GeometryDataMatches(&circle));
    EXPECT_FALSE(arc.GeometryDataMatches(nullptr));
    other.m_strRadius = L"2";
    EXPECT_FALSE(arc.GeometryDataMatches(&other));
}

// Half an inch of arc per step in inch parts, 12.7 in millimetre parts; a start equal to the middle gives
// the middle alone.
TEST(GeomBaseTest, ArcPointsFollowTheOwnersUnitSystem)
{
    const AcGePoint3d start(10.0, 0.0, 0.0);
    const AcGePoint3d middle(10.0 * std::cos(std::numbers::pi / 4.0), 10.0 * std::sin(std::numbers::pi / 4.0),
                             0.0);
    const AcGePoint3d end(0.0, 10.0, 0.0);
    const struct
    {
        bool owned;
        int units;
        // The quarter arc of radius 10 is about 15.71 long: 15.71 / 0.5 rounds up to 32 steps and
        // 33 points, 15.71 / 12.7 to 2 steps and 3 points. Without an owner the inch step applies.
        int points;
    } cases[] = {{false, 0, 33}, {true, 0, 33}, {true, 1, 3}};
    for (const auto& c : cases)
    {
        TKVREntity part;
        part.m_eUnitSystem = c.units;
        GeomArc arc;
        arc.m_pOwner = c.owned ? &part : nullptr;
        AcGePoint3dArray points;
        arc.AppendArcPoints(points, start, middle, end);
        // Stops here on a wrong count, because first() and last() below need a filled array.
        ASSERT_EQ(points.length(), c.points) << c.units;
        ExpectPointNear(points.first(), start, 1e-9);
        ExpectPointNear(points.last(), end, 1e-9);
    }
    GeomArc arc;
    AcGePoint3dArray single;
    arc.AppendArcPoints(single, middle, middle, end);
    ASSERT_EQ(single.length(), 1);
    ExpectPointNear(single.first(), middle);

    // The arc form over a clockwise arc (normal -Z) of 270 degrees.
    AcGePoint3dArray turned;
    // Centre (1, 1), radius 2: the arc starts at (3, 1) and, turning clockwise by 270 degrees,
    // ends at (1, 3).
    const AcGeCircArc3d clockwise(AcGePoint3d(1.0, 1.0, 0.0), -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                  2.0, 0.0, 1.5 * std::numbers::pi);
    arc.AppendArcPoints(turned, clockwise);
    // The length is about 9.42, which gives 19 steps of at most 0.5 and so 20 points.
    EXPECT_EQ(turned.length(), int(std::ceil(2.0 * 1.5 * std::numbers::pi / 0.5)) + 1);
    ExpectPointNear(turned.first(), clockwise.startPoint());
    ExpectPointNear(turned.last(), clockwise.endPoint());
    // Clockwise seen from +Z: the first step goes down from (3, 1).
    EXPECT_LT(turned[1].y, 1.0);
    for (const AcGePoint3d& point : turned)
        EXPECT_NEAR(point.distanceTo(AcGePoint3d(1.0, 1.0, 0.0)), 2.0, 1e-9);
}
} // namespace

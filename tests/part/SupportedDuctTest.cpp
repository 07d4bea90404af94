// A duct with a tap cut into it, wrap and lining, and a trapeze hanger under it: each of the four is drawn
// in plan and in 3D.
#include "connectivity/Connector.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "geometry/GeomHanger.h"
#include "geometry/rectangular/GeomBox.h"
#include "gi/GiRecordingDraw.h"
#include "settings/InsulationDetails.h"
#include "support/BlockAppend.h"
#include "support/DisplayedKeys.h"

#include "PartTestSupport.h"
#include "document/DocData.h"
#include "connectivity/EntitySystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace
{
// The location and the two directions are text in the part's own coordinates, so they turn with
// the part when SetRawXform places it. Up defaults to the part's Z, which all four connectors here
// use.
Connector* NewConnector(const wchar_t* name, const wchar_t* type, const wchar_t* location, const wchar_t* out,
                        const wchar_t* up = L"0 0 1")
{
    auto* connector = new Connector();
    connector->m_strName = name;
    connector->m_strType = type;
    connector->m_strLocation = location;
    connector->m_strOutVector = out;
    connector->m_strUpVector = up;
    return connector;
}

// Start and end get the same size, so the box is straight. It is centred on its axis: axis "20 0
// 0", width 10 and depth 6 fill x 0 to 20, y -5 to 5 and z -3 to 3.
GeomBox* Box(const wchar_t* axis, const wchar_t* width, const wchar_t* depth)
{
    auto* box = new GeomBox();
    box->m_strAxis = axis;
    box->m_strStartWidth = box->m_strEndWidth = width;
    box->m_strStartDepth = box->m_strEndDepth = depth;
    return box;
}

GeomExtrusion* Bar(double size)
{
    auto* bar = new GeomExtrusion();
    // A square in the YZ plane with one corner at the origin, closed by repeating the first point.
    // Size 0.5 gives "0 0 0,0 0.5 0,0 0.5 0.5,0 0 0.5,0 0 0".
    bar->m_strProfile.Format(L"0 0 0,0 %g 0,0 %g %g,0 0 %g,0 0 0", size, size, size, size);
    // The length is an expression in L, not a number, so the same helper serves for the rods and
    // the trapeze.
    bar->m_strLength = L"[L]";
    return bar;
}

void Text(TKVREntity& part, const wchar_t* name, const wchar_t* value)
{
    part.AddParameter(name, L"", value, Parameter::kUntypedText, L"", L"", false, false, false, false, L"");
}

// Whether a polyline runs along the duct's side at this distance from its axis.
bool RunsAlongSideAt(const GiDisplayList& list, double y)
{
    // Taking |y| lets either side of the duct match, while comparing the signed y of both ends
    // rejects a segment that crosses from one side to the other. The segment must also be more
    // than 10 long in x, which rules out short pieces. Writing the bound as i + 1 keeps an empty
    // point list from wrapping the unsigned size.
    for (const GiDisplayItem* line : list.ofType(GiPrimitive::kPolyline))
    {
        const auto points = line->worldPoints();
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            if (std::fabs(std::fabs(points[i].y) - y) < 1e-6 &&
                std::fabs(points[i + 1].y - points[i].y) < 1e-6 &&
                std::fabs(points[i + 1].x - points[i].x) > 10.0)
                return true;
    }
    return false;
}
} // namespace

// The sizes are chosen so that each feature has a coordinate of its own: wrap at y = 7, lining at
// y = 4, and an edge of the opening at x = 12.
class SupportedDuctTest : public PartDrawingFixture
{
protected:
    // A duct 20 long, 10 wide and 6 deep along X; a 4 x 4 tap on its top at x = 10; a hanger at x = 5.
    void SetUp() override
    {
        // The base makes m_database the working database and registers the classes, so it has to
        // run before any part is created.
        PartDrawingFixture::SetUp();
        TKVRDrawingSettings* settings = Data().GetDrawingSettings();
        // The duct names these records in its Wrap and Lining parameters, so the names must match
        // exactly. With a half width of 5, the wrap's outside lies at 5 + 2 = 7 and the lining's
        // inside at 5 - 1 = 4.
        for (const auto& [id, name, thickness] :
             {std::tuple{L"I1", L"Wrap 2", 2.0}, std::tuple{L"I2", L"Lining 1", 1.0}})
        {
            InsulationDetails* record = settings->GetInsulationDetails(id, true);
            record->m_strName = name;
            record->m_dNumber3 = thickness;
        }

        auto* duct = new TKVREntity();
        duct->m_strLibrary = L"Rectangular";
        duct->AddGeometry(Box(L"20 0 0", L"10", L"6"));
        duct->AddConnector(NewConnector(L"1", L"Rectangular", L"0 0 0", L"-1 0 0"));
        duct->AddConnector(NewConnector(L"2", L"Rectangular", L"20 0 0", L"1 0 0"));
        for (const auto& [name, value] :
             {std::pair{L"Wrap", L"Wrap 2"}, std::pair{L"Display Wrap", L"Yes"},
              std::pair{L"Lining", L"Lining 1"}, std::pair{L"Display Lining", L"Yes"}})
            Text(*duct, name, value);
        m_duct = AppendToBlock(m_database, ACDB_MODEL_SPACE, duct);

        auto* tap = new TKVREntity();
        GeomBox* body = Box(L"4 0 0", L"4", L"4");
        body->m_bTapExtension = body->m_bHoleExtension = true;
        tap->AddGeometry(body);
        tap->AddConnector(NewConnector(L"1", L"RectangularTap", L"0 0 0", L"-1 0 0"));
        AcGeMatrix3d onTop;
        // The tap's X points up from the top face at z = 3 and its Z points along -X, which keeps
        // the axes right-handed. Its 4 x 4 section therefore covers x 8 to 12 and y -2 to 2.
        onTop.setCoordSystem(AcGePoint3d(10, 0, 3), AcGeVector3d::kZAxis, AcGeVector3d::kYAxis,
                             -AcGeVector3d::kXAxis);
        tap->SetRawXform(onTop, false);
        m_tap = AppendToBlock(m_database, ACDB_MODEL_SPACE, tap);

        auto* hangerPart = new TKVREntity();
        auto* hanger = new GeomHanger();
        hanger->m_strRodName = L"Rod";
        hanger->m_strLowerAttachmentName = L"Trapeze";
        hanger->m_strRod1Offset = hanger->m_strRod2Offset = L"1";
        hanger->m_rodList.append(Bar(0.5));
        hanger->m_rodMap[L"W"] = Symbol(L"0.5", 0.5);
        hanger->m_lowerAttachmentList.append(Bar(1.0));
        // These are in the hanger's coordinates. The placement below turns its X to world Y, so
        // they land at (5, 5, -3) and (5, -5, -3), on the duct's two bottom edges.
        hanger->m_translations.append(AcGeVector3d(5, 0, -3));
        hanger->m_translations.append(AcGeVector3d(-5, 0, -3));
        hangerPart->AddGeometry(hanger);
        hangerPart->AddParameter(L"Hanger Length", L"HL", L"20", 1, L"", L"", false, false, false, false,
                                 L"");
        hangerPart->AddConnector(NewConnector(L"1", L"Hanger", L"0 0 0", L"-1 0 0"));
        AcGeMatrix3d across;
        across.setCoordSystem(AcGePoint3d(5, 0, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                              AcGeVector3d::kZAxis);
        hangerPart->SetRawXform(across, false);
        m_hanger = AppendToBlock(m_database, ACDB_MODEL_SPACE, hangerPart);
    }

    GiDisplayList Record(const AcDbObjectId& id, const AcGeVector3d& viewDir)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        return RecordDrawable(part.object(), viewDir);
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it is in force for the
    // whole test.
    DisplayedKeys m_keys{{L"DuctWrap", L"DuctLining"}};
    AcDbObjectId m_duct;
    AcDbObjectId m_tap;
    AcDbObjectId m_hanger;
};

TEST_F(SupportedDuctTest, HoleTapInsulationAndHangerInPlanAndIn3D)
{
    {
        // The inner scope closes the hanger again before it is opened for drawing below.
        AcDbObjectPointer<TKVREntity> hanger(m_hanger, AcDb::kForRead);
        AcDbObjectId host;
        ASSERT_TRUE(
            DocData::GetDocData(&m_database)->GetEntitySystem()->GetEntityForHanger(hanger.object(), host));
        EXPECT_EQ(host, m_duct);
    }

    // Plan: the duct's section outline with its wrap (7 out) and lining (4 out) along its sides; the tap seen
    // along its axis as its own outline; the hanger's rods as circles.
    const GiDisplayList planDuct = Record(m_duct, AcGeVector3d::kZAxis);
    EXPECT_TRUE(RunsAlongSideAt(planDuct, 7.0)) << "wrap\n" << planDuct.describe();
    EXPECT_TRUE(RunsAlongSideAt(planDuct, 4.0)) << "lining";
    EXPECT_EQ(planDuct.count(GiPrimitive::kShell), 0u);
    EXPECT_FALSE(Record(m_tap, AcGeVector3d::kZAxis).empty());
    // Circles and polygons are added together, so either form counts for a rod.
    EXPECT_GE(Record(m_hanger, AcGeVector3d::kZAxis).count(GiPrimitive::kCircle) +
                  Record(m_hanger, AcGeVector3d::kZAxis).count(GiPrimitive::kPolygon),
              2u);

    // 3D: the duct's body with the tap's opening and its lining, the tap outside the duct, two rods and the
    // trapeze.
    const AcGeVector3d iso(1, 1, 1);
    const GiDisplayList duct3d = Record(m_duct, iso);
    // This must be an ASSERT, because the loop below indexes the first shell.
    ASSERT_EQ(duct3d.count(GiPrimitive::kShell), 1u);
    bool opening = false;
    // The duct's own corners lie only at x = 0 and x = 20, so a top face vertex at x = 10 + 4 / 2
    // = 12 can come only from the opening.
    for (const AcGePoint3d& p : duct3d.ofType(GiPrimitive::kShell)[0]->worldPoints())
        opening = opening || (std::fabs(p.z - 3) < 1e-9 && std::fabs(p.x - 12) < 1e-9);
    EXPECT_TRUE(opening);
    EXPECT_GT(duct3d.count(GiPrimitive::kPolyline), 0u) << "lining";
    EXPECT_EQ(Record(m_tap, iso).count(GiPrimitive::kShell), 1u);
    EXPECT_EQ(Record(m_hanger, iso).count(GiPrimitive::kShell), 3u);
}

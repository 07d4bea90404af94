// Placing taps and hangers on host parts: the nearest location in the view wins (the earlier of equals),
// never on the tap itself; the tap is laid onto the host's frame, takes its size from the host's face and
// turns with the duct's flow; a hanger keeps the host's rods in its hanger geometry. Hosts made of primitives
// (a face-set box, a surface answering hanger queries) and the straight rectangular duct.
#include "capture/CaptureTestSupport.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "geometry/GeomHanger.h"
#include "geometry/rectangular/GeomBox.h"
#include "part/PartTestSupport.h"
#include "part/TKVREntity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kTolerance = 1e-9;

// A run's underside at z = -1 answering hanger queries with two rods 3 to either side, as a hanger-taking
// fitting does.
class RodSurface : public GeomBase
{
public:
    bool FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d&, const bool&,
                                   AcGeMatrix3d& placement, AcArray<AcGeVector3d>& rods,
                                   double& distance) const override
    {
        const AcGePoint3d origin(pick.x, 0, -1);
        placement.setCoordSystem(origin, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
        rods.append(AcGeVector3d(3, 0, 0));
        rods.append(AcGeVector3d(-3, 0, 0));
        distance = pick.distanceTo(origin);
        return true;
    }
};

void Add(TKVREntity& part, const wchar_t* name, const wchar_t* value, const wchar_t* symbol = L"")
{
    ASSERT_TRUE(part.AddParameter(name, symbol, value, 0, L"", L"", false, false, false, false, L""));
}

Connector* NewConnector(const wchar_t* name, const wchar_t* type, const wchar_t* location, const wchar_t* out)
{
    auto* connector = new Connector();
    connector->m_strName = name;
    connector->m_strType = type;
    connector->m_strLocation = location;
    connector->m_strOutVector = out;
    return connector;
}

AcGeVector3d Axis(const TKVREntity& part, int index)
{
    AcGePoint3d origin;
    AcGeVector3d axes[3];
    part.WcsXform().getCoordSystem(origin, axes[0], axes[1], axes[2]);
    return axes[index].normal();
}

class PlacementTest : public PartDrawingFixture
{
protected:
    AcDbObjectId Append(AcDbEntity* entity) { return AppendToModelSpace(entity); }

    // A box duct of primitives: 10 long, 2 wide, 2 deep, its top at z = 1, starting at x0.
    AcDbObjectId AddBoxDuct(double x0)
    {
        auto* duct = new TKVREntity();
        duct->m_strLibrary = L"Round";
        duct->m_strPart = L"Full";
        duct->AddGeometry(NewBoxFaceSet(AcGePoint3d(x0, -1, -1), AcGeVector3d(10, 2, 2)));
        Add(*duct, L"A", L"2");
        Add(*duct, L"Depth", L"1.5", L"B");
        Add(*duct, L"Flow Direction", L"Forward");
        return Append(duct);
    }

    // The straight rectangular duct, 60 long, 20 wide and 10 deep, along X from the origin (a metric duct of
    // these inches: 1524 long, 508 wide and 254 deep).
    AcDbObjectId AddStraightDuct(int units = TKVRDrawingSettings::kInches)
    {
        const bool metric = units == TKVRDrawingSettings::kMillimetres;
        auto* duct = new TKVREntity();
        duct->m_eUnitSystem = units;
        duct->m_strLibrary = L"Rectangular";
        duct->m_strPart = L"Straight";
        Add(*duct, L"A", metric ? L"508" : L"20", L"A");
        Add(*duct, L"B", metric ? L"254" : L"10", L"B");
        Add(*duct, L"Length", metric ? L"1524" : L"60", L"L");
        auto* box = new GeomBox();
        box->m_strAxis = L"[L] 0 0";
        box->m_strStartWidth = box->m_strEndWidth = L"[A]";
        box->m_strStartDepth = box->m_strEndDepth = L"[B]";
        duct->AddGeometry(box);
        duct->AddConnector(NewConnector(L"1", L"Rectangular", L"0 0 0", L"-1 0 0"));
        duct->AddConnector(NewConnector(L"2", L"Rectangular", L"[L] 0 0", L"1 0 0"));
        return Append(duct);
    }

    static TKVREntity* NewTap(const wchar_t* name = L"Round Tap")
    {
        auto* tap = new TKVREntity();
        tap->m_strLibrary = L"Round";
        tap->m_strPart = name;
        tap->AddConnector(NewConnector(L"1", L"RoundTap", L"0 0 0", L"-1 0 0"));
        Add(*tap, L"Tap Size", L"1", L"TS");
        tap->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(100, 100, 100)), false);
        return tap;
    }

    static TKVREntity* NewHanger()
    {
        auto* hanger = new TKVREntity();
        hanger->m_strLibrary = L"Hangers";
        hanger->m_strPart = L"Trapeze";
        hanger->AddGeometry(new GeomHanger());
        hanger->AddConnector(NewConnector(L"1", L"Hanger", L"0 0 0", L"-1 0 0"));
        return hanger;
    }

    EntitySystem& Graph() { return *Data().GetEntitySystem(); }

    bool PlaceTap(const AcDbObjectId& tap, const AcGePoint3d& pick, const AcDbObjectIdArray* candidates,
                  AcDbObjectId& host, bool inherit = false)
    {
        AcDbObjectPointer<TKVREntity> part(tap, AcDb::kForWrite);
        return Graph().SnapTapEntityToClosestLocationInDrawing(
            part.object(), host, pick, AcGeVector3d::kZAxis, inherit, candidates, TKVREntity::kUpperSide);
    }
};
} // namespace

// The location nearest the pick in the view wins; of equally near ones the earlier candidate. The tap lies on
// the host's top face with its X axis out of the face.
TEST_F(PlacementTest, TheNearestHostInTheViewWins)
{
    const AcDbObjectId first = AddBoxDuct(0);
    const AcDbObjectId second = AddBoxDuct(20);
    const AcDbObjectId tap = Append(NewTap());
    AcDbObjectId host;
    EXPECT_TRUE(PlaceTap(tap, AcGePoint3d(8, 0.5, 50), nullptr, host));
    EXPECT_EQ(host, first);
    {
        AcDbObjectPointer<TKVREntity> placed(tap, AcDb::kForRead);
        const AcGePoint3d at = placed->WcsLocation();
        const AcGeVector3d x = Axis(*placed, 0);
        EXPECT_TRUE(at.isEqualTo(AcGePoint3d(8, 0.5, 1))) << at.x << " " << at.y << " " << at.z;
        EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kZAxis)) << x.x << " " << x.y << " " << x.z;
    }
    AcDbObjectIdArray forward, backward;
    forward.append(first);
    forward.append(second);
    backward.append(second);
    backward.append(first);
    EXPECT_TRUE(PlaceTap(tap, AcGePoint3d(15, 0, 50), &forward, host));
    EXPECT_EQ(host, first);
    EXPECT_TRUE(PlaceTap(tap, AcGePoint3d(15, 0, 50), &backward, host));
    EXPECT_EQ(host, second);
}

// A tap is never placed on itself; without candidates nothing is found.
TEST_F(PlacementTest, NeverOnItselfNorWithoutCandidates)
{
    TKVREntity* made = NewTap();
    made->AddGeometry(NewBoxFaceSet(AcGePoint3d(-1, -1, -1), AcGeVector3d(2, 2, 2)));
    const AcDbObjectId tap = Append(made);
    AcDbObjectIdArray itself, none;
    itself.append(tap);
    AcDbObjectId host;
    EXPECT_FALSE(PlaceTap(tap, AcGePoint3d::kOrigin, &itself, host));
    EXPECT_FALSE(PlaceTap(tap, AcGePoint3d::kOrigin, &none, host));
    EXPECT_TRUE(host.isNull());
    EXPECT_FALSE(Graph().SnapTapEntityToClosestLocationInDrawing(
        nullptr, host, AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, false, nullptr, TKVREntity::kNearestSide));
}

// Standing on the top face (its X along the host's Z) the tap takes the host's "A"; on a side face the host
// parameter whose symbol is "B".
TEST_F(PlacementTest, TapSizeFromTheFaceItStandsOn)
{
    AddBoxDuct(0);
    const AcDbObjectId tap = Append(NewTap());
    AcDbObjectId host;
    ASSERT_TRUE(PlaceTap(tap, AcGePoint3d(5, 0, 50), nullptr, host, true));
    {
        AcDbObjectPointer<TKVREntity> placed(tap, AcDb::kForRead);
        EXPECT_EQ(placed->GetParameterNamed(L"Tap Size")->ValueAsDouble(), 2.0);
    }
    {
        AcDbObjectPointer<TKVREntity> part(tap, AcDb::kForWrite);
        ASSERT_TRUE(Graph().SnapTapEntityToClosestLocationInDrawing(part.object(), host, AcGePoint3d(5, 9, 0),
                                                                    AcGeVector3d::kXAxis, true, nullptr,
                                                                    TKVREntity::kNearestSide));
        EXPECT_TRUE(Axis(*part, 0).isEqualTo(AcGeVector3d::kYAxis));
        EXPECT_EQ(part->GetParameterNamed(L"Tap Size")->ValueAsDouble(), 1.5);
    }
}

// An angled tap leans with the flow: one flowing forward whose Y axis points along the duct's flow is turned
// half round about its X axis; at 90 degrees it is never turned. A two-sized tap puts its larger side
// downstream.
TEST_F(PlacementTest, TapsTurnWithTheDuctsFlow)
{
    const AcDbObjectId duct = AddBoxDuct(0);
    const struct
    {
        const wchar_t* name;
        std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> parameters;
        bool turned;
    } cases[] = {
        {L"Round Tap", {{L"Angle", L"45"}, {L"Flow Direction", L"Forward"}}, true},
        {L"Round Tap", {{L"Angle", L"90"}, {L"Flow Direction", L"Forward"}}, false},
        {L"Round Tap", {{L"Angle", L"45"}, {L"Flow Direction", L"Reverse"}}, false},
        {L"Combination Saddle Tap", {{L"Flow Direction", L"Forward"}}, true},
        {L"HET Tap", {{L"A", L"8"}, {L"C", L"6"}, {L"Flow Direction", L"Forward"}}, true},
        {L"HET Tap", {{L"A", L"6"}, {L"C", L"8"}, {L"Flow Direction", L"Forward"}}, false},
        {L"Shoe Tap", {{L"A", L"6"}, {L"Flow Direction", L"Forward"}}, false}, // no "C"
        {L"Grille Tap", {{L"Flow Direction", L"Forward"}}, false},
    };
    for (const auto& c : cases)
    {
        PartPtr tap(NewTap(c.name));
        for (const auto& [name, value] : c.parameters)
            Add(*tap, name, value);
        // Standing on the top with its Y axis along the duct.
        tap->SetRawXform(AcGeMatrix3d().setCoordSystem(AcGePoint3d(5, 0, 1), AcGeVector3d::kZAxis,
                                                       AcGeVector3d::kXAxis, AcGeVector3d::kYAxis),
                         false);
        Graph().AlignTapToDuctFlowDir(tap.get(), duct);
        EXPECT_TRUE(Axis(*tap, 1).isEqualTo(c.turned ? -AcGeVector3d::kXAxis : AcGeVector3d::kXAxis))
            << c.name;
        EXPECT_TRUE(Axis(*tap, 0).isEqualTo(AcGeVector3d::kZAxis)) << c.name;
    }
}

// A hanger lies on the host's hanger frame and its hanger geometry keeps the host's rods, also when the
// caller asks for none; given an array, the caller gets them too.
TEST_F(PlacementTest, AHangerKeepsTheHostsRods)
{
    auto* run = new TKVREntity();
    run->AddGeometry(new RodSurface());
    const AcDbObjectId host = Append(run);
    const AcDbObjectId hanger = Append(NewHanger());
    AcDbObjectPointer<TKVREntity> part(hanger, AcDb::kForWrite);
    AcDbObjectId found;
    ASSERT_TRUE(Graph().SnapHangerEntityToClosestLocationInDrawing(
        part.object(), found, AcGePoint3d(4, 0, 9), AcGeVector3d::kZAxis, false, nullptr, nullptr));
    EXPECT_EQ(found, host);
    EXPECT_TRUE(part->WcsLocation().isEqualTo(AcGePoint3d(4, 0, -1)));
    const auto* geometry = static_cast<const GeomHanger*>(part->Geometries()[0]);
    ASSERT_EQ(geometry->m_translations.length(), 2);
    EXPECT_TRUE(geometry->m_translations[0].isEqualTo(AcGeVector3d(3, 0, 0)));
    AcGeVector3dArray rods;
    ASSERT_TRUE(Graph().SnapHangerEntityToClosestLocationInDrawing(
        part.object(), found, AcGePoint3d(6, 0, 9), AcGeVector3d::kZAxis, false, nullptr, &rods));
    EXPECT_EQ(rods.length(), 2);
}

// On the straight rectangular duct: a tap on the middle of the top face at the pick's station, a hanger under
// the duct's axis with a rod beyond each side.
TEST_F(PlacementTest, TapAndHangerOnTheStraightDuct)
{
    const AcDbObjectId duct = AddStraightDuct();
    const AcDbObjectId tap = Append(NewTap());
    AcDbObjectId host;
    {
        AcDbObjectPointer<TKVREntity> part(tap, AcDb::kForWrite);
        ASSERT_TRUE(Graph().SnapTapEntityToClosestLocationInDrawing(
            part.object(), host, AcGePoint3d(30, 2, 40), AcGeVector3d::kZAxis, false, nullptr,
            TKVREntity::kUpperSide));
        EXPECT_EQ(host, duct);
        const AcGePoint3d at = part->WcsLocation();
        EXPECT_TRUE(at.isEqualTo(AcGePoint3d(30, 0, 5))) << at.x << " " << at.y << " " << at.z;
        EXPECT_TRUE(Axis(*part, 0).isEqualTo(AcGeVector3d::kZAxis));
    }
    const AcDbObjectId hanger = Append(NewHanger());
    AcDbObjectPointer<TKVREntity> part(hanger, AcDb::kForWrite);
    ASSERT_TRUE(Graph().SnapHangerEntityToClosestLocationInDrawing(
        part.object(), host, AcGePoint3d(20, 3, 40), AcGeVector3d::kZAxis, false, nullptr, nullptr));
    EXPECT_EQ(host, duct);
    const AcGePoint3d at = part->WcsLocation();
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(20, 0, 0))) << at.x << " " << at.y << " " << at.z;
    const auto* geometry = static_cast<const GeomHanger*>(part->Geometries()[0]);
    ASSERT_EQ(geometry->m_translations.length(), 2);
    EXPECT_NEAR(std::fabs(geometry->m_translations[0].x), 10.0, kTolerance);
}

// Parts of the other unit system: the duct answers its rods in the drawing's units and the hanger keeps them
// in its own, 10 inches (254 mm) to either side of a duct 20 inches wide; a tap takes the duct's width in its
// own units.
TEST_F(PlacementTest, RodsAndTapSizeAreTakenIntoTheirPartsUnits)
{
    constexpr int kInches = TKVRDrawingSettings::kInches;
    constexpr int kMillimetres = TKVRDrawingSettings::kMillimetres;
    const struct
    {
        TKVRDrawingSettings::UnitSystem drawing;
        int duct;
        int placed;
        double inDrawing; // an inch in drawing units
        double rod;       // in the placed part's units
    } cases[] = {
        {TKVRDrawingSettings::kMillimetres, kInches, kMillimetres, 25.4, 254.0},
        {TKVRDrawingSettings::kInches, kMillimetres, kInches, 1.0, 10.0},
        {TKVRDrawingSettings::kInches, kInches, kMillimetres, 1.0, 254.0},
    };
    for (const auto& c : cases)
    {
        Graph().RemoveAll();
        Data().GetDrawingSettings()->m_eUnitSystem = c.drawing;
        const AcDbObjectId duct = AddStraightDuct(c.duct);
        TKVREntity* made = NewHanger();
        made->m_eUnitSystem = c.placed;
        const AcDbObjectId hanger = Append(made);
        AcDbObjectId host;
        {
            AcDbObjectPointer<TKVREntity> part(hanger, AcDb::kForWrite);
            AcDbObjectIdArray only;
            only.append(duct);
            ASSERT_TRUE(Graph().SnapHangerEntityToClosestLocationInDrawing(
                part.object(), host, AcGePoint3d(20, 3, 40) * c.inDrawing, AcGeVector3d::kZAxis, false, &only,
                nullptr));
            EXPECT_EQ(host, duct);
            const auto* geometry = static_cast<const GeomHanger*>(part->Geometries()[0]);
            ASSERT_EQ(geometry->m_translations.length(), 2);
            EXPECT_NEAR(std::fabs(geometry->m_translations[0].x), c.rod, kTolerance) << int(c.drawing);
            EXPECT_NEAR(std::fabs(geometry->m_translations[1].x), c.rod, kTolerance) << int(c.drawing);
        }
        TKVREntity* tapPart = NewTap();
        tapPart->m_eUnitSystem = c.placed;
        const AcDbObjectId tap = Append(tapPart);
        AcDbObjectIdArray only;
        only.append(duct);
        ASSERT_TRUE(PlaceTap(tap, AcGePoint3d(30, 2, 40) * c.inDrawing, &only, host, true));
        AcDbObjectPointer<TKVREntity> placed(tap, AcDb::kForRead);
        EXPECT_NEAR(placed->GetParameterNamed(L"Tap Size")->ValueAsDouble(), 2 * c.rod, kTolerance)
            << int(c.drawing);
    }
}

// Of three rods a trapeze takes the two outer ones, a full band (and an unnamed attachment) the first; any
// other count none.
TEST(HangerTranslations, TakenOverByCount)
{
    AcArray<AcGeVector3d> three;
    three.append(AcGeVector3d(0, 0, -1));
    three.append(AcGeVector3d(5, 0, -1));
    three.append(AcGeVector3d(-5, 0, -1));
    const struct
    {
        const wchar_t* attachment;
        int given;
        int kept;
        double firstX;
    } cases[] = {{L"Trapeze Bar", 3, 2, 5}, {L"FullBand Clamp", 3, 1, 0}, {L"", 3, 1, 0},
                 {L"Trapeze Bar", 2, 2, 0}, {L"Trapeze Bar", 1, 1, 0},    {L"Trapeze Bar", 0, 0, 0}};
    for (const auto& c : cases)
    {
        GeomHanger hanger;
        hanger.m_strLowerAttachmentName = c.attachment;
        AcArray<AcGeVector3d> given;
        for (int i = 0; i < c.given; ++i)
            given.append(three[i]);
        hanger.SetHangerTranslations(given, AcDbObjectId::kNull);
        ASSERT_EQ(hanger.m_translations.length(), c.kept) << c.attachment << " " << c.given;
        EXPECT_EQ(c.kept > 0 ? hanger.m_translations[0].x : 0.0, c.firstX) << c.attachment << " " << c.given;
    }
    GeomHanger hanger;
    AcArray<AcGeVector3d> four = three;
    four.append(AcGeVector3d(1, 1, 1));
    hanger.SetHangerTranslations(four, AcDbObjectId::kNull);
    EXPECT_TRUE(hanger.m_translations.isEmpty());
}

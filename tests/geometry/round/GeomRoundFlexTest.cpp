// The flexible round duct: the tube's ring counts and twist, the plan's wave and closed side lines, the
// contexts that change what is drawn, the guards, the spline each copy owns, and the hanger on its centre
// line.
#include "geometry/round/GeomRoundFlex.h"

#include "connectivity/Connector.h"
#include "db/AcDbSpline.h"
#include "geometry/round/RoundFitting.h"
#include "rx/AcRxClass.h"

#include "RoundTestSupport.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <utility>

namespace
{
// A viewport context answering a run-time class of the test's choosing.
class NamedDraw : public ClasslessDraw
{
public:
    NamedDraw(AcGiViewportDraw& inner, AcRxClass* cls) : ClasslessDraw(inner), m_class(cls) {}
    AcRxClass* isA() const override { return m_class; }

private:
    AcRxClass* m_class;
};

AcRxClass* IfcBodyCaptureClass()
{
    static AcRxClass* const cls = newAcRxClass(L"TKVRIfcBodyViewportDraw", L"AcGiViewportDraw");
    return cls;
}

class GeomRoundFlexTest : public FittingTest
{
protected:
    GeomRoundFlexTest()
    {
        m_flex = Add(new GeomRoundFlex());
        // Ten long along +X, diameter 6: six segments in 3D, four waves in plan.
        m_flex->m_strFitPoints = L"0 0 0,10 0 0";
        m_flex->m_strStartTangent = m_flex->m_strEndTangent = L"1 0 0";
        AddConnector(L"1", L"-1 0 0");
        AddConnector(L"2", L"1 0 0");
    }

    void AddConnector(const wchar_t* name, const wchar_t* out)
    {
        auto* connector = new Connector();
        connector->m_strName = name;
        connector->m_strOutVector = out;
        m_part->AddConnector(connector);
    }

    GiDisplayList DrawIn(AcRxClass* cls, const AcGeVector3d& viewDir) const
    {
        GiDisplayList list;
        GiRecordingDraw recorder(list);
        NamedDraw draw(recorder.viewportDraw(), cls);
        m_flex->Draw(&draw, 1, viewDir, false, false, TKVREntity::kDrawAll);
        return list;
    }

    struct Hanger
    {
        bool found = false;
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> offsets;
        double distance = 0.0;
    };

    Hanger HangerAt(const AcGePoint3d& pick, const AcGeVector3d& viewDir) const
    {
        Hanger h;
        h.found = m_flex->FindNearestHangerLocation(pick, viewDir, false, h.frame, h.offsets, h.distance);
        return h;
    }

    GeomRoundFlex* m_flex = nullptr;
};
} // namespace

TEST_F(GeomRoundFlexTest, TubeOfTwistedRingsOneThirdOfADiameterApart)
{
    const GiDisplayList list = DrawOf(*m_flex, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(list), "shell(252,1080,864)");
    const GiDisplayItem& shell = list[0];
    // Ring edges shown, generators hidden, no quarter lines.
    for (std::size_t byte = 0; byte < shell.edgeVisibility.size(); ++byte)
        EXPECT_EQ(shell.edgeVisibility[byte], byte % 2 == 0 ? 1 : 0) << byte;
    EXPECT_EQ((std::vector<Adesk::Int32>(shell.faceList.begin() + 5, shell.faceList.begin() + 10)),
              (std::vector<Adesk::Int32>{4, 1, 2, 38, 37}));
    // Stations at every 10 / 6 on the radius 3; each ring turned a ring step (10 degrees) further,
    // right-handed about the centre line, its points a ring step apart.
    const AcGeVector3d first = shell.points[0] - AcGePoint3d::kOrigin;
    for (int ring = 0; ring <= 6; ++ring)
    {
        const AcGePoint3d centre(10.0 * ring / 6, 0, 0);
        const AcGeVector3d start = shell.points[36 * ring] - centre;
        EXPECT_NEAR(start.length(), 3.0, 1e-9) << ring;
        EXPECT_NEAR(start.x, 0.0, 1e-9) << ring;
        EXPECT_NEAR(first.angleTo(start, AcGeVector3d::kXAxis), ring * RoundFitting::kRingStep, 1e-9) << ring;
        const AcGeVector3d next = shell.points[36 * ring + 1] - centre;
        EXPECT_NEAR(start.angleTo(next, AcGeVector3d::kXAxis), RoundFitting::kRingStep, 1e-9) << ring;
    }
}

TEST_F(GeomRoundFlexTest, PlanWaveAndSideLinesClosedAtBothEnds)
{
    for (const AcGeVector3d& viewDir : {AcGeVector3d::kZAxis, -AcGeVector3d::kZAxis})
    {
        const GiDisplayList list = DrawOf(*m_flex, viewDir);
        ASSERT_EQ(Summary(list), "polyline(73) polyline(6) polyline(6)");
        // Four waves of 2.5, 18 points each, swinging to the left side first; then the curve's end.
        const std::vector<AcGePoint3d>& wave = list[0].points;
        const double sub = 2.5 / 18;
        for (int i : {0, 1, 9, 20, 45})
        {
            const double swing = 3.0 * std::sin(2.0 * std::numbers::pi * (i % 18) / 18);
            ExpectPointNear(wave[i], AcGePoint3d(i * sub, swing, 0), 1e-6);
        }
        ExpectPointNear(wave[72], AcGePoint3d(10, 0, 0), 1e-9);
        // Left line at +3 from start to end, then across to the right's end; right line from the left's
        // start across, then along -3.
        const std::vector<AcGePoint3d>& left = list[1].points;
        const std::vector<AcGePoint3d>& right = list[2].points;
        for (int i = 0; i < 5; ++i)
        {
            ExpectPointNear(left[i], AcGePoint3d(2.5 * i, 3, 0), 1e-6);
            ExpectPointNear(right[i + 1], AcGePoint3d(2.5 * i, -3, 0), 1e-6);
        }
        ExpectPointNear(left[5], AcGePoint3d(10, -3, 0), 1e-6);
        ExpectPointNear(right[0], AcGePoint3d(0, 3, 0), 1e-6);
    }
    // Hidden or shaded, a plan view draws the tube.
    EXPECT_EQ(Summary(DrawOf(*m_flex, AcGeVector3d::kZAxis, true)), "shell(252,1080,864)");
}

TEST_F(GeomRoundFlexTest, ContextsThatChangeWhatIsDrawn)
{
    // The host's own viewport-draw class draws the side lines in plan but no wave.
    EXPECT_EQ(Summary(DrawIn(AcGiViewportDraw::desc(), AcGeVector3d::kZAxis)), "polyline(6) polyline(6)");
    // A capture context without a class draws the wave too.
    EXPECT_EQ(Summary(DrawIn(nullptr, AcGeVector3d::kZAxis)), "polyline(73) polyline(6) polyline(6)");

    // The product's body capture gets the centre line after the shell, stepping back along the end out
    // vectors: 0.1 and 0.2 back into the hose from the start, 0.2 and 0.1 back to the end.
    const GiDisplayList ifc = DrawIn(IfcBodyCaptureClass(), AcGeVector3d::kXAxis);
    ASSERT_EQ(Summary(ifc), "shell(252,1080,864) polygon(11)");
    const std::vector<AcGePoint3d>& centre = ifc[1].points;
    const double expectedX[] = {0, 0.1, 0.2, 10.0 / 6, 20.0 / 6, 5, 40.0 / 6, 50.0 / 6, 9.8, 9.9, 10};
    for (int i = 0; i < 11; ++i)
        ExpectPointNear(centre[i], AcGePoint3d(expectedX[i], 0, 0), 1e-6);
    // The out vectors are the world's; the centre line is drawn in the part's coordinates, so a turned part
    // steps back along its own axis all the same.
    SetTransform(TurnedPart());
    const GiDisplayList turned = DrawIn(IfcBodyCaptureClass(), AcGeVector3d::kXAxis);
    ASSERT_EQ(Summary(turned), "shell(252,1080,864) polygon(11)");
    ExpectPointNear(turned[1].points[2], AcGePoint3d(0.2, 0, 0), 1e-6);
    ExpectPointNear(turned[1].points[8], AcGePoint3d(9.8, 0, 0), 1e-6);
    SetTransform(AcGeMatrix3d::kIdentity);

    // A centre line seen end-on has no projection: the plan shows the spline itself.
    m_flex->m_strFitPoints = L"0 0 0,0 0 10";
    m_flex->m_strStartTangent = m_flex->m_strEndTangent = L"0 0 1";
    const GiDisplayList endOn = DrawOf(*m_flex, AcGeVector3d::kZAxis);
    ASSERT_EQ(endOn.size(), 1U);
    EXPECT_EQ(endOn[0].primitive, GiPrimitive::kPolyline);
    for (const AcGePoint3d& point : endOn[0].points)
        EXPECT_NEAR(std::hypot(point.x, point.y), 0.0, 1e-9);
}

TEST_F(GeomRoundFlexTest, InvalidFlexDrawsNothingAndHasNoHanger)
{
    const struct
    {
        const char* name;
        const wchar_t* diameter;
        const wchar_t* startTangent;
        const wchar_t* fitPoints;
        bool drawOnly; // valid data whose curve has no length: only the draw is checked
    } cases[] = {
        {"one fit point", L"6", L"1 0 0", L"0 0 0", false},
        {"three fit points", L"6", L"1 0 0", L"0 0 0,5 0 0,10 0 0", false},
        {"zero diameter", L"0", L"1 0 0", L"0 0 0,10 0 0", false},
        {"negative diameter", L"-2", L"1 0 0", L"0 0 0,10 0 0", false},
        {"zero start tangent", L"6", L"0 0 0", L"0 0 0,10 0 0", false},
        {"both ends at one point", L"6", L"1 0 0", L"3 0 0,3 0 0", true},
    };
    for (const auto& c : cases)
    {
        m_flex->m_strDiameter = c.diameter;
        m_flex->m_strStartTangent = c.startTangent;
        m_flex->m_strFitPoints = c.fitPoints;
        for (const AcGeVector3d& viewDir : {AcGeVector3d::kZAxis, AcGeVector3d::kXAxis})
            EXPECT_TRUE(DrawOf(*m_flex, viewDir).empty()) << c.name;
        if (!c.drawOnly)
        {
            EXPECT_FALSE(HangerAt(AcGePoint3d(4, 0, 5), -AcGeVector3d::kZAxis).found) << c.name;
        }
    }
}

TEST_F(GeomRoundFlexTest, DrawTypesAndPartsWithoutBothConnectors)
{
    EXPECT_TRUE(DrawOf(*m_flex, AcGeVector3d::kXAxis, false, TKVREntity::kDrawLineExtras).empty());
    EXPECT_EQ(Summary(DrawOf(*m_flex, AcGeVector3d::kXAxis, false, TKVREntity::kDrawBody)),
              "shell(252,1080,864)");
    // Only the body capture's centre line reads both end connectors: a part with one, or none, still draws
    // its tube and its plan and offers a hanger, and leaves the centre line out.
    for (const int connectors : {0, 1})
    {
        TKVREntity part;
        auto* flex = new GeomRoundFlex(*m_flex);
        part.AddGeometry(flex);
        if (connectors == 1)
        {
            auto* connector = new Connector();
            connector->m_strName = L"1";
            part.AddConnector(connector);
        }
        SCOPED_TRACE(connectors);
        EXPECT_EQ(Summary(DrawOf(*flex, AcGeVector3d::kXAxis)), "shell(252,1080,864)");
        EXPECT_EQ(Summary(DrawOf(*flex, AcGeVector3d::kZAxis)), "polyline(73) polyline(6) polyline(6)");
        GiDisplayList list;
        GiRecordingDraw recorder(list);
        NamedDraw ifc(recorder.viewportDraw(), IfcBodyCaptureClass());
        flex->Draw(&ifc, 1, AcGeVector3d::kXAxis, false, false, TKVREntity::kDrawAll);
        EXPECT_EQ(Summary(list), "shell(252,1080,864)");
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> offsets;
        double distance = 0.0;
        ASSERT_TRUE(flex->FindNearestHangerLocation(AcGePoint3d(4, 0, 5), -AcGeVector3d::kZAxis, false, frame,
                                                    offsets, distance));
        ExpectFrame(frame, AcGePoint3d(4, 0, 0), -AcGeVector3d::kYAxis, AcGeVector3d::kXAxis,
                    AcGeVector3d::kZAxis);
    }
    // Without an owner nothing.
    const GeomRoundFlex orphan;
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> offsets;
    double distance = 0.0;
    EXPECT_TRUE(DrawOf(orphan, AcGeVector3d::kXAxis).empty());
    EXPECT_FALSE(orphan.FindNearestHangerLocation(AcGePoint3d(4, 0, 5), -AcGeVector3d::kZAxis, false, frame,
                                                  offsets, distance));
}

TEST_F(GeomRoundFlexTest, TessellationPastTheCapDrawsNothing)
{
    // Ten long at a diameter of 1e-9 would take ten billion rings and over a billion wave points.
    m_flex->m_strDiameter = L"1e-9";
    EXPECT_TRUE(DrawOf(*m_flex, AcGeVector3d::kXAxis).empty());
    EXPECT_TRUE(DrawOf(*m_flex, AcGeVector3d::kZAxis).empty());
    // A thinner hose is cut finer: a quarter of a unit apart, 41 segments.
    m_flex->m_strDiameter = L"0.75";
    EXPECT_EQ(Summary(DrawOf(*m_flex, AcGeVector3d::kXAxis)), "shell(1512,7380,5904)");
}

TEST_F(GeomRoundFlexTest, EachCopyOwnsItsSpline)
{
    GeomRoundFlex copy(*m_flex);
    ASSERT_NE(copy.Spline(), nullptr);
    EXPECT_NE(copy.Spline(), m_flex->Spline());
    GeomRoundFlex assigned;
    const AcDbSpline* own = assigned.Spline();
    assigned = *m_flex;
    EXPECT_EQ(assigned.Spline(), own);
    EXPECT_EQ(assigned.m_strFitPoints, m_flex->m_strFitPoints);

    // Drawing the original refits its spline only; the default spline runs from the origin to (36, 0, -24).
    AcGePoint3d end;
    ASSERT_EQ(copy.Spline()->getFitPointAt(1, end), Acad::eOk);
    ExpectPointNear(end, AcGePoint3d(36, 0, -24));
    DrawOf(*m_flex, AcGeVector3d::kXAxis);
    ASSERT_EQ(m_flex->Spline()->getFitPointAt(1, end), Acad::eOk);
    ExpectPointNear(end, AcGePoint3d(10, 0, 0));
    ASSERT_EQ(copy.Spline()->getFitPointAt(1, end), Acad::eOk);
    ExpectPointNear(end, AcGePoint3d(36, 0, -24));
}

TEST_F(GeomRoundFlexTest, HangerOnTheCentreLineSeenAlongThePick)
{
    const Hanger h = HangerAt(AcGePoint3d(4, 0, 5), -AcGeVector3d::kZAxis);
    ASSERT_TRUE(h.found);
    EXPECT_NEAR(h.distance, 5.0, 1e-9);
    ExpectFrame(h.frame, AcGePoint3d(4, 0, 0), -AcGeVector3d::kYAxis, AcGeVector3d::kXAxis,
                AcGeVector3d::kZAxis);
    ASSERT_EQ(h.offsets.length(), 3);
    ExpectVectorNear(h.offsets[0], AcGeVector3d(0, 0, 3));
    ExpectVectorNear(h.offsets[1], AcGeVector3d(3, 0, 0));
    ExpectVectorNear(h.offsets[2], AcGeVector3d(-3, 0, 0));

    // On a turned part the centre line runs along world Y through (5, -3, 2).
    SetTransform(TurnedPart());
    const Hanger turned = HangerAt(AcGePoint3d(5, 1, 7), -AcGeVector3d::kZAxis);
    ASSERT_TRUE(turned.found);
    EXPECT_NEAR(turned.distance, 5.0, 1e-9);
    ExpectFrame(turned.frame, AcGePoint3d(5, 1, 2), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                AcGeVector3d::kZAxis);

    // A vertical hose hangs with its side along world Y.
    SetTransform(AcGeMatrix3d::kIdentity);
    m_flex->m_strFitPoints = L"0 0 0,0 0 10";
    m_flex->m_strStartTangent = m_flex->m_strEndTangent = L"0 0 1";
    const Hanger vertical = HangerAt(AcGePoint3d(5, 0, 4), -AcGeVector3d::kXAxis);
    ASSERT_TRUE(vertical.found);
    ExpectFrame(vertical.frame, AcGePoint3d(0, 0, 4), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                AcGeVector3d::kZAxis);
}

// The hanger hangs from the centre line the tube is drawn along, whatever length the tangent texts give:
// long, short or unit tangents, on a part as placed and turned and tipped.
TEST_F(GeomRoundFlexTest, HangerSitsOnTheDrawnCentreLineWhateverTheTangentLengths)
{
    m_flex->m_strFitPoints = L"0 0 0,12 8 -3";
    const std::pair<const wchar_t*, const wchar_t*> tangents[] = {
        {L"20 0 0", L"0 20 0"}, {L"0.05 0 0", L"0 0 -0.05"}, {L"1 0 0", L"0 1 0"}, {L"3 4 0", L"0 -8 6"}};
    for (const AcGeMatrix3d& xform : {AcGeMatrix3d::kIdentity, TurnedPart()})
    {
        SetTransform(xform);
        for (std::size_t i = 0; i < std::size(tangents); ++i)
        {
            m_flex->m_strStartTangent = tangents[i].first;
            m_flex->m_strEndTangent = tangents[i].second;
            SCOPED_TRACE(::testing::Message() << "tangent pair " << i);
            // Drawing fits the spline the tube follows.
            ASSERT_FALSE(DrawOf(*m_flex, AcGeVector3d(1, 1, 1)).empty());
            for (const AcGePoint3d& pick :
                 {AcGePoint3d(3, 1, 9), AcGePoint3d(6, 4, 9), AcGePoint3d(10, 7, 9)})
            {
                const Hanger h = HangerAt(xform * pick, -AcGeVector3d::kZAxis);
                ASSERT_TRUE(h.found);
                AcGePoint3d origin;
                AcGeVector3d x, y, z;
                h.frame.getCoordSystem(origin, x, y, z);
                const AcGePoint3d local = xform.inverse() * origin;
                AcGePoint3d onSpline;
                ASSERT_EQ(m_flex->Spline()->getClosestPointTo(local, onSpline), Acad::eOk);
                EXPECT_NEAR(local.distanceTo(onSpline), 0.0, 1e-6) << "pick at x " << pick.x;
            }
        }
    }
}

// On a sloped stretch of hose the hanger's vertical plane cuts the tube aslant: the top rod reaches the
// radius over the cosine of the slope above the centre line, the side rods stand at the radius, level or
// sloped, on a part as placed or turned about Z.
TEST_F(GeomRoundFlexTest, HangerRodsReachASlopedHosesSectionInTheHangersPlane)
{
    const AcGeMatrix3d turned =
        AcGeMatrix3d::translation(AcGeVector3d(5, -3, 2)) * AcGeMatrix3d::rotation(0.9, AcGeVector3d::kZAxis);
    const auto text = [](double x, double z)
    {
        CString out;
        out.Format(L"%.17g 0 %.17g", x, z);
        return out;
    };
    for (const AcGeMatrix3d& xform : {AcGeMatrix3d::kIdentity, turned})
    {
        SetTransform(xform);
        for (const double degrees : {0.0, 30.0, 45.0, 60.0})
        {
            SCOPED_TRACE(::testing::Message() << degrees << " degrees");
            const double slope = degrees * std::numbers::pi / 180;
            const AcGeVector3d along(std::cos(slope), 0, -std::sin(slope));
            const AcGePoint3d end = AcGePoint3d::kOrigin + along * 10;
            m_flex->m_strFitPoints = CString(L"0 0 0,") + text(end.x, end.z);
            m_flex->m_strStartTangent = m_flex->m_strEndTangent = text(along.x, along.z);
            const Hanger h = HangerAt(xform * (AcGePoint3d::kOrigin + along * 5 + AcGeVector3d(0, 0, 8)),
                                      -AcGeVector3d::kZAxis);
            ASSERT_TRUE(h.found);
            ASSERT_EQ(h.offsets.length(), 3);
            ExpectVectorNear(h.offsets[0], AcGeVector3d(0, 0, 3 / std::cos(slope)));
            ExpectVectorNear(h.offsets[1], AcGeVector3d(3, 0, 0));
            ExpectVectorNear(h.offsets[2], AcGeVector3d(-3, 0, 0));
        }
    }
}

// The rectangular kinds: the straight piece and every rectangular fitting, with their inlet at the origin
// facing -X, sized in inches (the builder writes the part's units). Each gives its inlet size as "A" x "B"
// and its outlets as connectors where the fitting's own data puts them.
#include "Kinds.h"

#include "geometry/rectangular/GeomBox.h"
#include "geometry/rectangular/GeomBoxAngle.h"
#include "geometry/rectangular/GeomBoxElbowRadius.h"
#include "geometry/rectangular/GeomBoxElbowSquare.h"
#include "geometry/rectangular/GeomBoxMiter.h"
#include "geometry/rectangular/GeomBoxOffsetRadius.h"
#include "geometry/rectangular/GeomBoxOffsetRectangular.h"
#include "geometry/rectangular/GeomBoxOffsetZ.h"
#include "geometry/rectangular/GeomBoxPants.h"
#include "geometry/rectangular/GeomBoxParker.h"
#include "geometry/rectangular/GeomBoxRadiusBranch.h"
#include "geometry/rectangular/GeomBoxSquareCross.h"
#include "geometry/rectangular/GeomBoxSquareTee.h"
#include "geometry/rectangular/GeomBoxToFlatOval.h"
#include "geometry/rectangular/GeomBoxToRound.h"
#include "geometry/rectangular/GeomBoxTransition.h"
#include "geometry/rectangular/GeomBoxWyeBranch2.h"
#include "geometry/rectangular/GeomBoxWyeBranch3.h"

namespace
{
constexpr double kWidth = 16.0;
constexpr double kDepth = 10.0;

// The inlet of the standard section, with its size as the part's "A" and "B".
void Inlet(PartBuilder& b)
{
    b.Lengths({{L"A", kWidth}, {L"B", kDepth}});
    b.Inlet(L"Rectangular", kWidth, kDepth);
}

void Outlet(PartBuilder& b, const wchar_t* name, const AcGePoint3d& at, const AcGeVector3d& out, double width,
            double depth = kDepth)
{
    b.Connector(name, L"Rectangular", at, out, width, depth);
}

// The outlet of a fitting bent through angle (degrees) about the centre (at, centreY) of a throat of radius
// throat at the inlet side y = +inlet/2: the outlet face's throat corner turned with the bend, then along
// the outlet for its straight length, the face running width toward the heel.
void BentOutlet(PartBuilder& b, const wchar_t* name, double at, double inlet, double throat, double angle,
                double straight, double width)
{
    const AcGeVector3d out = Heading(angle);
    const AcGeVector3d towardHeel(out.y, -out.x, 0.0);
    const AcGePoint3d centre(at, inlet / 2 + throat, 0.0);
    const AcGePoint3d throatEnd = centre + towardHeel * throat;
    Outlet(b, name, throatEnd + out * straight + towardHeel * (width / 2), out, width);
}

std::vector<Case> AngleCases()
{
    return CaseProduct({{"end angle", {0, 15, 30, 45}}, {"ratio", kRatios}});
}

// The end face, its width along Y turned by the end angle, faces along X turned as much.
void BuildAngle(const Case& c, PartBuilder& b)
{
    const double endWidth = kWidth * c.Get("ratio", 1);
    b.Name(L"Rectangular", L"Angle");
    auto* body = new GeomBoxAngle();
    body->m_strAxis = b.Pt(24, 0, 0);
    body->m_strStartWidth = b.Len(kWidth);
    body->m_strEndWidth = b.Len(endWidth);
    body->m_strStartDepth = body->m_strEndDepth = b.Len(kDepth);
    body->m_strEndAngle = b.Num(c.Get("end angle", 0));
    b.Add(body);
    Inlet(b);
    Outlet(b, L"2", AcGePoint3d(24, 0, 0), Heading(c.Get("end angle", 0)), endWidth);
}

std::vector<Case> BendCases()
{
    return CaseProduct({{"angle", kAngles}, {"ratio", kRatios}});
}

void BuildRadiusElbow(const Case& c, PartBuilder& b)
{
    const double angle = c.Get("angle", 90);
    const double outletWidth = kWidth * c.Get("ratio", 1);
    b.Name(L"Rectangular", L"Radius Elbow");
    b.Text(L"Splitter Vanes", L"SV", L"1");
    b.Text(L"Display Splitter Vanes", L"DSV", L"1");
    b.Length(L"Splitter R1", L"SR1", 14);
    auto* elbow = new GeomBoxElbowRadius();
    elbow->m_strThroatRadius = b.Len(8);
    elbow->m_strAngle = b.Num(angle);
    elbow->m_strInletWidth = b.Len(kWidth);
    elbow->m_strOutletWidth = b.Len(outletWidth);
    elbow->m_strInletDepth = elbow->m_strOutletDepth = b.Len(kDepth);
    elbow->m_strInletLength = elbow->m_strOutletLength = b.Len(4);
    b.Add(elbow);
    Inlet(b);
    BentOutlet(b, L"2", 4, kWidth, 8, angle, 4, outletWidth);
}

// The angles of a turn the square-throat and mitred elbows take, at every end ratio.
std::vector<Case> TurnCases()
{
    return CaseProduct({{"angle", {30, 45, 60, 90, 135}}, {"ratio", kRatios}});
}

// Legs 6 long at every angle and ratio, and short legs 1 long, where a narrow outlet at a shallow angle
// would put the heel before the inlet face.
std::vector<Case> SquareElbowCases()
{
    std::vector<Case> cases = TurnCases();
    const std::vector<Case> shortLegs =
        CaseProduct({{"angle", {30, 45, 60}}, {"ratio", {0.5, 2}}, {"legs", {1}}});
    cases.insert(cases.end(), shortLegs.begin(), shortLegs.end());
    return cases;
}

// Legs on the throat side; from 90 degrees on the outlet leg leaves along +Y whatever the angle.
void BuildSquareElbow(const Case& c, PartBuilder& b)
{
    const double angle = c.Get("angle", 90);
    const double outletWidth = kWidth * c.Get("ratio", 1);
    const double leg = c.Get("legs", 6);
    b.Name(L"Rectangular", L"Square Throat Elbow");
    b.Text(L"Turning Vanes", L"TV", L"1");
    b.Text(L"Display Turning Vanes", L"DTV", L"1");
    auto* elbow = new GeomBoxElbowSquare();
    elbow->m_strAngle = b.Num(angle);
    elbow->m_strWidth = b.Len(kWidth);
    elbow->m_strOutletWidth = b.Len(outletWidth);
    elbow->m_strDepth = b.Len(kDepth);
    elbow->m_strInletLength = elbow->m_strOutletLength = b.Len(leg);
    b.Add(elbow);
    Inlet(b);
    const AcGeVector3d out = angle < 90 ? Heading(angle) : AcGeVector3d::kYAxis;
    const AcGePoint3d throatEnd = AcGePoint3d(leg, kWidth / 2, 0) + out * leg;
    Outlet(b, L"2", throatEnd + AcGeVector3d(out.y, -out.x, 0) * (outletWidth / 2), out, outletWidth);
}

void BuildMitre(const Case& c, PartBuilder& b)
{
    const double angle = c.Get("angle", 60);
    const double outletWidth = kWidth * c.Get("ratio", 1);
    constexpr double kLeg = 18;
    b.Name(L"Rectangular", L"Mitred Elbow");
    auto* mitre = new GeomBoxMiter();
    mitre->m_strAngle = b.Num(angle);
    mitre->m_strLength = b.Len(kLeg);
    mitre->m_strInletWidth = b.Len(kWidth);
    mitre->m_strOutletWidth = b.Len(outletWidth);
    mitre->m_strInletDepth = mitre->m_strOutletDepth = b.Len(kDepth);
    b.Add(mitre);
    Inlet(b);
    Outlet(b, L"2", AcGePoint3d(kLeg, 0, 0) + Heading(angle) * kLeg, Heading(angle), outletWidth);
}

std::vector<Case> OffsetCases()
{
    return CaseProduct({{"offset", {6, 12}}, {"ratio", kRatios}});
}

void BuildRadiusOffset(const Case& c, PartBuilder& b)
{
    const double offset = c.Get("offset", 12);
    const double outletWidth = kWidth * c.Get("ratio", 1);
    b.Name(L"Rectangular", L"Radius Offset");
    auto* body = new GeomBoxOffsetRadius();
    body->m_strInletWidth = b.Len(kWidth);
    body->m_strOutletWidth = b.Len(outletWidth);
    body->m_strInletDepth = body->m_strOutletDepth = b.Len(kDepth);
    body->m_strInletLength = body->m_strOutletLength = b.Len(4);
    body->m_strLength = b.Len(40);
    body->m_strOffset = b.Len(offset);
    b.Add(body);
    Inlet(b);
    Outlet(b, L"2", AcGePoint3d(40, offset, 0), AcGeVector3d::kXAxis, outletWidth);
}

// The offsets of two square turns: the outlet's +Y wall rises by the case's rise above the inlet's.
template <class Offset> void BuildSquareOffset(const Case& c, PartBuilder& b, Offset* body)
{
    constexpr double kLength = 48;
    const double rise = c.Get("rise", 24);
    const double outletWidth = kWidth * c.Get("ratio", 1);
    body->m_strInletWidth = b.Len(kWidth);
    body->m_strOutletWidth = b.Len(outletWidth);
    body->m_strDepth = b.Len(kDepth);
    body->m_strInletLength = body->m_strOutletLength = b.Len(12);
    body->m_strLength = b.Len(kLength);
    body->m_strRise = b.Len(rise);
    b.Add(body);
    Inlet(b);
    Outlet(b, L"2", AcGePoint3d(kLength, kWidth / 2 + rise - outletWidth / 2, 0), AcGeVector3d::kXAxis,
           outletWidth);
}

std::vector<Case> RectangularOffsetCases()
{
    return CaseProduct({{"rise", {6, 24}}, {"ratio", kRatios}, {"constant width", {0, 1}}});
}

void BuildRectangularOffset(const Case& c, PartBuilder& b)
{
    b.Name(L"Rectangular", L"Offset");
    auto* body = new GeomBoxOffsetRectangular();
    body->m_strConstantWidth = c.Get("constant width", 0) != 0 ? L"1" : L"0";
    BuildSquareOffset(c, b, body);
}

std::vector<Case> ZOffsetCases()
{
    return CaseProduct({{"rise", {12, 24}}, {"ratio", kRatios}});
}

void BuildZOffset(const Case& c, PartBuilder& b)
{
    b.Name(L"Rectangular", L"Z Offset");
    BuildSquareOffset(c, b, new GeomBoxOffsetZ());
}

// Two branches narrower together than the inlet, or exactly as wide.
std::vector<Case> PantsCases()
{
    return CaseProduct({{"branch", {6, 8}}, {"rise", {6, 10}}});
}

// Both outlets at the end (x = 40), each with its outer wall the rise beyond the inlet's wall on its side.
void BuildPants(const Case& c, PartBuilder& b)
{
    const double branch = c.Get("branch", 8);
    const double rise = c.Get("rise", 10);
    constexpr double kLength = 40;
    b.Name(L"Rectangular", L"Pants");
    auto* pants = new GeomBoxPants();
    pants->m_strWidth = b.Len(kWidth);
    pants->m_strDepth = b.Len(kDepth);
    pants->m_strInletLength = b.Len(8);
    pants->m_strPlusWidth = pants->m_strMinusWidth = b.Len(branch);
    pants->m_strPlusLength = pants->m_strMinusLength = b.Len(12);
    pants->m_strPlusRise = pants->m_strMinusRise = b.Len(rise);
    pants->m_strLength = b.Len(kLength);
    pants->m_strCrotch = b.Len(10);
    b.Add(pants);
    Inlet(b);
    const double y = kWidth / 2 + rise - branch / 2;
    Outlet(b, L"2", AcGePoint3d(kLength, y, 0), AcGeVector3d::kXAxis, branch);
    Outlet(b, L"3", AcGePoint3d(kLength, -y, 0), AcGeVector3d::kXAxis, branch);
}

// The outlet along the throat-side wall, up to twice the inlet's width: the straight piece is long enough for
// the wall to hold every outlet (one wider than the whole wall and the turn would reach back past the inlet).
std::vector<Case> ParkerCases()
{
    return CaseProduct({{"ratio", kRatios}, {"rise", {0, 4}}});
}

// The outlet is cut into the throat-side wall (y = +W/2) where the quarter round ends, its width along the
// wall: an outlet wider than the wall and the turn would have no face of its own.
void BuildParker(const Case& c, PartBuilder& b)
{
    constexpr double kLength = 20;
    const double outletWidth = kWidth * c.Get("ratio", 1);
    b.Name(L"Rectangular", L"Parker");
    auto* parker = new GeomBoxParker();
    parker->m_strWidth = b.Len(kWidth);
    parker->m_strOutletWidth = b.Len(outletWidth);
    parker->m_strInletDepth = parker->m_strOutletDepth = b.Len(kDepth);
    parker->m_strLength = b.Len(kLength);
    parker->m_strOutletRise = b.Len(c.Get("rise", 0));
    b.Add(parker);
    Inlet(b);
    if (outletWidth <= kLength + kWidth)
        Outlet(b, L"2", AcGePoint3d(kLength + kWidth - outletWidth / 2, kWidth / 2, c.Get("rise", 0)),
               AcGeVector3d::kYAxis, outletWidth);
}

std::vector<Case> RadiusBranchCases()
{
    return CaseProduct({{"branch", {8, 10, 16}}, {"angle", {45, 90}}});
}

void BuildRadiusBranch(const Case& c, PartBuilder& b)
{
    const double branchWidth = c.Get("branch", 10);
    const double angle = c.Get("angle", 90);
    b.Name(L"Rectangular", L"Radius Branch");
    auto* branch = new GeomBoxRadiusBranch();
    branch->m_strInletWidth = branch->m_strMainWidth = b.Len(kWidth);
    branch->m_strDepth = b.Len(kDepth);
    branch->m_strThroatLength = b.Len(6);
    branch->m_strMainDistance = b.Len(40);
    branch->m_strMainOffset = b.Len(0);
    branch->m_strBranchWidth = b.Len(branchWidth);
    branch->m_strBranchRadius = b.Len(8);
    branch->m_strBranchAngle = b.Num(angle);
    branch->m_strBranchLength = b.Len(4);
    branch->m_strCrotchDistance = b.Len(30);
    b.Add(branch);
    Inlet(b);
    Outlet(b, L"2", AcGePoint3d(40, 0, 0), AcGeVector3d::kXAxis, kWidth);
    BentOutlet(b, L"3", 6, kWidth, 8, angle, 4, branchWidth);
}

// Branches narrower together than the inlet, or exactly as wide.
std::vector<Case> TeeCases()
{
    return CaseProduct({{"branch", {6, 8}}});
}

// The branches start 6 along the main and reach 6 beyond its walls.
void BuildSquareTee(const Case& c, PartBuilder& b)
{
    const double branch = c.Get("branch", 8);
    b.Name(L"Rectangular", L"Square Tee");
    auto* tee = new GeomBoxSquareTee();
    tee->m_strWidth = b.Len(kWidth);
    tee->m_strDepth = b.Len(kDepth);
    tee->m_strPlusStart = tee->m_strMinusStart = b.Len(6);
    tee->m_strPlusWidth = tee->m_strMinusWidth = b.Len(branch);
    tee->m_strPlusLength = tee->m_strMinusLength = b.Len(6);
    b.Add(tee);
    Inlet(b);
    const AcGePoint3d plus(6 + branch / 2, kWidth / 2 + 6, 0);
    Outlet(b, L"2", plus, AcGeVector3d::kYAxis, branch);
    Outlet(b, L"3", AcGePoint3d(plus.x, -plus.y, 0), -AcGeVector3d::kYAxis, branch);
}

std::vector<Case> CrossCases()
{
    return CaseProduct({{"branch", {8, 10, 16}}});
}

// The main runs 12, the branches cross it, the main runs 12 on; the branches reach 8 beyond its walls.
void BuildSquareCross(const Case& c, PartBuilder& b)
{
    const double branch = c.Get("branch", 10);
    b.Name(L"Rectangular", L"Square Cross");
    auto* cross = new GeomBoxSquareCross();
    cross->m_strDepth = b.Len(kDepth);
    cross->m_strWidth = b.Len(kWidth);
    cross->m_strMainLength = b.Len(12);
    cross->m_strBranchWidth = b.Len(branch);
    cross->m_strBranchLength = b.Len(8);
    b.Add(cross);
    Inlet(b);
    Outlet(b, L"2", AcGePoint3d(24 + branch, 0, 0), AcGeVector3d::kXAxis, kWidth);
    const AcGePoint3d plus(12 + branch / 2, kWidth / 2 + 8, 0);
    Outlet(b, L"3", plus, AcGeVector3d::kYAxis, branch);
    Outlet(b, L"4", AcGePoint3d(plus.x, -plus.y, 0), -AcGeVector3d::kYAxis, branch);
}

std::vector<Case> ToFlatOvalCases()
{
    return CaseProduct({{"oval width", {12, 16, 24}}, {"offset", {0, 2}}});
}

void BuildToFlatOval(const Case& c, PartBuilder& b)
{
    const double ovalWidth = c.Get("oval width", 24);
    const double offset = c.Get("offset", 0);
    b.Name(L"Rectangular", L"Rectangular to Flat Oval");
    auto* body = new GeomBoxToFlatOval();
    body->m_strLength = b.Len(24);
    body->m_strWidth = b.Len(kWidth);
    body->m_strDepth = b.Len(kDepth);
    body->m_strRectangularCollar = body->m_strOvalCollar = b.Len(3);
    body->m_strRadius = b.Len(4);
    body->m_strOvalWidth = b.Len(ovalWidth);
    body->m_strOffsetY = b.Len(offset);
    b.Add(body);
    Inlet(b);
    b.Connector(L"2", L"FlatOval", AcGePoint3d(24, offset, 0), AcGeVector3d::kXAxis, ovalWidth, 8);
}

std::vector<Case> ToRoundCases()
{
    return CaseProduct({{"diameter", {8, 12, 16}}, {"turn", {0, 30}}});
}

// The round end is turned about Z through the inlet's centre.
void BuildToRound(const Case& c, PartBuilder& b)
{
    const double diameter = c.Get("diameter", 12);
    const AcGeVector3d out = Heading(c.Get("turn", 0));
    b.Name(L"Rectangular", L"Rectangular to Round");
    auto* body = new GeomBoxToRound();
    body->m_strLength = b.Len(24);
    body->m_strWidth = b.Len(kWidth);
    body->m_strDepth = b.Len(kDepth);
    body->m_strRectangularCollar = body->m_strRoundCollar = b.Len(3);
    body->m_strRadius = b.Len(diameter / 2);
    body->m_strTurnAngle = b.Num(c.Get("turn", 0));
    b.Add(body);
    Inlet(b);
    b.Connector(L"2", L"Round", AcGePoint3d::kOrigin + out * 24, out, diameter, diameter);
}

std::vector<Case> TransitionCases()
{
    return CaseProduct({{"ratio", kRatios}, {"offset", {0, 3}}});
}

void BuildTransition(const Case& c, PartBuilder& b)
{
    const double ratio = c.Get("ratio", 1);
    const double offset = c.Get("offset", 0);
    b.Name(L"Rectangular", L"Transition");
    auto* body = new GeomBoxTransition();
    body->m_strLength = b.Len(18);
    body->m_strStartWidth = b.Len(kWidth);
    body->m_strEndWidth = b.Len(kWidth * ratio);
    body->m_strStartDepth = body->m_strEndDepth = b.Len(kDepth);
    body->m_strStartCollar = body->m_strEndCollar = b.Len(3);
    body->m_strEndOffsetY = b.Len(offset);
    b.Add(body);
    Inlet(b);
    Outlet(b, L"2", AcGePoint3d(18, offset, 0), AcGeVector3d::kXAxis, kWidth * ratio);
}

// The side branches of a wye: each turns away about a throat of radius 6 from the inlet wall on its side,
// then runs 4 straight. Branch "plus" turns toward +Y, "minus" toward -Y (mirrored).
void WyeBranchOutlets(PartBuilder& b, double start, double angle, double width, const wchar_t* plus,
                      const wchar_t* minus)
{
    BentOutlet(b, plus, start, kWidth, 6, angle, 4, width);
    const double t = angle * std::numbers::pi / 180.0;
    const AcGeVector3d out(std::cos(t), -std::sin(t), 0);
    const AcGePoint3d throatEnd(start + 6 * std::sin(t), -kWidth / 2 - 6 + 6 * std::cos(t), 0);
    Outlet(b, minus, throatEnd + out * 4 + AcGeVector3d(-out.y, out.x, 0) * (width / 2), out, width);
}

// Two branches narrower together than the inlet, or exactly as wide, at each angle.
std::vector<Case> WyeCases()
{
    return CaseProduct({{"angle", {30, 45, 60, 90}}, {"branch", {6, 8}}});
}

void BuildWye2(const Case& c, PartBuilder& b)
{
    const double branch = c.Get("branch", 8);
    const double angle = c.Get("angle", 45);
    b.Name(L"Rectangular", L"Wye");
    auto* wye = new GeomBoxWyeBranch2();
    wye->m_strWidth = b.Len(kWidth);
    wye->m_strDepth = b.Len(kDepth);
    wye->m_strBranch1Start = wye->m_strBranch2Start = b.Len(2);
    wye->m_strBranch1Width = wye->m_strBranch2Width = b.Len(branch);
    wye->m_strBranch1Radius = wye->m_strBranch2Radius = b.Len(6);
    wye->m_strBranch1Angle = wye->m_strBranch2Angle = b.Num(angle);
    wye->m_strBranch1Length = wye->m_strBranch2Length = b.Len(4);
    b.Add(wye);
    Inlet(b);
    WyeBranchOutlets(b, 2, angle, branch, L"2", L"3");
}

// Side branches that take the inlet's share beside the middle branch, and narrow ones beside a middle branch
// of half the inlet (all three narrower together than the inlet).
std::vector<Case> Wye3Cases()
{
    std::vector<Case> cases = CaseProduct({{"angle", {45, 90}}, {"branch", {4, 5.333333333333333}}});
    const std::vector<Case> narrow = CaseProduct({{"angle", {45, 90}}, {"branch", {2}}, {"middle", {8}}});
    cases.insert(cases.end(), narrow.begin(), narrow.end());
    return cases;
}

// The middle branch, as wide as the inlet less the side branches unless given, ends 30 along the inlet's
// axis.
void BuildWye3(const Case& c, PartBuilder& b)
{
    b.Name(L"Rectangular", L"Three-Way Wye");
    const double branch = c.Get("branch", 4);
    const double angle = c.Get("angle", 90);
    const double middle = c.Get("middle", kWidth - 2 * branch);
    auto* wye = new GeomBoxWyeBranch3();
    wye->m_strWidth = b.Len(kWidth);
    wye->m_strMiddleWidth = b.Len(middle);
    wye->m_strDepth = b.Len(kDepth);
    wye->m_strBranch1Start = wye->m_strBranch2Start = b.Len(4);
    wye->m_strBranch1Radius = wye->m_strBranch2Radius = b.Len(6);
    wye->m_strBranch1Angle = wye->m_strBranch2Angle = b.Num(angle);
    wye->m_strBranch1Width = wye->m_strBranch2Width = b.Len(branch);
    wye->m_strBranch1Length = wye->m_strBranch2Length = b.Len(4);
    wye->m_strMiddle1Start = wye->m_strMiddle2Start = b.Len(16.65);
    wye->m_strMiddleLength = b.Len(30);
    b.Add(wye);
    Inlet(b);
    WyeBranchOutlets(b, 4, angle, branch, L"2", L"3");
    Outlet(b, L"4", AcGePoint3d(30, 0, 0), AcGeVector3d::kXAxis, middle);
}

constexpr KindTraits kDuct{true, true};

const KindRegistration kRectangular({
    {"rect straight", "rectangular", kDuct, StraightCases, BuildRectangularStraight},
    {"rect angle", "rectangular", kDuct, AngleCases, BuildAngle},
    {"rect radius elbow", "rectangular", kDuct, BendCases, BuildRadiusElbow},
    {"rect square elbow", "rectangular", kDuct, SquareElbowCases, BuildSquareElbow},
    {"rect mitred elbow", "rectangular", kDuct, TurnCases, BuildMitre},
    {"rect radius offset", "rectangular", kDuct, OffsetCases, BuildRadiusOffset},
    {"rect offset", "rectangular", kDuct, RectangularOffsetCases, BuildRectangularOffset},
    {"rect Z offset", "rectangular", kDuct, ZOffsetCases, BuildZOffset},
    {"rect pants", "rectangular", kDuct, PantsCases, BuildPants},
    {"rect parker", "rectangular", kDuct, ParkerCases, BuildParker},
    {"rect radius branch", "rectangular", kDuct, RadiusBranchCases, BuildRadiusBranch},
    {"rect square tee", "rectangular", kDuct, TeeCases, BuildSquareTee},
    {"rect square cross", "rectangular", kDuct, CrossCases, BuildSquareCross},
    {"rect to flat oval", "rectangular", kDuct, ToFlatOvalCases, BuildToFlatOval},
    {"rect to round", "rectangular", kDuct, ToRoundCases, BuildToRound},
    {"rect transition", "rectangular", kDuct, TransitionCases, BuildTransition},
    {"rect wye", "rectangular", kDuct, WyeCases, BuildWye2},
    {"rect three-way wye", "rectangular", kDuct, Wye3Cases, BuildWye3},
});
} // namespace

void BuildRectangularStraight(const Case& c, PartBuilder& b)
{
    const double length = c.Get("length", 36.0);
    const double endWidth = kWidth * c.Get("ratio", 1.0);
    b.Name(L"Rectangular", L"Straight");
    b.Lengths({{L"L", length}, {L"W2", endWidth}});
    auto* body = new GeomBox();
    body->m_strAxis = L"[L] 0 0";
    body->m_strStartWidth = L"[A]";
    body->m_strEndWidth = L"[W2]";
    body->m_strStartDepth = body->m_strEndDepth = L"[B]";
    b.Add(body);
    Inlet(b);
    Outlet(b, L"2", AcGePoint3d(length, 0, 0), AcGeVector3d::kXAxis, endWidth);
}

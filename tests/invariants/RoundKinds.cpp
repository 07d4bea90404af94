// The round and pipe kinds: the straight piece, every round and pipe fitting and flex, with their inlet at
// the origin facing -X, sized in inches (the builder writes the part's units). Each gives its inlet diameter
// as "A" and its outlets as connectors where the fitting's own data puts them.
#include "Kinds.h"

#include "geometry/round/GeomOval.h"
#include "geometry/round/GeomPipeElbowRadius.h"
#include "geometry/round/GeomRound.h"
#include "geometry/round/GeomRoundAngle.h"
#include "geometry/round/GeomRoundElbowAngle.h"
#include "geometry/round/GeomRoundElbowRadius.h"
#include "geometry/round/GeomRoundFlex.h"
#include "geometry/round/GeomRoundOffset.h"
#include "geometry/round/GeomRoundPants.h"
#include "geometry/round/GeomRoundTee.h"
#include "geometry/round/GeomRoundWye.h"

namespace
{
constexpr double kDiameter = 12.0;

// The inlet of the diameter (the part's "A"), of a round duct or a pipe.
void Inlet(PartBuilder& b, double diameter = kDiameter, const wchar_t* type = L"Round")
{
    b.Lengths({{L"A", diameter}});
    b.Inlet(type, diameter, diameter);
}

void Outlet(PartBuilder& b, const wchar_t* name, const AcGePoint3d& at, const AcGeVector3d& out,
            double diameter, const wchar_t* type = L"Round")
{
    b.Connector(name, type, at, out, diameter, diameter);
}

std::vector<Case> AngleCases()
{
    return CaseProduct({{"cut", {0, 15, 30, 45}}, {"ratio", kRatios}});
}

// A cut end is an ellipse, no round section: only an uncut end is an outlet.
void BuildAngle(const Case& c, PartBuilder& b)
{
    const double end = kDiameter * c.Get("ratio", 1);
    b.Name(L"Round", L"Angle");
    auto* body = new GeomRoundAngle();
    body->m_strAxis = b.Pt(24, 0, 0);
    body->m_strRadius1 = b.Len(kDiameter / 2);
    body->m_strRadius2 = b.Len(end / 2);
    body->m_strAngle2 = b.Num(c.Get("cut", 0));
    b.Add(body);
    Inlet(b);
    if (c.Get("cut", 0) == 0)
        Outlet(b, L"2", AcGePoint3d(24, 0, 0), AcGeVector3d::kXAxis, end);
}

std::vector<Case> AngleElbowCases()
{
    return CaseProduct({{"angle", {30, 45, 60, 90, 135}}});
}

// One mitre of depth D tan(angle/2) between extensions of 4.
void BuildAngleElbow(const Case& c, PartBuilder& b)
{
    const double angle = c.Get("angle", 90);
    b.Name(L"Round", L"Angle Elbow");
    auto* elbow = new GeomRoundElbowAngle();
    elbow->m_strAngle = b.Num(angle);
    elbow->m_strDiameter = b.Len(kDiameter);
    elbow->m_strExtension1 = elbow->m_strExtension2 = b.Len(4);
    b.Add(elbow);
    Inlet(b);
    const double half = kDiameter * std::tan(angle * std::numbers::pi / 360.0) / 2;
    Outlet(b, L"2", AcGePoint3d(4 + half, 0, 0) + Heading(angle) * (4 + half), Heading(angle), kDiameter);
}

std::vector<Case> RadiusElbowCases()
{
    // Every angle and end ratio smooth; gored at equal ends.
    std::vector<Case> cases = CaseProduct({{"angle", kAngles}, {"ratio", kRatios}, {"gored", {0}}});
    const std::vector<Case> gored = CaseProduct({{"angle", kAngles}, {"ratio", {1}}, {"gored", {1}}});
    cases.insert(cases.end(), gored.begin(), gored.end());
    return cases;
}

// A throat of radius 6 about (4, 12), extensions of 4; the outlet's throat point turned with the bend.
void BuildRadiusElbow(const Case& c, PartBuilder& b)
{
    const double angle = c.Get("angle", 90);
    const double outlet = kDiameter * c.Get("ratio", 1);
    constexpr int kGores = 5;
    b.Name(L"Round", L"Radius Elbow");
    auto* elbow = new GeomRoundElbowRadius();
    elbow->m_strThroatRadius = b.Len(6);
    elbow->m_strAngle = b.Num(angle);
    elbow->m_strDiameter1 = b.Len(kDiameter);
    elbow->m_strDiameter2 = b.Len(outlet);
    elbow->m_strExtension1 = elbow->m_strExtension2 = b.Len(4);
    if (c.Get("gored", 0) != 0)
    {
        elbow->m_strGored = L"1";
        elbow->m_strSegments = b.Num(kGores);
    }
    b.Add(elbow);
    Inlet(b);
    const AcGeVector3d out = Heading(angle);
    const AcGeVector3d towardHeel(out.y, -out.x, 0);
    if (c.Get("gored", 0) != 0)
    {
        // The gores turn the inlet's centre about a centre moved out by 1 / cos(half a gore's angle), so
        // that each gore's walls touch the true throat and heel at its middle.
        const double radius = (6 + kDiameter / 2) / std::cos(angle / kGores * std::numbers::pi / 360.0);
        const AcGePoint3d centre(4, radius, 0);
        Outlet(b, L"2", centre + towardHeel * radius + out * 4, out, outlet);
        return;
    }
    const AcGePoint3d throatEnd = AcGePoint3d(4, kDiameter / 2 + 6, 0) + towardHeel * 6;
    Outlet(b, L"2", throatEnd + out * 4 + towardHeel * (outlet / 2), out, outlet);
}

std::vector<Case> OffsetCases()
{
    return CaseProduct({{"offset", {4, 8}}, {"rise", {0, 3}}});
}

void BuildOffset(const Case& c, PartBuilder& b)
{
    const AcGePoint3d end(24, c.Get("offset", 8), c.Get("rise", 0));
    b.Name(L"Round", L"Offset");
    auto* offset = new GeomRoundOffset();
    offset->m_strRadius = b.Len(kDiameter / 2);
    offset->m_strLength = b.Len(end.x);
    offset->m_strCollar1 = offset->m_strCollar2 = b.Len(3);
    offset->m_strOffsetY = b.Len(end.y);
    offset->m_strOffsetZ = b.Len(end.z);
    b.Add(offset);
    Inlet(b);
    Outlet(b, L"2", end, AcGeVector3d::kXAxis, kDiameter);
}

std::vector<Case> PantsCases()
{
    return CaseProduct({{"angle", {30, 45}}});
}

// The pants' own record draws nothing: the part is what its other geometries show (none here).
void BuildPants(const Case& c, PartBuilder& b)
{
    b.Name(L"Round", L"Pants");
    auto* pants = new GeomRoundPants();
    pants->m_strValue1 = b.Len(kDiameter);
    pants->m_strAngle1 = pants->m_strAngle2 = b.Num(c.Get("angle", 45));
    b.Add(pants);
    Inlet(b);
}

// Branches narrower than the main and as wide, square and angled; and a narrowing branch (taper: its end's
// share of its radius, over a branch as long as the main's radius) whose taper, carried back to the main's
// axis, reaches the main's wall there.
std::vector<Case> TeeCases()
{
    std::vector<Case> cases = CaseProduct({{"branch", {0.5, 0.75, 1.0}}, {"angle", {45, 90}}});
    for (const Case& narrowing : CaseProduct({{"branch", {0.8}}, {"taper", {0.75}}, {"angle", {90}}}))
        cases.push_back(narrowing);
    return cases;
}

// The branch's near side meets the main's surface 12 along it; the branch reaches its length (10, or the
// main's radius when it narrows) beyond the surface along its axis, which crosses the main's axis R /
// tan(angle) before the surface point.
void BuildTee(const Case& c, PartBuilder& b)
{
    const double radius = kDiameter / 2;
    const double branch = radius * c.Get("branch", 0.5);
    const double angle = c.Get("angle", 90);
    b.Name(L"Round", L"Tee");
    auto* tee = new GeomRoundTee();
    tee->m_strMainAxis = b.Pt(24, 0, 0);
    tee->m_strMainRadius1 = tee->m_strMainRadius2 = b.Len(radius);
    tee->m_strBranchPosition = b.Len(12);
    const double taper = c.Get("taper", 1.0);
    const double length = taper == 1.0 ? 10 : radius;
    tee->m_strBranchLength = b.Len(length);
    tee->m_strBranchAngle = b.Num(angle);
    tee->m_strBranchRadius1 = b.Len(branch);
    tee->m_strBranchRadius2 = b.Len(branch * taper);
    b.Add(tee);
    Inlet(b);
    const double t = angle * std::numbers::pi / 180.0;
    // A branch whose footprint on the main reaches past the main's end cuts into the main's end face: the
    // main has no whole outlet there.
    if (12 + 2 * branch / std::sin(t) <= 24)
        Outlet(b, L"2", AcGePoint3d(24, 0, 0), AcGeVector3d::kXAxis, kDiameter);
    const double crossing = 12 + branch / std::sin(t) - radius / std::tan(t);
    const double toSurface = std::hypot(radius / std::tan(t), radius);
    Outlet(b, L"3", AcGePoint3d(crossing, 0, 0) + Heading(angle) * (toSurface + length), Heading(angle),
           2 * branch * taper);
}

std::vector<Case> WyeCases()
{
    return CaseProduct({{"angle", {30, 45, 60, 90}}});
}

// The branches' inner sides meet at the crotch K on the axis and run 12 from it; each outlet's centre lies a
// radius off the inner side's end.
void BuildWye(const Case& c, PartBuilder& b)
{
    const double radius = kDiameter / 2;
    const double angle = c.Get("angle", 45);
    b.Name(L"Round", L"Wye");
    auto* wye = new GeomRoundWye();
    wye->m_strRadius = b.Len(radius);
    wye->m_strInletLength = b.Len(6);
    wye->m_strBranchLengthPlusY = wye->m_strBranchLengthMinusY = b.Len(12);
    wye->m_strBranchAngle = b.Num(angle);
    b.Add(wye);
    Inlet(b);
    const double t = angle * std::numbers::pi / 180.0;
    const AcGePoint3d crotch(6 + radius * (2 - std::cos(t)) / std::sin(t), 0, 0);
    for (const double side : {1.0, -1.0})
    {
        const AcGeVector3d out = Heading(side * angle);
        const AcGeVector3d outward(-std::sin(t), side * std::cos(t), 0);
        Outlet(b, side > 0 ? L"2" : L"3", crotch + out * 12 + outward * radius, out, kDiameter);
    }
}

std::vector<Case> OvalCases()
{
    return CaseProduct({{"ratio", kRatios}});
}

void BuildOval(const Case& c, PartBuilder& b)
{
    const double ratio = c.Get("ratio", 1);
    b.Name(L"Round", L"Oval");
    auto* oval = new GeomOval();
    oval->m_strAxis = b.Pt(30, 0, 0);
    oval->m_strSemiAxis1A = b.Len(8);
    oval->m_strSemiAxis1B = b.Len(5);
    oval->m_strSemiAxis2A = b.Len(8 * ratio);
    oval->m_strSemiAxis2B = b.Len(5 * ratio);
    b.Add(oval);
}

std::vector<Case> PipeElbowCases()
{
    return CaseProduct({{"angle", {30, 45, 60, 90}}, {"ratio", {1.0, 0.75}}});
}

// Centre-to-end 6 at both ends: the end axes meet at (6, 0, 0).
void BuildPipeElbow(const Case& c, PartBuilder& b)
{
    const double angle = c.Get("angle", 90);
    const double outlet = 4.5 * c.Get("ratio", 1);
    b.Name(L"Pipework", L"Elbow");
    auto* elbow = new GeomPipeElbowRadius();
    elbow->m_strAngle = b.Num(angle);
    elbow->m_strDiameter1 = b.Len(4.5);
    elbow->m_strDiameter2 = b.Len(outlet);
    elbow->m_strCenterToEnd1 = elbow->m_strCenterToEnd2 = b.Len(6);
    b.Add(elbow);
    Inlet(b, 4.5, L"Piping");
    Outlet(b, L"2", AcGePoint3d(6, 0, 0) + Heading(angle) * 6, Heading(angle), outlet, L"Piping");
}

std::vector<Case> FlexCases()
{
    return CaseProduct({{"drop", {0, 24}}, {"diameter", {6, 10}}});
}

// From the origin along +X to (36, 12, -drop), arriving downward when it drops.
void BuildFlex(const Case& c, PartBuilder& b)
{
    const double drop = c.Get("drop", 24);
    const double diameter = c.Get("diameter", 8);
    b.Name(L"Round", L"Flex");
    auto* flex = new GeomRoundFlex();
    flex->m_strDiameter = b.Len(diameter);
    flex->m_strStartTangent = L"1 0 0";
    flex->m_strEndTangent = drop > 0 ? L"0 0 -1" : L"1 0 0";
    flex->m_strFitPoints = b.Pt(0, 0, 0) + L"," + b.Pt(36, 12, -drop);
    b.Add(flex);
    Inlet(b, diameter);
    Outlet(b, L"2", AcGePoint3d(36, 12, -drop), drop > 0 ? -AcGeVector3d::kZAxis : AcGeVector3d::kXAxis,
           diameter);
}

constexpr KindTraits kDuct{true, true};
constexpr KindTraits kNoBody{false, false, false};

const KindRegistration kRound({
    {"round straight", "round", kDuct, StraightCases, BuildRoundStraight},
    {"round angle", "round", kDuct, AngleCases, BuildAngle},
    {"round angle elbow", "round", kDuct, AngleElbowCases, BuildAngleElbow},
    {"round radius elbow", "round", kDuct, RadiusElbowCases, BuildRadiusElbow},
    {"round offset", "round", kDuct, OffsetCases, BuildOffset},
    {"round pants", "round", kNoBody, PantsCases, BuildPants},
    {"round tee", "round", {true, true, true, true}, TeeCases, BuildTee},
    {"round wye", "round", kDuct, WyeCases, BuildWye},
    {"oval straight", "round", kDuct, OvalCases, BuildOval},
    {"pipe elbow", "pipe", {true, false}, PipeElbowCases, BuildPipeElbow},
    {"round flex", "round", {true, true, true, true}, FlexCases, BuildFlex},
});
} // namespace

void BuildRoundStraight(const Case& c, PartBuilder& b)
{
    const double length = c.Get("length", 36.0);
    const double end = kDiameter * c.Get("ratio", 1.0);
    b.Name(L"Round", L"Straight");
    b.Lengths({{L"L", length}, {L"D2", end}});
    auto* body = new GeomRound();
    body->m_strAxis = L"[L] 0 0";
    body->m_strRadius1 = L"[A/2]";
    body->m_strRadius2 = L"[D2/2]";
    b.Add(body);
    Inlet(b);
    Outlet(b, L"2", AcGePoint3d(length, 0, 0), AcGeVector3d::kXAxis, end);
}

// The round and pipe kinds: the straight piece, every round and pipe fitting and flex, with their inlet at
// the origin facing -X, sized in inches (the builder writes the part's units).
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

std::vector<Case> StraightCases()
{
    return CaseProduct({{"ratio", kRatios}, {"length", {36.0}}});
}

void BuildStraight(const Case& c, PartBuilder& b)
{
    const double length = c.Get("length", 36.0);
    const double end = kDiameter * c.Get("ratio", 1.0);
    b.Name(L"Round", L"Straight");
    b.Length(L"Length", L"L", length);
    b.Length(L"Diameter", L"D", kDiameter);
    b.Length(L"End Diameter", L"D2", end);
    auto* body = new GeomRound();
    body->m_strAxis = L"[L] 0 0";
    body->m_strRadius1 = L"[D/2]";
    body->m_strRadius2 = L"[D2/2]";
    b.Add(body);
    b.Connector(L"1", L"Round", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, kDiameter, kDiameter);
    b.Connector(L"2", L"Round", AcGePoint3d(length, 0, 0), AcGeVector3d::kXAxis, end, end);
}

void Inlet(PartBuilder& b, double diameter = kDiameter, const wchar_t* type = L"Round")
{
    b.Connector(L"1", type, AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, diameter, diameter);
}

std::vector<Case> AngleCases()
{
    return CaseProduct({{"cut", {0, 15, 30, 45}}, {"ratio", kRatios}});
}

void BuildAngle(const Case& c, PartBuilder& b)
{
    b.Name(L"Round", L"Angle");
    auto* body = new GeomRoundAngle();
    body->m_strAxis = b.Pt(24, 0, 0);
    body->m_strRadius1 = b.Len(kDiameter / 2);
    body->m_strRadius2 = b.Len(kDiameter / 2 * c.Get("ratio", 1));
    body->m_strAngle2 = b.Num(c.Get("cut", 0));
    b.Add(body);
    Inlet(b);
}

std::vector<Case> AngleElbowCases()
{
    return CaseProduct({{"angle", {30, 45, 60, 90, 135}}});
}

void BuildAngleElbow(const Case& c, PartBuilder& b)
{
    b.Name(L"Round", L"Angle Elbow");
    auto* elbow = new GeomRoundElbowAngle();
    elbow->m_strAngle = b.Num(c.Get("angle", 90));
    elbow->m_strDiameter = b.Len(kDiameter);
    elbow->m_strExtension1 = elbow->m_strExtension2 = b.Len(4);
    b.Add(elbow);
}

std::vector<Case> RadiusElbowCases()
{
    // Every angle and end ratio smooth; gored at equal ends.
    std::vector<Case> cases = CaseProduct({{"angle", kAngles}, {"ratio", kRatios}, {"gored", {0}}});
    const std::vector<Case> gored = CaseProduct({{"angle", kAngles}, {"ratio", {1}}, {"gored", {1}}});
    cases.insert(cases.end(), gored.begin(), gored.end());
    return cases;
}

void BuildRadiusElbow(const Case& c, PartBuilder& b)
{
    b.Name(L"Round", L"Radius Elbow");
    auto* elbow = new GeomRoundElbowRadius();
    elbow->m_strThroatRadius = b.Len(6);
    elbow->m_strAngle = b.Num(c.Get("angle", 90));
    elbow->m_strDiameter1 = b.Len(kDiameter);
    elbow->m_strDiameter2 = b.Len(kDiameter * c.Get("ratio", 1));
    elbow->m_strExtension1 = elbow->m_strExtension2 = b.Len(4);
    if (c.Get("gored", 0) != 0)
    {
        elbow->m_strGored = L"1";
        elbow->m_strSegments = L"5";
    }
    b.Add(elbow);
}

std::vector<Case> OffsetCases()
{
    return CaseProduct({{"offset", {4, 8}}, {"rise", {0, 3}}});
}

void BuildOffset(const Case& c, PartBuilder& b)
{
    b.Name(L"Round", L"Offset");
    auto* offset = new GeomRoundOffset();
    offset->m_strRadius = b.Len(kDiameter / 2);
    offset->m_strLength = b.Len(24);
    offset->m_strCollar1 = offset->m_strCollar2 = b.Len(3);
    offset->m_strOffsetY = b.Len(c.Get("offset", 8));
    offset->m_strOffsetZ = b.Len(c.Get("rise", 0));
    b.Add(offset);
    Inlet(b);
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

void BuildTee(const Case& c, PartBuilder& b)
{
    b.Name(L"Round", L"Tee");
    auto* tee = new GeomRoundTee();
    tee->m_strMainAxis = b.Pt(24, 0, 0);
    tee->m_strMainRadius1 = tee->m_strMainRadius2 = b.Len(kDiameter / 2);
    tee->m_strBranchPosition = b.Len(12);
    const double taper = c.Get("taper", 1.0);
    const double branch = kDiameter / 2 * c.Get("branch", 0.5);
    tee->m_strBranchLength = b.Len(taper == 1.0 ? 10 : kDiameter / 2);
    tee->m_strBranchAngle = b.Num(c.Get("angle", 90));
    tee->m_strBranchRadius1 = b.Len(branch);
    tee->m_strBranchRadius2 = b.Len(branch * taper);
    b.Add(tee);
    Inlet(b);
}

std::vector<Case> WyeCases()
{
    return CaseProduct({{"angle", {30, 45, 60, 90}}});
}

void BuildWye(const Case& c, PartBuilder& b)
{
    b.Name(L"Round", L"Wye");
    auto* wye = new GeomRoundWye();
    wye->m_strRadius = b.Len(kDiameter / 2);
    wye->m_strInletLength = b.Len(6);
    wye->m_strBranchLengthPlusY = wye->m_strBranchLengthMinusY = b.Len(12);
    wye->m_strBranchAngle = b.Num(c.Get("angle", 45));
    b.Add(wye);
    Inlet(b);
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

void BuildPipeElbow(const Case& c, PartBuilder& b)
{
    b.Name(L"Pipework", L"Elbow");
    auto* elbow = new GeomPipeElbowRadius();
    elbow->m_strAngle = b.Num(c.Get("angle", 90));
    elbow->m_strDiameter1 = b.Len(4.5);
    elbow->m_strDiameter2 = b.Len(4.5 * c.Get("ratio", 1));
    elbow->m_strCenterToEnd1 = elbow->m_strCenterToEnd2 = b.Len(6);
    b.Add(elbow);
}

std::vector<Case> FlexCases()
{
    return CaseProduct({{"drop", {0, 24}}, {"diameter", {6, 10}}});
}

void BuildFlex(const Case& c, PartBuilder& b)
{
    const double drop = c.Get("drop", 24);
    b.Name(L"Round", L"Flex");
    auto* flex = new GeomRoundFlex();
    flex->m_strDiameter = b.Len(c.Get("diameter", 8));
    flex->m_strStartTangent = L"1 0 0";
    flex->m_strEndTangent = drop > 0 ? L"0 0 -1" : L"1 0 0";
    flex->m_strFitPoints = b.Pt(0, 0, 0) + L"," + b.Pt(36, 12, -drop);
    b.Add(flex);
}

constexpr KindTraits kDuct{true, true};
constexpr KindTraits kNoBody{false, false, false};

const KindRegistration kRound({
    {"round straight", "round", kDuct, StraightCases, BuildStraight},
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

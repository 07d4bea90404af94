// The flat-oval kinds: the straight piece and every flat-oval fitting, with their inlet at the origin facing
// -X, their long side across (local Y), sized in inches (the builder writes the part's units).
#include "Kinds.h"

#include "geometry/flatoval/GeomFlatOval.h"
#include "geometry/flatoval/GeomFlatOvalAngle.h"
#include "geometry/flatoval/GeomFlatOvalElbowRadius.h"
#include "geometry/flatoval/GeomFlatOvalElbowSquare.h"
#include "geometry/flatoval/GeomFlatOvalLine.h"

namespace
{
constexpr double kWidth = 24.0;
constexpr double kRadius = 5.0;

std::vector<Case> StraightCases()
{
    return CaseProduct({{"ratio", kRatios}, {"length", {36.0}}});
}

void BuildStraight(const Case& c, PartBuilder& b)
{
    const double length = c.Get("length", 36.0);
    const double ratio = c.Get("ratio", 1.0);
    b.Name(L"Flat Oval", L"Straight");
    b.Length(L"Length", L"L", length);
    b.Length(L"Width", L"W", kWidth);
    b.Length(L"Radius", L"R", kRadius);
    b.Length(L"End Width", L"W2", kWidth * ratio);
    b.Length(L"End Radius", L"R2", kRadius * ratio);
    auto* body = new GeomFlatOval();
    body->m_strDirection = L"[L] 0 0";
    body->m_strWidth1 = L"[W]";
    body->m_strWidth2 = L"[W2]";
    body->m_strRadius1 = L"[R]";
    body->m_strRadius2 = L"[R2]";
    b.Add(body);
    b.Connector(L"1", L"FlatOval", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, kWidth, 2 * kRadius);
    b.Connector(L"2", L"FlatOval", AcGePoint3d(length, 0, 0), AcGeVector3d::kXAxis, kWidth * ratio,
                2 * kRadius * ratio);
}

void Inlet(PartBuilder& b)
{
    b.Connector(L"1", L"FlatOval", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, kWidth, 2 * kRadius);
}

std::vector<Case> AngleCases()
{
    return CaseProduct({{"cut", {0, 15, 30, 45}}, {"ratio", kRatios}});
}

void BuildAngle(const Case& c, PartBuilder& b)
{
    const double ratio = c.Get("ratio", 1);
    b.Name(L"Flat Oval", L"Angle");
    auto* body = new GeomFlatOvalAngle();
    body->m_strDirection = b.Pt(20, 0, 0);
    body->m_strWidth1 = b.Len(kWidth);
    body->m_strRadius1 = b.Len(kRadius);
    body->m_strWidth2 = b.Len(kWidth * ratio);
    body->m_strRadius2 = b.Len(kRadius * ratio);
    body->m_strAngle2 = b.Num(c.Get("cut", 0));
    b.Add(body);
    Inlet(b);
}

// Standing sections (the width along the bend axis, the small dimension in the bend plane) bent by 30, 90 and
// 180 degrees, with equal and halved ends.
std::vector<Case> StandingCases(std::vector<std::pair<std::string, std::vector<double>>> axes)
{
    axes.insert(axes.begin(), {{"angle", {30, 90, 180}}, {"ratio", {1, 0.5}}});
    axes.push_back({"standing", {1}});
    return CaseProduct(axes);
}

void Append(std::vector<Case>& cases, const std::vector<Case>& more)
{
    cases.insert(cases.end(), more.begin(), more.end());
}

// The section orientation: across the bend axis (lying: the width in the bend plane) or along it.
CString Orientation(const Case& c, const PartBuilder& b)
{
    return b.Dir(c.Get("standing", 0) != 0 ? AcGeVector3d::kZAxis : AcGeVector3d::kYAxis);
}

std::vector<Case> RadiusElbowCases()
{
    // Every angle and end ratio in four gores; finer gores at equal ends.
    std::vector<Case> cases = CaseProduct({{"angle", kAngles}, {"ratio", kRatios}, {"gores", {4}}});
    Append(cases, CaseProduct({{"angle", kAngles}, {"ratio", {1}}, {"gores", {8}}}));
    Append(cases, StandingCases({{"gores", {4}}}));
    return cases;
}

void BuildRadiusElbow(const Case& c, PartBuilder& b)
{
    const double ratio = c.Get("ratio", 1);
    b.Name(L"Flat Oval", L"Radius Elbow");
    auto* elbow = new GeomFlatOvalElbowRadius();
    elbow->m_strThroatRadius = b.Len(12);
    elbow->m_strAngle = b.Num(c.Get("angle", 90));
    elbow->m_strSegments = b.Num(c.Get("gores", 4));
    elbow->m_strOrientation = Orientation(c, b);
    elbow->m_strWidth1 = b.Len(kWidth);
    elbow->m_strRadius1 = b.Len(kRadius);
    elbow->m_strWidth2 = b.Len(kWidth * ratio);
    elbow->m_strRadius2 = b.Len(kRadius * ratio);
    elbow->m_strExtension1 = elbow->m_strExtension2 = b.Len(4);
    b.Add(elbow);
}

std::vector<Case> SquareElbowCases()
{
    std::vector<Case> cases = CaseProduct({{"angle", kAngles}, {"ratio", kRatios}});
    Append(cases, StandingCases({}));
    return cases;
}

void BuildSquareElbow(const Case& c, PartBuilder& b)
{
    const double ratio = c.Get("ratio", 1);
    b.Name(L"Flat Oval", L"Square Throat Elbow");
    auto* elbow = new GeomFlatOvalElbowSquare();
    elbow->m_strThroatRadius = b.Len(6);
    elbow->m_strAngle = b.Num(c.Get("angle", 90));
    elbow->m_strOrientation = Orientation(c, b);
    elbow->m_strWidth1 = b.Len(kWidth);
    elbow->m_strRadius1 = b.Len(kRadius);
    elbow->m_strWidth2 = b.Len(kWidth * ratio);
    elbow->m_strRadius2 = b.Len(kRadius * ratio);
    elbow->m_strExtension1 = elbow->m_strExtension2 = b.Len(4);
    b.Add(elbow);
}

std::vector<Case> LineCases()
{
    return CaseProduct({{"width", {12, 24}}});
}

// A flat-oval outline (an opening's symbol): lines and arcs, no body.
void BuildLine(const Case& c, PartBuilder& b)
{
    b.Name(L"Flat Oval", L"Opening");
    auto* line = new GeomFlatOvalLine();
    line->m_strRadius = b.Len(kRadius);
    line->m_strWidth = b.Len(c.Get("width", 24));
    b.Add(line);
}

constexpr KindTraits kDuct{true, true};

const KindRegistration kFlatOval({
    {"flat-oval straight", "flat oval", kDuct, StraightCases, BuildStraight},
    {"flat-oval angle", "flat oval", kDuct, AngleCases, BuildAngle},
    {"flat-oval radius elbow", "flat oval", {true, true, true, true}, RadiusElbowCases, BuildRadiusElbow},
    {"flat-oval square elbow", "flat oval", kDuct, SquareElbowCases, BuildSquareElbow},
    {"flat-oval outline", "flat oval", {false, false, false}, LineCases, BuildLine},
});
} // namespace

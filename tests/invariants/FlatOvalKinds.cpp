// The flat-oval kinds: the straight piece and every flat-oval fitting, with their inlet at the origin facing
// -X, their long side across (local Y), sized in inches (the builder writes the part's units). Each gives its
// inlet size as "A" x "B" and its outlets as connectors where the fitting's own data puts them.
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

void Inlet(PartBuilder& b)
{
    b.Lengths({{L"A", kWidth}, {L"B", 2 * kRadius}});
    b.Inlet(L"FlatOval", kWidth, 2 * kRadius);
}

void Outlet(PartBuilder& b, const AcGePoint3d& at, const AcGeVector3d& out, double ratio)
{
    b.Connector(L"2", L"FlatOval", at, out, kWidth * ratio, 2 * kRadius * ratio);
}

std::vector<Case> AngleCases()
{
    return CaseProduct({{"cut", {0, 15, 30, 45}}, {"ratio", kRatios}});
}

// A cut end is no flat-oval section: only an uncut end is an outlet.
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
    if (c.Get("cut", 0) == 0)
        Outlet(b, AcGePoint3d(20, 0, 0), AcGeVector3d::kXAxis, ratio);
}

// The two elbows share their sections, throat radius, angle and extensions of 4. Their sections lie flush
// with the throat side (y = +W1/2 lying, +R1 standing), so the outlet's centre is its half section across the
// bend from the throat.
template <class Elbow> void BuildElbow(const Case& c, PartBuilder& b, Elbow* elbow, double throat)
{
    const double ratio = c.Get("ratio", 1);
    const double angle = c.Get("angle", 90);
    const bool standing = c.Get("standing", 0) != 0;
    const double across = standing ? kRadius : kWidth / 2;
    elbow->m_strThroatRadius = b.Len(throat);
    elbow->m_strAngle = b.Num(angle);
    elbow->m_strOrientation = b.Dir(standing ? AcGeVector3d::kZAxis : AcGeVector3d::kYAxis);
    elbow->m_strWidth1 = b.Len(kWidth);
    elbow->m_strRadius1 = b.Len(kRadius);
    elbow->m_strWidth2 = b.Len(kWidth * ratio);
    elbow->m_strRadius2 = b.Len(kRadius * ratio);
    elbow->m_strExtension1 = elbow->m_strExtension2 = b.Len(4);
    b.Add(elbow);
    Inlet(b);
    const AcGeVector3d out = Heading(angle);
    const AcGeVector3d towardHeel(out.y, -out.x, 0);
    const AcGePoint3d throatEnd = AcGePoint3d(4, across + throat, 0) + towardHeel * throat;
    Outlet(b, throatEnd + out * 4 + towardHeel * (across * ratio), out, ratio);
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
    b.Name(L"Flat Oval", L"Radius Elbow");
    auto* elbow = new GeomFlatOvalElbowRadius();
    elbow->m_strSegments = b.Num(c.Get("gores", 4));
    BuildElbow(c, b, elbow, 12);
}

std::vector<Case> SquareElbowCases()
{
    std::vector<Case> cases = CaseProduct({{"angle", kAngles}, {"ratio", kRatios}});
    Append(cases, StandingCases({}));
    return cases;
}

void BuildSquareElbow(const Case& c, PartBuilder& b)
{
    b.Name(L"Flat Oval", L"Square Throat Elbow");
    BuildElbow(c, b, new GeomFlatOvalElbowSquare(), 6);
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
    {"flat-oval straight", "flat oval", kDuct, StraightCases, BuildFlatOvalStraight},
    {"flat-oval angle", "flat oval", kDuct, AngleCases, BuildAngle},
    {"flat-oval radius elbow", "flat oval", {true, true, true, true}, RadiusElbowCases, BuildRadiusElbow},
    {"flat-oval square elbow", "flat oval", kDuct, SquareElbowCases, BuildSquareElbow},
    {"flat-oval outline", "flat oval", {false, false, false}, LineCases, BuildLine},
});
} // namespace

void BuildFlatOvalStraight(const Case& c, PartBuilder& b)
{
    const double length = c.Get("length", 36.0);
    const double ratio = c.Get("ratio", 1.0);
    b.Name(L"Flat Oval", L"Straight");
    b.Lengths({{L"L", length}, {L"R", kRadius}, {L"W2", kWidth * ratio}, {L"R2", kRadius * ratio}});
    auto* body = new GeomFlatOval();
    body->m_strDirection = L"[L] 0 0";
    body->m_strWidth1 = L"[A]";
    body->m_strWidth2 = L"[W2]";
    body->m_strRadius1 = L"[R]";
    body->m_strRadius2 = L"[R2]";
    b.Add(body);
    Inlet(b);
    Outlet(b, AcGePoint3d(length, 0, 0), AcGeVector3d::kXAxis, ratio);
}

// The flat-oval kinds: the straight piece and every flat-oval fitting, with their inlet at the origin facing
// -X, their long side across (local Y), sized in inches (the builder writes the part's units).
#include "Kinds.h"

#include "geometry/flatoval/GeomFlatOval.h"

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

const KindRegistration kFlatOval({
    {"flat-oval straight", "flat oval", {true, true}, StraightCases, BuildStraight},
});
} // namespace

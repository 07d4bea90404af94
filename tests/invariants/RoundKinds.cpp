// The round and pipe kinds: the straight piece, every round and pipe fitting and flex, with their inlet at
// the origin facing -X, sized in inches (the builder writes the part's units).
#include "Kinds.h"

#include "geometry/round/GeomRound.h"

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

const KindRegistration kRound({
    {"round straight", "round", {true, true}, StraightCases, BuildStraight},
});
} // namespace

// The rectangular kinds: the straight piece and every rectangular fitting, with their inlet at the origin
// facing -X, sized in inches (the builder writes the part's units).
#include "Kinds.h"

#include "geometry/rectangular/GeomBox.h"

namespace
{
constexpr double kWidth = 16.0;
constexpr double kDepth = 10.0;

// A straight or reducing piece: the end's width a ratio of the start's.
std::vector<Case> StraightCases()
{
    return CaseProduct({{"ratio", kRatios}, {"length", {36.0}}});
}

void BuildStraight(const Case& c, PartBuilder& b)
{
    const double length = c.Get("length", 36.0);
    const double endWidth = kWidth * c.Get("ratio", 1.0);
    b.Name(L"Rectangular", L"Straight");
    b.Length(L"Length", L"L", length);
    b.Length(L"Width", L"W", kWidth);
    b.Length(L"Depth", L"D", kDepth);
    b.Length(L"End Width", L"W2", endWidth);
    auto* body = new GeomBox();
    body->m_strAxis = L"[L] 0 0";
    body->m_strStartWidth = L"[W]";
    body->m_strEndWidth = L"[W2]";
    body->m_strStartDepth = body->m_strEndDepth = L"[D]";
    b.Add(body);
    b.Connector(L"1", L"Rectangular", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, kWidth, kDepth);
    b.Connector(L"2", L"Rectangular", AcGePoint3d(length, 0, 0), AcGeVector3d::kXAxis, endWidth, kDepth);
}

const KindRegistration kRectangular({
    {"rect straight", "rectangular", {true, true}, StraightCases, BuildStraight},
});
} // namespace

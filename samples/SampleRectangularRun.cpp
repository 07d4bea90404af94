// The rectangular main of the sample system: straight rectangular ducts laid end to end from the system's
// start along +X, each with a rectangular end at both ends.
#include "SampleDrawing.h"

#include "geometry/rectangular/GeomBox.h"

namespace
{
// The main's section and its straights, in inches.
constexpr double kMainWidth = 20.0;
constexpr double kMainDepth = 12.0;
constexpr double kStraightLengths[] = {60.0, 60.0, 48.0};

// A straight's body: a W × D box along the part's X axis for L, the part's own parameters.
GeomBox* RectangularBody()
{
    auto* body = new GeomBox();
    body->m_strAxis = L"[L] 0 0";
    body->m_strStartWidth = body->m_strEndWidth = L"[W]";
    body->m_strStartDepth = body->m_strEndDepth = L"[D]";
    return body;
}

Acad::ErrorStatus LayStraight(SampleDrawing& sample, double length)
{
    const SampleEnd start = sample.m_runEnd;
    SamplePart straight;
    straight.library = L"Rectangular";
    straight.part = L"Straight";
    straight.placement = SamplePlacement(start.point, start.out);
    straight.parameters = {
        {L"Width", L"W", kMainWidth}, {L"Depth", L"D", kMainDepth}, {L"Length", L"L", length}};
    straight.geometries = {RectangularBody()};
    straight.connectors = {
        {L"1", L"Rectangular", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, kMainWidth,
         kMainDepth},
        {L"2", L"Rectangular", AcGePoint3d(length, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis,
         kMainWidth, kMainDepth},
    };
    AcDbObjectId id;
    const Acad::ErrorStatus status = sample.AppendPart(straight, &id);
    if (status != Acad::eOk)
        return status;
    const AcGePoint3d end = start.point + start.out.normal() * length;
    sample.m_straights.push_back({id, start.point, end, AcGeVector3d::kZAxis, kMainWidth, kMainDepth});
    sample.m_runEnd.point = end;
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus AddRectangularRun(SampleDrawing& sample)
{
    for (double length : kStraightLengths)
        if (const Acad::ErrorStatus status = LayStraight(sample, length); status != Acad::eOk)
            return status;
    return Acad::eOk;
}

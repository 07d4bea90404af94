// GeomPoint's evaluation and drawing: the "Survey" marker (a circle, a cross through it and two solid
// quarters) placed by its own axes, and the plain world-space point lists of its double-line geometry.
#include "geometry/GeomPoint.h"

#include "db/AcDbHatch.h"
#include "formula/ScriptEngine.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

#include <cmath>
#include <numbers>

namespace
{
// The only kind of marker that draws (compared exactly, case-sensitive).
constexpr const wchar_t* kSurveyKind = L"Survey";

// Draws one solid quarter of the marker's circle: the loop from the centre out along the first axis, round
// a quarter arc (bulge tan(pi/8)) to the second axis and back to the centre.
void DrawSolidQuarter(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, const AcGePoint2d& arcStart,
                      const AcGePoint2d& arcEnd)
{
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    const AcGePoint2d center(0.0, 0.0);
    for (const auto& [vertex, bulge] :
         {std::pair{center, 0.0}, std::pair{arcStart, std::tan(std::numbers::pi / 8.0)},
          std::pair{arcEnd, 0.0}, std::pair{center, 0.0}})
    {
        vertices.append(vertex);
        bulges.append(bulge);
    }
    GeomHelper::DrawSolidFill(draw, vertices, bulges, 0.0, placement);
}
} // namespace

void GeomPoint::EvaluateData(AcGeMatrix3d& placement, double& size, CString& kind) const
{
    if (m_pOwner == nullptr)
        return;
    // A table filled afresh in the part's own units: the part's cached one may predate its last change.
    SymbolMap symbols;
    ScriptEngine::FillSymbolMap(m_pOwner, symbols, m_pOwner->GetUnitSystem());
    size = EvaluateDouble(symbols, m_strSize, 0.0);
    kind = ScriptEngine::GetSimpleStringFromString(symbols, m_strKind);
    AcGePoint3d position;
    ScriptEngine::GetPointFromString(symbols, m_strPosition, position);
    const AcGeVector3d xAxis = EvaluateUnitVector(symbols, m_strXDirection, AcGeVector3d::kXAxis);
    const AcGeVector3d normal = EvaluateUnitVector(symbols, m_strNormal, AcGeVector3d::kZAxis);
    const AcGeVector3d yAxis = normal.crossProduct(xAxis).normal();
    placement.setCoordSystem(position, xAxis, yAxis, normal);
}

void GeomPoint::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d&, const bool&, const bool&,
                     TKVREntity::DrawType) const
{
    if (draw == nullptr || draw->rawGeometry() == nullptr)
        return;
    AcGeMatrix3d placement;
    double size = 0.0;
    CString kind;
    EvaluateData(placement, size, kind);
    if (kind.Compare(kSurveyKind) != 0)
        return;
    const double r = size / 2.0;
    GeomHelper::DrawCircle(draw, placement, AcGePoint3d::kOrigin, r, AcGeVector3d::kZAxis, m_pOwner);
    // Each arm of the cross reaches twice the circle's radius from the centre.
    const AcGePoint3d alongX[2] = {AcGePoint3d(size, 0.0, 0.0), AcGePoint3d(-size, 0.0, 0.0)};
    const AcGePoint3d alongY[2] = {AcGePoint3d(0.0, size, 0.0), AcGePoint3d(0.0, -size, 0.0)};
    GeomHelper::DrawPolyline(draw, placement, 2, alongX, nullptr, -1);
    GeomHelper::DrawPolyline(draw, placement, 2, alongY, nullptr, -1);
    // The quarter between +Y and -X, and the opposite one between -Y and +X.
    DrawSolidQuarter(draw, placement, AcGePoint2d(0.0, r), AcGePoint2d(-r, 0.0));
    DrawSolidQuarter(draw, placement, AcGePoint2d(0.0, -r), AcGePoint2d(r, 0.0));
}

bool GeomPoint::GetDoubleLineGeometry(AcArray<AcArray<AcGePoint3d>>& lines) const
{
    if (m_pOwner == nullptr)
        return false;
    AcGeMatrix3d placement;
    double size = 0.0;
    CString kind;
    EvaluateData(placement, size, kind);
    // The centre in world coordinates; the cross runs along the world axes whatever the marker's own axes.
    // The size is the part's, carried into the drawing's units with the centre.
    const AcGePoint3d center = m_pOwner->WcsXform() * (AcGePoint3d::kOrigin + placement.translation());
    size *= m_pOwner->PartToDrawingUnits();
    AcGePoint3dArray circle;
    GeomHelper::GetCirclePoints(AcGeMatrix3d::kIdentity, center, size / 2.0, circle);
    if (circle.isEmpty())
        return true;
    lines.append(circle);
    AcGePoint3dArray alongY;
    alongY.append(center - AcGeVector3d::kYAxis * size);
    alongY.append(center + AcGeVector3d::kYAxis * size);
    lines.append(alongY);
    AcGePoint3dArray alongX;
    alongX.append(center - AcGeVector3d::kXAxis * size);
    alongX.append(center + AcGeVector3d::kXAxis * size);
    lines.append(alongX);
    return true;
}

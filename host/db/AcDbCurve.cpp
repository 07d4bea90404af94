// The curve base: the default answers of the curve queries. Lines, circles, arcs, ellipses and lightweight
// polylines answer the parameter, derivative, closest-point and intersection queries from their pieces
// (db/DbCurvePieces.h); other curves answer eNotImplementedYet.
#include "db/AcDbCurve.h"

#include "db/DbCurvePieces.h"
#include "rx/AcRxClass.h"

#include <limits>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

Adesk::Boolean AcDbCurve::isClosed() const
{
    return Adesk::kFalse;
}
Adesk::Boolean AcDbCurve::isPeriodic() const
{
    return Adesk::kFalse;
}
Acad::ErrorStatus AcDbCurve::getStartParam(double&) const
{
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const
{
    double param = 0.0;
    Acad::ErrorStatus es = getStartParam(param);
    return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const
{
    double param = 0.0;
    Acad::ErrorStatus es = getEndParam(param);
    return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const
{
    return Acad::eNotImplementedYet;
}
// The parameter of the nearest point of the pieces; a point off the curve is refused.
Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    const std::vector<DbCurvePieces::Piece> pieces = DbCurvePieces::Split(*this);
    if (pieces.empty())
        return Acad::eNotImplementedYet;
    double best = std::numeric_limits<double>::max();
    for (const DbCurvePieces::Piece& piece : pieces)
    {
        const double t = piece.ClosestParam(point);
        const double distance = piece.Point(t).distanceTo(point);
        if (distance < best)
        {
            best = distance;
            param = t;
        }
    }
    return best <= AcGeContext::gTol.equalPoint() ? Acad::eOk : Acad::eInvalidInput;
}
Acad::ErrorStatus AcDbCurve::getDistAtParam(double, double&) const
{
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getParamAtDist(double, double&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getParamAtDist(dist, param);
    return es != Acad::eOk ? es : getPointAtParam(param, point);
}

namespace
{
// The derivative the piece holding the parameter gives.
template <class Derivative>
Acad::ErrorStatus PieceDerivative(const AcDbCurve& curve, double param, AcGeVector3d& result,
                                  Derivative derivative)
{
    const std::vector<DbCurvePieces::Piece> pieces = DbCurvePieces::Split(curve);
    if (pieces.empty())
        return Acad::eNotImplementedYet;
    const DbCurvePieces::Piece* piece = DbCurvePieces::At(pieces, param);
    if (piece == nullptr)
        return Acad::eInvalidInput;
    result = derivative(*piece, param);
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus AcDbCurve::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    return PieceDerivative(*this, param, firstDeriv,
                           [](const DbCurvePieces::Piece& piece, double t) { return piece.FirstDeriv(t); });
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getParamAtPoint(point, param);
    return es != Acad::eOk ? es : getFirstDeriv(param, firstDeriv);
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(double param, AcGeVector3d& secondDeriv) const
{
    return PieceDerivative(*this, param, secondDeriv,
                           [](const DbCurvePieces::Piece& piece, double t) { return piece.SecondDeriv(t); });
}

// The curve itself only: extend is not supported.
Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                               Adesk::Boolean) const
{
    const std::vector<DbCurvePieces::Piece> pieces = DbCurvePieces::Split(*this);
    if (pieces.empty())
        return Acad::eNotImplementedYet;
    double best = std::numeric_limits<double>::max();
    for (const DbCurvePieces::Piece& piece : pieces)
    {
        const AcGePoint3d candidate = piece.Point(piece.ClosestParam(givenPoint));
        if (candidate.distanceTo(givenPoint) < best)
        {
            best = candidate.distanceTo(givenPoint);
            pointOnCurve = candidate;
        }
    }
    return Acad::eOk;
}

// A curve crosses a line or a ray lying in its plane; each crossing point once.
Acad::ErrorStatus AcDbCurve::subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                              AcGePoint3dArray& points, Adesk::GsMarker,
                                              Adesk::GsMarker) const
{
    return DbCurvePieces::IntersectWithLine(*this, pEnt, intType, points);
}

Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const
{
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getArea(double&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getPlane(AcGePlane&) const
{
    return Acad::eNotApplicable;
}
Adesk::Boolean AcDbCurve::isPlanar() const
{
    return Adesk::kFalse;
}

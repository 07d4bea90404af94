// DbCurvePieces: a curve entity seen as the pieces its parameter runs through: straight segments and conic
// arcs (c + cos t A + sin t B: circles, arcs, ellipses and polyline bulges). The curves' own parameter,
// derivative, closest-point and intersection queries are answered from them.
#pragma once

#include "db/AcDbEntity.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <vector>

class AcDbCurve;

namespace DbCurvePieces
{
struct Piece
{
    // The curve's own parameter range of the piece.
    double start = 0.0;
    double end = 0.0;
    bool conic = false;
    // Segment: from a to b, linear in the parameter.
    AcGePoint3d a;
    AcGePoint3d b;
    // Conic: c + cos(angle) A + sin(angle) B with angle = angle0 + rate (t - start).
    AcGePoint3d center;
    AcGeVector3d major;
    AcGeVector3d minor;
    double angle0 = 0.0;
    double rate = 1.0;

    AcGePoint3d Point(double t) const;
    // Derivatives with respect to the curve's parameter.
    AcGeVector3d FirstDeriv(double t) const;
    AcGeVector3d SecondDeriv(double t) const;
    // The closest point of the piece and its parameter.
    double ClosestParam(const AcGePoint3d& point) const;
    // Parameters where the line through origin along direction meets the piece (from rayStart on along the
    // line, in units of direction; -infinity for a whole line).
    void Crossings(const AcGePoint3d& origin, const AcGeVector3d& direction, double rayStart,
                   std::vector<double>& parameters) const;
};

// The pieces of a line, circle, arc, ellipse or lightweight polyline; empty for other curves.
std::vector<Piece> Split(const AcDbCurve& curve);
// The piece holding the parameter; null when none does.
const Piece* At(const std::vector<Piece>& pieces, double t);
// Where the curve meets a line (a segment on both operands, else the whole line) or a ray in its plane,
// each point once and a tangent touch not at all; eNotImplementedYet for other entities or curves.
Acad::ErrorStatus IntersectWithLine(const AcDbCurve& curve, const AcDbEntity* other, AcDb::Intersect intType,
                                    AcGePoint3dArray& points);
} // namespace DbCurvePieces

// GeomRoundFlex: the flexible duct's drawing. The spline is refitted to the expressions first. In plan, on
// the centre line's projection into the world's ground plane, a corrugation wave of 18 points per half a
// diameter and two side lines closed across both ends; in 3D a tube of 36-point rings one third of a
// diameter apart, each twisted a ring step further than the one before, its ring orientation carried along
// the curve.
#include "connectivity/Connector.h"
#include "db/AcDbSpline.h"
#include "ge/AcGePlane.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/round/GeomRoundFlex.h"
#include "geometry/round/RoundFitting.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
constexpr int kRing = RoundFitting::kRingPoints;
// The view test of the plan: a view direction within this of world Z.
constexpr double kPlanVectorTolerance = 1e-6;
// Points per wave, and one wave per this share of the diameter; one ring per this share in 3D.
constexpr int kWavePoints = 18;
constexpr double kWavesPerDiameter = 2.0;
constexpr double kRingsPerDiameter = 3.0;
// The most waves a plan draws: as many points as the arc helper's cap allows.
constexpr int kMaximumWaves = 1000000 / kWavePoints;
// A tangent shorter than this at an end is taken again a little inside the curve.
constexpr double kShortTangent = 1e-10;
constexpr double kEndNudge = 40.0;
// The centre line handed to the product's own body capture steps back along each end's out vector: it needs
// both end connectors.
constexpr const wchar_t* kIfcBodyCapture = L"TKVRIfcBodyViewportDraw";
constexpr double kCentreLineStep = 0.1;
constexpr int kCentreLineConnectors = 2;

void DrawPolyline(AcGiCommonDraw* draw, const std::vector<AcGePoint3d>& points)
{
    if (points.size() >= 2)
        draw->rawGeometry()->polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), nullptr, -1);
}

// The plan: the wave and the two side lines along the projected curve; the spline itself when the
// projection gives no curve.
void DrawPlan(AcGiCommonDraw* draw, const TKVREntity& owner, AcDbSpline& spline, double diameter)
{
    AcGePlane ground(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    ground.transformBy(owner.WcsXform().inverse());
    const AcGeVector3d n = ground.normal().normal(AcGeContext::gTol);
    AcDbCurve* projected = nullptr;
    if (spline.getOrthoProjectedCurve(ground, projected) != Acad::eOk || projected == nullptr)
    {
        delete projected;
        draw->rawGeometry()->draw(&spline);
        return;
    }
    // The projected curve is this draw's to free.
    const std::unique_ptr<AcDbCurve> curve(projected);
    double end = 0.0;
    double length = 0.0;
    if (curve->getEndParam(end) != Acad::eOk || curve->getDistAtParam(end, length) != Acad::eOk ||
        !(length > 0.0))
        return;
    const int waves =
        FittingFrame::BoundedCount(std::floor(length / (diameter / kWavesPerDiameter)) + 1.0, kMaximumWaves);
    if (waves < 1)
        return;
    const double step = length / waves;
    const double subStep = step / kWavePoints;
    const double half = diameter / 2.0;
    // Not drawn for the host's own viewport draw class itself (a preview context that draws no wave).
    if (draw->isA() != AcGiViewportDraw::desc())
    {
        std::vector<AcGePoint3d> wave;
        wave.reserve(static_cast<std::size_t>(kWavePoints * waves + 1));
        double u = 0.0;
        for (int j = 0; j < waves; ++j)
        {
            for (int k = 0; k < kWavePoints; ++k)
            {
                AcGePoint3d a;
                AcGePoint3d b;
                curve->getPointAtDist(u, a);
                u += subStep;
                curve->getPointAtDist(u, b);
                const AcGeVector3d along = (b - a).normal(AcGeContext::gTol);
                const AcGeVector3d side = n.crossProduct(along).normal(AcGeContext::gTol);
                wave.push_back(a + side * (std::sin(2.0 * std::numbers::pi * k / kWavePoints) * half));
            }
        }
        AcGePoint3d last;
        curve->getEndPoint(last);
        wave.push_back(last);
        DrawPolyline(draw, wave);
    }
    std::vector<AcGePoint3d> left(static_cast<std::size_t>(waves) + 1);
    std::vector<AcGePoint3d> right(static_cast<std::size_t>(waves) + 1);
    for (int i = 0; i <= waves; ++i)
    {
        const double u = i * length / waves;
        AcGePoint3d p;
        double q = 0.0;
        AcGeVector3d tangent;
        if (curve->getPointAtDist(u, p) != Acad::eOk || curve->getParamAtDist(u, q) != Acad::eOk ||
            curve->getFirstDeriv(q, tangent) != Acad::eOk)
            continue;
        if (tangent.length() < kShortTangent && (i == 0 || i == waves))
            curve->getFirstDeriv(i == 0 ? q + end / waves / kEndNudge : q - end / waves / kEndNudge, tangent);
        tangent.normalize(AcGeContext::gTol);
        const AcGeVector3d side = n.crossProduct(tangent).normal(AcGeContext::gTol);
        left[static_cast<std::size_t>(i)] = p + side * half;
        right[static_cast<std::size_t>(i)] = p - side * half;
    }
    // Closed across both ends.
    left.push_back(right.back());
    right.insert(right.begin(), left.front());
    DrawPolyline(draw, left);
    DrawPolyline(draw, right);
}

// The world out vector of a connector of the owner taken into the part's own coordinates, where the
// centre line is drawn.
AcGeVector3d LocalOut(const TKVREntity& owner, const CString& name)
{
    const Connector* connector = owner.GetConnectorRead(name);
    if (connector == nullptr)
        return AcGeVector3d();
    AcGeVector3d out = connector->WcsOutVector();
    return out.transformBy(owner.WcsXform().inverse()).normal(AcGeContext::gTol);
}

// The centre line for the product's body capture: the tube's stations, the first stepping 0.1 and 0.2 back
// along the start's out vector, the last coming 0.2 and 0.1 back to the end along the end's.
std::vector<AcGePoint3d> CentreLine(const std::vector<AcGePoint3d>& stations, const AcGeVector3d& startOut,
                                    const AcGeVector3d& endOut)
{
    const AcGePoint3d& first = stations.front();
    const AcGePoint3d& last = stations.back();
    std::vector<AcGePoint3d> points = {first, first - startOut * kCentreLineStep,
                                       first - startOut * (2 * kCentreLineStep)};
    points.insert(points.end(), stations.begin() + 1, stations.end() - 1);
    points.insert(points.end(),
                  {last - endOut * (2 * kCentreLineStep), last - endOut * kCentreLineStep, last});
    return points;
}

void DrawTube(AcGiCommonDraw* draw, const GeomRoundFlex& flex, AcDbSpline& spline, double diameter)
{
    const TKVREntity& owner = *flex.m_pOwner;
    const CString contextName = GeomHelper::DrawContextClassName(draw);
    CStringArray connectors;
    owner.GetConnectorNames(connectors);
    double end = 0.0;
    double length = 0.0;
    if (spline.getEndParam(end) != Acad::eOk || spline.getDistAtParam(end, length) != Acad::eOk ||
        !(length > 0.0))
        return;
    const int segments = FittingFrame::BoundedCount(std::floor(length / (diameter / kRingsPerDiameter)) + 1.0,
                                                    RoundFitting::kMaximumRings - 1);
    if (segments < 1)
        return;
    const double step = length / segments;
    FittingShell shell(true);
    shell.Reserve((segments + 1) * kRing, 5 * kRing * segments);
    std::vector<AcGePoint3d> stations;
    stations.reserve(static_cast<std::size_t>(segments) + 1);
    AcGePoint3d previousStart;
    double u = 0.0;
    for (int i = 0; i <= segments; ++i)
    {
        if (i == segments)
            u = length;
        AcGePoint3d p;
        AcGeVector3d tangent;
        spline.getPointAtDist(u, p);
        spline.getFirstDeriv(p, tangent);
        tangent.normalize(AcGeContext::gTol);
        AcGeVector3d radial;
        if (i == 0)
        {
            radial = tangent.crossProduct(tangent.perpVector().normal(AcGeContext::gTol))
                         .normal(AcGeContext::gTol);
        }
        else
        {
            // The previous ring's start carried onto this ring's plane: its orientation follows the curve.
            const AcGePoint3d carried = previousStart.project(AcGePlane(p, -tangent), tangent);
            radial = (carried - p).normal(AcGeContext::gTol);
        }
        const AcGePoint3d start = p + radial * (diameter / 2.0);
        previousStart = start;
        // Each ring is turned one ring step further than the one before.
        const AcGePoint3d first = AcGePoint3d(start).rotateBy(i * RoundFitting::kRingStep, tangent, p);
        for (int k = 0; k < kRing; ++k)
            shell.AddVertex(AcGePoint3d(first).rotateBy(k * RoundFitting::kRingStep, tangent, p));
        stations.push_back(p);
        u += step;
    }
    for (int j = 0; j < segments; ++j)
        RoundFitting::AddBand(shell, kRing * j, kRing * (j + 1));
    shell.Draw(draw, FittingFrame(flex), AcGeMatrix3d::kIdentity);
    if (contextName != kIfcBodyCapture || connectors.GetSize() < kCentreLineConnectors)
        return;
    const std::vector<AcGePoint3d> centreLine =
        CentreLine(stations, LocalOut(owner, connectors[0]), LocalOut(owner, connectors[1]));
    if (FittingFrame::AllFinite(centreLine.data(), static_cast<int>(centreLine.size())))
        draw->rawGeometry()->polygon(static_cast<Adesk::UInt32>(centreLine.size()), centreLine.data());
}
} // namespace

void GeomRoundFlex::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                         const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr || draw->rawGeometry() == nullptr)
        return;
    AcGeTol planTolerance;
    planTolerance.setEqualVector(kPlanVectorTolerance);
    const Evaluation e = Evaluate();
    if (!IsValid(e) || m_pSpline == nullptr)
        return;
    if (m_pSpline->setFitPointAt(0, e.fitPoints[0]) != Acad::eOk ||
        m_pSpline->setFitPointAt(1, e.fitPoints[1]) != Acad::eOk ||
        m_pSpline->setFitTangents(EndDirection(e.startTangent), EndDirection(e.endTangent)) != Acad::eOk)
        return;
    if (!DrawsBody(drawType))
        return;
    if (!hideOrShade && viewDir.isParallelTo(AcGeVector3d::kZAxis, planTolerance))
    {
        DrawPlan(draw, *m_pOwner, *m_pSpline, e.diameter);
        return;
    }
    DrawTube(draw, *this, *m_pSpline, e.diameter);
}

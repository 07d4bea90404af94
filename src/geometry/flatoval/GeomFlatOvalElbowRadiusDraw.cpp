// GeomFlatOvalElbowRadius: evaluation of the flat-oval radius elbow and its drawing: seen along the bend axis
// in a wireframe view the plan outline (one quadrilateral per gore in the mitred form), from anywhere else
// the shell of its gores, its straight sections and its caps.
//
// With unequal end sizes the shell is the duct its plan outline shows, as the ducts connected at both ends
// and the hanger have it: every section keeps its throat side on the throat arc and is centred along the bend
// axis on the inlet's centre line; the smooth form's sections reach across to the plan's heel (its arc, or
// the inlet's or outlet's outer wall), so its end faces are the inlet and outlet sections.
#include "formula/ScriptEngine.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/flatoval/FlatOvalBend.h"
#include "geometry/flatoval/GeomFlatOvalElbowRadius.h"

#include <cmath>

namespace
{
// The most gores a shell is built of: as many 38-point rings as fit in the arc helper's cap of a million
// points. More draws nothing.
constexpr int kMaximumGores = 1000000 / FlatOvalSection::kRingPoints - 3;
// A mitred gore of half a turn has its joints at infinity: a cosine this small counts as none.
constexpr double kHalfTurnCosine = 1e-9;
} // namespace

void GeomFlatOvalElbowRadius::EvaluateData(AcGeVector3d& startDirection, AcGeVector3d& bendAxis,
                                           double& throatRadius, double& angle, int& segments,
                                           AcGeVector3d& orientation, AcGeVector3d& startCrossOrientation,
                                           double& radius1, double& radius2, double& width1, double& width2,
                                           double& extension1, double& extension2, AcGeMatrix3d& placement,
                                           bool& openEnds, bool& mitred, bool& heightInPlane,
                                           bool unscaled) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    FlatOvalBend::EvaluateElbow(frame,
                                {m_strBendAxis, m_strThroatRadius, m_strAngle, m_strOrientation, m_strRadius1,
                                 m_strRadius2, m_strWidth1, m_strWidth2, m_strExtension1, m_strExtension2,
                                 m_strOpenEnds},
                                bendAxis, throatRadius, angle, orientation, startCrossOrientation, radius1,
                                radius2, width1, width2, extension1, extension2, openEnds, heightInPlane);
    frame.Vector(m_strStartDirection, startDirection);
    startDirection.normalize(AcGeContext::gTol);
    segments = 0;
    if (const SymbolMap* symbols = OwnerSymbols())
        ScriptEngine::GetIntFromString(*symbols, m_strSegments, segments);
    frame.Flag(m_strMitredGores, mitred);
    // The elbow frame (X the start direction, Y = A x X, Z = A at the origin), then the ring frame in it.
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    AcGeMatrix3d elbow;
    elbow.setCoordSystem(origin, startDirection,
                         bendAxis.crossProduct(startDirection).normal(AcGeContext::gTol), bendAxis);
    AcGeMatrix3d ring;
    ring.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, orientation, startCrossOrientation);
    placement = elbow * ring;
    if (!mitred || unscaled || segments == 0)
        return;
    const double scale = std::cos(angle / segments / 2);
    throatRadius /= scale;
    if (heightInPlane)
    {
        radius1 /= scale;
        radius2 /= scale;
        return;
    }
    width1 /= scale;
    width2 /= scale;
}

GeomFlatOvalElbowRadius::Evaluation GeomFlatOvalElbowRadius::Evaluate(bool unscaled) const
{
    Evaluation e;
    EvaluateData(e.startDirection, e.bendAxis, e.throatRadius, e.angle, e.segments, e.orientation,
                 e.startCrossOrientation, e.radius1, e.radius2, e.width1, e.width2, e.extension1,
                 e.extension2, e.placement, e.openEnds, e.mitred, e.heightInPlane, unscaled);
    return e;
}

int GeomFlatOvalElbowRadius::ValidGores(const Evaluation& e, bool scaled)
{
    const int gores = FittingFrame::BoundedCount(e.segments, kMaximumGores);
    // A bend axis along the start direction leaves no frame: such an elbow would be squeezed onto a plane.
    if (!e.IsValid() || !(e.startDirection.length() != 0.0) || gores == 0 ||
        FittingFrame::IsDegenerate(e.placement))
        return 0;
    if (scaled && e.mitred && !(std::fabs(std::cos(e.angle / gores / 2)) > kHalfTurnCosine))
        return 0;
    return gores;
}

bool GeomFlatOvalElbowRadius::HasSilhouetteLines() const
{
    return FittingFrame::SilhouetteToggle();
}

void GeomFlatOvalElbowRadius::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                                   const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    bool extremes = false;
    bool silhouettes = false;
    GeomHelper::GetEdgeLineTogglesOnHideOrShade(hideOrShade, extremes, silhouettes);
    const Evaluation e = Evaluate(false);
    const int gores = ValidGores(e, true);
    FlatOvalBend bend;
    if (gores == 0 || !bend.Build(e.BendSizes()) || !DrawsBody(drawType))
        return;
    const FittingFrame frame(*this);
    const double side = FlatOvalBend::ViewSide(frame, e.bendAxis, viewDir, hideOrShade);
    if (side != 0.0 && e.mitred)
    {
        bend.DrawGores(draw, e.placement, side, gores);
        return;
    }
    if (side != 0.0)
    {
        bend.DrawPlan(draw, e.placement, side, frame.Owner()->DrawPolygonInPlan(), *this);
        return;
    }
    // The lengthwise edges at the ends of the straight sides always show, the semicircles' extremes with the
    // first edge-line toggle.
    FlatOvalSection::Generators shown = FlatOvalSection::Positions({9, 10, 28, 29});
    if (extremes)
        shown |= FlatOvalSection::Positions({0, 19});
    // The shell lies on the outline: the throat wall kept, each section centred along the bend axis, and in
    // the smooth form reaching to the plan's heel.
    bend.DrawShell(draw, frame, e.placement, gores, e.mitred, !e.openEnds, shown, silhouettes, viewDir,
                   e.mitred ? FlatOvalBend::kThroatKept : FlatOvalBend::kOnThePlan);
}

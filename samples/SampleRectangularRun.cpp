// The rectangular run of the sample system: a flat-oval inlet at the system's start, the main's straight
// rectangular ducts along +X, then a reducer, a radius offset, an angle piece and a mitred elbow that turn
// the run to +Y, a side-outlet turn back to +X, and a transition to round where the next run continues. Each
// part starts where the one before ends, their connectors meeting. Sizes in inches.
#include "SampleDrawing.h"

#include "geometry/rectangular/GeomBox.h"
#include "geometry/rectangular/GeomBoxAngle.h"
#include "geometry/rectangular/GeomBoxMiter.h"
#include "geometry/rectangular/GeomBoxOffsetRadius.h"
#include "geometry/rectangular/GeomBoxParker.h"
#include "geometry/rectangular/GeomBoxToFlatOval.h"
#include "geometry/rectangular/GeomBoxToRound.h"
#include "geometry/rectangular/GeomBoxTransition.h"

#include <cmath>
#include <numbers>

namespace
{
// The main's section and its straights; the narrower branch the reducer leads into.
constexpr double kMainWidth = 20.0;
constexpr double kMainDepth = 12.0;
constexpr double kStraightLengths[] = {60.0, 60.0, 48.0};
constexpr double kBranchWidth = 16.0;

// A straight's body: a W × D box along the part's X axis for L, the part's own parameters.
GeomBox* RectangularBody()
{
    auto* body = new GeomBox();
    body->m_strAxis = L"[L] 0 0";
    body->m_strStartWidth = body->m_strEndWidth = L"[W]";
    body->m_strStartDepth = body->m_strEndDepth = L"[D]";
    return body;
}

Acad::ErrorStatus LayStraight(SampleDrawing& sample, double length, double width)
{
    const SampleEnd start = sample.m_runEnd;
    SamplePart straight;
    straight.library = L"Rectangular";
    straight.part = L"Straight";
    straight.placement = SamplePlacement(start.point, start.out);
    straight.parameters = {{L"Width", L"W", width}, {L"Depth", L"D", kMainDepth}, {L"Length", L"L", length}};
    straight.geometries = {RectangularBody()};
    straight.connectors = {
        {L"1", L"Rectangular", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, width,
         kMainDepth},
        {L"2", L"Rectangular", AcGePoint3d(length, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, width,
         kMainDepth},
    };
    AcDbObjectId id;
    const Acad::ErrorStatus status = sample.AppendPart(straight, &id);
    if (status != Acad::eOk)
        return status;
    const AcGePoint3d end = start.point + start.out.normal() * length;
    sample.m_straights.push_back({id, start.point, end, AcGeVector3d::kZAxis, width, kMainDepth});
    sample.m_runEnd.point = end;
    return Acad::eOk;
}

// A fitting laid at the run's end, its rectangular inlet (width × depth) meeting it; turned a half turn about
// its own axis when rolled, so that a fitting that turns left turns right. Its outlet, in the part's
// coordinates, becomes the run's end.
Acad::ErrorStatus LayFitting(SampleDrawing& sample, const wchar_t* name, GeomBase* geometry, double width,
                             const SampleConnector& outlet, bool rolled = false)
{
    const SampleEnd start = sample.m_runEnd;
    AcGeMatrix3d placement = SamplePlacement(start.point, start.out);
    if (rolled)
        placement = placement * AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis);
    SamplePart part;
    part.library = L"Rectangular";
    part.part = name;
    part.placement = placement;
    part.geometries = {geometry};
    part.connectors = {{L"1", L"Rectangular", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis,
                        AcGeVector3d::kZAxis, width, kMainDepth},
                       outlet};
    const Acad::ErrorStatus status = sample.AppendPart(part);
    if (status != Acad::eOk)
        return status;
    sample.m_runEnd.point = placement * outlet.location;
    sample.m_runEnd.out = (placement * outlet.out).normal();
    return Acad::eOk;
}

SampleConnector RectangularOutlet(const AcGePoint3d& location, const AcGeVector3d& out, double width)
{
    return {L"2", L"Rectangular", location, out, AcGeVector3d::kZAxis, width, kMainDepth};
}

// The system's inlet: flat-oval duct comes in through a transition whose rectangular end meets the main's
// start. It faces back along the run and leaves the run's end where it was; its flat-oval end is the
// system's start, where the flat-oval branch joins.
Acad::ErrorStatus LayFlatOvalInlet(SampleDrawing& sample)
{
    const SampleEnd start = sample.m_runEnd;
    auto* toOval = new GeomBoxToFlatOval();
    toOval->m_strLength = L"24";
    toOval->m_strWidth = SampleNumberText(kMainWidth);
    toOval->m_strDepth = SampleNumberText(kMainDepth);
    toOval->m_strRectangularCollar = toOval->m_strOvalCollar = L"3";
    toOval->m_strRadius = L"5";
    toOval->m_strOvalWidth = L"28";
    SamplePart part;
    part.library = L"Rectangular";
    part.part = L"Rectangular to Flat Oval";
    part.placement = SamplePlacement(start.point, -start.out);
    part.geometries = {toOval};
    part.connectors = {
        {L"1", L"Rectangular", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, kMainWidth,
         kMainDepth},
        {L"2", L"FlatOval", AcGePoint3d(24, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, 28, 10}};
    sample.m_systemStart.point = part.placement * part.connectors[1].location;
    sample.m_systemStart.out = -start.out.normal();
    return sample.AppendPart(part);
}

// The reducer to the branch width, and a radius offset that moves the branch 12 to the left over 40.
Acad::ErrorStatus LayReducerAndOffset(SampleDrawing& sample)
{
    auto* reducer = new GeomBoxTransition();
    reducer->m_strLength = L"18";
    reducer->m_strStartWidth = SampleNumberText(kMainWidth);
    reducer->m_strStartDepth = reducer->m_strEndDepth = SampleNumberText(kMainDepth);
    reducer->m_strStartCollar = reducer->m_strEndCollar = L"3";
    reducer->m_strEndWidth = SampleNumberText(kBranchWidth);
    Acad::ErrorStatus status =
        LayFitting(sample, L"Transition", reducer, kMainWidth,
                   RectangularOutlet(AcGePoint3d(18, 0, 0), AcGeVector3d::kXAxis, kBranchWidth));
    if (status != Acad::eOk)
        return status;
    auto* offset = new GeomBoxOffsetRadius();
    offset->m_strInletWidth = offset->m_strOutletWidth = SampleNumberText(kBranchWidth);
    offset->m_strInletDepth = offset->m_strOutletDepth = SampleNumberText(kMainDepth);
    offset->m_strInletLength = offset->m_strOutletLength = L"4";
    offset->m_strLength = L"40";
    offset->m_strOffset = L"12";
    return LayFitting(sample, L"Radius Offset", offset, kBranchWidth,
                      RectangularOutlet(AcGePoint3d(40, 12, 0), AcGeVector3d::kXAxis, kBranchWidth));
}

// An angle piece cut at 30 degrees at its end and a mitred elbow turning on by 60: the run heads along +Y.
Acad::ErrorStatus LayAngleAndMitre(SampleDrawing& sample)
{
    const double cut = std::numbers::pi / 6;
    auto* angle = new GeomBoxAngle();
    angle->m_strAxis = L"24 0 0";
    angle->m_strStartWidth = angle->m_strEndWidth = SampleNumberText(kBranchWidth);
    angle->m_strStartDepth = angle->m_strEndDepth = SampleNumberText(kMainDepth);
    angle->m_strEndAngle = L"30";
    Acad::ErrorStatus status =
        LayFitting(sample, L"Angle", angle, kBranchWidth,
                   RectangularOutlet(AcGePoint3d(24, 0, 0), AcGeVector3d(std::cos(cut), std::sin(cut), 0),
                                     kBranchWidth));
    if (status != Acad::eOk)
        return status;
    const double turn = std::numbers::pi / 3;
    const double leg = 18.0;
    auto* miter = new GeomBoxMiter();
    miter->m_strAngle = L"60";
    miter->m_strLength = SampleNumberText(leg);
    miter->m_strInletWidth = miter->m_strOutletWidth = SampleNumberText(kBranchWidth);
    miter->m_strInletDepth = miter->m_strOutletDepth = SampleNumberText(kMainDepth);
    return LayFitting(sample, L"Mitred Elbow", miter, kBranchWidth,
                      RectangularOutlet(AcGePoint3d(leg + leg * std::cos(turn), leg * std::sin(turn), 0),
                                        AcGeVector3d(std::cos(turn), std::sin(turn), 0), kBranchWidth));
}

// A quarter-round turn leaving through its side wall, rolled so that it turns right: the run heads along +X
// again.
Acad::ErrorStatus LaySideOutletTurn(SampleDrawing& sample)
{
    const double straight = 12.0;
    auto* parker = new GeomBoxParker();
    parker->m_strWidth = parker->m_strOutletWidth = SampleNumberText(kBranchWidth);
    parker->m_strInletDepth = parker->m_strOutletDepth = SampleNumberText(kMainDepth);
    parker->m_strLength = SampleNumberText(straight);
    return LayFitting(sample, L"Parker", parker, kBranchWidth,
                      RectangularOutlet(AcGePoint3d(straight + kBranchWidth / 2, kBranchWidth / 2, 0),
                                        AcGeVector3d::kYAxis, kBranchWidth),
                      true);
}

// The transition to round the next run continues from.
Acad::ErrorStatus LayRoundOutlet(SampleDrawing& sample)
{
    auto* toRound = new GeomBoxToRound();
    toRound->m_strLength = L"24";
    toRound->m_strWidth = SampleNumberText(kBranchWidth);
    toRound->m_strDepth = SampleNumberText(kMainDepth);
    toRound->m_strRectangularCollar = toRound->m_strRoundCollar = L"3";
    toRound->m_strRadius = L"7";
    return LayFitting(
        sample, L"Rectangular to Round", toRound, kBranchWidth,
        {L"2", L"Round", AcGePoint3d(24, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, 14, 14});
}
} // namespace

Acad::ErrorStatus AddRectangularRun(SampleDrawing& sample)
{
    Acad::ErrorStatus status = LayFlatOvalInlet(sample);
    for (double length : kStraightLengths)
        if (status == Acad::eOk)
            status = LayStraight(sample, length, kMainWidth);
    if (status == Acad::eOk)
        status = LayReducerAndOffset(sample);
    if (status == Acad::eOk)
        status = LayAngleAndMitre(sample);
    if (status == Acad::eOk)
        status = LayStraight(sample, 36, kBranchWidth);
    if (status == Acad::eOk)
        status = LaySideOutletTurn(sample);
    if (status == Acad::eOk)
        status = LayStraight(sample, 30, kBranchWidth);
    if (status == Acad::eOk)
        status = LayRoundOutlet(sample);
    return status;
}

// What a part answers about itself as the drawing measures it, checked against its body and its ends:
//
// - elevations: where the part's top and bottom come from its end points (every part but an elbow of a size
//   "A" lying level or tilted), they are the body's highest and lowest points; a tap's are those of the body
//   it draws, cut by the duct it stands on or implies. A level elbow measures the section of its inlet (its
//   size "A" about its origin), a tilted elbow the section of its level outlet: their top and bottom are
//   that end's section's highest and lowest points.
// - coupling: a part placed with its coupling has the coupling's length (a drawing length) and its coupling
//   meets one of its ends, a coupling end on a part end and facing it; unflipped, the coupling starts at the
//   placement's origin.
#include "Answers.h"
#include "Checks.h"
#include "GridGeometry.h"

#include "connectivity/Connector.h"
#include "part/TKVREntity.h"

#include <algorithm>
#include <cmath>

namespace
{
// Elevations are measured on the body's end points: exact but for rounding in the world's coordinates.
constexpr double kExactTolerance = 1e-6;
// A level elbow's section lies in a plane across its axis, within the rounding of its frame.
constexpr double kLevel = 1e-6;
constexpr double kVertical = 1e-3;

struct Heights
{
    double top = -1e300;
    double bottom = 1e300;
    void Add(double z)
    {
        top = std::max(top, z);
        bottom = std::min(bottom, z);
    }
};

Heights BodyHeights(const AModeler::Body& body)
{
    Heights heights;
    for (int f = 0; f < body.faceCount(); ++f)
        for (const AModeler::Point3d& p : body.face(f)->points())
            heights.Add(p.z);
    return heights;
}

// The heights of what the part draws as its body in a hidden view: a tap without a host is drawn cut by the
// duct its tap radius implies, and its top and bottom are those of the cut, which reaches below its opening
// to that duct's wall.
Heights DrawnBodyHeights(const TKVREntity& part)
{
    Heights heights;
    const GiDisplayList list = Draw3d(part, AcGeVector3d(1, 1, 1).normal(), kAcGiHideOrShadeCommand);
    for (const GiDisplayItem* shell : list.ofType(GiPrimitive::kShell))
        for (const AcGePoint3d& p : shell->worldPoints())
            heights.Add(p.z);
    return heights;
}

// The heights of a connector's section: its location and a section of size1 across the connector's up
// vector in the world (the elbow rules take the section's size standing upright).
Heights SectionHeights(const Connector& connector, double drawingSize1)
{
    const double z = connector.WcsLocation(false).z;
    return {z + drawingSize1 / 2, z - drawingSize1 / 2};
}

bool IsElbow(const TKVREntity& part)
{
    return part.m_strPart.Find(L"Elbow") >= 0 || part.m_strLogicalPart.Find(L"Elbow") >= 0;
}

// Which end an elbow's rule measures, or none when its top and bottom come from its end points.
const Connector* MeasuredEnd(const TKVREntity& part)
{
    if (!IsElbow(part) || part.GetConnectorRead(L"1") == nullptr || part.GetParameterNamed(L"A") == nullptr)
        return nullptr;
    const AcGeMatrix3d xform = part.WcsXform();
    const AcGeVector3d x = (xform * AcGeVector3d::kXAxis).normal();
    const AcGeVector3d y = (xform * AcGeVector3d::kYAxis).normal();
    const bool round = part.m_strLibrary == L"Round" || part.m_strLogicalLibrary == L"Round";
    if (std::fabs(x.z) < kLevel && (round || std::fabs(std::fabs(y.z) - 1) < kVertical))
        return part.GetConnectorRead(L"1");
    const Connector* outlet = part.GetConnectorRead(L"2");
    if (outlet != nullptr && std::fabs(x.z) > kLevel && std::fabs(outlet->WcsOutVector().z) < kLevel &&
        (round || std::fabs(outlet->WcsUpVector().z) < kLevel))
        return outlet;
    return nullptr;
}

std::string ElevationFault(const TKVREntity& part, const Heights& expected, const char* what, double size)
{
    double top = 0.0, bottom = 0.0;
    part.GetElevations(top, bottom, true);
    const double tolerance = kExactTolerance * size;
    if (std::fabs(top - expected.top) > tolerance || std::fabs(bottom - expected.bottom) > tolerance)
        return "top and bottom " + NumberText(top) + ", " + NumberText(bottom) + " where " + what +
               " reaches " + NumberText(expected.top) + ", " + NumberText(expected.bottom);
    return {};
}

void RunElevations(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally)
{
    if (!kind.traits.hasBody || kind.coupling)
        return;
    ForEachWorldCase(
        drawing, kind, plan,
        [&](const TKVREntity& part, const Placement&, const std::string& where)
        {
            const double size = PartSize(part);
            const Connector* end = MeasuredEnd(part);
            if (end == nullptr)
            {
                if (part.IsTap())
                {
                    const Heights drawn = DrawnBodyHeights(part);
                    if (drawn.top >= drawn.bottom)
                        tally.Record(kind.name, "elevations", where,
                                     ElevationFault(part, drawn, "the drawn cut", size));
                    return;
                }
                AModeler::Body body;
                part.GetShellBody(&body);
                if (body.faceCount() > 0)
                    tally.Record(kind.name, "elevations", where,
                                 ElevationFault(part, BodyHeights(body), "the body", size));
                return;
            }
            // The rule takes the inlet's size "A" for either end: an outlet of another size is
            // measured by a size the kinds do not give ("C").
            const Connector* inlet = part.GetConnectorRead(L"1");
            const WorldConnector world = ConnectorInWorld(*end);
            if (std::fabs(world.size1 - ConnectorInWorld(*inlet).size1) > kExactTolerance * size)
                return;
            tally.Record(kind.name, "elevations", where,
                         ElevationFault(part, SectionHeights(*end, world.size1),
                                        end == inlet ? "the inlet's section" : "the outlet's section", size));
        });
}

std::string CouplingFault(const TKVREntity& part, double expectedLength, const AcGePoint3d& placedAt,
                          bool flipped, double size)
{
    if (!part.HasPartAssembly() || part.PartAssemblyCount() == 0)
        return "no coupling made";
    auto& assembled = const_cast<TKVREntity&>(part);
    const double tolerance = kExactTolerance * size;
    const double length = assembled.PartAssemblyLength();
    if (std::fabs(length - expectedLength) > tolerance)
        return "coupling length " + NumberText(length) + ", " + NumberText(expectedLength) + " wanted";
    const Connector* start = assembled.PartAssemblyConnector0();
    if (!flipped && (start == nullptr || start->WcsLocation(true).distanceTo(placedAt) > tolerance))
        return "coupling starts at " +
               (start == nullptr ? std::string("nothing") : PointText(start->WcsLocation(true))) +
               ", placed at " + PointText(placedAt);
    for (const Connector* end : part.Connectors())
    {
        const WorldConnector partEnd = ConnectorInWorld(*end);
        for (int i = 0; i < part.PartAssemblyCount(); ++i)
            for (const Connector* member : part.GetPartAssemblyAtIndex(i)->Connectors())
            {
                const WorldConnector memberEnd = ConnectorInWorld(*member);
                if (memberEnd.location.distanceTo(partEnd.location) <= tolerance &&
                    (memberEnd.out + partEnd.out).length() <= 1e-6)
                    return {};
            }
    }
    return "the coupling meets none of the part's ends";
}

void RunCoupling(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally)
{
    if (!kind.coupling)
        return;
    for (const UnitPairing& pairing : plan.pairings)
    {
        drawing.SetDrawingUnits(pairing.drawingUnits);
        for (const auto& [parameters, placement] : SweepCases(plan))
        {
            const GridPart part = drawing.Build(kind, parameters, pairing.partUnits, placement.matrix);
            tally.Record(kind.name, "coupling", Where(parameters, placement, pairing),
                         CouplingFault(*part, parameters.Get("coupling length", 0) * drawing.DrawingPerInch(),
                                       AcGePoint3d::kOrigin + placement.matrix.translation(),
                                       parameters.Get("flipped", 0) != 0, PartSize(*part)));
        }
    }
}

const CheckRegistration kElevations({"elevations", {"elevations"}, RunElevations});
const CheckRegistration kCoupling({"coupling", {"coupling"}, RunCoupling});
} // namespace

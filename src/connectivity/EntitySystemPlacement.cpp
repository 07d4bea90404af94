// EntitySystem: placing taps and hangers on a host part. Each candidate part offers its nearest tap (hanger)
// location for the pick point seen along the direction; the location nearest the pick point in the view
// wins, the tap (hanger) is laid onto its frame and may take over the host's parameters; a tap is then sized
// from the host and turned to the duct's flow.
#include "connectivity/EntitySystem.h"

#include "connectivity/Connector.h"
#include "connectivity/NameLists.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "document/DocData.h"
#include "ge/AcGe.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomHanger.h"

#include <initializer_list>

namespace
{
constexpr double kFarAway = 99999999999999.0;
// Rod-offset arrays of the hanger search grow by this many at a time.
constexpr int kRodGrowth = 8;

// The frame's origin seen along the direction: carried into the plane through the pick point normal to it.
double InViewDistance(const AcGeMatrix3d& frame, const AcGePoint3d& pick, const AcGeVector3d& direction)
{
    const AcGePoint3d location = frame * AcGePoint3d::kOrigin;
    if (direction.isZeroLength())
        return location.distanceTo(pick);
    AcGePoint3d projected = location;
    AcGePlane(pick, direction).project(location, direction, projected);
    return projected.distanceTo(pick);
}

// Lays the part's world frame (unit axes) onto the frame's coordinate system (unit axes).
void LayOnto(TKVREntity* part, const AcGeMatrix3d& frame)
{
    AcGePoint3d fromOrigin, toOrigin;
    AcGeVector3d fromX, fromY, fromZ, toX, toY, toZ;
    part->WcsXform().getCoordSystem(fromOrigin, fromX, fromY, fromZ);
    frame.getCoordSystem(toOrigin, toX, toY, toZ);
    for (AcGeVector3d* axis : {&fromX, &fromY, &fromZ, &toX, &toY, &toZ})
        axis->normalize();
    part->transformBy(AcGeMatrix3d::alignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ));
}

// The candidates of a placement: the given ids, else every part of the drawing.
const AcDbObjectIdArray& CandidatesOf(AcDbDatabase* database, const AcDbObjectIdArray* candidates)
{
    return candidates != nullptr ? *candidates : DocData::GetDocData(database)->TKVREntityIds();
}

const wchar_t* const kAngledTaps[] = {L"Conical Saddle Tap", L"Conical Spin-In Tap", L"Round Saddle Tap",
                                      L"Round Spin-In Tap", L"Round Tap"};
const wchar_t* const kTwoSizedTaps[] = {L"HET Tap", L"Shoe Tap", L"HE Oval Tap"};

// Asks every candidate but the part being placed, in order, for its location (the frame and what else the
// query gives); keeps the one nearest the pick in the view, the earlier of equally near ones, with its id in
// host. Answers whether any candidate answered.
template <class Extra, class Ask>
bool NearestCandidate(const AcDbObjectIdArray& ids, const AcDbObjectId& placed, const AcGePoint3d& pick,
                      const AcGeVector3d& direction, AcDbObjectId& host, AcGeMatrix3d& placement, Extra& kept,
                      Ask ask)
{
    bool answered = false;
    double best = kFarAway;
    for (const AcDbObjectId& id : ids)
    {
        if (id.isNull() || id == placed)
            continue;
        AcDbObjectPointer<TKVREntity> candidate(id, AcDb::kForRead);
        if (candidate.openStatus() != Acad::eOk)
            continue;
        AcGeMatrix3d frame;
        Extra extra;
        if (!ask(*candidate.object(), frame, extra))
            continue;
        answered = true;
        const double distance = InViewDistance(frame, pick, direction);
        if (distance < best)
        {
            best = distance;
            placement = frame;
            kept = extra;
            host = id;
        }
    }
    return answered;
}

struct Nothing
{
};
} // namespace

bool EntitySystem::SnapTapEntityToClosestLocationInDrawing(
    TKVREntity* tap, AcDbObjectId& host, const AcGePoint3d& pickPoint, const AcGeVector3d& direction,
    bool inheritParameters, const AcDbObjectIdArray* candidates, TKVREntity::NearestTapMethod method)
{
    if (tap == nullptr)
        return false;
    host = AcDbObjectId::kNull;
    // A copy: placing the tap may change the drawing's part list.
    const AcDbObjectIdArray ids = CandidatesOf(m_pDatabase, candidates);
    if (ids.isEmpty())
        return false;
    AcGeMatrix3d placement;
    Nothing nothing;
    const bool project = true;
    const bool answered = NearestCandidate(
        ids, tap->objectId(), pickPoint, direction, host, placement, nothing,
        [&](const TKVREntity& candidate, AcGeMatrix3d& frame, Nothing&)
        { return candidate.FindNearestTapLocation(pickPoint, direction, project, frame, method); });
    if (host.isNull())
        return answered;
    LayOnto(tap, placement);
    if (inheritParameters)
    {
        AcDbObjectPointer<TKVREntity> duct(host, AcDb::kForRead);
        if (duct.openStatus() == Acad::eOk)
        {
            tap->InheritParametersFrom(duct.object(), CString(), CString());
            if (Parameter* tapSize = tap->GetParameterNamed(L"Tap Size"))
            {
                // A tap standing on the duct's top or bottom takes the duct's width, one on its side its
                // depth.
                const AcGeVector3d tapX = tap->WcsXform().getCsXAxis();
                const AcGeVector3d ductZ = duct->WcsXform().getCsZAxis();
                const Parameter* size =
                    tapX.isParallelTo(ductZ) ? duct->GetParameterNamed(L"A") : duct->GetParameterSymbol(L"B");
                if (size != nullptr)
                {
                    // The duct's size in the tap's units.
                    tapSize->SetValue(size->ValueAsDouble() * duct->PartToDrawingUnits() /
                                          tap->PartToDrawingUnits(),
                                      false);
                    tap->ResetParameterValueMapCache();
                    tap->UpdateParametersReferencing(tapSize->m_sSymbol, false);
                }
            }
        }
    }
    AlignTapToDuctFlowDir(tap, host);
    return answered;
}

void EntitySystem::AlignTapToDuctFlowDir(TKVREntity* tap, const AcDbObjectId& host)
{
    if (tap == nullptr || host.isNull())
        return;
    AcGeVector3d flow;
    {
        AcDbObjectPointer<TKVREntity> duct(host, AcDb::kForRead);
        if (duct.openStatus() != Acad::eOk)
            return;
        const Parameter* ductFlow = duct->GetParameterNamed(L"Flow Direction");
        if (ductFlow == nullptr)
            return;
        flow = duct->WcsXform().getCsXAxis().normal();
        if (ductFlow->ValueAsString() != L"Forward")
            flow.negate();
    }
    const Parameter* tapFlow = tap->GetParameterNamed(L"Flow Direction");
    if (tapFlow == nullptr)
        return;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    tap->WcsXform().getCoordSystem(origin, x, y, z);
    x.normalize();
    y.normalize();
    const bool forward = tapFlow->ValueAsString() == L"Forward";
    const double g = y.dotProduct(flow);
    bool turn = false;
    const CString& name = tap->m_strPart;
    const Parameter* angle = tap->GetParameterNamed(L"Angle");
    if (name == L"Combination Saddle Tap" ||
        (IsOneOfNames(name, kAngledTaps) && angle != nullptr && angle->ValueAsDouble() != 90.0))
    {
        // An angled tap leans along the flow.
        turn = (forward && g > 0.0) || (!forward && g < 0.0);
    }
    else if (IsOneOfNames(name, kTwoSizedTaps))
    {
        // A tap of two sizes puts its larger side downstream.
        const Parameter* a = tap->GetParameterNamed(L"A");
        const Parameter* c = tap->GetParameterNamed(L"C");
        if (a == nullptr || c == nullptr)
            return;
        const double av = a->ValueAsDouble();
        const double cv = c->ValueAsDouble();
        turn = forward ? (av < cv && g < 0.0) || (av > cv && g > 0.0)
                       : (av > cv && g < 0.0) || (av < cv && g > 0.0);
    }
    if (turn)
        tap->transformBy(AcGeMatrix3d::rotation(AcGe::kPi, x, origin));
}

bool EntitySystem::SnapHangerEntityToClosestLocationInDrawing(
    TKVREntity* hanger, AcDbObjectId& host, const AcGePoint3d& pickPoint, const AcGeVector3d& direction,
    bool inheritParameters, const AcDbObjectIdArray* candidates, AcGeVector3dArray* rodOffsets)
{
    if (hanger == nullptr)
        return false;
    host = AcDbObjectId::kNull;
    const AcDbObjectIdArray ids = CandidatesOf(m_pDatabase, candidates);
    if (ids.isEmpty())
        return false;
    AcGeMatrix3d placement;
    AcGeVector3dArray rods;
    const bool project = true;
    const bool answered = NearestCandidate(
        ids, hanger->objectId(), pickPoint, direction, host, placement, rods,
        [&](const TKVREntity& candidate, AcGeMatrix3d& frame, AcGeVector3dArray& offsets)
        {
            offsets.setGrowLength(kRodGrowth);
            return candidate.FindNearestHangerLocation(pickPoint, direction, project, frame, offsets);
        });
    if (host.isNull())
        return answered;
    LayOnto(hanger, placement);
    // The hanger geometry keeps the rods where the host asks for them: the host measures them in drawing
    // units, the hanger in its part's.
    if (!hanger->Geometries().isEmpty() && hanger->Geometries().first() != nullptr &&
        hanger->Geometries().first()->Type() == GeomBase::kHanger)
    {
        const double toHanger = 1.0 / hanger->PartToDrawingUnits();
        for (AcGeVector3d& rod : rods)
            rod *= toHanger;
        static_cast<GeomHanger*>(hanger->Geometries().first())->SetHangerTranslations(rods, host);
        if (rodOffsets != nullptr)
            *rodOffsets = rods;
    }
    if (inheritParameters)
    {
        AcDbObjectPointer<TKVREntity> supported(host, AcDb::kForRead);
        if (supported.openStatus() == Acad::eOk)
            hanger->InheritParametersFrom(supported.object(), CString(), CString());
    }
    return answered;
}

// The sample's spools (see SampleSpool.h).
#include "SampleSpool.h"

#include "db/AcDbObjectPointer.h"
#include "geometry/rectangular/GeomBox.h"
#include "geometry/rectangular/GeomBoxElbowRadius.h"
#include "settings/TKVRDrawingSettings.h"
#include "spool/SpoolDetails.h"

namespace
{
// The run's section and pieces: straights of kStraightLength; elbows whose centre line turns on a radius of
// kThroatRadius + kWidth / 2 between legs of kLegLength.
constexpr double kWidth = 16.0;
constexpr double kDepth = 12.0;
constexpr double kStraightLength = 30.0;
constexpr double kThroatRadius = 8.0;
constexpr double kLegLength = 4.0;

SampleConnector End(const wchar_t* name, const AcGePoint3d& at, const AcGeVector3d& out)
{
    return {name, L"Rectangular", at, out, AcGeVector3d::kZAxis, kWidth, kDepth};
}

// The body's formulas name the part's own parameters, so [L], [W] and [D] must match the second
// entry of each parameter below. The connectors take the same constants directly; a length changed
// in only one place would part the outlet from the end of the body.
SamplePart Straight()
{
    auto* body = new GeomBox();
    body->m_strAxis = L"[L] 0 0";
    body->m_strStartWidth = body->m_strEndWidth = L"[W]";
    body->m_strStartDepth = body->m_strEndDepth = L"[D]";
    SamplePart part;
    part.library = L"Rectangular";
    part.part = L"Straight";
    part.parameters = {
        {L"Width", L"W", kWidth}, {L"Depth", L"D", kDepth}, {L"Length", L"L", kStraightLength}};
    part.geometries = {body};
    part.connectors = {End(L"1", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis),
                       End(L"2", AcGePoint3d(kStraightLength, 0, 0), AcGeVector3d::kXAxis)};
    return part;
}

// Turns left (towards +Y of its own frame); laid rolled, it turns right.
SamplePart Elbow()
{
    auto* elbow = new GeomBoxElbowRadius();
    elbow->m_strThroatRadius = SampleNumberText(kThroatRadius);
    elbow->m_strInletWidth = elbow->m_strOutletWidth = SampleNumberText(kWidth);
    elbow->m_strInletDepth = elbow->m_strOutletDepth = SampleNumberText(kDepth);
    elbow->m_strInletLength = elbow->m_strOutletLength = SampleNumberText(kLegLength);
    // The centre line runs one leg, then a quarter turn on radius 8 + 16 / 2 = 16, then another
    // leg. The outlet therefore lies 4 + 16 = 20 both along and across, at (20, 20, 0), facing +Y.
    const double reach = kLegLength + kThroatRadius + kWidth / 2.0;
    SamplePart part;
    part.library = L"Rectangular";
    part.part = L"Radius Elbow";
    part.geometries = {elbow};
    part.connectors = {End(L"1", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis),
                       End(L"2", AcGePoint3d(reach, reach, 0), AcGeVector3d::kYAxis)};
    return part;
}

// Nothing stays open in the run: there is no outlet but the one it goes on from.
Acad::ErrorStatus NoCap(SampleDrawing&, const AcGePoint3d&, const AcGeVector3d&, double)
{
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus AddMainSpool(SampleDrawing& sample)
{
    SpoolDetails spool;
    spool.SetSpoolName(kSampleSpoolName);
    // The spool is filled before the settings are opened, so a part it does not take ends the call
    // with the drawing's settings untouched.
    for (const AcDbObjectId& id : sample.m_mainParts)
        if (!spool.AddPart(id))
            return Acad::eNotApplicable;
    bool created = false;
    AcDbObjectPointer<TKVRDrawingSettings> settings(
        TKVRDrawingSettings::GetDrawingSettingsId(false, created, &sample.Database()), AcDb::kForWrite);
    if (settings.openStatus() != Acad::eOk)
        return settings.openStatus();
    // The entry is written in place through this pointer, so the copy has to happen while the
    // settings are still open for write; they close when the function returns.
    SpoolDetails* kept = settings->GetSpoolDetails(kSampleSpoolName, true);
    if (kept == nullptr)
        return Acad::eNotApplicable;
    *kept = spool;
    return Acad::eOk;
}

// The pieces repeat in fours: straight, left elbow, straight, right elbow. A full cycle restores
// the heading and moves the run 30 + 20 + 20 = 70 along and 70 to the left. A count of zero or
// less lays nothing and returns eOk; a failure stops the loop, leaving the earlier pieces in
// place.
Acad::ErrorStatus AddFittingRun(SampleDrawing& sample, int count)
{
    Acad::ErrorStatus status = Acad::eOk;
    for (int i = 0; i < count && status == Acad::eOk; ++i)
    {
        const int step = i % 4;
        // Outlet 0 is connector "2", as the inlet is not counted among the outlets.
        status = step % 2 == 0 ? sample.LayOnRun(Straight(), 0, false, NoCap)
                               : sample.LayOnRun(Elbow(), 0, step == 3, NoCap);
    }
    return status;
}

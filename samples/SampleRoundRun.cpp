// The round run of the sample system, laid on from the round outlet the rectangular fittings end in: a
// straight round duct, a radius elbow turning left, a straight, an angle elbow turning right again, a tee
// whose branch is capped, a wye whose right branch is capped and whose left branch carries the run on, a
// reducing radius elbow turned over (its bend axis down) that turns the run right again and narrows it, and a
// flexible duct of the narrower size that ends the system. Each part starts where the one before ends, their
// connectors meeting. Sizes in inches; every part has its inlet at its origin.
#include "SampleDrawing.h"

#include "geometry/round/GeomRound.h"
#include "geometry/round/GeomRoundElbowAngle.h"
#include "geometry/round/GeomRoundElbowRadius.h"
#include "geometry/round/GeomRoundFlex.h"
#include "geometry/round/GeomRoundTee.h"
#include "geometry/round/GeomRoundWye.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// The run's diameter (the round outlet it starts from), and the tee's narrower branch.
constexpr double kDiameter = 14.0;
constexpr double kRadius = kDiameter / 2.0;
constexpr double kTeeBranchDiameter = 10.0;
// What the reducing elbow narrows the run to, for the flexible duct after it.
constexpr double kReducedDiameter = 10.0;
// A cap's plate, beyond the outlet it closes.
constexpr double kCapThickness = 1.0;

// A round end of a part, in the part's coordinates.
struct Outlet
{
    AcGePoint3d location;
    AcGeVector3d out;
    double diameter = kDiameter;
};

SampleConnector Connector(const wchar_t* name, const Outlet& outlet)
{
    return {name,           L"Round", outlet.location, outlet.out, AcGeVector3d::kZAxis, outlet.diameter,
            outlet.diameter};
}

// A straight round piece along local X.
GeomRound* RoundBody(double length, double diameter)
{
    auto* body = new GeomRound();
    body->m_strAxis = SampleNumberText(length) + L" 0 0";
    body->m_strRadius1 = body->m_strRadius2 = SampleNumberText(diameter / 2.0);
    return body;
}

// A cap closing an outlet (world point and direction) that carries nothing on: a short disc-ended piece.
Acad::ErrorStatus LayCap(SampleDrawing& sample, const AcGePoint3d& at, const AcGeVector3d& out,
                         double diameter)
{
    SamplePart cap;
    cap.library = L"Round";
    cap.part = L"End Cap";
    cap.placement = SamplePlacement(at, out);
    cap.geometries = {RoundBody(kCapThickness, diameter)};
    cap.connectors = {Connector(L"1", {AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, diameter})};
    return sample.AppendPart(cap);
}

// A part laid at the run's end with its inlet (of the run's diameter unless given) meeting it, turned a half
// turn about its own axis when rolled (a fitting that turns left then turns right). The run goes on from the
// outlet of index runOutlet; every other outlet is capped.
Acad::ErrorStatus LayPart(SampleDrawing& sample, const wchar_t* name, GeomBase* geometry,
                          const std::vector<Outlet>& outlets, std::size_t runOutlet, bool rolled = false,
                          double inletDiameter = kDiameter)
{
    SamplePart part;
    part.library = L"Round";
    part.part = name;
    part.geometries = {geometry};
    part.connectors = {Connector(L"1", {AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, inletDiameter})};
    for (std::size_t i = 0; i < outlets.size(); ++i)
        part.connectors.push_back(Connector(std::to_wstring(i + 2).c_str(), outlets[i]));
    return sample.LayOnRun(std::move(part), runOutlet, rolled, LayCap);
}

Acad::ErrorStatus LayStraight(SampleDrawing& sample, double length)
{
    return LayPart(sample, L"Straight", RoundBody(length, kDiameter),
                   {{AcGePoint3d(length, 0, 0), AcGeVector3d::kXAxis}}, 0);
}

// A smooth radius elbow turning left by a quarter (throat radius 7, extensions 3), a straight, and a
// single-mitre angle elbow turning right again.
Acad::ErrorStatus LayElbows(SampleDrawing& sample)
{
    const double throat = 7.0;
    const double extension = 3.0;
    auto* radius = new GeomRoundElbowRadius();
    radius->m_strThroatRadius = SampleNumberText(throat);
    radius->m_strDiameter1 = radius->m_strDiameter2 = SampleNumberText(kDiameter);
    radius->m_strExtension1 = radius->m_strExtension2 = SampleNumberText(extension);
    // The centre line turns on the radius throat + D/2 after the inlet extension.
    const double centre = throat + kRadius;
    Acad::ErrorStatus status =
        LayPart(sample, L"Radius Elbow", radius,
                {{AcGePoint3d(extension + centre, centre + extension, 0), AcGeVector3d::kYAxis}}, 0);
    if (status == Acad::eOk)
        status = LayStraight(sample, 24.0);
    if (status != Acad::eOk)
        return status;
    auto* angle = new GeomRoundElbowAngle();
    angle->m_strDiameter = SampleNumberText(kDiameter);
    angle->m_strExtension1 = angle->m_strExtension2 = SampleNumberText(extension);
    // A quarter turn mitres D deep: the outlet face lies L1 + D/2 along and L2 + D/2 across.
    const double reach = extension + kRadius;
    return LayPart(sample, L"Angle Elbow", angle, {{AcGePoint3d(reach, reach, 0), AcGeVector3d::kYAxis}}, 0,
                   true);
}

// A tee with a 10-diameter branch square off the main 10 along it, capped; then a wye at 45 degrees whose
// left branch carries the run on and whose right branch is capped.
Acad::ErrorStatus LayBranches(SampleDrawing& sample)
{
    const double mainLength = 30.0;
    const double branchNear = 10.0;
    const double branchLength = 8.0;
    auto* tee = new GeomRoundTee();
    tee->m_strMainAxis = SampleNumberText(mainLength) + L" 0 0";
    tee->m_strMainRadius1 = tee->m_strMainRadius2 = SampleNumberText(kRadius);
    tee->m_strBranchPosition = SampleNumberText(branchNear);
    tee->m_strBranchLength = SampleNumberText(branchLength);
    tee->m_strBranchRadius1 = tee->m_strBranchRadius2 = SampleNumberText(kTeeBranchDiameter / 2.0);
    // The branch's axis lies its radius past its near side; its end its length beyond the main's wall.
    const AcGePoint3d branchEnd(branchNear + kTeeBranchDiameter / 2.0, kRadius + branchLength, 0);
    Acad::ErrorStatus status = LayPart(sample, L"Tee", tee,
                                       {{AcGePoint3d(mainLength, 0, 0), AcGeVector3d::kXAxis},
                                        {branchEnd, AcGeVector3d::kYAxis, kTeeBranchDiameter}},
                                       0);
    if (status != Acad::eOk)
        return status;
    const double inlet = 6.0;
    const double branch = 10.0;
    const double theta = std::numbers::pi / 4.0;
    auto* wye = new GeomRoundWye();
    wye->m_strRadius = SampleNumberText(kRadius);
    wye->m_strInletLength = SampleNumberText(inlet);
    wye->m_strBranchLengthPlusY = wye->m_strBranchLengthMinusY = SampleNumberText(branch);
    wye->m_strBranchAngle = L"45";
    // The branches' inner sides meet at the crotch; each end's centre lies a radius outward of its inner end.
    const double crotch = inlet + kRadius * (2.0 - std::cos(theta)) / std::sin(theta);
    const AcGeVector3d left(std::cos(theta), std::sin(theta), 0);
    const AcGeVector3d right(std::cos(theta), -std::sin(theta), 0);
    const AcGePoint3d leftEnd = AcGePoint3d(crotch, 0, 0) + left * branch +
                                AcGeVector3d(-std::sin(theta), std::cos(theta), 0) * kRadius;
    const AcGePoint3d rightEnd = AcGePoint3d(crotch, 0, 0) + right * branch +
                                 AcGeVector3d(-std::sin(theta), -std::cos(theta), 0) * kRadius;
    return LayPart(sample, L"Wye", wye, {{leftEnd, left}, {rightEnd, right}}, 0);
}

// A radius elbow narrowing from the run's diameter to the reduced one over an eighth of a turn (throat radius
// 7, extensions 3), laid turned over: its bend axis points down, so it turns right. The throat wall runs on,
// so the narrower outlet is centred the throat radius plus half its diameter from the bend centre.
Acad::ErrorStatus LayReducingElbow(SampleDrawing& sample)
{
    const double throat = 7.0;
    const double extension = 3.0;
    const double theta = std::numbers::pi / 4.0;
    auto* elbow = new GeomRoundElbowRadius();
    elbow->m_strThroatRadius = SampleNumberText(throat);
    elbow->m_strAngle = L"45";
    elbow->m_strDiameter1 = SampleNumberText(kDiameter);
    elbow->m_strDiameter2 = SampleNumberText(kReducedDiameter);
    elbow->m_strExtension1 = elbow->m_strExtension2 = SampleNumberText(extension);
    const AcGePoint3d centre(extension, throat + kRadius, 0);
    const AcGeVector3d out(std::cos(theta), std::sin(theta), 0);
    const AcGePoint3d outlet =
        centre + AcGeVector3d(std::sin(theta), -std::cos(theta), 0) * (throat + kReducedDiameter / 2.0) +
        out * extension;
    return LayPart(sample, L"Reducing Elbow", elbow, {{outlet, out, kReducedDiameter}}, 0, true);
}

// A flexible duct of the reduced size swinging 30 to the right and dropping 12 over 72, leaving as it came
// in: the system's end.
Acad::ErrorStatus LayFlex(SampleDrawing& sample)
{
    const AcGePoint3d end(72, -30, -12);
    auto* flex = new GeomRoundFlex();
    flex->m_strDiameter = SampleNumberText(kReducedDiameter);
    flex->m_strStartTangent = flex->m_strEndTangent = L"1 0 0";
    flex->m_strFitPoints = CString(L"0 0 0,") + SampleNumberText(end.x) + L" " + SampleNumberText(end.y) +
                           L" " + SampleNumberText(end.z);
    return LayPart(sample, L"Flex", flex, {{end, AcGeVector3d::kXAxis, kReducedDiameter}}, 0, false,
                   kReducedDiameter);
}
} // namespace

Acad::ErrorStatus AddRoundRun(SampleDrawing& sample)
{
    Acad::ErrorStatus status = LayStraight(sample, 36.0);
    if (status == Acad::eOk)
        status = LayElbows(sample);
    if (status == Acad::eOk)
        status = LayStraight(sample, 24.0);
    if (status == Acad::eOk)
        status = LayBranches(sample);
    if (status == Acad::eOk)
        status = LayReducingElbow(sample);
    if (status == Acad::eOk)
        status = LayFlex(sample);
    return status;
}

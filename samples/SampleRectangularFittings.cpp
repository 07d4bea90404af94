// The rectangular fittings of the sample system, laid on from the round outlet the rectangular run ends in:
// back to rectangular through a transition, a radius elbow with splitter vanes turning left, a straight, a
// square-throat elbow with turning vanes turning right, a Z offset and a rectangular offset that shift the
// run sideways and back, a radius branch, a square cross and a three-way wye whose left outlet carries a
// 45-degree two-branch wye (its outlets capped) and whose right outlet is capped,
// pants that carry the run on through their right-hand outlet, a two-branch wye turning it left, a square tee
// turning it right, and a transition to round of the size the run came in with. Each part starts where the
// one before ends, their connectors meeting. Sizes in inches; every part has its inlet at its origin.
#include "SampleRectangularFittings.h"

#include "geometry/rectangular/GeomBox.h"
#include "geometry/rectangular/GeomBoxElbowRadius.h"
#include "geometry/rectangular/GeomBoxElbowSquare.h"
#include "geometry/rectangular/GeomBoxOffsetRectangular.h"
#include "geometry/rectangular/GeomBoxOffsetZ.h"
#include "geometry/rectangular/GeomBoxPants.h"
#include "geometry/rectangular/GeomBoxRadiusBranch.h"
#include "geometry/rectangular/GeomBoxSquareCross.h"
#include "geometry/rectangular/GeomBoxSquareTee.h"
#include "geometry/rectangular/GeomBoxToRound.h"
#include "geometry/rectangular/GeomBoxWyeBranch2.h"
#include "geometry/rectangular/GeomBoxWyeBranch3.h"

#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// The duct's depth throughout, and the widths the run narrows through.
constexpr double kDepth = 12.0;
constexpr double kWidth = 16.0;
constexpr double kPantsWidth = 12.0;
constexpr double kWyeWidth = 10.0;
// The round outlet the rectangular run ends in, and the one this run leaves.
constexpr double kRoundDiameter = 14.0;
// A cap's plate, beyond the outlet it closes.
constexpr double kCapThickness = 1.0;

// An end of a part, in the part's coordinates: rectangular of the duct's depth, or round of its width.
struct Outlet
{
    AcGePoint3d location;
    AcGeVector3d out;
    double width;
    bool round = false;
};

// The round end of a transition to round, 24 long.
const Outlet kRoundEnd{AcGePoint3d(24, 0, 0), AcGeVector3d::kXAxis, kRoundDiameter, true};

SampleConnector Connector(const wchar_t* name, const Outlet& outlet)
{
    if (outlet.round)
        return {name,         L"Round",    outlet.location, outlet.out, AcGeVector3d::kZAxis,
                outlet.width, outlet.width};
    return {name, L"Rectangular", outlet.location, outlet.out, AcGeVector3d::kZAxis, outlet.width, kDepth};
}

// A cap closing an outlet (world point and direction) that carries nothing on: a plate of the outlet's size.
Acad::ErrorStatus LayCap(SampleDrawing& sample, const AcGePoint3d& at, const AcGeVector3d& out, double width)
{
    auto* plate = new GeomBox();
    plate->m_strAxis = SampleNumberText(kCapThickness) + L" 0 0";
    plate->m_strStartWidth = plate->m_strEndWidth = SampleNumberText(width);
    plate->m_strStartDepth = plate->m_strEndDepth = SampleNumberText(kDepth);
    SamplePart cap;
    cap.library = L"Rectangular";
    cap.part = L"End Cap";
    cap.placement = SamplePlacement(at, out);
    cap.geometries = {plate};
    cap.connectors = {Connector(L"1", {AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, width})};
    return sample.AppendPart(cap);
}

// The run outlet of a fitting that carries the run on through none of its outlets: every one is capped.
constexpr std::size_t kEveryOutletCapped = std::numeric_limits<std::size_t>::max();

// A fitting laid at the run's end with its inlet (of inletWidth) meeting it, turned a half turn about its own
// axis when rolled (a fitting that turns left then turns right). The run goes on from the outlet of index
// runOutlet; every other outlet is closed by closeOutlet (a cap unless told). Parameters are the part's own
// (vane switches and radii).
Acad::ErrorStatus LayFitting(SampleDrawing& sample, const wchar_t* name, GeomBase* geometry,
                             double inletWidth, const std::vector<Outlet>& outlets, std::size_t runOutlet,
                             bool rolled = false, std::vector<SampleParameter> parameters = {},
                             SampleDrawing::Cap closeOutlet = LayCap)
{
    SamplePart part;
    part.library = L"Rectangular";
    part.part = name;
    part.parameters = std::move(parameters);
    part.geometries = {geometry};
    part.connectors = {Connector(L"1", {AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, inletWidth})};
    for (std::size_t i = 0; i < outlets.size(); ++i)
        part.connectors.push_back(Connector(std::to_wstring(i + 2).c_str(), outlets[i]));
    return sample.LayOnRun(std::move(part), runOutlet, rolled, closeOutlet);
}

// A two-branch wye whose branches turn 45 degrees either way, laid on an outlet (world point and direction)
// that carries the run nowhere; both its 6-wide outlets are capped and the run's end stays where it was. Each
// branch turns about (2, +-8) from 2 along: the heels (radius 10) meet at (8, 0); the throat-side outlet
// corner lies at (2 + 4 sqrt 2, +-8) and the outlet's centre 3 beyond it across the branch.
Acad::ErrorStatus LayAngledWye(SampleDrawing& sample, const AcGePoint3d& at, const AcGeVector3d& out,
                               double width)
{
    auto* wye = new GeomBoxWyeBranch2();
    wye->m_strWidth = SampleNumberText(width);
    wye->m_strDepth = SampleNumberText(kDepth);
    wye->m_strBranch1Start = wye->m_strBranch2Start = L"2";
    wye->m_strBranch1Width = wye->m_strBranch2Width = L"6";
    wye->m_strBranch1Radius = wye->m_strBranch2Radius = L"4";
    wye->m_strBranch1Angle = wye->m_strBranch2Angle = L"45";
    wye->m_strBranch1Length = wye->m_strBranch2Length = L"4";
    const double r = std::numbers::sqrt2 / 2.0;
    const AcGePoint3d centre(2.0 + 5.5 * std::numbers::sqrt2, 8.0 - 1.5 * std::numbers::sqrt2, 0.0);
    const SampleEnd runEnd = sample.m_runEnd;
    sample.m_runEnd = {at, out};
    const Acad::ErrorStatus status =
        LayFitting(sample, L"Wye", wye, width,
                   {{centre, AcGeVector3d(r, r, 0), 6},
                    {AcGePoint3d(centre.x, -centre.y, 0), AcGeVector3d(r, -r, 0), 6}},
                   kEveryOutletCapped);
    sample.m_runEnd = runEnd;
    return status;
}

// The left-hand outlet of a fitting on the run carries the 45-degree wye on; any other is capped.
Acad::ErrorStatus AngledWyeOnTheLeft(SampleDrawing& sample, const AcGePoint3d& at, const AcGeVector3d& out,
                                     double width)
{
    const AcGeVector3d left = AcGeVector3d::kZAxis.crossProduct(sample.m_runEnd.out);
    if (out.isCodirectionalTo(left))
        return LayAngledWye(sample, at, out, width);
    return LayCap(sample, at, out, width);
}

// A rectangular-to-round transition whose rectangular end is at its origin; laid backward (reversed) its
// round end meets the run's round end.
GeomBoxToRound* ToRound(double width)
{
    auto* toRound = new GeomBoxToRound();
    toRound->m_strLength = L"24";
    toRound->m_strWidth = SampleNumberText(width);
    toRound->m_strDepth = SampleNumberText(kDepth);
    toRound->m_strRectangularCollar = toRound->m_strRoundCollar = L"3";
    toRound->m_strRadius = SampleNumberText(kRoundDiameter / 2.0);
    return toRound;
}

// Back from round to rectangular: the transition faces back along the run, its round end on the run's end.
Acad::ErrorStatus LayRoundInlet(SampleDrawing& sample)
{
    const SampleEnd start = sample.m_runEnd;
    const AcGePoint3d rectangularEnd = start.point + start.out * 24.0;
    SamplePart part;
    part.library = L"Rectangular";
    part.part = L"Rectangular to Round";
    part.placement = SamplePlacement(rectangularEnd, -start.out);
    part.geometries = {ToRound(kWidth)};
    part.connectors = {Connector(L"1", {AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, kWidth}),
                       Connector(L"2", kRoundEnd)};
    const Acad::ErrorStatus status = sample.AppendPart(part);
    sample.m_runEnd.point = rectangularEnd;
    return status;
}

// The splitter vanes' switches and their radii (measured from the bend's centre).
std::vector<SampleParameter> SplitterVanes(double first, double second)
{
    return {{L"Splitter Vanes", L"SV", 2},
            {L"Display Splitter Vanes", L"DSV", 1},
            {L"Splitter R1", L"SR1", first},
            {L"Splitter R2", L"SR2", second},
            {L"Splitter R3", L"SR3", 0}};
}

// Turning vanes of a type without a record of its own in the drawing: ten to a row.
std::vector<SampleParameter> TurningVanes()
{
    return {{L"Turning Vanes", L"TV", 1}, {L"Display Turning Vanes", L"DTV", 1}};
}

// A radius elbow turning left by a quarter, throat radius 8, with two splitter vanes; a straight; a
// square-throat elbow turning right again, with turning vanes.
Acad::ErrorStatus LayElbows(SampleDrawing& sample)
{
    auto* radius = new GeomBoxElbowRadius();
    radius->m_strThroatRadius = L"8";
    radius->m_strInletWidth = radius->m_strOutletWidth = SampleNumberText(kWidth);
    radius->m_strInletDepth = radius->m_strOutletDepth = SampleNumberText(kDepth);
    radius->m_strInletLength = radius->m_strOutletLength = L"4";
    // Centre-line radius 16: the outlet lies 4 + 16 along and 16 + 4 across.
    Acad::ErrorStatus status = LayFitting(sample, L"Radius Elbow", radius, kWidth,
                                          {{AcGePoint3d(20, 20, 0), AcGeVector3d::kYAxis, kWidth}}, 0, false,
                                          SplitterVanes(13.3, 18.7));
    if (status != Acad::eOk)
        return status;
    auto* straight = new GeomBox();
    straight->m_strAxis = L"30 0 0";
    straight->m_strStartWidth = straight->m_strEndWidth = SampleNumberText(kWidth);
    straight->m_strStartDepth = straight->m_strEndDepth = SampleNumberText(kDepth);
    status = LayFitting(sample, L"Straight", straight, kWidth,
                        {{AcGePoint3d(30, 0, 0), AcGeVector3d::kXAxis, kWidth}}, 0);
    if (status != Acad::eOk)
        return status;
    auto* square = new GeomBoxElbowSquare();
    square->m_strInletLength = square->m_strOutletLength = L"6";
    square->m_strWidth = square->m_strOutletWidth = SampleNumberText(kWidth);
    square->m_strDepth = SampleNumberText(kDepth);
    // The outlet face's centre: half its width beyond the throat corner, the leg beyond the inlet's wall.
    return LayFitting(sample, L"Square Throat Elbow", square, kWidth,
                      {{AcGePoint3d(14, 14, 0), AcGeVector3d::kYAxis, kWidth}}, 0, true, TurningVanes());
}

// A Z offset moving the run 24 to the left over 48, with turning vanes in both turns, and a rectangular
// offset with a constant-width middle moving it back.
Acad::ErrorStatus LayOffsets(SampleDrawing& sample)
{
    auto* z = new GeomBoxOffsetZ();
    z->m_strInletWidth = z->m_strOutletWidth = SampleNumberText(kWidth);
    z->m_strDepth = SampleNumberText(kDepth);
    z->m_strInletLength = z->m_strOutletLength = L"12";
    z->m_strLength = L"48";
    z->m_strRise = L"24";
    const Outlet shifted{AcGePoint3d(48, 24, 0), AcGeVector3d::kXAxis, kWidth};
    Acad::ErrorStatus status =
        LayFitting(sample, L"Z Offset", z, kWidth, {shifted}, 0, false, TurningVanes());
    if (status != Acad::eOk)
        return status;
    auto* offset = new GeomBoxOffsetRectangular();
    offset->m_strInletWidth = offset->m_strOutletWidth = SampleNumberText(kWidth);
    offset->m_strDepth = SampleNumberText(kDepth);
    offset->m_strInletLength = offset->m_strOutletLength = L"12";
    offset->m_strLength = L"48";
    offset->m_strRise = L"24";
    offset->m_strConstantWidth = L"1";
    return LayFitting(sample, L"Offset", offset, kWidth, {shifted}, 0, true);
}

// A radius branch taking a 10-wide branch off to the left, a square cross with two 10-wide branches, and a
// three-way wye with two 8-wide side branches: the run goes on straight through each; the branches are
// capped but for the wye's left one, which turns into two 45-degree branches.
Acad::ErrorStatus LayBranches(SampleDrawing& sample)
{
    auto* branch = new GeomBoxRadiusBranch();
    branch->m_strInletWidth = branch->m_strMainWidth = SampleNumberText(kWidth);
    branch->m_strDepth = SampleNumberText(kDepth);
    branch->m_strThroatLength = L"6";
    branch->m_strMainDistance = L"40";
    branch->m_strMainOffset = L"0";
    branch->m_strBranchWidth = L"10";
    branch->m_strBranchRadius = L"8";
    branch->m_strBranchLength = L"4";
    branch->m_strCrotchDistance = L"30";
    // The branch turns about (6, 16): its outlet runs from (14, 20) to (24, 20).
    Acad::ErrorStatus status = LayFitting(sample, L"Radius Branch", branch, kWidth,
                                          {{AcGePoint3d(40, 0, 0), AcGeVector3d::kXAxis, kWidth},
                                           {AcGePoint3d(19, 20, 0), AcGeVector3d::kYAxis, 10}},
                                          0, false, SplitterVanes(11, 14));
    if (status != Acad::eOk)
        return status;
    auto* cross = new GeomBoxSquareCross();
    cross->m_strDepth = SampleNumberText(kDepth);
    cross->m_strWidth = SampleNumberText(kWidth);
    cross->m_strMainLength = L"12";
    cross->m_strBranchWidth = L"10";
    cross->m_strBranchLength = L"8";
    status = LayFitting(sample, L"Cross", cross, kWidth,
                        {{AcGePoint3d(34, 0, 0), AcGeVector3d::kXAxis, kWidth},
                         {AcGePoint3d(17, -16, 0), -AcGeVector3d::kYAxis, 10},
                         {AcGePoint3d(17, 16, 0), AcGeVector3d::kYAxis, 10}},
                        0);
    if (status != Acad::eOk)
        return status;
    auto* wye = new GeomBoxWyeBranch3();
    wye->m_strWidth = wye->m_strMiddleWidth = SampleNumberText(kWidth);
    wye->m_strDepth = SampleNumberText(kDepth);
    wye->m_strBranch1Start = wye->m_strBranch2Start = L"4";
    wye->m_strBranch1Radius = wye->m_strBranch2Radius = L"6";
    wye->m_strBranch1Width = wye->m_strBranch2Width = L"8";
    wye->m_strBranch1Length = wye->m_strBranch2Length = L"4";
    // The heels run on their own circles (radius 14 about (4, +-14)) to the middle branch's walls.
    wye->m_strMiddle1Start = wye->m_strMiddle2Start = L"16.65";
    wye->m_strMiddleLength = L"30";
    // Its left-hand branch carries a 45-degree two-branch wye.
    return LayFitting(sample, L"Three Way Wye", wye, kWidth,
                      {{AcGePoint3d(30, 0, 0), AcGeVector3d::kXAxis, kWidth},
                       {AcGePoint3d(14, 18, 0), AcGeVector3d::kYAxis, 8},
                       {AcGePoint3d(14, -18, 0), -AcGeVector3d::kYAxis, 8}},
                      0, false, {}, AngledWyeOnTheLeft);
}

// Pants dividing the run into two 12-wide outlets, 12 to either side; the run goes on from the right one.
// A two-branch wye turns it left through a 10-wide branch and a square tee turns it right again; then the
// transition back to round.
Acad::ErrorStatus LaySplits(SampleDrawing& sample)
{
    auto* pants = new GeomBoxPants();
    pants->m_strWidth = SampleNumberText(kWidth);
    pants->m_strDepth = SampleNumberText(kDepth);
    pants->m_strInletLength = L"8";
    pants->m_strPlusWidth = pants->m_strMinusWidth = SampleNumberText(kPantsWidth);
    pants->m_strPlusLength = pants->m_strMinusLength = L"12";
    pants->m_strPlusRise = pants->m_strMinusRise = L"10";
    pants->m_strLength = L"40";
    pants->m_strCrotch = L"10";
    Acad::ErrorStatus status = LayFitting(sample, L"Pants", pants, kWidth,
                                          {{AcGePoint3d(40, 12, 0), AcGeVector3d::kXAxis, kPantsWidth},
                                           {AcGePoint3d(40, -12, 0), AcGeVector3d::kXAxis, kPantsWidth}},
                                          1);
    if (status != Acad::eOk)
        return status;
    auto* wye = new GeomBoxWyeBranch2();
    wye->m_strWidth = SampleNumberText(kPantsWidth);
    wye->m_strDepth = SampleNumberText(kDepth);
    wye->m_strBranch1Start = wye->m_strBranch2Start = L"6";
    wye->m_strBranch1Width = wye->m_strBranch2Width = SampleNumberText(kWyeWidth);
    wye->m_strBranch1Radius = wye->m_strBranch2Radius = L"8";
    wye->m_strBranch1Length = wye->m_strBranch2Length = L"4";
    std::vector<SampleParameter> vanes = {
        {L"Splitter Vanes", L"SV", 1}, {L"Display Splitter Vanes", L"DSV", 1}, {L"Splitter R1 1", L"S11", 13},
        {L"Splitter R2 1", L"S21", 0}, {L"Splitter R3 1", L"S31", 0},          {L"Splitter R1 2", L"S12", 13},
        {L"Splitter R2 2", L"S22", 0}, {L"Splitter R3 2", L"S32", 0}};
    // Each branch turns about (6, +-14); its outlet spans 14 to 24 at 18 to the side.
    status = LayFitting(sample, L"Wye", wye, kPantsWidth,
                        {{AcGePoint3d(19, 18, 0), AcGeVector3d::kYAxis, kWyeWidth},
                         {AcGePoint3d(19, -18, 0), -AcGeVector3d::kYAxis, kWyeWidth}},
                        0, false, std::move(vanes));
    if (status != Acad::eOk)
        return status;
    auto* tee = new GeomBoxSquareTee();
    tee->m_strWidth = SampleNumberText(kWyeWidth);
    tee->m_strDepth = SampleNumberText(kDepth);
    tee->m_strPlusStart = tee->m_strMinusStart = L"6";
    tee->m_strPlusWidth = tee->m_strMinusWidth = SampleNumberText(kWyeWidth);
    tee->m_strPlusLength = tee->m_strMinusLength = L"6";
    status = LayFitting(sample, L"Square Tee", tee, kWyeWidth,
                        {{AcGePoint3d(11, 11, 0), AcGeVector3d::kYAxis, kWyeWidth},
                         {AcGePoint3d(11, -11, 0), -AcGeVector3d::kYAxis, kWyeWidth}},
                        1, false, TurningVanes());
    if (status != Acad::eOk)
        return status;
    return LayFitting(sample, L"Rectangular to Round", ToRound(kWyeWidth), kWyeWidth, {kRoundEnd}, 0);
}
} // namespace

Acad::ErrorStatus AddRectangularFittings(SampleDrawing& sample)
{
    Acad::ErrorStatus status = LayRoundInlet(sample);
    if (status == Acad::eOk)
        status = LayElbows(sample);
    if (status == Acad::eOk)
        status = LayOffsets(sample);
    if (status == Acad::eOk)
        status = LayBranches(sample);
    if (status == Acad::eOk)
        status = LaySplits(sample);
    return status;
}

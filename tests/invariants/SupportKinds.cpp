// The supports and helpers: hangers (trapeze and band), a truss, taps without a host, a survey marker, a
// block, a hatch, a face-set elbow that takes hangers, and insulation and lining on each duct kind and on a
// coupler. Sizes in inches (the builder writes the part's units).
#include "Kinds.h"

#include "geometry/GeomBlock.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomHanger.h"
#include "geometry/GeomHatch.h"
#include "geometry/GeomPoint.h"
#include "geometry/GeomTruss.h"
#include "geometry/rectangular/GeomBox.h"
#include "geometry/round/GeomRound.h"

#include <cmath>
#include <numbers>

namespace
{
// A bar of square section along its local X, as long as its map's "L".
GeomExtrusion* Bar(const PartBuilder& b, double size)
{
    auto* bar = new GeomExtrusion();
    const CString s = b.Len(size);
    bar->m_strProfile = L"0 0 0,0 " + s + L" 0,0 " + s + L" " + s + L",0 0 " + s + L",0 0 0";
    bar->m_strLength = L"[L]";
    return bar;
}

// A hanger under a duct of the given section: two rods beside it and a trapeze under it, or one rod over it
// and a band around it.
std::vector<Case> HangerCases()
{
    return CaseProduct({{"width", {12, 16, 24}}, {"depth", {8, 10}}});
}

void BuildTrapeze(const Case& c, PartBuilder& b)
{
    const double width = c.Get("width", 16);
    const double depth = c.Get("depth", 10);
    b.Name(L"Hangers", L"Trapeze Hanger");
    b.Length(L"Hanger Length", L"HL", 36);
    b.Length(L"Hanger1 Offset", L"H1", 2);
    b.Length(L"Hanger2 Offset", L"H2", 2);
    b.Length(L"Hanger Trapeze Length", L"HTL", 0);
    auto* hanger = new GeomHanger();
    hanger->m_strRodName = L"Threaded Rod";
    hanger->m_strRod1Offset = L"[H1]";
    hanger->m_strRod2Offset = L"[H2]";
    hanger->m_strTrapezeExtension1 = hanger->m_strTrapezeExtension2 = b.Len(2);
    hanger->m_strLowerAttachmentName = L"Trapeze";
    hanger->m_rodList.append(Bar(b, 0.5));
    hanger->m_rodMap[L"W"] = Symbol(b.Len(0.5), 0.5 * b.Scale());
    hanger->m_lowerAttachmentList.append(Bar(b, 1.5));
    hanger->m_translations.append(AcGeVector3d(width / 2, 0, -depth / 2) * b.Scale());
    hanger->m_translations.append(AcGeVector3d(-width / 2, 0, -depth / 2) * b.Scale());
    b.Add(hanger);
    b.Connector(L"1", L"Hanger", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, 0, 0);
}

void BuildBand(const Case& c, PartBuilder& b)
{
    const double width = c.Get("width", 16);
    b.Name(L"Hangers", L"Band Hanger");
    b.Length(L"Hanger Length", L"HL", 36);
    auto* hanger = new GeomHanger();
    hanger->m_strRodName = L"Threaded Rod";
    hanger->m_strLowerAttachmentName = L"FullBand";
    hanger->m_rodList.append(Bar(b, 0.5));
    hanger->m_rodMap[L"W"] = Symbol(b.Len(0.5), 0.5 * b.Scale());
    hanger->m_lowerAttachmentList.append(Bar(b, 1));
    hanger->m_lowerAttachmentMap[L"L"] = Symbol(b.Len(1), b.Scale());
    hanger->m_translations.append(AcGeVector3d(0, 0, width / 2) * b.Scale());
    b.Add(hanger);
    b.Connector(L"1", L"Hanger", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, 0, 0);
}

std::vector<Case> TrussCases()
{
    return CaseProduct({{"length", {60, 100}}, {"height", {10, 16}}});
}

void BuildTruss(const Case& c, PartBuilder& b)
{
    b.Name(L"Structural", L"Truss");
    b.Length(L"Length", L"LEN", c.Get("length", 100));
    b.Length(L"Height", L"HT", c.Get("height", 10));
    auto* truss = new GeomTruss();
    truss->m_strLength = L"[LEN]";
    truss->m_strEndOffset = b.Len(5);
    truss->m_strDiagonalSpacing = b.Len(20);
    truss->m_strHeight = L"[HT]";
    truss->m_strTopBeamName = truss->m_strBottomBeamName = L"Chord";
    truss->m_topBeams.append(Bar(b, 2));
    truss->m_bottomBeams.append(Bar(b, 2));
    truss->m_strAngleBeamName = L"Web";
    truss->m_angleBeams.append(Bar(b, 1));
    b.Add(truss);
}

std::vector<Case> TapCases()
{
    return CaseProduct({{"size", {6, 10}}, {"host radius", {6, 12}}});
}

// A round tap standing on no duct: its opening is cut by a duct implied by its "Tap Radius".
void BuildRoundTap(const Case& c, PartBuilder& b)
{
    const double size = c.Get("size", 6);
    b.Name(L"Round", L"Round Tap");
    b.Length(L"Tap Radius", L"TR", c.Get("host radius", 12));
    b.Text(L"Tap Angle", L"TA", L"0");
    b.Length(L"A", L"A", size);
    auto* body = new GeomRound();
    body->m_strAxis = b.Pt(6, 0, 0);
    body->m_strRadius1 = body->m_strRadius2 = b.Len(size / 2);
    body->m_bTapExtension = true;
    body->m_bHoleExtension = true;
    b.Add(body);
    b.Connector(L"1", L"RoundTap", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, size, size);
}

void BuildRectangularTap(const Case& c, PartBuilder& b)
{
    const double size = c.Get("size", 6);
    b.Name(L"Rectangular", L"Rectangular Tap");
    b.Length(L"Tap Radius", L"TR", c.Get("host radius", 12));
    b.Text(L"Tap Angle", L"TA", L"0");
    b.Length(L"A", L"A", size);
    auto* body = new GeomBox();
    body->m_strAxis = b.Pt(6, 0, 0);
    body->m_strStartWidth = body->m_strEndWidth = body->m_strStartDepth = body->m_strEndDepth = b.Len(size);
    body->m_bTapExtension = true;
    body->m_bHoleExtension = true;
    b.Add(body);
    b.Connector(L"1", L"RectangularTap", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, size, size);
}

std::vector<Case> MarkerCases()
{
    return CaseProduct({{"size", {1, 6}}});
}

void BuildSurveyMarker(const Case& c, PartBuilder& b)
{
    b.Name(L"Survey", L"Survey Point");
    auto* point = new GeomPoint();
    point->m_strSize = b.Len(c.Get("size", 6));
    point->m_strPosition = b.Pt(3, 2, 0);
    b.Add(point);
}

std::vector<Case> BlockCases()
{
    return CaseProduct({{"offset", {0, 10}}});
}

// The drawing's box block of the part's units (GridDrawing makes it), placed off the part's origin.
void BuildBlock(const Case& c, PartBuilder& b)
{
    b.Name(L"Equipment", L"Unit");
    auto* block = new GeomBlock();
    block->m_strBlockSource = b.Scale() == 1.0 ? kGridBlockName : kGridMetricBlockName;
    block->m_strPosition = b.Pt(c.Get("offset", 0), 0, 0);
    b.Add(block);
}

std::vector<Case> HatchCases()
{
    return CaseProduct({{"size", {20, 100}}});
}

void BuildHatch(const Case& c, PartBuilder& b)
{
    const double size = c.Get("size", 20);
    b.Name(L"Structural", L"Plate");
    auto* hatch = new GeomHatch();
    hatch->m_strPlanePoint = b.Pt(0, 0, 2);
    hatch->m_strBoundaryPoints = b.Pt(0, 0, 2) + L"," + b.Pt(size, 0, 2) + L"," + b.Pt(size, size / 2, 2) +
                                 L"," + b.Pt(0, size / 2, 2) + L"," + b.Pt(0, 0, 2);
    hatch->m_strPatternScale = b.Len(1);
    b.Add(hatch);
    auto* plate = new GeomBox();
    plate->m_strAxis = b.Pt(size, 0, 0);
    plate->m_strOrigin = b.Pt(0, size / 4, 1);
    plate->m_strStartWidth = plate->m_strEndWidth = b.Len(size / 2);
    plate->m_strStartDepth = plate->m_strEndDepth = b.Len(2);
    b.Add(plate);
}

// A rectangular elbow given as a face set (16 x 10, centre-line radius 16, eight segments), as catalogue
// parts drawn by faces are, with or without a wrap given as a length.
std::vector<Case> FaceSetElbowCases()
{
    return CaseProduct({{"angle", {45, 90}}, {"wrap", {0, 2}}});
}

void BuildFaceSetElbow(const Case& c, PartBuilder& b)
{
    const double angle = c.Get("angle", 90) * std::numbers::pi / 180.0;
    const double wrap = c.Get("wrap", 0);
    constexpr int kSegments = 8;
    constexpr double kRadius = 16, kHalfWidth = 8, kHalfDepth = 5;
    b.Name(L"Rectangular", L"Faced Elbow");
    if (wrap > 0)
        b.Length(L"Wrap", L"WR", wrap);
    CString points;
    for (int i = 0; i <= kSegments; ++i)
    {
        const double t = angle * i / kSegments;
        // About the centre (0, 16): the centre line starts at the origin heading +X.
        const AcGeVector3d radial(std::sin(t), -std::cos(t), 0);
        for (const auto& [r, z] :
             {std::pair{kRadius + kHalfWidth, -kHalfDepth}, std::pair{kRadius - kHalfWidth, -kHalfDepth},
              std::pair{kRadius - kHalfWidth, kHalfDepth}, std::pair{kRadius + kHalfWidth, kHalfDepth}})
        {
            const AcGePoint3d p = AcGePoint3d(0, kRadius, z) + radial * r;
            points += (points.IsEmpty() ? L"" : L",") + b.Pt(p);
        }
    }
    CString faces;
    for (int i = 0; i < kSegments; ++i)
        for (int k = 0; k < 4; ++k)
        {
            const int a = 4 * i + k, n = 4 * i + (k + 1) % 4;
            faces += (faces.IsEmpty() ? L"4 " : L" 4 ") + b.Num(a) + L" " + b.Num(n) + L" " + b.Num(n + 4) +
                     L" " + b.Num(a + 4);
        }
    auto* elbow = new GeomFaceSet();
    elbow->m_strPoints = points;
    elbow->m_strFaceList = faces;
    b.Add(elbow);
    b.Connector(L"1", L"Rectangular", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, 16, 10);
    const AcGeVector3d out(std::cos(angle), std::sin(angle), 0);
    b.Connector(L"2", L"Rectangular",
                AcGePoint3d(kRadius * std::sin(angle), kRadius - kRadius * std::cos(angle), 0), out, 16, 10);
}

// Wrap and lining on a kind: the drawing's records "Wrap 2in" and "Lining 1in" (GridDrawing makes them),
// shown.
std::function<void(const Case&, PartBuilder&)> Insulated(void (*build)(const Case&, PartBuilder&))
{
    return [build](const Case& c, PartBuilder& b)
    {
        build(c, b);
        b.Text(L"Wrap", L"", kGridWrapName);
        b.Text(L"Display Wrap", L"", L"Yes");
        b.Text(L"Lining", L"", kGridLiningName);
        b.Text(L"Display Lining", L"", L"Yes");
    };
}

// The round straight piece as the product's "Full" duct, whose coupling the product chooses: a coupler of
// two collars of 2 and a bead of 0.5 (4.5 long in all). Placed by the jig about to flip it when the case
// says so.
void BuildCoupledRound(const Case& c, PartBuilder& b)
{
    BuildRoundStraight(c, b);
    b.Name(L"Round", L"Full");
    b.Part().SetWillJigFlipEntity(c.Get("flipped", 0) != 0);
}

// A coupling member: a sleeve over the ends it joins.
void Sleeve(PartBuilder& b, double length, double diameter)
{
    auto* body = new GeomRound();
    body->m_strAxis = b.Pt(length, 0, 0);
    body->m_strRadius1 = body->m_strRadius2 = b.Len(diameter / 2);
    b.Add(body);
}

void BuildRoundCoupler(const Case&, PartBuilder& b)
{
    b.Name(L"Round", L"Coupler");
    Sleeve(b, 4.5, 12.5);
    b.Lengths({{L"Collar Length", 2}, {L"Bead Length", 0.5}});
    b.Text(L"Flow Direction", L"", L"Forward");
    b.Inlet(L"Round", 12, 12);
    b.Connector(L"2", L"Round", AcGePoint3d(4.5, 0, 0), AcGeVector3d::kXAxis, 12, 12);
}

// A pipe of its standard, whose coupling is a socket 4.5 long between its ends that takes the pipe 1 deep
// at its start and 1.5 at its end: 2 between the pipe ends.
void BuildCoupledPipe(const Case& c, PartBuilder& b)
{
    b.Name(L"Pipework", L"Pipe");
    b.Part().m_strLogicalLibrary = L"Piping";
    b.Part().m_strLogicalPart = L"Full";
    b.Text(L"Standard", L"", L"Grid Schedule");
    b.Lengths({{L"A", 4.5}});
    auto* body = new GeomRound();
    body->m_strAxis = b.Pt(36, 0, 0);
    body->m_strRadius1 = body->m_strRadius2 = b.Len(2.25);
    b.Add(body);
    b.Inlet(L"Piping", 4.5, 4.5);
    b.Connector(L"2", L"Piping", AcGePoint3d(36, 0, 0), AcGeVector3d::kXAxis, 4.5, 4.5);
    b.Part().SetWillJigFlipEntity(c.Get("flipped", 0) != 0);
}

void BuildPipeSocket(const Case&, PartBuilder& b)
{
    b.Name(L"Pipe Fittings", L"Socket");
    b.Part().m_strLogicalLibrary = L"Piping";
    b.Part().m_strLogicalPart = L"Socket";
    b.Lengths({{L"Socket Depth 1", 1}, {L"Socket Depth 2", 1.5}});
    Sleeve(b, 4.5, 5);
    b.Inlet(L"Piping", 4.5, 4.5);
    b.Connector(L"2", L"Piping", AcGePoint3d(4.5, 0, 0), AcGeVector3d::kXAxis, 4.5, 4.5);
}

std::vector<Case> CouplingCases()
{
    return CaseProduct({{"flipped", {0, 1}}, {"coupling length", {4.5}}});
}

std::vector<Case> SocketCases()
{
    return CaseProduct({{"flipped", {0, 1}}, {"coupling length", {2}}});
}

std::vector<Case> DuctCases()
{
    return CaseProduct({{"length", {12, 36}}});
}

std::vector<Case> CouplerCases()
{
    return CaseProduct({{"length", {2, 4}}});
}

constexpr KindTraits kSupport{false, false, true, false, false};
// Its opening is cut by modeler booleans at every draw.
constexpr KindTraits kCutSupport{false, false, true, true, false};
constexpr KindTraits kSymbol{false, false, false, false, false};
constexpr KindTraits kInsulatedDuct{true, true, true, false, true};
constexpr KindTraits kCoupled{false, false, true, false, false};

const KindRegistration kSupports({
    {"trapeze hanger", "support", kSupport, HangerCases, BuildTrapeze},
    {"band hanger", "support", kSupport, HangerCases, BuildBand},
    {"truss", "support", kSupport, TrussCases, BuildTruss},
    // The rectangular tap stands for the implied-duct cut in the sample.
    {"round tap, no host", "tap", {false, false, true, true, false, false}, TapCases, BuildRoundTap},
    {"rect tap, no host", "tap", kCutSupport, TapCases, BuildRectangularTap},
    {"survey marker", "helper", kSymbol, MarkerCases, BuildSurveyMarker},
    {"block", "helper", kSymbol, BlockCases, BuildBlock},
    {"hatch", "helper", kSupport, HatchCases, BuildHatch},
    {"face-set elbow", "rectangular", {true, true}, FaceSetElbowCases, BuildFaceSetElbow},
    {"rect straight insulated", "insulation", kInsulatedDuct, DuctCases, Insulated(BuildRectangularStraight)},
    {"round straight insulated", "insulation", kInsulatedDuct, DuctCases, Insulated(BuildRoundStraight)},
    {"flat-oval straight insulated", "insulation", kInsulatedDuct, DuctCases,
     Insulated(BuildFlatOvalStraight)},
    {"round coupler insulated", "insulation", kInsulatedDuct, CouplerCases,
     Insulated(
         [](const Case& c, PartBuilder& b)
         {
             BuildRoundStraight(c, b);
             b.Name(L"Round", L"Coupler");
         })},
    {"round coupling", "assembly", kCoupled, CouplingCases, BuildCoupledRound, BuildRoundCoupler},
    {"pipe socket coupling", "assembly", kCoupled, SocketCases, BuildCoupledPipe, BuildPipeSocket},
});
} // namespace

// The supports and cut parts of the sample system: trapeze hangers under the straights of the main, a
// rectangular tap cut into the first straight, wrap and lining on the last straight, and, off to one side, a
// block with a slot cut through it and a plate with a round hole.
#include "SampleDrawing.h"

#include "db/AcDbCircle.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "document/DocData.h"
#include "formula/Parameter.h"
#include "geometry/BooleanBoundary.h"
#include "geometry/GeomBoolean.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomHanger.h"
#include "geometry/rectangular/GeomBox.h"
#include "part/TKVREntity.h"
#include "settings/TKVRDrawingSettings.h"

#include <algorithm>

namespace
{
// Rods stand this far beside the duct; the trapeze reaches this far beyond the rods.
constexpr double kRodClearance = 2.0;
constexpr double kTrapezeExtension = 2.0;
// The rods reach this far up to the structure.
constexpr double kRodLength = 36.0;
constexpr double kTapSize = 8.0;
constexpr double kTapHeight = 6.0;
const AcGePoint3d kCutPartsPlace(0.0, -60.0, 0.0);

AcGePoint3d Along(const SampleStraight& straight, double fraction)
{
    return straight.start + (straight.end - straight.start) * fraction;
}

// The frame on a straight's face: origin on the face at the fraction of its length, X along normal (out of
// the face), Z across the duct's run where the face is the top, along it for the bottom face.
AcGeMatrix3d FaceFrame(const SampleStraight& straight, double fraction, const AcGeVector3d& xAxis,
                       const AcGeVector3d& zAxis)
{
    const double half = (xAxis.isParallelTo(straight.up) ? straight.depth : straight.width) / 2.0;
    AcGeMatrix3d frame;
    frame.setCoordSystem(Along(straight, fraction) + xAxis * half, xAxis, zAxis.crossProduct(xAxis), zAxis);
    return frame;
}

// A bar of square section across its local X, as long as its map's "L".
GeomExtrusion* Bar(double size)
{
    auto* bar = new GeomExtrusion();
    bar->m_strProfile.Format(L"0 0 0,0 %g 0,0 %g %g,0 0 %g,0 0 0", size, size, size, size);
    bar->m_strLength = L"[L]";
    return bar;
}

// A support of the straight: one of the main's joins its spool.
Acad::ErrorStatus AppendSupport(SampleDrawing& sample, const SampleStraight& straight, const SamplePart& part)
{
    AcDbObjectId id;
    const Acad::ErrorStatus status = sample.AppendPart(part, &id);
    const std::vector<AcDbObjectId>& main = sample.m_mainParts;
    if (status == Acad::eOk && std::find(main.begin(), main.end(), straight.id) != main.end())
        sample.m_mainParts.push_back(id);
    return status;
}

// A trapeze hanger under the straight at the fraction of its length: a rod either side of the duct and a
// bar under the duct joining them.
Acad::ErrorStatus AddHanger(SampleDrawing& sample, const SampleStraight& straight, double fraction)
{
    const AcGeVector3d along = (straight.end - straight.start).normal();
    const AcGeVector3d across = straight.up.crossProduct(along);
    auto* hanger = new GeomHanger();
    hanger->m_strRodName = L"Threaded Rod";
    hanger->m_strRod1Offset = L"[H1]";
    hanger->m_strRod2Offset = L"[H2]";
    hanger->m_strTrapezeExtension1.Format(L"%g", kTrapezeExtension);
    hanger->m_strTrapezeExtension2 = hanger->m_strTrapezeExtension1;
    hanger->m_strLowerAttachmentName = L"Trapeze";
    hanger->m_rodList.append(Bar(0.5));
    hanger->m_rodMap[L"W"] = Symbol(L"0.5", 0.5);
    hanger->m_lowerAttachmentList.append(Bar(1.5));
    // The rods' offsets from the hanger's place on the centre line: the two lower corners of the section.
    hanger->m_translations.append(AcGeVector3d(straight.width / 2.0, 0, -straight.depth / 2.0));
    hanger->m_translations.append(AcGeVector3d(-straight.width / 2.0, 0, -straight.depth / 2.0));

    SamplePart part;
    part.library = L"Hangers";
    part.part = L"Trapeze Hanger";
    // On the duct's centre line, the hanger's X across the run and its Z up: where the duct places hangers.
    AcGeMatrix3d placement;
    placement.setCoordSystem(Along(straight, fraction), across, straight.up.crossProduct(across),
                             straight.up);
    part.placement = placement;
    part.parameters = {{L"Hanger Length", L"HL", kRodLength},
                       {L"Hanger1 Offset", L"H1", kRodClearance},
                       {L"Hanger2 Offset", L"H2", kRodClearance},
                       {L"Hanger Trapeze Length", L"HTL", 0.0}};
    part.geometries = {hanger};
    part.connectors = {{L"1", L"Hanger", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis}};
    return AppendSupport(sample, straight, part);
}

// A rectangular tap standing on the straight's top face: its box reaches into the duct, which cuts its
// opening, and is drawn only where it stands outside.
Acad::ErrorStatus AddTap(SampleDrawing& sample, const SampleStraight& straight, double fraction)
{
    auto* body = new GeomBox();
    body->m_strAxis.Format(L"%g 0 0", kTapHeight);
    body->m_strStartWidth.Format(L"%g", kTapSize);
    body->m_strEndWidth = body->m_strStartDepth = body->m_strEndDepth = body->m_strStartWidth;
    body->m_bTapExtension = true;
    body->m_bHoleExtension = true;
    const AcGeVector3d along = (straight.end - straight.start).normal();
    SamplePart part;
    part.library = L"Rectangular";
    part.part = L"Rectangular Tap";
    part.placement = FaceFrame(straight, fraction, straight.up, -along);
    part.geometries = {body};
    part.connectors = {{L"1", L"RectangularTap", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis,
                        AcGeVector3d::kZAxis, kTapSize, kTapSize}};
    return AppendSupport(sample, straight, part);
}

// Wrap outside and lining inside the straight, with the insulation records and displays they draw under.
Acad::ErrorStatus Insulate(SampleDrawing& sample, const SampleStraight& straight)
{
    // Written into the drawing's stored settings, where a drawing that is opened again finds them.
    bool created = false;
    AcDbObjectPointer<TKVRDrawingSettings> settings(
        TKVRDrawingSettings::GetDrawingSettingsId(false, created, &sample.Database()), AcDb::kForWrite);
    if (settings.openStatus() != Acad::eOk)
        return settings.openStatus();
    for (const wchar_t* key : {L"DuctWrap", L"DuctLining", L"DoubleWall"})
        settings->GetDisplayDetails(key, true);
    InsulationDetails* wrap = settings->GetInsulationDetails(L"INS-WRAP", true);
    wrap->m_strName = L"Wrap 2in";
    wrap->m_dNumber3 = 2.0;
    InsulationDetails* lining = settings->GetInsulationDetails(L"INS-LINING", true);
    lining->m_strName = L"Lining 1in";
    lining->m_dNumber3 = 1.0;

    AcDbObjectPointer<TKVREntity> duct(straight.id, AcDb::kForWrite);
    if (duct.openStatus() != Acad::eOk)
        return duct.openStatus();
    for (const auto& [name, value] :
         {std::pair{L"Wrap", L"Wrap 2in"}, std::pair{L"Display Wrap", L"Yes"},
          std::pair{L"Lining", L"Lining 1in"}, std::pair{L"Display Lining", L"Yes"}})
        duct->AddParameter(name, L"", value, Parameter::kUntypedText, L"Edit", L"View", false, false, false,
                           false, L"");
    return Acad::eOk;
}

// A face-set box from corner to corner + size taking part in its part's boolean solid only.
GeomFaceSet* BooleanBox(const AcGePoint3d& c, const AcGeVector3d& size, const wchar_t* role)
{
    const AcGePoint3d f = c + size;
    auto* box = new GeomFaceSet();
    box->m_strPoints.Format(L"%g %g %g,%g %g %g,%g %g %g,%g %g %g,%g %g %g,%g %g %g,%g %g %g,%g %g %g", c.x,
                            c.y, c.z, f.x, c.y, c.z, f.x, f.y, c.z, c.x, f.y, c.z, c.x, c.y, f.z, f.x, c.y,
                            f.z, f.x, f.y, f.z, c.x, f.y, f.z);
    box->m_strFaceList = L"4 0 3 2 1 4 4 5 6 7 4 0 1 5 4 4 1 2 6 5 4 2 3 7 6 4 3 0 4 7";
    box->m_strBooleanRole = role;
    box->m_strViewMode = L"1";
    return box;
}

// A plate of boolean profiles: a rectangle with a round hole, extruded by 2.
GeomBoolean* Plate()
{
    auto* plate = new GeomBoolean(nullptr, L"2");
    AcDbPolyline outline;
    const AcGePoint2d corners[] = {{0, 0}, {20, 0}, {20, 12}, {0, 12}};
    for (unsigned int i = 0; i < 4; ++i)
        outline.addVertexAt(i, corners[i]);
    outline.setClosed(Adesk::kTrue);
    const AcDbCircle hole(AcGePoint3d(10, 6, 0), AcGeVector3d::kZAxis, 3.0);
    plate->m_Boundaries.append(new BooleanBoundary(&outline, AcDb::kBoolUnite, AcGeMatrix3d::kIdentity));
    plate->m_Boundaries.append(new BooleanBoundary(&hole, AcDb::kBoolSubtract, AcGeMatrix3d::kIdentity));
    return plate;
}

Acad::ErrorStatus AddCutParts(SampleDrawing& sample)
{
    SamplePart block;
    block.library = L"Structural";
    block.part = L"Slotted Block";
    block.placement = AcGeMatrix3d::translation(kCutPartsPlace.asVector());
    block.geometries = {BooleanBox(AcGePoint3d(0, 0, 0), AcGeVector3d(20, 12, 8), L"1"),
                        BooleanBox(AcGePoint3d(8, -1, 3), AcGeVector3d(4, 14, 6), L"2")};
    const Acad::ErrorStatus status = sample.AppendPart(block);
    if (status != Acad::eOk)
        return status;
    SamplePart plate;
    plate.library = L"Structural";
    plate.part = L"Plate";
    plate.placement = AcGeMatrix3d::translation(kCutPartsPlace.asVector() + AcGeVector3d(30, 0, 0));
    plate.geometries = {Plate()};
    return sample.AppendPart(plate);
}
} // namespace

Acad::ErrorStatus AddSupports(SampleDrawing& sample)
{
    // Copied: appending parts may grow the list.
    const std::vector<SampleStraight> straights = sample.m_straights;
    Acad::ErrorStatus status = Acad::eOk;
    if (!straights.empty())
        status = AddTap(sample, straights.front(), 1.0 / 3.0);
    for (std::size_t i = 0; i + 1 < straights.size() && status == Acad::eOk; ++i)
        status = AddHanger(sample, straights[i], 2.0 / 3.0);
    if (status == Acad::eOk && straights.size() > 1)
        status = Insulate(sample, straights.back());
    if (status == Acad::eOk)
        status = AddCutParts(sample);
    return status;
}

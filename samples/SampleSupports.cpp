// The sample drawing's supports and cut parts. The run lies along X at y = -60: a rectangular duct 60 long,
// 16 wide and 10 deep with a rectangular tap on its top face, an insulated duct after it, two trapeze
// hangers under the first duct, and beside the run a block with a slot cut through it and a plate with a
// round hole.
#include "SampleSupports.h"

#include "connectivity/Connector.h"
#include "db/AcDbCircle.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "geometry/BooleanBoundary.h"
#include "geometry/GeomBoolean.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomHanger.h"
#include "geometry/rectangular/GeomBox.h"
#include "part/TKVREntity.h"
#include "settings/TKVRDrawingSettings.h"

#include <initializer_list>
#include <vector>

namespace
{
constexpr double kRunY = -60.0;

struct ConnectorText
{
    const wchar_t* name;
    const wchar_t* type;
    const wchar_t* location;
    const wchar_t* out;
};

struct ParameterText
{
    const wchar_t* name;
    const wchar_t* symbol;
    const wchar_t* value;
    int type = Parameter::kNumber1;
};

Acad::ErrorStatus Append(AcDbBlockTableRecord* space, TKVREntity* part)
{
    AcDbObjectId id;
    const Acad::ErrorStatus status = space->appendAcDbEntity(id, part);
    if (status != Acad::eOk)
    {
        delete part;
        return status;
    }
    return part->close();
}

TKVREntity* NewPart(const wchar_t* library, const wchar_t* name, const AcGeMatrix3d& placement,
                    std::initializer_list<ConnectorText> connectors,
                    std::initializer_list<ParameterText> parameters, const std::vector<GeomBase*>& geometries)
{
    auto* part = new TKVREntity();
    part->m_strLibrary = library;
    part->m_strPart = name;
    part->SetRawXform(placement, false);
    for (const ConnectorText& text : connectors)
    {
        auto* connector = new Connector();
        connector->m_strName = text.name;
        connector->m_strType = text.type;
        connector->m_strLocation = text.location;
        connector->m_strOutVector = text.out;
        part->AddConnector(connector);
    }
    for (const ParameterText& text : parameters)
        part->AddParameter(text.name, text.symbol, text.value, text.type, L"", L"", false, false, false,
                           false, L"");
    for (GeomBase* geometry : geometries)
        part->AddGeometry(geometry);
    return part;
}

// A straight rectangular duct along its X axis: length, width (Y) and depth (Z) from the part's parameters.
GeomBox* Duct()
{
    auto* box = new GeomBox();
    box->m_strAxis = L"[L] 0 0";
    box->m_strStartWidth = box->m_strEndWidth = L"[A]";
    box->m_strStartDepth = box->m_strEndDepth = L"[B]";
    return box;
}

AcGeMatrix3d Frame(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& zAxis)
{
    AcGeMatrix3d frame;
    frame.setCoordSystem(origin, xAxis, zAxis.crossProduct(xAxis), zAxis);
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

// A trapeze hanger under the duct at x: two rods 10 either side of the run, a bar under the duct joining
// them.
TKVREntity* Hanger(double x)
{
    auto* hanger = new GeomHanger();
    hanger->m_strRodName = L"Threaded Rod";
    hanger->m_strRod1Offset = L"[H1]";
    hanger->m_strRod2Offset = L"[H2]";
    hanger->m_strTrapezeExtension1 = hanger->m_strTrapezeExtension2 = L"2";
    hanger->m_strLowerAttachmentName = L"Trapeze";
    hanger->m_rodList.append(Bar(0.5));
    hanger->m_rodMap[L"W"] = Symbol(L"0.5", 0.5);
    hanger->m_lowerAttachmentList.append(Bar(1.5));
    hanger->m_translations.append(AcGeVector3d(10, 0, 0));
    hanger->m_translations.append(AcGeVector3d(-10, 0, 0));
    // Across the run (the hanger's X along the world's Y), under the duct's bottom face.
    return NewPart(L"Hangers", L"Trapeze Hanger",
                   Frame(AcGePoint3d(x, kRunY, -5), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis),
                   {{L"1", L"Hanger", L"0 0 0", L"0 0 1"}},
                   {{L"Hanger Length", L"HL", L"30"},
                    {L"Hanger1 Offset", L"H1", L"1"},
                    {L"Hanger2 Offset", L"H2", L"1"},
                    {L"Hanger Trapeze Length", L"HTL", L"0"}},
                   {hanger});
}

// A face-set box from corner to corner + size taking part in its part's boolean solid only.
GeomFaceSet* BooleanBox(const AcGePoint3d& corner, const AcGeVector3d& size, const wchar_t* role)
{
    auto* box = new GeomFaceSet();
    const AcGePoint3d c = corner;
    const AcGePoint3d f = corner + size;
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

void AddDisplayRecords(TKVRDrawingSettings* settings)
{
    for (const wchar_t* key : {L"DuctWrap", L"DuctLining", L"DoubleWall", L"Fill2D"})
        settings->GetDisplayDetails(key, true);
    InsulationDetails* wrap = settings->GetInsulationDetails(L"INS-1", true);
    wrap->m_strName = L"Wrap 2in";
    wrap->m_dNumber3 = 2.0;
    InsulationDetails* lining = settings->GetInsulationDetails(L"INS-2", true);
    lining->m_strName = L"Lining 1in";
    lining->m_dNumber3 = 1.0;
}
} // namespace

Acad::ErrorStatus AddSupportSamples(AcDbBlockTableRecord* space, TKVRDrawingSettings* settings)
{
    if (space == nullptr || settings == nullptr)
        return Acad::eNullPtr;
    AddDisplayRecords(settings);
    const ParameterText ductSize[] = {
        {L"Length", L"L", L"60"}, {L"Width", L"A", L"16"}, {L"Depth", L"B", L"10"}};
    Acad::ErrorStatus status = Append(
        space,
        NewPart(L"Rectangular", L"Straight",
                Frame(AcGePoint3d(0, kRunY, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis),
                {{L"1", L"Rectangular", L"0 0 0", L"-1 0 0"}, {L"2", L"Rectangular", L"[L] 0 0", L"1 0 0"}},
                {ductSize[0], ductSize[1], ductSize[2]}, {Duct()}));
    if (status == Acad::eOk)
    {
        // The tap stands on the duct's top face, its X axis up; its box reaches into the duct, where it is
        // cut away, and cuts the duct's opening.
        auto* body = new GeomBox();
        body->m_strAxis = L"6 0 0";
        body->m_strStartWidth = body->m_strEndWidth = L"6";
        body->m_strStartDepth = body->m_strEndDepth = L"6";
        body->m_bTapExtension = true;
        body->m_bHoleExtension = true;
        status = Append(space,
                        NewPart(L"Rectangular", L"Rectangular Tap",
                                Frame(AcGePoint3d(30, kRunY, 5), AcGeVector3d::kZAxis, -AcGeVector3d::kXAxis),
                                {{L"1", L"RectangularTap", L"0 0 0", L"-1 0 0"}}, {}, {body}));
    }
    if (status == Acad::eOk)
        status = Append(space,
                        NewPart(L"Rectangular", L"Straight",
                                Frame(AcGePoint3d(60, kRunY, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis),
                                {{L"1", L"Rectangular", L"0 0 0", L"-1 0 0"},
                                 {L"2", L"Rectangular", L"[L] 0 0", L"1 0 0"}},
                                {{L"Length", L"L", L"40"},
                                 {L"Width", L"A", L"16"},
                                 {L"Depth", L"B", L"10"},
                                 {L"Wrap", L"W", L"Wrap 2in", Parameter::kUntypedText},
                                 {L"Display Wrap", L"DW", L"Yes", Parameter::kUntypedText},
                                 {L"Lining", L"LI", L"Lining 1in", Parameter::kUntypedText},
                                 {L"Display Lining", L"DL", L"Yes", Parameter::kUntypedText}},
                                {Duct()}));
    for (double x : {12.0, 48.0})
        if (status == Acad::eOk)
            status = Append(space, Hanger(x));
    if (status == Acad::eOk)
        status = Append(
            space, NewPart(L"Structural", L"Slotted Block",
                           Frame(AcGePoint3d(0, -100, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), {}, {},
                           {BooleanBox(AcGePoint3d(0, 0, 0), AcGeVector3d(20, 12, 8), L"1"),
                            BooleanBox(AcGePoint3d(8, -1, 3), AcGeVector3d(4, 14, 6), L"2")}));
    if (status == Acad::eOk)
        status =
            Append(space, NewPart(L"Structural", L"Plate",
                                  Frame(AcGePoint3d(30, -100, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis),
                                  {}, {}, {Plate()}));
    return status;
}

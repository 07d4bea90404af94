// The invariant checks' drawing, unit pairings, placements and the part builder's helpers.
#include "GridDrawing.h"

#include "connectivity/Connector.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "document/DocData.h"
#include "document/DocDataLoadHooks.h"
#include "geometry/SetDisplayOverride.h"
#include "document/EventReactor.h"
#include "formula/Parameter.h"
#include "geometry/GeomBase.h"
#include "part/TKVREntity.h"
#include "settings/InsulationDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "support/ScriptedCallbackARX.h"

#include <cstdio>
#include <numbers>

namespace
{
// Fifteen significant digits hide the rounding of a scaled product: 0.1 + 0.2 is written as 0.3,
// not 0.30000000000000004. Every number the builder puts into a part's text passes through here.
CString Number(double value)
{
    CString text;
    text.Format(L"%.15g", value);
    return text;
}

// The axis runs through the origin and the turn is right-handed, so a placement that also moves
// the part needs its translation as a separate factor.
AcGeMatrix3d Turn(double degrees, const AcGeVector3d& axis)
{
    return AcGeMatrix3d::rotation(degrees * std::numbers::pi / 180.0, axis);
}
} // namespace

// A local static is made on the first call, so a KindRegistration at namespace scope in another
// source can add its kinds whatever the order in which the sources are initialised.
std::vector<Kind>& KindRegistry()
{
    static std::vector<Kind> kinds;
    return kinds;
}

KindRegistration::KindRegistration(std::initializer_list<Kind> kinds)
{
    for (const Kind& kind : kinds)
        KindRegistry().push_back(kind);
}

// Starts from one empty case and multiplies it by each axis in turn, the last axis varying
// fastest: angle {30, 90} with ratio {1, 0.5} gives "angle=30 ratio=1", "angle=30 ratio=0.5",
// "angle=90 ratio=1", "angle=90 ratio=0.5". No axes give one case without a label; an axis without
// values empties the whole product, and PlanFor needs a first case.
std::vector<Case> CaseProduct(const std::vector<std::pair<std::string, std::vector<double>>>& axes)
{
    std::vector<Case> cases(1);
    for (const auto& [name, values] : axes)
    {
        std::vector<Case> next;
        for (const Case& partial : cases)
            for (const double value : values)
            {
                Case c = partial;
                c.values[name] = value;
                char text[32];
                // Six significant digits serve the label only; the case itself keeps the full
                // value.
                std::snprintf(text, sizeof text, "%g", value);
                c.label += (c.label.empty() ? "" : " ") + name + "=" + text;
                next.push_back(c);
            }
        cases = std::move(next);
    }
    return cases;
}

std::vector<Case> StraightCases()
{
    return CaseProduct({{"ratio", kRatios}, {"length", {36.0}}});
}

// The scale is units per inch of the part: 24 inches become "609.6" in a millimetre part.
CString PartBuilder::Len(double inches) const
{
    return Number(inches * m_scale);
}

// For angles, counts and other numbers without a length. Sent through Len, an angle of 90 would
// become 2286 in a millimetre part.
CString PartBuilder::Num(double value) const
{
    return Number(value);
}

CString PartBuilder::Pt(double x, double y, double z) const
{
    return Len(x) + L" " + Len(y) + L" " + Len(z);
}

// Left unscaled, so a unit vector stays one in either unit system.
CString PartBuilder::Dir(const AcGeVector3d& d) const
{
    return Number(d.x) + L" " + Number(d.y) + L" " + Number(d.z);
}

void PartBuilder::Name(const wchar_t* library, const wchar_t* part)
{
    m_part.m_strLibrary = library;
    m_part.m_strPart = part;
}

// The kinds pass geometry made with new and do not delete it afterwards.
void PartBuilder::Add(GeomBase* geometry)
{
    m_part.AddGeometry(geometry);
}

void PartBuilder::Length(const wchar_t* name, const wchar_t* symbol, double inches)
{
    m_part.AddParameter(name, symbol, Len(inches), Parameter::kLength, L"Edit", L"View", false, false, false,
                        true, L"");
}

void PartBuilder::Text(const wchar_t* name, const wchar_t* symbol, const CString& value)
{
    m_part.AddParameter(name, symbol, value, Parameter::kUntypedText, L"Edit", L"View", false, false, false,
                        false, L"");
}

// The symbol doubles as the parameter's name; geometry text can then refer to it, as "[W2]" does
// in the flat-oval straight.
void PartBuilder::Lengths(std::initializer_list<std::pair<const wchar_t*, double>> symbolsAndInches)
{
    for (const auto& [symbol, inches] : symbolsAndInches)
        Length(symbol, symbol, inches);
}

void PartBuilder::Inlet(const wchar_t* type, double size1, double size2)
{
    Connector(L"1", type, AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, size1, size2);
}

// Location and sizes are scaled to the part's units; the out and up vectors are not.
void PartBuilder::Connector(const wchar_t* name, const wchar_t* type, const AcGePoint3d& inches,
                            const AcGeVector3d& out, double size1, double size2, const AcGeVector3d& up)
{
    // The leading :: is needed: inside this method the plain name finds the method, not the class.
    auto* connector = new ::Connector();
    connector->m_strName = name;
    connector->m_strType = type;
    connector->m_strLocation = Pt(inches);
    connector->m_strOutVector = Dir(out);
    connector->m_strUpVector = Dir(up);
    connector->m_strSize1 = Len(size1);
    connector->m_strSize2 = Len(size2);
    m_part.AddConnector(connector);
}

const std::vector<UnitPairing>& UnitPairings()
{
    static const std::vector<UnitPairing> pairings = {{"in part/in drawing", kInches, kInches},
                                                      {"mm part/in drawing", kMillimetres, kInches},
                                                      {"mm part/mm drawing", kMillimetres, kMillimetres},
                                                      {"in part/mm drawing", kInches, kMillimetres}};
    return pairings;
}

// PlanFor finds these by name and falls back to the first entry without a word, so a renamed entry
// would quietly be checked as "identity" unless PlanFor is changed too.
const std::vector<Placement>& Placements()
{
    const AcGeVector3d x = AcGeVector3d::kXAxis;
    const AcGeVector3d y = AcGeVector3d::kYAxis;
    const AcGeVector3d z = AcGeVector3d::kZAxis;
    // The right-hand factor acts first: a translation times a turn turns the part at the origin
    // and then moves it. The moves are 100000 long, as 60000 and 80000 are the sides of a 3-4-5
    // triangle.
    static const std::vector<Placement> placements = {
        {"identity", AcGeMatrix3d::kIdentity, MotionKind::kNone},
        {"turned 30 about Z", Turn(30, z), MotionKind::kAboutZ},
        {"turned 90 about X", Turn(90, x), MotionKind::kTilt},
        {"turned 60 about Y", Turn(60, y), MotionKind::kTilt},
        {"turned over", Turn(180, x), MotionKind::kTilt},
        // Rolls about the part's own axis (local X), the part first turned 30 about Z.
        {"rolled 30", Turn(30, z) * Turn(30, x), MotionKind::kTilt},
        {"rolled 90", Turn(30, z) * Turn(90, x), MotionKind::kTilt},
        // The part's axis rising at 30 degrees.
        {"sloped 30", Turn(-30, y), MotionKind::kTilt},
        {"moved 100000", AcGeMatrix3d::translation(AcGeVector3d(60000, 80000, 0)), MotionKind::kTranslation},
        {"moved 100000 and turned 135 about Z",
         AcGeMatrix3d::translation(AcGeVector3d(-60000, 80000, 0)) * Turn(135, z), MotionKind::kAboutZ},
    };
    return placements;
}

void PartDeleterForGrid::operator()(TKVREntity* part) const
{
    delete part;
}

GridDrawing::GridDrawing()
{
    TKVREntity::rxInit();
    TKVRDrawingSettings::rxInit();
    m_previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&m_database);
    // Display records are looked up as the loaded module looks them up (its start-up installs the hook).
    if (SetDisplayOverride::m_pfnLookup == nullptr)
    {
        // Installed only when no lookup is present, and remembered, so that the destructor removes
        // the hooks only if this object put them there.
        DocDataLoadHooks::Install();
        m_installedHooks = true;
    }
    AddBlock(kGridBlockName, 1.0);
    AddBlock(kGridMetricBlockName, UnitsPerInch(kMillimetres));
    SetDrawingUnits(kInches);
}

// The working database is put back, and the document data told of the end, while m_database still
// exists: members are destroyed after this body.
GridDrawing::~GridDrawing()
{
    if (m_installedHooks)
        DocDataLoadHooks::Remove();
    acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    DocDataManager::Instance()->databaseToBeDestroyed(&m_database);
}

void GridDrawing::SetDrawingUnits(int units)
{
    m_drawingUnits = units;
    TKVRDrawingSettings* settings = DocData::GetDocData(&m_database)->GetDrawingSettings();
    if (settings == nullptr)
        return;
    // The cast relies on the grid's unit codes being the values of the settings' enum.
    settings->m_eUnitSystem = TKVRDrawingSettings::UnitSystem(units);
    for (const wchar_t* key : {L"DuctWrap", L"DuctLining"})
        if (DisplayDetails* display = settings->GetDisplayDetails(key, true))
            display->m_bShowOnScreen = true;
    // Thicknesses are stored in drawing units, so each change of units rewrites both records: the
    // 2 inch wrap is 50.8 in a millimetre drawing.
    for (const auto& [name, inches] : {std::pair{kGridWrapName, 2.0}, std::pair{kGridLiningName, 1.0}})
    {
        InsulationDetails* record = settings->GetInsulationDetails(name, true);
        record->m_strName = name;
        record->m_dNumber3 = inches * DrawingPerInch();
        record->m_dThickness = inches * DrawingPerInch();
        record->m_bThicknessCounted = true;
    }
}

void GridDrawing::AddBlock(const wchar_t* name, double unitsPerInch)
{
    AcDbBlockTable* table = nullptr;
    if (m_database.getBlockTable(table, AcDb::kForWrite) != Acad::eOk)
        return;
    auto* record = new AcDbBlockTableRecord();
    record->setName(name);
    // A part finds the block its geometry names by the path the block was made from, kept as its comments.
    record->setComments(name);
    AcDbObjectId id;
    // Until the table accepts the record it belongs to this method and must be deleted; afterwards
    // the database owns it and it is only closed. The lines below follow the same rule.
    if (table->add(id, record) != Acad::eOk)
    {
        delete record;
        table->close();
        return;
    }
    // The edges of a 12 x 8 x 6 inch box from the block's origin.
    const AcGePoint3d c[8] = {{0, 0, 0}, {12, 0, 0}, {12, 8, 0}, {0, 8, 0},
                              {0, 0, 6}, {12, 0, 6}, {12, 8, 6}, {0, 8, 6}};
    // Pairs of corner indices: four edges at the bottom, four at the top, four uprights.
    const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : edges)
    {
        auto* line = new AcDbLine(AcGePoint3d::kOrigin + c[edge[0]].asVector() * unitsPerInch,
                                  AcGePoint3d::kOrigin + c[edge[1]].asVector() * unitsPerInch);
        if (record->appendAcDbEntity(line) == Acad::eOk)
            line->close();
        else
            delete line;
    }
    // Objects left open for write would block later attempts to open them.
    record->close();
    table->close();
}

GridPart GridDrawing::Build(const Kind& kind, const Case& parameters, int partUnits,
                            const AcGeMatrix3d& placement)
{
    GridPart part(new TKVREntity());
    part->m_eUnitSystem = partUnits;
    PartBuilder builder(*part, UnitsPerInch(partUnits));
    kind.build(parameters, builder);
    // As the product does once a part is made: its block geometries find their blocks.
    part->CreateBlocks();
    // The part's placement is scaled with it into drawing units (placement = unit scaling x raw transform):
    // its translation is written in the part's units.
    const double partToDrawing = UnitsPerInch(m_drawingUnits) / UnitsPerInch(partUnits);
    // Only the translation column changes; a uniform scale leaves the rotation as it is. For a
    // millimetre part in an inch drawing the factor is 1/25.4, so a move of 60000 inches is
    // written as 1524000.
    AcGeMatrix3d raw = placement;
    for (int row = 0; row < 3; ++row)
        raw.entry[row][3] /= partToDrawing;
    if (!kind.coupling)
    {
        part->m_rawXform = raw;
        return part;
    }
    // The product makes the coupling member in the part's units when the part asks for its coupling; the
    // placement then carries the coupling onto it and moves the part on by the coupling's length.
    ScriptedCallbackARX product;
    product.m_strDuctCouplingName = L"Grid Coupling";
    // The callback captures this call's locals by reference, so it must not outlive the call.
    product.m_makeCouplingParts = [&](AcArray<TKVREntity*>& members)
    {
        auto* member = new TKVREntity();
        member->m_eUnitSystem = partUnits;
        PartBuilder memberBuilder(*member, UnitsPerInch(partUnits));
        kind.coupling(parameters, memberBuilder);
        // The member is handed over through the array and not deleted here.
        members.append(member);
        return true;
    };
    if (part->m_strLogicalLibrary == L"Piping")
        part->CreatePipeCoupling(1.0, 1.0, L"Socket", L"Socket");
    else
        part->CreateDuctCoupling(part->m_strLibrary, L"Full", L"Grid");
    part->SetRawXform(raw, true);
    return part;
}

// Base behaviour of every geometry: the base block of the filed format, view mode and boolean role, data
// comparison through the text filer, arc tessellation, and the geometry factory.
#include "geometry/GeomBase.h"

#include "frame/DwgFilingHelpers.h"
#include "frame/DwgTextFiler.h"
#include "formula/ScriptEngine.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePlane.h"

#include <array>
#include <cmath>
#include <cwctype>

// Gives geometries their common state and default behaviour: the filed base block, the view mode
// and boolean role kept as texts, arc tessellation, and a table that turns a filed type number
// into an object. Loading runs from ReadGeometry through CreateGeometry to the object's own
// DwgInFields; saving mirrors it from WriteGeometry. A class must be registered before its type
// can be read. Most queries here answer false or do nothing until a subclass overrides them. The
// cached body belongs to one object and is never shared by copies.
const Adesk::UInt16 GeomBase::m_ui16Version = 5;

namespace
{
// Arc tessellation step: half an inch of arc length, 12.7 in millimetre parts.
constexpr double kArcStepInches = 0.5;
constexpr double kArcStepMillimetres = 12.7;
constexpr int kMillimetreUnits = 1;
constexpr double kMaximumArcPoints = 1000000.0;

// The table lives inside the function so that it exists from the first call, even if a
// registration runs during static initialisation of another source file. Entries start null,
// meaning not registered, and the extra slot lets a type number serve directly as the index.
std::array<GeometryConstructor, GeomBase::kLastGeomType + 1>& Constructors()
{
    static std::array<GeometryConstructor, GeomBase::kLastGeomType + 1> table{};
    return table;
}

// The leading decimal integer of a literal mode text; 0 when it has none.
int LeadingInteger(const CString& text)
{
    // Parsing stops at the first character that is no digit, so "2 plan" gives 2 and "plan" gives
    // 0.
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}
} // namespace

GeomBase::GeomBase() = default;

// The copy keeps the same owner and the tap cache values, but starts without a body: two objects
// holding one body would both delete it.
GeomBase::GeomBase(const GeomBase& other)
    : m_pOwner(other.m_pOwner), m_bTapExtension(other.m_bTapExtension),
      m_bHoleExtension(other.m_bHoleExtension), m_strViewMode(other.m_strViewMode),
      m_strName(other.m_strName), m_strBooleanRole(other.m_strBooleanRole), m_nGSMarker(other.m_nGSMarker),
      m_bInterferenceDraw(other.m_bInterferenceDraw), m_bTapCacheValid(other.m_bTapCacheValid),
      m_tapCachePoint(other.m_tapCachePoint), m_tapCacheXform(other.m_tapCacheXform),
      m_dTapCacheDistance(other.m_dTapCacheDistance), m_pCachedBody(nullptr)
{
}

GeomBase& GeomBase::operator=(const GeomBase& other)
{
    // Without this test, assigning an object to itself would throw away its own cached body.
    if (this == &other)
        return *this;
    // The old body shows the shape before the assignment, so it goes first; the other object's
    // body is not taken over.
    ClearCachedBody();
    m_pOwner = other.m_pOwner;
    m_bTapExtension = other.m_bTapExtension;
    m_bHoleExtension = other.m_bHoleExtension;
    m_strViewMode = other.m_strViewMode;
    m_strName = other.m_strName;
    m_strBooleanRole = other.m_strBooleanRole;
    m_nGSMarker = other.m_nGSMarker;
    m_bInterferenceDraw = other.m_bInterferenceDraw;
    m_bTapCacheValid = other.m_bTapCacheValid;
    m_tapCachePoint = other.m_tapCachePoint;
    m_tapCacheXform = other.m_tapCacheXform;
    m_dTapCacheDistance = other.m_dTapCacheDistance;
    return *this;
}

GeomBase::~GeomBase()
{
    // The part clears the body before it deletes a geometry; a geometry deleted any other way frees it too.
    ClearCachedBody();
}

GeomBase::GeomType GeomBase::Type() const
{
    return kBase;
}

void GeomBase::SetInInterferenceCheckDraw(const bool& value)
{
    m_bInterferenceDraw = value;
}

void GeomBase::GetInInterferenceCheckDraw(bool& value) const
{
    value = m_bInterferenceDraw;
}

// The order written here is the file format and must match DwgInFields. GeometryDataMatches
// compares this same output, so a field added here also counts in comparisons.
Acad::ErrorStatus GeomBase::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgBool(filer, m_bTapExtension);
    WriteDwgBool(filer, m_bHoleExtension);
    WriteDwgString(filer, m_strViewMode);
    WriteDwgString(filer, m_strName);
    WriteDwgString(filer, m_strBooleanRole);
    return filer->filerStatus();
}

// Each stored version adds to the one before: 1 has no fields, 2 adds the two flags, 3 a numeric
// view mode, 4 replaces that by text and adds the name, 5 adds the boolean role. Fields an older
// version lacks keep the values the object already had.
Acad::ErrorStatus GeomBase::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = CheckDwgVersion(filer, version, m_ui16Version); status != Acad::eOk)
        return status;
    if (version >= 2)
    {
        ReadDwgBool(filer, m_bTapExtension);
        ReadDwgBool(filer, m_bHoleExtension);
    }
    if (version == 3)
    {
        // Version 3 kept the view mode as a small number.
        ReadSmallViewMode(filer);
    }
    if (version >= 4)
    {
        ReadDwgString(filer, m_strViewMode);
        ReadDwgString(filer, m_strName);
    }
    if (version >= 5)
        ReadDwgString(filer, m_strBooleanRole);
    return filer->filerStatus();
}

// Puts the subclass's version ahead of the base block. The qualified call matters: a virtual one
// would land in the subclass's override, which may be the very caller.
Acad::ErrorStatus GeomBase::WriteFrame(AcDbDwgFiler* filer, Adesk::UInt16 classVersion) const
{
    WriteDwgUInt16(filer, classVersion);
    return GeomBase::DwgOutFields(filer);
}

// Reads back what WriteFrame wrote and hands out the stored class version, so that the subclass
// can decide which of its own fields follow. A failed version check returns before the base block
// is touched.
Acad::ErrorStatus GeomBase::ReadFrame(AcDbDwgFiler* filer, Adesk::UInt16 classVersion,
                                      Adesk::UInt16& storedVersion)
{
    if (const Acad::ErrorStatus status = CheckDwgVersion(filer, storedVersion, classVersion);
        status != Acad::eOk)
        return status;
    return GeomBase::DwgInFields(filer);
}

void GeomBase::ReadSmallViewMode(AcDbDwgFiler* filer)
{
    // Starts outside the accepted range, so unless a value from 0 to 3 arrives the present view
    // mode stays. A stored 2 becomes the text "2", which GetViewMode reads back as 2.
    int mode = -1;
    ReadDwgUInt8(filer, mode);
    if (mode >= 0 && mode <= 3)
        m_strViewMode.Format(L"%d", mode);
}

// The order of the list is the order in the file; ReadTexts must be given the same fields in the
// same order.
void GeomBase::WriteTexts(AcDbDwgFiler* filer, std::initializer_list<const CString*> texts)
{
    for (const CString* text : texts)
        WriteDwgString(filer, *text);
}

void GeomBase::ReadTexts(AcDbDwgFiler* filer, std::initializer_list<CString*> texts)
{
    for (CString* text : texts)
        ReadDwgString(filer, *text);
}

void GeomBase::Reserved(void*, void*, void*) {}

void GeomBase::Draw(AcGiCommonDraw*, const int&, const AcGeVector3d&, const bool&, const bool&,
                    TKVREntity::DrawType) const
{
}

int GeomBase::NumGripPoints() const
{
    return 0;
}

void GeomBase::GetGripPoints(AcArray<AcGePoint3d>&) const {}

void GeomBase::MoveGripPoint(const int&, const AcGeVector3d&) {}

bool GeomBase::GetExtendedGeometry(AModeler::Body*, const AcGePlane&) const
{
    return false;
}

bool GeomBase::GetOpeningPlanes(AcArray<AcGePlane>&) const
{
    return false;
}

bool GeomBase::GetSectionPlane(const AcGeVector3d&, AcGePlane&) const
{
    return false;
}

bool GeomBase::GetExtendedGeometryEnds(AModeler::Body*, AModeler::Body*) const
{
    return false;
}

AcGeMatrix3d GeomBase::LocalXform() const
{
    return AcGeMatrix3d::kIdentity;
}

bool GeomBase::TurningVaneTrackLengths(AcArray<double>&, const double&) const
{
    return false;
}

// Both outputs are set to zero even though the answer is false, so a caller never sees leftover
// values.
bool GeomBase::GetElevations(double& top, double& bottom, const AcGeVector3d&, const AcGePoint3d&) const
{
    top = 0.0;
    bottom = 0.0;
    return false;
}

// Equality means equal filed data. What the base block leaves out, such as the owner, the marker
// and the tap cache, makes no difference there. Types are compared first because the base block
// does not contain the type.
bool GeomBase::GeometryDataMatches(GeomBase* other) const
{
    if (other == nullptr || other->Type() != Type())
        return false;
    DwgTextFiler mine;
    DwgTextFiler theirs;
    DwgOutFields(&mine);
    other->DwgOutFields(&theirs);
    return mine == theirs;
}

bool GeomBase::HasSilhouetteLines() const
{
    return false;
}

// Remembers the marker before drawing, which is why this entry, unlike Draw, is not const.
void GeomBase::DrawWithGSMarker(AcGiCommonDraw* draw, int gsMarker, const AcGeVector3d& viewDir,
                                bool planView, bool hideOrShade, TKVREntity::DrawType drawType)
{
    m_nGSMarker = gsMarker;
    Draw(draw, gsMarker, viewDir, planView, hideOrShade, drawType);
}

namespace
{
// A mode text: empty gives 0, a literal its leading integer, an expression its value against the owner's
// symbols.
int EvaluateModeText(const CString& text, const SymbolMap* symbols)
{
    if (text.IsEmpty())
        return 0;
    // An opening bracket as the very first character marks an expression; other text is read as a
    // literal number.
    if (text[0] != L'[')
        return LeadingInteger(text);
    // An expression cannot be evaluated without an owner, so it counts as 0, which as a view mode
    // means drawn in every view.
    if (symbols == nullptr)
        return 0;
    int value = 0;
    ScriptEngine::GetIntFromString(*symbols, text, value);
    return value;
}
} // namespace

int GeomBase::GetViewMode() const
{
    return EvaluateModeText(m_strViewMode, OwnerSymbols());
}

// Decides whether a geometry with this mode shows in the current view. Plan means a plan view,
// neither hidden nor shaded, looking up or down world Z. There, mode 2 passes and 3 fails; in a
// shaded view it is the reverse. An unknown mode such as 7 fails in both.
bool GeomBase::ViewModePasses(int mode, bool planView, bool hideOrShade, const AcGeVector3d& viewDir)
{
    constexpr int kAlways = 0;
    constexpr int kInterferenceOnly = 1;
    constexpr int kPlanOnly = 2;
    constexpr int kOutsidePlan = 3;
    if (mode == kAlways)
        return true;
    // This comes before the interference test, so mode 1 stays hidden in plan even during an
    // interference check.
    if (planView && !hideOrShade && viewDir.isParallelTo(AcGeVector3d::kZAxis))
        return mode == kPlanOnly;
    if (mode == kOutsidePlan)
        return true;
    return mode == kInterferenceOnly && TKVREntity::InInterferenceCheckDraw();
}

int GeomBase::GetBooleanRole() const
{
    return EvaluateModeText(m_strBooleanRole, OwnerSymbols());
}

// The pointer refers to the owner's own map: don't delete it, and expect null when there is no
// owner.
const SymbolMap* GeomBase::OwnerSymbols() const
{
    if (m_pOwner == nullptr)
        return nullptr;
    return &m_pOwner->GetParameterValueMap(false);
}

void GeomBase::AppendArcPoints(AcArray<AcGePoint3d>& points, const AcGePoint3d& start,
                               const AcGePoint3d& middle, const AcGePoint3d& end) const
{
    // A middle point on either end defines no circle, so that single point is appended instead of
    // an arc.
    if (start.isEqualTo(middle, AcGeContext::gTol) || end.isEqualTo(middle, AcGeContext::gTol))
    {
        points.append(middle);
        return;
    }
    AcGeCircArc3d arc;
    AcGe::ErrorCondition error = AcGe::kOk;
    arc.set(start, middle, end, error);
    if (error != AcGe::kOk)
    {
        // Collinear points span no circle: the chord from start to end stands for the arc.
        points.append(start);
        points.append(end);
        return;
    }
    AppendArcPoints(points, arc);
}

void GeomBase::AppendArcPoints(AcArray<AcGePoint3d>& points, const AcGeCircArc3d& arc) const
{
    const AcGeVector3d normal = arc.normal();
    const AcGePoint3d centre = arc.center();
    const AcGePoint3d startPoint = arc.startPoint();
    const AcGeVector3d startVector = startPoint - centre;
    const AcGeVector3d endVector = arc.endPoint() - centre;
    // Measured around the arc's normal, the angle runs from 0 to a full turn, so arcs beyond 180
    // degrees keep their long way round.
    double sweep = startVector.angleTo(endVector, normal);
    // A closed arc ends where it starts: its sweep is the full turn.
    if (sweep == 0.0 && arc.endAng() - arc.startAng() > 1e-12)
        sweep = arc.endAng() - arc.startAng();
    const double radius = startVector.length();
    const bool millimetres = m_pOwner != nullptr && m_pOwner->GetUnitSystem() == kMillimetreUnits;
    // In inch parts, a quarter turn of radius 12 is about 18.85 long; divided by 0.5 and rounded
    // up that makes 38 segments, hence 39 points.
    const double step = millimetres ? kArcStepMillimetres : kArcStepInches;
    // A formula can hand any radius: counts beyond the cap (or not finite) stand for no sensible arc.
    const double wanted = std::ceil(radius * sweep / step);
    if (!std::isfinite(wanted) || wanted > kMaximumArcPoints)
        return;
    const int count = static_cast<int>(wanted);
    // A zero radius or sweep leaves no segments; returning here also keeps the loop from dividing
    // by zero.
    if (count <= 0)
    {
        points.append(startPoint);
        return;
    }
    // Both ends are included. Each point is turned from the start point rather than from its
    // predecessor, so rounding does not build up along the arc.
    for (int i = 0; i <= count; ++i)
    {
        AcGePoint3d point = startPoint;
        point.rotateBy(i * sweep / count, normal, centre);
        points.append(point);
    }
}

void GeomBase::ClearCachedBody()
{
    // The body cache and its tap triangles are filled by the modeler queries; released here together (the
    // triangles are the body's) so that copies never share them and a changed shape is captured afresh.
    DeleteCachedBody(m_pCachedBody, m_pCachedTapTriangles);
    // Nulling both pointers keeps a later call, such as the destructor's, from deleting the same
    // body twice.
    m_pCachedBody = nullptr;
    m_pCachedTapTriangles = nullptr;
}

// Returns null for the base type, a number beyond the table or a type nobody registered; callers
// must test for it.
GeomBase* CreateGeometry(Adesk::UInt16 type)
{
    if (type == GeomBase::kBase || type > GeomBase::kLastGeomType)
        return nullptr;
    const GeometryConstructor constructor = Constructors()[type];
    return constructor == nullptr ? nullptr : constructor();
}

// Numbers outside the table are ignored without notice, and a second registration for a type
// replaces the first.
void RegisterGeometryClass(Adesk::UInt16 type, GeometryConstructor constructor)
{
    if (type != GeomBase::kBase && type <= GeomBase::kLastGeomType)
        Constructors()[type] = constructor;
}

// An unreadable or unknown type leaves the caller's pointer as it was. Once the object exists the
// pointer is set, before its fields are read, so a failing status can still come with a new,
// partly filled object that the caller has to deal with.
Acad::ErrorStatus ReadGeometry(GeomBase*& geometry, AcDbDwgFiler* filer)
{
    Adesk::UInt16 type = 0;
    filer->readUInt16(&type);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    GeomBase* created = CreateGeometry(type);
    if (created == nullptr)
        return Acad::eInvalidInput;
    geometry = created;
    return created->DwgInFields(filer);
}

// The type number goes first because ReadGeometry needs it to choose the class before reading any
// fields.
Acad::ErrorStatus WriteGeometry(const GeomBase& geometry, AcDbDwgFiler* filer)
{
    filer->writeUInt16(static_cast<Adesk::UInt16>(geometry.Type()));
    return geometry.DwgOutFields(filer);
}

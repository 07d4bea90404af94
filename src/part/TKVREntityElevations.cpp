// TKVREntity: elevations (world Z) and dimensions: top, centre and bottom, the top and bottom at the start
// and end faces by the part's shape, height and width, the long and short cross-section sizes, the distances
// to a bend's vertex, the catalogue details only the product knows, and the unit texts of the part listing.
//
// Sizes read from parameters are in the part's unit system and world elevations in the drawing's: every size
// is carried into drawing units before it meets a world coordinate, so a part placed in a drawing of the
// other unit system answers the same elevations as one of the drawing's own.
#include "part/TKVREntity.h"
#include "part/FlagScope.h"

#include "connectivity/Connector.h"
#include "db/AcDbExtents.h"
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "document/DocData.h"
#include "frame/ICallbackARX.h"
#include "settings/TKVRDrawingSettings.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomTruss.h"
#include "ge/AcGeLine3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// Elbow rules: an axis with a Z component below this counts as level.
constexpr double kLevelTolerance = 1e-6;
// A vertical frame axis is parallel to world Z within this vector tolerance.
constexpr double kVerticalTolerance = 0.001;
// The connector that gives the centre elevation must point up within this.
constexpr double kCentreTolerance = 0.01;
// A flat oval whose width axis rises less than this lies flat.
constexpr double kFlatTolerance = 1e-4;
constexpr double kPoundsToKilograms = 0.4535924;
constexpr double kFeetPerMetre = 3.2808399;

const wchar_t kDuctWrap[] = L"DuctWrap";

bool ParameterValue(const TKVREntity& part, const wchar_t* name, double& value)
{
    const Parameter* parameter = part.GetParameterNamed(name);
    if (parameter == nullptr)
        return false;
    value = parameter->ValueAsDouble();
    return true;
}

double ParameterValueOr(const TKVREntity& part, const wchar_t* name, double otherwise)
{
    double value = otherwise;
    ParameterValue(part, name, value);
    return value;
}

bool IsFullOrCut(const CString& name)
{
    return name == L"Full" || name == L"Cut";
}

// The unit-length axes of the part's world frame.
struct Frame
{
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
};

Frame WorldFrame(const TKVREntity& part)
{
    Frame frame;
    part.WcsXform().getCoordSystem(frame.origin, frame.x, frame.y, frame.z);
    frame.x.normalize();
    frame.y.normalize();
    frame.z.normalize();
    return frame;
}

void HighestAndLowest(const AcGePoint3d* points, int count, double& top, double& bottom)
{
    top = points[0].z;
    bottom = points[0].z;
    for (int i = 1; i < count; ++i)
    {
        top = std::max(top, points[i].z);
        bottom = std::min(bottom, points[i].z);
    }
}

// The four corners of a cross-section of half-sizes (halfY, halfZ) at x along the part, in world coordinates.
void SectionElevations(const AcGeMatrix3d& xform, double x, double halfY, double halfZ, double& top,
                       double& bottom)
{
    const AcGePoint3d corners[4] = {
        xform * AcGePoint3d(x, -halfY, -halfZ), xform * AcGePoint3d(x, halfY, -halfZ),
        xform * AcGePoint3d(x, halfY, halfZ), xform * AcGePoint3d(x, -halfY, halfZ)};
    HighestAndLowest(corners, 4, top, bottom);
}

bool ContainsAny(const CString& text, std::initializer_list<const wchar_t*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const wchar_t* word) { return text.Find(word) >= 0; });
}

bool IsElbow(const TKVREntity& part)
{
    return part.m_strPart.Find(L"Elbow") >= 0 || part.m_strLogicalPart.Find(L"Elbow") >= 0;
}

bool IsRoundFamily(const TKVREntity& part)
{
    return part.m_strLibrary == L"Round" || part.m_strLogicalLibrary == L"Round";
}

// A level elbow: its X axis lies flat and its width stands upright (or it is round); the origin is the
// centre of its section, so top and bottom are half its size "A" above and below.
bool GetLevelElbowTopAndBottomElevs(const TKVREntity& part, double& top, double& bottom)
{
    top = 0.0;
    bottom = 0.0;
    if (!IsElbow(part))
        return false;
    const Frame frame = WorldFrame(part);
    AcGeTol tolerance;
    tolerance.setEqualVector(kVerticalTolerance);
    double size = 0.0;
    if (!(std::fabs(frame.x.z) < kLevelTolerance) ||
        !(frame.y.isParallelTo(AcGeVector3d::kZAxis, tolerance) || IsRoundFamily(part)) ||
        !ParameterValue(part, L"A", size))
        return false;
    const double half = size * part.PartToDrawingUnits() / 2.0;
    top = frame.origin.z + half;
    bottom = frame.origin.z - half;
    return true;
}

// A tilted elbow whose second end lies level: its section there, of size "C" (or "A"), gives the
// elevations. Guarded against re-entry: the connector's evaluation may come back here.
bool GetTiltedElbowTopAndBottomElevs(const TKVREntity& part, double& top, double& bottom)
{
    static bool s_bComputing = false;
    top = 0.0;
    bottom = 0.0;
    if (s_bComputing || !IsElbow(part))
        return false;
    const FlagScope computing(s_bComputing, true);
    const Connector* end = part.GetConnectorRead(L"2");
    if (end == nullptr)
        return false;
    const Frame frame = WorldFrame(part);
    const AcGePoint3d location = end->WcsLocation(false);
    const AcGeVector3d out = end->WcsOutVector();
    const AcGeVector3d up = end->WcsUpVector();
    if (!(std::fabs(frame.x.z) > kLevelTolerance) || !(std::fabs(out.z) < kLevelTolerance) ||
        !(std::fabs(up.z) < kLevelTolerance || IsRoundFamily(part)))
        return false;
    double size = 0.0;
    if (!ParameterValue(part, L"C", size) && !ParameterValue(part, L"A", size))
        return false;
    const double half = size * part.PartToDrawingUnits() / 2.0;
    top = location.z + half;
    bottom = location.z - half;
    return true;
}

// A unit conversion between inches (0) and millimetres (1) by factor, written with format; an unknown
// target gives an empty text.
CString UnitText(double value, int from, int to, double factor, const wchar_t* inchFormat,
                 const wchar_t* metricFormat)
{
    if (to != TKVRDrawingSettings::kInches && to != TKVRDrawingSettings::kMillimetres)
        return CString();
    if (from == TKVRDrawingSettings::kInches && to == TKVRDrawingSettings::kMillimetres)
        value *= factor;
    else if (from == TKVRDrawingSettings::kMillimetres && to == TKVRDrawingSettings::kInches)
        value /= factor;
    wchar_t text[64];
    std::swprintf(text, 64, to == TKVRDrawingSettings::kMillimetres ? metricFormat : inchFormat, value);
    return CString(text);
}
} // namespace

// --- top, centre and bottom --------------------------------------------------------------------------------

AcGePoint3dArray TKVREntity::ElevationSnapPoints() const
{
    // The draw behind the snap points runs in the elevation mode: bodies only, no wraps, no connectors,
    // and never the plan symbols.
    const FlagScope plan(m_bPlanView, false);
    const FlagScope calculating(m_bCalcElevation, true);
    // The draw behind the snap points may run inside the part's own draw (a symbol table filled on first
    // use): the outer draw keeps its plan-polygon choice.
    const FlagScope polygons(m_bDrawPolygonInPlan, m_bDrawPolygonInPlan);
    // ... and each geometry its selection marker, which the nested draw renumbers.
    std::vector<int> markers;
    markers.reserve(static_cast<std::size_t>(m_geometries.length()));
    for (const GeomBase* geometry : m_geometries)
        markers.push_back(geometry == nullptr ? 0 : geometry->m_nGSMarker);
    ClearOsnapCache();
    AcGePoint3dArray points;
    AcDbIntArray geometryIds;
    getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity,
                   points, geometryIds);
    for (int i = 0; i < m_geometries.length() && i < static_cast<int>(markers.size()); ++i)
        if (m_geometries[i] != nullptr)
            m_geometries[i]->m_nGSMarker = markers[static_cast<std::size_t>(i)];
    // The draw filled the symbol table while the elevations were still unknown: it is filled again with
    // them on its next use.
    ResetParameterValueMapCache();
    return points;
}

void TKVREntity::GetElevations(double& top, double& bottom, bool recompute) const
{
    assertReadEnabled();
    // While the elevations are being computed a nested request (from the draw behind the snap points)
    // gets the cached values instead of starting over.
    if ((!recompute && m_bElevationsCached) || m_bCalcElevation)
    {
        top = m_dCachedTopElevation;
        bottom = m_dCachedBottomElevation;
        return;
    }
    top = 0.0;
    bottom = 0.0;
    const double toDrawing = PartToDrawingUnits();
    AcGeTol vertical;
    vertical.setEqualVector(kVerticalTolerance);
    const Frame frame = WorldFrame(*this);
    double a = 0.0;
    if (m_strLibrary == L"GRD" && ContainsAny(m_strPart, {L"Grille", L"Register", L"Wire Mesh Screen"}))
    {
        // An air-device face: its four corners about (Y, Z) across the frame.
        double b = 0.0;
        if (ParameterValue(*this, L"A", a) && ParameterValue(*this, L"B", b))
        {
            const double y = ParameterValueOr(*this, L"Y", 0.0) * toDrawing;
            const double z = ParameterValueOr(*this, L"Z", 0.0) * toDrawing;
            const double halfA = a * toDrawing / 2.0;
            const double halfB = b * toDrawing / 2.0;
            AcGePoint3d corners[4];
            int n = 0;
            for (double dy : {-halfA, halfA})
                for (double dz : {-halfB, halfB})
                    corners[n++] = frame.origin + frame.y * (y + dy) + frame.z * (z + dz);
            HighestAndLowest(corners, 4, top, bottom);
        }
    }
    else if (GetLevelElbowTopAndBottomElevs(*this, top, bottom) ||
             GetTiltedElbowTopAndBottomElevs(*this, top, bottom))
    {
    }
    else if (m_strLibrary == L"Round" && ParameterValue(*this, L"A", a) &&
             frame.z.isParallelTo(AcGeVector3d::kZAxis, vertical) &&
             (m_strPart == L"Radius Elbow" || m_strPart == L"Adjustable Elbow"))
    {
        const double half = a * toDrawing / 2.0;
        top = frame.origin.z + half;
        bottom = frame.origin.z - half;
    }
    else
    {
        const AcGePoint3dArray points = ElevationSnapPoints();
        if (!points.isEmpty())
            HighestAndLowest(points.asArrayPtr(), points.length(), top, bottom);
    }
    m_dCachedTopElevation = top;
    m_dCachedBottomElevation = bottom;
    m_bElevationsCached = true;
}

void TKVREntity::GetElevations(double& top, double& bottom, double& centre, bool recompute) const
{
    assertReadEnabled();
    GetElevations(top, bottom, recompute);
    centre = (top + bottom) / 2.0;
    // A part whose start connector points up is centred on that connector, whatever else it draws.
    const Connector* start = GetConnectorRead(L"1");
    if (start == nullptr || IsTap())
        return;
    AcGeTol tolerance;
    tolerance.setEqualPoint(kCentreTolerance);
    tolerance.setEqualVector(kCentreTolerance);
    if (start->WcsUpVector().isParallelTo(AcGeVector3d::kZAxis, tolerance))
        centre = start->WcsLocation(false).z;
}

bool TKVREntity::GetElevations(double& top, double& bottom, double& centre, const AcGeVector3d& direction,
                               const AcGePoint3d& point) const
{
    assertReadEnabled();
    top = 0.0;
    bottom = 0.0;
    centre = 0.0;
    // A pipe's first geometry is its centre line; its body comes second and answers whatever its view mode.
    // A pipe of one geometry has no such body: its geometry is asked as any other.
    const bool piping = m_strLibrary == L"Piping" || m_strLogicalLibrary == L"Piping";
    const bool pipeBody = piping && m_geometries.length() >= 2;
    const int first = pipeBody ? 1 : 0;
    for (int i = first; i < m_geometries.length(); ++i)
    {
        const GeomBase* geometry = m_geometries[i];
        if (geometry == nullptr)
            continue;
        const int viewMode = geometry->GetViewMode();
        if (!(pipeBody && i == first) && viewMode != 0 && viewMode != 3)
            continue;
        double t = 0.0, b = 0.0;
        if (geometry->GetElevations(t, b, direction, point) && t != b)
        {
            top = t;
            bottom = b;
            centre = (t + b) / 2.0;
            return true;
        }
    }
    return false;
}

// --- start and end faces -----------------------------------------------------------------------------------

void TKVREntity::GetTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                      double& endBottom, bool recompute) const
{
    assertReadEnabled();
    if ((!recompute && m_bTopAndBottomCached) || m_bCalcTopAndBottomElevations)
    {
        startTop = m_dCachedTopAndBottom[0];
        startBottom = m_dCachedTopAndBottom[1];
        endTop = m_dCachedTopAndBottom[2];
        endBottom = m_dCachedTopAndBottom[3];
        return;
    }
    double top = 0.0, bottom = 0.0;
    GetElevations(top, bottom, recompute);
    double v[4] = {top, bottom, top, bottom};
    bool byShape = false;
    // A vertical part has the same faces top and bottom; a sloped or level one is measured by its shape.
    if (!WorldFrame(*this).x.isParallelTo(AcGeVector3d::kZAxis))
    {
        if (m_strLibrary == L"Rectangular" && IsFullOrCut(m_strPart))
            byShape = GetRectangularTopAndBottomElevs(v[0], v[1], v[2], v[3]);
        else if (m_strLibrary == L"Phenolic" && IsFullOrCut(m_strPart))
            byShape = GetPhenolicTopAndBottomElevs(v[0], v[1], v[2], v[3]);
        else if (m_strLibrary == L"Round" && IsFullOrCut(m_strPart))
            byShape = GetRoundTopAndBottomElevs(v[0], v[1], v[2], v[3]);
        else if (m_strLogicalLibrary == L"Piping" && IsFullOrCut(m_strLogicalPart))
            byShape = GetPipeTopAndBottomElevs(v[0], v[1], v[2], v[3]);
        else if (m_strLibrary == L"Flat Oval" && IsFullOrCut(m_strPart))
            byShape = GetFlatOvalTopAndBottomElevs(v[0], v[1], v[2], v[3]);
        else if (m_strLibrary == L"Structural" && m_strPart != L"Slab")
            byShape = GetStructuralTopAndBottomElevs(v[0], v[1], v[2], v[3]);
    }
    if (!byShape)
    {
        v[0] = v[2] = top;
        v[1] = v[3] = bottom;
    }
    for (int i = 0; i < 4; ++i)
        m_dCachedTopAndBottom[i] = v[i];
    m_bTopAndBottomCached = true;
    startTop = v[0];
    startBottom = v[1];
    endTop = v[2];
    endBottom = v[3];
}

namespace
{
// A rectangular section of width widthName and depth depthName at both ends of a piece "Length" long. The
// section's corners are local coordinates: WcsXform carries them into drawing units.
bool BoxFaceElevations(const TKVREntity& part, const wchar_t* widthName, const wchar_t* depthName,
                       double& startTop, double& startBottom, double& endTop, double& endBottom)
{
    startTop = startBottom = endTop = endBottom = 0.0;
    double a = 0.0, b = 0.0, length = 0.0;
    if (!ParameterValue(part, widthName, a) || !ParameterValue(part, depthName, b) ||
        !ParameterValue(part, L"Length", length))
        return false;
    const AcGeMatrix3d xform = part.WcsXform();
    SectionElevations(xform, 0.0, a / 2.0, b / 2.0, startTop, startBottom);
    SectionElevations(xform, length, a / 2.0, b / 2.0, endTop, endBottom);
    return true;
}
} // namespace

bool TKVREntity::GetRectangularTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                                 double& endBottom) const
{
    return BoxFaceElevations(*this, L"A", L"B", startTop, startBottom, endTop, endBottom);
}

bool TKVREntity::GetPhenolicTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                              double& endBottom) const
{
    return BoxFaceElevations(*this, L"Outside A", L"Outside B", startTop, startBottom, endTop, endBottom);
}

namespace
{
// A round section of the given diameters at the start and at length along the unit axis x from origin o:
// its highest and lowest points lie half a diameter along u, the direction across the part in the
// vertical plane through it. All values in drawing units.
void RoundElevations(const Frame& frame, double startDiameter, double endDiameter, double length,
                     double& startTop, double& startBottom, double& endTop, double& endBottom)
{
    AcGeVector3d u = frame.x.crossProduct(AcGeVector3d::kZAxis.crossProduct(frame.x));
    u.normalize();
    const double rise = (frame.x * length).z;
    startTop = frame.origin.z + u.z * startDiameter / 2.0;
    startBottom = frame.origin.z - u.z * startDiameter / 2.0;
    endTop = frame.origin.z + rise + u.z * endDiameter / 2.0;
    endBottom = frame.origin.z + rise - u.z * endDiameter / 2.0;
}
} // namespace

bool TKVREntity::GetRoundTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                           double& endBottom) const
{
    startTop = startBottom = endTop = endBottom = 0.0;
    double a = 0.0, length = 0.0;
    if (!ParameterValue(*this, L"A", a) || !ParameterValue(*this, L"Length", length))
        return false;
    const double toDrawing = PartToDrawingUnits();
    const double diameter = a * toDrawing;
    RoundElevations(WorldFrame(*this), diameter, diameter, length * toDrawing, startTop, startBottom, endTop,
                    endBottom);
    return true;
}

bool TKVREntity::GetPipeTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                          double& endBottom) const
{
    startTop = startBottom = endTop = endBottom = 0.0;
    double connector1 = 0.0, connector2 = 0.0, outside1 = 0.0, outside2 = 0.0, length = 0.0;
    if (!ParameterValue(*this, L"Connector Diameter 1", connector1) ||
        !ParameterValue(*this, L"Connector Diameter 2", connector2) ||
        !ParameterValue(*this, L"Outside Diameter 1", outside1) ||
        !ParameterValue(*this, L"Outside Diameter 2", outside2) || !ParameterValue(*this, L"Length", length))
        return false;
    // A connector diameter of exactly 0 means the pipe's own outside diameter at that end.
    const double start = connector1 == 0.0 ? outside1 : connector1;
    const double end = connector2 == 0.0 ? outside2 : connector2;
    const double toDrawing = PartToDrawingUnits();
    RoundElevations(WorldFrame(*this), start * toDrawing, end * toDrawing, length * toDrawing, startTop,
                    startBottom, endTop, endBottom);
    return true;
}

bool TKVREntity::GetFlatOvalTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                              double& endBottom) const
{
    startTop = startBottom = endTop = endBottom = 0.0;
    double a = 0.0, b = 0.0, length = 0.0;
    if (!ParameterValue(*this, L"A", a) || !ParameterValue(*this, L"B", b) ||
        !ParameterValue(*this, L"Length", length))
        return false;
    const Frame frame = WorldFrame(*this);
    const double flat = (a - b) / 2.0;
    if (std::fabs(frame.y.z) < kFlatTolerance)
    {
        // Width level: the flat faces are on top and bottom, as for a rectangle of the flat width.
        const AcGeMatrix3d xform = WcsXform();
        SectionElevations(xform, 0.0, flat, b / 2.0, startTop, startBottom);
        SectionElevations(xform, length, flat, b / 2.0, endTop, endBottom);
        return true;
    }
    // Width tilted: the round ends' centres give the highest and lowest centre, each rounded by B/2.
    const double toDrawing = PartToDrawingUnits();
    const double offset = flat * toDrawing;
    const double first = (frame.origin + frame.y * offset).z;
    const double second = (frame.origin - frame.y * offset).z;
    const double high = std::max(first, second);
    const double low = std::min(first, second);
    AcGeVector3d u = frame.x.crossProduct(AcGeVector3d::kZAxis.crossProduct(frame.x));
    u.normalize();
    const double half = u.z * b * toDrawing / 2.0;
    const double rise = (frame.x * length * toDrawing).z;
    startTop = high + half;
    startBottom = low - half;
    endTop = startTop + rise;
    endBottom = startBottom + rise;
    return true;
}

bool TKVREntity::GetStructuralTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                                double& endBottom) const
{
    startTop = startBottom = endTop = endBottom = 0.0;
    if (m_geometries.isEmpty() || m_geometries.first() == nullptr)
        return false;
    const GeomBase* first = m_geometries.first();
    if (first->Type() == GeomBase::kExtrusion)
    {
        AcDbExtents box;
        {
            const FlagScope calculating(m_bCalcTopAndBottomElevations, true);
            static_cast<const GeomExtrusion*>(first)->getGeomExtents(box);
        }
        GetTopAndBottomElevs(box, startTop, startBottom, endTop, endBottom);
        return true;
    }
    if (first->Type() != GeomBase::kTruss)
        return false;
    const auto* truss = static_cast<const GeomTruss*>(first);
    if (truss->m_topBeams.isEmpty() || truss->m_bottomBeams.isEmpty())
        return false;
    // As for the extrusion: evaluating fills the part's symbol table, which asks for these elevations; the
    // nested request gets the cached ones instead of starting over without end.
    const FlagScope calculating(m_bCalcTopAndBottomElevations, true);
    AcGeMatrix3d placement;
    truss->EvaluateData(placement);
    // The chords' profiles at both ends of each chord, placed as the truss places them: the top chord's
    // faces give the top values, the bottom chord's the bottom ones.
    const auto chordBox =
        [](const ExtrusionList& beams, const SymbolMap& map, double length, const AcGeMatrix3d& transform)
    {
        AcDbExtents box;
        for (const GeomExtrusion* beam : beams)
        {
            if (beam == nullptr || beam->m_strName == kDuctWrap)
                continue;
            AcArray<AcGePoint3d> profile;
            beam->getVertices(profile, map);
            for (const AcGePoint3d& vertex : profile)
            {
                box.addPoint(transform * vertex);
                box.addPoint(transform * (vertex + AcGeVector3d(length, 0.0, 0.0)));
            }
        }
        return box;
    };
    const AcGeMatrix3d top =
        GeomHelper::ExtrusionTransform(truss->m_topBeams, truss->TopBeamRotation(), truss->TopBeamAlignment(),
                                       GeomHelper::kTop, truss->m_topMap, false);
    const AcGeMatrix3d bottom =
        AcGeMatrix3d::translation(AcGeVector3d(truss->Displacement(), 0.0, -truss->Height())) *
        GeomHelper::ExtrusionTransform(truss->m_bottomBeams, truss->BottomBeamRotation(),
                                       truss->BottomBeamAlignment(), GeomHelper::kBottom, truss->m_bottomMap,
                                       false);
    double unused1 = 0.0, unused2 = 0.0;
    GetTopAndBottomElevs(chordBox(truss->m_topBeams, truss->m_topMap, truss->Length(), top), startTop,
                         unused1, endTop, unused2);
    GetTopAndBottomElevs(chordBox(truss->m_bottomBeams, truss->m_bottomMap,
                                  truss->Length() - 2.0 * truss->Displacement(), bottom),
                         unused1, startBottom, unused2, endBottom);
    return true;
}

void TKVREntity::GetTopAndBottomElevs(const AcDbExtents& box, double& startTop, double& startBottom,
                                      double& endTop, double& endBottom) const
{
    const AcGeMatrix3d xform = WcsXform();
    const AcGePoint3d& low = box.minPoint();
    const AcGePoint3d& high = box.maxPoint();
    for (const double x : {low.x, high.x})
    {
        const AcGePoint3d corners[4] = {
            xform * AcGePoint3d(x, low.y, low.z), xform * AcGePoint3d(x, high.y, low.z),
            xform * AcGePoint3d(x, high.y, high.z), xform * AcGePoint3d(x, low.y, high.z)};
        HighestAndLowest(corners, 4, x == low.x ? startTop : endTop, x == low.x ? startBottom : endBottom);
    }
}

void TKVREntity::GetTopAndBottomElevs(const AcArray<AcGePoint3d>& points, double& top, double& bottom) const
{
    if (points.isEmpty())
        return;
    const AcGeMatrix3d xform = WcsXform();
    AcGePoint3dArray world;
    for (const AcGePoint3d& point : points)
        world.append(xform * point);
    HighestAndLowest(world.asArrayPtr(), world.length(), top, bottom);
}

// --- height, width and sizes -------------------------------------------------------------------------------

namespace
{
// The extent along one local axis of the part's end points (0 X, 1 Y, 2 Z).
double LocalExtent(const TKVREntity& part, int axis)
{
    AcGePoint3dArray points;
    AcDbIntArray geometryIds;
    part.getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                        AcGeMatrix3d::kIdentity, points, geometryIds);
    if (points.isEmpty())
        return 0.0;
    const AcGeMatrix3d toPart = part.WcsXform().inverse();
    double low = 0.0, high = 0.0;
    for (int i = 0; i < points.length(); ++i)
    {
        const AcGePoint3d local = toPart * points[i];
        const double value = axis == 1 ? local.y : local.z;
        low = i == 0 ? value : std::min(low, value);
        high = i == 0 ? value : std::max(high, value);
    }
    return high - low;
}
} // namespace

double TKVREntity::GetEntityHeight() const
{
    assertReadEnabled();
    return LocalExtent(*this, 2);
}

double TKVREntity::GetEntityWidth() const
{
    assertReadEnabled();
    return LocalExtent(*this, 1);
}

void TKVREntity::GetLongAndShortDimensions(double& longDimension, double& shortDimension, int& connectorIndex,
                                           bool& firstOfPair, double& length) const
{
    assertReadEnabled();
    longDimension = 0.0;
    shortDimension = 0.0;
    connectorIndex = -1;
    firstOfPair = true;
    length = 0.0;
    if (!ParameterValue(*this, L"Length ITR", length))
        ParameterValue(*this, L"Length", length);
    double a = 0.0;
    if (!ParameterValue(*this, L"A", a))
        return;
    const double b = ParameterValueOr(*this, L"B", 0.0);
    const double c = ParameterValueOr(*this, L"C", 0.0);
    const double d = ParameterValueOr(*this, L"D", 0.0);
    // The largest of the four sizes names the connector pair and which of its sizes is the long one.
    if (a >= b && a >= c && a >= d)
    {
        connectorIndex = 0;
        longDimension = a;
        shortDimension = b > 0.0 ? b : a;
        return;
    }
    if (b >= c && b >= d)
    {
        connectorIndex = 0;
        firstOfPair = false;
        longDimension = b;
        shortDimension = a;
        return;
    }
    connectorIndex = 1;
    if (c >= d)
    {
        longDimension = c;
        shortDimension = d > 0.0 ? d : (b > 0.0 ? b : c);
        return;
    }
    firstOfPair = false;
    longDimension = d;
    shortDimension = c > 0.0 ? c : a;
}

void TKVREntity::GetVertexOffsetDistancesForCurve(double& first, double& second) const
{
    assertReadEnabled();
    first = 0.0;
    second = 0.0;
    if (m_connectors.length() < 2 || m_connectors[0] == nullptr || m_connectors[1] == nullptr)
        return;
    const SymbolMap& symbols = GetParameterValueMap(false);
    AcGePoint3d start, end;
    AcGeVector3d startOut, endOut;
    ScriptEngine::GetPointFromString(symbols, m_connectors[0]->m_strLocation, start);
    ScriptEngine::GetVectorFromString(symbols, m_connectors[0]->m_strOutVector, startOut);
    ScriptEngine::GetPointFromString(symbols, m_connectors[1]->m_strLocation, end);
    ScriptEngine::GetVectorFromString(symbols, m_connectors[1]->m_strOutVector, endOut);
    if (startOut.isZeroLength() || endOut.isZeroLength() || startOut.isParallelTo(endOut))
        return;
    AcGePoint3d vertex;
    if (!AcGeLine3d(start, startOut).intersectWith(AcGeLine3d(end, endOut), vertex))
        return;
    first = start.distanceTo(vertex);
    second = vertex.distanceTo(end);
}

// --- catalogue details -------------------------------------------------------------------------------------

void TKVREntity::GetFlexDuctDetails(AcString& name, double& value) const
{
    assertReadEnabled();
    if (ICallbackARX* callback = GetCallbackARX())
        callback->GetFlexDuctDetails(this, DrawingUnitSystem(), name, value);
}

void TKVREntity::GetReinforcementDetails(CStringArray& first, CStringArray& second, AcArray<int>& numbers,
                                         CStringArray& third, CStringArray& fourth) const
{
    assertReadEnabled();
    if (ICallbackARX* callback = GetCallbackARX())
        callback->GetReinforcementDetails(this, DrawingUnitSystem(), first, second, numbers, third, fourth);
}

void TKVREntity::GetTieRodDetails(CStringArray& first, CStringArray& second, AcArray<int>& numbers,
                                  CStringArray& third, CStringArray& fourth) const
{
    assertReadEnabled();
    if (ICallbackARX* callback = GetCallbackARX())
        callback->GetTieRodDetails(this, DrawingUnitSystem(), first, second, numbers, third, fourth);
}

void TKVREntity::GetTurningVaneDetails(CStringArray& first, AcArray<int>& numbers, CStringArray& second,
                                       CStringArray& third, CStringArray& fourth, CStringArray& fifth,
                                       CStringArray& sixth) const
{
    assertReadEnabled();
    if (ICallbackARX* callback = GetCallbackARX())
        callback->GetTurningVaneDetails(this, DrawingUnitSystem(), first, numbers, second, third, fourth,
                                        fifth, sixth);
}

void TKVREntity::AutoAnnotate(const AcDbObjectId& partId)
{
    if (ICallbackARX* callback = GetCallbackARX())
        callback->AutoAnnotatePart(partId);
}

// --- unit texts --------------------------------------------------------------------------------------------

CString TKVREntity::LengthUnitText(double value, int fromUnits, int toUnits)
{
    return UnitText(value, fromUnits, toUnits, 25.4, L"%.3lf", L"%.0lf");
}

CString TKVREntity::WeightUnitText(double value, int fromUnits, int toUnits)
{
    return UnitText(value, fromUnits, toUnits, kPoundsToKilograms, L"%.3lf", L"%.3lf");
}

CString TKVREntity::WeightPerLengthUnitText(double value, int fromUnits, int toUnits)
{
    return UnitText(value, fromUnits, toUnits, kPoundsToKilograms * kFeetPerMetre, L"%.3lf", L"%.3lf");
}

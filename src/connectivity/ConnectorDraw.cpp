// Connector::Draw: the connector's joint symbol, its icon (open or filled square, stadium or circle, by
// kind), its flow arrow and the point where it meets its neighbour, drawn in part coordinates under the
// part's world transform.
#include "connectivity/Connector.h"

#include "capture/Outliner.h"
#include "connectivity/EntitySystem.h"
#include "formula/Parameter.h"
#include "frame/ICallbackARX.h"
#include "settings/JointDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "geometry/GeomHelper.h"
#include "geometry/SetDisplayOverride.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "part/TKVREntity.h"
#include "rx/AcRxClass.h"

#include <cmath>
#include <utility>

namespace
{
// Gaps this small count as no gap.
constexpr double kNoGap = 1e-7;
// Icon size in drawing units while the icon step does not size it: inches and millimetres drawings.
constexpr double kIconSizeInches = 3.0;
constexpr double kIconSizeMetric = 75.0;
// Icons and arrows derived from the connector are a sixteenth of its two sizes together.
constexpr double kSizeFactor = 0.0625;
// The stadium's half circles are drawn in steps of 10 degrees.
constexpr int kStadiumSteps = 17;
constexpr double kStadiumStep = 10.0 * 3.14159265358979323846 / 180.0;

bool IsSquareIcon(Connector::ConnectorType type)
{
    return type == Connector::kRectangular || type == Connector::kRectangularTap ||
           type == Connector::kCableTray || type == Connector::kPhenolic;
}

bool IsStadiumIcon(Connector::ConnectorType type)
{
    return type == Connector::kFlatOval || type == Connector::kFlatOvalTap;
}

bool HasIcon(Connector::ConnectorType type)
{
    return (type >= Connector::kRectangular && type <= Connector::kPipingTap) || type == Connector::kPhenolic;
}

bool HasFlowArrow(Connector::ConnectorType type)
{
    return type == Connector::kRectangular || type == Connector::kRound || type == Connector::kFlatOval ||
           type == Connector::kPiping || type == Connector::kPhenolic;
}

const wchar_t* IconDisplayKey(Connector::ConnectorType type)
{
    if (type == Connector::kCableTray || type == Connector::kConduit)
        return L"ElectricalConnectorIcons";
    if (Connector::IsPipingType(type))
        return L"PipingConnectorIcons";
    return L"ConnectorIcons";
}

// Sets the fill type for the length of a scope and puts the previous one back.
class ScopedFill
{
public:
    ScopedFill(AcGiSubEntityTraits& traits, bool fill)
        : m_traits(traits), m_previous(traits.fillType()), m_bSet(fill)
    {
        if (m_bSet)
            m_traits.setFillType(kAcGiFillAlways);
    }
    ~ScopedFill()
    {
        if (m_bSet)
            m_traits.setFillType(m_previous);
    }
    ScopedFill(const ScopedFill&) = delete;
    ScopedFill& operator=(const ScopedFill&) = delete;

private:
    AcGiSubEntityTraits& m_traits;
    AcGiFillType m_previous;
    bool m_bSet;
};

void DrawLine(AcGiGeometry& geometry, const AcGePoint3d& from, const AcGePoint3d& to)
{
    const AcGePoint3d points[2] = {from, to};
    geometry.polyline(2, points);
}

// The icon centred on point in the plane of p and q (normal v), t across; filled when closed.
void DrawIcon(AcGiGeometry& geometry, Connector::ConnectorType type, bool closed, const AcGePoint3d& point,
              const AcGeVector3d& v, const AcGeVector3d& p, const AcGeVector3d& q, double t)
{
    const double h = t / 2.0;
    if (IsSquareIcon(type))
    {
        const AcGePoint3d c0 = point - p * h - q * h;
        const AcGePoint3d c1 = c0 + p * t;
        const AcGePoint3d c2 = c1 + q * t;
        const AcGePoint3d c3 = c0 + q * t;
        if (closed)
        {
            const AcGePoint3d corners[4] = {c0, c1, c2, c3};
            geometry.polygon(4, corners);
            return;
        }
        const AcGePoint3d outline[5] = {c0, c1, c2, c3, c0};
        geometry.polyline(5, outline);
        return;
    }
    if (IsStadiumIcon(type))
    {
        // Two half circles of radius t/2 about centres t/2 either side of the point, joined by straight
        // sides.
        const AcGePoint3d left = point - p * h;
        const AcGePoint3d right = point + p * h;
        if (closed)
        {
            AcGePoint3d outline[2 * kStadiumSteps + 4];
            int n = 0;
            const AcGePoint3d startLeft = left + q * h;
            outline[n++] = startLeft;
            for (int i = 1; i <= kStadiumSteps; ++i)
                outline[n++] = AcGePoint3d(startLeft).rotateBy(i * kStadiumStep, v, left);
            outline[n++] = left - q * h;
            const AcGePoint3d startRight = right - q * h;
            outline[n++] = startRight;
            for (int i = 1; i <= kStadiumSteps; ++i)
                outline[n++] = AcGePoint3d(startRight).rotateBy(i * kStadiumStep, v, right);
            outline[n++] = right + q * h;
            geometry.polygon(n, outline);
            return;
        }
        DrawLine(geometry, point - p * h - q * h, point + p * h - q * h);
        DrawLine(geometry, point + p * h + q * h, point - p * h + q * h);
        geometry.circularArc(point - p * h + q * h, point - p * t, point - p * h - q * h);
        geometry.circularArc(point + p * h - q * h, point + p * t, point + p * h + q * h);
        return;
    }
    if (type == Connector::kHanger)
        return;
    geometry.circle(point, h, v);
}
// A drawing part's joint is left out of the plan view while hidden lines are displayed, unless the product
// asks for all geometry in full (its first callback; absent, it does not).
bool JointHiddenInPlan(AcGiCommonDraw* draw, const TKVREntity& part, bool customViewport, bool planView)
{
    if (!planView || customViewport || part.database() == nullptr)
        return false;
    const SetDisplayOverride hiddenLines(draw, L"HiddenLines", part.database(), false);
    if (!hiddenLines.IsDisplayed())
        return false;
    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    return callback == nullptr || !callback->DrawAllGeometry();
}
} // namespace

void Connector::Draw(AcGiCommonDraw* draw, const CString& name, const int& gsMarker,
                     const AcGeVector3d& viewDir, const bool& planView, const bool& hideOrShade)
{
    // While a part's outline is traced from its drawing, its connectors stay out of it.
    if (Outliner::IsOutlining() || m_pEntity == nullptr || draw == nullptr || !Enabled())
        return;
    const CString className = GeomHelper::DrawContextClassName(draw);
    // Neither icons nor arrows are drawn into the hidden-line engine's custom viewport context.
    const bool customViewport = className == GeomHelper::kHiddenLineDrawContext;
    const TKVRDrawingSettings* settings = DrawingSettingsOf(nullptr);

    // 1. The connector in part coordinates, both sizes 1 unless evaluated.
    AcGeMatrix3d frame;
    AcGePoint3d location;
    AcGeVector3d out = AcGeVector3d::kXAxis;
    AcGeVector3d up = AcGeVector3d::kZAxis;
    double size1 = 1.0;
    double size2 = 1.0;
    EvaluateData(false, frame, location, out, up, size1, size2);
    m_iGSMarker = gsMarker;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setSelectionMarker(gsMarker);
    AcGiGeometry* geometry = draw->rawGeometry();
    if (geometry == nullptr)
        return;

    // 2. The joint symbol and its gap.
    const ConnectorType type = Type();
    double gap = 0.0;
    if (type == kRectangular || type == kRound || type == kFlatOval || type == kPhenolic)
    {
        JointDetails* joints[4] = {nullptr, nullptr, nullptr, nullptr};
        if (GetJointInfo(size1, size2, joints[0], joints[1], joints[2], joints[3]))
        {
            if (settings != nullptr)
                gap = JointGapInDrawingUnits(*joints[0], settings->m_eUnitSystem);
            // The joints come larger size's letter first; the symbol takes them in the connector's own
            // letter order (A1, A2, B1, B2 for connector "1").
            if (size1 < size2)
            {
                std::swap(joints[0], joints[2]);
                std::swap(joints[1], joints[3]);
            }
            if (!JointHiddenInPlan(draw, *m_pEntity, customViewport, planView))
            {
                const SetDisplayOverride connectors(draw, L"Connectors", m_pEntity->database(), true);
                if (connectors.IsDisplayed())
                    GeomHelper::DrawJoint(draw, m_pEntity, type, Flow(), size1, size2, location, out, up,
                                          joints[0], joints[1], joints[2], joints[3], viewDir, planView,
                                          hideOrShade);
            }
        }
    }
    else if (type == kPiping)
        gap = PipingGap(settings, size1); // the size the location uses

    // What follows places and draws the icon and the flow arrow, which hidden or shaded views and unnamed
    // contexts never show.
    if (hideOrShade || className.IsEmpty())
        return;

    // 3. Where the connector meets its neighbour: the graph's meeting point when closed, else the open end
    // moved out by half the gap (the joint face).
    const AcGeMatrix3d toWorld = m_pEntity->WcsXform();
    AcGePoint3d point = toWorld * location;
    bool closed = false;
    if (const EntitySystem* graph = EntitySystem::GetEntitySystem(m_pEntity->database()))
        closed = graph->IsConnectionClosed(m_pEntity->objectId(), m_strName, point);
    if (!closed && std::fabs(gap) > kNoGap)
    {
        AcGeVector3d worldOut = out;
        worldOut.transformBy(toWorld).normalize();
        point += worldOut * (gap / 2.0);
    }
    const AcGeMatrix3d toPart = toWorld.inverse();
    point.transformBy(toPart);

    // 4. The icon size while the icon step does not size it. Icons and arrows are drawn in part coordinates:
    // a size given in drawing units (these, and the settings' sizes) is carried into the part's units, so
    // that a part of the other unit system shows them as large as every other part does.
    const double drawingToPart = 1.0 / m_pEntity->PartToDrawingUnits();
    const bool metric = settings != nullptr && settings->m_eUnitSystem == TKVRDrawingSettings::kMillimetres;
    double t = (metric ? kIconSizeMetric : kIconSizeInches) * drawingToPart;

    // 5. The icon, filled when the connector is closed, facing the viewer.
    {
        const SetDisplayOverride icons(draw, IconDisplayKey(type), m_pEntity->database(), true);
        if (icons.IsDisplayed() && !customViewport && HasIcon(type))
        {
            AcGeVector3d v = viewDir.normal();
            AcGeVector3d p = v.perpVector().normal();
            AcGeVector3d q = AcGeVector3d(p).rotateBy(3.14159265358979323846 / 2.0, v).normal();
            v.transformBy(toPart).normalize();
            p.transformBy(toPart).normalize();
            q.transformBy(toPart).normalize();
            t = settings != nullptr && settings->m_dConnectorIconSize1 > 0.0
                    ? settings->m_dConnectorIconSize1 * drawingToPart
                    : (size1 + size2) * kSizeFactor;
            const ScopedFill fill(traits, closed);
            DrawIcon(*geometry, type, closed, point, v, p, q, t);
        }
    }

    // 6. The flow arrow, beyond the icon along or against the out vector.
    if (!HasFlowArrow(type))
        return;
    const Parameter* direction = m_pEntity->GetParameterNamed(L"Flow Direction");
    const Parameter* display = m_pEntity->GetParameterNamed(L"Display Flow Arrows");
    if (direction == nullptr || display == nullptr || display->ValueAsString() != L"Yes")
        return;
    const bool reverse = direction->ValueAsString() == L"Reverse";
    const bool alongOut = (name == L"1") == reverse;
    const AcGeVector3d d = (alongOut ? out : -out).normal();
    const AcGeVector3d s = up.crossProduct(d).normal();
    const double a = settings != nullptr && settings->m_dConnectorIconSize2 > 0.0
                         ? settings->m_dConnectorIconSize2 * drawingToPart
                         : (size1 + size2) * kSizeFactor;
    const AcGePoint3d tip = point + d * (1.5 * a + t / 2.0);
    const AcGePoint3d base = point + d * (a / 2.0 + t / 2.0);
    const SetDisplayOverride arrows(draw, L"FlowArrows", m_pEntity->database(), true);
    if (!arrows.IsDisplayed() || customViewport)
        return;
    const AcGePoint3d triangle[3] = {tip, base + s * a, base - s * a};
    const ScopedFill fill(traits, true);
    geometry->polygon(3, triangle);
}

// GeomHelper: drawing what the geometries cannot draw one by one: a part's boolean solid (united and
// subtracted geometries with branches cut in), a duct with the openings of its taps, and a tap where it
// stands outside its duct. Bodies are captured from the geometries' own drawing and combined by the modeler;
// the result is drawn as triangles, or in a wireframe view along a world axis as the outline where a
// section plane cuts it.
#include "capture/BodyPolylineCallback.h"
#include "capture/BodyTriangleCallback.h"
#include "capture/BodyViewportDraw.h"
#include "capture/PlanePolylineHelper.h"
#include "db/AcDbObjectPointer.h"
#include "document/DocData.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomHelper.h"
#include "geometry/SetDisplayOverride.h"
#include "geometry/SetEntityXformOverride.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "modeler/AModeler.h"

#include <array>
#include <optional>
#include <vector>

namespace
{
using Body = AModeler::Body;
using PointLists = AcArray<AcArray<AcGePoint3d>>;

// Bodies are captured as a hidden or shaded draw seen along this direction, so that every face is drawn.
const AcGeVector3d kCaptureDirection(1.0, 1.0, 1.0);
constexpr int kCaptureMarker = 1;

// Two segments meeting end to end continue one line when the sine of the angle between them is below this.
constexpr double kStraightTolerance = 1e-9;

const wchar_t kHiddenLinesKey[] = L"HiddenLines";
const wchar_t kEndCap[] = L"End Cap";

enum class Operation
{
    kUnite,
    kSubtract,
};

// Combines other into target. An operation the modeler cannot carry out is left out: target keeps its
// shape, so that a part is drawn without that cut rather than not at all.
void Combine(Body& target, const Body& other, Operation operation)
{
    std::optional<Body> before;
    if (!AModeler::keepInputBodiesWhenBooleanOperationsFail())
        before = target;
    try
    {
        if (operation == Operation::kUnite)
            target += other;
        else
            target -= other;
    }
    catch (const AModeler::Exception&)
    {
        if (before)
            target = std::move(*before);
    }
}

// Cuts the body by the plane; a section the modeler cannot make leaves the body whole.
void Section(Body& body, const AcGePlane& plane)
{
    std::optional<Body> before;
    if (!AModeler::keepInputBodiesWhenBooleanOperationsFail())
        before = body;
    try
    {
        body.section(
            AModeler::Plane(AModeler::Point3d(plane.pointOnPlane()), AModeler::Vector3d(plane.normal())),
            AModeler::keepInputBodiesWhenBooleanOperationsFail());
    }
    catch (const AModeler::Exception&)
    {
        if (before)
            body = std::move(*before);
    }
}

// The geometry's body as it draws itself, stitched and carried into the world by the part's transform.
Body CaptureBody(const GeomBase& geometry, const TKVREntity& part)
{
    Body body;
    {
        BodyViewportDraw capture(&body, part.database());
        geometry.Draw(&capture, kCaptureMarker, kCaptureDirection, false, true, TKVREntity::kDrawAll);
    }
    body.stitchFaces(true, true, true);
    body.transform(AModeler::Transf3d(part.WcsXform()));
    return body;
}

// The kept segments (moved by the translation, when one is given) drawn as straight lines: segments that
// continue one another along one line are drawn as one line, however the modeler happened to split it.
void DrawStraightLines(AcGiCommonDraw* draw, const BodyPolylineCallback& polylines,
                       const AModeler::Vector3d* translation)
{
    AcGiGeometry* geometry = draw->rawGeometry();
    if (geometry == nullptr)
        return;
    const AcGeVector3d offset = translation == nullptr ? AcGeVector3d() : translation->toAcGe();
    std::vector<std::array<AcGePoint3d, 2>> lines;
    for (const AcArray<AcGePoint3d>& segment : polylines.Segments())
        if (segment.length() == 2)
            lines.push_back({segment[0] + offset, segment[1] + offset});
    const auto join = [](std::array<AcGePoint3d, 2>& line, const std::array<AcGePoint3d, 2>& other)
    {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
            {
                const AcGePoint3d& shared = line[1 - i];
                const AcGeVector3d ahead = other[1 - j] - shared;
                const AcGeVector3d behind = line[i] - shared;
                if (!other[j].isEqualTo(shared) || !(ahead.dotProduct(behind) < 0.0) ||
                    ahead.crossProduct(behind).length() >
                        kStraightTolerance * ahead.length() * behind.length())
                    continue;
                line = {line[i], other[1 - j]};
                return true;
            }
        return false;
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (join(lines[i], lines[j]))
            {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(j));
                j = i;
            }
    for (const std::array<AcGePoint3d, 2>& line : lines)
        geometry->polyline(2, line.data(), nullptr, -1);
}

// The body's triangles that pass the filters, drawn as one shell.
void DrawTriangles(AcGiCommonDraw* draw, const Body& body, Body* filter, AcArray<AcGePlane>* planes,
                   Body* other, AcArray<AcGeLineSeg3d>* edges, BodyTriangleCallback::BTCFilter flags,
                   bool silhouettes, const AcGeVector3d& viewDir)
{
    BodyTriangleCallback triangles(filter, planes, other, edges, flags);
    body.triangulate(&triangles, AModeler::kGenerateTrianglesAndQuads, false);
    triangles.Draw(draw, silhouettes, silhouettes ? &viewDir : nullptr, nullptr);
}

// The parallel view along the direction, up as the host's view would have it.
AModeler::Transf3d ViewTransform(const AcGeVector3d& viewDir)
{
    return AModeler::Transf3d(AModeler::Transf3d::kParallel,
                              AModeler::Point3d(viewDir.x, viewDir.y, viewDir.z), AModeler::Point3d::kOrigin,
                              AModeler::Vector3d(GeomHelper::CalcUpVector(viewDir)));
}

void HideDisplay(const Body& body, const AcGeVector3d& viewDir, BodyPolylineCallback& polylines)
{
    body.hideDisplay(ViewTransform(viewDir), &polylines, false, AModeler::kConnectDrawingImprove, nullptr);
}

bool IsAxisView(const AcGeVector3d& viewDir)
{
    return viewDir.isParallelTo(AcGeVector3d::kXAxis) || viewDir.isParallelTo(AcGeVector3d::kYAxis) ||
           viewDir.isParallelTo(AcGeVector3d::kZAxis);
}

// In a section view with the HiddenLines display on, only the part whose hidden lines are being computed
// draws its section: the stored hidden-line view shows every other part.
bool SectionLeftToHiddenLines(const SetDisplayOverride& hiddenLines, const TKVREntity& part)
{
    return hiddenLines.IsDisplayed() &&
           DocData::GetDocData(nullptr)->m_idPartInHiddenLineCalculation != part.objectId();
}

// The geometries of a boolean part by their role: united, subtracted and branch cuts, in list order.
struct BooleanRoles
{
    AcArray<const GeomBase*> adds;
    AcArray<const GeomBase*> subtracts;
    AcArray<const GeomBase*> branches;

    explicit BooleanRoles(const TKVREntity& part)
    {
        for (const GeomBase* geometry : part.Geometries())
        {
            if (geometry == nullptr)
                continue;
            switch (geometry->GetBooleanRole())
            {
            case 1:
                adds.append(geometry);
                break;
            case 2:
                subtracts.append(geometry);
                break;
            case 3:
                branches.append(geometry);
                break;
            default:
                break;
            }
        }
    }

    // The united bodies less the subtracted ones.
    Body Solid(const TKVREntity& part) const
    {
        Body solid;
        for (const GeomBase* add : adds)
            Combine(solid, CaptureBody(*add, part), Operation::kUnite);
        for (const GeomBase* subtract : subtracts)
            Combine(solid, CaptureBody(*subtract, part), Operation::kSubtract);
        return solid;
    }

    // Cuts the branch's opening out of solid: cut becomes the branch outside the solid as it was (before).
    // False when the branch cannot be cut in.
    bool CutBranch(const GeomBase& branch, const TKVREntity& part, Body& solid, const Body& before, Body& cut,
                   AcGePlane& cuttingPlane) const
    {
        if (!BranchBody(branch, part, cut, cuttingPlane))
            return false;
        Combine(solid, cut, Operation::kSubtract);
        Combine(cut, before, Operation::kSubtract);
        return true;
    }

private:
    // The branch's body extended through the first united geometry's wall (without that geometry's end
    // extensions), and the cutting plane; false when the branch cannot be cut in.
    bool BranchBody(const GeomBase& branch, const TKVREntity& part, Body& body, AcGePlane& cuttingPlane) const
    {
        const AcGeMatrix3d toWorld = part.WcsXform() * branch.LocalXform();
        const AcGePoint3d point = toWorld * AcGePoint3d::kOrigin;
        const AcGeVector3d direction = AcGeVector3d(AcGeVector3d::kXAxis).transformBy(toWorld);
        const GeomBase& host = *adds.first();
        if (!host.GetTapCuttingPlane(cuttingPlane, point, direction) ||
            !branch.GetExtendedGeometry(&body, cuttingPlane))
            return false;
        Body first;
        Body second;
        if (host.GetExtendedGeometryEnds(&first, &second))
        {
            Combine(body, first, Operation::kSubtract);
            Combine(body, second, Operation::kSubtract);
        }
        return true;
    }
};

void DrawBoolean3D(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& hideOrShade,
                   const TKVREntity& part, const BooleanRoles& roles)
{
    bool edgeLines = false;
    bool silhouettes = false;
    GeomHelper::GetEdgeLineTogglesOnHideOrShade(hideOrShade, edgeLines, silhouettes);
    Body solid;
    {
        const GeomHelper::ScopedEdgeLineToggles toggles(true, false, false);
        solid = roles.Solid(part);
    }
    AcArray<AcGeLineSeg3d> edges;
    AcArray<AcGePlane> openings;
    for (const auto* list : {&roles.adds, &roles.subtracts})
    {
        for (const GeomBase* geometry : *list)
        {
            geometry->GetVisibleEdges(edges, nullptr, edgeLines);
            geometry->GetOpeningPlanes(openings);
        }
    }
    Body before = solid;
    for (const GeomBase* branch : roles.branches)
    {
        Body cut;
        AcGePlane cuttingPlane;
        if (!roles.CutBranch(*branch, part, solid, before, cut, cuttingPlane))
            continue;
        AcArray<AcGeLineSeg3d> branchEdges;
        branch->GetVisibleEdges(branchEdges, &cuttingPlane, edgeLines);
        AcArray<AcGePlane> branchOpenings;
        branch->GetOpeningPlanes(branchOpenings);
        DrawTriangles(draw, cut, &cut, &branchOpenings, &before, &branchEdges,
                      BodyTriangleCallback::kInsideAndBoundaryTests, silhouettes, viewDir);
    }
    DrawTriangles(draw, solid, &before, &openings, nullptr, &edges,
                  BodyTriangleCallback::kInsideAndBoundaryTests, silhouettes, viewDir);
}

void DrawBooleanSection(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const TKVREntity& part,
                        const BooleanRoles& roles, const AcGePlane& sectionPlane)
{
    Body solid = roles.Solid(part);
    Body before = solid;
    AcArray<PointLists> joints;
    AcArray<PointLists> sections;
    for (const GeomBase* branch : roles.branches)
    {
        Body cut;
        AcGePlane cuttingPlane;
        if (!roles.CutBranch(*branch, part, solid, before, cut, cuttingPlane))
            continue;
        AcGePlane branchPlane;
        branch->GetSectionPlane(viewDir, branchPlane);
        // Where the branch meets the solid, in front of the section plane.
        BodyPolylineCallback joint(nullptr, nullptr, &before, nullptr, &sectionPlane, false, nullptr);
        HideDisplay(cut, viewDir, joint);
        joints.append(joint.getPolylines());
        // The branch's own section outline, off the solid's surface.
        Section(cut, branchPlane);
        BodyPolylineCallback outline(nullptr, &before, nullptr, &branchPlane, nullptr, false, nullptr);
        HideDisplay(cut, viewDir, outline);
        sections.append(outline.getPolylines());
    }
    Section(solid, sectionPlane);
    BodyPolylineCallback outline(&before, nullptr, &before, &sectionPlane, nullptr, false, nullptr);
    HideDisplay(solid, viewDir, outline);
    PlanePolylineHelper(outline.getPolylines(), sectionPlane, joints, sections).Draw(draw);
}
} // namespace

void GeomHelper::DrawBooleanGeometry(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& planView,
                                     const bool& hideOrShade, const TKVREntity* part)
{
    if (draw == nullptr || part == nullptr)
        return;
    const BooleanRoles roles(*part);
    if (roles.adds.isEmpty())
        return;
    if (draw->isDragging())
    {
        // No modeler work while dragging: the united and branch geometries are drawn as they are.
        AcGiGeometry* geometry = draw->rawGeometry();
        if (geometry == nullptr)
            return;
        geometry->pushModelTransform(part->WcsXform());
        for (const auto* list : {&roles.adds, &roles.branches})
            for (const GeomBase* item : *list)
                item->Draw(draw, kCaptureMarker, viewDir, planView, hideOrShade, TKVREntity::kDrawAll);
        geometry->popModelTransform();
        return;
    }
    try
    {
        AcGePlane sectionPlane;
        bool section = false;
        if (!hideOrShade && IsAxisView(viewDir))
            for (int i = 0; i < roles.adds.length() && !section; ++i)
                section = roles.adds[i]->GetSectionPlane(viewDir, sectionPlane);
        if (section)
            DrawBooleanSection(draw, viewDir, *part, roles, sectionPlane);
        else
            DrawBoolean3D(draw, viewDir, hideOrShade, *part, roles);
    }
    catch (...)
    {
        // A modeler failure ends the drawing; what was drawn stays.
    }
}

GeomHelper::OwnFrame::OwnFrame(const TKVREntity& part, bool drawingUnits) : m_part(part)
{
    m_part.GetParameterValueMap(false);
    const AcGeMatrix3d world = m_part.WcsXform();
    m_part.SetInOwnFrame(true, drawingUnits);
    m_toWorld = world * m_part.WcsXform().inverse();
}

GeomHelper::OwnFrame::~OwnFrame()
{
    m_part.SetInOwnFrame(false);
}

AcArray<Body> GeomHelper::TapOpeningsInHostFrame(const TKVREntity& host, const AcGeMatrix3d& toFrame,
                                                 const AcDbObjectIdArray& taps, const Body* firstEnd,
                                                 const Body* secondEnd)
{
    AcArray<Body> openings;
    for (const AcDbObjectId& id : taps)
    {
        if (id.isNull())
            continue;
        AcDbObjectPointer<TKVREntity> tap(id, AcDb::kForRead);
        if (tap.openStatus() != Acad::eOk)
            continue;
        // The tap's symbol map holds world heights: it is filled in the drawing, before the tap is carried
        // into the host's frame.
        tap->GetParameterValueMap(false);
        const SetEntityXformOverride inHost(tap.object(), toFrame);
        const AcGeMatrix3d tapFrame = tap->WcsXform();
        AcGePlane cuttingPlane;
        Body opening;
        if (!host.GetTapCuttingPlane(cuttingPlane, tapFrame * AcGePoint3d::kOrigin,
                                     AcGeVector3d(AcGeVector3d::kXAxis).transformBy(tapFrame)) ||
            !tap->GetExtendedSolidBody(&opening, cuttingPlane, true))
            continue;
        for (const Body* end : {firstEnd, secondEnd})
            if (end != nullptr)
                Combine(opening, *end, Operation::kSubtract);
        openings.append(opening);
    }
    return openings;
}

bool GeomHelper::DrawPartWithHoles(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& hideOrShade,
                                   const TKVREntity* part, const AcDbObjectIdArray& taps)
{
    if (draw == nullptr || part == nullptr)
        return false;
    try
    {
        // The host and its taps' openings are cut in the host's own frame, measured in drawing units, and
        // drawn through the host's placement: the modeler rounds by the size of the coordinates it is given,
        // so a cut made in the drawing would split its faces and lines elsewhere as the pair is moved, and
        // its tolerances are lengths, so a cut made in part units would differ with the part's units. The
        // bodies, planes and edges below are the host's own, and so is the view.
        std::optional<OwnFrame> ownFrame(std::in_place, *part, true);
        const AcGeMatrix3d toWorld = ownFrame->ToWorld();
        const AcGeVector3d view = (toWorld.inverse() * viewDir).normal();
        AcGePlane sectionPlane;
        const bool section = !hideOrShade && IsAxisView(viewDir) && part->GetSectionPlane(view, sectionPlane);
        Body firstEnd;
        Body secondEnd;
        bool ends = false;
        if (part->m_strPart.Find(kEndCap) < 0)
            for (int i = 0; i < part->Geometries().length() && !ends; ++i)
                ends = part->Geometries()[i] != nullptr &&
                       part->Geometries()[i]->GetExtendedGeometryEnds(&firstEnd, &secondEnd);
        const AcArray<Body> openings = TapOpeningsInHostFrame(
            *part, toWorld.inverse(), taps, ends ? &firstEnd : nullptr, ends ? &secondEnd : nullptr);

        Body solid;
        part->GetSolidBody(&solid, false);
        Body cut = solid;
        if (section)
        {
            ownFrame.reset();
            const SetDisplayOverride hiddenLines(draw, kHiddenLinesKey, part->database(), false);
            if (SectionLeftToHiddenLines(hiddenLines, *part))
                return false;
            for (const Body& opening : openings)
                Combine(cut, opening, Operation::kUnite);
            Section(cut, sectionPlane);
            BodyPolylineCallback outline(nullptr, nullptr, &solid, &sectionPlane, nullptr, false, nullptr);
            HideDisplay(cut, view, outline);
            const ScopedModelTransform drawn(draw->rawGeometry(), toWorld);
            DrawStraightLines(draw, outline, nullptr);
            return true;
        }
        bool edgeLines = false;
        bool silhouettes = false;
        GetEdgeLineTogglesOnHideOrShade(hideOrShade, edgeLines, silhouettes);
        AcArray<AcGeLineSeg3d> edges;
        part->GetVisibleEdges(edges, nullptr, edgeLines);
        const bool interference = TKVREntity::InInterferenceCheckDraw();
        AcArray<AcGePlane> planes;
        if (!interference)
            part->GetOpeningPlanes(planes);
        ownFrame.reset();
        for (const Body& opening : openings)
            Combine(cut, opening, Operation::kSubtract);
        // The faces the openings cut into the body lie inside it and are dropped: the rims where the
        // surface then ends are the openings' outlines, drawn as edges.
        BodyTriangleCallback triangles(&solid, &planes, nullptr, &edges,
                                       interference ? BodyTriangleCallback::kBoundaryTest
                                                    : BodyTriangleCallback::kInsideAndBoundaryTests);
        cut.triangulate(&triangles, AModeler::kGenerateTrianglesAndQuads, false);
        if (!openings.isEmpty())
            triangles.MarkOpenEdgesVisible();
        const ScopedModelTransform drawn(draw->rawGeometry(), toWorld);
        triangles.Draw(draw, silhouettes, silhouettes ? &view : nullptr, nullptr);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

bool GeomHelper::DrawTap(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& hideOrShade,
                         const TKVREntity* tap, AcDbObjectId& hostId)
{
    if (draw == nullptr || tap == nullptr)
        return false;
    try
    {
        bool axisView = IsAxisView(viewDir);
        const AcGeMatrix3d tapWorld = tap->WcsXform();
        const AcGePoint3d tapOrigin = tapWorld * AcGePoint3d::kOrigin;
        const AcGeVector3d tapX = AcGeVector3d(AcGeVector3d::kXAxis).transformBy(tapWorld);

        Body host;
        AcGePlane cuttingPlane;
        // The joint line is drawn in front of this plane through the host's axis.
        AcGePlane hostSection;
        // Without a host the tap is cut in its own frame and drawn through its world transform: the bodies,
        // planes and edges below are then the tap's own, and so is the view direction they are seen along.
        const bool implied = hostId.isNull();
        std::optional<OwnFrame> ownFrame;
        AcGeVector3d view = viewDir;
        if (implied)
        {
            if (!BuildImpliedTappedSolidModel(tap, &host, cuttingPlane, viewDir, axisView))
                return false;
            ownFrame.emplace(*tap);
            view = (tapWorld.inverse() * viewDir).normal();
            // The cutting plane passes through the implied duct's axis.
            hostSection.set(cuttingPlane.pointOnPlane(), view);
        }
        else
        {
            const AcDbObjectPointer<TKVREntity> opened(hostId, AcDb::kForRead);
            if (opened.openStatus() != Acad::eOk)
                return false;
            const TKVREntity* duct = opened.object();
            duct->GetSolidBody(&host, false);
            if (duct->m_strPart.Find(kEndCap) < 0)
            {
                for (const GeomBase* geometry : duct->Geometries())
                {
                    Body first;
                    Body second;
                    if (geometry == nullptr || geometry->IsDuctWrap() ||
                        !geometry->GetExtendedGeometryEnds(&first, &second))
                        continue;
                    Combine(host, first, Operation::kUnite);
                    Combine(host, second, Operation::kUnite);
                    break;
                }
            }
            duct->GetTapCuttingPlane(cuttingPlane, tapOrigin, tapX);
            if (!hideOrShade && axisView && !duct->GetSectionPlane(viewDir, hostSection))
                axisView = false;
        }

        Body outside;
        if (!tap->GetExtendedSolidBody(&outside, cuttingPlane, false))
            return false;
        bool edgeLines = false;
        bool silhouettes = false;
        GetEdgeLineTogglesOnHideOrShade(hideOrShade, edgeLines, silhouettes);
        Combine(outside, host, Operation::kSubtract);
        AcArray<AcGeLineSeg3d> edges;
        tap->GetVisibleEdges(edges, &cuttingPlane, edgeLines);
        AcArray<AcGePlane> planes;
        tap->GetOpeningPlanes(planes);
        AcGePlane tapSection;
        if (!hideOrShade && axisView && !tap->GetSectionPlane(view, tapSection))
            axisView = false;
        ownFrame.reset();
        // Seen along its own axis a tap shows nothing of itself.
        if (tapX.isParallelTo(viewDir))
            return false;
        const ScopedModelTransform drawn(implied ? draw->rawGeometry() : nullptr, tapWorld);
        if (hideOrShade || !axisView)
        {
            DrawTriangles(draw, outside, &outside, &planes, &host, &edges,
                          TKVREntity::InInterferenceCheckDraw()
                              ? BodyTriangleCallback::kInsideTest
                              : BodyTriangleCallback::kInsideAndBoundaryTests,
                          silhouettes, view);
            return true;
        }

        const SetDisplayOverride hiddenLines(draw, kHiddenLinesKey, tap->database(), false);
        if (SectionLeftToHiddenLines(hiddenLines, *tap))
            return false;
        // Far from the origin the modeler works on copies moved near it; a tap's own frame is near it.
        AModeler::Vector3d forward;
        AModeler::Vector3d back;
        AModeler::Vector3d* translation =
            implied ? nullptr : GetAdjustmentTranslationsFromSamplePoint(tapOrigin, forward, back);
        if (translation != nullptr)
        {
            host.translate(back);
            outside.translate(back);
            hostSection.transformBy(AcGeMatrix3d::translation(back.toAcGe()));
            tapSection.transformBy(AcGeMatrix3d::translation(back.toAcGe()));
        }
        // The joint line of tap and host, then the tap's own section outline.
        BodyPolylineCallback joint(nullptr, nullptr, &host, nullptr, &hostSection, false, translation);
        HideDisplay(outside, view, joint);
        DrawStraightLines(draw, joint, translation);
        Section(outside, tapSection);
        BodyPolylineCallback outline(nullptr, &host, nullptr, &tapSection, nullptr, false, translation);
        HideDisplay(outside, view, outline);
        DrawStraightLines(draw, outline, translation);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

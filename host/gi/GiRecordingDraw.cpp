// GiRecordingDraw: the recording implementations of the drawing interfaces (traits, context, viewport,
// world and viewport geometry, world and viewport draw) over one shared recorder state. Transform pushes
// and pops answer true (done); primitives answer false (go on drawing).
#include "gi/GiRecordingDraw.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiEdgeData.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiViewport.h"
#include "gi/GiTessellator.h"
#include "db/AcDbEntity.h"
#include "db/AcDbPolyline.h"
#include "rx/AcRxClass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <utility>

namespace
{
// Largest vertex or face-list count copied from one primitive: more is a caller's error, not a drawing.
constexpr std::size_t kMaxPrimitiveCount = std::size_t(1) << 22;

// The run-time classes of the host's on-screen draw contexts. Drawing code tests these names to tell the
// display from capture contexts.
AcRxClass* WorldDrawImpClass(GiDrawContexts contexts)
{
    // Function-local statics: both classes are registered on the first call, whichever context is
    // asked for, and later calls return the same pointers. Class pointers can therefore be
    // compared by address across recorders.
    static AcRxClass* const onScreen =
        acrxRegisterHostClass(L"AcGiWorldDrawImp", AcGiWorldDraw::desc(), nullptr, L"");
    static AcRxClass* const hiddenLine =
        acrxRegisterHostClass(L"AsdkCustomWorldDraw", AcGiWorldDraw::desc(), nullptr, L"");
    // Both names derive from the same parent class, so a test with isKindOf on the parent succeeds
    // for either context; the name is what differs.
    return contexts == GiDrawContexts::kHiddenLineService ? hiddenLine : onScreen;
}

AcRxClass* ViewportDrawImpClass(GiDrawContexts contexts)
{
    // The same scheme as for the world draw: one registration for the life of the program, with
    // the context value choosing between the two pointers.
    static AcRxClass* const onScreen =
        acrxRegisterHostClass(L"AcGiViewportDrawImp", AcGiViewportDraw::desc(), nullptr, L"");
    static AcRxClass* const hiddenLine =
        acrxRegisterHostClass(L"AsdkCustomViewportDraw", AcGiViewportDraw::desc(), nullptr, L"");
    return contexts == GiDrawContexts::kHiddenLineService ? hiddenLine : onScreen;
}

// The eye coordinate system of a view: origin at the target, Z towards the camera, Y up on the screen
// (world Z projected, or world Y when looking along Z), X to the right.
AcGeMatrix3d EyeToWorld(const AcGeVector3d& viewDir, const AcGePoint3d& target)
{
    // A zero view direction has no normal, so it is treated as a plan view along world Z.
    const AcGeVector3d z = viewDir.isZeroLength() ? AcGeVector3d::kZAxis : viewDir.normal();
    // Looking along (0,-1,0), world Z is already perpendicular to the view and becomes up. Looking
    // along (0,0,1), its projection vanishes and world Y takes over; without that second try,
    // normalising a zero vector would leave no usable axis.
    AcGeVector3d up = AcGeVector3d::kZAxis.orthoProject(z);
    if (up.isZeroLength())
        up = AcGeVector3d::kYAxis.orthoProject(z);
    const AcGeVector3d y = up.normal();
    // The order of the operands keeps the system right-handed. For the view (0,-1,0), y is (0,0,1)
    // and y × z gives (1,0,0), so world X runs to the right on the screen.
    const AcGeVector3d x = y.crossProduct(z).normal();
    AcGeMatrix3d m;
    m.setCoordSystem(target, x, y, z);
    return m;
}
} // namespace

class GiRecTraits;
class GiRecWorldDraw;
class GiRecViewportDraw;

// The state shared by every recording object of one GiRecordingDraw.
struct GiRecordingDraw::Impl
{
    // Defined after the recording classes, because building the members below needs their complete
    // types.
    Impl(GiDisplayList& output, const GiRegenOptions& options);
    // Declared here and defined further down: some owned classes are only forward declared at this
    // point, and a unique_ptr cannot delete an incomplete type.
    ~Impl();

    // Const although it appends to the list: output is a reference, so the constness of the state
    // does not reach the list. The const primitives of the geometry classes depend on this.
    void Record(GiDisplayItem item, bool fromWorld) const;
    // The accumulated model-to-world transform. An empty stack means that model and world
    // coordinates coincide.
    AcGeMatrix3d Current() const { return stack.empty() ? AcGeMatrix3d::kIdentity : stack.back(); }
    Adesk::Boolean DrawNested(AcGiDrawable* drawable);
    bool SetUp(AcGiDrawable* drawable);

    // The caller's list, held by reference: it must outlive the recorder and everything that may
    // still draw through it.
    GiDisplayList& output;
    // A copy, so changes to the caller's options after construction do not reach the recorder. The
    // database pointer in it is still the caller's.
    GiRegenOptions options;
    // The traits in force now. Record copies them into the item, so a later trait change affects
    // later primitives and leaves recorded ones alone.
    GiTraitsState traits;
    // Flag and marker of each pushed override, the newest at the back. Only the back entry decides
    // what happens to a marker being set.
    std::vector<std::pair<bool, Adesk::LongPtr>> markerOverrides;
    // Accumulated transforms: entry k is the product of the first k + 1 pushes.
    std::vector<AcGeMatrix3d> stack;
    // Counts pops made on an empty stack. It is not reset by regen, so it adds up over the
    // recorder's life.
    int unbalancedPops = 0;
    // The union of the bits answered by every drawable set up so far, nested ones included. Like
    // the pop count it runs on from one regen to the next.
    Adesk::UInt32 attributesAnswered = 0;
    // Taken from the top drawable in regen; nested drawables leave it as it is.
    AcDbDatabase* drawableDatabase = nullptr;
    // The view that the viewport objects report. It differs from the next field during a world
    // draw: here it is 0 when views were given, while the items are marked -1.
    int viewportIndex = 0;
    // The view number stored in the items: -1 outside the per-viewport passes, otherwise the index
    // into the view directions.
    int currentPassViewport = -1;
    // How many nested draws are open: 0 for the regenerated drawable itself, 1 for one it draws,
    // and so on.
    int depth = 0;
    AcGeVector3d viewDir = AcGeVector3d::kZAxis;

    // The objects handed to drawing code. Each refers back to this state, so they share traits,
    // transforms and view, and none of them may be used after the state is gone.
    std::unique_ptr<GiRecTraits> traitsObject;
    std::unique_ptr<AcGiContext> context;
    std::unique_ptr<AcGiViewport> viewport;
    std::unique_ptr<AcGiWorldGeometry> worldGeometry;
    std::unique_ptr<AcGiViewportGeometry> viewportGeometry;
    std::unique_ptr<GiRecWorldDraw> worldDraw;
    std::unique_ptr<GiRecViewportDraw> viewportDraw;
};

class GiRecTraits final : public AcGiDrawableTraits
{
public:
    explicit GiRecTraits(GiRecordingDraw::Impl& rec) : m_rec(rec) {}

    void setColor(const Adesk::UInt16 color) override
    {
        // The index and the entity colour are set together, so that reading either after setColor
        // describes the same colour.
        m_rec.traits.color = color;
        m_rec.traits.trueColor.setColorIndex(static_cast<Adesk::Int16>(color));
    }
    void setTrueColor(const AcCmEntityColor& color) override
    {
        // The entity colour is kept whole; the index beside it is whatever the colour itself
        // answers for colorIndex.
        m_rec.traits.trueColor = color;
        m_rec.traits.color = static_cast<Adesk::UInt16>(color.colorIndex());
    }
    void setLayer(const AcDbObjectId layerId) override { m_rec.traits.layerId = layerId; }
    void setLineType(const AcDbObjectId linetypeId) override { m_rec.traits.lineTypeId = linetypeId; }
    void setSelectionMarker(const Adesk::LongPtr markerId) override
    {
        // With the override (true, 7) on top, setting marker 3 stores 7. With (false, 0) on top, 3
        // is stored, even if an active override lies below it.
        const bool overridden = !m_rec.markerOverrides.empty() && m_rec.markerOverrides.back().first;
        m_rec.traits.selectionMarker = overridden ? m_rec.markerOverrides.back().second : markerId;
    }
    void setFillType(const AcGiFillType fillType) override { m_rec.traits.fillType = fillType; }
    void setLineWeight(const AcDb::LineWeight lineWeight) override { m_rec.traits.lineWeight = lineWeight; }
    void setLineTypeScale(double scale) override { m_rec.traits.lineTypeScale = scale; }
    void setThickness(double thickness) override { m_rec.traits.thickness = thickness; }
    void setVisualStyle(const AcDbObjectId id) override { m_rec.traits.visualStyleId = id; }
    void setMaterial(const AcDbObjectId id) override { m_rec.traits.materialId = id; }
    Acad::ErrorStatus setDrawFlags(Adesk::UInt32 flags) override
    {
        m_rec.traits.drawFlags = flags;
        return Acad::eOk;
    }
    void setTransparency(const AcCmTransparency& transparency) override
    {
        m_rec.traits.transparency = transparency;
    }

    Adesk::UInt16 color() const override { return m_rec.traits.color; }
    AcCmEntityColor trueColor() const override { return m_rec.traits.trueColor; }
    AcDbObjectId layerId() const override { return m_rec.traits.layerId; }
    AcDbObjectId lineTypeId() const override { return m_rec.traits.lineTypeId; }
    AcGiFillType fillType() const override { return m_rec.traits.fillType; }
    AcDb::LineWeight lineWeight() const override { return m_rec.traits.lineWeight; }
    double lineTypeScale() const override { return m_rec.traits.lineTypeScale; }
    double thickness() const override { return m_rec.traits.thickness; }
    AcDbObjectId visualStyle() const override { return m_rec.traits.visualStyleId; }
    AcDbObjectId materialId() const override { return m_rec.traits.materialId; }
    Adesk::UInt32 drawFlags() const override { return m_rec.traits.drawFlags; }
    AcCmTransparency transparency() const override { return m_rec.traits.transparency; }

    // While an override with flag true is on top, every marker set is replaced by its marker.
    void pushMarkerOverride(bool flag, const Adesk::LongPtr markerId) override
    {
        // An entry is pushed for either flag value, so every push needs its own pop. An active
        // override also takes effect at once, without waiting for the next marker to be set.
        m_rec.markerOverrides.emplace_back(flag, markerId);
        if (flag)
            m_rec.traits.selectionMarker = markerId;
    }
    void popMarkerOverride() override
    {
        // A pop without a push is ignored. The current marker is not touched here: it stays until
        // the next setSelectionMarker or until the traits are replaced.
        if (!m_rec.markerOverrides.empty())
            m_rec.markerOverrides.pop_back();
    }
    void clearMarkerOverride() override { m_rec.markerOverrides.clear(); }

private:
    GiRecordingDraw::Impl& m_rec;
};

class GiRecContext final : public AcGiContext
{
public:
    explicit GiRecContext(GiRecordingDraw::Impl& rec) : m_rec(rec) {}
    Adesk::Boolean isPsOut() const override { return m_rec.options.isPsOut; }
    Adesk::Boolean isPlotGeneration() const override { return m_rec.options.isPlotGeneration; }
    // The drawing given in the options, else the drawing of the object being regenerated.
    AcDbDatabase* database() const override
    {
        return m_rec.options.database != nullptr ? m_rec.options.database : m_rec.drawableDatabase;
    }
    bool isBoundaryClipping() const override { return false; }

private:
    GiRecordingDraw::Impl& m_rec;
};

// A parallel-projection viewport without clipping, looking along the current view direction.
class GiRecViewport final : public AcGiViewport
{
public:
    explicit GiRecViewport(GiRecordingDraw::Impl& rec) : m_rec(rec) {}

    // Read from right to left: a model point goes to the world through the pushed transforms, then
    // to the eye.
    void getModelToEyeTransform(AcGeMatrix3d& m) const override { m = WorldToEye() * m_rec.Current(); }
    void getEyeToModelTransform(AcGeMatrix3d& m) const override
    {
        // The inverse of a product is the product of the inverses in reverse order. EyeToWorld
        // already is the inverse of the world-to-eye step, so only the pushed transforms have to
        // be inverted.
        m = m_rec.Current().inverse() * EyeToWorld(m_rec.viewDir, m_rec.options.target);
    }
    void getWorldToEyeTransform(AcGeMatrix3d& m) const override { m = WorldToEye(); }
    void getEyeToWorldTransform(AcGeMatrix3d& m) const override
    {
        m = EyeToWorld(m_rec.viewDir, m_rec.options.target);
    }
    Adesk::Boolean isPerspective() const override { return Adesk::kFalse; }
    // In a parallel projection there is nothing to apply: the point is left as it is, and false
    // tells the caller so.
    Adesk::Boolean doPerspective(AcGePoint3d&) const override { return Adesk::kFalse; }
    Adesk::Boolean doInversePerspective(AcGePoint3d&) const override { return Adesk::kFalse; }
    void getNumPixelsInUnitSquare(const AcGePoint3d&, AcGePoint2d& pixelArea, bool) const override
    {
        // The same density is given for any point, since a parallel view does not shrink with
        // distance. Drawing code that sizes things in pixels thus depends on the pixelsPerUnit
        // option alone.
        pixelArea.set(m_rec.options.pixelsPerUnit, m_rec.options.pixelsPerUnit);
    }
    void getCameraLocation(AcGePoint3d& location) const override
    {
        // The direction is added at its full length, not normalised, so its length is also the
        // distance from the camera to the target. With target (0,0,0) and direction (0,0,5) the
        // camera is at (0,0,5).
        location = m_rec.options.target + m_rec.viewDir;
    }
    void getCameraTarget(AcGePoint3d& target) const override { target = m_rec.options.target; }
    void getCameraUpVector(AcGeVector3d& upVector) const override
    {
        // The Y axis of the eye system, so the up vector agrees with the transforms above,
        // including in a plan view, where it is world Y.
        upVector = EyeToWorld(m_rec.viewDir, m_rec.options.target).getCsYAxis();
    }
    Adesk::ULongPtr viewportId() const override { return static_cast<Adesk::ULongPtr>(m_rec.viewportIndex); }
    Adesk::Int16 acadWindowId() const override { return 0; }
    void getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const override
    {
        // A fixed device area of 1024 by 768, independent of pixelsPerUnit and of the size of what
        // is drawn.
        lowerLeft.set(0.0, 0.0);
        upperRight.set(1024.0, 768.0);
    }
    Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clipFront, Adesk::Boolean& clipBack,
                                             double& front, double& back) const override
    {
        // The outputs are filled even though the answer is false, so a caller that ignores the
        // answer still reads defined values.
        clipFront = clipBack = Adesk::kFalse;
        front = back = 0.0;
        return Adesk::kFalse;
    }
    double linetypeScaleMultiplier() const override { return 1.0; }
    double linetypeGenerationCriteria() const override { return 1.0; }
    AcGeVector3d viewDir() const override { return m_rec.viewDir; }

private:
    // Rebuilt on each call from the current direction and target, so a setView between two calls
    // takes effect without any cache to refresh.
    AcGeMatrix3d WorldToEye() const { return EyeToWorld(m_rec.viewDir, m_rec.options.target).inverse(); }

    GiRecordingDraw::Impl& m_rec;
};

// The primitives of both geometry forms: each call becomes one display-list item (the polyline-object
// forms become the n-point form's item). Every primitive answers false: the regen is never aborted.
template <class Base> class GiRecGeometry : public Base
{
public:
    // The world flag travels through Record into each item's fromWorldDraw, which is how the list
    // tells the two geometry forms apart.
    GiRecGeometry(GiRecordingDraw::Impl& rec, bool world) : m_rec(rec), m_world(world) {}

    void getModelToWorldTransform(AcGeMatrix3d& m) const override { m = m_rec.Current(); }
    // Inverts the accumulated matrix, so the pushed transforms must be invertible for the result
    // to mean anything.
    void getWorldToModelTransform(AcGeMatrix3d& m) const override { m = m_rec.Current().inverse(); }

    Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) override
    {
        // Goes through the matrix form, so a push by normal also makes exactly one stack entry and
        // is undone by one pop.
        return pushModelTransform(AcGeMatrix3d::planeToWorld(normal));
    }
    Adesk::Boolean pushModelTransform(const AcGeMatrix3d& m) override
    {
        // The new transform applies first, inside those already pushed. After a move by (10,0,0)
        // and then a scale by 2, the model point (1,0,0) becomes (2,0,0) and then (12,0,0) in the
        // world.
        m_rec.stack.push_back(m_rec.Current() * m);
        return Adesk::kTrue;
    }
    Adesk::Boolean popModelTransform() override
    {
        // A pop too many is counted rather than carried out, since pop_back on an empty vector is
        // undefined. The answer is the same in both cases; unbalancedPops() shows the difference.
        if (m_rec.stack.empty())
            ++m_rec.unbalancedPops;
        else
            m_rec.stack.pop_back();
        return Adesk::kTrue;
    }
    // Screen-relative placements are not modelled: they push the identity so that pops stay balanced.
    AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint3d&) override
    {
        return PushIdentity();
    }
    AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint2d&) override
    {
        return PushIdentity();
    }
    AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint3d&) override
    {
        return PushIdentity();
    }
    AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint2d&) override
    {
        return PushIdentity();
    }
    AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior) override
    {
        return PushIdentity();
    }

    Adesk::Boolean circle(const AcGePoint3d& center, const double radius,
                          const AcGeVector3d& normal) const override
    {
        GiDisplayItem item = Item(GiPrimitive::kCircle, {center});
        item.radius = radius;
        // The normal is given by reference here, so hasNormal is set on each circle of this form,
        // whatever the vector's length.
        SetNormal(item, &normal);
        return Record(std::move(item));
    }
    Adesk::Boolean circle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) const override
    {
        return Record(Item(GiPrimitive::kCircle3P, {a, b, c}));
    }
    Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                               const AcGeVector3d& startVector, const double sweepAngle,
                               const AcGiArcType arcType) const override
    {
        GiDisplayItem item = Item(GiPrimitive::kArc, {center});
        item.radius = radius;
        SetNormal(item, &normal);
        // The start vector is kept as given. The radius is stored separately, so whoever reads the
        // item should not take the vector's length for it.
        item.direction = startVector;
        item.sweepAngle = sweepAngle;
        item.arcType = arcType;
        return Record(std::move(item));
    }
    Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                               const AcGiArcType arcType) const override
    {
        GiDisplayItem item = Item(GiPrimitive::kArc3P, {start, point, end});
        item.arcType = arcType;
        return Record(std::move(item));
    }

    Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                            const AcGeVector3d* normal, Adesk::LongPtr baseSubEntMarker) const override
    {
        // A null list or a count above the limit gives an item without points; it is still
        // recorded, so readers of the list must accept empty point runs.
        GiDisplayItem item = Item(GiPrimitive::kPolyline, Copy(nbPoints, vertexList));
        // The normal is optional here: a null pointer leaves hasNormal false instead of inventing
        // a direction.
        SetNormal(item, normal);
        item.baseMarker = baseSubEntMarker;
        return Record(std::move(item));
    }
    Adesk::Boolean polyline(const AcGiPolyline& p) const override
    {
        return polyline(p.points(), p.vertexList(), p.normal(), p.baseSubEntMarker());
    }
    Adesk::Boolean polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* polylines) const override
    {
        // The null test sits in the loop condition, so a null array draws nothing. Because
        // polyline answers false, the loop runs through all the polylines, giving one item each.
        for (Adesk::UInt32 i = 0; polylines != nullptr && i < nbPolylines; ++i)
            if (polyline(polylines[i]))
                return Adesk::kTrue;
        return Adesk::kFalse;
    }
    Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const override
    {
        return Record(Item(GiPrimitive::kPolygon, Copy(nbPoints, vertexList)));
    }
    // Each polygon i is drawn once at each of its positions (its points offset by the position).
    Adesk::Boolean polyPolygon(const Adesk::UInt32 numIndices, const Adesk::UInt32* numPositions,
                               const AcGePoint3d* positions, const Adesk::UInt32* numPoints,
                               const AcGePoint3d* points, const AcCmEntityColor*, const AcCmEntityColor*,
                               const AcCmTransparency*) const override
    {
        if (numPositions == nullptr || positions == nullptr || numPoints == nullptr || points == nullptr)
            return Adesk::kFalse;
        // Running offsets into the two flat arrays. With numPositions {2,1} and numPoints {4,3},
        // the first polygon uses points 0 to 3 at positions 0 and 1, and the second uses points 4
        // to 6 at position 2.
        std::size_t positionAt = 0;
        std::size_t pointAt = 0;
        for (Adesk::UInt32 i = 0; i < numIndices; ++i)
        {
            // Copied once per polygon and again per position, so that each offset starts from the
            // original points and does not add to the one before.
            std::vector<AcGePoint3d> shape = Copy(numPoints[i], points + pointAt);
            for (Adesk::UInt32 k = 0; k < numPositions[i]; ++k)
            {
                std::vector<AcGePoint3d> placed = shape;
                for (AcGePoint3d& p : placed)
                    p += positions[positionAt + k].asVector();
                Record(Item(GiPrimitive::kPolygon, std::move(placed)));
            }
            // Both offsets advance by the caller's counts, even when Copy gave back an empty
            // shape, so the next polygon still finds its own data.
            positionAt += numPositions[i];
            pointAt += numPoints[i];
        }
        return Adesk::kFalse;
    }
    Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* vertexList,
                        const AcGiEdgeData* edgeData, const AcGiFaceData*, const AcGiVertexData*,
                        const bool) const override
    {
        // Widened before multiplying: on a 64-bit build, two large 32-bit counts cannot wrap round
        // to a small product that would pass the limit test.
        const std::size_t count = std::size_t(rows) * columns;
        GiDisplayItem item =
            Item(GiPrimitive::kMesh,
                 count <= kMaxPrimitiveCount ? Copy(count, vertexList) : std::vector<AcGePoint3d>{});
        item.rows = rows;
        item.columns = columns;
        // Both counts must be positive, or the unsigned subtractions would wrap. A mesh of 3 rows
        // and 4 columns has 3 × 3 edges along the rows and 2 × 4 between them, 17 visibility
        // values in all.
        if (rows > 0 && columns > 0)
            CopyVisibility(item, edgeData,
                           std::size_t(rows) * (columns - 1) + std::size_t(rows - 1) * columns);
        return Record(std::move(item));
    }
    Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                         const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                         const AcGiEdgeData* edgeData, const AcGiFaceData*, const AcGiVertexData*,
                         const struct resbuf*, const bool) const override
    {
        GiDisplayItem item = Item(GiPrimitive::kShell, Copy(nbVertex, vertexList));
        // A list that is null or too long is dropped as a whole; the shell then keeps its vertices
        // but has no faces, and its edge count below is 0.
        if (faceList != nullptr && faceListSize <= kMaxPrimitiveCount)
            item.faceList.assign(faceList, faceList + faceListSize);
        // The edges are counted on the copied list, so the number of visibility values read
        // matches the faces the item really holds.
        CopyVisibility(item, edgeData, ShellEdgeCount(item.faceList));
        return Record(std::move(item));
    }

    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                        const AcGeVector3d& direction, const double height, const double width,
                        const double oblique, const ACHAR* message) const override
    {
        GiDisplayItem item = Item(GiPrimitive::kText, {position});
        SetNormal(item, &normal);
        item.direction = direction;
        item.height = height;
        item.width = width;
        item.oblique = oblique;
        // A null message becomes an empty text, because a wide string cannot be built from a null
        // pointer.
        item.text = message != nullptr ? message : L"";
        return Record(std::move(item));
    }
    // length -1: the message up to its terminating null.
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                        const AcGeVector3d& direction, const ACHAR* message, const Adesk::Int32 length,
                        const Adesk::Boolean, const AcGiTextStyle& style) const override
    {
        std::wstring content;
        if (message != nullptr)
        {
            // The length is measured up to the terminator, so the message must be null-terminated
            // even when a length is passed.
            const std::size_t full = std::wcslen(message);
            // A negative length takes the whole message, and a length past the end is cut to it.
            // For "ABCDE", 3 gives "ABC" and 9 gives "ABCDE".
            content.assign(message, length < 0 ? full : std::min<std::size_t>(full, std::size_t(length)));
        }
        // Ends in the other text form, so both give the same kind of item. The style contributes
        // its size, width factor and oblique angle; its font is not kept.
        return text(position, normal, direction, style.textSize(), style.xScale(), style.obliquingAngle(),
                    content.c_str());
    }
    Adesk::Boolean xline(const AcGePoint3d& a, const AcGePoint3d& b) const override
    {
        return Record(Item(GiPrimitive::kXline, {a, b}));
    }
    Adesk::Boolean ray(const AcGePoint3d& a, const AcGePoint3d& b) const override
    {
        return Record(Item(GiPrimitive::kRay, {a, b}));
    }
    // A lightweight polyline's segments are kept as one point run (its world points, under the current
    // model transform like any other primitive): straight
    // segments as their two ends, bulged segments as arcs (a bulge is the tangent of a quarter of the
    // included angle, positive counter-clockwise about the polyline's normal). numSegs 0: every segment
    // from fromIndex on.
    Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex,
                         Adesk::UInt32 numSegs) const override
    {
        GiDisplayItem item = Item(GiPrimitive::kPline, PlinePoints(polyline, fromIndex, numSegs));
        // For this primitive the rows and columns fields carry the requested segment range, not a
        // grid. A columns value of 0 still means "to the end", as in the call.
        item.rows = fromIndex;
        item.columns = numSegs;
        // The polyline's own normal is stored as it is; the replacement for a zero-length normal
        // is made inside PlinePoints, for the arc computation.
        item.normal = polyline.normal();
        item.hasNormal = true;
        return Record(std::move(item));
    }
    // The drawable is not stored as an item of its own: it draws at once through the same
    // recorder, and its primitives land in the list in drawing order.
    Adesk::Boolean draw(AcGiDrawable* drawable) const override { return m_rec.DrawNested(drawable); }
    Adesk::Boolean image(const AcGiImageBGRA32&, const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                         AcGiGeometry::TransparencyMode) const override
    {
        // Images leave no item in the list, and the answer lets drawing go on.
        return Adesk::kFalse;
    }
    Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const override
    {
        std::vector<AcGePoint3d> dots;
        // The count is signed, so a zero or negative one gives no dots. Each dot is computed from
        // the start rather than from the dot before, which avoids adding up rounding errors.
        for (int i = 0; i < count && std::size_t(i) < kMaxPrimitiveCount; ++i)
            dots.push_back(start + step * i);
        return Record(Item(GiPrimitive::kRowOfDots, std::move(dots)));
    }
    Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal,
                                 double majorAxisLength, double minorAxisLength, double startAngle,
                                 double endAngle, double tiltAngle, AcGiArcType arcType) const override
    {
        GiDisplayItem item = Item(GiPrimitive::kEllipticalArc, {center});
        SetNormal(item, &normal);
        // Lengths and angles are stored as passed, with no reordering of the axes and no
        // normalising of the angles.
        item.majorAxis = majorAxisLength;
        item.minorAxis = minorAxisLength;
        item.startAngle = startAngle;
        item.endAngle = endAngle;
        item.tilt = tiltAngle;
        item.arcType = arcType;
        return Record(std::move(item));
    }
    // Accepted but without effect: no boundary is kept, and primitives drawn between push and pop
    // are recorded unclipped.
    Adesk::Boolean pushClipBoundary(AcGiClipBoundary*) override { return Adesk::kTrue; }
    void popClipBoundary() override {}

protected:
    GiDisplayItem Item(GiPrimitive primitive, std::vector<AcGePoint3d> points) const
    {
        GiDisplayItem item;
        item.primitive = primitive;
        item.points = std::move(points);
        return item;
    }
    Adesk::Boolean Record(GiDisplayItem item) const
    {
        // The one way from a primitive to the list. Its false answer is what the primitives
        // return, so drawing code that stops on true runs to its end.
        m_rec.Record(std::move(item), m_world);
        return Adesk::kFalse;
    }
    static std::vector<AcGePoint3d> Copy(std::size_t count, const AcGePoint3d* points)
    {
        // Guards against a null pointer and against a count that would allocate without reason.
        // The caller must still make sure that the array really holds count points.
        if (points == nullptr || count > kMaxPrimitiveCount)
            return {};
        return std::vector<AcGePoint3d>(points, points + count);
    }

    GiRecordingDraw::Impl& m_rec;

private:
    static std::vector<AcGePoint3d> PlinePoints(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex,
                                                Adesk::UInt32 numSegs)
    {
        const unsigned vertices = polyline.numVerts();
        // An open polyline has one segment fewer than vertices, a closed one as many: four
        // vertices give 3 or 4. The test for zero vertices keeps the unsigned subtraction from
        // wrapping.
        const unsigned segments = polyline.isClosed() ? vertices : (vertices > 0 ? vertices - 1 : 0);
        // max(segments, 1) lets a single open vertex through: it has no segments, but from index 0
        // it still yields its one point. Any other start index past the last segment gives an
        // empty run.
        if (vertices == 0 || fromIndex >= std::max(segments, 1u))
            return {};
        const unsigned last = numSegs == 0 ? segments : std::min<unsigned>(segments, fromIndex + numSegs);
        // The centre and the sweep of an arc need a unit direction, so a zero-length normal is
        // replaced by world Z.
        const AcGeVector3d normal =
            polyline.normal().isZeroLength() ? AcGeVector3d::kZAxis : polyline.normal().normal();
        std::vector<AcGePoint3d> points;
        AcGePoint3d start;
        polyline.getPointAt(fromIndex, start);
        points.push_back(start);
        for (unsigned i = fromIndex; i < last; ++i)
        {
            AcGePoint3d end;
            double bulge = 0.0;
            // The modulo joins the last segment of a closed polyline to the first vertex: with 4
            // vertices, segment 3 ends at (3 + 1) % 4 = 0.
            polyline.getPointAt((i + 1) % vertices, end);
            polyline.getBulgeAt(i, bulge);
            const AcGeVector3d chord = end - start;
            // An arc needs a finite, non-zero bulge and two distinct ends: a zero bulge would
            // divide by zero below, and a zero chord has no left side. Other segments are drawn
            // straight.
            if (bulge != 0.0 && std::isfinite(bulge) && !chord.isZeroLength())
            {
                // The centre lies off the chord's middle, to its left for a positive bulge, at
                // |chord| (1 - bulge²) / (4 bulge).
                const AcGeVector3d left = normal.crossProduct(chord).normal();
                // For a chord from (0,0) to (2,0) with normal Z and bulge 0.5, the offset is 2 ×
                // 0.75 / 2 = 0.75, so the centre is (1, 0.75) and the radius 1.25. With bulge 1
                // the offset is 0: a half circle about the middle of the chord.
                const AcGePoint3d center =
                    start + chord * 0.5 + left * (chord.length() * (1.0 - bulge * bulge) / (4.0 * bulge));
                // The sweep is four times the arc tangent of the bulge and keeps its sign: 0.5
                // gives about 106 degrees, 1 gives 180, and a negative bulge turns the other way.
                const std::vector<AcGePoint3d> arc =
                    GiArcPoints(center, normal, start - center, 4.0 * std::atan(bulge));
                // The first arc point is the segment's start, which the run already holds, so it
                // is skipped to avoid a doubled point.
                points.insert(points.end(), arc.begin() + 1, arc.end());
            }
            else
            {
                points.push_back(end);
            }
            // The next segment starts from the exact vertex, not from the last computed arc point,
            // so rounding does not build up along the polyline.
            start = end;
        }
        return points;
    }
    static void SetNormal(GiDisplayItem& item, const AcGeVector3d* normal)
    {
        // Set in both cases, so a reader can tell a missing normal from one that was given.
        // Without a normal the item keeps its default vector.
        item.hasNormal = normal != nullptr;
        if (normal != nullptr)
            item.normal = *normal;
    }
    // Edges of a face list: the sum of the loop sizes, up to where the list stops being well formed.
    static std::size_t ShellEdgeCount(const std::vector<Adesk::Int32>& list)
    {
        // The list {4, 0, 1, 2, 3, -3, 4, 5, 6} holds a loop of four and a hole of three: the
        // count 4 steps from index 0 to 5, then -3 adds 3, giving 7 edges.
        std::size_t edges = 0;
        for (std::size_t i = 0; i < list.size();)
        {
            // A negative count marks a hole, and its edges count too. Widening to 64 bits first
            // matters because the smallest 32-bit integer has no positive counterpart in 32 bits.
            const auto count = static_cast<std::size_t>(std::llabs(static_cast<long long>(list[i])));
            // A loop that claims more indices than remain ends the count. As i is below the size
            // here, the subtraction cannot wrap; a count of 0 still moves on by one, so the loop
            // ends.
            if (count > list.size() - i - 1)
                break;
            edges += count;
            i += count + 1;
        }
        return edges;
    }
    static void CopyVisibility(GiDisplayItem& item, const AcGiEdgeData* edgeData, std::size_t edges)
    {
        if (edgeData == nullptr || edgeData->visibility() == nullptr || edges > kMaxPrimitiveCount)
            return;
        // Reads exactly edges values, so the caller's visibility array must have one for each edge
        // of the mesh or shell. With no array the vector stays empty, meaning that nothing was
        // said about visibility.
        item.edgeVisibility.assign(edgeData->visibility(), edgeData->visibility() + edges);
    }
    AcGeMatrix3d PushIdentity()
    {
        // Pushes a copy of the current top, which leaves the accumulated transform unchanged but
        // gives the matching pop something to remove. The identity returned is the matrix this
        // push contributed.
        m_rec.stack.push_back(m_rec.Current());
        return AcGeMatrix3d::kIdentity;
    }

    bool m_world;
};

class GiRecWorldGeometry final : public GiRecGeometry<AcGiWorldGeometry>
{
public:
    explicit GiRecWorldGeometry(GiRecordingDraw::Impl& rec) : GiRecGeometry(rec, true) {}
    // Takes no action: extents passed by drawing code are not recorded and do not alter the list.
    void setExtents(AcGePoint3d*) const override {}
};

class GiRecViewportGeometry final : public GiRecGeometry<AcGiViewportGeometry>
{
public:
    explicit GiRecViewportGeometry(GiRecordingDraw::Impl& rec) : GiRecGeometry(rec, false) {}
    Adesk::Boolean polylineEye(const Adesk::UInt32 n, const AcGePoint3d* points) const override
    {
        // The points are in eye coordinates and are stored untouched. Record still attaches the
        // current model transform to the item, so a reader must look at the primitive kind before
        // applying it.
        return Record(Item(GiPrimitive::kPolylineEye, Copy(n, points)));
    }
    Adesk::Boolean polygonEye(const Adesk::UInt32 n, const AcGePoint3d* points) const override
    {
        return Record(Item(GiPrimitive::kPolygonEye, Copy(n, points)));
    }
    Adesk::Boolean polylineDc(const Adesk::UInt32 n, const AcGePoint3d* points) const override
    {
        // Device coordinates, stored as given; as with the eye forms, the kind of primitive tells
        // the reader what space the points are in.
        return Record(Item(GiPrimitive::kPolylineDc, Copy(n, points)));
    }
    Adesk::Boolean polygonDc(const Adesk::UInt32 n, const AcGePoint3d* points) const override
    {
        return Record(Item(GiPrimitive::kPolygonDc, Copy(n, points)));
    }
};

// The common answers of both draw contexts.
template <class Base> class GiRecDraw : public Base
{
public:
    explicit GiRecDraw(GiRecordingDraw::Impl& rec) : m_rec(rec) {}
    AcGiRegenType regenType() const override { return m_rec.options.regenType; }
    // Long drawing loops that poll this run to completion, which keeps a recording whole.
    Adesk::Boolean regenAbort() const override { return Adesk::kFalse; }
    AcGiSubEntityTraits& subEntityTraits() const override;
    Adesk::Boolean isDragging() const override { return m_rec.options.isDragging; }
    double deviation(const AcGiDeviationType, const AcGePoint3d&) const override
    {
        // One tolerance for any deviation type and any point, so the fineness of curves depends on
        // the options and not on the view.
        return m_rec.options.deviation;
    }
    Adesk::UInt32 numberOfIsolines() const override { return m_rec.options.numberOfIsolines; }
    AcGiContext* context() override { return m_rec.context.get(); }

protected:
    GiRecordingDraw::Impl& m_rec;
};

template <class Base> AcGiSubEntityTraits& GiRecDraw<Base>::subEntityTraits() const
{
    return *m_rec.traitsObject;
}

class GiRecWorldDraw final : public GiRecDraw<AcGiWorldDraw>
{
public:
    using GiRecDraw::GiRecDraw;
    AcRxClass* isA() const override { return WorldDrawImpClass(m_rec.options.contexts); }
    AcGiGeometry* rawGeometry() const override { return m_rec.worldGeometry.get(); }
    // The same object as rawGeometry, so both ways of drawing share one transform stack and mark
    // their items alike.
    AcGiWorldGeometry& geometry() const override { return *m_rec.worldGeometry; }
};

class GiRecViewportDraw final : public GiRecDraw<AcGiViewportDraw>
{
public:
    using GiRecDraw::GiRecDraw;
    AcRxClass* isA() const override { return ViewportDrawImpClass(m_rec.options.contexts); }
    AcGiGeometry* rawGeometry() const override { return m_rec.viewportGeometry.get(); }
    AcGiViewport& viewport() const override { return *m_rec.viewport; }
    AcGiViewportGeometry& geometry() const override { return *m_rec.viewportGeometry; }
    Adesk::UInt32 sequenceNumber() const override { return static_cast<Adesk::UInt32>(m_rec.viewportIndex); }
    Adesk::Boolean isValidId(const Adesk::ULongPtr acgiId) const override
    {
        // Valid means the view set last: an id kept from an earlier viewport pass fails once the
        // next view is set.
        return acgiId == static_cast<Adesk::ULongPtr>(m_rec.viewportIndex);
    }
    AcDbObjectId viewportObjectId() const override { return AcDbObjectId::kNull; }
};

GiRecordingDraw::Impl::Impl(GiDisplayList& out, const GiRegenOptions& opts) : output(out), options(opts)
{
    // The objects get a reference to state that is still being built. That works because their
    // constructors just store it; one that read the state through it would find the later members
    // still empty.
    traitsObject = std::make_unique<GiRecTraits>(*this);
    context = std::make_unique<GiRecContext>(*this);
    viewport = std::make_unique<GiRecViewport>(*this);
    worldGeometry = std::make_unique<GiRecWorldGeometry>(*this);
    viewportGeometry = std::make_unique<GiRecViewportGeometry>(*this);
    worldDraw = std::make_unique<GiRecWorldDraw>(*this);
    viewportDraw = std::make_unique<GiRecViewportDraw>(*this);
}

GiRecordingDraw::Impl::~Impl() = default;

void GiRecordingDraw::Impl::Record(GiDisplayItem item, bool fromWorld) const
{
    // Everything about the moment of drawing is stamped here, overwriting whatever the primitive
    // put in these fields, so the primitives fill in geometry alone.
    item.traits = traits;
    item.modelToWorld = Current();
    item.regenType = options.regenType;
    item.fromWorldDraw = fromWorld;
    // A nested viewport draw made during the world pass is stored with -1 here but with
    // fromWorldDraw false, so the two fields have to be read together.
    item.viewportIndex = currentPassViewport;
    item.nestingDepth = depth;
    output.append(std::move(item));
}

// The traits a drawable starts from, as the host sets them up: an entity's own properties, then what its
// setAttributes sets. False for a drawable that is not to be drawn (an invisible entity, or one whose
// attributes say it is invisible).
bool GiRecordingDraw::Impl::SetUp(AcGiDrawable* drawable)
{
    if (AcDbEntity* entity = AcDbEntity::cast(drawable))
    {
        // Tested before setAttributes is called, so an invisible entity adds nothing to the
        // answered attributes.
        if (entity->visibility() == AcDb::kInvisible)
            return false;
        // The order matters: the entity's own properties come first, so that what its
        // setAttributes sets replaces them.
        traitsObject->setupForEntity(entity);
    }
    const Adesk::UInt32 flags = drawable->setAttributes(traitsObject.get());
    // Added before the visibility test, so the bits of a drawable that declares itself invisible
    // are reported as well.
    attributesAnswered |= flags;
    return (flags & AcGiDrawable::kDrawableIsInvisible) == 0;
}

// A nested drawable draws with its own attributes under the current transform, in every context: the model
// transforms pushed around it carry it as they carry the primitives beside it (a block reference's insert,
// a part's placement). World draw first, viewport draw when that answers false; the traits of the drawing
// around it come back afterwards.
Adesk::Boolean GiRecordingDraw::Impl::DrawNested(AcGiDrawable* drawable)
{
    if (drawable == nullptr)
        return Adesk::kFalse;
    // Only the traits are saved. Transforms and marker overrides that the nested drawable pushes
    // are not undone here, so it must pop them itself.
    const GiTraitsState saved = traits;
    ++depth;
    // An invisible drawable stops at SetUp, and neither draw call is made. The viewport draw uses
    // the view set last, so a nested drawable is drawn for one view even during the world pass.
    if (SetUp(drawable) && !drawable->worldDraw(worldDraw.get()))
        drawable->viewportDraw(viewportDraw.get());
    --depth;
    traits = saved;
    return Adesk::kFalse;
}

GiRecordingDraw::GiRecordingDraw(GiDisplayList& output, const GiRegenOptions& options)
    : m_impl(std::make_unique<Impl>(output, options))
{
}

GiRecordingDraw::~GiRecordingDraw() = default;

void GiRecordingDraw::regen(AcGiDrawable* drawable, const std::vector<AcGeVector3d>& viewDirs)
{
    if (drawable == nullptr)
        return;
    Impl& rec = *m_impl;
    // The reset comes before SetUp, so the drawable starts from default traits and not from what
    // an earlier one left.
    rec.traits = GiTraitsState{};
    rec.markerOverrides.clear();
    // Every drawable starts at the world: pushes another drawable left behind do not carry over.
    rec.stack.clear();
    const AcDbObject* object = AcDbObject::cast(drawable);
    rec.drawableDatabase = object != nullptr ? object->database() : nullptr;
    if (!rec.SetUp(drawable))
        return;
    // Taken after SetUp and before any drawing: the state that each viewport pass goes back to.
    const GiTraitsState attributes = rec.traits;
    rec.currentPassViewport = -1;
    // The world pass gets the first view as well, because a nested drawable may fall through to
    // its viewport draw there and ask for the viewport. Without directions, the view set earlier
    // stays in force.
    if (!viewDirs.empty())
        setView(viewDirs.front(), 0);
    const bool complete = drawable->worldDraw(rec.worldDraw.get());
    // A false answer asks for one viewport draw per direction. What the world draw recorded before
    // answering stays in the list, ahead of the viewport items.
    if (!complete)
    {
        for (std::size_t i = 0; i < viewDirs.size(); ++i)
        {
            setView(viewDirs[i], static_cast<int>(i));
            rec.currentPassViewport = static_cast<int>(i);
            // Each pass starts from the drawable's own attributes, so a colour or marker set while
            // drawing one view does not leak into the next.
            rec.traits = attributes;
            rec.markerOverrides.clear();
            drawable->viewportDraw(rec.viewportDraw.get());
        }
    }
    // Back to -1, so primitives drawn directly through worldDraw() after a regen are not credited
    // to the last view.
    rec.currentPassViewport = -1;
}

void GiRecordingDraw::regen(AcGiDrawable* drawable, const AcGeVector3d& viewDir)
{
    regen(drawable, std::vector<AcGeVector3d>{viewDir});
}

AcGiWorldDraw& GiRecordingDraw::worldDraw()
{
    // Gives direct access for drawing without a regen. Items then carry the traits and transforms
    // as they stand, and the reference is valid for as long as the recorder lives.
    return *m_impl->worldDraw;
}

AcGiViewportDraw& GiRecordingDraw::viewportDraw()
{
    return *m_impl->viewportDraw;
}

AcGiDrawableTraits& GiRecordingDraw::drawableTraits()
{
    return *m_impl->traitsObject;
}

void GiRecordingDraw::setView(const AcGeVector3d& viewDir, int viewportIndex)
{
    // Changes what the viewport reports from now on; items already recorded and the view number
    // written into new ones are unaffected. The direction need not be of unit length.
    m_impl->viewDir = viewDir;
    m_impl->viewportIndex = viewportIndex;
}

std::size_t GiRecordingDraw::modelTransformDepth() const
{
    // Regen clears the stack at its start but not at its end, so a value above 0 afterwards shows
    // pushes that the drawable did not pop.
    return m_impl->stack.size();
}

int GiRecordingDraw::unbalancedPops() const
{
    return m_impl->unbalancedPops;
}

Adesk::UInt32 GiRecordingDraw::attributesAnswered() const
{
    return m_impl->attributesAnswered;
}

GiDisplayList RecordDrawable(AcGiDrawable* drawable, const AcGeVector3d& viewDir,
                             const GiRegenOptions& options)
{
    GiDisplayList list;
    // The list is declared before the recorder, which holds a reference to it, so it is still
    // there when the recorder is destroyed.
    GiRecordingDraw recorder(list, options);
    recorder.regen(drawable, viewDir);
    return list;
}

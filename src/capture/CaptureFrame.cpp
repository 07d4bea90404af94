// The capture frame's shared pieces: the model-transform stack, the forwarding world geometry, the trait and
// context answers and the nested-drawable rule.
#include "capture/CaptureFrame.h"

#include "db/AcDbDatabase.h"
#include "gi/AcCmEntityColor.h"
#include "gi/AcGiDrawable.h"

// The array starts with no reserved room and grows by one matrix at a time, so an object that
// never gets a push needs no matrix storage.
CaptureTransformStack::CaptureTransformStack() : m_matrices(0, 1) {}

void CaptureTransformStack::Pop()
{
    // removeLast needs at least one element, so this guard is what lets drawing code pop once too
    // often and still leave the stack at the identity.
    if (!m_matrices.isEmpty())
        m_matrices.removeLast();
}

// The product is rebuilt on each call, at a cost that grows with the depth, so nothing has to be
// undone when a matrix is popped.
AcGeMatrix3d CaptureTransformStack::Current() const
{
    // A default-constructed matrix is the identity, which is the answer when the loop finds
    // nothing to multiply.
    AcGeMatrix3d current;
    // Multiplying on the right keeps the first push outermost. With a move by (10,0,0) pushed
    // first and a scaling by 2 second, the point (1,0,0) becomes (2,0,0) and then (12,0,0);
    // multiplying on the left would give (22,0,0).
    for (const AcGeMatrix3d& matrix : m_matrices)
        current.postMultBy(matrix);
    return current;
}

// Neither draw object is checked for null here, and an exception from the drawable passes straight
// through to the caller.
void DrawNested(AcGiDrawable* drawable, AcGiWorldDraw* worldDraw, AcGiViewportDraw* viewportDraw)
{
    if (drawable == nullptr)
        return;
    // Whatever world draw put into the capture before answering false stays there, and viewport
    // draw adds to it.
    if (!drawable->worldDraw(worldDraw))
        drawable->viewportDraw(viewportDraw);
}

// --- traits and context -----------------------------------------------------------------------------------

AcCmEntityColor CaptureSubEntityTraits::trueColor() const
{
    // The colour does not depend on the family's colour index, and since the setters are ignored,
    // drawing code reads this same value back even after setting another one.
    AcCmEntityColor color(AcCmEntityColor::kByColor);
    color.setRGB(0, 0, 0);
    return color;
}

AcDbDatabase* CaptureContext::database() const
{
    if (m_pDatabase != nullptr)
        return m_pDatabase;
    // The working drawing is looked up on each query and not stored, so a context made without a
    // database follows a later change of working drawing.
    return acdbHostApplicationServices()->workingDatabase();
}

// --- forwarding world geometry ----------------------------------------------------------------------------

CaptureForwardingWorldGeometry::CaptureForwardingWorldGeometry(AcGiWorldDraw* worldDraw,
                                                               AcGiViewportDraw* owner,
                                                               AcGiViewportGeometry* target,
                                                               bool identityQueries)
    : m_pWorldDraw(worldDraw), m_pOwner(owner), m_pTarget(target), m_bIdentityQueries(identityQueries)
{
}

// There are three outcomes: the identity, the target's answer, or, with no target and
// identityQueries off, an untouched matrix. A caller should therefore pass in a matrix that
// already holds a usable value.
void CaptureForwardingWorldGeometry::getModelToWorldTransform(AcGeMatrix3d& transform) const
{
    if (m_bIdentityQueries)
        transform.setToIdentity();
    else if (m_pTarget != nullptr)
        m_pTarget->getModelToWorldTransform(transform);
}

void CaptureForwardingWorldGeometry::getWorldToModelTransform(AcGeMatrix3d& transform) const
{
    // The same flag rules both directions, so in identity mode the two answers remain inverses of
    // each other.
    if (m_bIdentityQueries)
        transform.setToIdentity();
    else if (m_pTarget != nullptr)
        m_pTarget->getWorldToModelTransform(transform);
}

// Without a target, pushes and pops answer true, while primitives answer false.
Adesk::Boolean CaptureForwardingWorldGeometry::pushModelTransform(const AcGeVector3d& normal)
{
    return m_pTarget == nullptr || m_pTarget->pushModelTransform(normal);
}

// The matrix goes to the target and not onto this object's inherited stack, so CurrentTransform()
// and ModelTransformDepth() called on this object stay at the identity and 0.
Adesk::Boolean CaptureForwardingWorldGeometry::pushModelTransform(const AcGeMatrix3d& transform)
{
    return m_pTarget == nullptr || m_pTarget->pushModelTransform(transform);
}

Adesk::Boolean CaptureForwardingWorldGeometry::popModelTransform()
{
    // The pop must reach the same object as the push, or the target would keep a transform that
    // the drawing code has already left.
    return m_pTarget == nullptr || m_pTarget->popModelTransform();
}

Adesk::Boolean CaptureForwardingWorldGeometry::circle(const AcGePoint3d& center, const double radius,
                                                      const AcGeVector3d& normal) const
{
    // The null test comes first, so a missing target answers false, which tells the drawing code
    // to go on.
    return m_pTarget != nullptr && m_pTarget->circle(center, radius, normal);
}

Adesk::Boolean CaptureForwardingWorldGeometry::circle(const AcGePoint3d& first, const AcGePoint3d& second,
                                                      const AcGePoint3d& third) const
{
    return m_pTarget != nullptr && m_pTarget->circle(first, second, third);
}

Adesk::Boolean CaptureForwardingWorldGeometry::circularArc(const AcGePoint3d& center, const double radius,
                                                           const AcGeVector3d& normal,
                                                           const AcGeVector3d& startVector,
                                                           const double sweepAngle,
                                                           const AcGiArcType arcType) const
{
    return m_pTarget != nullptr &&
           m_pTarget->circularArc(center, radius, normal, startVector, sweepAngle, arcType);
}

Adesk::Boolean CaptureForwardingWorldGeometry::circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                                           const AcGePoint3d& end,
                                                           const AcGiArcType arcType) const
{
    return m_pTarget != nullptr && m_pTarget->circularArc(start, point, end, arcType);
}

// The inherited polyline-object and polyline-set forms end up in this overload, so the target
// receives plain points from them. For a set, the first true answer from the target stops the
// remaining polylines.
Adesk::Boolean CaptureForwardingWorldGeometry::polyline(const Adesk::UInt32 nbPoints,
                                                        const AcGePoint3d* vertexList,
                                                        const AcGeVector3d* normal,
                                                        Adesk::LongPtr baseSubEntMarker) const
{
    return m_pTarget != nullptr && m_pTarget->polyline(nbPoints, vertexList, normal, baseSubEntMarker);
}

Adesk::Boolean CaptureForwardingWorldGeometry::polygon(const Adesk::UInt32 nbPoints,
                                                       const AcGePoint3d* vertexList) const
{
    return m_pTarget != nullptr && m_pTarget->polygon(nbPoints, vertexList);
}

Adesk::Boolean CaptureForwardingWorldGeometry::mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns,
                                                    const AcGePoint3d* vertexList,
                                                    const AcGiEdgeData* edgeData,
                                                    const AcGiFaceData* faceData,
                                                    const AcGiVertexData* vertexData,
                                                    const bool autoGenerateNormals) const
{
    // The caller's choice about generating normals is passed on unchanged here, unlike in shell.
    return m_pTarget != nullptr &&
           m_pTarget->mesh(rows, columns, vertexList, edgeData, faceData, vertexData, autoGenerateNormals);
}

Adesk::Boolean CaptureForwardingWorldGeometry::shell(
    const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList, const Adesk::UInt32 faceListSize,
    const Adesk::Int32* faceList, const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
    const AcGiVertexData* vertexData, const struct resbuf* resBuf, const bool) const
{
    // The caller's last argument is ignored and the target is always given true for it.
    return m_pTarget != nullptr && m_pTarget->shell(nbVertex, vertexList, faceListSize, faceList, edgeData,
                                                    faceData, vertexData, resBuf, true);
}

Adesk::Boolean CaptureForwardingWorldGeometry::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                                    const AcGeVector3d& direction, const double height,
                                                    const double width, const double oblique,
                                                    const ACHAR* message) const
{
    return m_pTarget != nullptr &&
           m_pTarget->text(position, normal, direction, height, width, oblique, message);
}

Adesk::Boolean CaptureForwardingWorldGeometry::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                                    const AcGeVector3d& direction, const ACHAR* message,
                                                    const Adesk::Int32 length, const Adesk::Boolean raw,
                                                    const AcGiTextStyle& textStyle) const
{
    return m_pTarget != nullptr &&
           m_pTarget->text(position, normal, direction, message, length, raw, textStyle);
}

Adesk::Boolean CaptureForwardingWorldGeometry::xline(const AcGePoint3d& first,
                                                     const AcGePoint3d& second) const
{
    return m_pTarget != nullptr && m_pTarget->xline(first, second);
}

Adesk::Boolean CaptureForwardingWorldGeometry::ray(const AcGePoint3d& origin,
                                                   const AcGePoint3d& through) const
{
    return m_pTarget != nullptr && m_pTarget->ray(origin, through);
}

// The segment range is neither checked nor adjusted here; the target gets both numbers as they
// came.
Adesk::Boolean CaptureForwardingWorldGeometry::pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex,
                                                     Adesk::UInt32 numSegs) const
{
    return m_pTarget != nullptr && m_pTarget->pline(polyline, fromIndex, numSegs);
}

Adesk::Boolean CaptureForwardingWorldGeometry::draw(AcGiDrawable* drawable) const
{
    // No transform is pushed for the nested drawable, because the target's stack still holds the
    // current ones; pushing them again would apply them twice.
    DrawNested(drawable, m_pWorldDraw, m_pOwner);
    // The answer is true even for a null drawable, and it does not show which of the two draws did
    // the work.
    return Adesk::kTrue;
}

Adesk::Boolean CaptureForwardingWorldGeometry::pushClipBoundary(AcGiClipBoundary* boundary)
{
    // The target's own answer is returned, so it decides how the drawing code proceeds after a
    // clip push.
    return m_pTarget == nullptr || m_pTarget->pushClipBoundary(boundary);
}

void CaptureForwardingWorldGeometry::popClipBoundary()
{
    if (m_pTarget != nullptr)
        m_pTarget->popClipBoundary();
}

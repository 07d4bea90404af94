// Leaders and multileaders: vertices, content, transforms, extents, drawing and filing.
#include "db/AcDbLeader.h"

#include "db/AcDbDwgFiler.h"
#include "db/DbGeometry.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

#include <algorithm>

// Stores two kinds of annotation entity, turns them into world geometry and files them. The simple
// leader is one vertex list, drawn as a polyline when it has two vertices or more. The multileader
// owns a text and a list of leader lines, which callers address by a lasting index. Its drawing
// and its extents both build each line through DrawnLeaderPoints, which asks LandingPoint where
// the text is met, and then pass the result to ArrowheadPoints, so what is drawn and what is
// measured agree. Filing is positional: dwgInFields has to read exactly the sequence that
// dwgOutFields writes.
ACRX_CONS_DEFINE_MEMBERS(AcDbLeader, AcDbCurve, L"LEADER")
ACRX_CONS_DEFINE_MEMBERS(AcDbMLeader, AcDbEntity, L"MULTILEADER")

namespace
{
// Maps a filed byte to a leader type. A byte above kSplineLeader becomes a straight leader, so an
// out-of-range value from a drawing never reaches the enum. dwgInFields uses it for the
// multileader's own type and for the type of each line.
AcDbMLeaderStyle::LeaderType FiledLeaderType(Adesk::UInt8 value)
{
    return value <= AcDbMLeaderStyle::kSplineLeader ? static_cast<AcDbMLeaderStyle::LeaderType>(value)
                                                    : AcDbMLeaderStyle::kStraightLeader;
}

// Same guard for a text attachment: a byte above kAttachmentAllLine reads as kAttachmentMiddle,
// which is also the default of both sides in a new multileader.
AcDbMLeaderStyle::TextAttachmentType FiledAttachment(Adesk::UInt8 value)
{
    return value <= AcDbMLeaderStyle::kAttachmentAllLine
               ? static_cast<AcDbMLeaderStyle::TextAttachmentType>(value)
               : AcDbMLeaderStyle::kAttachmentMiddle;
}
} // namespace

// --- leader -----------------------------------------------------------------------------------------------

int AcDbLeader::numVertices() const
{
    assertReadEnabled();
    return static_cast<int>(m_vertices.size());
}

// Accepts every point, duplicates of the last vertex included, so the result is always kTrue. In
// ObjectARX the write assertion has to come before the change it announces, an order the setters
// here keep.
Adesk::Boolean AcDbLeader::appendVertex(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_vertices.push_back(point);
    return Adesk::kTrue;
}

// On an empty list this does nothing, because pop_back on an empty vector is undefined behaviour.
void AcDbLeader::removeLastVertex()
{
    assertWriteEnabled();
    if (!m_vertices.empty())
        m_vertices.pop_back();
}

// An empty leader answers with a default point, which cannot be told from a real vertex at the
// same place; check numVertices first where that matters.
AcGePoint3d AcDbLeader::firstVertex() const
{
    assertReadEnabled();
    return m_vertices.empty() ? AcGePoint3d() : m_vertices.front();
}

AcGePoint3d AcDbLeader::lastVertex() const
{
    assertReadEnabled();
    return m_vertices.empty() ? AcGePoint3d() : m_vertices.back();
}

// The range is checked while index is still signed. Cast first, -1 would turn into a huge size_t.
// An index out of range gives a default point rather than an error.
AcGePoint3d AcDbLeader::vertexAt(int index) const
{
    assertReadEnabled();
    return (index >= 0 && index < static_cast<int>(m_vertices.size()))
               ? m_vertices[static_cast<size_t>(index)]
               : AcGePoint3d();
}

// A bad index is refused before assertWriteEnabled, so a call that changes nothing does not
// announce a change. With three vertices, indexes 0 to 2 are accepted and 3 returns kFalse; the
// list is never extended here.
Adesk::Boolean AcDbLeader::setVertexAt(int index, const AcGePoint3d& point)
{
    if (index < 0 || index >= static_cast<int>(m_vertices.size()))
        return Adesk::kFalse;
    assertWriteEnabled();
    m_vertices[static_cast<size_t>(index)] = point;
    return Adesk::kTrue;
}

AcGeVector3d AcDbLeader::normal() const
{
    assertReadEnabled();
    return m_normal;
}

// Keeps just the plane's normal. The vertices are not projected onto the plane, and its origin is
// not used.
Acad::ErrorStatus AcDbLeader::setPlane(const AcGePlane& plane)
{
    assertWriteEnabled();
    m_normal = plane.normal();
    return Acad::eOk;
}

// Stores the id alone: the annotation is not opened and no vertex moves. A null id has the same
// effect as detachAnnotation.
Acad::ErrorStatus AcDbLeader::attachAnnotation(const AcDbObjectId& annoId)
{
    assertWriteEnabled();
    m_annotation = annoId;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::detachAnnotation()
{
    assertWriteEnabled();
    m_annotation = AcDbObjectId::kNull;
    return Acad::eOk;
}

AcDbObjectId AcDbLeader::annotationObjId() const
{
    assertReadEnabled();
    return m_annotation;
}

Adesk::Boolean AcDbLeader::hasArrowHead() const
{
    assertReadEnabled();
    return m_arrowHead;
}

void AcDbLeader::enableArrowHead()
{
    assertWriteEnabled();
    m_arrowHead = true;
}

void AcDbLeader::disableArrowHead()
{
    assertWriteEnabled();
    m_arrowHead = false;
}

Adesk::Boolean AcDbLeader::isSplined() const
{
    assertReadEnabled();
    return m_splined;
}

void AcDbLeader::setToSplineLeader()
{
    assertWriteEnabled();
    m_splined = true;
}

void AcDbLeader::setToStraightLeader()
{
    assertWriteEnabled();
    m_splined = false;
}

// A constant answer: no hook line state is stored or filed, so there is nothing to read and no
// read assertion.
Adesk::Boolean AcDbLeader::hasHookLine() const
{
    return Adesk::kFalse;
}

AcDbObjectId AcDbLeader::dimensionStyle() const
{
    assertReadEnabled();
    return m_dimStyle;
}

void AcDbLeader::setDimensionStyle(const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    m_dimStyle = styleId;
}

Acad::ErrorStatus AcDbLeader::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

// Shares its vertex list and flag with getPointAtParam. Change the two calls together, or the end
// parameter reported here may no longer fit the range that the point lookup works on.
Acad::ErrorStatus AcDbLeader::getEndParam(double& param) const
{
    return DbGeometry::EndParamOfVertices(m_vertices, false, param);
}

Acad::ErrorStatus AcDbLeader::getPointAtParam(double param, AcGePoint3d& point) const
{
    return DbGeometry::PointAlongVertices(m_vertices, false, param, point);
}

Acad::ErrorStatus AcDbLeader::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (AcGePoint3d& p : m_vertices)
        p.transformBy(xform);
    // A scaling transform also scales the normal, for example to length 2 when everything is
    // doubled, so it is brought back to unit length before drawing or filing uses it.
    m_normal.transformBy(xform);
    m_normal.normalize();
    return Acad::eOk;
}

// Starts from fresh extents, so whatever the caller passed in is discarded. A single vertex is
// enough for eOk, giving a box of no size; without vertices the result is eInvalidExtents.
Acad::ErrorStatus AcDbLeader::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents = AcDbExtents();
    for (const AcGePoint3d& p : m_vertices)
        extents.addPoint(p);
    return m_vertices.empty() ? Acad::eInvalidExtents : Acad::eOk;
}

Adesk::Boolean AcDbLeader::subWorldDraw(AcGiWorldDraw* wd)
{
    // A polyline needs two points, so a leader still being built with none or one draws nothing.
    // The normal is passed by address along with the vertices.
    if (wd != nullptr && m_vertices.size() >= 2)
        wd->geometry().polyline(static_cast<Adesk::UInt32>(m_vertices.size()), m_vertices.data(), &m_normal);
    // In ObjectARX, kTrue tells the graphics system that the entity is complete and needs no
    // separate drawing for each viewport.
    return Adesk::kTrue;
}

// The base class goes first, and its failure ends the filing. After that the writes are not
// checked one by one; the filer's status at the end reports for all of them.
Acad::ErrorStatus AcDbLeader::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    DbGeometry::WritePointList(filer, m_vertices);
    filer->writeVector3d(m_normal);
    filer->writeHardPointerId(m_annotation);
    filer->writeHardPointerId(m_dimStyle);
    filer->writeBool(m_arrowHead);
    filer->writeBool(m_splined);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLeader::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The filer reads hard pointers into this id type while the members are plain object ids, so
    // the values pass through locals. The order is annotation then dimension style, as written;
    // swapping the reads would exchange the two without any error.
    AcDbHardPointerId annotation, style;
    DbGeometry::ReadPointList(filer, m_vertices);
    filer->readVector3d(&m_normal);
    filer->readHardPointerId(&annotation);
    filer->readHardPointerId(&style);
    filer->readBool(&m_arrowHead);
    filer->readBool(&m_splined);
    m_annotation = annotation;
    m_dimStyle = style;
    // A zero-length normal has no direction and could not be normalized by a later transform, so
    // the Z axis, the default of a new leader, takes its place.
    if (m_normal.isZeroLength())
        m_normal = AcGeVector3d::kZAxis;
    return filer->filerStatus();
}

// --- multileader ------------------------------------------------------------------------------------------

AcDbMLeader::~AcDbMLeader()
{
    // The text is owned here and lives in no database, so nothing else would free it. Deleting
    // null is harmless when there is no text.
    delete m_mtext;
}

AcDbMLeader::ContentType AcDbMLeader::contentType() const
{
    assertReadEnabled();
    return m_contentType;
}

// Changes the kind alone and leaves the text in place. With any kind other than kMTextContent the
// text is neither drawn nor landed on, and it comes back when the kind is set again.
Acad::ErrorStatus AcDbMLeader::setContentType(ContentType type)
{
    assertWriteEnabled();
    m_contentType = type;
    return Acad::eOk;
}

AcDbMText* AcDbMLeader::mtext() const
{
    assertReadEnabled();
    // The caller gets a clone, so edits to it have no effect until they are handed back through
    // setMText.
    return m_mtext != nullptr ? AcDbMText::cast(m_mtext->clone()) : nullptr;
}

// Takes a copy, so the caller keeps ownership of its argument. Null removes the text. The content
// type is left as it is.
Acad::ErrorStatus AcDbMLeader::setMText(const AcDbMText* mtext)
{
    assertWriteEnabled();
    AcDbMText* copy = nullptr;
    if (mtext != nullptr)
    {
        // The copy is made before the old text is deleted: if cloning fails, the multileader still
        // has its previous text and m_mtext never dangles.
        copy = AcDbMText::cast(mtext->clone());
        if (copy == nullptr)
            return Acad::eInvalidInput;
    }
    delete m_mtext;
    m_mtext = copy;
    // The copy arrives with the attachment its source had, so it is brought into line with this
    // multileader's alignment.
    AlignText();
    return Acad::eOk;
}

// The text's location is the middle (centre alignment), left or right end of its box's top edge.
void AcDbMLeader::AlignText()
{
    if (m_mtext == nullptr)
        return;
    // Take a horizontal box 4 wide with its location at x = 10. Left alignment makes it cover 10
    // to 14, centre 8 to 12 and right 6 to 10. Run this after each change of text or alignment, as
    // setMText and setTextAlignmentType do.
    switch (m_textAlignmentType)
    {
    case AcDbMLeaderStyle::kCenterAlignment:
        m_mtext->setAttachment(AcDbMText::kTopCenter);
        break;
    case AcDbMLeaderStyle::kRightAlignment:
        m_mtext->setAttachment(AcDbMText::kTopRight);
        break;
    default:
        m_mtext->setAttachment(AcDbMText::kTopLeft);
        break;
    }
}

AcGePoint3d AcDbMLeader::textLocation() const
{
    assertReadEnabled();
    return m_mtext != nullptr ? m_mtext->location() : AcGePoint3d();
}

// Separates a missing text from one placed at the origin, which textLocation cannot do. On
// eNotApplicable the caller's point is left untouched.
Acad::ErrorStatus AcDbMLeader::getTextLocation(AcGePoint3d& location) const
{
    if (m_mtext == nullptr)
        return Acad::eNotApplicable;
    location = textLocation();
    return Acad::eOk;
}

// Moves the text and no vertex. The leader lines still reach it, because their last stretch is
// worked out from the text's box each time they are drawn or measured.
Acad::ErrorStatus AcDbMLeader::setTextLocation(const AcGePoint3d& location)
{
    if (m_mtext == nullptr)
        return Acad::eNotApplicable;
    assertWriteEnabled();
    return m_mtext->setLocation(location);
}

AcDbMLeader::LeaderLine* AcDbMLeader::findLine(int leaderLineIndex)
{
    for (LeaderLine& line : m_lines)
    {
        if (line.index == leaderLineIndex)
            return &line;
    }
    return nullptr;
}

const AcDbMLeader::LeaderLine* AcDbMLeader::findLine(int leaderLineIndex) const
{
    // Casting const away is sound because the other overload only searches; it must stay free of
    // changes for this to hold.
    return const_cast<AcDbMLeader*>(this)->findLine(leaderLineIndex);
}

// The new line starts with one vertex, which carries the arrowhead, and takes the multileader's
// current type. With a text to land on, that single vertex is enough to draw a leader; without
// one, a second vertex is needed.
Acad::ErrorStatus AcDbMLeader::addLeaderLine(const AcGePoint3d& point, int& leaderLineIndex)
{
    assertWriteEnabled();
    LeaderLine line;
    line.index = m_nextLineIndex++;
    line.vertices.push_back(point);
    line.type = m_leaderType;
    m_lines.push_back(line);
    leaderLineIndex = line.index;
    return Acad::eOk;
}

// Does its own search because erase needs an iterator, where findLine returns a pointer. The other
// lines keep their indexes.
Acad::ErrorStatus AcDbMLeader::removeLeaderLine(int leaderLineIndex)
{
    auto it = std::find_if(m_lines.begin(), m_lines.end(),
                           [&](const LeaderLine& line) { return line.index == leaderLineIndex; });
    if (it == m_lines.end())
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_lines.erase(it);
    return Acad::eOk;
}

int AcDbMLeader::numLeaderLines() const
{
    assertReadEnabled();
    return static_cast<int>(m_lines.size());
}

// Callers need this list to visit the lines, since indexes have gaps after a removal and counting
// up to numLeaderLines would miss some. The array is emptied first, so earlier contents do not mix
// in.
Acad::ErrorStatus AcDbMLeader::getLeaderLineIndexes(AcArray<int>& indexes) const
{
    assertReadEnabled();
    indexes.setLogicalLength(0);
    for (const LeaderLine& line : m_lines)
        indexes.append(line.index);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMLeader::numVertices(int leaderLineIndex, int& num) const
{
    const LeaderLine* line = findLine(leaderLineIndex);
    if (line == nullptr)
        return Acad::eInvalidIndex;
    num = static_cast<int>(line->vertices.size());
    return Acad::eOk;
}

// The new point becomes vertex 0, so the arrowhead moves to it and the position of every existing
// vertex goes up by one.
Acad::ErrorStatus AcDbMLeader::addFirstVertex(int leaderLineIndex, const AcGePoint3d& point)
{
    LeaderLine* line = findLine(leaderLineIndex);
    if (line == nullptr)
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    line->vertices.insert(line->vertices.begin(), point);
    return Acad::eOk;
}

// The new point becomes the one from which the leader runs on to the text, so it can change the
// side of the text on which the line lands.
Acad::ErrorStatus AcDbMLeader::addLastVertex(int leaderLineIndex, const AcGePoint3d& point)
{
    LeaderLine* line = findLine(leaderLineIndex);
    if (line == nullptr)
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    line->vertices.push_back(point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMLeader::getFirstVertex(int leaderLineIndex, AcGePoint3d& point) const
{
    // A line without vertices needs no check of its own: index 0 is already out of range for a
    // size of 0, so getVertex returns eInvalidIndex.
    return getVertex(leaderLineIndex, 0, point);
}

Acad::ErrorStatus AcDbMLeader::setFirstVertex(int leaderLineIndex, const AcGePoint3d& point)
{
    return setVertex(leaderLineIndex, 0, point);
}

Acad::ErrorStatus AcDbMLeader::getLastVertex(int leaderLineIndex, AcGePoint3d& point) const
{
    const LeaderLine* line = findLine(leaderLineIndex);
    if (line == nullptr || line->vertices.empty())
        return Acad::eInvalidIndex;
    point = line->vertices.back();
    return Acad::eOk;
}

// The line is looked up here to learn its size, then again in setVertex, which does the write
// assertion and the change. With three vertices it passes position 2.
Acad::ErrorStatus AcDbMLeader::setLastVertex(int leaderLineIndex, const AcGePoint3d& point)
{
    const LeaderLine* line = findLine(leaderLineIndex);
    if (line == nullptr || line->vertices.empty())
        return Acad::eInvalidIndex;
    return setVertex(leaderLineIndex, static_cast<int>(line->vertices.size()) - 1, point);
}

Acad::ErrorStatus AcDbMLeader::getVertex(int leaderLineIndex, int index, AcGePoint3d& point) const
{
    assertReadEnabled();
    const LeaderLine* line = findLine(leaderLineIndex);
    if (line == nullptr || index < 0 || index >= static_cast<int>(line->vertices.size()))
        return Acad::eInvalidIndex;
    point = line->vertices[static_cast<size_t>(index)];
    return Acad::eOk;
}

// The lookup and range check come before the write assertion, so an invalid request leaves the
// object unannounced and unchanged.
Acad::ErrorStatus AcDbMLeader::setVertex(int leaderLineIndex, int index, const AcGePoint3d& point)
{
    LeaderLine* line = findLine(leaderLineIndex);
    if (line == nullptr || index < 0 || index >= static_cast<int>(line->vertices.size()))
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    line->vertices[static_cast<size_t>(index)] = point;
    return Acad::eOk;
}

// Generates a getter and setter pair for a property that needs nothing beyond a plain store.
// Values are not range-checked, so code that uses them has to cope with zero or negative sizes, as
// ArrowheadPoints does. A property whose change must reach other state, such as the text
// alignment, needs a handwritten setter.
#define DVX_MLEADER_PROPERTY(GET, SET, TYPE, MEMBER)                                                         \
    TYPE AcDbMLeader::GET() const                                                                            \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return MEMBER;                                                                                       \
    }                                                                                                        \
    Acad::ErrorStatus AcDbMLeader::SET(TYPE value)                                                           \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        MEMBER = value;                                                                                      \
        return Acad::eOk;                                                                                    \
    }

DVX_MLEADER_PROPERTY(landingGap, setLandingGap, double, m_landingGap)
DVX_MLEADER_PROPERTY(doglegLength, setDoglegLength, double, m_doglegLength)
DVX_MLEADER_PROPERTY(enableDogleg, setEnableDogleg, bool, m_dogleg)
DVX_MLEADER_PROPERTY(enableLanding, setEnableLanding, bool, m_landing)
DVX_MLEADER_PROPERTY(arrowSize, setArrowSize, double, m_arrowSize)
DVX_MLEADER_PROPERTY(scale, setScale, double, m_scale)
DVX_MLEADER_PROPERTY(enableFrameText, setEnableFrameText, bool, m_frameText)
DVX_MLEADER_PROPERTY(textHeight, setTextHeight, double, m_textHeight)
DVX_MLEADER_PROPERTY(textAngleType, setTextAngleType, AcDbMLeaderStyle::TextAngleType, m_textAngleType)
#undef DVX_MLEADER_PROPERTY

AcCmColor AcDbMLeader::leaderLineColor() const
{
    assertReadEnabled();
    return m_leaderLineColor;
}

Acad::ErrorStatus AcDbMLeader::setLeaderLineColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_leaderLineColor = color;
    return Acad::eOk;
}

AcDbMLeaderStyle::TextAlignmentType AcDbMLeader::textAlignmentType() const
{
    assertReadEnabled();
    return m_textAlignmentType;
}

Acad::ErrorStatus AcDbMLeader::setTextAlignmentType(AcDbMLeaderStyle::TextAlignmentType type)
{
    assertWriteEnabled();
    m_textAlignmentType = type;
    // The stored alignment and the attachment of the owned text have to change together, or the
    // text would stay placed by the old alignment.
    AlignText();
    return Acad::eOk;
}

AcDbObjectId AcDbMLeader::textStyleId() const
{
    assertReadEnabled();
    return m_textStyle;
}

Acad::ErrorStatus AcDbMLeader::setTextStyleId(const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    m_textStyle = styleId;
    return Acad::eOk;
}

AcDbObjectId AcDbMLeader::leaderLineTypeId() const
{
    assertReadEnabled();
    return m_leaderLineTypeId;
}

Acad::ErrorStatus AcDbMLeader::setLeaderLineTypeId(const AcDbObjectId& linetypeId)
{
    assertWriteEnabled();
    m_leaderLineTypeId = linetypeId;
    return Acad::eOk;
}

AcDbMLeaderStyle::TextAttachmentType
AcDbMLeader::textAttachmentType(AcDbMLeaderStyle::LeaderDirectionType direction) const
{
    assertReadEnabled();
    // Any direction other than kRightLeader reads the left attachment, while the setter refuses
    // directions that are neither left nor right.
    return direction == AcDbMLeaderStyle::kRightLeader ? m_rightAttachment : m_leftAttachment;
}

Acad::ErrorStatus AcDbMLeader::setTextAttachmentType(AcDbMLeaderStyle::TextAttachmentType type,
                                                     AcDbMLeaderStyle::LeaderDirectionType direction)
{
    if (direction != AcDbMLeaderStyle::kLeftLeader && direction != AcDbMLeaderStyle::kRightLeader)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    (direction == AcDbMLeaderStyle::kRightLeader ? m_rightAttachment : m_leftAttachment) = type;
    return Acad::eOk;
}

AcDbMLeaderStyle::LeaderType AcDbMLeader::leaderLineType() const
{
    assertReadEnabled();
    return m_leaderType;
}

// Sets the default for lines added later and also overwrites the type of each existing line, so
// types given to single lines are lost.
Acad::ErrorStatus AcDbMLeader::setLeaderLineType(AcDbMLeaderStyle::LeaderType type)
{
    assertWriteEnabled();
    m_leaderType = type;
    for (LeaderLine& line : m_lines)
        line.type = type;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMLeader::leaderLineType(int leaderLineIndex, AcDbMLeaderStyle::LeaderType& type) const
{
    assertReadEnabled();
    const LeaderLine* line = findLine(leaderLineIndex);
    if (line == nullptr)
        return Acad::eInvalidIndex;
    type = line->type;
    return Acad::eOk;
}

// Overrides one line and leaves m_leaderType alone, so lines added afterwards still take the
// common type.
Acad::ErrorStatus AcDbMLeader::setLeaderLineType(int leaderLineIndex, AcDbMLeaderStyle::LeaderType type)
{
    LeaderLine* line = findLine(leaderLineIndex);
    if (line == nullptr)
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    line->type = type;
    return Acad::eOk;
}

// Layers two sources: the named style is copied in first, then the multileader's own values are
// written over it. The reverse order would lose the overrides. When there is no style or it cannot
// be opened, properties not set below stay as the caller passed them.
Acad::ErrorStatus AcDbMLeader::getOverridedMLeaderStyle(AcDbMLeaderStyle& style) const
{
    assertReadEnabled();
    AcDbMLeaderStyle* named = nullptr;
    if (!m_style.isNull() && acdbOpenObject(named, m_style, AcDb::kForRead) == Acad::eOk)
    {
        style.copyFrom(named);
        // An object opened with acdbOpenObject has to be closed again; left open for read, it
        // would block a later open for write.
        named->close();
    }
    style.setLeaderLineColor(m_leaderLineColor);
    style.setLeaderLineTypeId(m_leaderLineTypeId);
    style.setLeaderLineType(m_leaderType);
    style.setTextStyleId(m_textStyle);
    style.setArrowSize(m_arrowSize);
    style.setDoglegLength(m_doglegLength);
    style.setLandingGap(m_landingGap);
    style.setTextHeight(m_textHeight);
    style.setScale(m_scale);
    style.setTextAngleType(m_textAngleType);
    style.setTextAlignmentType(m_textAlignmentType);
    style.setTextAttachmentType(m_leftAttachment, AcDbMLeaderStyle::kLeftLeader);
    style.setTextAttachmentType(m_rightAttachment, AcDbMLeaderStyle::kRightLeader);
    return Acad::eOk;
}

AcDbObjectId AcDbMLeader::mleaderStyle() const
{
    assertReadEnabled();
    return m_style;
}

Acad::ErrorStatus AcDbMLeader::setMLeaderStyle(const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    // The style it already has changes nothing: the multileader's own settings are its overrides.
    if (styleId == m_style)
        return Acad::eOk;
    // The reference is stored before the open is tried, so an id that is null or cannot be opened
    // is still recorded and returns eOk, with the current property values kept.
    m_style = styleId;
    AcDbMLeaderStyle* style = nullptr;
    if (styleId.isNull() || acdbOpenObject(style, styleId, AcDb::kForRead) != Acad::eOk)
        return Acad::eOk;
    m_leaderLineColor = style->leaderLineColor();
    m_leaderLineTypeId = style->leaderLineTypeId();
    m_textStyle = style->textStyleId();
    m_arrowSize = style->arrowSize();
    m_doglegLength = style->doglegLength();
    m_landingGap = style->landingGap();
    m_textHeight = style->textHeight();
    m_scale = style->scale();
    m_textAngleType = style->textAngleType();
    m_leftAttachment = style->textAttachmentType(AcDbMLeaderStyle::kLeftLeader);
    m_rightAttachment = style->textAttachmentType(AcDbMLeaderStyle::kRightLeader);
    // Goes through the setter rather than the member so that existing lines take the style's type
    // too, including lines that had one of their own.
    setLeaderLineType(style->leaderLineType());
    style->close();
    return Acad::eOk;
}

AcGeVector3d AcDbMLeader::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbMLeader::subTransformBy(const AcGeMatrix3d& xform)
{
    // Accepts only transforms that scale equally in all directions and keep axes perpendicular.
    // Others are refused before anything is touched, so the lines and the text cannot end up
    // transformed differently.
    if (!xform.isUniScaledOrtho())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    for (LeaderLine& line : m_lines)
    {
        for (AcGePoint3d& p : line.vertices)
            p.transformBy(xform);
    }
    m_normal.transformBy(xform);
    m_normal.normalize();
    // The owned text is in no database, so no other code would move it along with the lines.
    if (m_mtext != nullptr)
        m_mtext->transformBy(xform);
    return Acad::eOk;
}

// Gathers the stored vertices, the drawn path with its landing and dogleg, the arrowhead and the
// text. An invisible line yields no drawn path and no arrowhead, but its stored vertices still
// count.
Acad::ErrorStatus AcDbMLeader::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents = AcDbExtents();
    for (const LeaderLine& line : m_lines)
    {
        for (const AcGePoint3d& p : line.vertices)
            extents.addPoint(p);
        const std::vector<AcGePoint3d> drawn = DrawnLeaderPoints(line);
        for (const AcGePoint3d& p : drawn)
            extents.addPoint(p);
        // The rear corners of the arrowhead stand out to either side of the line, so the path
        // alone would give a box that is too small, most plainly for a horizontal or vertical
        // leader.
        AcGePoint3d arrow[3];
        if (ArrowheadPoints(drawn, arrow))
            for (const AcGePoint3d& p : arrow)
                extents.addPoint(p);
    }
    AcDbExtents text;
    if (m_mtext != nullptr && m_mtext->getGeomExtents(text) == Acad::eOk)
        extents.addExt(text);
    return extents.isValidExtents() ? Acad::eOk : Acad::eInvalidExtents;
}

// The point of the text where a leader coming from the side of `from` lands: on the box's left or right edge
// (the side `from` lies on along the text's direction; the left one when straight above or below), at the
// height the attachment of that side names, moved out by the landing gap. outward is the unit vector away
// from the text on that side. False without a text to land on.
bool AcDbMLeader::LandingPoint(const AcGePoint3d& from, AcGePoint3d& landing, AcGeVector3d& outward) const
{
    // Both conditions matter: the text object is kept when the content type changes, and a leader
    // must not run to a text that is not drawn.
    if (m_mtext == nullptr || m_contentType != kMTextContent)
        return false;
    AcGePoint3dArray corners;
    m_mtext->getBoundingPoints(corners);
    // The corners are used in the order top left, top right, bottom left, bottom right. An empty
    // text can have a box without width, which gives no direction, so the text's own direction is
    // the fallback; if that is zero too, there is no landing.
    AcGeVector3d across = corners[1] - corners[0];
    if (across.isZeroLength())
        across = m_mtext->direction();
    if (across.isZeroLength())
        return false;
    across.normalize();
    const AcGePoint3d middle = corners[0] + (corners[3] - corners[0]) / 2.0;
    // The sign of the projection picks the side, so this also works for rotated text. With a box
    // from x = 0 to 4 the middle is 2: a point at x = 5 projects to 3 and lands on the right, one
    // at x = 1 projects to -1 and lands on the left.
    const bool right = (from - middle).dotProduct(across) > 0.0;
    const AcGePoint3d top = right ? corners[1] : corners[0];
    const AcGePoint3d bottom = right ? corners[3] : corners[2];
    const AcGeVector3d down = bottom - top;
    const double height = down.length();
    // One line of text is one text height tall; a box lower than that is a single line.
    const double line = std::min(m_mtext->textHeight(), height);
    // A box without height would divide by zero. The zero vector used instead makes the landing
    // start from the top corner itself.
    const AcGeVector3d downUnit = height > 0.0 ? down / height : AcGeVector3d();
    double depth = height / 2.0;
    // Depth is measured down from the top edge. For a box 0.6 high with text height 0.2, top of
    // top gives 0, middle of top 0.1, bottom of top 0.2, middle of bottom 0.5 and bottom 0.6.
    // Attachments not listed keep the half height, 0.3.
    switch (right ? m_rightAttachment : m_leftAttachment)
    {
    case AcDbMLeaderStyle::kAttachmentTopOfTop:
        depth = 0.0;
        break;
    case AcDbMLeaderStyle::kAttachmentMiddleOfTop:
        depth = line / 2.0;
        break;
    case AcDbMLeaderStyle::kAttachmentBottomOfTopLine:
    case AcDbMLeaderStyle::kAttachmentBottomOfTop:
        depth = line;
        break;
    case AcDbMLeaderStyle::kAttachmentMiddleOfBottom:
        depth = height - line / 2.0;
        break;
    case AcDbMLeaderStyle::kAttachmentBottomOfBottom:
    case AcDbMLeaderStyle::kAttachmentBottomLine:
        depth = height;
        break;
    default:
        break;
    }
    outward = right ? across : -across;
    // The gap is stored unscaled, so the overall scale is applied here: a gap of 0.09 at scale 2
    // puts the landing 0.18 outside the edge.
    landing = top + downUnit * depth + outward * (m_landingGap * m_scale);
    return true;
}

// A visible line as the platform draws it: through its vertices, then on from the last vertex to the landing
// beside the text (across the dogleg when the multileader has one), with the arrowhead on its first vertex.
std::vector<AcGePoint3d> AcDbMLeader::DrawnLeaderPoints(const LeaderLine& line) const
{
    std::vector<AcGePoint3d> points = line.vertices;
    // An empty result stands for nothing to draw. The check on empty also protects the call to
    // back() below.
    if (line.type == AcDbMLeaderStyle::kInVisibleLeader || points.empty())
        return {};
    AcGePoint3d landing;
    AcGeVector3d outward;
    if (LandingPoint(points.back(), landing, outward))
    {
        const double dogleg = m_doglegLength * m_scale;
        // The dogleg's outer end must come before the landing, since the path runs towards the
        // text. With the defaults and a right edge at x = 10, the landing is at 10.09 and the
        // outer end at 10.45, so the line goes to 10.45 and then in to 10.09.
        if (m_dogleg && dogleg > 0.0)
            points.push_back(landing + outward * dogleg);
        points.push_back(landing);
    }
    return points;
}

// The closed filled arrowhead: its tip on the first point, as long as the arrow size, a third of that wide,
// pointing back along the first segment of some length. False when the leader has no such segment.
bool AcDbMLeader::ArrowheadPoints(const std::vector<AcGePoint3d>& points, AcGePoint3d (&arrow)[3]) const
{
    const double size = m_arrowSize * m_scale;
    // Written as a negation so that a NaN size is refused along with zero and negative ones.
    if (!(size > 0.0))
        return false;
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        // Each candidate is measured from the first point, so vertices that coincide with the tip
        // are skipped until one gives a direction.
        AcGeVector3d along = points[i] - points[0];
        if (along.isZeroLength())
            continue;
        along.normalize();
        AcGeVector3d side = m_normal.crossProduct(along);
        // The cross product vanishes when the leader runs along the normal; any perpendicular
        // direction then serves for the width.
        if (side.isZeroLength())
            side = along.perpVector();
        side.normalize();
        // For size 0.18, a tip at the origin, a leader along X and a Z normal, the base centre is
        // (0.18, 0) and the corners are (0.18, 0.03) and (0.18, -0.03): 0.06 wide, a third of the
        // length.
        const AcGePoint3d base = points[0] + along * size;
        arrow[0] = points[0];
        arrow[1] = base + side * (size / 6.0);
        arrow[2] = base - side * (size / 6.0);
        return true;
    }
    return false;
}

Adesk::Boolean AcDbMLeader::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr)
        return Adesk::kTrue;
    for (const LeaderLine& line : m_lines)
    {
        std::vector<AcGePoint3d> points = DrawnLeaderPoints(line);
        // Skips invisible lines, which come back empty, and lines with a single vertex and no text
        // to land on.
        if (points.size() < 2)
            continue;
        wd->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), &m_normal);
        AcGePoint3d arrow[3];
        if (ArrowheadPoints(points, arrow))
            wd->geometry().polygon(3, arrow);
    }
    // The same condition as in LandingPoint, so lines run to a text exactly when that text is
    // drawn, provided its box has a direction.
    if (m_mtext != nullptr && m_contentType == kMTextContent)
        wd->geometry().draw(m_mtext);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbMLeader::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_contentType));
    // The flag tells the reader whether a text follows. It depends on the text being there and not
    // on the content type, because a text can be present under another type. The text's fields are
    // written in place since it has no database id to refer to.
    filer->writeBool(m_mtext != nullptr);
    if (m_mtext != nullptr)
        m_mtext->dwgOutFields(filer);
    filer->writeInt32(static_cast<Adesk::Int32>(m_lines.size()));
    for (const LeaderLine& line : m_lines)
    {
        filer->writeInt32(line.index);
        DbGeometry::WritePointList(filer, line.vertices);
        filer->writeUInt8(static_cast<Adesk::UInt8>(line.type));
    }
    // The counter is filed as well as the lines, so that after reloading, new lines still do not
    // reuse the index of a line removed earlier.
    filer->writeInt32(m_nextLineIndex);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_landingGap);
    filer->writeDouble(m_doglegLength);
    filer->writeBool(m_dogleg);
    filer->writeBool(m_landing);
    filer->writeDouble(m_arrowSize);
    filer->writeDouble(m_scale);
    filer->writeBool(m_frameText);
    filer->writeHardPointerId(m_style);
    filer->writeDouble(m_textHeight);
    filer->writeHardPointerId(m_textStyle);
    // Files the colour as its index alone; the reader rebuilds it with setColorIndex.
    filer->writeUInt16(m_leaderLineColor.colorIndex());
    filer->writeHardPointerId(m_leaderLineTypeId);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_leaderType));
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_textAngleType));
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_textAlignmentType));
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_leftAttachment));
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_rightAttachment));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbMLeader::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt8 type = kMTextContent;
    filer->readUInt8(&type);
    // A byte above the last known content type becomes kNoneContent, so nothing is drawn as text
    // on the strength of an unknown value.
    m_contentType = type <= kToleranceContent ? static_cast<ContentType>(type) : kNoneContent;
    bool hasText = false;
    filer->readBool(&hasText);
    // The object may already hold a text when it is read into, for example when an earlier state
    // is restored. The pointer is cleared at once so that it does not dangle if no new text
    // follows.
    delete m_mtext;
    m_mtext = nullptr;
    if (hasText && filer->filerStatus() == Acad::eOk)
    {
        m_mtext = new AcDbMText();
        m_mtext->dwgInFields(filer);
    }
    m_lines.clear();
    int count = 0;
    DbGeometry::ReadFiledCount(filer, count);
    // The status is tested on each round, so a filer that fails partway ends the loop instead of
    // adding lines up to the full count.
    for (int i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        LeaderLine line;
        filer->readInt32(&line.index);
        DbGeometry::ReadPointList(filer, line.vertices);
        Adesk::UInt8 type = AcDbMLeaderStyle::kStraightLeader;
        filer->readUInt8(&type);
        line.type = FiledLeaderType(type);
        m_lines.push_back(line);
    }
    AcDbHardPointerId style;
    filer->readInt32(&m_nextLineIndex);
    filer->readVector3d(&m_normal);
    filer->readDouble(&m_landingGap);
    filer->readDouble(&m_doglegLength);
    filer->readBool(&m_dogleg);
    filer->readBool(&m_landing);
    filer->readDouble(&m_arrowSize);
    filer->readDouble(&m_scale);
    filer->readBool(&m_frameText);
    filer->readHardPointerId(&style);
    m_style = style;
    AcDbHardPointerId textStyle;
    AcDbHardPointerId linetype;
    // These locals start with usable defaults, and the bytes are range-checked further down before
    // they are cast to enums. The reads that follow keep the order of dwgOutFields.
    Adesk::UInt16 color = 256;
    Adesk::UInt8 leaderType = AcDbMLeaderStyle::kStraightLeader;
    Adesk::UInt8 angle = AcDbMLeaderStyle::kHorizontalAngle;
    Adesk::UInt8 alignment = AcDbMLeaderStyle::kLeftAlignment;
    Adesk::UInt8 left = AcDbMLeaderStyle::kAttachmentMiddle;
    Adesk::UInt8 right = AcDbMLeaderStyle::kAttachmentMiddle;
    filer->readDouble(&m_textHeight);
    filer->readHardPointerId(&textStyle);
    filer->readUInt16(&color);
    filer->readHardPointerId(&linetype);
    filer->readUInt8(&leaderType);
    filer->readUInt8(&angle);
    filer->readUInt8(&alignment);
    filer->readUInt8(&left);
    filer->readUInt8(&right);
    m_textStyle = textStyle;
    m_leaderLineTypeId = linetype;
    // Indexes above 256 are brought down to 256, the value the local starts with; 300, for
    // example, becomes 256.
    m_leaderLineColor.setColorIndex(color > 256 ? 256 : color);
    m_leaderType = FiledLeaderType(leaderType);
    m_textAngleType = angle <= AcDbMLeaderStyle::kAlwaysRightReadingAngle
                          ? static_cast<AcDbMLeaderStyle::TextAngleType>(angle)
                          : AcDbMLeaderStyle::kHorizontalAngle;
    m_textAlignmentType = alignment <= AcDbMLeaderStyle::kRightAlignment
                              ? static_cast<AcDbMLeaderStyle::TextAlignmentType>(alignment)
                              : AcDbMLeaderStyle::kLeftAlignment;
    m_leftAttachment = FiledAttachment(left);
    m_rightAttachment = FiledAttachment(right);
    // ArrowheadPoints, drawing and later transforms use this normal, so a zero-length one is
    // replaced by the Z axis.
    if (m_normal.isZeroLength())
        m_normal = AcGeVector3d::kZAxis;
    return filer->filerStatus();
}

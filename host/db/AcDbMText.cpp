// Single-line and multiline texts: properties, transforms, estimated extents, drawing and filing.
#include "db/AcDbMText.h"

#include "db/AcDbDwgFiler.h"
#include "db/DbGeometry.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

#include <cmath>
#include <cstring>

// Implements two text entities that share the helpers below for baseline direction, line splitting
// and transforms. The single-line text stores a rotation and derives its position from an
// alignment point when it is justified; the multiline text stores a direction vector and derives
// its rotation. No font is consulted: sizes are estimated from the character count, the text
// height and a fixed width share. The box from getBoundingPoints feeds both the extents and the
// drawing of the multiline text, so the two agree.
ACRX_CONS_DEFINE_MEMBERS(AcDbText, AcDbEntity, L"TEXT")
ACRX_CONS_DEFINE_MEMBERS(AcDbMText, AcDbEntity, L"MTEXT")

namespace
{
// Width of a character as a share of the text height, for the size estimates.
constexpr double kCharacterWidth = 0.6;

// Returns a new array that the caller owns and releases with delete[].
ACHAR* CopyText(const std::wstring& text)
{
    // One more element than the text has, for the terminating zero that wcscpy writes.
    auto* copy = new ACHAR[text.size() + 1];
    std::wcscpy(copy, text.c_str());
    return copy;
}

// The direction of the text's baseline for a rotation about the normal.
AcGeVector3d BaselineDirection(const AcGeVector3d& normal, double rotation)
{
    // The axes come from the normal alone, so equal normals give the same zero direction for the
    // rotation.
    AcGeVector3d x, y;
    DbGeometry::PlaneAxes(normal, x, y);
    return x * std::cos(rotation) + y * std::sin(rotation);
}

// The lines of an mtext's contents: "\P" and newlines break lines.
std::vector<std::wstring> Lines(const std::wstring& contents)
{
    // Starts with one empty line, so empty contents still count as one line. The text A\PB
    // followed by a newline gives three: "A", "B" and an empty last one.
    std::vector<std::wstring> lines(1);
    for (size_t i = 0; i < contents.size(); ++i)
    {
        // The bound check keeps a backslash at the very end from reading past the text; it is then
        // kept as an ordinary character. The P must be a capital.
        if (contents[i] == L'\n' ||
            (contents[i] == L'\\' && i + 1 < contents.size() && contents[i + 1] == L'P'))
        {
            // Steps over the backslash so that the loop's own increment passes the P; a newline is
            // a single character and needs no extra step.
            if (contents[i] == L'\\')
                ++i;
            lines.emplace_back();
            continue;
        }
        lines.back().push_back(contents[i]);
    }
    return lines;
}

// Carries a text's plane, baseline and height through a matrix. The callers admit uniformly scaled
// orthogonal matrices first, which is why one scale factor is enough for the height.
void TransformPlanar(const AcGeMatrix3d& xform, AcGeVector3d& normal, AcGeVector3d& direction, double& height)
{
    normal.transformBy(xform);
    normal.normalize();
    direction.transformBy(xform);
    const double length = direction.length();
    // The matrix may have scaled the direction, so it goes back to unit length; the test avoids
    // dividing by zero.
    if (length > 0.0)
        direction /= length;
    height *= xform.scale();
}
} // namespace

// --- single-line text -------------------------------------------------------------------------------------

AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height,
                   double rotation)
    : m_position(position), m_alignment(position), m_text(text ? text : L""),
      m_height(height > 0.0 ? height : 1.0), m_rotation(rotation), m_style(style)
{
}

AcGePoint3d AcDbText::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    // On a justified text this holds until the next Justify, which works the position out again
    // from the alignment point.
    m_position = position;
    return Acad::eOk;
}

AcGePoint3d AcDbText::alignmentPoint() const
{
    assertReadEnabled();
    return m_alignment;
}

Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_alignment = point;
    // Moves the insertion position along with the new point, unless the text is left and baseline
    // justified.
    Justify();
    return Acad::eOk;
}

AcDb::TextHorzMode AcDbText::horizontalMode() const
{
    assertReadEnabled();
    return m_horizontalMode;
}

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode)
{
    assertWriteEnabled();
    m_horizontalMode = mode;
    Justify();
    return Acad::eOk;
}

AcDb::TextVertMode AcDbText::verticalMode() const
{
    assertReadEnabled();
    return m_verticalMode;
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode)
{
    assertWriteEnabled();
    m_verticalMode = mode;
    Justify();
    return Acad::eOk;
}

// Works out the insertion position from the alignment point and the estimated text size. Five
// characters at height 2 and width factor 1 are 0.6 * 2 * 5 = 6 long. Right and top justified at
// (10,10), with the baseline along x, the text is placed 6 back and 2 down, at (4,8).
void AcDbText::Justify()
{
    // Left and baseline text is placed by its position itself, so the alignment point must not
    // override it.
    if (m_horizontalMode == AcDb::kTextLeft && m_verticalMode == AcDb::kTextBase)
        return;
    const double length = kCharacterWidth * m_height * m_widthFactor * static_cast<double>(m_text.size());
    double along = 0.0;
    // Centre and middle both go back half the length, 3 in the example above.
    if (m_horizontalMode == AcDb::kTextCenter || m_horizontalMode == AcDb::kTextMid)
        along = -0.5 * length;
    else if (m_horizontalMode == AcDb::kTextRight)
        along = -length;
    double up = 0.0;
    // The horizontal mode kTextMid centres the height as well, whatever the vertical mode says.
    if (m_verticalMode == AcDb::kTextVertMid || m_horizontalMode == AcDb::kTextMid)
        up = -0.5 * m_height;
    else if (m_verticalMode == AcDb::kTextTop)
        up = -m_height;
    const AcGeVector3d baseline = BaselineDirection(m_normal, m_rotation);
    // Normal cross baseline points up from the baseline within the text's plane, so the offsets
    // follow a rotated or tilted text.
    m_position = m_alignment + baseline * along + m_normal.crossProduct(baseline) * up;
}

ACHAR* AcDbText::textString() const
{
    assertReadEnabled();
    // A copy for the caller to release; textStringConst avoids the copy.
    return CopyText(m_text);
}

const ACHAR* AcDbText::textStringConst() const
{
    assertReadEnabled();
    // Points into the entity's own string and holds until the text changes.
    return m_text.c_str();
}

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text)
{
    assertWriteEnabled();
    m_text = text ? text : L"";
    // The estimated length depends on the number of characters, so a justified text has to be
    // placed again.
    Justify();
    return Acad::eOk;
}

double AcDbText::height() const
{
    assertReadEnabled();
    return m_height;
}

Acad::ErrorStatus AcDbText::setHeight(double height)
{
    // Written as a negation so that a NaN is refused along with zero and negative heights.
    if (!(height > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_height = height;
    Justify();
    return Acad::eOk;
}

double AcDbText::rotation() const
{
    assertReadEnabled();
    return m_rotation;
}

Acad::ErrorStatus AcDbText::setRotation(double rotation)
{
    assertWriteEnabled();
    m_rotation = rotation;
    return Acad::eOk;
}

double AcDbText::widthFactor() const
{
    assertReadEnabled();
    return m_widthFactor;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double factor)
{
    // Refuses zero, negative and NaN factors, before write access is asserted.
    if (!(factor > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_widthFactor = factor;
    return Acad::eOk;
}

double AcDbText::oblique() const
{
    assertReadEnabled();
    return m_oblique;
}

Acad::ErrorStatus AcDbText::setOblique(double angle)
{
    assertWriteEnabled();
    m_oblique = angle;
    return Acad::eOk;
}

AcGeVector3d AcDbText::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Kept at unit length because the cross products with the baseline must give unit vectors for
    // the height offsets.
    m_normal = normal.normal();
    return Acad::eOk;
}

AcDbObjectId AcDbText::textStyle() const
{
    assertReadEnabled();
    return m_style;
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style)
{
    assertWriteEnabled();
    m_style = style;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subTransformBy(const AcGeMatrix3d& xform)
{
    // One height and one rotation cannot express a shear or unequal scales, so such a matrix is
    // refused with the text unchanged.
    if (!xform.isUniScaledOrtho())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    // Taken before the normal changes, since the rotation has meaning only against the axes of the
    // former normal.
    AcGeVector3d direction = BaselineDirection(m_normal, m_rotation);
    m_position.transformBy(xform);
    // Both points move together, so the justification offset is carried along and Justify is not
    // needed.
    m_alignment.transformBy(xform);
    TransformPlanar(xform, m_normal, direction, m_height);
    AcGeVector3d x, y;
    DbGeometry::PlaneAxes(m_normal, x, y);
    // Measures the moved baseline against the axes of the new normal. A baseline that now runs
    // along y has components 0 and 1, and atan2(1, 0) gives a quarter turn.
    m_rotation = std::atan2(direction.dotProduct(y), direction.dotProduct(x));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const AcGeVector3d along = BaselineDirection(m_normal, m_rotation);
    const AcGeVector3d up = m_normal.crossProduct(along);
    // The same estimate as in Justify; the two must change together or justified text would no
    // longer fit its extents.
    const double length = kCharacterWidth * m_height * m_widthFactor * static_cast<double>(m_text.size());
    extents = AcDbExtents();
    extents.addPoint(m_position);
    // The four corners of the estimated rectangle, measured from the position along the baseline
    // and up from it.
    extents.addPoint(m_position + along * length);
    extents.addPoint(m_position + up * m_height);
    extents.addPoint(m_position + along * length + up * m_height);
    return Acad::eOk;
}

Adesk::Boolean AcDbText::subWorldDraw(AcGiWorldDraw* wd)
{
    // Without a drawing context nothing is drawn, and the result is the same.
    if (wd != nullptr)
        wd->geometry().text(m_position, m_normal, BaselineDirection(m_normal, m_rotation), m_height,
                            m_widthFactor, m_oblique, m_text.c_str());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The position and the alignment point are both filed, so reading restores the placement
    // without estimating it again.
    filer->writePoint3d(m_position);
    filer->writePoint3d(m_alignment);
    filer->writeString(m_text.c_str());
    filer->writeDouble(m_height);
    filer->writeDouble(m_rotation);
    filer->writeDouble(m_widthFactor);
    filer->writeDouble(m_oblique);
    filer->writeVector3d(m_normal);
    filer->writeHardPointerId(m_style);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The text and the style id are read through locals of the filer's types and then stored in
    // the members.
    AcString text;
    AcDbHardPointerId style;
    filer->readPoint3d(&m_position);
    filer->readPoint3d(&m_alignment);
    filer->readString(text);
    filer->readDouble(&m_height);
    filer->readDouble(&m_rotation);
    filer->readDouble(&m_widthFactor);
    filer->readDouble(&m_oblique);
    filer->readVector3d(&m_normal);
    filer->readHardPointerId(&style);
    m_text = text.str();
    m_style = style;
    // A zero normal would give no plane for the baseline, so it becomes the z axis.
    if (m_normal.isZeroLength())
        m_normal = AcGeVector3d::kZAxis;
    return filer->filerStatus();
}

// --- multiline text ---------------------------------------------------------------------------------------

AcGePoint3d AcDbMText::location() const
{
    assertReadEnabled();
    return m_location;
}

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& location)
{
    assertWriteEnabled();
    m_location = location;
    return Acad::eOk;
}

AcGeVector3d AcDbMText::normal() const
{
    assertReadEnabled();
    return m_normal;
}

// A new normal brings the direction into the new plane (the direction's rotation is kept).
Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Has to come before the normal is replaced, because rotation() measures the direction against
    // the axes of the current normal.
    const double angle = rotation();
    m_normal = normal.normal();
    m_direction = BaselineDirection(m_normal, angle);
    return Acad::eOk;
}

AcGeVector3d AcDbMText::direction() const
{
    assertReadEnabled();
    return m_direction;
}

Acad::ErrorStatus AcDbMText::setDirection(const AcGeVector3d& direction)
{
    AcGeVector3d inPlane;
    // Fails when no direction in the text's plane can be had from the argument. On success the
    // in-plane vector is stored, not the caller's, which keeps the direction usable with the
    // normal.
    if (!DbGeometry::DirectionInPlane(m_normal, direction, inPlane))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_direction = inPlane;
    return Acad::eOk;
}

// There is no stored angle: it is measured from the direction against the plane axes of the
// normal, the reverse of what setRotation does.
double AcDbMText::rotation() const
{
    assertReadEnabled();
    AcGeVector3d x, y;
    DbGeometry::PlaneAxes(m_normal, x, y);
    return DbGeometry::NormalizeAngle(std::atan2(m_direction.dotProduct(y), m_direction.dotProduct(x)));
}

Acad::ErrorStatus AcDbMText::setRotation(double rotation)
{
    assertWriteEnabled();
    m_direction = BaselineDirection(m_normal, rotation);
    return Acad::eOk;
}

double AcDbMText::width() const
{
    assertReadEnabled();
    return m_width;
}

Acad::ErrorStatus AcDbMText::setWidth(double width)
{
    // Zero is allowed and means that no box width is set; negative and NaN widths are refused.
    if (!(width >= 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_width = width;
    return Acad::eOk;
}

double AcDbMText::textHeight() const
{
    assertReadEnabled();
    return m_textHeight;
}

Acad::ErrorStatus AcDbMText::setTextHeight(double height)
{
    // Refuses NaN too, since the comparison with it is false.
    if (!(height > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_textHeight = height;
    return Acad::eOk;
}

AcDbMText::AttachmentPoint AcDbMText::attachment() const
{
    assertReadEnabled();
    return m_attachment;
}

Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint attachment)
{
    // getBoundingPoints derives the row and column from this number, so a value outside the range
    // would put the box in the wrong place.
    if (attachment < kTopLeft || attachment > kBottomRight)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_attachment = attachment;
    return Acad::eOk;
}

ACHAR* AcDbMText::contents() const
{
    assertReadEnabled();
    // A new array that the caller must release.
    return CopyText(m_contents);
}

Acad::ErrorStatus AcDbMText::setContents(const ACHAR* text)
{
    assertWriteEnabled();
    m_contents = text ? text : L"";
    return Acad::eOk;
}

AcDbObjectId AcDbMText::textStyle() const
{
    assertReadEnabled();
    return m_style;
}

Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId style)
{
    assertWriteEnabled();
    m_style = style;
    return Acad::eOk;
}

// Lines are spaced at 5/3 of the text height, as the platform's default line spacing.
AcDb::LineSpacingStyle AcDbMText::lineSpacingStyle() const
{
    assertReadEnabled();
    return m_lineSpacingStyle;
}

Acad::ErrorStatus AcDbMText::setLineSpacingStyle(AcDb::LineSpacingStyle style)
{
    if (style != AcDb::kAtLeast && style != AcDb::kExactly)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_lineSpacingStyle = style;
    return Acad::eOk;
}

double AcDbMText::actualHeight() const
{
    assertReadEnabled();
    const auto lines = static_cast<double>(Lines(m_contents).size());
    // One text height for the first line and 5/3 of it for each further one: three lines at height
    // 3 give 3 * (1 + 10/3) = 13. Lines() returns at least one line, so empty contents are still
    // one text height tall.
    return m_textHeight * (1.0 + (lines - 1.0) * 5.0 / 3.0);
}

double AcDbMText::actualWidth() const
{
    assertReadEnabled();
    size_t longest = 0;
    for (const std::wstring& line : Lines(m_contents))
        longest = std::max(longest, line.size());
    // Ten characters in the longest line at height 2 give 0.6 * 2 * 10 = 12. Empty contents give
    // 0.
    return kCharacterWidth * m_textHeight * static_cast<double>(longest);
}

Acad::ErrorStatus AcDbMText::getBoundingPoints(AcGePoint3dArray& points) const
{
    assertReadEnabled();
    // A set width wins; a width of 0 falls back to the estimate from the longest line.
    const double w = m_width > 0.0 ? m_width : actualWidth();
    const double h = actualHeight();
    const AcGeVector3d up = m_normal.crossProduct(m_direction);
    const int column = (m_attachment - 1) % 3; // 0 left, 1 centre, 2 right
    const int row = (m_attachment - 1) / 3;    // 0 top, 1 middle, 2 bottom
    // Steps from the attachment point to the top left corner by half widths and half heights.
    // Attachment number 5 gives column 1 and row 1, so a box of 12 by 6 starts 6 back and 3 up
    // from the location.
    const AcGePoint3d topLeft = m_location - m_direction * (w * column / 2.0) + up * (h * row / 2.0);
    // Earlier contents of the caller's array are dropped, so the corners are at indexes 0 to 3.
    points.setLogicalLength(0);
    // The order is top left, top right, bottom left, bottom right, which is not a walk around the
    // outline. subWorldDraw relies on the top left being first.
    points.append(topLeft);
    points.append(topLeft + m_direction * w);
    points.append(topLeft - up * h);
    points.append(topLeft + m_direction * w - up * h);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subTransformBy(const AcGeMatrix3d& xform)
{
    // As for single-line text, a matrix that would shear or stretch unevenly cannot be expressed
    // by one height and one width.
    if (!xform.isUniScaledOrtho())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    m_location.transformBy(xform);
    TransformPlanar(xform, m_normal, m_direction, m_textHeight);
    // The box width is a length like the text height and scales with it; 0 stays 0 and keeps its
    // meaning.
    m_width *= xform.scale();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subGetGeomExtents(AcDbExtents& extents) const
{
    AcGePoint3dArray corners;
    getBoundingPoints(corners);
    extents = AcDbExtents();
    // All four corners are needed because a rotated box can reach its limits at any of them.
    for (int i = 0; i < corners.length(); ++i)
        extents.addPoint(corners[i]);
    return Acad::eOk;
}

// One text call per line, from the top of the box down.
Adesk::Boolean AcDbMText::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr)
        return Adesk::kTrue;
    AcGePoint3dArray corners;
    getBoundingPoints(corners);
    const AcGeVector3d up = m_normal.crossProduct(m_direction);
    // Text is drawn from its baseline, so the first line starts one text height under the top
    // edge.
    AcGePoint3d baseline = corners[0] - up * m_textHeight;
    for (const std::wstring& line : Lines(m_contents))
    {
        wd->geometry().text(baseline, m_normal, m_direction, m_textHeight, 1.0, 0.0, line.c_str());
        // The same 5/3 step as in actualHeight. At height 3 the baselines lie 3, 8 and 13 below
        // the top, and 13 is the height computed for three lines.
        baseline -= up * (m_textHeight * 5.0 / 3.0);
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbMText::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                              AcDbIntArray&) const
{
    assertReadEnabled();
    // The location is the single grip, added behind whatever the array already holds.
    gripPoints.append(m_location);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    for (int i = 0; i < indices.length(); ++i)
    {
        // The one valid index is 0. The whole list is checked before anything moves, so a bad
        // index leaves the text where it was.
        if (indices[i] != 0)
            return Acad::eInvalidIndex;
    }
    assertWriteEnabled();
    // The offset is applied once, even if index 0 is listed twice; an empty list moves nothing.
    if (!indices.isEmpty())
        m_location += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // dwgInFields must follow this order field by field, with the spacing style last.
    filer->writePoint3d(m_location);
    filer->writeVector3d(m_normal);
    filer->writeVector3d(m_direction);
    filer->writeDouble(m_width);
    filer->writeDouble(m_textHeight);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_attachment));
    filer->writeString(m_contents.c_str());
    filer->writeHardPointerId(m_style);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_lineSpacingStyle));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Read as a plain byte, since the filed number may match no attachment point; it is checked
    // before the conversion.
    Adesk::UInt8 attachment = kTopLeft;
    AcString contents;
    AcDbHardPointerId style;
    filer->readPoint3d(&m_location);
    filer->readVector3d(&m_normal);
    filer->readVector3d(&m_direction);
    filer->readDouble(&m_width);
    filer->readDouble(&m_textHeight);
    filer->readUInt8(&attachment);
    filer->readString(contents);
    filer->readHardPointerId(&style);
    Adesk::UInt8 spacing = AcDb::kAtLeast;
    filer->readUInt8(&spacing);
    // Any value other than kExactly is read as kAtLeast.
    m_lineSpacingStyle = spacing == AcDb::kExactly ? AcDb::kExactly : AcDb::kAtLeast;
    // An attachment outside the range becomes kTopLeft, which keeps the rule that setAttachment
    // enforces.
    m_attachment = (attachment >= kTopLeft && attachment <= kBottomRight)
                       ? static_cast<AttachmentPoint>(attachment)
                       : kTopLeft;
    m_contents = contents.str();
    m_style = style;
    if (m_normal.isZeroLength())
        m_normal = AcGeVector3d::kZAxis;
    // A zero direction would collapse the box to a line and leave the rotation undefined, so the x
    // axis takes its place.
    if (m_direction.isZeroLength())
        m_direction = AcGeVector3d::kXAxis;
    return filer->filerStatus();
}

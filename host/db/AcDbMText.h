// AcDbText (one line of text at a position) and AcDbMText (multiline text in a box of a given width, placed
// by its attachment point). Both keep their text, height, rotation and text style; the stand-in does not
// lay out characters, so measured sizes are estimates from the height (0.6 height per character).
#pragma once

#include "db/AcDbEntity.h"
#include "rx/AcString.h"

#include <string>

namespace AcDb
{
// Justification of a single-line text along its baseline and across it.
enum TextHorzMode
{
    kTextLeft = 0,
    kTextCenter = 1,
    kTextRight = 2,
    kTextAlign = 3,
    kTextMid = 4,
    kTextFit = 5,
};

enum TextVertMode
{
    kTextBase = 0,
    kTextBottom = 1,
    kTextVertMid = 2,
    kTextTop = 3,
};

// How a multiline text spaces its lines (filed values).
enum LineSpacingStyle
{
    kAtLeast = 1,
    kExactly = 2,
};
} // namespace AcDb

class AcDbText : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbText);

    AcDbText() = default;
    AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
             double height = 0.0, double rotation = 0.0);

    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGePoint3d alignmentPoint() const;
    Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& point);
    // Justification: any mode but left and baseline places the text by its alignment point, and the
    // position follows from it at once (from the estimated width). Only the position is filed, so a text
    // read back draws where it was drawn and reads as left and baseline justified.
    AcDb::TextHorzMode horizontalMode() const;
    Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
    AcDb::TextVertMode verticalMode() const;
    Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
    // A new[] copy, freed by the caller with delete[].
    ACHAR* textString() const;
    const ACHAR* textStringConst() const;
    Acad::ErrorStatus setTextString(const ACHAR* text);
    double height() const;
    Acad::ErrorStatus setHeight(double height);
    double rotation() const;
    Acad::ErrorStatus setRotation(double rotation);
    double widthFactor() const;
    Acad::ErrorStatus setWidthFactor(double factor);
    double oblique() const;
    Acad::ErrorStatus setOblique(double angle);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    // Puts the position where the justification and the alignment point say.
    void Justify();

    AcGePoint3d m_position;
    AcGePoint3d m_alignment;
    AcDb::TextHorzMode m_horizontalMode = AcDb::kTextLeft;
    AcDb::TextVertMode m_verticalMode = AcDb::kTextBase;
    std::wstring m_text;
    double m_height = 1.0;
    double m_rotation = 0.0;
    double m_widthFactor = 1.0;
    double m_oblique = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcDbObjectId m_style;
};

class AcDbMText : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbMText);

    // Where the location lies on the text's box (filed values).
    enum AttachmentPoint
    {
        kTopLeft = 1,
        kTopCenter = 2,
        kTopRight = 3,
        kMiddleLeft = 4,
        kMiddleCenter = 5,
        kMiddleRight = 6,
        kBottomLeft = 7,
        kBottomCenter = 8,
        kBottomRight = 9,
    };

    AcDbMText() = default;

    AcGePoint3d location() const;
    Acad::ErrorStatus setLocation(const AcGePoint3d& location);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    AcGeVector3d direction() const;
    Acad::ErrorStatus setDirection(const AcGeVector3d& direction);
    double rotation() const;
    Acad::ErrorStatus setRotation(double rotation);
    double width() const;
    Acad::ErrorStatus setWidth(double width);
    double textHeight() const;
    Acad::ErrorStatus setTextHeight(double height);
    AttachmentPoint attachment() const;
    Acad::ErrorStatus setAttachment(AttachmentPoint attachment);
    // The contents with their formatting codes; a new[] copy freed by the caller with delete[].
    ACHAR* contents() const;
    AcString contentsRTF() const { return AcString(m_contents); }
    Acad::ErrorStatus setContents(const ACHAR* text);
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);
    AcDb::LineSpacingStyle lineSpacingStyle() const;
    Acad::ErrorStatus setLineSpacingStyle(AcDb::LineSpacingStyle style);
    // Estimated size of the laid-out text (see the file comment).
    double actualHeight() const;
    double actualWidth() const;
    // The four corners of the box: top left, top right, bottom left, bottom right.
    Acad::ErrorStatus getBoundingPoints(AcGePoint3dArray& points) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // One grip, the location; moving it moves the text.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    AcGePoint3d m_location;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcGeVector3d m_direction = AcGeVector3d::kXAxis;
    double m_width = 0.0;
    double m_textHeight = 1.0;
    AttachmentPoint m_attachment = kTopLeft;
    std::wstring m_contents;
    AcDbObjectId m_style;
    AcDb::LineSpacingStyle m_lineSpacingStyle = AcDb::kAtLeast;
};

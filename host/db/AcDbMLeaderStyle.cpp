// Multileader styles: their properties and filing.
#include "db/AcDbMLeaderStyle.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxClass.h"

// Holds the properties of a multileader style behind checked getters and setters, and files them.
// Plain properties share one macro; colours, ids, names and the two text attachments have methods
// written out. A setter asserts write access before it changes a field. Filing writes the base
// class part and then the fields in a fixed order, and reading turns filed numbers back into
// enumeration values and colour indexes that are in range.
ACRX_CONS_DEFINE_MEMBERS(AcDbMLeaderStyle, AcDbObject, L"MLEADERSTYLE")

namespace
{
// A filed enumeration value outside its range falls back to the given default.
template <class Enum> Enum FiledEnum(Adesk::UInt8 value, Enum last, Enum fallback)
{
    // The value is unsigned and the enumerations start at 0 without gaps, so the upper bound is
    // the whole test. A filed leader type of 7 exceeds kSplineLeader (2) and becomes the fallback
    // kStraightLeader, while 2 itself is accepted.
    return value <= static_cast<Adesk::UInt8>(last) ? static_cast<Enum>(value) : fallback;
}
} // namespace

const ACHAR* AcDbMLeaderStyle::getName() const
{
    assertReadEnabled();
    // Points into the style's own string, so it holds until setName or dwgInFields replaces the
    // name; the other overload hands out a separate string.
    return m_name.c_str();
}

Acad::ErrorStatus AcDbMLeaderStyle::getName(AcString& name) const
{
    assertReadEnabled();
    name = AcString(m_name);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMLeaderStyle::setName(const ACHAR* name)
{
    // Null is refused, not taken as an empty name, and the former name stays.
    if (name == nullptr)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_name = name;
    return Acad::eOk;
}

// Expands to a getter and setter pair for one member. The setter stores the value as given,
// without a range check, so a property that needs one has to be written out by hand, as
// setTextAttachmentType is.
#define DVX_MLEADERSTYLE_PROPERTY(GET, SET, TYPE, MEMBER)                                                    \
    TYPE AcDbMLeaderStyle::GET() const                                                                       \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return MEMBER;                                                                                       \
    }                                                                                                        \
    Acad::ErrorStatus AcDbMLeaderStyle::SET(TYPE value)                                                      \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        MEMBER = value;                                                                                      \
        return Acad::eOk;                                                                                    \
    }

// The type is spelled with its class because it also stands as the getter's return type, where the
// class scope is not yet open.
DVX_MLEADERSTYLE_PROPERTY(leaderLineType, setLeaderLineType, AcDbMLeaderStyle::LeaderType, m_leaderLineType)
DVX_MLEADERSTYLE_PROPERTY(arrowSize, setArrowSize, double, m_arrowSize)
DVX_MLEADERSTYLE_PROPERTY(breakSize, setBreakSize, double, m_breakSize)
DVX_MLEADERSTYLE_PROPERTY(doglegLength, setDoglegLength, double, m_doglegLength)
DVX_MLEADERSTYLE_PROPERTY(landingGap, setLandingGap, double, m_landingGap)
DVX_MLEADERSTYLE_PROPERTY(textHeight, setTextHeight, double, m_textHeight)
DVX_MLEADERSTYLE_PROPERTY(scale, setScale, double, m_scale)
DVX_MLEADERSTYLE_PROPERTY(annotative, setAnnotative, bool, m_annotative)
DVX_MLEADERSTYLE_PROPERTY(textAngleType, setTextAngleType, AcDbMLeaderStyle::TextAngleType, m_textAngleType)
DVX_MLEADERSTYLE_PROPERTY(textAlignmentType, setTextAlignmentType, AcDbMLeaderStyle::TextAlignmentType,
                          m_textAlignmentType)
#undef DVX_MLEADERSTYLE_PROPERTY

AcCmColor AcDbMLeaderStyle::leaderLineColor() const
{
    assertReadEnabled();
    return m_leaderLineColor;
}

Acad::ErrorStatus AcDbMLeaderStyle::setLeaderLineColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_leaderLineColor = color;
    return Acad::eOk;
}

AcCmColor AcDbMLeaderStyle::textColor() const
{
    assertReadEnabled();
    return m_textColor;
}

Acad::ErrorStatus AcDbMLeaderStyle::setTextColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_textColor = color;
    return Acad::eOk;
}

AcDbObjectId AcDbMLeaderStyle::leaderLineTypeId() const
{
    assertReadEnabled();
    return m_leaderLineTypeId;
}

Acad::ErrorStatus AcDbMLeaderStyle::setLeaderLineTypeId(const AcDbObjectId& linetypeId)
{
    assertWriteEnabled();
    m_leaderLineTypeId = linetypeId;
    return Acad::eOk;
}

AcDbObjectId AcDbMLeaderStyle::textStyleId() const
{
    assertReadEnabled();
    return m_textStyleId;
}

Acad::ErrorStatus AcDbMLeaderStyle::setTextStyleId(const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    m_textStyleId = styleId;
    return Acad::eOk;
}

AcDbMLeaderStyle::TextAttachmentType AcDbMLeaderStyle::textAttachmentType(LeaderDirectionType direction) const
{
    assertReadEnabled();
    // Any direction other than kRightLeader reads the left attachment, so kTopLeader gives the
    // same answer as kLeftLeader.
    return direction == kRightLeader ? m_rightAttachment : m_leftAttachment;
}

Acad::ErrorStatus AcDbMLeaderStyle::setTextAttachmentType(TextAttachmentType type,
                                                          LeaderDirectionType direction)
{
    // Stricter than the getter: two sides are stored, so a top, bottom or unknown direction is
    // refused instead of changing the left side.
    if (direction != kLeftLeader && direction != kRightLeader)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    (direction == kRightLeader ? m_rightAttachment : m_leftAttachment) = type;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMLeaderStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // From here the order is the file layout. dwgInFields must read the same fields with the same
    // widths, or everything after the first difference is misread.
    filer->writeString(m_name.c_str());
    // A colour is filed as its index alone.
    filer->writeUInt16(m_leaderLineColor.colorIndex());
    filer->writeHardPointerId(m_leaderLineTypeId);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_leaderLineType));
    filer->writeHardPointerId(m_textStyleId);
    filer->writeUInt16(m_textColor.colorIndex());
    // The six sizes go out in this sequence, and the list of pointers in dwgInFields has to match
    // it.
    for (double value : {m_arrowSize, m_breakSize, m_doglegLength, m_landingGap, m_textHeight, m_scale})
        filer->writeDouble(value);
    filer->writeBool(m_annotative);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_textAngleType));
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_textAlignmentType));
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_leftAttachment));
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_rightAttachment));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbMLeaderStyle::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcString name;
    Adesk::UInt16 lineColor = 0;
    Adesk::UInt16 textColor = 0;
    AcDbHardPointerId linetype;
    AcDbHardPointerId textStyle;
    // The enumeration values are read as raw bytes into locals, because a byte from the file may
    // match no enumerator; FiledEnum settles that below.
    Adesk::UInt8 leaderType = kStraightLeader;
    Adesk::UInt8 angle = kHorizontalAngle;
    Adesk::UInt8 alignment = kLeftAlignment;
    Adesk::UInt8 left = kAttachmentMiddle;
    Adesk::UInt8 right = kAttachmentMiddle;
    filer->readString(name);
    filer->readUInt16(&lineColor);
    filer->readHardPointerId(&linetype);
    filer->readUInt8(&leaderType);
    filer->readHardPointerId(&textStyle);
    filer->readUInt16(&textColor);
    // The same six sizes, in the order of the writing loop, read straight into the members.
    for (double* value :
         {&m_arrowSize, &m_breakSize, &m_doglegLength, &m_landingGap, &m_textHeight, &m_scale})
        filer->readDouble(value);
    filer->readBool(&m_annotative);
    filer->readUInt8(&angle);
    filer->readUInt8(&alignment);
    filer->readUInt8(&left);
    filer->readUInt8(&right);
    // Checked before the locals are stored, so after a failed read the name, colours, ids and
    // enumeration values are still the former ones.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_name = name.str();
    // An index above 256 is capped, so 300 becomes 256 while 7 stays 7.
    m_leaderLineColor.setColorIndex(lineColor > 256 ? 256 : lineColor);
    m_textColor.setColorIndex(textColor > 256 ? 256 : textColor);
    m_leaderLineTypeId = linetype;
    m_textStyleId = textStyle;
    // The fallbacks here and below equal the member defaults in the class, so an unknown byte
    // gives the same setting as a new style.
    m_leaderLineType = FiledEnum(leaderType, kSplineLeader, kStraightLeader);
    m_textAngleType = FiledEnum(angle, kAlwaysRightReadingAngle, kHorizontalAngle);
    m_textAlignmentType = FiledEnum(alignment, kRightAlignment, kLeftAlignment);
    // The two sides are checked separately; a bad byte for one does not disturb the other.
    m_leftAttachment = FiledEnum(left, kAttachmentAllLine, kAttachmentMiddle);
    m_rightAttachment = FiledEnum(right, kAttachmentAllLine, kAttachmentMiddle);
    return Acad::eOk;
}

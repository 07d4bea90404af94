// AcDbMLeaderStyle: the named defaults of multileaders (leader line, arrow, dogleg, landing, text), kept in
// the drawing's multileader style dictionary (the named-objects entry "ACAD_MLEADERSTYLE").
#pragma once

#include "db/AcCmColor.h"
#include "db/AcDbObject.h"
#include "rx/AcString.h"

#include <string>

// The named-objects entry of the multileader style dictionary.
#define ACAD_MLEADERSTYLE_DICTIONARY L"ACAD_MLEADERSTYLE"

// A database object that carries a full set of multileader settings, each with a getter and a
// setter, and files them as one record. The enumerators have explicit numbers because those
// numbers are written to the drawing as single bytes. Renumbering one would change the meaning of
// drawings already saved, and adding one at the end means raising the upper bound used in
// dwgInFields. Text attachment is held twice, for left and right leaders, and the direction
// argument picks the side.
class AcDbMLeaderStyle : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbMLeaderStyle);

    // Filed values.
    enum LeaderType
    {
        kInVisibleLeader = 0,
        kStraightLeader = 1,
        kSplineLeader = 2,
    };
    // Reading accepts values up to kAttachmentAllLine, the last one, and replaces higher ones with
    // kAttachmentMiddle.
    enum TextAttachmentType
    {
        kAttachmentTopOfTop = 0,
        kAttachmentMiddleOfTop = 1,
        kAttachmentMiddle = 2,
        kAttachmentMiddleOfBottom = 3,
        kAttachmentBottomOfBottom = 4,
        kAttachmentBottomLine = 5,
        kAttachmentBottomOfTopLine = 6,
        kAttachmentBottomOfTop = 7,
        kAttachmentAllLine = 8,
    };
    // Used as a selector and not filed. setTextAttachmentType takes kLeftLeader and kRightLeader
    // and refuses the others.
    enum LeaderDirectionType
    {
        kUnknownLeader = 0,
        kLeftLeader = 1,
        kRightLeader = 2,
        kTopLeader = 3,
        kBottomLeader = 4,
    };
    // A filed value above kAlwaysRightReadingAngle is read as kHorizontalAngle.
    enum TextAngleType
    {
        kInsertAngle = 0,
        kHorizontalAngle = 1,
        kAlwaysRightReadingAngle = 2,
    };
    // A filed value above kRightAlignment is read as kLeftAlignment.
    enum TextAlignmentType
    {
        kLeftAlignment = 0,
        kCenterAlignment = 1,
        kRightAlignment = 2,
    };

    AcDbMLeaderStyle() = default;

    // The returned pointer belongs to the style; use the overload below to keep the name beyond
    // the next change.
    const ACHAR* getName() const;
    Acad::ErrorStatus getName(AcString& name) const;
    Acad::ErrorStatus setName(const ACHAR* name);

    AcCmColor leaderLineColor() const;
    Acad::ErrorStatus setLeaderLineColor(const AcCmColor& color);
    AcDbObjectId leaderLineTypeId() const;
    Acad::ErrorStatus setLeaderLineTypeId(const AcDbObjectId& linetypeId);
    LeaderType leaderLineType() const;
    Acad::ErrorStatus setLeaderLineType(LeaderType type);
    AcDbObjectId textStyleId() const;
    Acad::ErrorStatus setTextStyleId(const AcDbObjectId& styleId);
    AcCmColor textColor() const;
    Acad::ErrorStatus setTextColor(const AcCmColor& color);
    double arrowSize() const;
    Acad::ErrorStatus setArrowSize(double size);
    double breakSize() const;
    Acad::ErrorStatus setBreakSize(double size);
    double doglegLength() const;
    Acad::ErrorStatus setDoglegLength(double length);
    double landingGap() const;
    Acad::ErrorStatus setLandingGap(double gap);
    double textHeight() const;
    Acad::ErrorStatus setTextHeight(double height);
    double scale() const;
    Acad::ErrorStatus setScale(double scale);
    bool annotative() const;
    Acad::ErrorStatus setAnnotative(bool annotative);
    TextAngleType textAngleType() const;
    Acad::ErrorStatus setTextAngleType(TextAngleType type);
    TextAlignmentType textAlignmentType() const;
    Acad::ErrorStatus setTextAlignmentType(TextAlignmentType type);
    // The attachment of the text to a leader coming from the left (kLeftLeader) or the right (kRightLeader).
    TextAttachmentType textAttachmentType(LeaderDirectionType direction = kLeftLeader) const;
    // Without a direction this changes the left side alone, so setting both sides takes two calls.
    Acad::ErrorStatus setTextAttachmentType(TextAttachmentType type,
                                            LeaderDirectionType direction = kLeftLeader);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::wstring m_name;
    AcCmColor m_leaderLineColor;
    AcDbObjectId m_leaderLineTypeId;
    // The defaults from here on are what a new style has until a setter or dwgInFields replaces
    // them.
    LeaderType m_leaderLineType = kStraightLeader;
    AcDbObjectId m_textStyleId;
    AcCmColor m_textColor;
    double m_arrowSize = 0.18;
    double m_breakSize = 0.125;
    double m_doglegLength = 0.36;
    double m_landingGap = 0.09;
    double m_textHeight = 0.18;
    double m_scale = 1.0;
    bool m_annotative = false;
    TextAngleType m_textAngleType = kHorizontalAngle;
    TextAlignmentType m_textAlignmentType = kLeftAlignment;
    // Independent of the right side; neither setter call nor reading copies one to the other.
    TextAttachmentType m_leftAttachment = kAttachmentMiddle;
    TextAttachmentType m_rightAttachment = kAttachmentMiddle;
};

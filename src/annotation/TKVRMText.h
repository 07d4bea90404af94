// TKVRMText: the multiline-text annotation of a part: a text computed from the part, optionally framed, with
// a leader from a stored point or an up/down mark, or a room tag. The product sets its public members.
// Implemented in TKVRMText.cpp (filing, notifications, grips, snaps) and TKVRMTextDraw.cpp (drawing).
#pragma once

#include "db/AcDbMText.h"
#include "frame/ClassRegistration.h"
#include "mfc/CString.h"

class AcGiWorldDraw;

class TKVRMText : public AcDbMText
{
public:
    TKVR_DECLARE_MEMBERS(TKVRMText);

    // Filing version of the class.
    static const Adesk::UInt16 m_ui16Version;

    // Kinds (filed as UInt8): a plain text, a text with a leader from m_ptLeader, a room tag whose room
    // number the drawing's data keeps.
    static constexpr int kPlainText = 0;
    static constexpr int kLeaderText = 1;
    static constexpr int kRoomTag = 2;
    // Frames (filed as UInt8).
    static constexpr int kNoFrame = 0;
    static constexpr int kCircleFrame = 1;
    static constexpr int kEllipseFrame = 2;
    static constexpr int kRectangleFrame = 3;
    static constexpr int kCutCornerBoxFrame = 4;
    static constexpr int kRoundedBoxFrame = 5;
    // Text sources (filed as UInt8): the template, or the product's top/bottom or drop/rise text.
    static constexpr int kTemplateSource = 0;
    static constexpr int kTopBottomSource = 1;
    static constexpr int kDropRiseSource = 2;

    TKVRMText() = default;
    ~TKVRMText() override = default;

    const AcDbObjectId& GetTKVREntityObjectId() const { return m_TKVREntityObjectId; }
    // Does nothing while undoing.
    void SetTKVREntityObjectId(const AcDbObjectId& id);
    // The centre the frames are drawn about (see the .cpp for the attachments that move it).
    AcGePoint3d GetAnnotationCenter() const;
    // Transforms the text by the inverse of the working drawing's last annotation transform.
    Acad::ErrorStatus UndoLastTransform();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    void erased(const AcDbObject* object, Adesk::Boolean erasing = Adesk::kTrue) override;
    void modified(const AcDbObject* object) override;

    // The text template evaluated against the part.
    CString m_strEquation;
    int m_iFrame = kNoFrame;
    int m_iKind = kPlainText;
    // The leader's arrow end, for kind 1.
    AcGePoint3d m_ptLeader;
    int m_iSource = kTemplateSource;
    // The part's flipped state at the last refresh.
    bool m_bFlipped = false;
    AcDbObjectId m_TKVREntityObjectId;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // The grip-data forms are not implemented (eNotImplementedYet): the host uses the point and index forms.
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                       const AcGeVector3d& curViewDir, int bitflags) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          int bitflags) override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

private:
    // Draws the leader from m_ptLeader to the target.
    void leaderWorldDraw(AcGiWorldDraw* worldDraw, const AcGePoint3d& target) const;
    // Draws the leader to where the segment from m_ptLeader to the centre meets the frame entity, if it does.
    void LeaderToFrame(AcGiWorldDraw* worldDraw, const AcDbEntity& frame, const AcGePoint3d& center) const;
    // The text's own Y axis (its normal crossed with its direction), so that the centre, the frames and the
    // leader grip stay in the text's plane whichever way the text faces.
    AcGeVector3d TextUpAxis() const;
};

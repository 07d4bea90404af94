// AcDbLeader (a line of vertices from an arrowhead to an annotation) and AcDbMLeader (a multileader: leader
// lines ending at a multiline-text content). The stand-in keeps their geometry and content; the leader
// draws its line and the multileader its text and its visible lines as the platform does: each carried on
// from its last vertex to the landing beside the text, with an arrowhead on its first vertex.
#pragma once

#include "db/AcDbCurve.h"
#include "db/AcDbMLeaderStyle.h"
#include "db/AcDbMText.h"

#include <vector>

class AcDbLeader : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(AcDbLeader);

    AcDbLeader() = default;

    int numVertices() const;
    Adesk::Boolean appendVertex(const AcGePoint3d& point);
    void removeLastVertex();
    AcGePoint3d firstVertex() const;
    AcGePoint3d lastVertex() const;
    AcGePoint3d vertexAt(int index) const;
    Adesk::Boolean setVertexAt(int index, const AcGePoint3d& point);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setPlane(const AcGePlane& plane);
    Acad::ErrorStatus attachAnnotation(const AcDbObjectId& annoId);
    Acad::ErrorStatus detachAnnotation();
    AcDbObjectId annotationObjId() const;
    Adesk::Boolean hasArrowHead() const;
    void enableArrowHead();
    void disableArrowHead();
    Adesk::Boolean isSplined() const;
    void setToSplineLeader();
    void setToStraightLeader();
    Adesk::Boolean hasHookLine() const;
    AcDbObjectId dimensionStyle() const;
    void setDimensionStyle(const AcDbObjectId& styleId);
    Acad::ErrorStatus evaluateLeader() { return Acad::eOk; }

    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    std::vector<AcGePoint3d> m_vertices;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcDbObjectId m_annotation;
    AcDbObjectId m_dimStyle;
    bool m_arrowHead = true;
    bool m_splined = false;
};

class AcDbMLeader : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbMLeader);

    enum ContentType
    {
        kNoneContent = 0,
        kBlockContent = 1,
        kMTextContent = 2,
        kToleranceContent = 3,
    };

    AcDbMLeader() = default;
    ~AcDbMLeader() override;

    ContentType contentType() const;
    Acad::ErrorStatus setContentType(ContentType type);
    // A copy of the text content (new; the caller deletes it), or null when there is none.
    AcDbMText* mtext() const;
    Acad::ErrorStatus setMText(const AcDbMText* mtext);
    AcGePoint3d textLocation() const;
    Acad::ErrorStatus getTextLocation(AcGePoint3d& location) const;
    Acad::ErrorStatus setTextLocation(const AcGePoint3d& location);

    // Leader lines: each a list of vertices from the arrowhead (first) to the landing (last).
    Acad::ErrorStatus addLeaderLine(const AcGePoint3d& point, int& leaderLineIndex);
    Acad::ErrorStatus removeLeaderLine(int leaderLineIndex);
    int numLeaderLines() const;
    Acad::ErrorStatus getLeaderLineIndexes(AcArray<int>& indexes) const;
    Acad::ErrorStatus numVertices(int leaderLineIndex, int& num) const;
    Acad::ErrorStatus addFirstVertex(int leaderLineIndex, const AcGePoint3d& point);
    Acad::ErrorStatus addLastVertex(int leaderLineIndex, const AcGePoint3d& point);
    Acad::ErrorStatus getFirstVertex(int leaderLineIndex, AcGePoint3d& point) const;
    Acad::ErrorStatus setFirstVertex(int leaderLineIndex, const AcGePoint3d& point);
    Acad::ErrorStatus getLastVertex(int leaderLineIndex, AcGePoint3d& point) const;
    Acad::ErrorStatus setLastVertex(int leaderLineIndex, const AcGePoint3d& point);
    Acad::ErrorStatus getVertex(int leaderLineIndex, int index, AcGePoint3d& point) const;
    Acad::ErrorStatus setVertex(int leaderLineIndex, int index, const AcGePoint3d& point);

    double landingGap() const;
    Acad::ErrorStatus setLandingGap(double gap);
    double doglegLength() const;
    Acad::ErrorStatus setDoglegLength(double length);
    bool enableDogleg() const;
    Acad::ErrorStatus setEnableDogleg(bool enable);
    bool enableLanding() const;
    Acad::ErrorStatus setEnableLanding(bool enable);
    double arrowSize() const;
    Acad::ErrorStatus setArrowSize(double size);
    double scale() const;
    Acad::ErrorStatus setScale(double scale);
    AcDbObjectId mleaderStyle() const;
    // Makes the style's properties (all but the text alignment) the multileader's own; a style that cannot be
    // opened is only referred to, and setting the style it already has keeps its own settings.
    Acad::ErrorStatus setMLeaderStyle(const AcDbObjectId& styleId);
    // The effective style: the style's properties as this multileader now has them (with its overrides).
    Acad::ErrorStatus getOverridedMLeaderStyle(AcDbMLeaderStyle& style) const;
    double textHeight() const;
    Acad::ErrorStatus setTextHeight(double height);
    AcDbObjectId textStyleId() const;
    Acad::ErrorStatus setTextStyleId(const AcDbObjectId& styleId);
    AcCmColor leaderLineColor() const;
    Acad::ErrorStatus setLeaderLineColor(const AcCmColor& color);
    AcDbObjectId leaderLineTypeId() const;
    Acad::ErrorStatus setLeaderLineTypeId(const AcDbObjectId& linetypeId);
    AcDbMLeaderStyle::TextAngleType textAngleType() const;
    Acad::ErrorStatus setTextAngleType(AcDbMLeaderStyle::TextAngleType type);
    // The alignment also places the text's location on its box: left, middle or right end of the top edge.
    AcDbMLeaderStyle::TextAlignmentType textAlignmentType() const;
    Acad::ErrorStatus setTextAlignmentType(AcDbMLeaderStyle::TextAlignmentType type);
    AcDbMLeaderStyle::TextAttachmentType
    textAttachmentType(AcDbMLeaderStyle::LeaderDirectionType direction = AcDbMLeaderStyle::kLeftLeader) const;
    Acad::ErrorStatus
    setTextAttachmentType(AcDbMLeaderStyle::TextAttachmentType type,
                          AcDbMLeaderStyle::LeaderDirectionType direction = AcDbMLeaderStyle::kLeftLeader);
    // The type of every leader line (and of lines added later), or of one line; invisible lines are not
    // drawn.
    AcDbMLeaderStyle::LeaderType leaderLineType() const;
    Acad::ErrorStatus setLeaderLineType(AcDbMLeaderStyle::LeaderType type);
    Acad::ErrorStatus leaderLineType(int leaderLineIndex, AcDbMLeaderStyle::LeaderType& type) const;
    Acad::ErrorStatus setLeaderLineType(int leaderLineIndex, AcDbMLeaderStyle::LeaderType type);
    bool enableFrameText() const;
    Acad::ErrorStatus setEnableFrameText(bool enable);
    AcGeVector3d normal() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    struct LeaderLine
    {
        int index = 0;
        std::vector<AcGePoint3d> vertices;
        AcDbMLeaderStyle::LeaderType type = AcDbMLeaderStyle::kStraightLeader;
    };
    void AlignText();
    bool LandingPoint(const AcGePoint3d& from, AcGePoint3d& landing, AcGeVector3d& outward) const;
    std::vector<AcGePoint3d> DrawnLeaderPoints(const LeaderLine& line) const;
    bool ArrowheadPoints(const std::vector<AcGePoint3d>& points, AcGePoint3d (&arrow)[3]) const;
    LeaderLine* findLine(int leaderLineIndex);
    const LeaderLine* findLine(int leaderLineIndex) const;

    ContentType m_contentType = kMTextContent;
    AcDbMText* m_mtext = nullptr; // owned; not in any database
    std::vector<LeaderLine> m_lines;
    int m_nextLineIndex = 0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_landingGap = 0.09;
    double m_doglegLength = 0.36;
    bool m_dogleg = true;
    bool m_landing = true;
    double m_arrowSize = 0.18;
    double m_scale = 1.0;
    bool m_frameText = false;
    AcDbObjectId m_style;
    double m_textHeight = 0.18;
    AcDbObjectId m_textStyle;
    AcCmColor m_leaderLineColor;
    AcDbObjectId m_leaderLineTypeId;
    AcDbMLeaderStyle::LeaderType m_leaderType = AcDbMLeaderStyle::kStraightLeader;
    AcDbMLeaderStyle::TextAngleType m_textAngleType = AcDbMLeaderStyle::kHorizontalAngle;
    AcDbMLeaderStyle::TextAlignmentType m_textAlignmentType = AcDbMLeaderStyle::kLeftAlignment;
    AcDbMLeaderStyle::TextAttachmentType m_leftAttachment = AcDbMLeaderStyle::kAttachmentMiddle;
    AcDbMLeaderStyle::TextAttachmentType m_rightAttachment = AcDbMLeaderStyle::kAttachmentMiddle;
};

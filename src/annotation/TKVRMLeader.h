// TKVRMLeader: the multileader annotation of a part (tags, balloons, marks), whose text is computed from the
// part and kept current as the part changes; its type chooses its style, text source and frame.
// Implemented in TKVRMLeader.cpp (members, filing, notifications), TKVRMLeaderStyles.cpp (styles),
// TKVRMLeaderCreate.cpp (building new annotations), TKVRMLeaderFrames.cpp (frames, extents, snaps) and
// TKVRMLeaderBalloons.cpp (item-number balloons, landing gap).
#pragma once

#include "db/AcDbLeader.h"
#include "frame/ClassRegistration.h"
#include "mfc/CString.h"

class AcDbDictionary;
class AcDbEllipse;
class AcGiWorldDraw;
class TKVREntity;
class TKVRDrawingSettings;

class TKVRMLeader : public AcDbMLeader
{
public:
    TKVR_DECLARE_MEMBERS(TKVRMLeader);

    // Filing version of the class.
    static const Adesk::UInt16 m_ui16Version;

    // The annotation kinds (filed as UInt8); the product uses the numbers.
    enum AnnotationType : int
    {
        kAirDeviceTag = 0,
        kAngle = 1,
        kCrossSection = 2,
        kDropRise = 3,
        kElevation = 4,
        kEndCap = 5,
        kParameter = 6,
        kID = 7,
        kItemNumber = 8,
        kLength = 9,
        kOffset = 10,
        kRoomTag = 11,
        kSpool = 12,
        kTopBottom = 13,
        kThroat = 14,
        kPipeGap = 15,
        kElevationTop = 16,
        kPointElevation = 17,
    };

    TKVRMLeader() = default;
    ~TKVRMLeader() override = default;

    // Accessors; getters need read access, setters write access. The id setters do nothing while undoing.
    const AnnotationType& GetAnnotationType() const;
    void SetAnnotationType(AnnotationType type);
    const CString& GetEquation() const;
    void SetEquation(const CString& equation);
    const CString& GetLayerKey() const;
    void SetLayerKey(const CString& key);
    int GetPrecisionIndex() const;
    void SetPrecisionIndex(int index);
    const CString& GetTKVREntityMaterialID() const;
    void SetTKVREntityMaterialID(const CString& material);
    const AcDbObjectId& GetTKVREntityObjId() const;
    void SetTKVREntityObjId(const AcDbObjectId& id);
    const AcDbObjectId& GetTKVRHLRViewObjId() const;
    void SetTKVRHLRViewObjId(const AcDbObjectId& id);
    bool IsFlipped() const { return m_bFlipped; }

    // A new annotation outside any database, owned by the caller (see the .cpp for the arguments' use). A
    // direction not perpendicular to the normal is laid into the annotation's plane; a zero direction or
    // one parallel to the normal builds nothing: null, with eInvalidInput in status when it is given (eOk
    // otherwise).
    static TKVRMLeader* CreateMLeader(AnnotationType type, const CString& layerKey, const CString& equation,
                                      const CString& contents, const AcGePoint3d& textPoint, double rotation,
                                      double textHeight, double scale, AcDbMText::AttachmentPoint attachment,
                                      const AcGePoint3d* arrowPoint, const AcGeVector3d* normal,
                                      const AcGeVector3d* direction, bool verticalLeader, bool fixedSize,
                                      int precisionIndex, bool doglegOffset, const TKVREntity* part,
                                      Acad::ErrorStatus* status = nullptr);
    // A new annotation of the part, appended by the product's main application and made a persistent reactor
    // of the part (open for read); the null id without a part, for a direction the first form refuses,
    // without the product or when it appends nothing.
    static AcDbObjectId CreateMLeader(TKVREntity* part, AnnotationType type, const CString& layerKey,
                                      const CString& equation, const CString& contents,
                                      const AcGePoint3d& textPoint, double rotation, double textHeight,
                                      double scale, AcDbMText::AttachmentPoint attachment,
                                      const AcGePoint3d* arrowPoint, const AcGeVector3d* normal,
                                      const AcGeVector3d* direction, bool verticalLeader, bool fixedSize,
                                      int precisionIndex);

    // Recomputes the text from the part (open for read); nothing without the product's callback interface.
    void UpdateMText(const TKVREntity* part);
    // Sets the landing gap the frame asks for, when the annotation has a text.
    void UpdateLandingGap();
    // Whether its drawing reads the drawing settings: an item-number balloon shaped by its part's material
    // record.
    bool DrawsFromDrawingSettings() const;
    // Transforms the annotation by the inverse of the working drawing's last annotation transform.
    Acad::ErrorStatus UndoLastTransform();

    // Styles of the working drawing.
    static CString GetStandardStyleName(AnnotationType type, const TKVREntity* part);
    static Acad::ErrorStatus GetMLeaderStyle(AnnotationType type, double textHeight, double scale,
                                             const TKVREntity* part, AcDbObjectId& styleId);
    static void CloneMLeaderStyle(AcDbDictionary* dictionary, const CString& styleName);
    static double GetActualTextHeight(AnnotationType type, double textHeight, double scale);

    // The text's frame coordinate system (recomputed at every draw and extents request).
    void CalculateMTextCoordSys(AcGiWorldDraw* worldDraw = nullptr);
    // The same coordinate system as the text gives it now, without keeping it.
    void ComputeMTextCoordSys(AcGePoint3d& center, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                              AcGeVector3d& normal) const;
    AcGePoint3d GetMTextCenter() const { return m_ptMTextCenter; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    void erased(const AcDbObject* object, Adesk::Boolean erasing = Adesk::kTrue) override;
    void modified(const AcDbObject* object) override;

protected:
    // Graphics drawn from settings that may not be kept are drawn each time
    // (DocData::SettingsDrawnMayBeKept).
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
    static double Scale(AnnotationType type, double scale);
    static AcDbObjectId GetTextStyleId();
    static double GetTextHeight(const AcDbObjectId& textStyleId);

    double GetAsInsertedMTextRotation() const;
    void SetAsInsertedMTextRotation(double rotation);

    // Item-number balloon outlines of a size pair (A, B) about a centre, u across and v up.
    static void GetRectangleBalloonVertices(double a, double b, const AcGePoint3d& center,
                                            const AcGeVector3d& u, const AcGeVector3d& v,
                                            AcGePoint3dArray& points);
    static void GetDiamondBalloonVertices(double a, double b, const AcGePoint3d& center,
                                          const AcGeVector3d& u, const AcGeVector3d& v,
                                          AcGePoint3dArray& points);
    static void GetTriangleBalloonVertices(double a, double b, const AcGePoint3d& center,
                                           const AcGeVector3d& u, const AcGeVector3d& v,
                                           AcGePoint3dArray& points);
    static void GetHexagonBalloonVertices(double a, double b, const AcGePoint3d& center,
                                          const AcGeVector3d& u, const AcGeVector3d& v,
                                          AcGePoint3dArray& points);
    static Adesk::Boolean DrawRectangleBalloon(AcGiWorldDraw* worldDraw, double a, double b,
                                               const AcGePoint3d& center, const AcGeVector3d& u,
                                               const AcGeVector3d& v);
    static Adesk::Boolean DrawDiamondBalloon(AcGiWorldDraw* worldDraw, double a, double b,
                                             const AcGePoint3d& center, const AcGeVector3d& u,
                                             const AcGeVector3d& v);
    static Adesk::Boolean DrawTriangleBalloon(AcGiWorldDraw* worldDraw, double a, double b,
                                              const AcGePoint3d& center, const AcGeVector3d& u,
                                              const AcGeVector3d& v);
    static Adesk::Boolean DrawHexagonBalloon(AcGiWorldDraw* worldDraw, double a, double b,
                                             const AcGePoint3d& center, const AcGeVector3d& u,
                                             const AcGeVector3d& v);
    static Adesk::Boolean DrawOvalBalloon(AcGiWorldDraw* worldDraw, double a, double b,
                                          const AcGePoint3d& center, const AcGeVector3d& u,
                                          const AcGeVector3d& normal);
    // False when the oval is degenerate (the ellipse is then left as it was).
    static bool GetOvalBalloonEllipse(AcDbEllipse& ellipse, double a, double b, const AcGePoint3d& center,
                                      const AcGeVector3d& u, const AcGeVector3d& normal);
    static void GetRectangleBalloonExtents(AcDbExtents& extents, double a, double b,
                                           const AcGePoint3d& center, const AcGeVector3d& u,
                                           const AcGeVector3d& v);
    static void GetDiamondBalloonExtents(AcDbExtents& extents, double a, double b, const AcGePoint3d& center,
                                         const AcGeVector3d& u, const AcGeVector3d& v);
    static void GetTriangleBalloonExtents(AcDbExtents& extents, double a, double b, const AcGePoint3d& center,
                                          const AcGeVector3d& u, const AcGeVector3d& v);
    static void GetHexagonBalloonExtents(AcDbExtents& extents, double a, double b, const AcGePoint3d& center,
                                         const AcGeVector3d& u, const AcGeVector3d& v);
    static void GetOvalBalloonExtents(AcDbExtents& extents, double a, double b, const AcGePoint3d& center,
                                      const AcGeVector3d& u, const AcGeVector3d& normal);
    // The landing gap of the type's frame for a text width by height, divided by the type's scale of the
    // drawing scale (a scale of 0 counts as 1, so that no gap is infinite); apply tells whether the gap is
    // to be set.
    double GetLandingGap(double width, double height, bool& apply) const;

    // Item-number balloon shapes (the material record's balloon shape); any other number draws no balloon.
    enum BalloonShape : int
    {
        kCircleLarge = 1,
        kCircleHeight = 2,
        kDiamondText = 3,
        kDiamondHeight = 4,
        kOvalText = 5,
        kOvalHeight = 6,
        kRectangleText = 7,
        kRectangleHeight = 8,
        kSquareLarge = 9,
        kSquareHeight = 10,
        kTriangleText = 11,
        kTriangleHeight = 12,
        kHexagonText = 13,
        kHexagonHeight = 14,
    };
    // The size pair (A, B) of a balloon shape for a text w by h.
    static void BalloonSize(int shape, double w, double h, double& a, double& b);
    // The shape of the item-number balloon: the material record's shape number as stored, whatever it is,
    // or the oval of the text (kOvalText) without a material name. False when the settings hold no record of
    // the material: no balloon, and a landing gap of 0.
    bool ItemNumberBalloonShape(int& shape) const;
    // The settings of the annotation's own drawing (the working drawing's while it is in none); null when
    // not reachable.
    TKVRDrawingSettings* OwnDrawingSettings() const;
    // Draws (or, with extents, measures) the frame of the type about the text coordinate system; answers
    // whether a frame call's result replaces the host's.
    bool DrawFrame(AcGiWorldDraw* worldDraw, double w, double h, Adesk::Boolean& result) const;
    void AddFrameExtents(AcDbExtents& extents, double w, double h) const;
    bool IsFrameSuppressedByLayerKey() const;
    // The up/down arrow's tip and tail, false when no arrow is drawn for the text.
    bool UpDownArrowEnds(const CString& contents, double w, double h, bool applyRotation, AcGePoint3d& tip,
                         AcGePoint3d& tail) const;

    AcDbObjectId m_TKVREntityObjId;
    AcDbObjectId m_TKVRHLRViewObjId;
    CString m_strEquation;
    AnnotationType m_eAnnotationType = kAirDeviceTag;
    bool m_bFlipped = false;
    int m_iPrecisionIndex = 4;
    AcGePoint3d m_ptMTextCenter;
    AcGeVector3d m_vecMTextXAxis{0.0, 0.0, 0.0};
    AcGeVector3d m_vecMTextYAxis{0.0, 0.0, 0.0};
    AcGeVector3d m_vecMTextNormal{0.0, 0.0, 0.0};
    CString m_strLayerKey;
    CString m_strTKVREntityMaterialID = L"Uninitialized";
    double m_dAsInsertedMTextRotation = 0.0;
};

// SpoolTable: places a spool's parts list as a host table on a sheet or in model space, and deletes it;
// places, refreshes and removes the item-number balloons of its parts and the tags of the gaps between its
// piping parts. Made on the stack for one operation on one spool and one view definition; never filed. The
// table and the annotations are built here and appended to the drawing by the product's main application.
// Implemented in SpoolTable.cpp (the table), SpoolTableTags.cpp (placing, refreshing and removing balloons
// and tags) and SpoolTableTagPlacement.cpp (where a balloon or tag goes, and making one).
#pragma once

#include "annotation/TKVRMLeader.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "mfc/Afx.h"
#include "settings/TKVRDrawingSettings.h"
#include "spool/ConnectionTag.h"
#include "spool/ModelSpaceOrExisting2dView.h"
#include "spool/SpoolIdMaps.h"

class AcDbDatabase;
class AcTransaction;
class Connection;
class Connector;
class SpoolDetails;
class TKVREntity;
class TKVRHLRView;
namespace Dorvantix::Spool
{
class View;
}

class SpoolTable
{
public:
    // Annotation type of the item-number balloons (spool tags) of a view.
    static constexpr int kSpoolTagAnnotationType = 12;
    static constexpr double m_dTextHeightFudgeFactor = 1.125;
    static constexpr double k_doubleTolerance = 1e-7;
    // Error texts of the last operation.
    static CStringArray m_saErrorMsgs;
    static constexpr const wchar_t* kTableName = L"PipeSpoolTable";
    static constexpr const wchar_t* kFailedToAddTable = L"Failed to add the table to the drawing.";
    // Annotation type of the pipe-gap tags.
    static constexpr int kPipeGapTagAnnotationType = 15;
    static constexpr const wchar_t* kBalloonLayerKey = L"PipeSpoolBalloon";
    static constexpr const wchar_t* kBalloonEquation = L"{IN}";
    // The centre of the parts of the spool whose tags were inserted last; balloons are placed away from it.
    static AcGePoint3d SpoolCenter;

    // The entity is kept only while it is open for write; otherwise the view's entity is opened for read
    // when needed.
    SpoolTable(SpoolDetails* spool = nullptr, Dorvantix::Spool::View* view = nullptr,
               Dorvantix::Spool::ModelSpaceOrExisting2dView target = Dorvantix::Spool::kExisting2dView,
               TKVRHLRView* entity = nullptr);
    SpoolTable(const SpoolTable&) = default;
    SpoolTable& operator=(const SpoolTable&) = default;

    // The new table's id, placed by the matrix; null when the spool lists no item or the table could not
    // be added.
    AcDbObjectId InsertSpoolTable(const AcGeMatrix3d& placement);
    // Erases the table of the view's layout (or the active layout's); true when there was nothing to do.
    bool DeleteSpoolTable();
    TKVRDrawingSettings::UnitSystem GetUnitSystem() const { return m_eUnitSystem; }

    // Balloons for every listed part and tags for the gaps of its piping connections; false without a
    // spool with items or a transaction, or when a part could not be got.
    bool InsertTags();
    // Keeps the balloons and tags that still match and adds the missing ones; with recreate the ones of
    // the parts pending update (every part in model space) are made again. Needs a view.
    bool UpdateTags(bool recreate);
    // Erases every balloon and tag of the view and empties its lists.
    bool DeleteTags();
    // The part's balloon, unless the part has no "Item Number" or its number is empty or "0".
    void CreateItemNumberBalloon(TKVREntity* part, TKVRDrawingSettings::UnitSystem unitSystem,
                                 const CString& itemNumber);
    // Refreshes the graph connections of every part of the spool.
    void UpdateAllSpoolItemsConnections();
    void UpdateAllSpoolItemsConnections(AcDbDatabase* database, AcTransaction* transaction);

    // The table style name for the target and scale.
    CString TableStyleName() const;
    double tableTextHeight() const;
    // Widest text of the column (header and every item) plus the width of "XX"; 0 for other columns.
    double tableColumnWidth(int column) const;

private:
    using ConnectionTagMap = Dorvantix::Spool::TKVREntityId2ConnectionTagMap;
    using UnitSystem = TKVRDrawingSettings::UnitSystem;

    bool deleteTags(AcTransaction* transaction);
    AcDbObjectId createLeader(TKVREntity* part, const CString& layerKey, const CString& equation,
                              const CString& contents, const AcGePoint3d& arrowPoint,
                              const AcGePoint3d& textPoint, double rotation,
                              AcDbMText::AttachmentPoint attachment, const AcGeVector3d* normal,
                              const AcGeVector3d* direction);
    AcDbObjectId createLeader(const Connector* connector, const CString& layerKey, const CString& contents,
                              const AcGePoint3d& arrowPoint, const AcGePoint3d& textPoint, double rotation,
                              AcDbMText::AttachmentPoint attachment, const AcGeVector3d* normal,
                              const AcGeVector3d* direction);
    // Builds the annotation (the table's text height, scale and precision, fixed size) and has the product
    // append it; the annotation, open for write, and its id; null (the annotation deleted) without the
    // product or when it appends nothing.
    TKVRMLeader* appendAnnotation(TKVRMLeader::AnnotationType type, const CString& layerKey,
                                  const CString& equation, const CString& contents,
                                  const AcGePoint3d& arrowPoint, const AcGePoint3d& textPoint,
                                  double rotation, AcDbMText::AttachmentPoint attachment,
                                  const AcGeVector3d* normal, const AcGeVector3d* direction,
                                  bool verticalLeader, bool doglegOffset, const TKVREntity* part,
                                  AcDbObjectId& id) const;
    void insertPipingGapTags(AcTransaction* transaction, AcArray<ConnectionTagMap> tags,
                             const UnitSystem& unitSystem);
    void insertPipingGapTag(AcTransaction* transaction, ConnectionTagMap& pair, const UnitSystem& unitSystem);
    bool getSpoolTagAttachmentParameters(const TKVREntity* part, UnitSystem unitSystem,
                                         const CString& itemNumber, AcGePoint3d& arrowPoint,
                                         AcGePoint3d& textPoint, double& rotation, AcGeVector3d& normal,
                                         AcGeVector3d& direction);
    bool getPipingGapTagAttachmentParameters(const Connector* connector, UnitSystem unitSystem,
                                             const CString& text, AcGePoint3d& arrowPoint,
                                             AcGePoint3d& textPoint, double& rotation, AcGeVector3d& normal,
                                             AcGeVector3d& direction);
    // Shared by both: the arrow point in frame E, the border test, normal, direction and rotation.
    bool attachmentFrame(const AcGeMatrix3d& frame, AcGePoint3d& arrowPoint, double& rotation,
                         AcGeVector3d& normal, AcGeVector3d& direction) const;
    // The height of the text of an annotation of the type showing the text, where it is drawn (on the sheet,
    // or in model space at the view's scale).
    double annotationTextHeight(int annotationType, const CString& text) const;
    // How far the annotation's text stands off its arrow point (the view's scale factor applied).
    double leaderOffset(int annotationType, const CString& text, const TKVREntity* part,
                        UnitSystem unitSystem) const;
    void getViewSpaceECS(const TKVREntity* part, AcGeMatrix3d& ecs);
    void getViewSpaceECS(const Connector* connector, AcGeMatrix3d& ecs);
    static void getEntityCenterAndDirectionInWorldSpace(const TKVREntity* part, AcGePoint3d& center,
                                                        AcGeVector3d& direction);
    static void getConnectionLocationAndOutVectorInWorldSpace(const Connector* connector,
                                                              AcGePoint3d& location, AcGeVector3d& outVector);
    void getEntityCenterAndDirectionInViewSpace(const TKVREntity* part, AcGePoint3d& center,
                                                AcGeVector3d& direction);
    void getConnectionLocationAndOutVectorInViewSpace(const Connector* connector, AcGePoint3d& location,
                                                      AcGeVector3d& outVector);
    void toViewSpace(AcGePoint3d& point, AcGeVector3d& direction) const;
    void viewSpaceFrame(const AcGePoint3d& origin, const AcGeVector3d& xAxis, AcGeMatrix3d& ecs) const;
    AcGePoint3d FindCenterOfSpool();
    AcGePoint3d FindCenterOfSpool(AcDbDatabase* database, AcTransaction* transaction);
    static TKVRMLeader* findTag(const AcDbObjectId& partId,
                                const AcArray<Dorvantix::Spool::ObjectId2ObjectIdMap>& pairs,
                                int annotationType, AcTransaction* transaction, AcDb::OpenMode mode,
                                int& index);
    static TKVRMLeader* findAttachedTag(const TKVREntity* part, AcTransaction* transaction,
                                        AcDb::OpenMode mode, int annotationType);
    static Connector* getConnector(const Connection* connection, const TKVREntity* part);

    AcDbObjectId TableStyleId() const;
    TKVRHLRView* openHLRViewEntity(AcDb::OpenMode mode) const;
    void closeHLRViewEntity(TKVRHLRView* entity) const;
    // A text template expanded against the part's parameter values; empty for no part or no template.
    CString evaluateEquationText(const TKVREntity* part, const UnitSystem& unitSystem,
                                 const CString& equation) const;

    CString m_strText;
    double m_dTextHeight = 0.0;
    double m_dScale = 1.0;
    TKVRDrawingSettings::UnitSystem m_eUnitSystem = TKVRDrawingSettings::kInches;
    AcDbObjectIdArray m_ids;
    SpoolDetails* m_pSpool = nullptr;
    AcDbObjectId m_hlrViewId;
    Dorvantix::Spool::View* m_pView = nullptr;
    Dorvantix::Spool::ModelSpaceOrExisting2dView m_eTarget = Dorvantix::Spool::kExisting2dView;
    TKVRHLRView* m_pEntity = nullptr;
};

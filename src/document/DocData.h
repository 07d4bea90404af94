// DocData: the module's run-time data of one drawing (never filed): its database reactor, connection graph,
// the working copy of its settings object, the parts read from the file, room-number and batch-status
// records, the flags the product sets while its commands run, and what the kept proxy graphics of its
// custom entities were drawn from. DocDataManager keeps one per drawing and drops it when the host destroys
// the drawing.
// Implemented in DocData.cpp and DocDataGraphics.cpp (the inputs of the kept proxy graphics).
#pragma once

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "settings/BatchStatusDisplay.h"
#include "settings/Interference.h"
#include "settings/RoomNumberInfo.h"
#include "settings/TKVRDrawingSettings.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcArray.h"
#include "rx/AcRxEvent.h"

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

class AcDbDatabase;
class EntitySystem;
class TKVRDatabaseReactor;
class TKVREntity;

class DocData
{
public:
    explicit DocData(AcDbDatabase* database = nullptr);
    ~DocData();
    // Never copied: a copy would share what this one owns.
    DocData(const DocData&) = delete;
    DocData& operator=(const DocData&) = delete;

    // The drawing's DocData, created on first use; null means the host's working drawing. Never null.
    static DocData* GetDocData(AcDbDatabase* database = nullptr);

    AcDbDatabase* Database() const { return m_pDatabase; }

    // Owned helpers, created on first use. The connection graph also creates the database reactor.
    TKVRDatabaseReactor* GetDatabaseReactor();
    EntitySystem* GetEntitySystem();

    // The working copy of the drawing's settings (null only when it could not be allocated); reread
    // refreshes it from the drawing's settings object.
    TKVRDrawingSettings* GetDrawingSettings(bool reread = false);
    // The working copy when it has been made, without making it: for what is asked while a drawing is being
    // read, when making the copy would copy a settings object that may not be read yet.
    const TKVRDrawingSettings* ExistingDrawingSettings() const { return m_pDrawingSettings; }
    // Creates the working copy if needed and writes it into the drawing's settings object; answers false
    // when nothing was written (no database or working copy, empty first text, object not opened, undoing).
    bool SaveDrawingSettings();
    void SetDrawingSettingsData(const TKVRDrawingSettings* settings);
    void SetDrawingSettings(double snapDistance, bool flag9, const TKVRDrawingSettings::UnitSystem& units,
                            const CString& defaultRecordId,
                            const TKVRDrawingSettings::ProxyGraphicsMode& mode, bool flag18a, bool flag18b,
                            bool flag19, bool flag37);
    void SetAnnotationDrawingSettings(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5, bool flag6,
                                      bool flag7, bool flag8, bool flag9, bool flag10, bool flag11,
                                      double textHeight, bool wrapInElevations, bool wrapInListing,
                                      int precision1, int precision2);
    void SetConstructionStandardDrawingSettings(const CString& text1, const CString& text2,
                                                const CString& text3, const CString& text4,
                                                const CString& text5, const CString& text6);
    void SetUtilitiesDrawingSettings(bool interferenceCheck, const AcArray<Interference>& interferences1,
                                     const AcArray<Interference>& interferences2);

    // Item numbering, passed to the working copy (defaults without one).
    bool AutomaticItemNumbering();
    void SetAutomaticItemNumbering(bool value);
    bool UniqueNumberPerPart();
    void SetUniqueNumberPerPart(bool value);
    Adesk::UInt32 NextItemNumber();
    void SetNextItemNumber(Adesk::UInt32 number);
    CString NextItemPrefix();
    CString NextItemSuffix();
    void SetNextItemPrefix(const CString& prefix);
    void SetNextItemSuffix(const CString& suffix);
    Adesk::UInt32 TakeNextID(const AcDbObjectId& part);
    bool ItemNumberHasBatchedParts(const CString& itemNumber);
    void RenumberItems(const CString& itemNumber, const AcDbObjectId& part);
    CString GetItemNumber(const TKVREntity* part, Adesk::UInt32& count);
    void EntityErased(const TKVREntity* part);
    void EntityModified(TKVREntity* part);
    AcDbObjectIdArray GetEntityIdsForItemNumber(const CString& itemNumber);

    // The parts read from the drawing file and not erased.
    const AcDbObjectIdArray& TKVREntityIds() const { return m_partIds; }
    void GetTKVREntityIds(AcDbObjectIdArray& ids) const;
    void UpdateTKVREntityId(const AcDbObjectId& id);
    void AuditConnectors(const AcDbObjectIdArray& ids);

    // Room-number records, sorted by room number.
    void AddRoomNumberInfo(RoomNumberInfo& info);
    void RemoveRoomNumberInfo(RoomNumberInfo& info);
    bool GetRoomNumberInfo(const CString& number, RoomNumberInfo& info) const;
    const AcArray<RoomNumberInfo>& RoomNumbers() const { return m_roomNumbers; }

    bool GetBatchStatusDisplay(const CString& name, BatchStatusDisplay& display) const;
    void SetBatchStatusDisplay(const CString& name, const BatchStatusDisplay& display);

    const AcGeMatrix3d& GetLastAnnotationTransform() const { return m_lastAnnotationTransform; }
    void SetLastAnnotationTransform(const AcGeMatrix3d& transform) { m_lastAnnotationTransform = transform; }
    bool GetBatchModifiedAndDwgNotPublished() const { return m_bBatchModifiedAndDwgNotPublished; }
    void SetBatchModifiedAndDwgNotPublished(bool value) { m_bBatchModifiedAndDwgNotPublished = value; }
    bool GetDrawingCompatibilityMessageDisplayed() const { return m_bCompatibilityMessageDisplayed; }
    void SetDrawingCompatibilityMessageDisplayed(bool value) { m_bCompatibilityMessageDisplayed = value; }
    bool IsAuditCommandActive() const { return m_bAuditCommandActive; }
    void SetIsAuditCommandActive(bool value) { m_bAuditCommandActive = value; }
    bool IsPlotCommandActive() const { return m_bPlotCommandActive; }
    void SetIsPlotCommandActive(bool value) { m_bPlotCommandActive = value; }

    // Calls of the settings reads and writes (counted by the debug deliverable only).
    static int m_iCountReadDrawingSettings;
    static int m_iCountWriteDrawingSettings;

    // Set by the product: parts draw in their batch-status colours.
    bool m_bBatchStatusDisplay = false;
    // Set while the module itself modifies related parts: the modified handler of the database reactor and
    // the part's visibility update do nothing meanwhile.
    bool m_bUpdatingParts = false;
    // The part whose hidden geometry is being computed.
    AcDbObjectId m_idPartInHiddenLineCalculation;

    // The host keeps the proxy graphics of custom entities from one save to the next and makes an entity's
    // graphics again when the entity, or an object its drawing opened, changed (db/DbProxyGraphics.h). What
    // their drawing reads of this data is followed here: the settings (read by parts and by item-number
    // balloons) and the graph's records of each part.
    // Once the drawing has been read from its file: the settings object and the graph as read are what the
    // graphics read with the file were drawn from.
    void TakeDrawingInputsAsRead();
    // At the start of a save: records a graphics change on every entity whose drawing inputs are no longer
    // those its kept graphics were drawn from (every entity that draws from the settings when they changed,
    // or nothing is known of what they were drawn from, the parts dropping what they keep of the old
    // settings; else the parts whose records changed), and notes whether the settings object holds what
    // is drawn from.
    void RecordChangedGraphics();
    // Whether graphics drawn from the settings working copy may be kept for a later save: the drawing is
    // the working one, whose copy the module reads, and, while it is saved, its copy holds what the settings
    // object is saved with, as found at the start of the save (graphics drawn from settings the drawing does
    // not keep cannot be used again).
    bool SettingsDrawnMayBeKept() const;

private:
    // What the drawing of the entities reads of this data: a digest of the settings and of each part's
    // records.
    struct DrawingInputs
    {
        bool settingsKnown = false;
        std::uint64_t settings = 0;
        std::unordered_map<AcDbObjectId, std::uint64_t> records;
    };
    // Every entity that draws from the settings: the parts of the drawing's blocks and of its graph, and
    // the annotations whose drawing reads the settings.
    void CollectSettingsReaders(AcDbObjectIdArray& ids) const;
    // The digest of what parts draw from the drawing's settings object (DrawingDigest); false when it has
    // none or the digest could not be made.
    bool FiledSettingsDigest(std::uint64_t& digest) const;

    bool ReadDrawingSettings(bool& created);
    bool WriteDrawingSettings();

    AcDbDatabase* m_pDatabase = nullptr;
    TKVRDatabaseReactor* m_pDatabaseReactor = nullptr;
    EntitySystem* m_pEntitySystem = nullptr;
    TKVRDrawingSettings* m_pDrawingSettings = nullptr;
    bool m_bRefreshPending = false;
    AcDbObjectId m_settingsId;
    AcDbObjectIdArray m_partIds;
    AcArray<RoomNumberInfo> m_roomNumbers;
    AcArray<BatchStatusDisplay> m_batchStatusDisplays;
    AcGeMatrix3d m_lastAnnotationTransform;
    bool m_bBatchModifiedAndDwgNotPublished = false;
    bool m_bCompatibilityMessageDisplayed = false;
    bool m_bAuditCommandActive = false;
    bool m_bPlotCommandActive = false;
    // The inputs the kept graphics were drawn from; none before the drawing was first read or saved.
    std::optional<DrawingInputs> m_drawingInputs;
    bool m_bDrawnSettingsFiled = false;
};

// The global event reactor that keeps every drawing's DocData and drops it when the host destroys the
// drawing. Built when the module is mapped, destroyed when it is unmapped.
class DocDataManager : public AcRxEventReactor
{
public:
    DocDataManager();
    ~DocDataManager() override;
    DocDataManager(const DocDataManager&) = delete;
    DocDataManager& operator=(const DocDataManager&) = delete;

    // The module's one instance, null before start-up and after shut-down.
    static DocDataManager* Instance();

    DocData* docData(AcDbDatabase* database = nullptr);
    void databaseToBeDestroyed(AcDbDatabase* database) override;

private:
    std::map<AcDbDatabase*, DocData*> m_docData;
    bool m_bAddedToHost = false;
};

// AcDbDatabase: one drawing in memory: its objects (id <-> handle <-> object), handle seed, block table
// (with *Model_Space and *Paper_Space and their layouts), layer table (with "0"), named-objects dictionary,
// the header variables the module uses, database reactors, and saving to / reading from a drawing file
// (.dwgdb, see DrawingFile.cpp).
// Implemented in AcDbDatabase.cpp and, for saveAs and readDwgFile, DrawingFile.cpp (the drawing store).
#pragma once

#include "db/AcDb.h"
#include "db/AcDbHandle.h"
#include "db/AcDbObjectId.h"
#include "db/DbHandleTable.h"
#include "db/DbUndoLog.h"
#include "rx/AcRxObject.h"

#include <memory>
#include <string>
#include <vector>

class AcDbObject;
class AcDbDatabaseReactor;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbDictionary;
class AcDbStub;
class AcDbAnnotationScale;
class AcDbObjectContextManager;

class AcDbDatabase : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabase);

    // buildDefaultDrawing: create the tables, layouts, layer "0" and the named-objects dictionary. A
    // database meant for readDwgFile may skip them (readDwgFile replaces everything anyway).
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    ~AcDbDatabase() override;

    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    // Adds a new object (not yet in a database); it gets the next handle and stays open for write.
    Acad::ErrorStatus addAcDbObject(AcDbObject* obj);
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& objId, AcDbObject* obj);
    // The id of the object with the handle; with createIfNotFound an id is made for a handle not yet used
    // (a forward reference while reading) and the handle seed moves past it.
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound, const AcDbHandle& objHandle,
                                      Adesk::UInt32 xRefId = 0);

    AcDbHandle handseed() const { return m_handseed; }
    // The seed only moves forward: a seed at or below a handle in use is refused.
    Acad::ErrorStatus setHandseed(const AcDbHandle& seed);

    AcDbObjectId blockTableId() const { return m_blockTableId; }
    AcDbObjectId layerTableId() const { return m_layerTableId; }
    AcDbObjectId linetypeTableId() const { return m_linetypeTableId; }
    AcDbObjectId namedObjectsDictionaryId() const { return m_namedObjectsDictionaryId; }
    AcDbObjectId modelSpaceId() const { return m_modelSpaceId; }
    AcDbObjectId paperSpaceId() const { return m_paperSpaceId; }
    AcDbObjectId currentSpaceId() const { return m_modelSpaceId; }
    AcDbObjectId clayer() const { return m_clayer; }
    // The dictionary of table styles (the named-objects entry "ACAD_TABLESTYLE", with "Standard").
    AcDbObjectId tableStyleDictionaryId() const { return m_tableStyleDictionaryId; }
    Acad::ErrorStatus getTableStyleDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
    // The dictionary of multileader styles (the named-objects entry "ACAD_MLEADERSTYLE", with "Standard") and
    // the text style table (with "Standard"). The stand-in makes either on first use in a drawing that has
    // none yet, so that a drawing holds them only once something asks for them.
    AcDbObjectId mleaderStyleDictionaryId();
    Acad::ErrorStatus getMLeaderStyleDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
    AcDbObjectId textStyleTableId();
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus setClayer(AcDbObjectId layerId);
    // The id of the layer of the name, or null.
    AcDbObjectId layerIdOf(const ACHAR* layerName) const;
    // The dictionary of layouts (the named-objects entry "ACAD_LAYOUT"): "Model" for *Model_Space and
    // "Layout1" for *Paper_Space in a new drawing; null for a drawing read without one.
    AcDbObjectId layoutDictionaryId() const { return m_layoutDictionaryId; }

    // TILEMODE: true while the model tab is the one shown, false while a sheet is (saved with the drawing).
    // Changing it tells the database reactors (headerSysVarWillChange, then headerSysVarChanged with the
    // name "TILEMODE") and regenerates the display: regenCount goes up by one. Setting the value it
    // already has changes nothing and tells no one.
    bool tilemode() const { return m_tilemode; }
    Acad::ErrorStatus setTilemode(bool mode);
    // DIMLFAC: the factor every linear dimension's measurement is multiplied by (1.0 in a new drawing;
    // saved with the drawing, and a drawing saved without it reads as 1.0). A change is told to the
    // database reactors as TILEMODE's is.
    double dimlfac() const { return m_dimlfac; }
    Acad::ErrorStatus setDimlfac(double factor);
    // How many times a change has made the host regenerate this drawing's display; whoever keeps a
    // picture of the drawing compares it to know the picture is stale.
    Adesk::UInt32 regenCount() const { return m_regenCount; }

    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);

    // Undo recording (UNDOCTL): on for a new drawing; callers turn it off around work that must not be
    // undone. What is recorded and how an undo restores it: db/DbUndoLog.h.
    Adesk::Boolean undoRecording() const { return m_undoRecording; }
    void disableUndoRecording(Adesk::Boolean disable) { m_undoRecording = !disable; }
    // Undo groups, one per command: begin and end nest, the outermost pair makes the group.
    void beginUndoGroup() { m_undoLog.beginGroup(); }
    void endUndoGroup() { m_undoLog.endGroup(); }
    // Undoes the newest group; eNotApplicable when there is none or a group is still open.
    Acad::ErrorStatus undo() { return m_undoLog.undoLastGroup(*this); }
    int undoGroupCount() const { return m_undoLog.groupCount(); }
    // Used by AcDbObject: whether a change is recorded now, and the record.
    bool isRecordingUndo() const
    {
        return m_undoRecording && m_undoLog.inGroup() && !m_undoLog.isReplaying();
    }
    DbUndoLog& undoLog() { return m_undoLog; }

    // Annotation scales (db/AcDbAnnotationScale.h). cannoscale answers a new copy of the current scale
    // that the caller deletes; setCannoscale accepts only a scale of the database's collection. The
    // current scale's name is saved with the drawing.
    AcDbObjectContextManager* objectContextManager() const;
    AcDbAnnotationScale* cannoscale() const;
    Acad::ErrorStatus setCannoscale(AcDbAnnotationScale* scale);

    void addReactor(AcDbDatabaseReactor* reactor) const;
    void removeReactor(AcDbDatabaseReactor* reactor) const;

    // Drawing files. A save writes a new file next to the target and renames it over the target only
    // when complete; a failed save leaves the old file as it was.
    Acad::ErrorStatus saveAs(const ACHAR* fileName);
    Acad::ErrorStatus saveAs(const ACHAR* fileName, bool bakAndRename,
                             AcDb::AcDbDwgVersion dwgVer = AcDb::kDHL_CURRENT);
    // Replaces the whole contents of the database with the drawing of the file. A file that is missing or
    // not a drawing gives an error status and leaves the database as it was; a damaged drawing gives an
    // error status and leaves an empty default drawing.
    Acad::ErrorStatus readDwgFile(const ACHAR* fileName);
    Acad::ErrorStatus getFilename(const ACHAR*& fileName) const;
    const ACHAR* originalFileName() const { return m_fileName.c_str(); }
    // The release text of the host that last saved the drawing read ("" for a new drawing).
    const ACHAR* lastSavedRelease() const { return m_savedRelease.c_str(); }

    // Every object id of the database, in handle order (erased ones included).
    std::vector<AcDbObjectId> objectIds() const;
    size_t approxNumObjects() const { return m_stubs.size(); }

    // Used by the objects of this platform: adds obj and records owner as its owner (a block table
    // record or symbol table also lists it).
    Acad::ErrorStatus addObjectOwnedBy(AcDbObject* obj, AcDbObject* owner);
    // Notification firing, used by AcDbObject (see the order in AcDbObject.h).
    void fireObjectAppended(const AcDbObject* obj);
    void fireObjectModified(const AcDbObject* obj);
    void fireObjectErased(const AcDbObject* obj, bool erasing);
    void fireObjectOpenedForModify(const AcDbObject* obj);

private:
    friend class DrawingFile;

    void buildDefaultDrawing();
    // Makes the layouts dictionary with a layout for each of the two layout blocks.
    void makeLayouts();
    // Finds the layouts dictionary of a drawing read from a file.
    void findLayouts();
    // Finds the table-style dictionary in the named-objects dictionary, making it when missing.
    void findOrMakeTableStyles();
    // Makes the linetype table with the records every drawing has (a drawing file that names none gets it
    // after reading).
    void makeLinetypeTable();
    // Deletes every object and detaches every id (they answer isValid false from then on).
    void clear();
    AcDbStub* stubFor(AcDbHandle handle, bool create);
    // Puts the stubs in handle order when a handle was added out of order.
    void sortStubs() const;
    template <class Fn> void forEachReactor(Fn fn) const;
    template <class Fn> void changeHeaderSysVar(const ACHAR* name, Fn change);

    DbHandleTable m_byHandle;
    // Every stub; in handle order unless m_stubsOutOfOrder (a handle lower than the last was added, as
    // when a file names an object before the objects below it): objectIds() sorts them then, once.
    mutable std::vector<AcDbStub*> m_stubs;
    mutable bool m_stubsOutOfOrder = false;
    AcDbHandle m_handseed{1};
    AcDbObjectId m_blockTableId;
    AcDbObjectId m_layerTableId;
    AcDbObjectId m_linetypeTableId;
    AcDbObjectId m_namedObjectsDictionaryId;
    AcDbObjectId m_modelSpaceId;
    AcDbObjectId m_paperSpaceId;
    AcDbObjectId m_clayer;
    AcDbObjectId m_tableStyleDictionaryId;
    AcDbObjectId m_layoutDictionaryId;
    AcDbObjectId m_mleaderStyleDictionaryId;
    AcDbObjectId m_textStyleTableId;
    bool m_tilemode = true;
    double m_dimlfac = 1.0;
    bool m_undoRecording = true;
    DbUndoLog m_undoLog;
    Adesk::UInt32 m_regenCount = 0;
    mutable std::vector<AcDbDatabaseReactor*> m_reactors;
    std::wstring m_fileName;
    std::wstring m_savedRelease;
    std::unique_ptr<AcDbObjectContextManager> m_contextManager;
};

// The host's services to the object database: the working drawing and the host's identity.
class AcDbHostApplicationServices : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbHostApplicationServices);

    AcDbHostApplicationServices() = default;

    AcDbDatabase* workingDatabase() const { return m_workingDatabase; }
    virtual void setWorkingDatabase(AcDbDatabase* database) { m_workingDatabase = database; }
    // The host's registry root ("Software\\<host>\\R24.3\\..."); settable so tests can pose as another host.
    // The stand-in keeps one root for the machine and the user hives.
    virtual const ACHAR* getRegistryProductRootKey() { return m_productRootKey.c_str(); }
    virtual const ACHAR* getMachineRegistryProductRootKey() { return m_productRootKey.c_str(); }
    virtual const ACHAR* getUserRegistryProductRootKey() { return m_productRootKey.c_str(); }
    void setRegistryProductRootKey(const ACHAR* key) { m_productRootKey = key ? key : L""; }
    // The release text written into saved drawings ("24.3").
    virtual const ACHAR* releaseText() const { return m_release.c_str(); }
    void setReleaseText(const ACHAR* release) { m_release = release ? release : L""; }

private:
    AcDbDatabase* m_workingDatabase = nullptr;
    // The stand-in poses as the OEM host of the product family, whose modules it provides by name.
    std::wstring m_productRootKey = L"Software\\Dorvantix CAD\\R24.3\\CADHOST-8101:409";
    std::wstring m_release = L"24.3";
};

AcDbHostApplicationServices* acdbHostApplicationServices();
// Installs the host's own services object (not owned); null restores the built-in one.
Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* services);

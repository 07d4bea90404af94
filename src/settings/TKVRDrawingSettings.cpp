// The drawing-settings object: defaults, deep copy, clean-up, the dictionary entry and the filing of every
// stored settings version (currently 42) with the legacy rules of the older ones.
#include "settings/TKVRDrawingSettings.h"

#include "connectivity/EntitySystem.h"
#include "frame/DwgDigestFiler.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "frame/CallbackARX.h"
#include "settings/SettingsLoadHooks.h"
#include "release/ReleaseProfile.h"
#include "spool/SpoolDetails.h"

#include <initializer_list>

// Keeps one settings object per drawing in a product dictionary under the named objects, and files
// it as one long version-stamped run of values. WriteFields puts out only the newest layout, while
// ReadFields walks the same order and uses the stored version to decide which values are present,
// which old ones to discard and which to derive. The connection graph is filed in the middle of
// that run, though it belongs to the drawing's own data and not to this object. Record lists are
// owned through raw pointers, so CleanUp has to run before a read and at destruction, and copying
// has to be deep.
TKVR_DEFINE_MEMBERS(TKVRDrawingSettings, L"AcDbObject", L"TKVRDRAWINGSETTINGS", kNoProxyEdits,
                    CompactApplicationName())

const Adesk::UInt16 TKVRDrawingSettings::m_ui16Version = 42;

namespace
{
// Settings versions at which fields or rules changed; the filing below names the version of each field.
constexpr Adesk::UInt16 kLayerListDropped = 4;     // the layer list is filed only below this
// A version 5 drawing has one flag before the snap distance and two after it; from version 6 on
// the distance stands alone.
constexpr Adesk::UInt16 kOldFlagsDropped = 6;      // three old flags around the snap distance below this
// ReadFields only registers such a database with the load hooks; it does not build the graph
// itself.
constexpr Adesk::UInt16 kConnectionListFiled = 10; // below: the graph is rebuilt after the open
// The same gate also covers construction standard 4 and the piping connectors, which were filed
// from this version on.
constexpr Adesk::UInt16 kNextItemNumberFiled = 13; // below: derived from the item-number records
// Compared with the version of the settings, not of the records: a SystemDetails record upgrades
// its own identifier by its own version number.
constexpr Adesk::UInt16 kDefaultIdIsGuid = 27;     // below: a numeric default identifier is upgraded

// Messages of the release-21 deliverable for counts of records this product no longer reads.
constexpr const wchar_t* kPipingMaterialMessage =
    L"This drawing contains piping material details which are no longer supported by this product.\nThis "
    L"drawing will not open successfully and should be thrown away.";
constexpr const wchar_t* kPipingSpecificationMessage =
    L"This drawing contains piping specification details which are no longer supported by this "
    L"product.\nThis "
    L"drawing will not open successfully and should be thrown away.";

// Deletes the records and then empties the array, so no dangling pointers stay behind and a second
// call finds nothing to do. CleanUp depends on this, since it may run before a read and again in
// the destructor.
template <class T> void DeleteRecords(AcArray<T*>& records)
{
    for (int i = 0; i < records.length(); ++i)
        delete records[i];
    records.removeAll();
}

// Makes target as long as source (new default records appended, surplus ones deleted from the front), then
// assigns each record from the source's record at the same index.
template <class T> void CopyRecords(AcArray<T*>& target, const AcArray<T*>& source)
{
    // With 2 target records and 5 in the source, three new ones are appended. With 5 against 2,
    // the three at the front are deleted and the last two are then overwritten. Pointers held to
    // target records may therefore be deleted or come to show another record's data.
    while (target.length() < source.length())
        target.append(new T());
    while (target.length() > source.length())
    {
        delete target[0];
        target.removeAt(0);
    }
    // Assigns the record and not the pointer, so both arrays go on owning separate objects and
    // each can delete its own.
    for (int i = 0; i < source.length(); ++i)
        *target[i] = *source[i];
}

// Int32 count, then each record; the first record that fails ends the writing with its status.
template <class T> Acad::ErrorStatus WriteRecords(AcDbDwgFiler* filer, const AcArray<T*>& records)
{
    // The count goes first because the reader has no end mark to look for. An empty list is
    // therefore still filed, as a zero.
    WriteDwgInt32(filer, records.length());
    for (int i = 0; i < records.length(); ++i)
    {
        if (const Acad::ErrorStatus es = records[i]->DwgOutFields(filer); es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}

// Int32 count, then each record read into a new default record and appended. A record that fails is dropped
// and its status answered; a corrupt count ends at the first record the data does not hold.
template <class T> Acad::ErrorStatus ReadRecords(AcDbDwgFiler* filer, AcArray<T*>& records)
{
    // Starts at zero so that a failed read leaves no random count. Existing records are not
    // removed here, unlike in ReadValueRecords, so the caller has to empty the list first. A
    // negative count gives no turn of the loop and an empty result.
    Adesk::Int32 count = 0;
    if (ReadDwgInt32(filer, count) != Acad::eOk)
        return filer->filerStatus();
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // The array takes ownership only at the append, so until then a failure has to delete the
        // record here. Records appended earlier stay in the list and are released by CleanUp.
        T* record = new T();
        if (const Acad::ErrorStatus es = record->DwgInFields(filer); es != Acad::eOk)
        {
            delete record;
            return es;
        }
        records.append(record);
    }
    return filer->filerStatus();
}

// Value records (item numbers, interference pairs): the same without owning pointers.
template <class T> Acad::ErrorStatus WriteValueRecords(AcDbDwgFiler* filer, const AcArray<T>& records)
{
    // The status of a single record is not looked at; a failure shows through the filer's own
    // status, which is returned at the end.
    WriteDwgInt32(filer, records.length());
    for (int i = 0; i < records.length(); ++i)
        records[i].DwgOutFields(filer);
    return filer->filerStatus();
}

template <class T> Acad::ErrorStatus ReadValueRecords(AcDbDwgFiler* filer, AcArray<T>& records)
{
    // Replaces the old content, so reading twice into the same array does not double it.
    records.removeAll();
    Adesk::Int32 count = 0;
    if (ReadDwgInt32(filer, count) != Acad::eOk)
        return filer->filerStatus();
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // A fresh record for each turn, so that a field its stored version lacks starts at the
        // default and not at the previous record's value.
        T record;
        if (const Acad::ErrorStatus es = record.DwgInFields(filer); es != Acad::eOk)
            return es;
        records.append(record);
    }
    return filer->filerStatus();
}

bool IsUsableId(const AcDbObjectId& id)
{
    // Both tests are needed: a null id names nothing, and an id that is not null may still fail
    // the validity check.
    return !id.isNull() && id.isValid();
}

// Drops the pairs with a null or invalid id on either side.
void RemoveBrokenInterferences(AcArray<Interference>& pairs)
{
    // The index moves on only when a pair is kept, because removeAt slides the next pair into the
    // freed place. For good, broken, good: index 1 is removed, the third pair becomes index 1 and
    // is tested there.
    for (int i = 0; i < pairs.length();)
    {
        if (IsUsableId(pairs[i].m_id1) && IsUsableId(pairs[i].m_id2))
            ++i;
        else
            pairs.removeAt(i);
    }
}

// Reads a count of records this product no longer has and drops it; the debug deliverable warns.
void ReadDroppedCount(AcDbDwgFiler* filer, const wchar_t* message)
{
    // The count is taken from the filer whether or not a message is shown, since the values after
    // it have to be read from the right position. WriteFields files zero in these places, so
    // drawings saved by it give no message.
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    if (count != 0 && GetReleaseProfile().debugAdditions)
        AfxMessageBox(message, MB_OK);
}

// Files a run of fields of one kind with one helper, in order.
template <class T, class Helper>
void FileEach(AcDbDwgFiler* filer, Helper helper, std::initializer_list<T*> fields)
{
    // The fields go by address, so reading fills the members themselves. The order in the braces
    // is the order in the drawing: swapping two names of one kind still compiles but exchanges
    // their values in every stored drawing.
    for (T* field : fields)
        helper(filer, *field);
}
} // namespace

// The default identifier has the same form that ReadFields gives to an older drawing whose stored
// identifier is "1", so both name the same record.
TKVRDrawingSettings::TKVRDrawingSettings() : m_strDefaultRecordId(NumericIdToGuidString(L"1")) {}

// The arrays hold plain pointers and would free only their own storage, so the records have to be
// deleted here.
TKVRDrawingSettings::~TKVRDrawingSettings()
{
    CleanUp();
}

// Empties the lists that the object owns or fills by appending. Texts, numbers, flags and the two
// string lists keep their values, so this is not a return to defaults. A new owned list has to be
// added here, in the assignment and in the filing.
void TKVRDrawingSettings::CleanUp()
{
    DeleteRecords(m_specifications);
    DeleteRecords(m_joints);
    DeleteRecords(m_materials);
    DeleteRecords(m_seams);
    DeleteRecords(m_insulations);
    DeleteRecords(m_reinforcements);
    DeleteRecords(m_turningVanes);
    DeleteRecords(m_tieRods);
    DeleteRecords(m_systems);
    DeleteRecords(m_layers);
    DeleteRecords(m_displays);
    DeleteRecords(m_flexDucts);
    DeleteRecords(m_areas);
    DeleteRecords(m_pipingConnectors);
    DeleteRecords(m_batchStatuses);
    DeleteRecords(m_hangerStandards);
    DeleteRecords(m_spools);
    DeleteRecords(m_pipingStandards);
    // These arrays hold ids and plain values, so nothing has to be deleted; the objects that the
    // ids point to belong to the drawing.
    m_idTable.removeAll();
    m_itemNumberInfos.removeAll();
    m_interferences1.removeAll();
    m_interferences2.removeAll();
}

// Copies the settings themselves and leaves the AcDbObject part alone, so the target keeps its own
// object id, owner and open state. Members are listed by hand: one left out would silently keep
// the target's old value, also in the copy that DrawingDigest makes.
TKVRDrawingSettings& TKVRDrawingSettings::operator=(const TKVRDrawingSettings& source)
{
    // Needed for more than speed: on self-assignment the RemoveAll calls near the end would empty
    // the very lists they are about to copy from.
    if (this == &source)
        return *this;
    m_strText0 = source.m_strText0;
    m_strText1 = source.m_strText1;
    m_strText2 = source.m_strText2;
    m_strText3 = source.m_strText3;
    m_strText4 = source.m_strText4;
    m_strText5 = source.m_strText5;
    m_strText6 = source.m_strText6;
    m_strText7 = source.m_strText7;
    m_strConstructionStandard1 = source.m_strConstructionStandard1;
    m_strConstructionStandard2 = source.m_strConstructionStandard2;
    m_strConstructionStandard3 = source.m_strConstructionStandard3;
    m_strConstructionStandard4 = source.m_strConstructionStandard4;
    m_strText8 = source.m_strText8;
    m_strCableTrayHangerStandard = source.m_strCableTrayHangerStandard;
    m_strFlatOvalHangerStandard = source.m_strFlatOvalHangerStandard;
    m_strPipeHangerStandard = source.m_strPipeHangerStandard;
    m_strRectangularHangerStandard = source.m_strRectangularHangerStandard;
    m_strRoundHangerStandard = source.m_strRoundHangerStandard;
    m_strConstructionStandard5 = source.m_strConstructionStandard5;
    m_strConstructionStandard6 = source.m_strConstructionStandard6;
    m_strPhenolicBoardHangerStandard = source.m_strPhenolicBoardHangerStandard;
    m_strElevationReferenceName = source.m_strElevationReferenceName;
    m_eUnitSystem = source.m_eUnitSystem;
    m_dSnapDistance = source.m_dSnapDistance;
    m_bFlag9 = source.m_bFlag9;
    m_bFlag37 = source.m_bFlag37;
    m_strDefaultRecordId = source.m_strDefaultRecordId;
    m_bAutomaticItemNumbering = source.m_bAutomaticItemNumbering;
    m_bUniqueNumberPerPart = source.m_bUniqueNumberPerPart;
    CopyRecords(m_specifications, source.m_specifications);
    CopyRecords(m_joints, source.m_joints);
    CopyRecords(m_materials, source.m_materials);
    CopyRecords(m_seams, source.m_seams);
    CopyRecords(m_insulations, source.m_insulations);
    CopyRecords(m_reinforcements, source.m_reinforcements);
    CopyRecords(m_turningVanes, source.m_turningVanes);
    CopyRecords(m_tieRods, source.m_tieRods);
    CopyRecords(m_systems, source.m_systems);
    // Layers are filled only from drawings below version 4 and WriteFields does not file them, so
    // they last in memory but not through a save.
    CopyRecords(m_layers, source.m_layers);
    CopyRecords(m_displays, source.m_displays);
    CopyRecords(m_flexDucts, source.m_flexDucts);
    CopyRecords(m_areas, source.m_areas);
    CopyRecords(m_pipingConnectors, source.m_pipingConnectors);
    CopyRecords(m_batchStatuses, source.m_batchStatuses);
    CopyRecords(m_hangerStandards, source.m_hangerStandards);
    CopyRecords(m_spools, source.m_spools);
    CopyRecords(m_pipingStandards, source.m_pipingStandards);
    for (int i = 0; i < kAnnotationFlagCount; ++i)
        m_bAnnotationFlags[i] = source.m_bAnnotationFlags[i];
    m_dTextHeight = source.m_dTextHeight;
    m_bInterferenceCheck = source.m_bInterferenceCheck;
    m_interferences1 = source.m_interferences1;
    m_interferences2 = source.m_interferences2;
    m_eProxyGraphicsMode = source.m_eProxyGraphicsMode;
    m_bBatchDisplayVisible = source.m_bBatchDisplayVisible;
    m_ui16BatchDisplayColor = source.m_ui16BatchDisplayColor;
    m_bFlag18a = source.m_bFlag18a;
    m_bFlag18b = source.m_bFlag18b;
    m_bFlag19 = source.m_bFlag19;
    m_bFlag20 = source.m_bFlag20;
    m_bHiddenLineFilter1 = source.m_bHiddenLineFilter1;
    m_bHiddenLineFilter2 = source.m_bHiddenLineFilter2;
    // Neither WriteFields nor ReadFields touches this flag, so assignment is the only way here for
    // it to pass from one object to another.
    m_bUnfiledFlag = source.m_bUnfiledFlag;
    m_iPrecision1 = source.m_iPrecision1;
    m_iPrecision2 = source.m_iPrecision2;
    m_bDisplaySettings = source.m_bDisplaySettings;
    m_bWrapInPartElevations = source.m_bWrapInPartElevations;
    m_bWrapInPartListing = source.m_bWrapInPartListing;
    m_dLowerFlipAngle = source.m_dLowerFlipAngle;
    m_dUpperFlipAngle = source.m_dUpperFlipAngle;
    m_dConnectorIconSize1 = source.m_dConnectorIconSize1;
    m_dConnectorIconSize2 = source.m_dConnectorIconSize2;
    m_strText9 = source.m_strText9;
    m_strText10 = source.m_strText10;
    m_bFlag41a = source.m_bFlag41a;
    m_strText11 = source.m_strText11;
    m_strText12 = source.m_strText12;
    m_bFlag41b = source.m_bFlag41b;
    m_bFlag41c = source.m_bFlag41c;
    m_strText13 = source.m_strText13;
    m_strText14 = source.m_strText14;
    m_strText15 = source.m_strText15;
    m_strText16 = source.m_strText16;
    m_ui32NextID = source.m_ui32NextID;
    m_idTable = source.m_idTable;
    m_strNextItemPrefix = source.m_strNextItemPrefix;
    m_ui32NextItemNumber = source.m_ui32NextItemNumber;
    m_strNextItemSuffix = source.m_strNextItemSuffix;
    m_itemNumberInfos = source.m_itemNumberInfos;
    // Append adds at the end, so the target's old entries have to go first.
    m_saAnnotationStyles.RemoveAll();
    m_saAnnotationStyles.Append(source.m_saAnnotationStyles);
    m_saSavedSettings.RemoveAll();
    m_saSavedSettings.Append(source.m_saSavedSettings);
    return *this;
}

AcDbObjectId TKVRDrawingSettings::GetDrawingSettingsId(const bool& create, bool& created,
                                                       AcDbDatabase* database)
{
    // Set before the first return, so that every early way out reports that nothing was made.
    created = false;
    AcDbObjectId settingsId;
    if (database == nullptr)
        database = acdbHostApplicationServices()->workingDatabase();
    // A null id is the answer for failure throughout, so callers have to test it before opening
    // the object.
    if (database == nullptr)
        return settingsId;
    AcDbDictionary* namedObjects = nullptr;
    if (database->getNamedObjectsDictionary(namedObjects, AcDb::kForRead) != Acad::eOk ||
        namedObjects == nullptr)
        return settingsId;

    ICallbackARX* callback = PartCallbackARX();
    AcDbObject* entry = nullptr;
    AcDbDictionary* productDictionary = nullptr;
    // Only a missing entry is made anew; an entry that is there but cannot be opened is never replaced.
    const Acad::ErrorStatus found = namedObjects->getAt(kProductDictionaryName, entry, AcDb::kForRead);
    // The cast gives the same open object under another type. A successful cast is therefore
    // closed once, through productDictionary further down, and only an entry of another class has
    // to be closed right here. For creation the tests run from left to right: the named objects
    // are upgraded to write only after the callback has answered with a text that is not empty.
    if (found == Acad::eOk)
    {
        productDictionary = AcDbDictionary::cast(entry);
        if (productDictionary == nullptr)
            entry->close();
    }
    else if (found == Acad::eKeyNotFound && create && callback != nullptr &&
             !callback->ConfirmProductDictionary(database).IsEmpty() &&
             namedObjects->upgradeOpen() == Acad::eOk)
    {
        productDictionary = new AcDbDictionary();
        AcDbObjectId dictionaryId;
        // Until setAt succeeds the database does not own the new dictionary, so a failure has to
        // delete it. After success it stays open for write and is closed below like one that was
        // found.
        if (namedObjects->setAt(kProductDictionaryName, productDictionary, dictionaryId) != Acad::eOk)
        {
            delete productDictionary;
            productDictionary = nullptr;
        }
    }

    if (productDictionary != nullptr)
    {
        // Looks up the id only and does not open the settings, so an existing entry is returned
        // without being touched. Without a callback nothing is made, since the new object could
        // not be filled.
        if (productDictionary->getAt(kSettingsKey, settingsId) != Acad::eOk && create && callback != nullptr)
        {
            created = true;
            auto* settings = new TKVRDrawingSettings();
            bool added = false;
            if (callback->FillDrawingSettings(database, settings))
            {
                // A dictionary made just above is already open for write, and asking for an
                // upgrade would fail; one that was found is open for read and needs it.
                const bool writable =
                    productDictionary->isWriteEnabled() || productDictionary->upgradeOpen() == Acad::eOk;
                added = writable && productDictionary->setAt(kSettingsKey, settings, settingsId) == Acad::eOk;
            }
            // Once in the dictionary the object belongs to the database and may only be closed. If
            // the filling, the upgrade or setAt failed, it is still ours and has to be deleted.
            if (added)
                settings->close();
            else
                delete settings;
        }
        productDictionary->close();
    }
    namedObjects->close();
    return settingsId;
}

Acad::ErrorStatus TKVRDrawingSettings::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base class data has to come first, as dwgInFields reads it first.
    if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // Other filers, such as those for undo and cloning, get only the base class data. dwgInFields
    // has the same test, and the two have to agree or the reader would look for values that were
    // not filed.
    if (filer->filerType() != AcDb::kFileFiler)
        return Acad::eOk;
    // The drawing's connection graph, from its per-drawing data.
    SettingsLoadHooks* hooks = SettingsLoadHooks::Get();
    if (const EntitySystem* entitySystem = hooks != nullptr ? hooks->GetEntitySystem(database()) : nullptr)
        return WriteFields(filer, *entitySystem);
    // With no hooks or no graph for this drawing, a newly made one is filed in its place, because
    // the reader expects graph data at that position from version 10 on.
    return WriteFields(filer, EntitySystem(database()));
}

bool TKVRDrawingSettings::DrawingDigest(std::uint64_t& digest) const
{
    // Works on a deep copy, so clearing fields and deleting spools leaves this object as it is.
    // What is cleared here does not influence the digest: two drawings that differ only in
    // numbering state or spools get the same one.
    TKVRDrawingSettings drawn;
    drawn = *this;
    drawn.m_ui32NextID = 0;
    drawn.m_idTable.removeAll();
    drawn.m_strNextItemPrefix.Empty();
    drawn.m_ui32NextItemNumber = 0;
    drawn.m_strNextItemSuffix.Empty();
    drawn.m_itemNumberInfos.removeAll();
    drawn.m_bAutomaticItemNumbering = false;
    drawn.m_bUniqueNumberPerPart = false;
    DeleteRecords(drawn.m_spools);
    DwgDigestFiler filer;
    // Goes to WriteFields directly, past the base class data and the filer type test in
    // dwgOutFields. The graph is made without a database, so the drawing's own connections stay
    // out. As the digest runs over the filed values, a change to the filed layout or the version
    // number changes it too.
    const Acad::ErrorStatus es = drawn.WriteFields(&filer, EntitySystem(nullptr));
    digest = filer.Digest();
    // The digest is handed out even on failure, so it counts only when the answer is true.
    return es == Acad::eOk && filer.filerStatus() == Acad::eOk;
}

// Files the newest layout only. Each write has to match a read in ReadFields in type and position;
// runs written together here may be split there, where their fields came in with different
// versions.
Acad::ErrorStatus TKVRDrawingSettings::WriteFields(AcDbDwgFiler* filer, const EntitySystem& graph) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    FileEach<const CString>(filer, WriteDwgString,
                            {&m_strText1, &m_strText2, &m_strText3, &m_strConstructionStandard1,
                             &m_strConstructionStandard2, &m_strConstructionStandard3});
    WriteDwgUInt8(filer, m_eUnitSystem);
    WriteDwgDouble(filer, m_dSnapDistance);
    WriteDwgString(filer, m_strDefaultRecordId);
    Acad::ErrorStatus es = Acad::eOk;
    // Each status is assigned inside the test, and the || stops at the first failure, so no list
    // is written after one that failed.
    if ((es = WriteRecords(filer, m_specifications)) != Acad::eOk ||
        (es = WriteRecords(filer, m_joints)) != Acad::eOk ||
        (es = WriteRecords(filer, m_materials)) != Acad::eOk ||
        (es = WriteRecords(filer, m_seams)) != Acad::eOk ||
        (es = WriteRecords(filer, m_insulations)) != Acad::eOk ||
        (es = WriteRecords(filer, m_reinforcements)) != Acad::eOk ||
        (es = WriteRecords(filer, m_turningVanes)) != Acad::eOk)
        return es;
    for (const bool flag : m_bAnnotationFlags)
        WriteDwgBool(filer, flag);
    WriteDwgDouble(filer, m_dTextHeight);
    // Holds the place of a value that ReadFields still reads and discards; leaving it out would
    // shift the next id and all that follows.
    WriteDwgDouble(filer, 0.0); // unused
    WriteDwgUInt32(filer, m_ui32NextID);
    WriteDwgSoftPointerIdArray(filer, m_idTable);
    WriteValueRecords(filer, m_itemNumberInfos);
    if ((es = WriteRecords(filer, m_tieRods)) != Acad::eOk ||
        (es = WriteRecords(filer, m_systems)) != Acad::eOk ||
        (es = WriteRecords(filer, m_displays)) != Acad::eOk ||
        (es = WriteRecords(filer, m_flexDucts)) != Acad::eOk)
        return es;
    FileEach<const CString>(filer, WriteDwgString, {&m_strText4, &m_strText5});
    // Two empty texts keep the places between texts 5 and 6, so the reader can take all six as one
    // run from version 7 on.
    const CString unused;
    FileEach<const CString>(filer, WriteDwgString, {&unused, &unused});
    FileEach<const CString>(filer, WriteDwgString, {&m_strText6, &m_strText7});
    WriteDwgBool(filer, m_bFlag9);

    // The graph sits between flag 9 and the interference data, as in ReadFields. Its status is not
    // taken here; a failure of the filer comes out with the next list that is checked.
    graph.DwgOutFields(filer);

    WriteDwgBool(filer, m_bInterferenceCheck);
    WriteValueRecords(filer, m_interferences1);
    WriteValueRecords(filer, m_interferences2);
    if ((es = WriteRecords(filer, m_areas)) != Acad::eOk)
        return es;
    WriteDwgUInt32(filer, m_ui32NextItemNumber);
    WriteDwgString(filer, m_strConstructionStandard4);
    if ((es = WriteRecords(filer, m_pipingConnectors)) != Acad::eOk)
        return es;
    WriteDwgBool(filer, m_bAutomaticItemNumbering);
    WriteDwgUInt8(filer, m_eProxyGraphicsMode);
    if ((es = WriteRecords(filer, m_batchStatuses)) != Acad::eOk)
        return es;
    WriteDwgBool(filer, m_bBatchDisplayVisible);
    filer->writeUInt16(m_ui16BatchDisplayColor);
    FileEach<const bool>(filer, WriteDwgBool, {&m_bFlag18a, &m_bFlag18b, &m_bFlag19, &m_bFlag20});
    WriteDwgString(filer, m_strText8);
    if ((es = WriteRecords(filer, m_hangerStandards)) != Acad::eOk)
        return es;
    FileEach<const bool>(filer, WriteDwgBool, {&m_bHiddenLineFilter1, &m_bHiddenLineFilter2});
    // Each zero is a record count with no records behind it, read back by ReadDroppedCount.
    WriteDwgInt32(filer, 0); // piping material details: no longer kept
    WriteDwgInt32(filer, 0); // piping standard details: no longer kept
    FileEach<const CString>(filer, WriteDwgString,
                            {&m_strCableTrayHangerStandard, &m_strFlatOvalHangerStandard,
                             &m_strPipeHangerStandard, &m_strRectangularHangerStandard,
                             &m_strRoundHangerStandard, &m_strConstructionStandard5});
    if ((es = WriteRecords(filer, m_spools)) != Acad::eOk)
        return es;
    FileEach<const CString>(
        filer, WriteDwgString,
        {&m_strConstructionStandard6, &m_strPhenolicBoardHangerStandard, &m_strElevationReferenceName});
    if ((es = WriteRecords(filer, m_pipingStandards)) != Acad::eOk)
        return es;
    WriteDwgInt32(filer, m_iPrecision1);
    WriteDwgInt32(filer, m_iPrecision2);
    FileEach<const bool>(filer, WriteDwgBool, {&m_bDisplaySettings, &m_bUniqueNumberPerPart});
    FileEach<const CString>(filer, WriteDwgString, {&m_strNextItemPrefix, &m_strNextItemSuffix, &m_strText0});
    FileEach<const bool>(filer, WriteDwgBool, {&m_bWrapInPartElevations, &m_bWrapInPartListing});
    WriteDwgDouble(filer, m_dLowerFlipAngle);
    WriteDwgDouble(filer, m_dUpperFlipAngle);
    WriteDwgBool(filer, m_bFlag37);
    WriteDwgStringArray(filer, m_saAnnotationStyles);
    WriteDwgDouble(filer, m_dConnectorIconSize1);
    WriteDwgDouble(filer, m_dConnectorIconSize2);
    WriteDwgStringArray(filer, m_saSavedSettings);
    FileEach<const CString>(filer, WriteDwgString, {&m_strText9, &m_strText10});
    WriteDwgBool(filer, m_bFlag41a);
    FileEach<const CString>(filer, WriteDwgString, {&m_strText11, &m_strText12});
    FileEach<const bool>(filer, WriteDwgBool, {&m_bFlag41b, &m_bFlag41c});
    FileEach<const CString>(filer, WriteDwgString, {&m_strText13, &m_strText14, &m_strText15, &m_strText16});
    return filer->filerStatus();
}

Acad::ErrorStatus TKVRDrawingSettings::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk)
        return es;
    if (filer->filerType() != AcDb::kFileFiler)
        return Acad::eOk;
    // ReadRecords appends, so without this a second read into the same object would leave the old
    // records in front of the new ones.
    CleanUp();
    return ReadFields(filer);
}

// Reads every stored version in the order of WriteFields. Most gates have no else branch: a value
// that the drawing does not hold stays as it was before the read, which in a newly made object is
// its default. Any failure of a record list ends the read at once, with the fields read so far
// left in place.
Acad::ErrorStatus TKVRDrawingSettings::ReadFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    // A refused version ends the read before any field is changed, as the positions that follow
    // depend on it.
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    SettingsLoadHooks* hooks = SettingsLoadHooks::Get();
    bool dropped = false;
    Acad::ErrorStatus es = Acad::eOk;

    FileEach<CString>(filer, ReadDwgString,
                      {&m_strText1, &m_strText2, &m_strText3, &m_strConstructionStandard1,
                       &m_strConstructionStandard2, &m_strConstructionStandard3});
    ReadDwgUInt8(filer, m_eUnitSystem);
    if (version < kOldFlagsDropped)
        ReadDwgBool(filer, dropped);
    ReadDwgDouble(filer, m_dSnapDistance);
    // Both reads go into the same variable: only moving past the two values matters.
    if (version < kOldFlagsDropped)
        FileEach<bool>(filer, ReadDwgBool, {&dropped, &dropped});
    ReadDwgString(filer, m_strDefaultRecordId);
    // Has to follow the read directly, and only for old drawings, since from version 27 on the
    // text is already in its new form.
    if (version < kDefaultIdIsGuid)
        m_strDefaultRecordId = NumericIdToGuidString(m_strDefaultRecordId);
    if ((es = ReadRecords(filer, m_specifications)) != Acad::eOk ||
        (es = ReadRecords(filer, m_joints)) != Acad::eOk ||
        (es = ReadRecords(filer, m_materials)) != Acad::eOk ||
        (es = ReadRecords(filer, m_seams)) != Acad::eOk ||
        (es = ReadRecords(filer, m_insulations)) != Acad::eOk ||
        (es = ReadRecords(filer, m_reinforcements)) != Acad::eOk ||
        (es = ReadRecords(filer, m_turningVanes)) != Acad::eOk)
        return es;
    // The version is tested first, so for newer drawings nothing is read and the list stays empty.
    if (version < kLayerListDropped && (es = ReadRecords(filer, m_layers)) != Acad::eOk)
        return es;
    for (bool& flag : m_bAnnotationFlags)
        ReadDwgBool(filer, flag);
    ReadDwgDouble(filer, m_dTextHeight);
    double unused = 0.0;
    ReadDwgDouble(filer, unused);
    ReadDwgUInt32(filer, m_ui32NextID);
    ReadDwgSoftPointerIdArray(filer, m_idTable);
    if ((es = ReadValueRecords(filer, m_itemNumberInfos)) != Acad::eOk)
        return es;
    // Records without any object are dropped before the next item number is derived below. In a
    // version 12 drawing, an empty record with number 9 therefore does not hold back number 9. The
    // index stays put after a removal, as the next record moves into its place.
    for (int i = 0; i < m_itemNumberInfos.length();)
    {
        if (m_itemNumberInfos[i].NumObjectIds() == 0)
            m_itemNumberInfos.removeAt(i);
        else
            ++i;
    }
    if (version >= 2 && ((es = ReadRecords(filer, m_tieRods)) != Acad::eOk ||
                         (es = ReadRecords(filer, m_systems)) != Acad::eOk))
        return es;
    if (version >= 3 && (es = ReadRecords(filer, m_displays)) != Acad::eOk)
        return es;
    if (version >= 5 && (es = ReadRecords(filer, m_flexDucts)) != Acad::eOk)
        return es;
    if (version >= 7)
    {
        CString unusedText;
        FileEach<CString>(filer, ReadDwgString,
                          {&m_strText4, &m_strText5, &unusedText, &unusedText, &m_strText6, &m_strText7});
    }
    if (version >= 9)
        ReadDwgBool(filer, m_bFlag9);
    if (version >= kConnectionListFiled)
    {
        EntitySystem* entitySystem = hooks != nullptr ? hooks->GetEntitySystem(database()) : nullptr;
        EntitySystem scratch(database()); // read and dropped when the drawing has no graph to fill
        // The graph data has to be taken from the filer even when there is nowhere to keep it,
        // because the interference flag and all later fields stand behind it.
        if ((es = (entitySystem != nullptr ? entitySystem : &scratch)->DwgInFields(filer)) != Acad::eOk)
            return es;
    }
    else if (hooks != nullptr)
    {
        hooks->AddConnectionRebuildDatabase(database());
    }
    if (version >= 11)
    {
        ReadDwgBool(filer, m_bInterferenceCheck);
        if ((es = ReadValueRecords(filer, m_interferences1)) != Acad::eOk ||
            (es = ReadValueRecords(filer, m_interferences2)) != Acad::eOk)
            return es;
        // Runs after both lists are read, so dropping pairs cannot disturb the position in the
        // filer.
        RemoveBrokenInterferences(m_interferences1);
        RemoveBrokenInterferences(m_interferences2);
    }
    if (version >= 12 && (es = ReadRecords(filer, m_areas)) != Acad::eOk)
        return es;
    if (version >= kNextItemNumberFiled)
    {
        ReadDwgUInt32(filer, m_ui32NextItemNumber);
        // Zero counts as not set: the number then comes from the hooks, or is 1 without them.
        if (m_ui32NextItemNumber == 0)
            m_ui32NextItemNumber = hooks != nullptr ? hooks->NextItemNumber() : 1;
        ReadDwgString(filer, m_strConstructionStandard4);
        if ((es = ReadRecords(filer, m_pipingConnectors)) != Acad::eOk)
            return es;
    }
    else
    {
        // Ends one above the highest number in use and never lowers the counter. Starting from 1
        // with records 3, 7 and 5, it goes to 4, then to 8, and 5 leaves it there.
        for (int i = 0; i < m_itemNumberInfos.length(); ++i)
        {
            if (m_itemNumberInfos[i].Number() >= m_ui32NextItemNumber)
                m_ui32NextItemNumber = m_itemNumberInfos[i].Number() + 1;
        }
    }
    if (version >= 14)
        ReadDwgBool(filer, m_bAutomaticItemNumbering);
    if (version >= 15)
        ReadDwgUInt8(filer, m_eProxyGraphicsMode);
    if (version >= 16 && (es = ReadRecords(filer, m_batchStatuses)) != Acad::eOk)
        return es;
    if (version >= 17)
    {
        ReadDwgBool(filer, m_bBatchDisplayVisible);
        ReadDwgUInt16(filer, m_ui16BatchDisplayColor);
    }
    // WriteFields files these two with flags 19 and 20 as one run of four; they are split here
    // because a version 18 drawing ends the run after the second.
    if (version >= 18)
        FileEach<bool>(filer, ReadDwgBool, {&m_bFlag18a, &m_bFlag18b});
    if (version >= 19)
        ReadDwgBool(filer, m_bFlag19);
    if (version >= 20)
        ReadDwgBool(filer, m_bFlag20);
    if (version >= 21)
    {
        ReadDwgString(filer, m_strText8);
        if ((es = ReadRecords(filer, m_hangerStandards)) != Acad::eOk)
            return es;
    }
    if (version >= 22)
        FileEach<bool>(filer, ReadDwgBool, {&m_bHiddenLineFilter1, &m_bHiddenLineFilter2});
    // The two counts came in one version apart, so a version 23 drawing holds only the first and a
    // shared gate would read one value too many.
    if (version >= 23)
        ReadDroppedCount(filer, kPipingMaterialMessage);
    if (version >= 24)
        ReadDroppedCount(filer, kPipingSpecificationMessage);
    if (version >= 25)
        FileEach<CString>(filer, ReadDwgString,
                          {&m_strCableTrayHangerStandard, &m_strFlatOvalHangerStandard,
                           &m_strPipeHangerStandard, &m_strRectangularHangerStandard,
                           &m_strRoundHangerStandard});
    if (version >= 26)
        ReadDwgString(filer, m_strConstructionStandard5);
    // This gate and the identifier upgrade near the top share version 27 but are separate rules.
    if (version >= 27 && (es = ReadRecords(filer, m_spools)) != Acad::eOk)
        return es;
    if (version >= 28)
        FileEach<CString>(filer, ReadDwgString,
                          {&m_strConstructionStandard6, &m_strPhenolicBoardHangerStandard});
    if (version >= 29)
        ReadDwgString(filer, m_strElevationReferenceName);
    if (version >= 30 && (es = ReadRecords(filer, m_pipingStandards)) != Acad::eOk)
        return es;
    if (version >= 31)
    {
        ReadDwgInt32(filer, m_iPrecision1);
        ReadDwgInt32(filer, m_iPrecision2);
    }
    if (version >= 32)
        ReadDwgBool(filer, m_bDisplaySettings);
    // The flag is written next to the display flag of version 32, and text 0 of version 34 follows
    // the suffix in the same written run. The gates cut these runs where each version ended.
    if (version >= 33)
    {
        ReadDwgBool(filer, m_bUniqueNumberPerPart);
        FileEach<CString>(filer, ReadDwgString, {&m_strNextItemPrefix, &m_strNextItemSuffix});
    }
    if (version >= 34)
        ReadDwgString(filer, m_strText0);
    if (version >= 35)
        FileEach<bool>(filer, ReadDwgBool, {&m_bWrapInPartElevations, &m_bWrapInPartListing});
    if (version >= 36)
    {
        ReadDwgDouble(filer, m_dLowerFlipAngle);
        ReadDwgDouble(filer, m_dUpperFlipAngle);
    }
    if (version >= 37)
        ReadDwgBool(filer, m_bFlag37);
    if (version >= 38)
        ReadDwgStringArray(filer, m_saAnnotationStyles);
    if (version >= 39)
    {
        ReadDwgDouble(filer, m_dConnectorIconSize1);
        ReadDwgDouble(filer, m_dConnectorIconSize2);
    }
    if (version >= 40)
        ReadDwgStringArray(filer, m_saSavedSettings);
    if (version >= 41)
    {
        FileEach<CString>(filer, ReadDwgString, {&m_strText9, &m_strText10});
        ReadDwgBool(filer, m_bFlag41a);
        FileEach<CString>(filer, ReadDwgString, {&m_strText11, &m_strText12});
        FileEach<bool>(filer, ReadDwgBool, {&m_bFlag41b, &m_bFlag41c});
    }
    // The newest gate. A further field needs m_ui16Version raised to 43, a gate for 43 at its
    // place here and a write at the same place in WriteFields, as well as a line in the
    // assignment.
    if (version >= 42)
        FileEach<CString>(filer, ReadDwgString, {&m_strText13, &m_strText14, &m_strText15, &m_strText16});
    return filer->filerStatus();
}

// TKVRDrawingSettings: the per-drawing settings object: unit system, catalogue records, spools, item-number
// bookkeeping, annotation styles, saved settings of the product's main application and switches. It lives in
// the named-objects dictionary under "TKVRDICTIONARY" / "TKVRDRAWINGSETTINGS" and is filed only to drawing
// files. The rest of the module works on a heap working copy made with the deep copy (operator=).
// Implemented in TKVRDrawingSettings.cpp (defaults, copy, filing), TKVRDrawingSettingsLookups.cpp (look-ups),
// TKVRDrawingSettingsItemNumbers.cpp (item-number bookkeeping), TKVRDrawingSettingsItemNumberParts.cpp
// (numbers written into parts) and TKVRDrawingSettingsItemNumberCheck.cpp (the consistency check).
#pragma once

#include "db/AcDbArrays.h"
#include "db/AcDbObject.h"
#include "settings/AreaDetails.h"
#include "settings/BatchStatusDetails.h"
#include "frame/ClassRegistration.h"
#include "settings/DisplayDetails.h"
#include "settings/FlexDuctDetails.h"
#include "settings/HangerStandardDetails.h"
#include "settings/InsulationDetails.h"
#include "settings/Interference.h"
#include "settings/ItemNumberInfo.h"
#include "settings/JointDetails.h"
#include "settings/LayerDetails.h"
#include "settings/MaterialDetails.h"
#include "settings/PipingConnectorDetails.h"
#include "settings/PipingStandardDetails.h"
#include "settings/ReinforcementDetails.h"
#include "settings/SeamDetails.h"
#include "settings/SpecificationDetails.h"
#include "settings/SystemDetails.h"
#include "settings/TieRodDetails.h"
#include "settings/TurningVaneDetails.h"

#include <cstdint>

class AcDbDatabase;
class EntitySystem;
class EventReactor;
class SpoolDetails;
class TKVREntity;

class TKVRDrawingSettings : public AcDbObject
{
public:
    TKVR_DECLARE_MEMBERS(TKVRDrawingSettings);

    static const Adesk::UInt16 m_ui16Version;
    // The module's global event reactor (built when the module is mapped; null after it is unmapped).
    static EventReactor* gpEventReactor;
    // Named-objects dictionary entry of the product and the settings' key in it.
    static constexpr const wchar_t* kProductDictionaryName = L"TKVRDICTIONARY";
    static constexpr const wchar_t* kSettingsKey = L"TKVRDRAWINGSETTINGS";
    // Number of the annotation flags set together by the per-drawing data.
    static constexpr int kAnnotationFlagCount = 11;

    // Lengths are converted between the two by 25.4.
    enum UnitSystem : Adesk::UInt32
    {
        kInches = 0,
        kMillimetres = 1,
    };
    enum AnnotationOrientationStyle : Adesk::UInt32
    {
        kParallelToWorldXAxis = 0,
        kParallelToPart = 1,
        kPerpendicularToPart = 2,
    };
    // Read by the part's world draw when proxy graphics are saved; other values are the product's.
    enum ProxyGraphicsMode : Adesk::UInt32
    {
        kProxyGraphicsDefault = 0,
    };
    // An index into the saved-settings list.
    using SavedSetting = int;

    template <class T> using RecordList = AcArray<T*>;

    TKVRDrawingSettings();
    ~TKVRDrawingSettings() override;
    TKVRDrawingSettings(const TKVRDrawingSettings&) = delete;
    // The deep copy: every member but the host object's own data (owner, handle, reactors); the record lists
    // end up equal to the source's, record for record.
    TKVRDrawingSettings& operator=(const TKVRDrawingSettings& source);

    // The id of the drawing's settings object (null database: the working drawing); with create, and only
    // when the product's main application agrees, the dictionary entry and a filled object are made first.
    static AcDbObjectId GetDrawingSettingsId(const bool& create, bool& created, AcDbDatabase* database);

    // Catalogue records by name (the first text each record files, exact): the first match, or with create
    // a new default record of that name appended; null for an empty name and while the object is being
    // undone. The records stay owned by the settings.
    SpecificationDetails* GetSpecificationDetails(const CString& name, bool create);
    JointDetails* GetJointDetails(const CString& name, bool create);
    MaterialDetails* GetMaterialDetails(const CString& name, bool create);
    SeamDetails* GetSeamDetails(const CString& name, bool create);
    InsulationDetails* GetInsulationDetails(const CString& name, bool create);
    // The first insulation record whose name (its second text, not its identifier) is exactly the text a
    // part's "Wrap" or "Lining" holds; null when none. The wrap drawn, the wrap counted in the part's
    // elevations and listing and the wrap hangers go around are all this one record.
    const InsulationDetails* FindInsulationByName(const CString& name) const;
    ReinforcementDetails* GetReinforcementDetails(const CString& name, bool create);
    TurningVaneDetails* GetTurningVaneDetails(const CString& name, bool create);
    TieRodDetails* GetTieRodDetails(const CString& name, bool create);
    SystemDetails* GetSystemDetails(const CString& name, bool create);
    DisplayDetails* GetDisplayDetails(const CString& name, bool create, bool* created = nullptr);
    FlexDuctDetails* GetFlexDuctDetails(const CString& name, bool create);
    AreaDetails* GetAreaDetails(const CString& name, bool create, int* index = nullptr);
    PipingConnectorDetails* GetPipingConnectorDetails(const CString& name, bool create);
    BatchStatusDetails* GetBatchStatusDetails(const CString& name, bool create);
    HangerStandardDetails* GetHangerStandardDetails(const CString& name, bool create);
    SpoolDetails* GetSpoolDetails(const CString& name, bool create);
    PipingStandardDetails* GetPipingStandardDetails(const CString& name, bool create);
    // The area whose name (not identifier) is name; never creates.
    AreaDetails* GetAreaDetailsByName(const CString& name);

    // The hanger standard named for each service; null when none has that name.
    HangerStandardDetails* GetCableTrayHangerStandardDetails() const;
    HangerStandardDetails* GetFlatOvalHangerStandardDetails() const;
    HangerStandardDetails* GetPipeHangerStandardDetails() const;
    HangerStandardDetails* GetRectangularHangerStandardDetails() const;
    HangerStandardDetails* GetRoundHangerStandardDetails() const;
    HangerStandardDetails* GetPhenolicBoardHangerStandardDetails() const;

    // The gap of a pipe size in the first piping standard of that name, in drawing units; 0 when the
    // standard or the size (compared exactly) is not there.
    double GetPipingGap(const CString& standard, double size) const;
    // The same for a size of a part of the given unit system: a standard of the other unit system lists it
    // at its true size (within the round-off of the conversion); one of the same system, exactly.
    double GetPipingGap(const CString& standard, double size, const UnitSystem& sizeUnits) const;
    // Whether a length of other units, taken into own's units by scale, is own: exactly for a scale of 1,
    // else within the round-off of the conversion and the tolerance.
    static bool SameTrueSize(double own, double other, double scale, double tolerance);
    // The largest size of any gap a piping standard lists, in drawing units: no GetPipingGap answer is
    // larger in size. Infinity when a gap is not a number.
    double GreatestPipingGap() const;
    // Whether pipe parts of these sizes (exactly equal) and connectors may be joined, after the working
    // drawing's settings.
    static bool CanPipePartsConnect(double size1, double size2, const CString& connector1,
                                    const CString& connector2);

    // Unit conversions between inches and millimetres; other values convert nothing.
    static void ConvertDistance(double& value, const UnitSystem& from, const UnitSystem& to);
    static AcGeMatrix3d ConvertFromDrawingToObject(const UnitSystem& drawingUnits,
                                                   const UnitSystem& objectUnits, AcGeMatrix3d transform);
    // Scaling that turns object-unit coordinates into drawing units.
    static AcGeMatrix3d GetScalingXform(const UnitSystem& drawingUnits, const UnitSystem& objectUnits);

    // The working drawing's annotation scale as drawing units per paper unit (50 for "1:50"); 1 without a
    // working drawing or a current scale.
    double DrawingScale() const;
    // Makes the named annotation scale of the working drawing its current one; an unknown name changes
    // nothing.
    void SetDrawingScale(const wchar_t* scaleName);
    double TextHeight() const;
    void GetHiddenLineFilters(bool& first, bool& second) const;
    void SetHiddenLineFilters(bool first, bool second);

    // Appends every spool name, in list order.
    void GetSpoolNames(CStringArray& names) const;
    // Takes the spool out of the list (the caller owns it then); false when there is none of that name.
    bool DeleteSpoolDetails(const CString& name);
    bool DoesPartBelongToAnyExistingSpool(const AcDbObjectId& part) const;

    // The annotation-style list: one indexed entry per style, each accessor answering its default when the
    // list does not reach its index.
    bool ShouldAnnotationIncludeInchOrMillimeterSymbols() const;
    bool ShouldAnnotationDisplayElevationInTotalInches() const;
    CString GetDuctAnnotationTopElevationPrefix() const;
    CString GetDuctAnnotationBottomElevationPrefix() const;
    CString GetDuctAnnotationTopFlat() const;
    CString GetDuctAnnotationTopUpPrefix() const;
    CString GetDuctAnnotationTopDownPrefix() const;
    CString GetDuctAnnotationBottomFlat() const;
    CString GetDuctAnnotationBottomUpPrefix() const;
    CString GetDuctAnnotationBottomDownPrefix() const;
    CString GetDuctAnnotationRisePrefix() const;
    CString GetDuctAnnotationDropPrefix() const;
    CString GetDuctAnnotationEndCap() const;
    CString GetDuctAnnotationCrossSectionSeparator() const;
    CString GetPipingAnnotationTopElevationPrefix() const;
    CString GetPipingAnnotationBottomElevationPrefix() const;
    CString GetStructuralAnnotationBottomElevationPrefix() const;
    bool ShouldDisplayPlusSignForPositiveElevations() const;
    bool ShouldDisplayClsetForRoundOffsets() const;
    int GetDefaultElevationPrecision() const;
    int GetDefaultDimensionPrecision() const;
    bool ShouldDisplayFractionsForLength() const;
    bool ShouldDisplayFractionsForThroat() const;
    bool ShouldDisplayFractionsForOffset() const;
    bool ShouldDisplayFractionsForTFBFTUBUTDBD() const;
    bool ShouldDisplayDuctCrossSectionSystemSuffix() const;
    bool ShouldDisplayDuctTopElevationAnnotation() const;
    bool ShouldDisplayDuctCenterElevationAnnotation() const;
    CString GetDuctAnnotationCenterElevationPrefix() const;
    bool ShouldDisplayDuctBottomElevationAnnotation() const;
    bool ShouldDisplayPipingTopElevationAnnotation() const;
    bool ShouldDisplayPipingCenterElevationAnnotation() const;
    CString GetPipingAnnotationCenterElevationPrefix() const;
    bool ShouldDisplayPipingBottomElevationAnnotation() const;
    bool ShouldDisplayStructuralTopElevationAnnotation() const;
    CString GetStructuralAnnotationTopElevationPrefix() const;
    bool ShouldDisplayStructuralCenterElevationAnnotation() const;
    CString GetStructuralAnnotationCenterElevationPrefix() const;
    bool ShouldDisplayStructuralBottomElevationAnnotation() const;
    AnnotationOrientationStyle GetAnnotationOrientationElevation() const;
    AnnotationOrientationStyle GetAnnotationOrientationItemNumber() const;
    AnnotationOrientationStyle GetAnnotationOrientationID() const;
    AnnotationOrientationStyle GetAnnotationOrientationCrossSection() const;
    AnnotationOrientationStyle GetAnnotationOrientationLength() const;
    AnnotationOrientationStyle GetAnnotationOrientationThroat() const;
    AnnotationOrientationStyle GetAnnotationOrientationAngle() const;
    AnnotationOrientationStyle GetAnnotationOrientationOffset() const;
    AnnotationOrientationStyle GetAnnotationOrientationTFBFTUBUTDBD() const;
    AnnotationOrientationStyle GetAnnotationOrientationDropRise() const;
    AnnotationOrientationStyle GetAnnotationOrientationEndCap() const;
    CString GetAnnotationDoubleWallDisplayOffset() const;
    Adesk::Int64 GetCountOfDefinedAnnotationStyles() const { return m_saAnnotationStyles.GetSize(); }

    static AnnotationOrientationStyle GetAnnotationOrientationStyleFromString(const wchar_t* text);
    static CString GetStringFromAnnotationOrientationStyle(AnnotationOrientationStyle style);

    // Writes all 51 entries; the arguments come in the order the product's dialog gives them.
    void SetAnnotationStyles(
        bool includeUnitSymbols, bool elevationInTotalInches, bool plusSign, bool clset,
        int elevationPrecision, int dimensionPrecision, bool fractionsLength, bool fractionsThroat,
        bool fractionsOffset, bool fractionsTFBF, bool crossSectionSystemSuffix, bool ductTopElevation,
        const wchar_t* ductTopPrefix, bool ductCenterElevation, const wchar_t* ductCenterPrefix,
        bool ductBottomElevation, const wchar_t* ductBottomPrefix, const wchar_t* ductTopFlat,
        const wchar_t* ductTopUp, const wchar_t* ductTopDown, const wchar_t* ductBottomFlat,
        const wchar_t* ductBottomUp, const wchar_t* ductBottomDown, const wchar_t* ductRise,
        const wchar_t* ductDrop, const wchar_t* ductEndCap, const wchar_t* ductSeparator,
        bool pipingTopElevation, const wchar_t* pipingTopPrefix, bool pipingCenterElevation,
        const wchar_t* pipingCenterPrefix, bool pipingBottomElevation, const wchar_t* pipingBottomPrefix,
        bool structuralTopElevation, const wchar_t* structuralTopPrefix, bool structuralCenterElevation,
        const wchar_t* structuralCenterPrefix, bool structuralBottomElevation,
        const wchar_t* structuralBottomPrefix, const wchar_t* orientationElevation,
        const wchar_t* orientationItemNumber, const wchar_t* orientationId,
        const wchar_t* orientationCrossSection, const wchar_t* orientationLength,
        const wchar_t* orientationThroat, const wchar_t* orientationAngle, const wchar_t* orientationOffset,
        const wchar_t* orientationTFBF, const wchar_t* orientationDropRise, const wchar_t* orientationEndCap,
        const wchar_t* doubleWallDisplayOffset);
    // Append the blocks later versions of the list added (indices 19 to 38, 39 to 49, 50).
    void SetVersion4AnnotationStyles(int elevationPrecision, int dimensionPrecision, bool fractionsLength,
                                     bool fractionsThroat, bool fractionsOffset, bool fractionsTFBF,
                                     bool crossSectionSystemSuffix, bool ductTopElevation,
                                     bool ductCenterElevation, const wchar_t* ductCenterPrefix,
                                     bool ductBottomElevation, bool pipingTopElevation,
                                     bool pipingCenterElevation, const wchar_t* pipingCenterPrefix,
                                     bool pipingBottomElevation, bool structuralTopElevation,
                                     const wchar_t* structuralTopPrefix, bool structuralCenterElevation,
                                     const wchar_t* structuralCenterPrefix, bool structuralBottomElevation);
    void SetVersion5AnnotationStyles(const wchar_t* elevation, const wchar_t* itemNumber, const wchar_t* id,
                                     const wchar_t* crossSection, const wchar_t* length,
                                     const wchar_t* throat, const wchar_t* angle, const wchar_t* offset,
                                     const wchar_t* tfbf, const wchar_t* dropRise, const wchar_t* endCap);
    void SetVersion6AnnotationStyles(const wchar_t* doubleWallDisplayOffset);
    // Each appends one switch entry at the end of the list, whatever its length.
    void SetShouldDisplayPlusSignForPositiveElevations(bool value);
    void SetShouldDisplayClsetForRoundOffsets(bool value);
    // Sets index 50 only when the list reaches it.
    void SetAnnotationDoubleWallDisplayOffset(const wchar_t* text);

    // The saved settings of the product's main application, with a default per index for a missing or
    // empty entry. A negative index reads as the empty text and is not stored.
    CString GetSavedSetting(const SavedSetting& index) const;
    int GetSavedSettingAsInt(const SavedSetting& index) const;
    double GetSavedSettingAsDouble(const SavedSetting& index) const;
    void SetSavedSetting(const SavedSetting& index, const int& value);
    void SetSavedSetting(const SavedSetting& index, const double& value);
    void SetSavedSetting(const SavedSetting& index, const CString& value);

    // Item numbering. Identical parts (equal comparison texts) share one record and item number; every part
    // also gets a unique ID. GetItemNumber, TakeNextID and the setters change nothing while the object is
    // being undone. Records are kept in ascending order of their numbers.
    const AcArray<ItemNumberInfo>& GetItemNumberInfoArray() const;
    AcArray<ItemNumberInfo>& GetItemNumberInfoArrayWrite();
    Adesk::UInt32 NextItemNumber() const;
    CString NextItemPrefix() const;
    CString NextItemSuffix() const;
    bool AutomaticItemNumbering() const;
    bool UniqueNumberPerPart() const;
    // Setters change nothing while the object is being undone; a next item number of 0 is ignored.
    void SetNextItemNumber(const Adesk::UInt32& number);
    void SetNextItemPrefix(const CString& prefix);
    void SetNextItemSuffix(const CString& suffix);
    void SetAutomaticItemNumbering(const bool& value);
    void SetUniqueNumberPerPart(const bool& value);
    // The part's item number: it joins the record of its comparison text or, with unique numbers per part
    // or without one, a new record under the next item number. number receives the record's number; ""
    // (and 0) while undoing, for a part outside a drawing or with an empty comparison text. Writing the
    // result into the part is the caller's.
    CString GetItemNumber(const TKVREntity* part, Adesk::UInt32& number);
    // Bookkeeping after a part changed: a new ID for a new or copied part (a copy also loses its batch),
    // then its item number: a new one (automatic numbering), or its record brought in line with it.
    void EntityModified(TKVREntity* part);
    // Takes an erased part out of every record.
    void EntityErased(const TKVREntity* part);
    // Hands out the next part ID and records the part in the ID table at that index (entry 0 is never used);
    // 0 while the object is being undone or when the next ID read from a drawing is out of range.
    Adesk::UInt32 TakeNextID(const AcDbObjectId& part);
    // Gives the item number (or, without a record of it, the part's record) the next item number, then
    // moves the next item number on by one and tells the product's main application.
    void RenumberItems(const CString& itemNumber, const AcDbObjectId& part);
    // Moves the next item number past every record that already holds it with the next prefix and suffix,
    // and tells the product's main application.
    void IncrementNextItemNumber();
    // Whether a part of the item number's record has a batch.
    bool ItemNumberHasBatchedParts(const CString& itemNumber);
    // The parts of the first record whose item number is itemNumber.
    AcDbObjectIdArray PartsUsingItemNumber(const CString& itemNumber) const;
    // Sets the area id of the part in the record of that item number.
    void UpdateBimArea(const CString& areaId, const CString& prefix, const Adesk::UInt32& number,
                       const CString& suffix, const AcDbObjectId& part);
    // Removes the part from every record; a record left without parts is removed.
    void RemoveObjectIdFromAllItemNumberInfos(const AcDbObjectId& part);
    // The record check. The module passes quick (true), which changes nothing, except in the deliverable
    // that prints the check's findings: there quick drops invalid ids and empty records and sorts the
    // records without opening parts. The full check (false, for the product) also opens every part and
    // drops the parts whose comparison text or item number disagree with their record.
    void ValidateItemNumberInfoArray(bool quick);
    // The same as the deliverable chosen by printFindings runs it (findings go to the command line).
    void ValidateItemNumberInfoArray(bool quick, bool printFindings);

    // Only file filers carry settings data; other filers file the base object alone.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    // A digest of what the drawing of parts may read of these settings: every field filed but the
    // connection graph, the item-numbering records (next ID, ID table, item numbers, their prefix, suffix
    // and switches) and the spools, which follow the edits of parts and are never drawn by them. False when
    // the fields could not all be folded.
    bool DrawingDigest(std::uint64_t& digest) const;

    // Members, in declaration order, with the first settings version that files each (see the filing in
    // the .cpp). Texts and flags that the module only keeps are the product's.
    CString m_strText0;                       // 34
    CString m_strText1;                       // 1: empty means the working copy is never written back
    CString m_strText2;                       // 1
    CString m_strText3;                       // 1
    CString m_strText4;                       // 7
    CString m_strText5;                       // 7
    CString m_strText6;                       // 7
    CString m_strText7;                       // 7
    CString m_strConstructionStandard1;       // 1
    CString m_strConstructionStandard2;       // 1
    CString m_strConstructionStandard3;       // 1
    CString m_strConstructionStandard4;       // 13
    CString m_strText8;                       // 21
    CString m_strCableTrayHangerStandard;     // 25: names of the hanger standard used per service
    CString m_strFlatOvalHangerStandard;      // 25
    CString m_strPipeHangerStandard;          // 25
    CString m_strRectangularHangerStandard;   // 25
    CString m_strRoundHangerStandard;         // 25
    CString m_strConstructionStandard5;       // 26
    CString m_strConstructionStandard6;       // 28
    CString m_strPhenolicBoardHangerStandard; // 28
    CString m_strElevationReferenceName;      // 29
    UnitSystem m_eUnitSystem = kInches;       // 1
    double m_dSnapDistance = 12.0;            // 1: a part snaps to open connections this close
    bool m_bFlag9 = false;                    // 9
    bool m_bFlag37 = true;                    // 37
    CString m_strDefaultRecordId;             // 1
    bool m_bAutomaticItemNumbering = true;    // 14
    bool m_bUniqueNumberPerPart = false;      // 33
    RecordList<SpecificationDetails> m_specifications;              // 1
    RecordList<JointDetails> m_joints;                              // 1
    RecordList<MaterialDetails> m_materials;                        // 1
    RecordList<SeamDetails> m_seams;                                // 1
    RecordList<InsulationDetails> m_insulations;                    // 1
    RecordList<ReinforcementDetails> m_reinforcements;              // 1
    RecordList<TurningVaneDetails> m_turningVanes;                  // 1
    RecordList<TieRodDetails> m_tieRods;                            // 2
    RecordList<SystemDetails> m_systems;                            // 2
    RecordList<LayerDetails> m_layers;                              // read only below 4, never written
    RecordList<DisplayDetails> m_displays;                          // 3
    RecordList<FlexDuctDetails> m_flexDucts;                        // 5
    RecordList<AreaDetails> m_areas;                                // 12
    RecordList<PipingConnectorDetails> m_pipingConnectors;          // 13
    RecordList<BatchStatusDetails> m_batchStatuses;                 // 16
    RecordList<HangerStandardDetails> m_hangerStandards;            // 21
    RecordList<SpoolDetails> m_spools;                              // 27
    RecordList<PipingStandardDetails> m_pipingStandards;            // 30
    bool m_bAnnotationFlags[kAnnotationFlagCount] = {};             // 1
    double m_dTextHeight = 3.0;                                     // 1: spool-table texts
    bool m_bInterferenceCheck = false;                              // 11
    AcArray<Interference> m_interferences1;                         // 11
    AcArray<Interference> m_interferences2;                         // 11
    ProxyGraphicsMode m_eProxyGraphicsMode = kProxyGraphicsDefault; // 15
    bool m_bBatchDisplayVisible = true;                             // 17
    Adesk::UInt16 m_ui16BatchDisplayColor = 0;                      // 17: 0 leaves the colour unchanged
    bool m_bFlag18a = false;                                        // 18
    bool m_bFlag18b = false;                                        // 18
    bool m_bFlag19 = false;                                         // 19
    bool m_bFlag20 = false;                                         // 20
    bool m_bHiddenLineFilter1 = false;                              // 22
    bool m_bHiddenLineFilter2 = false;                              // 22
    bool m_bUnfiledFlag = false;                                    // never filed; copied
    int m_iPrecision1 = kSixteenthPrecision;                        // 31
    int m_iPrecision2 = kSixteenthPrecision;                        // 31
    bool m_bDisplaySettings = true;                                 // 32
    bool m_bWrapInPartElevations = false;                           // 35
    bool m_bWrapInPartListing = false;                              // 35
    double m_dLowerFlipAngle = 2.356194490192345;                   // 36: 3/4 pi
    double m_dUpperFlipAngle = 5.497787143782138;                   // 36: 7/4 pi
    double m_dConnectorIconSize1 = 0.0;        // 39: 0 or less: derived from the connector
    double m_dConnectorIconSize2 = 0.0;        // 39
    CString m_strText9;                        // 41
    CString m_strText10;                       // 41
    bool m_bFlag41a = false;                   // 41
    CString m_strText11;                       // 41
    CString m_strText12;                       // 41
    bool m_bFlag41b = false;                   // 41
    bool m_bFlag41c = false;                   // 41
    CString m_strText13;                       // 42
    CString m_strText14;                       // 42
    CString m_strText15;                       // 42
    CString m_strText16;                       // 42
    Adesk::UInt32 m_ui32NextID = 1;            // 1: next part ID handed out
    AcDbObjectIdArray m_idTable;               // 1: part holding each ID; entry 0 unused
    CString m_strNextItemPrefix;               // 33
    Adesk::UInt32 m_ui32NextItemNumber = 1;    // 13
    CString m_strNextItemSuffix;               // 33
    AcArray<ItemNumberInfo> m_itemNumberInfos; // 1: ascending numbers
    CStringArray m_saAnnotationStyles;         // 38
    CStringArray m_saSavedSettings;            // 40

    // The inch precision index of 1/16 (the precisions' default).
    static constexpr int kSixteenthPrecision = 4;

private:
    // Deletes the records of every list and empties the ID table, the item-number records and both
    // interference lists; other members keep their values.
    void CleanUp();
    Acad::ErrorStatus ReadFields(AcDbDwgFiler* filer);
    // The settings fields in file order, with the given connection graph in its place.
    Acad::ErrorStatus WriteFields(AcDbDwgFiler* filer, const EntitySystem& graph) const;
    // Shared rule of the by-name look-ups (see GetSpecificationDetails).
    template <class T>
    T* FindOrCreate(RecordList<T>& records, CString T::*key, const CString& name, bool create,
                    int* index = nullptr);
    HangerStandardDetails* HangerStandardNamed(const CString& name) const;
    // The gap of the first listed size matches (record, size) accepts in the first piping standard of that
    // name, in drawing units (see GetPipingGap).
    template <typename Matches> double PipingGap(const CString& standard, const Matches& matches) const;
    // The first record of that comparison text; null for an empty text.
    ItemNumberInfo* FindItemNumberInfo(const CString& itemString);
    // Whether the ID table entry of the ID text holds the part (an entry of a part that is gone is cleared).
    bool IDandObjectIdMatch(const CString& id, const AcDbObjectId& part);
    // Moves the record of this item number to the next number of its prefix and suffix that no later
    // record holds, renumbering its parts.
    void FreeItemNumberInfo(const CString& prefix, const Adesk::UInt32& number, const CString& suffix);
    // The next item number and the index a new record of it takes (freeing a record that holds it).
    void GetNextItemNumberAndLocation(const CString& prefix, Adesk::UInt32& number, const CString& suffix,
                                      int& location);
    void RenumberItemNumberInfo(const CString& itemNumber, const AcDbObjectId& part);
    // Makes the part a record of its own under the next item number (number receives it), inserted in
    // order; answers its item number text.
    CString AddItemNumberInfoForPart(const TKVREntity* part, const CString& prefix, const CString& suffix,
                                     const CString& comparison, Adesk::UInt32& number);
    // Readers of one annotation-style entry.
    bool StyleSwitch(int index) const;
    CString StyleText(int index, const wchar_t* fallback) const;
    int StylePrecision(int index) const;
    AnnotationOrientationStyle StyleOrientation(int index, AnnotationOrientationStyle fallback) const;
    void AppendSwitch(bool value);
};

// The settings' accessors: records by name, hanger standards per service, piping gaps and connectors, unit
// conversions, spools, the annotation-style list with its defaults and the saved settings.
#include "settings/TKVRDrawingSettings.h"

#include "db/AcDbDatabase.h"
#include "support/RecordingLoadHooks.h"
#include "spool/SpoolDetails.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using SettingsPtr = std::unique_ptr<TKVRDrawingSettings>;

// The second argument asks for a missing record to be created. An empty name gives null even then,
// and without creation an unknown name gives null too.
TEST(SettingsLookups, RecordsByName)
{
    SettingsPtr s(new TKVRDrawingSettings());
    EXPECT_EQ(s->GetJointDetails(L"", true), nullptr);
    EXPECT_EQ(s->GetJointDetails(L"J", false), nullptr);
    JointDetails* joint = s->GetJointDetails(L"J", true);
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->m_strId, L"J");
    // Asking again returns the same pointer and adds no duplicate, so the list still holds one
    // joint.
    EXPECT_EQ(s->GetJointDetails(L"J", true), joint);
    EXPECT_EQ(s->m_joints.length(), 1);
    EXPECT_EQ(s->GetJointDetails(L"j", false), nullptr); // exact comparison

    // The flag is written on both paths, true for a new record and false for one already there, so
    // the caller need not reset it between calls.
    bool created = false;
    DisplayDetails* display = s->GetDisplayDetails(L"Vanes", true, &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(s->GetDisplayDetails(L"Vanes", true, &created), display);
    EXPECT_FALSE(created);

    // The index receives the record's position in the list: A1 takes 0, so A2 reports 1.
    int index = -1;
    s->GetAreaDetails(L"A1", true, &index);
    AreaDetails* second = s->GetAreaDetails(L"A2", true, &index);
    EXPECT_EQ(index, 1);
    // An area has an id and a separate name. After this line the record is found by name as "Level
    // 2", while "A2" is only its id and gives null.
    second->m_strName = L"Level 2";
    EXPECT_EQ(s->GetAreaDetailsByName(L"Level 2"), second);
    EXPECT_EQ(s->GetAreaDetailsByName(L"A2"), nullptr);

    SpoolDetails* spool = s->GetSpoolDetails(L"S1", true);
    ASSERT_NE(spool, nullptr);
    // The names are appended to the caller's array, not written over it: "kept" stays at index 0
    // and "S1" follows at index 1. A caller that reuses an array must empty it first.
    CStringArray names;
    names.Add(L"kept");
    s->GetSpoolNames(names);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[1], L"S1");
    EXPECT_FALSE(s->DeleteSpoolDetails(L"S2"));
    EXPECT_EQ(s->m_spools.length(), 1);
    EXPECT_TRUE(s->DeleteSpoolDetails(L"S1"));
    EXPECT_EQ(s->m_spools.length(), 0);
    delete spool; // a removed spool is the caller's
}

// Hanger standards are created by id, but each service setting refers to a standard by its
// m_strName, so the two texts must not be mixed up.
TEST(SettingsLookups, HangerStandardPerService)
{
    SettingsPtr s(new TKVRDrawingSettings());
    HangerStandardDetails* round = s->GetHangerStandardDetails(L"id-1", true);
    round->m_strName = L"Round std";
    HangerStandardDetails* unnamed = s->GetHangerStandardDetails(L"id-2", true);
    s->m_strRoundHangerStandard = L"Round std";
    EXPECT_EQ(s->GetRoundHangerStandardDetails(), round);
    // The pipe setting is still empty here and the second standard was never given a name, so
    // these two match. The round standard has a name and is passed over.
    EXPECT_EQ(s->GetPipeHangerStandardDetails(), unnamed); // an empty name matches an empty name
    s->m_strPipeHangerStandard = L"none";
    EXPECT_EQ(s->GetPipeHangerStandardDetails(), nullptr);
}

TEST(SettingsLookups, PipingGapsAndConnectors)
{
    SettingsPtr s(new TKVRDrawingSettings());
    PipingStandardDetails* standard = s->GetPipingStandardDetails(L"ps", true);
    standard->m_strName = L"Std";
    // Sizes and gaps are parallel lists of texts, joined by index: 2 has the gap 0.125, 4 has
    // 0.25, and 6 at index 2 has no partner.
    standard->m_saSizes.Add(L"2.000000");
    standard->m_saSizes.Add(L"4");
    standard->m_saSizes.Add(L"6");
    standard->m_saGaps.Add(L"0.125");
    standard->m_saGaps.Add(L"0.25");
    EXPECT_EQ(s->GetPipingGap(L"Std", 2.0), 0.125);
    // The texts "2.000000" and "4" match the numbers 2.0 and 4.0, but a size that is off by
    // 0.0000001 counts as a different one and gives 0.
    EXPECT_EQ(s->GetPipingGap(L"Std", 2.0000001), 0.0);
    EXPECT_EQ(s->GetPipingGap(L"Std", 6.0), 0.0); // no gap at that index
    EXPECT_EQ(s->GetPipingGap(L"Other", 2.0), 0.0);
    s->m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
    // In millimetres the size is still looked up as stored and only the gap is converted: 0.25
    // times 25.4 gives 6.35.
    EXPECT_DOUBLE_EQ(s->GetPipingGap(L"Std", 4.0), 0.25 * 25.4);

    // CanPipePartsConnect is static and has no settings object of its own. It finds the connectors
    // through the working settings these hooks supply, so it answers false until they are set.
    RecordingLoadHooks hooks;
    PipingConnectorDetails* groove = s->GetPipingConnectorDetails(L"g-id", true);
    groove->m_strName = L"Groove";
    // The compatible list is compared with the second connector's name. "Flange" has no connector
    // record here and is still accepted.
    groove->m_saCompatibleIds.Add(L"Flange");
    EXPECT_FALSE(TKVRDrawingSettings::CanPipePartsConnect(2.0, 2.0, L"Groove", L"Flange")); // no working copy
    // The hooks get a plain pointer and the unique_ptr keeps ownership. The settings are declared
    // before the hooks, so they outlive them.
    hooks.m_pWorkingSettings = s.get();
    EXPECT_TRUE(TKVRDrawingSettings::CanPipePartsConnect(2.0, 2.0, L"Groove", L"Flange"));
    // The sizes must agree even for compatible connectors, so 2.0 against 2.5 is refused. "Weld"
    // is refused because the list does not hold it.
    EXPECT_FALSE(TKVRDrawingSettings::CanPipePartsConnect(2.0, 2.5, L"Groove", L"Flange"));
    EXPECT_FALSE(TKVRDrawingSettings::CanPipePartsConnect(2.0, 2.0, L"Groove", L"Weld"));
    EXPECT_FALSE(TKVRDrawingSettings::CanPipePartsConnect(2.0, 2.0, L"", L"Flange"));
}

TEST(SettingsLookups, UnitConversions)
{
    using S = TKVRDrawingSettings;
    // ConvertDistance changes its first argument in place, from the second argument's unit to the
    // third's. The value therefore carries over from one call to the next: 25.4, then 1, then 25.4
    // again.
    double value = 25.4;
    S::ConvertDistance(value, S::kMillimetres, S::kInches);
    EXPECT_DOUBLE_EQ(value, 1.0);
    S::ConvertDistance(value, S::kInches, S::kMillimetres);
    EXPECT_DOUBLE_EQ(value, 25.4);
    S::ConvertDistance(value, S::kInches, S::kInches);
    EXPECT_DOUBLE_EQ(value, 25.4);

    // With the same argument order this matrix scales the opposite way to ConvertDistance:
    // millimetres then inches multiplies by 25.4, so (1, 2, 3) becomes (25.4, 50.8, 76.2). Check
    // the direction before replacing one with the other.
    const AcGePoint3d p = AcGePoint3d(1, 2, 3).transformBy(S::GetScalingXform(S::kMillimetres, S::kInches));
    EXPECT_TRUE(p.isEqualTo(AcGePoint3d(25.4, 50.8, 76.2)));
    EXPECT_TRUE(S::GetScalingXform(S::kInches, S::kInches).isEqualTo(AcGeMatrix3d::kIdentity));

    // Only the translation is converted, 254 mm to 10 inches. The diagonal entry stays 1, so the
    // placed object is moved but not resized.
    AcGeMatrix3d placement;
    placement.setToTranslation(AcGeVector3d(254, 0, 0));
    const AcGeMatrix3d converted = S::ConvertFromDrawingToObject(S::kMillimetres, S::kInches, placement);
    EXPECT_DOUBLE_EQ(converted.entry[0][3], 10.0);
    EXPECT_EQ(converted.entry[0][0], 1.0);
}

// The drawing scale is the working drawing's annotation scale as drawing units per paper unit; a scale the
// drawing lacks changes nothing, and without a working drawing the scale is 1.
TEST(SettingsLookups, DrawingScaleFollowsTheWorkingDrawingsAnnotationScale)
{
    const TKVRDrawingSettings settings;
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    // The working database is shared by the whole process, so the previous one is kept and put
    // back. The checks in between are EXPECTs, which continue after a failure, so the last line is
    // still reached.
    AcDbDatabase* previous = services->workingDatabase();
    services->setWorkingDatabase(nullptr);
    EXPECT_EQ(settings.DrawingScale(), 1.0);

    AcDbDatabase drawing;
    services->setWorkingDatabase(&drawing);
    EXPECT_EQ(settings.DrawingScale(), 1.0); // "1:1"
    // The scale is set through a temporary and read through another object, which works because it
    // is kept in the working drawing and not in the settings.
    TKVRDrawingSettings().SetDrawingScale(L"1:50");
    EXPECT_DOUBLE_EQ(settings.DrawingScale(), 50.0);
    TKVRDrawingSettings().SetDrawingScale(L"7:3");
    EXPECT_DOUBLE_EQ(settings.DrawingScale(), 50.0);
    // This must come before the local drawing goes out of scope, or the services would still point
    // to a destroyed database.
    services->setWorkingDatabase(previous);
}

// With no entries each getter answers with a default of its own. The defaults differ between
// neighbours: the duct top prefix is empty while the bottom one is "T.".
TEST(SettingsLookups, AnnotationStyleDefaultsForAnEmptyList)
{
    SettingsPtr s(new TKVRDrawingSettings());
    EXPECT_TRUE(s->ShouldAnnotationIncludeInchOrMillimeterSymbols());
    EXPECT_FALSE(s->ShouldAnnotationDisplayElevationInTotalInches());
    EXPECT_FALSE(s->ShouldDisplayStructuralBottomElevationAnnotation());
    EXPECT_EQ(s->GetDuctAnnotationTopElevationPrefix(), L"");
    EXPECT_EQ(s->GetDuctAnnotationBottomElevationPrefix(), L"T.");
    EXPECT_EQ(s->GetDuctAnnotationRisePrefix(), L"T.RISE ");
    EXPECT_EQ(s->GetStructuralAnnotationBottomElevationPrefix(), L"BOS.");
    EXPECT_EQ(s->GetDuctAnnotationCenterElevationPrefix(), L"\u2104");
    EXPECT_EQ(s->GetDefaultElevationPrecision(), 4);
    EXPECT_EQ(s->GetDefaultDimensionPrecision(), 4);
    EXPECT_EQ(s->GetAnnotationOrientationElevation(), TKVRDrawingSettings::kParallelToPart);
    EXPECT_EQ(s->GetAnnotationOrientationDropRise(), TKVRDrawingSettings::kParallelToPart);
    // End caps are the exception among the orientations checked here: they default to
    // perpendicular, the others to parallel.
    EXPECT_EQ(s->GetAnnotationOrientationEndCap(), TKVRDrawingSettings::kPerpendicularToPart);
    EXPECT_EQ(s->GetAnnotationDoubleWallDisplayOffset(), L"");
    // Reading a default does not store it, so the list is still empty after the getters above.
    EXPECT_EQ(s->GetCountOfDefinedAnnotationStyles(), 0);
}

TEST(SettingsLookups, AnnotationSwitchTexts)
{
    SettingsPtr s(new TKVRDrawingSettings());
    // The comparison is case-sensitive. "yes" is neither "Yes" nor "No", so each switch falls back
    // to its own default: on at index 0, off at index 1.
    const std::tuple<const wchar_t*, bool, bool> cases[] = {
        // entry, index 0 (on unless "No"), index 1 (on only for "Yes")
        {L"Yes", true, true},
        {L"No", false, false},
        {L"yes", true, false},
        {L"", true, false}};
    for (const auto& [entry, first, second] : cases)
    {
        // Clearing first keeps the two new entries at indexes 0 and 1, where these two switches
        // look.
        s->m_saAnnotationStyles.RemoveAll();
        s->m_saAnnotationStyles.Add(entry);
        s->m_saAnnotationStyles.Add(entry);
        EXPECT_EQ(s->ShouldAnnotationIncludeInchOrMillimeterSymbols(), first) << entry;
        EXPECT_EQ(s->ShouldAnnotationDisplayElevationInTotalInches(), second) << entry;
    }
}

TEST(SettingsLookups, WritingTheAnnotationStyleList)
{
    SettingsPtr s(new TKVRDrawingSettings());
    // The arguments are positional and mostly share a type, so a swapped pair would still compile.
    // The distinct texts and the numbers 5 and 6 let the checks below notice it.
    s->SetAnnotationStyles(false, true, true, false, 5, 6, true, false, false, false, false, true, L"TOPD",
                           false, L"CL", true, L"BOT", L"TF", L"TU", L"TD", L"BF", L"BU", L"BD", L"R", L"D",
                           L"EC", L"X", true, L"PT", false, L"PC", true, L"PB", false, L"ST", true, L"SC",
                           false, L"SB", L"Parallel to World X-axis", L"", L"", L"", L"", L"", L"", L"", L"",
                           L"", L"Perpendicular to Part", L"0.5");
    // One entry is stored for each of the 51 arguments.
    ASSERT_EQ(s->GetCountOfDefinedAnnotationStyles(), 51);
    EXPECT_FALSE(s->ShouldAnnotationIncludeInchOrMillimeterSymbols());
    EXPECT_TRUE(s->ShouldDisplayPlusSignForPositiveElevations());
    EXPECT_EQ(s->GetDefaultElevationPrecision(), 5);
    EXPECT_EQ(s->GetDefaultDimensionPrecision(), 6);
    EXPECT_TRUE(s->ShouldDisplayFractionsForLength());
    EXPECT_TRUE(s->ShouldDisplayDuctTopElevationAnnotation());
    EXPECT_EQ(s->GetDuctAnnotationTopElevationPrefix(), L"TOPD");
    EXPECT_EQ(s->GetDuctAnnotationCenterElevationPrefix(), L"CL");
    EXPECT_TRUE(s->ShouldDisplayDuctBottomElevationAnnotation());
    EXPECT_EQ(s->GetDuctAnnotationBottomElevationPrefix(), L"BOT");
    EXPECT_EQ(s->GetDuctAnnotationCrossSectionSeparator(), L"X");
    EXPECT_TRUE(s->ShouldDisplayPipingTopElevationAnnotation());
    EXPECT_EQ(s->GetPipingAnnotationTopElevationPrefix(), L"PT");
    EXPECT_EQ(s->GetPipingAnnotationBottomElevationPrefix(), L"PB");
    EXPECT_EQ(s->GetStructuralAnnotationBottomElevationPrefix(), L"SB");
    EXPECT_EQ(s->GetAnnotationOrientationElevation(), TKVRDrawingSettings::kParallelToWorldXAxis);
    // The item number's entry is an empty text, which reads as parallel to the part.
    EXPECT_EQ(s->GetAnnotationOrientationItemNumber(), TKVRDrawingSettings::kParallelToPart);
    EXPECT_EQ(s->GetAnnotationOrientationEndCap(), TKVRDrawingSettings::kPerpendicularToPart);
    s->SetAnnotationDoubleWallDisplayOffset(L"0.75");
    EXPECT_EQ(s->GetAnnotationDoubleWallDisplayOffset(), L"0.75");

    // Older lists grow block by block; a short list ignores the double-wall offset.
    SettingsPtr old(new TKVRDrawingSettings());
    // The list starts with 17 entries. The two setters below add one each and version 4 adds its
    // 20 arguments, which gives the 39 checked further down.
    for (int i = 0; i < 17; ++i)
        old->m_saAnnotationStyles.Add(L"No");
    old->SetShouldDisplayPlusSignForPositiveElevations(true);
    old->SetShouldDisplayClsetForRoundOffsets(false);
    EXPECT_TRUE(old->ShouldDisplayPlusSignForPositiveElevations());
    EXPECT_FALSE(old->ShouldDisplayClsetForRoundOffsets());
    old->SetVersion4AnnotationStyles(3, 2, true, false, false, false, false, false, false, L"C", false, false,
                                     false, L"P", false, false, L"S", false, L"T", true);
    EXPECT_EQ(old->GetCountOfDefinedAnnotationStyles(), 39);
    EXPECT_EQ(old->GetDefaultElevationPrecision(), 3);
    EXPECT_EQ(old->GetStructuralAnnotationCenterElevationPrefix(), L"T");
    EXPECT_TRUE(old->ShouldDisplayStructuralBottomElevationAnnotation());
    old->SetAnnotationDoubleWallDisplayOffset(L"1");
    EXPECT_EQ(old->GetCountOfDefinedAnnotationStyles(), 39);
    // Version 5 brings eleven orientation texts and version 6 the offset, so 39 + 11 + 1 reaches
    // the 51 of a full list. Call them in this order, since entries are found by index.
    old->SetVersion5AnnotationStyles(L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"Parallel to Part");
    old->SetVersion6AnnotationStyles(L"2");
    // The stored "Parallel to Part" wins over the perpendicular default for end caps.
    EXPECT_EQ(old->GetAnnotationOrientationEndCap(), TKVRDrawingSettings::kParallelToPart);
    EXPECT_EQ(old->GetAnnotationDoubleWallDisplayOffset(), L"2");

    // A style cast from the bare number 7 still gets a usable text, the one for parallel to the
    // part.
    EXPECT_EQ(TKVRDrawingSettings::GetStringFromAnnotationOrientationStyle(
                  static_cast<TKVRDrawingSettings::AnnotationOrientationStyle>(7)),
              L"Parallel to Part");
}

TEST(SettingsLookups, SavedSettings)
{
    SettingsPtr s(new TKVRDrawingSettings());
    // Each index has its own default, kept as text and converted on request: index 4 reads as "4"
    // or as 4. An empty default, as at index 9, reads as 0.0.
    EXPECT_EQ(s->GetSavedSetting(4), L"4");
    EXPECT_EQ(s->GetSavedSettingAsInt(4), 4);
    EXPECT_EQ(s->GetSavedSetting(8), L"a79c846c-8888-3c7e-25d6-14da1431b837");
    EXPECT_EQ(s->GetSavedSetting(9), L"");
    EXPECT_EQ(s->GetSavedSettingAsDouble(9), 0.0);
    // Writing past the end grows the list: index 10 makes eleven entries, with 0 to 9 left empty.
    // The double is stored as text with six decimals.
    s->SetSavedSetting(10, 2.5);
    ASSERT_EQ(s->m_saSavedSettings.GetSize(), 11);
    EXPECT_TRUE(s->m_saSavedSettings[9].IsEmpty());
    EXPECT_EQ(s->m_saSavedSettings[10], L"2.500000");
    EXPECT_EQ(s->GetSavedSetting(0), L"12"); // an empty entry answers its default
    s->SetSavedSetting(0, 7);
    EXPECT_EQ(s->GetSavedSettingAsInt(0), 7);
    // The CString makes this the text overload. A negative index leaves the list at eleven
    // entries, and reading it gives an empty text.
    s->SetSavedSetting(-1, CString(L"x")); // refused
    EXPECT_EQ(s->m_saSavedSettings.GetSize(), 11);
    EXPECT_EQ(s->GetSavedSetting(-1), L"");
}
} // namespace

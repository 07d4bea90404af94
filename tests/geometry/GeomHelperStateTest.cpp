// The edge-line toggle stack, the coordinate helpers, the scoped display and transform overrides, and the
// face-list writer.
#include "GeometryTestSupport.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "geometry/FaceHelper.h"
#include "geometry/SetDisplayOverride.h"
#include "geometry/SetEntityXformOverride.h"
#include "gi/AcGiSubEntityTraits.h"

#include <array>
#include <numbers>
#include <utility>

namespace
{
using EdgeLineToggleTest = GeometryTest;

// Asks for the pair with one value of the flag and returns it as edge lines first, silhouettes
// second, so a test can compare both in one expectation.
std::array<bool, 2> HideOrShadePair(bool hideOrShade)
{
    // The seeds are the reverse of the empty-stack answer of false and true, so a getter that left
    // its outputs alone could not pass for one that reports the default.
    bool edgeLines = true;
    bool silhouettes = false;
    GeomHelper::GetEdgeLineTogglesOnHideOrShade(hideOrShade, edgeLines, silhouettes);
    return {edgeLines, silhouettes};
}

TEST_F(EdgeLineToggleTest, EmptyStackReadsDefaultAndKeepsIt)
{
    // The stack is reached without an object, so entries left by an earlier test would be read in
    // place of the default. The assert ends the test here in that case.
    ASSERT_EQ(GeomHelper::EdgeLineToggleDepth(), 0u);
    bool edgeLines = true;
    bool silhouettes = false;
    bool onHide = false;
    GeomHelper::GetEdgeLineToggles(edgeLines, silhouettes, onHide);
    EXPECT_FALSE(edgeLines);
    EXPECT_TRUE(silhouettes);
    EXPECT_TRUE(onHide);
    // Reading is not passive: the getter puts the default entry on the empty stack, so the depth
    // goes from 0 to 1 and the two queries below read that entry.
    EXPECT_EQ(GeomHelper::EdgeLineToggleDepth(), 1u);
    EXPECT_EQ(HideOrShadePair(true), (std::array<bool, 2>{false, true}));
    EXPECT_EQ(HideOrShadePair(false), (std::array<bool, 2>{false, true}));
}

TEST_F(EdgeLineToggleTest, PushPopAndSet)
{
    GeomHelper::PushEdgeLineToggles(true, false, false);
    EXPECT_EQ(HideOrShadePair(true), (std::array<bool, 2>{true, false}));
    EXPECT_EQ(HideOrShadePair(false), (std::array<bool, 2>{true, false}));
    // The third toggle decides what a query with true gets. Set, it yields the fixed pair false
    // and true in place of the entry's own true and false; a query with false still gets the
    // entry's own pair. In the entry pushed before, the third toggle is off and both queries
    // agree.
    GeomHelper::PushEdgeLineToggles(true, false, true);
    EXPECT_EQ(HideOrShadePair(true), (std::array<bool, 2>{false, true}));
    EXPECT_EQ(HideOrShadePair(false), (std::array<bool, 2>{true, false}));
    GeomHelper::PopEdgeLineToggles();
    GeomHelper::PopEdgeLineToggles();
    EXPECT_EQ(GeomHelper::EdgeLineToggleDepth(), 0u);
    // Popping an empty stack leaves it empty.
    GeomHelper::PopEdgeLineToggles();
    EXPECT_EQ(GeomHelper::EdgeLineToggleDepth(), 0u);

    GeomHelper::PushEdgeLineToggles(true, true, true);
    GeomHelper::PushEdgeLineToggles(true, true, true);
    // Setting replaces the whole stack with one entry: two entries become one, where a push would
    // give three and overwriting the top would leave two.
    GeomHelper::SetEdgeLineToggles(true, false, false);
    EXPECT_EQ(GeomHelper::EdgeLineToggleDepth(), 1u);
    EXPECT_EQ(HideOrShadePair(true), (std::array<bool, 2>{true, false}));
}

TEST(GeomHelperCoordinatesTest, AlignmentKeywordAndRounding)
{
    EXPECT_EQ(GeomHelper::HorzAlignment(L"Left"), GeomHelper::kLeft);
    EXPECT_EQ(GeomHelper::HorzAlignment(L"Center"), GeomHelper::kCenter);
    // The keyword match is case-sensitive. Text that is not matched falls back to right alignment,
    // as does a null pointer.
    EXPECT_EQ(GeomHelper::HorzAlignment(L"left"), GeomHelper::kRight);
    EXPECT_EQ(GeomHelper::HorzAlignment(nullptr), GeomHelper::kRight);
    EXPECT_DOUBLE_EQ(GeomHelper::Round(2.345678, 2), 2.35);
    EXPECT_DOUBLE_EQ(GeomHelper::Round(2.345678, 0), 2.0);
    // A tie: -1.25 scales to -12.5 and goes up to -12, giving -1.2. std::round would go away from
    // zero to -13 and give -1.3.
    EXPECT_DOUBLE_EQ(GeomHelper::Round(-1.25, 1), -1.2);
    // Ten to the power 400 overflows a double to infinity, and scaling up and back by it would end
    // in NaN. The value has to come back unchanged instead.
    EXPECT_DOUBLE_EQ(GeomHelper::Round(1e300, 400), 1e300);
}

TEST(GeomHelperCoordinatesTest, UpVectors)
{
    // Directions along Z, either way, take Y as up; the others take the part of Z perpendicular to
    // the direction. For (0, 1, 1), Z less its projection (0, 0.5, 0.5) is (0, -0.5, 0.5), which
    // points along (0, -1, 1). The direction of length 3 shows that the input need not be a unit
    // vector.
    const struct
    {
        AcGeVector3d direction;
        AcGeVector3d up;
    } cases[] = {{{0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}},
                 {{0, 0, 3}, {0, 1, 0}},  {{0, -1, 0}, {0, 0, 1}}, {{0, 1, 1}, {0, -1, 1}}};
    for (const auto& c : cases)
    {
        const AcGeVector3d up = GeomHelper::CalcUpVector(c.direction);
        // The expected vector is normalised because the last case lists one of length root two,
        // while the helper returns a unit vector.
        EXPECT_TRUE(up.isEqualTo(c.up.normal())) << c.direction.x << c.direction.y << c.direction.z;
    }
}

TEST(GeomHelperCoordinatesTest, CoordinateSystemFromNormal)
{
    // The normal's length of 5 must not reach the axes. Z becomes the unit normal, Y the up vector
    // for it, and X is Y cross Z; with Z pointing down that is minus X, which keeps the system
    // right-handed.
    const AcGeMatrix3d down = GeomHelper::GetCoordinateSystemFromNormalVector(AcGeVector3d(0, 0, -5));
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    down.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(x.isEqualTo(-AcGeVector3d::kXAxis));
    EXPECT_TRUE(y.isEqualTo(AcGeVector3d::kYAxis));
    EXPECT_TRUE(z.isEqualTo(-AcGeVector3d::kZAxis));
    EXPECT_TRUE(GeomHelper::GetCoordinateSystemFromNormalVector(AcGeVector3d(0, 0, 2))
                    .isEqualTo(AcGeMatrix3d::kIdentity));
    // For a normal along X the up vector is Z, so Y is world Z and X is Z cross X, which is world
    // Y.
    GeomHelper::GetCoordinateSystemFromNormalVector(AcGeVector3d(1, 0, 0)).getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kYAxis));
    EXPECT_TRUE(y.isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kXAxis));
}

TEST(GeomHelperCoordinatesTest, ModelToViewPutsTargetAtOriginAndScales)
{
    const AcGePoint3d target(1, 2, 3);
    const AcGeMatrix3d view =
        GeomHelper::GetModelToViewTransform(target, AcGeVector3d(2, 0, 0), 2.0, AcGeMatrix3d::kIdentity);
    // The view direction has length 2, as does the scale. The next check expects 2 and not 4 along
    // Z, so only the scale may stretch the result.
    ExpectPointNear(view * target, AcGePoint3d::kOrigin);
    // One unit along the view direction becomes two units along the view's Z.
    ExpectPointNear(view * AcGePoint3d(2, 2, 3), AcGePoint3d(0, 0, 2));
}

TEST(GeomHelperCoordinatesTest, ExtentsGrowOverEntitiesThatOpen)
{
    AcDbDatabase database;
    AcDbObjectIdArray ids;
    for (const auto& [start, end] : {std::pair{AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0)},
                                     std::pair{AcGePoint3d(-3, 1, 1), AcGePoint3d(0, 0, 5)}})
    {
        AcDbObjectId id;
        auto* line = new AcDbLine(start, end);
        ASSERT_EQ(database.addAcDbObject(id, line), Acad::eOk);
        // The database owns the line once it is added, but the line stays open for write until
        // closed, and GetExtents could not open it for reading before that.
        line->close();
        ids.append(id);
    }
    // A null id does not open and is left out; the given extents are not reset first.
    ids.append(AcDbObjectId());
    // The starting point lies below both lines, so the minimum Z of -1 in the result can only come
    // from it. The lines supply the rest: X from -3 to 1, Y from 0 to 2 and Z up to 5.
    AcDbExtents extents(AcGePoint3d(0, 0, -1), AcGePoint3d(0, 0, -1));
    GeomHelper::GetExtents(ids, extents);
    ExpectPointNear(extents.minPoint(), AcGePoint3d(-3, 0, -1));
    ExpectPointNear(extents.maxPoint(), AcGePoint3d(1, 2, 5));
}

using ScopedOverrideTest = GeometryTest;

TEST_F(ScopedOverrideTest, EntityXformOverrideForOneScope)
{
    TKVREntity part;
    const AcGeMatrix3d shift = AcGeMatrix3d::translation({1, 0, 0});
    {
        SetEntityXformOverride scope(&part, shift);
        EXPECT_TRUE(part.WcsXform().isEqualTo(shift));
    }
    EXPECT_TRUE(part.WcsXform().isEqualTo(AcGeMatrix3d::kIdentity));
    // Building and destroying the override with no entity must both pass without a crash; getting
    // to the end of the test is the check.
    SetEntityXformOverride none(nullptr, shift);
}

// A display record the settings would answer for the test's key.
struct FakeSettings
{
    // The answers are static because Lookup is a static function and has no object to read them
    // from. They outlive a test, so the fixture's SetUp resets them.
    static inline DisplayDetails record;
    static inline bool found = true;
    static inline bool batchStatus = false;
    static inline bool plotting = false;

    // A miss returns false before any output is written, so the caller's values stay as they were.
    // The database plays no part in the answer.
    static bool Lookup(AcDbDatabase*, const CString& key, DisplayDetails& out, bool& batchStatusDisplay,
                       bool& plotCommandActive)
    {
        if (!found || !(key == L"CenterLines"))
            return false;
        out = record;
        batchStatusDisplay = batchStatus;
        plotCommandActive = plotting;
        return true;
    }
};

class DisplayOverrideTest : public GeometryTest
{
protected:
    void SetUp() override
    {
        SetDisplayOverride::m_pfnLookup = &FakeSettings::Lookup;
        // A fresh record shows on screen by default; tests that do not set the screen switch rely
        // on this when they expect IsDisplayed to be true.
        FakeSettings::record = DisplayDetails();
        FakeSettings::record.m_ui16ColorIndex = 1;
        FakeSettings::record.m_iLineweight = AcDb::kLnWt050;
        FakeSettings::record.m_dTransparencyPercent = 40.0;
        FakeSettings::found = true;
        FakeSettings::batchStatus = false;
        FakeSettings::plotting = false;
    }
};

TEST_F(DisplayOverrideTest, AppliesRecordTraitsForTheScope)
{
    AcGiSubEntityTraits& traits = m_context.Draw()->subEntityTraits();
    traits.setColor(7);
    traits.setLineWeight(AcDb::kLnWt013);
    {
        SetDisplayOverride scope(m_context.Draw(), L"CenterLines", nullptr, true);
        EXPECT_TRUE(scope.IsDisplayed());
        EXPECT_EQ(traits.color(), 1);
        EXPECT_EQ(traits.lineWeight(), AcDb::kLnWt050);
        // The record holds percent transparent, while AcCmTransparency takes the opaque fraction:
        // 40 percent gives 1 - 0.4 = 0.6.
        EXPECT_EQ(traits.transparency(), AcCmTransparency(0.6));
    }
    EXPECT_EQ(traits.color(), 7);
    EXPECT_EQ(traits.lineWeight(), AcDb::kLnWt013);
    // No transparency was set before the scope, so restoring it means going back to the
    // default-constructed value.
    EXPECT_EQ(traits.transparency(), AcCmTransparency());
}

TEST_F(DisplayOverrideTest, DisplayDecision)
{
    // The plotting flag picks which switch counts, and the first four cases give the two switches
    // opposite values so that reading the wrong one fails. Without a record nothing is displayed,
    // whatever the switches say.
    const struct
    {
        const char* name;
        const wchar_t* key;
        bool found;
        bool onScreen;
        bool onPlot;
        bool plotting;
        bool displayed;
    } cases[] = {
        {"screen on", L"CenterLines", true, true, false, false, true},
        {"screen off", L"CenterLines", true, false, true, false, false},
        {"plot command uses the plot switch", L"CenterLines", true, false, true, true, true},
        {"plot switch off while plotting", L"CenterLines", true, true, false, true, false},
        {"no record", L"CenterLines", false, true, true, false, false},
        {"empty key", L"", true, true, true, false, false},
    };
    for (const auto& c : cases)
    {
        FakeSettings::found = c.found;
        FakeSettings::record.m_bShowOnScreen = c.onScreen;
        FakeSettings::record.m_bShowWhenPlotting = c.onPlot;
        FakeSettings::plotting = c.plotting;
        SetDisplayOverride scope(m_context.Draw(), c.key, nullptr, false);
        EXPECT_EQ(scope.IsDisplayed(), c.displayed) << c.name;
    }
    // The last loop case leaves a findable record that is shown on screen, so the false here comes
    // from the null draw.
    EXPECT_FALSE(SetDisplayOverride(nullptr, L"CenterLines", nullptr, true).IsDisplayed());
    // A plot being generated follows the plot switch too.
    GiRegenOptions plot;
    // The plot command flag is off and the two switches disagree, so only this option of the draw
    // context can lead to the plot switch and the expected false.
    plot.isPlotGeneration = true;
    RecordingContext plotting(plot);
    FakeSettings::found = true;
    FakeSettings::plotting = false;
    FakeSettings::record.m_bShowOnScreen = true;
    FakeSettings::record.m_bShowWhenPlotting = false;
    EXPECT_FALSE(SetDisplayOverride(plotting.Draw(), L"CenterLines", nullptr, false).IsDisplayed());
}

TEST_F(DisplayOverrideTest, TraitsUntouchedWithoutApplyOrUnderBatchStatus)
{
    AcGiSubEntityTraits& traits = m_context.Draw()->subEntityTraits();
    traits.setColor(7);
    {
        SetDisplayOverride scope(m_context.Draw(), L"CenterLines", nullptr, false);
        EXPECT_EQ(traits.color(), 7);
    }
    // Under batch status the traits stay as they are even though applying is requested, but the
    // display decision is still made.
    FakeSettings::batchStatus = true;
    {
        SetDisplayOverride scope(m_context.Draw(), L"CenterLines", nullptr, true);
        EXPECT_TRUE(scope.IsDisplayed());
        EXPECT_EQ(traits.color(), 7);
    }
    // Colour 0 and lineweight "by block" keep the draw's own.
    FakeSettings::batchStatus = false;
    FakeSettings::record.m_ui16ColorIndex = 0;
    FakeSettings::record.m_iLineweight = DisplayDetails::kLineweightByBlock;
    traits.setLineWeight(AcDb::kLnWt013);
    {
        SetDisplayOverride scope(m_context.Draw(), L"CenterLines", nullptr, true);
        EXPECT_EQ(traits.color(), 7);
        EXPECT_EQ(traits.lineWeight(), AcDb::kLnWt013);
    }
}

TEST(FaceHelperTest, WritesFacesByPosition)
{
    AcArray<int> faces;
    // The writer fills slots that already exist, so both arrays are sized first. A face takes one
    // slot for its vertex count plus one per vertex: 4 + 5 = 9. Visibility has no count slot: 3 +
    // 4 = 7.
    faces.setLogicalLength(9);
    AcArray<unsigned char> visibility;
    visibility.setLogicalLength(7);
    FaceHelper writer(faces, visibility);
    // Arguments come in pairs of vertex index and edge visibility. This call writes 3, 0, 1, 2 to
    // the faces and 1, 0, 2 to the visibilities; the next one carries on at slot 4 and slot 3,
    // since the writer keeps a separate position for each array.
    writer.addFace(0, 1, 1, 0, 2, 2);
    writer.addFace(2, 1, 1, 1, 3, 0, 4, 1);
    EXPECT_EQ(std::vector<int>(faces.begin(), faces.end()), (std::vector<int>{3, 0, 1, 2, 4, 2, 1, 3, 4}));
    EXPECT_EQ(std::vector<unsigned char>(visibility.begin(), visibility.end()),
              (std::vector<unsigned char>{1, 0, 2, 1, 1, 0, 1}));
}
} // namespace

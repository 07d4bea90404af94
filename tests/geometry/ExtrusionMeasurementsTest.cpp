// Extrusion evaluation (placement, arc-flag filling) and the height, width and aligning transform of a group
// of extrusion profiles that hangers and trusses place their beams by.
#include "formula/SymbolMap.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomHelper.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

namespace
{
// A closed rectangle across local X: Y from 0 to 4, Z from 0 to 2.
const wchar_t kBeamProfile[] = L"0 0 0  0 4 0  0 4 2  0 0 2  0 0 0";
// A wrap around it, one unit wider on every side.
const wchar_t kWrapProfile[] = L"0 -1 -1  0 5 -1  0 5 3  0 -1 3  0 -1 -1";

class ProfileGroup
{
public:
    GeomExtrusion* Add(const wchar_t* profile, const wchar_t* name = L"", const wchar_t* viewMode = L"0")
    {
        m_owned.push_back(std::make_unique<GeomExtrusion>());
        GeomExtrusion* extrusion = m_owned.back().get();
        extrusion->m_strProfile = profile;
        extrusion->m_strName = name;
        extrusion->m_strViewMode = viewMode;
        m_list.append(extrusion);
        return extrusion;
    }
    const AcArray<GeomExtrusion*>& List() const { return m_list; }

private:
    std::vector<std::unique_ptr<GeomExtrusion>> m_owned;
    AcArray<GeomExtrusion*> m_list;
};

const SymbolMap kNoSymbols;
constexpr double kQuarterTurn = std::numbers::pi / 2.0;
} // namespace

TEST(GeomExtrusionEvaluation, PlacementLengthCapsAndArcFlags)
{
    GeomExtrusion extrusion;
    extrusion.m_strProfile = kBeamProfile;
    extrusion.m_strLength = L"5";
    extrusion.m_strOrigin = L"1 2 3";
    extrusion.m_strXAxis = L"2 0 0";
    extrusion.m_strZAxis = L"0 0 5";
    extrusion.m_strArcCenter = L"0 2 1";
    extrusion.m_strNoEndCap = L"true";
    GeomExtrusion::Evaluation e;
    extrusion.EvaluateData(e, kNoSymbols);
    EXPECT_EQ(e.profile.length(), 5);
    EXPECT_DOUBLE_EQ(e.length, 5.0);
    ExpectPointNear(e.arcCenter, AcGePoint3d(0, 2, 1));
    EXPECT_FALSE(e.noStartCap);
    EXPECT_TRUE(e.noEndCap);
    // Y = Z x X: the local system is right-handed with the axes made unit.
    ExpectPointNear(e.placement * AcGePoint3d(1, 1, 1), AcGePoint3d(2, 3, 4));

    // Flags: none gives one false per segment, one flag is repeated, any other list stays as it is.
    const struct
    {
        const wchar_t* text;
        std::vector<bool> flags;
    } cases[] = {{L"", {false, false, false, false}},
                 {L"true", {true, true, true, true}},
                 {L"true false", {true, false}},
                 {L"true false true false true false", {true, false, true, false, true, false}}};
    for (const auto& c : cases)
    {
        extrusion.m_strArcSegments = c.text;
        extrusion.EvaluateData(e, kNoSymbols);
        std::vector<bool> got(e.arcFlags.begin(), e.arcFlags.end());
        EXPECT_EQ(got, c.flags) << "flag list of " << c.flags.size();
    }
}

TEST(ExtrusionMeasurements, HeightAndWidthFollowTheRotation)
{
    ProfileGroup group;
    group.Add(kBeamProfile);
    // Interference-only profiles never count.
    group.Add(L"0 -50 -50  0 50 -50  0 50 50  0 -50 -50", L"", L"1");
    EXPECT_DOUBLE_EQ(GeomHelper::ExtrusionHeight(group.List(), 0.0, kNoSymbols), 2.0);
    EXPECT_DOUBLE_EQ(GeomHelper::ExtrusionWidth(group.List(), 0.0, kNoSymbols), 4.0);
    EXPECT_NEAR(GeomHelper::ExtrusionHeight(group.List(), kQuarterTurn, kNoSymbols), 4.0, 1e-12);
    EXPECT_NEAR(GeomHelper::ExtrusionWidth(group.List(), kQuarterTurn, kNoSymbols), 2.0, 1e-12);
}

TEST(ExtrusionMeasurements, EmptyGroupMeasuresNothingAndOnlyRotates)
{
    ProfileGroup group;
    group.Add(L""); // a profile without points
    EXPECT_EQ(GeomHelper::ExtrusionHeight(group.List(), 1.0, kNoSymbols), 0.0);
    EXPECT_EQ(GeomHelper::ExtrusionWidth(group.List(), 1.0, kNoSymbols), 0.0);
    const AcGeMatrix3d transform = GeomHelper::ExtrusionTransform(
        group.List(), kQuarterTurn, GeomHelper::kLeft, GeomHelper::kTop, kNoSymbols, true);
    EXPECT_TRUE(transform.isEqualTo(
        AcGeMatrix3d::rotation(kQuarterTurn, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin)));
}

// The transform takes the profile point at the chosen alignment to the origin; it rotates first.
TEST(ExtrusionMeasurements, TransformBringsTheAlignmentPointToTheOrigin)
{
    ProfileGroup group;
    group.Add(kBeamProfile);
    const struct
    {
        double rotation;
        GeomHelper::HorzAlign horizontal;
        GeomHelper::VertAlign vertical;
        AcGePoint3d aligned; // in the profile's own coordinates
    } cases[] = {
        {0.0, GeomHelper::kLeft, GeomHelper::kTop, {0, 0, 2}},
        {0.0, GeomHelper::kCenter, GeomHelper::kMiddle, {0, 2, 1}},
        {0.0, GeomHelper::kRight, GeomHelper::kBottom, {0, 4, 0}},
        // A quarter turn takes (y, z) to (-z, y): the left top of the turned group is the corner (4, 2).
        {kQuarterTurn, GeomHelper::kLeft, GeomHelper::kTop, {0, 4, 2}},
        {kQuarterTurn, GeomHelper::kRight, GeomHelper::kBottom, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        const AcGeMatrix3d transform = GeomHelper::ExtrusionTransform(group.List(), c.rotation, c.horizontal,
                                                                      c.vertical, kNoSymbols, false);
        ExpectPointNear(transform * c.aligned, AcGePoint3d::kOrigin, 1e-12);
        ExpectPointNear(transform * AcGePoint3d(7, c.aligned.y, c.aligned.z), AcGePoint3d(7, 0, 0), 1e-12);
    }
}

// The wrap always counts in height and width, but moves the alignment point only when asked for.
TEST(ExtrusionMeasurements, DuctWrapCountsInTheTransformOnlyWhenIncluded)
{
    ProfileGroup group;
    group.Add(kBeamProfile);
    group.Add(kWrapProfile, L"DuctWrap");
    EXPECT_DOUBLE_EQ(GeomHelper::ExtrusionHeight(group.List(), 0.0, kNoSymbols), 4.0);
    EXPECT_DOUBLE_EQ(GeomHelper::ExtrusionWidth(group.List(), 0.0, kNoSymbols), 6.0);
    const AcGeMatrix3d without = GeomHelper::ExtrusionTransform(group.List(), 0.0, GeomHelper::kLeft,
                                                                GeomHelper::kTop, kNoSymbols, false);
    const AcGeMatrix3d with = GeomHelper::ExtrusionTransform(group.List(), 0.0, GeomHelper::kLeft,
                                                             GeomHelper::kTop, kNoSymbols, true);
    ExpectPointNear(without * AcGePoint3d(0, 0, 2), AcGePoint3d::kOrigin);
    ExpectPointNear(with * AcGePoint3d(0, -1, 3), AcGePoint3d::kOrigin);
}

// Fitting a tap to the face of the duct it sits on: the size shrinks to the face, the offset is pulled back
// until the tap touches the face's edge, by tap family and duct shape; a rectangular tap along a round duct
// is turned and its sizes exchanged; a cone without a slope is left alone; the id form refuses end caps and
// other objects and tells what it changed.
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbLine.h"
#include "formula/Parameter.h"
#include "part/PartTestSupport.h"
#include "part/TKVREntity.h"
#include "win/HostSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace
{
using Values = std::initializer_list<std::pair<const wchar_t*, double>>;

// The tap stands on the duct's top (its X along the duct's Z) or on its side (its X along the duct's Y); its
// Y runs along the duct unless across is asked for.
enum class Stand
{
    kTop,
    kTopAcross,
    kSide,
};

TKVREntity* NewPart(const wchar_t* library, const wchar_t* name, Values values)
{
    auto* part = new TKVREntity();
    part->m_strLibrary = library;
    part->m_strPart = name;
    for (const auto& [parameter, value] : values)
        part->AddParameter(parameter, parameter, Parameter::FormatValue(value), 0, L"", L"", false, false,
                           false, false, L"");
    return part;
}

void Place(TKVREntity& tap, Stand stand)
{
    const AcGeVector3d x = stand == Stand::kSide ? AcGeVector3d::kYAxis : AcGeVector3d::kZAxis;
    const AcGeVector3d y = stand == Stand::kTopAcross ? AcGeVector3d::kYAxis : AcGeVector3d::kXAxis;
    tap.SetRawXform(AcGeMatrix3d().setCoordSystem(AcGePoint3d::kOrigin, x, y, x.crossProduct(y)), false);
}

double Value(const TKVREntity& part, const wchar_t* name)
{
    return part.GetParameterNamed(name)->ValueAsDouble();
}
} // namespace

// The single-sized families on each duct shape, and the two-sized ones by the side that lies across the face.
TEST(TapFitting, SizeAndOffsetFitTheFace)
{
    const struct
    {
        const char* name;
        const wchar_t* tapName;
        Values tap;
        const wchar_t* ductLibrary;
        Values duct;
        Stand stand;
        EntitySystem::AdjustType result;
        Values expected;
    } cases[] = {
        {"round tap too large and off centre",
         L"Round Tap",
         {{L"A", 12}, {L"Z", 4}},
         L"Round",
         {{L"A", 10}},
         Stand::kTop,
         EntitySystem::kSizeAndOffsetChanged,
         {{L"A", 10}, {L"Z", 0}}},
        {"round tap past the edge",
         L"Round Spin-In Tap",
         {{L"A", 6}, {L"Z", -3}},
         L"Round",
         {{L"A", 10}},
         Stand::kTop,
         EntitySystem::kOffsetChanged,
         {{L"A", 6}, {L"Z", -2}}},
        {"round tap that fits",
         L"Round Saddle Tap",
         {{L"A", 6}, {L"Z", 1}},
         L"Round",
         {{L"A", 10}},
         Stand::kTop,
         EntitySystem::kUnchanged,
         {{L"A", 6}, {L"Z", 1}}},
        {"round tap on a flat oval's flat face",
         L"Round Tap",
         {{L"A", 25}, {L"Z", 0}},
         L"Flat Oval",
         {{L"A", 30}, {L"B", 10}},
         Stand::kTop,
         EntitySystem::kSizeChanged,
         {{L"A", 20}}},
        {"round tap on a flat oval's round side",
         L"Round Tap",
         {{L"A", 25}, {L"Z", 0}},
         L"Flat Oval",
         {{L"A", 30}, {L"B", 10}},
         Stand::kSide,
         EntitySystem::kSizeChanged,
         {{L"A", 10}}},
        {"round tap on a rectangular top",
         L"Round Tap",
         {{L"A", 25}, {L"Z", 0}},
         L"Phenolic",
         {{L"A", 20}, {L"B", 10}},
         Stand::kTop,
         EntitySystem::kSizeChanged,
         {{L"A", 20}}},
        {"HET tap on a rectangular side",
         L"HET Tap",
         {{L"B", 25}, {L"Z", 0}},
         L"Rectangular",
         {{L"A", 20}, {L"B", 10}},
         Stand::kSide,
         EntitySystem::kSizeChanged,
         {{L"B", 10}}},
        {"combination saddle on a rectangular duct",
         L"Combination Saddle Tap",
         {{L"C", 25}, {L"Z", 0}},
         L"Rectangular",
         {{L"A", 20}, {L"B", 10}},
         Stand::kTop,
         EntitySystem::kUnchanged,
         {{L"C", 25}}},
        {"combination saddle on a round duct",
         L"Combination Saddle Tap",
         {{L"C", 25}, {L"Z", 0}},
         L"Round",
         {{L"A", 20}},
         Stand::kTop,
         EntitySystem::kSizeChanged,
         {{L"C", 20}}},
        {"missing offset",
         L"Round Tap",
         {{L"A", 25}},
         L"Round",
         {{L"A", 20}},
         Stand::kTop,
         EntitySystem::kUnchanged,
         {{L"A", 25}}},
        {"duct of another library",
         L"Round Tap",
         {{L"A", 25}, {L"Z", 0}},
         L"Cable Tray",
         {{L"A", 20}},
         Stand::kTop,
         EntitySystem::kUnchanged,
         {{L"A", 25}}},
        {"rectangular tap along the duct",
         L"Rectangular Tap",
         {{L"C", 8}, {L"D", 30}, {L"Y", 0}, {L"Z", 2}},
         L"Rectangular",
         {{L"A", 20}, {L"B", 10}},
         Stand::kTop,
         EntitySystem::kSizeAndOffsetChanged,
         {{L"D", 20}, {L"Z", 0}, {L"C", 8}}},
        {"rectangular tap across the duct",
         L"Rectangular Tap",
         {{L"C", 30}, {L"D", 8}, {L"Y", 3}, {L"Z", 0}},
         L"Rectangular",
         {{L"A", 20}, {L"B", 10}},
         Stand::kTopAcross,
         EntitySystem::kSizeAndOffsetChanged,
         {{L"C", 20}, {L"Y", 0}, {L"D", 8}}},
        {"shoe tap collars follow",
         L"Shoe Tap",
         {{L"A", 8}, {L"B", 30}, {L"C", 9}, {L"D", 31}, {L"Y", 0}, {L"Z", 0}},
         L"Round",
         {{L"A", 20}},
         Stand::kTop,
         EntitySystem::kSizeChanged,
         {{L"B", 20}, {L"D", 20}, {L"A", 8}, {L"C", 9}}},
        {"grille tap offset",
         L"Grille Tap",
         {{L"A", 8}, {L"B", 12}, {L"Y", 0}, {L"Z", 6}},
         L"Rectangular",
         {{L"A", 20}, {L"B", 10}},
         Stand::kTop,
         EntitySystem::kOffsetChanged,
         {{L"Z", 4}}},
    };
    for (const auto& c : cases)
    {
        PartPtr tap(NewPart(L"Round", c.tapName, c.tap));
        PartPtr duct(NewPart(c.ductLibrary, L"Full", c.duct));
        Place(*tap, c.stand);
        EXPECT_EQ(EntitySystem::AdjustTapSizeAndOffset(tap.get(), duct.get()), c.result) << c.name;
        for (const auto& [parameter, value] : c.expected)
            EXPECT_DOUBLE_EQ(Value(*tap, parameter), value) << c.name;
    }
    EXPECT_EQ(EntitySystem::AdjustTapSizeAndOffset(nullptr, nullptr), EntitySystem::kUnchanged);
}

// A tap and a duct of different unit systems compare the face in the tap's units: a 200 mm tap fits a
// 10 inch duct, a 300 mm one shrinks to 254 mm, a 12 inch tap on a 254 mm duct shrinks to 10 inches.
TEST(TapFitting, TapAndDuctOfDifferentUnitSystems)
{
    const struct
    {
        int tapUnits;
        double tapSize;
        int ductUnits;
        double ductSize;
        EntitySystem::AdjustType result;
        double fitted;
    } cases[] = {
        {1, 200, 0, 10, EntitySystem::kUnchanged, 200},
        {1, 300, 0, 10, EntitySystem::kSizeChanged, 254},
        {0, 12, 1, 254, EntitySystem::kSizeChanged, 10},
        {0, 8, 1, 254, EntitySystem::kUnchanged, 8},
    };
    for (const auto& c : cases)
    {
        PartPtr tap(NewPart(L"Round", L"Round Tap", {{L"A", c.tapSize}, {L"Z", 0}}));
        PartPtr duct(NewPart(L"Round", L"Full", {{L"A", c.ductSize}}));
        tap->m_eUnitSystem = c.tapUnits;
        duct->m_eUnitSystem = c.ductUnits;
        Place(*tap, Stand::kTop);
        EXPECT_EQ(EntitySystem::AdjustTapSizeAndOffset(tap.get(), duct.get()), c.result) << c.tapSize;
        EXPECT_NEAR(Value(*tap, L"A"), c.fitted, 1e-9) << c.tapSize;
    }
}

// A rectangular tap lying along a round duct (its Z along the duct) turns a quarter about its own X axis and
// exchanges its sizes before it is fitted.
TEST(TapFitting, ARectangularTapTurnsOntoARoundDuct)
{
    PartPtr tap(NewPart(L"Rectangular", L"Rectangular Tap", {{L"C", 8}, {L"D", 4}, {L"Y", 0}, {L"Z", 0}}));
    PartPtr duct(NewPart(L"Round", L"Full", {{L"A", 20}}));
    tap->SetRawXform(AcGeMatrix3d().setCoordSystem(AcGePoint3d(5, 0, 10), AcGeVector3d::kZAxis,
                                                   -AcGeVector3d::kYAxis, AcGeVector3d::kXAxis),
                     false);
    EXPECT_EQ(EntitySystem::AdjustTapSizeAndOffset(tap.get(), duct.get()), EntitySystem::kUnchanged);
    EXPECT_EQ(Value(*tap, L"C"), 4.0);
    EXPECT_EQ(Value(*tap, L"D"), 8.0);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    tap->WcsXform().getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(5, 0, 10)));
    EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(z.isPerpendicularTo(AcGeVector3d::kXAxis));
}

// A cone wider than the face shrinks with its top; a slope steeper than the cone's angle widens the top; the
// offset keeps the top on a flat face. A cone angle without a slope (0, or a half turn whose tangent is 0)
// is not fitted: nothing changes and nothing infinite is written.
TEST(TapFitting, ConicalTaps)
{
    const struct
    {
        const char* name;
        Values tap;
        const wchar_t* ductLibrary;
        EntitySystem::AdjustType result;
        Values expected;
    } cases[] = {
        {"base too wide",
         {{L"C", 12}, {L"A", 8}, {L"Cone Length", 2}, {L"Cone Angle", 30}, {L"Z", 0}},
         L"Round",
         EntitySystem::kSizeChanged,
         {{L"C", 10}, {L"A", 10}}},
        {"steep on a round duct",
         {{L"C", 6}, {L"A", 6}, {L"Cone Length", 2}, {L"Cone Angle", 30}, {L"Z", 0}},
         L"Round",
         EntitySystem::kSizeChanged,
         {{L"C", 6}, {L"A", 6 + 4 / 3.5}}},
        {"offset on a flat face",
         {{L"C", 6}, {L"A", 8}, {L"Cone Length", 2}, {L"Cone Angle", 80}, {L"Z", 3}},
         L"Rectangular",
         EntitySystem::kOffsetChanged,
         {{L"Z", 1}}},
        {"no cone angle",
         {{L"C", 12}, {L"A", 8}, {L"Cone Length", 2}, {L"Cone Angle", 0}, {L"Z", 5}},
         L"Round",
         EntitySystem::kUnchanged,
         {{L"C", 12}, {L"A", 8}, {L"Z", 5}}},
        {"half-turn cone angle",
         {{L"C", 6}, {L"A", 8}, {L"Cone Length", 2}, {L"Cone Angle", 180}, {L"Z", 5}},
         L"Round",
         EntitySystem::kUnchanged,
         {{L"C", 6}, {L"A", 8}, {L"Z", 5}}},
    };
    for (const auto& c : cases)
    {
        PartPtr tap(NewPart(L"Round", L"Conical Spin-In Tap", c.tap));
        PartPtr duct(NewPart(c.ductLibrary, L"Full", {{L"A", 10}, {L"B", 10}}));
        Place(*tap, Stand::kTop);
        EXPECT_EQ(EntitySystem::AdjustTapSizeAndOffset(tap.get(), duct.get()), c.result) << c.name;
        for (const auto& [parameter, value] : c.expected)
        {
            EXPECT_NEAR(Value(*tap, parameter), value, 1e-6) << c.name;
            EXPECT_TRUE(std::isfinite(Value(*tap, parameter)));
        }
    }
}

// By id the duct is opened for the fitting: an end cap, another kind of object or a null id change nothing
// and tell nothing; with the message asked for, what changed is told in the host's message box.
class TapFittingByIdTest : public PartDrawingFixture
{
protected:
    AcDbObjectId Append(AcDbEntity* entity) { return AppendToModelSpace(entity); }
};

TEST_F(TapFittingByIdTest, RefusalsAndMessages)
{
    const AcDbObjectId cap = Append(NewPart(L"Round", L"Round End Cap", {{L"A", 10}}));
    const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
    const AcDbObjectId duct = Append(NewPart(L"Round", L"Full", {{L"A", 10}}));
    const bool tell = true;
    cadhost::HostSinkRecorder sink;
    const struct
    {
        AcDbObjectId duct;
        Values tap;
        EntitySystem::AdjustType result;
        const wchar_t* message; // null: none
    } cases[] = {
        {cap, {{L"A", 12}, {L"Z", 0}}, EntitySystem::kUnchanged, nullptr},
        {line, {{L"A", 12}, {L"Z", 0}}, EntitySystem::kUnchanged, nullptr},
        {AcDbObjectId::kNull, {{L"A", 12}, {L"Z", 0}}, EntitySystem::kUnchanged, nullptr},
        {duct, {{L"A", 6}, {L"Z", 1}}, EntitySystem::kUnchanged, nullptr},
        {duct,
         {{L"A", 12}, {L"Z", 0}},
         EntitySystem::kSizeChanged,
         L"The tap size was too large for the duct.\nThe tap was resized to fit."},
        {duct,
         {{L"A", 6}, {L"Z", 3}},
         EntitySystem::kOffsetChanged,
         L"The tap offset was too large for the duct.\nThe tap offset was modified to fit."},
        {duct,
         {{L"A", 12}, {L"Z", 3}},
         EntitySystem::kSizeAndOffsetChanged,
         L"The tap size and offset were too large for the duct.\nThe tap was resized to fit and the offset "
         L"was "
         L"set to 0."},
    };
    for (const auto& c : cases)
    {
        sink.Clear();
        PartPtr tap(NewPart(L"Round", L"Round Tap", c.tap));
        Place(*tap, Stand::kTop);
        EXPECT_EQ(EntitySystem::AdjustTapSizeAndOffset(tap.get(), c.duct, tell), c.result);
        const std::wstring told = sink.MessageBoxes().empty() ? L"" : sink.MessageBoxes()[0].text;
        EXPECT_EQ(sink.MessageBoxes().size(), c.message == nullptr ? 0u : 1u);
        EXPECT_EQ(told, c.message == nullptr ? L"" : c.message);
    }
}

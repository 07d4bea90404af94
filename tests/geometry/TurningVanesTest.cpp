// Turning vanes: a row's spacing, count and wall stop, single and double vanes, and how the part's
// parameters and its drawing's turning-vane records decide them (units, "Double", zero spacing).
#include "geometry/TurningVanes.h"

#include "db/AcDbDatabase.h"
#include "document/DocData.h"
#include "document/EventReactor.h"
#include "formula/Parameter.h"
#include "settings/TKVRDrawingSettings.h"
#include "settings/TurningVaneDetails.h"
#include "support/DisplayedKeys.h"

#include "GeometryTestSupport.h"

#include <limits>
#include <memory>
#include <numbers>

namespace
{
// The diagonal of a square 90-degree elbow of width 10: from the throat (0, 5) to the heel (10, -5), between
// the outer walls from (0, -5) and from (10, 5) to the heel.
TurningVanes::Row ElbowRow(bool withWalls = true)
{
    const AcGePoint3d throat(0, 5, 0);
    const AcGePoint3d heel(10, -5, 0);
    if (!withWalls)
        return TurningVanes::Row::Open(throat, heel, std::numbers::pi / 4);
    return TurningVanes::Row::Walled(throat, heel, std::numbers::pi / 4, AcGePoint3d(0, -5, 0),
                                     AcGePoint3d(10, 5, 0));
}

TurningVanes::Settings Shown()
{
    TurningVanes::Settings settings;
    settings.shown = true;
    return settings;
}

GiDisplayList RowOf(const TurningVanes::Settings& settings, const TurningVanes::Row& row)
{
    RecordingContext context;
    TurningVanes::DrawRow(context.Draw(), AcGeMatrix3d(), settings, row);
    return context.List();
}
} // namespace

TEST(TurningVanes, TenVanesAlongTheDiagonalWithoutARecord)
{
    const GiDisplayList vanes = RowOf(Shown(), ElbowRow());
    ASSERT_EQ(vanes.size(), 10u);
    const GiDisplayItem& first = vanes[0];
    ASSERT_EQ(first.primitive, GiPrimitive::kArc3P);
    ExpectPointNear(first.points[0], AcGePoint3d(-0.5, 4.0858, 0), 1e-4);
    ExpectPointNear(first.points[1], AcGePoint3d(0.5, 4.5, 0));
    ExpectPointNear(first.points[2], AcGePoint3d(0.9142, 5.5, 0), 1e-4);
    ExpectPointNear(vanes[9].points[0], AcGePoint3d(8.5, -4.9142, 0), 1e-4);
    ExpectPointNear(vanes[9].points[1], AcGePoint3d(9.5, -4.5, 0));
    ExpectPointNear(vanes[9].points[2], AcGePoint3d(9.9142, -3.5, 0), 1e-4);
}

// A row with walls ends at the first vane that leaves them; a row without walls draws its whole count.
TEST(TurningVanes, WallsEndARow)
{
    TurningVanes::Row row = ElbowRow();
    // Walls along the diagonal's own direction put every vane's start on their right.
    row.startWall = AcGePoint3d(-10, 15, 0);
    EXPECT_EQ(RowOf(Shown(), row).size(), 0u);
    row.withWalls = false;
    EXPECT_EQ(RowOf(Shown(), row).size(), 10u);
}

TEST(TurningVanes, RecordSpacingCountAndDoubleVanes)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* name;
        double spacing;
        double offset;
        bool doubled;
        int items;
    } cases[] = {
        // floor((14.142 + 2) / 2) = 8 vanes.
        {"spacing 2, offset 2", 2.0, 2.0, false, 8},
        {"double vanes: arc, line, arc, line each", 2.0, 2.0, true, 32},
        {"count below one", 2.0, -14.0, false, 0},
        {"spacing 0", 0.0, 2.0, false, 0},
        {"negative spacing", -2.0, 2.0, false, 0},
        {"spacing beyond any number", infinity, 2.0, false, 0},
        {"count beyond the cap", 1e-9, 2.0, false, 0},
    };
    for (const auto& c : cases)
    {
        TurningVanes::Settings settings = Shown();
        settings.fromRecord = true;
        settings.spacing = c.spacing;
        settings.offset = c.offset;
        settings.doubled = c.doubled;
        EXPECT_EQ(static_cast<int>(RowOf(settings, ElbowRow(false)).size()), c.items) << c.name;
    }
    // A row of no length has no spacing of its own, and no direction for a record's vanes to run in,
    // however many the record's offset would give it.
    TurningVanes::Row point = ElbowRow(false);
    point.heel = point.throat;
    EXPECT_EQ(RowOf(Shown(), point).size(), 0u);
    TurningVanes::Settings record = Shown();
    record.fromRecord = true;
    record.spacing = 2.125;
    record.offset = 20.0;
    EXPECT_EQ(RowOf(record, point).size(), 0u);
}

// The second arc of a double vane: radius 3/5 of the spacing, its middle 3/5 of the spacing beyond the first
// arc's chord toward the heel, joined to the first arc's ends.
TEST(TurningVanes, DoubleVaneShape)
{
    TurningVanes::Settings settings = Shown();
    settings.fromRecord = true;
    settings.spacing = std::sqrt(2.0);
    settings.offset = 0.0;
    settings.doubled = true;
    const GiDisplayList items = RowOf(settings, ElbowRow(false));
    ASSERT_GE(items.size(), 4u);
    const GiDisplayItem& first = items[0];
    const AcGePoint3d chordMiddle = first.points[0] + (first.points[2] - first.points[0]) / 2.0;
    EXPECT_EQ(items[1].primitive, GiPrimitive::kPolyline);
    ExpectPointNear(items[1].points[0], first.points[0]);
    const GiDisplayItem& second = items[2];
    ExpectPointNear(second.points[1], chordMiddle + AcGeVector3d(1, -1, 0).normal() * (0.6 * std::sqrt(2.0)));
    ExpectPointNear(items[1].points[1], second.points[0]);
    ExpectPointNear(items[3].points[0], second.points[2]);
    ExpectPointNear(items[3].points[1], first.points[2]);
}

namespace
{
// A drawing that is the host's working drawing while the test runs, with inch settings and two vane records.
class TurningVaneSettingsTest : public GeometryTest
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_database);
        TKVRDrawingSettings* settings = DocData::GetDocData(&m_database)->GetDrawingSettings(false);
        ASSERT_NE(settings, nullptr);
        settings->GetTurningVaneDetails(L"Single", true)->m_strName = L"Single Wall";
        settings->GetTurningVaneDetails(L"Double", true)->m_strName = L"Heavy Double Wall";
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        DocDataManager::Instance()->databaseToBeDestroyed(&m_database);
        GeometryTest::TearDown();
    }

    TurningVanes::Settings SettingsOf(const wchar_t* type, const wchar_t* display, int units = 0)
    {
        std::unique_ptr<TKVREntity> part(new TKVREntity());
        part->m_eUnitSystem = units;
        if (type != nullptr)
            part->AddParameter(L"Turning Vanes", L"Turning Vanes", type, Parameter::kUntypedText, L"Edit",
                               L"Edit", false, false, false, false, L"");
        if (display != nullptr)
            part->AddParameter(L"Display Turning Vanes", L"Display Turning Vanes", display,
                               Parameter::kUntypedText, L"Edit", L"Edit", false, false, false, false, L"");
        return TurningVanes::Read(*part);
    }

    AcDbDatabase m_database{true, true};
    AcDbDatabase* m_previous = nullptr;
};
} // namespace

TEST_F(TurningVaneSettingsTest, PartParametersAndRecords)
{
    const struct
    {
        const char* name;
        const wchar_t* type;
        const wchar_t* display;
        int units;
        bool shown;
        bool fromRecord;
        double spacing;
        double offset;
        bool doubled;
    } cases[] = {
        {"inch part", L"Single", L"1", 0, true, true, 2.125, -1.5, false},
        {"millimetre part", L"Single", L"1", 1, true, true, 53.975, -38.1, false},
        {"\"Double\" in the record's name", L"Double", L"Yes", 0, true, true, 2.125, -1.5, true},
        {"no record of the type", L"Other", L"1", 0, true, false, 0.0, 0.0, false},
        {"no display switch", L"Single", nullptr, 0, false, false, 0.0, 0.0, false},
        {"display switch off", L"Single", L"off", 0, false, false, 0.0, 0.0, false},
        {"empty type", L"", L"1", 0, false, false, 0.0, 0.0, false},
        {"no type", nullptr, L"1", 0, false, false, 0.0, 0.0, false},
    };
    for (const auto& c : cases)
    {
        const TurningVanes::Settings s = SettingsOf(c.type, c.display, c.units);
        EXPECT_EQ(s.shown, c.shown) << c.name;
        EXPECT_EQ(s.fromRecord, c.fromRecord) << c.name;
        EXPECT_NEAR(s.spacing, c.spacing, 1e-12) << c.name;
        EXPECT_NEAR(s.offset, c.offset, 1e-12) << c.name;
        EXPECT_EQ(s.doubled, c.doubled) << c.name;
    }
}

// Drawn for a part: only under the "TurningVanes" display and never during a hidden-line run.
TEST_F(TurningVaneSettingsTest, DisplayAndHiddenLineRun)
{
    std::unique_ptr<TKVREntity> part(new TKVREntity());
    part->AddParameter(L"Turning Vanes", L"Turning Vanes", L"Other", Parameter::kUntypedText, L"Edit",
                       L"Edit", false, false, false, false, L"");
    part->AddParameter(L"Display Turning Vanes", L"Display Turning Vanes", L"1", Parameter::kUntypedText,
                       L"Edit", L"Edit", false, false, false, false, L"");
    const auto drawn = [&part]
    {
        RecordingContext context;
        TurningVanes::Draw(context.Draw(), part.get(), AcGeMatrix3d(), {ElbowRow(), ElbowRow()});
        return context.List().size();
    };
    EXPECT_EQ(drawn(), 0u);
    const DisplayedKeys display({L"TurningVanes"});
    EXPECT_EQ(drawn(), 20u);
    TKVREntity::SetInHLRRun(true);
    EXPECT_EQ(drawn(), 0u);
}

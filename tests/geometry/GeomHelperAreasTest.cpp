// GeomHelper's part measurements: the gross and actual areas of a duct with and without a tap on it, and the
// wrap thickness from a length parameter or from the drawing's insulation records.
#include "GeometryTestSupport.h"
#include "connectivity/GraphTestDrawing.h"
#include "geometry/rectangular/GeomBox.h"

#include "db/AcDbDatabase.h"
#include "formula/Parameter.h"
#include "document/DocData.h"
#include "document/EventReactor.h"
#include "settings/InsulationDetails.h"
#include "settings/TKVRDrawingSettings.h"

#include <memory>
#include <numbers>

namespace
{
// A drawing that is the host's working drawing while the test runs, with two insulation records.
class WrapThicknessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_database);
        TKVRDrawingSettings* settings = DocData::GetDocData(&m_database)->GetDrawingSettings(false);
        ASSERT_NE(settings, nullptr);
        InsulationDetails* counted = settings->GetInsulationDetails(L"I1", true);
        counted->m_strName = L"Blanket";
        counted->m_dThickness = 1.5;
        counted->m_bThicknessCounted = true;
        InsulationDetails* off = settings->GetInsulationDetails(L"I2", true);
        off->m_strName = L"Liner";
        off->m_dThickness = 0.75;
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        DocDataManager::Instance()->databaseToBeDestroyed(&m_database);
    }

    double WrapOf(const wchar_t* value, int type, int units = TKVRDrawingSettings::kInches)
    {
        std::unique_ptr<TKVREntity> part(new TKVREntity());
        part->m_eUnitSystem = units;
        part->AddParameter(L"Wrap", L"Wrap", value, type, L"Edit", L"Edit", false, false, false, false, L"");
        return GeomHelper::DuctWrapThickness(part.get());
    }

    AcDbDatabase m_database{true, true};
    AcDbDatabase* m_previous = nullptr;
};
} // namespace

TEST_F(WrapThicknessTest, FromLengthOrInsulationRecord)
{
    const struct
    {
        const wchar_t* value;
        int type;
        double thickness;
    } cases[] = {
        // A length needs no record, even when one has its name.
        {L"2.5", Parameter::kLength, 2.5},
        {L"Blanket", Parameter::kUntypedText, 1.5},
        // A record that does not count its thickness, a name without a record, a name of another case.
        {L"Liner", Parameter::kUntypedText, 0.0},
        {L"Foam", Parameter::kUntypedText, 0.0},
        {L"blanket", Parameter::kUntypedText, 0.0},
        {L"", Parameter::kLength, 0.0},
        // Records are found by their name, not their identifier.
        {L"I1", Parameter::kUntypedText, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapOf(c.value, c.type), c.thickness) << c.value;
    // The record's thickness is the drawing's (inches here); a metric part adds it to its sizes in
    // millimetres. Its own length parameter is its own.
    EXPECT_NEAR(WrapOf(L"Blanket", Parameter::kUntypedText, TKVRDrawingSettings::kMillimetres), 38.1, 1e-12);
    EXPECT_EQ(WrapOf(L"2.5", Parameter::kLength, TKVRDrawingSettings::kMillimetres), 2.5);
    EXPECT_EQ(GeomHelper::DuctWrapThickness(nullptr), 0.0);
    std::unique_ptr<TKVREntity> bare(new TKVREntity());
    EXPECT_EQ(GeomHelper::DuctWrapThickness(bare.get()), 0.0);
}

namespace
{
// A closed straight duct 10 long, 4 wide and 2 deep along X, with a connector at each end.
TKVREntity* NewDuct()
{
    auto* box = new GeomBox();
    box->m_strAxis = L"10 0 0";
    box->m_strStartWidth = box->m_strEndWidth = L"4";
    box->m_strStartDepth = box->m_strEndDepth = L"2";
    return GraphTestDrawing::NewPart(
        {{L"1", L"Rectangular", L"0 0 0", L"-1 0 0"}, {L"2", L"Rectangular", L"10 0 0", L"1 0 0"}}, {box});
}

// A square tap 1 across standing on the duct's top at x = 5: its part's X axis points up, out of the duct,
// and its box is the geometry that makes the hole.
TKVREntity* NewTap()
{
    auto* stub = new GeomBox();
    stub->m_strAxis = L"3 0 0";
    stub->m_bHoleExtension = true;
    TKVREntity* tap = GraphTestDrawing::NewPart({{L"1", L"RectangularTap", L"0 0 0", L"-1 0 0"}}, {stub});
    tap->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 1)) *
                         AcGeMatrix3d::rotation(-std::numbers::pi / 2, AcGeVector3d::kYAxis),
                     false);
    return tap;
}

double ActualArea(const AcDbObjectId& id)
{
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    return GeomHelper::CalculateActualArea(part.object());
}
} // namespace

// The gross area is the whole shell; the actual area leaves out the hole of a tap, once the connection graph
// lists the tap on the duct. The duct's closed ends are no opening planes (its geometry answers with none).
TEST(PartAreas, GrossAndActualAreaWithATap)
{
    GraphTestDrawing drawing;
    const AcDbObjectId duct = drawing.Append(NewDuct());
    {
        AcDbObjectPointer<TKVREntity> part(duct, AcDb::kForRead);
        EXPECT_NEAR(GeomHelper::CalculateGrossArea(part.object()), 2 * (10 * 4 + 10 * 2 + 4 * 2), 1e-9);
    }
    EXPECT_NEAR(ActualArea(duct), 136.0, 1e-9) << "no graph entry lists taps: the gross area";
    drawing.Update(duct);
    const AcDbObjectId tap = drawing.Append(NewTap());
    drawing.Update(tap);
    AcDbObjectIdArray taps;
    {
        AcDbObjectPointer<TKVREntity> part(duct, AcDb::kForRead);
        ASSERT_TRUE(drawing.Graph()->GetTapsFor(part.object(), taps));
    }
    EXPECT_NEAR(ActualArea(duct), 136.0 - 1.0, 1e-6);
    EXPECT_EQ(GeomHelper::CalculateGrossArea(nullptr), 0.0);
    EXPECT_EQ(GeomHelper::CalculateActualArea(nullptr), 0.0);
}

// A tap whose extended body cannot be made (no hole geometry) leaves the area as it was.
TEST(PartAreas, TapWithoutAHoleBodyChangesNothing)
{
    GraphTestDrawing drawing;
    const AcDbObjectId duct = drawing.Append(NewDuct());
    drawing.Update(duct);
    TKVREntity* tapPart = NewTap();
    const_cast<GeomBase*>(tapPart->Geometries()[0])->m_bHoleExtension = false;
    drawing.Update(drawing.Append(tapPart));
    EXPECT_NEAR(ActualArea(duct), 136.0, 1e-6);
}

// GeomHelper's part measurements: the wrap thickness from a length parameter or from the drawing's insulation
// records.
#include "GeometryTestSupport.h"

#include "db/AcDbDatabase.h"
#include "formula/Parameter.h"
#include "document/DocData.h"
#include "document/EventReactor.h"
#include "settings/InsulationDetails.h"
#include "settings/TKVRDrawingSettings.h"

#include <memory>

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
        InsulationDetails* counted = settings->GetInsulationDetails(L"Blanket", true);
        counted->m_dThickness = 1.5;
        counted->m_bThicknessCounted = true;
        InsulationDetails* off = settings->GetInsulationDetails(L"Liner", true);
        off->m_dThickness = 0.75;
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        DocDataManager::Instance()->databaseToBeDestroyed(&m_database);
    }

    double WrapOf(const wchar_t* value, int type)
    {
        std::unique_ptr<TKVREntity> part(new TKVREntity());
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapOf(c.value, c.type), c.thickness) << c.value;
    EXPECT_EQ(GeomHelper::DuctWrapThickness(nullptr), 0.0);
    std::unique_ptr<TKVREntity> bare(new TKVREntity());
    EXPECT_EQ(GeomHelper::DuctWrapThickness(bare.get()), 0.0);
}

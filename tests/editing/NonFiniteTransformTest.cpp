// No transform stores a number that is not finite: every object of the module refuses a matrix with an
// infinite or NaN entry (eInvalidInput, its filed state as before, no annotation transform recorded); a part
// also refuses a move that takes its placement beyond the range of numbers; a spool view refuses such a grip
// offset; a hanger keeps its rods when offered translations that are not finite.
#include "annotation/AnnotationTestSupport.h"
#include "connectivity/Connector.h"
#include "frame/FiniteEntries.h"
#include "geometry/GeomCircle.h"
#include "geometry/GeomHanger.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Matrices with one entry that is not finite, in the translation, in the turn and in the projection row.
std::vector<std::pair<const char*, AcGeMatrix3d>> NonFiniteMatrices()
{
    AcGeMatrix3d turned = AcGeMatrix3d::rotation(0.3, AcGeVector3d(1, 1, 0).normal());
    turned(1, 2) = kNaN;
    AcGeMatrix3d projected = AcGeMatrix3d::translation(AcGeVector3d(4, 0, 0));
    projected(3, 1) = -kInfinity;
    return {{"infinite move", AcGeMatrix3d::translation(AcGeVector3d(1, kInfinity, 0))},
            {"NaN move", AcGeMatrix3d::translation(AcGeVector3d(kNaN, 0, 0))},
            {"NaN in the turn", turned},
            {"infinite projection", projected}};
}

class NonFiniteTransform : public AnnotationDrawingFixture
{
protected:
    // A part turned about X and Y and placed away from the origin, with a circle and a connector.
    static TKVREntity* NewPlacedPart()
    {
        TKVREntity* part = NewPart(L"Round", L"Straight");
        auto* circle = new GeomCircle();
        circle->m_strRadius = L"2";
        part->AddGeometry(circle);
        auto* connector = new Connector();
        connector->m_strName = L"1";
        connector->m_strType = L"Round";
        connector->m_strLocation = L"5 0 0";
        part->AddConnector(connector);
        part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(30, -7, 2)) *
                              AcGeMatrix3d::rotation(0.4, AcGeVector3d::kXAxis) *
                              AcGeMatrix3d::rotation(-1.1, AcGeVector3d::kYAxis),
                          false);
        return part;
    }

    // Opens the object for write, runs the edit and expects it refused with the object's filed state and
    // the drawing's last annotation transform as they were.
    void ExpectRefused(const AcDbObjectId& id, const std::string& what,
                       const std::function<Acad::ErrorStatus(AcDbEntity&)>& edit)
    {
        const AcGeMatrix3d lastAnnotationTransform = Data().GetLastAnnotationTransform();
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        const std::vector<std::uint8_t> before = WriteBinary(*entity, &m_database);
        EXPECT_EQ(edit(*entity), Acad::eInvalidInput) << what;
        EXPECT_EQ(WriteBinary(*entity, &m_database), before) << what;
        EXPECT_TRUE(Data().GetLastAnnotationTransform().isEqualTo(lastAnnotationTransform)) << what;
    }
};
} // namespace

TEST_F(NonFiniteTransform, EveryObjectOfTheModuleRefusesAMatrixWithANonFiniteEntry)
{
    auto* text = new TKVRMText();
    text->m_iKind = TKVRMText::kLeaderText;
    text->m_ptLeader = AcGePoint3d(5, 6, 0);
    text->setContents(L"12\"x8\"");
    auto* leader = new TKVRLeader();
    leader->appendVertex(AcGePoint3d(0, 0, 0));
    leader->appendVertex(AcGePoint3d(5, 5, 0));
    const std::vector<std::pair<const char*, AcDbObjectId>> objects = {
        {"part", Append(NewPlacedPart())},
        {"text", Append(text)},
        {"multileader", Append(new TKVRMLeader())},
        {"leader", Append(leader)},
        {"spool view", Append(new TKVRHLRView())}};
    for (const auto& object : objects)
        for (const auto& matrix : NonFiniteMatrices())
            ExpectRefused(object.second, std::string(object.first) + ", " + matrix.first,
                          [&](AcDbEntity& entity) { return entity.transformBy(matrix.second); });
    // A spool view's grips move the whole view: the offset is refused alike.
    AcDbIntArray first;
    first.append(0);
    ExpectRefused(objects.back().second, "spool view grip",
                  [&](AcDbEntity& entity)
                  { return entity.moveGripPointsAt(first, AcGeVector3d(0, kNaN, 0)); });
}

// Each move is finite; the second would take the placement past the largest number.
TEST_F(NonFiniteTransform, APartRefusesAMoveBeyondTheRangeOfNumbers)
{
    const AcGeMatrix3d far = AcGeMatrix3d::translation(AcGeVector3d(1e308, 0, -1e308));
    const AcDbObjectId id = Append(NewPlacedPart());
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        ASSERT_EQ(part->transformBy(far), Acad::eOk);
        EXPECT_DOUBLE_EQ(part->RawXform()(0, 3), 1e308 + 30);
    }
    ExpectRefused(id, "second move", [&](AcDbEntity& entity) { return entity.transformBy(far); });
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    EXPECT_TRUE(IsFinite(part->WcsXform()));
}

TEST_F(NonFiniteTransform, AHangerKeepsItsRodsWhenOfferedNonFiniteTranslations)
{
    GeomHanger hanger;
    AcArray<AcGeVector3d> rods;
    rods.append(AcGeVector3d(0, -6, 0));
    rods.append(AcGeVector3d(0, 6, 0));
    hanger.SetHangerTranslations(rods, AcDbObjectId::kNull);
    ASSERT_EQ(hanger.GetHangerTranslations().length(), 2);
    for (const AcGeVector3d& odd : {AcGeVector3d(kNaN, 0, 0), AcGeVector3d(0, 0, -kInfinity)})
    {
        AcArray<AcGeVector3d> offered;
        offered.append(AcGeVector3d(1, 2, 3));
        offered.append(odd);
        hanger.SetHangerTranslations(offered, AcDbObjectId::kNull);
        ASSERT_EQ(hanger.GetHangerTranslations().length(), 2);
        EXPECT_TRUE(hanger.GetHangerTranslations()[0].isEqualTo(AcGeVector3d(0, -6, 0)));
        EXPECT_TRUE(hanger.GetHangerTranslations()[1].isEqualTo(AcGeVector3d(0, 6, 0)));
    }
}

// Tests of the host's regions and 3D solids over the modeler: regions from curves, extrusion, booleans of
// solids, filed bodies (also damaged ones) and how a solid draws.
#include "db/AcDb3dSolid.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "gi/GiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace
{
// Regions from the curves; the curves are deleted, the regions handed back.
std::vector<std::unique_ptr<AcDbRegion>> regionsOf(std::vector<AcDbCurve*> curves,
                                                   Acad::ErrorStatus* status = nullptr)
{
    AcDbVoidPtrArray in, out;
    for (AcDbCurve* c : curves)
        in.append(c);
    const Acad::ErrorStatus es = AcDbRegion::createFromCurves(in, out);
    if (status != nullptr)
        *status = es;
    for (AcDbCurve* c : curves)
        delete c;
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    for (int i = 0; i < out.length(); ++i)
        regions.emplace_back(static_cast<AcDbRegion*>(out[i]));
    return regions;
}

std::vector<AcDbCurve*> rectangle(double x0, double y0, double x1, double y1)
{
    // Out of order and one reversed: the loop is found by matching ends.
    return {new AcDbLine({x0, y0, 0}, {x1, y0, 0}), new AcDbLine({x1, y1, 0}, {x0, y1, 0}),
            new AcDbLine({x1, y1, 0}, {x1, y0, 0}), new AcDbLine({x0, y1, 0}, {x0, y0, 0})};
}

std::unique_ptr<AcDb3dSolid> extruded(double x0, double y0, double x1, double y1, double height)
{
    auto regions = regionsOf(rectangle(x0, y0, x1, y1));
    auto solid = std::make_unique<AcDb3dSolid>();
    EXPECT_EQ(regions.size(), 1u);
    if (!regions.empty())
    {
        EXPECT_EQ(solid->extrude(regions.front().get(), height), Acad::eOk);
    }
    return solid;
}

double volumeOf(const AcDb3dSolid& s)
{
    return s.bodyHolder().body() != nullptr ? s.bodyHolder().body()->volume() : 0.0;
}
} // namespace

TEST(DbSolids, RegionsFromLinesAndCircles)
{
    auto rect = regionsOf(rectangle(0, 0, 2, 3));
    ASSERT_EQ(rect.size(), 1u);
    double area = 0;
    EXPECT_EQ(rect.front()->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 6.0, 1e-12);

    std::vector<AcDbCurve*> curves = rectangle(10, 0, 11, 1);
    curves.push_back(new AcDbCircle({0, 0, 5}, {0, 0, 1}, 2.0));
    auto two = regionsOf(curves);
    ASSERT_EQ(two.size(), 2u);
    two[0]->getArea(area);
    EXPECT_NEAR(area, std::numbers::pi * 4.0, 0.01 * std::numbers::pi * 4.0); // faceted: slightly less

    // Lines that close no loop give no region.
    Acad::ErrorStatus es = Acad::eOk;
    auto none = regionsOf({new AcDbLine({0, 0, 0}, {1, 0, 0}), new AcDbLine({1, 0, 0}, {1, 1, 0})}, &es);
    EXPECT_TRUE(none.empty());
    EXPECT_NE(es, Acad::eOk);
}

TEST(DbSolids, ExtrudeAndTaper)
{
    EXPECT_NEAR(volumeOf(*extruded(0, 0, 2, 3, 4)), 24.0, 1e-9);
    EXPECT_NEAR(volumeOf(*extruded(0, 0, 2, 3, -4)), 24.0, 1e-9);
    // A 2 x 2 square tapered by 45 degrees over height 1 ends in a point: a pyramid of volume 4/3.
    auto regions = regionsOf(rectangle(0, 0, 2, 2));
    AcDb3dSolid pyramid;
    ASSERT_EQ(pyramid.extrude(regions.front().get(), 0.5, std::numbers::pi / 4), Acad::eOk);
    EXPECT_NEAR(volumeOf(pyramid), (4.0 + 1.0 + 2.0) * 0.5 / 3.0, 1e-9); // frustum 2x2 to 1x1
    EXPECT_EQ(pyramid.extrude(regions.front().get(), 0.0), Acad::eInvalidInput);
}

TEST(DbSolids, BooleanOperEmptiesTheTool)
{
    auto a = extruded(0, 0, 2, 2, 2);
    auto b = extruded(1, 1, 3, 3, 2);
    ASSERT_EQ(a->booleanOper(AcDb::kBoolSubtract, b.get()), Acad::eOk);
    EXPECT_NEAR(volumeOf(*a), 6.0, 1e-9);
    EXPECT_TRUE(b->isNull());
    auto c = extruded(0, 0, 1, 1, 1);
    ASSERT_EQ(a->booleanOper(AcDb::kBoolUnite, c.get()), Acad::eOk);
    EXPECT_NEAR(volumeOf(*a), 6.0, 1e-9); // c lay inside a
}

TEST(DbSolids, FiledBodiesLoadAndDamagedOnesDoNot)
{
    auto a = extruded(0, 0, 2, 3, 4);
    const std::vector<std::uint8_t> bytes = a->bodyHolder().body()->save();
    AcDbModelerServices& services = acdbModelerServices();
    ASSERT_NE(services.load, nullptr);
    std::unique_ptr<AcDbModelerBody> back(services.load(bytes));
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->volume(), 24.0, 1e-9);

    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 5);
    EXPECT_EQ(services.load(truncated), nullptr);
    std::vector<std::uint8_t> huge = bytes;
    huge[4] = huge[5] = huge[6] = huge[7] = 0xFF; // face count far beyond the bytes
    EXPECT_EQ(services.load(huge), nullptr);
    EXPECT_EQ(services.load({'X', 'Y', 'Z', '1', 0, 0, 0, 0}), nullptr);
}

TEST(DbSolids, SolidDrawsOneShellWithItsCreasesVisible)
{
    auto a = extruded(0, 0, 2, 3, 4);
    const GiDisplayList list = RecordDrawable(a.get());
    ASSERT_EQ(list.count(GiPrimitive::kShell), 1u);
    const GiDisplayItem& shell = *list.ofType(GiPrimitive::kShell).front();
    int visible = 0;
    for (Adesk::UInt8 v : shell.edgeVisibility)
        visible += v;
    EXPECT_EQ(visible, 24); // 12 box edges, each seen from both its faces
}

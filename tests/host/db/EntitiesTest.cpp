// The plain entities: each files all its fields (a copy compares equal field by field through the filer),
// and the geometric rules that matter to callers: arc angles and the mirror rule, extents of arcs, bulged
// polyline points, block transforms.
#include "db/AcDb3dSolid.h"
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbFace.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRay.h"
#include "db/AcDbTable.h"
#include "db/AcDbDictionary.h"
#include "ge/AcGe.h"
#include "ge/AcGePlane.h"
#include "host/db/DbTestClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>

namespace
{
std::vector<std::uint8_t> Filed(const AcDbObject& obj)
{
    AcDbBinaryFiler filer(AcDb::kCopyFiler, nullptr);
    obj.dwgOut(&filer);
    return filer.bytes();
}

struct EntityCase
{
    const char* name;
    std::function<AcDbEntity*()> make;
};

AcDbEntity* MakeMLeader()
{
    auto* leader = new AcDbMLeader();
    int line = 0;
    leader->addLeaderLine(AcGePoint3d(0, 0, 0), line);
    leader->addLastVertex(line, AcGePoint3d(5, 5, 0));
    AcDbMText text;
    text.setContents(L"TAG\\P2");
    text.setLocation(AcGePoint3d(6, 5, 0));
    leader->setMText(&text);
    leader->setLandingGap(0.25);
    return leader;
}

AcDbEntity* MakePolyline()
{
    auto* pline = new AcDbPolyline();
    pline->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    pline->addVertexAt(1, AcGePoint2d(2, 0), 0.0, 0.1, 0.2);
    pline->addVertexAt(2, AcGePoint2d(2, 3));
    pline->setClosed(true);
    pline->setElevation(4.0);
    return pline;
}

AcDbEntity* MakeHatch()
{
    auto* hatch = new AcDbHatch();
    hatch->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
    hatch->setPatternScale(2.0);
    AcGePoint2dArray points{AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGePoint2d(1, 1)};
    hatch->appendLoop(AcDbHatch::kExternal, points, AcGeDoubleArray());
    return hatch;
}

const EntityCase kEntities[] = {
    {"line", [] { return new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)); }},
    {"circle", [] { return new AcDbCircle(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 1, 0), 2.5); }},
    {"arc", [] { return new AcDbArc(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 1), 2.5, 0.5, 2.0); }},
    {"ellipse",
     []
     {
         return new AcDbEllipse(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(3, 0, 0), 0.5, 0.0,
                                3.0);
     }},
    {"spline",
     []
     {
         return new AcDbSpline(
             AcGePoint3dArray{AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0), AcGePoint3d(3, 1, 1)},
             AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0));
     }},
    {"polyline", MakePolyline},
    {"3dpolyline",
     []
     {
         return new AcDb3dPolyline(
             AcDb::k3dSimplePoly, AcGePoint3dArray{AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1)}, Adesk::kTrue);
     }},
    {"face",
     []
     {
         return new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                             AcGePoint3d(0, 1, 0), Adesk::kTrue, Adesk::kFalse);
     }},
    {"text", [] { return new AcDbText(AcGePoint3d(1, 1, 0), L"H\u00e9llo", AcDbObjectId::kNull, 2.0, 0.3); }},
    {"mtext",
     []
     {
         auto* text = new AcDbMText();
         text->setContents(L"A\\PBB");
         text->setAttachment(AcDbMText::kMiddleCenter);
         text->setTextHeight(0.5);
         return text;
     }},
    {"leader",
     []
     {
         auto* leader = new AcDbLeader();
         leader->appendVertex(AcGePoint3d(0, 0, 0));
         leader->appendVertex(AcGePoint3d(2, 2, 0));
         leader->disableArrowHead();
         return leader;
     }},
    {"mleader", MakeMLeader},
    {"hatch", MakeHatch},
    {"viewport",
     []
     {
         auto* vp = new AcDbViewport();
         vp->setWidth(10);
         vp->setHeight(5);
         vp->setViewHeight(50);
         return vp;
     }},
    {"table",
     []
     {
         auto* table = new AcDbTable();
         table->setSize(3, 2);
         table->setTextString(0, 0, L"Spool 1");
         table->setTextString(2, 1, L"4");
         table->setColumnWidth(1, 3.5);
         return table;
     }},
    {"region", [] { return new AcDbRegion(); }},
    {"ray",
     []
     {
         auto* ray = new AcDbRay();
         ray->setBasePoint(AcGePoint3d(1, 2, 3));
         ray->setUnitDir(AcGeVector3d(0, 2, 0));
         return ray;
     }},
    {"solid", [] { return new AcDb3dSolid(); }},
};

TEST(Entities, EveryEntityFilesAllItsFields)
{
    for (const EntityCase& c : kEntities)
    {
        std::unique_ptr<AcDbEntity> original(c.make());
        original->setColorIndex(3);
        std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(original->clone()));
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_EQ(Filed(*copy), Filed(*original)) << c.name;
        EXPECT_EQ(copy->colorIndex(), 3) << c.name;
        // A stream cut short never reads as a whole entity.
        const std::vector<std::uint8_t> bytes = Filed(*original);
        AcDbBinaryFiler cut(AcDb::kCopyFiler, nullptr,
                            std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
        std::unique_ptr<AcDbEntity> partial(c.make());
        EXPECT_NE(partial->dwgIn(&cut), Acad::eOk) << c.name;
    }
}

// A filed line weight that is none of the platform's values (a damaged drawing) reads as by layer.
TEST(Entities, AnUnknownFiledLineWeightReadsAsByLayer)
{
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0));
    line.setLineWeight(AcDb::kLnWt211);
    std::vector<std::uint8_t> bytes = Filed(line);
    // The weight is the 16-bit item holding 211; it is made -8193.
    const std::uint8_t weight[] = {AcDbBinaryFiler::kTagInt16, 211, 0};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(weight), std::end(weight));
    ASSERT_NE(at, bytes.end());
    at[1] = 0xFF;
    at[2] = 0xDF;
    AcDbLine read;
    AcDbBinaryFiler filer(AcDb::kCopyFiler, nullptr, bytes);
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    EXPECT_EQ(read.lineWeight(), AcDb::kLnWtByLayer);
    EXPECT_TRUE(read.endPoint().isEqualTo(AcGePoint3d(1, 2, 0)));
}

TEST(Entities, TableCellsSizesAndStyles)
{
    AcDbDatabase db;
    AcDbTable table;
    ASSERT_EQ(table.setSize(4, 5), Acad::eOk);
    table.setTextString(1, 4, L"Quantity");
    table.setColumnWidth(2.0);
    table.setRowHeight(0.5);
    EXPECT_EQ(table.setTextString(4, 0, L"x"), Acad::eInvalidIndex);
    // Growing keeps the texts.
    ASSERT_EQ(table.setSize(6, 5), Acad::eOk);
    std::unique_ptr<ACHAR[]> text(table.textString(1, 4));
    EXPECT_STREQ(text.get(), L"Quantity");
    EXPECT_EQ(table.width(), 10.0);
    EXPECT_EQ(table.height(), 3.0);
    AcDbExtents box;
    table.setPosition(AcGePoint3d(1, 1, 0));
    ASSERT_EQ(table.getGeomExtents(box), Acad::eOk);
    EXPECT_TRUE(box.minPoint().isEqualTo(AcGePoint3d(1, -2, 0))); // rows grow downwards
    EXPECT_TRUE(box.maxPoint().isEqualTo(AcGePoint3d(11, 1, 0)));
    // Rows added after a uniform row height take it; the layout makes every row as high as its text needs:
    // the text height and a third of it above and below.
    table.setRowHeight(0.25);
    ASSERT_EQ(table.setSize(8, 5), Acad::eOk);
    EXPECT_EQ(table.rowHeight(7), 0.25);
    table.setTextHeight(0.3);
    ASSERT_EQ(table.generateLayout(), Acad::eOk);
    EXPECT_NEAR(table.rowHeight(7), 0.5, 1e-12);
    EXPECT_NEAR(table.height(), 4.0, 1e-12);

    AcDbDictionary* styles = nullptr;
    ASSERT_EQ(db.getTableStyleDictionary(styles), Acad::eOk);
    EXPECT_TRUE(styles->has(L"Standard"));
    styles->close();
}

TEST(Entities, ArcAnglesAndMirrorRule)
{
    AcDbArc arc(AcGePoint3d(0, 0, 0), 1.0, 0.0, AcGe::kHalfPi);
    AcGePoint3d start, end;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    EXPECT_TRUE(start.isEqualTo(AcGePoint3d(1, 0, 0)));
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(0, 1, 0)));

    // Mirrored about the Y axis: the normal stays +Z and the ends swap, so the arc runs from (0,1) to (-1,0).
    AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
    ASSERT_EQ(arc.transformBy(mirror), Acad::eOk);
    EXPECT_TRUE(arc.normal().isEqualTo(AcGeVector3d::kZAxis));
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    EXPECT_TRUE(start.isEqualTo(AcGePoint3d(0, 1, 0)));
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(-1, 0, 0)));
    EXPECT_NEAR(arc.totalAngle(), AcGe::kHalfPi, 1e-12);

    // Non-uniform scaling cannot keep an arc circular.
    EXPECT_EQ(arc.transformBy(AcGeMatrix3d::scaling(AcGeScale3d(1, 2, 1))), Acad::eNotApplicable);
}

TEST(Entities, ArcAndCircleExtents)
{
    // A quarter arc from 45 to 135 degrees reaches the top of the circle.
    AcDbArc arc(AcGePoint3d(0, 0, 0), 2.0, AcGe::kPi / 4, 3 * AcGe::kPi / 4);
    AcDbExtents box;
    ASSERT_EQ(arc.getGeomExtents(box), Acad::eOk);
    EXPECT_NEAR(box.maxPoint().y, 2.0, 1e-12);
    EXPECT_NEAR(box.minPoint().y, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(box.maxPoint().x, std::sqrt(2.0), 1e-12);

    // A circle standing in the XZ plane is flat in Y.
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kYAxis, 1.0);
    ASSERT_EQ(circle.getGeomExtents(box), Acad::eOk);
    EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, 0.0, 1e-12);
    EXPECT_NEAR(box.maxPoint().x, 1.0, 1e-12);
    EXPECT_NEAR(box.maxPoint().z, 1.0, 1e-12);
}

TEST(Entities, PolylineBulgeAndArea)
{
    // Half circle of radius 1 from (1,0) to (-1,0), counter-clockwise (bulge 1), closed by the chord.
    AcDbPolyline pline;
    pline.addVertexAt(0, AcGePoint2d(1, 0), 1.0);
    pline.addVertexAt(1, AcGePoint2d(-1, 0));
    pline.setClosed(true);
    AcGePoint3d mid;
    ASSERT_EQ(pline.getPointAtParam(0.5, mid), Acad::eOk);
    EXPECT_TRUE(mid.isEqualTo(AcGePoint3d(0, 1, 0)));
    double area = 0.0;
    pline.getArea(area);
    EXPECT_NEAR(area, AcGe::kPi / 2, 0.01);

    // Mirroring reverses the bulge so the arc bulges to the mirrored side.
    pline.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis)));
    ASSERT_EQ(pline.getPointAtParam(0.5, mid), Acad::eOk);
    EXPECT_TRUE(mid.isEqualTo(AcGePoint3d(0, -1, 0)));
}

TEST(Entities, BlockReferenceTransformAndExtents)
{
    AcDbDatabase db;
    AcDbBlockTable* blocks = nullptr;
    db.getBlockTable(blocks, AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord();
    block->setName(L"B");
    AcDbObjectId blockId;
    blocks->add(blockId, block);
    blocks->close();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    block->appendAcDbEntity(line);
    line->close();
    block->close();

    AcDbBlockReference ref(AcGePoint3d(10, 0, 0), blockId);
    ref.setRotation(AcGe::kHalfPi);
    ref.setScaleFactors(AcGeScale3d(2, 2, 2));
    AcGePoint3d tip = ref.blockTransform() * AcGePoint3d(1, 0, 0);
    EXPECT_TRUE(tip.isEqualTo(AcGePoint3d(10, 2, 0)));
    AcDbExtents box;
    ASSERT_EQ(ref.getGeomExtents(box), Acad::eOk);
    EXPECT_NEAR(box.maxPoint().y, 2.0, 1e-12);

    // A transform of the reference composes with its own.
    ASSERT_EQ(ref.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5))), Acad::eOk);
    EXPECT_TRUE(ref.position().isEqualTo(AcGePoint3d(10, 0, 5)));
    EXPECT_NEAR(ref.rotation(), AcGe::kHalfPi, 1e-12);
    EXPECT_NEAR(ref.scaleFactors().sx, 2.0, 1e-12);
}
// A justified text takes its position from its alignment point (0.6 height per character across), along its
// turned baseline; left and baseline leave the position as set.
TEST(Entities, JustifiedTextPositionFollowsTheAlignmentPoint)
{
    struct Case
    {
        AcDb::TextHorzMode horizontal;
        AcDb::TextVertMode vertical;
        AcGePoint3d position;
    };
    // "ab" at height 2: 2.4 long, 2 high, alignment point (10, 0, 0), baseline turned to +Y.
    const Case cases[] = {
        {AcDb::kTextLeft, AcDb::kTextBase, AcGePoint3d(5, 5, 0)},
        {AcDb::kTextCenter, AcDb::kTextVertMid, AcGePoint3d(11, -1.2, 0)},
        {AcDb::kTextRight, AcDb::kTextTop, AcGePoint3d(12, -2.4, 0)},
        {AcDb::kTextLeft, AcDb::kTextBottom, AcGePoint3d(10, 0, 0)},
    };
    for (const Case& c : cases)
    {
        AcDbText text(AcGePoint3d(5, 5, 0), L"ab", AcDbObjectId::kNull, 2.0, AcGe::kHalfPi);
        text.setHorizontalMode(c.horizontal);
        text.setVerticalMode(c.vertical);
        text.setAlignmentPoint(AcGePoint3d(10, 0, 0));
        EXPECT_TRUE(text.position().isEqualTo(c.position))
            << c.horizontal << "/" << c.vertical << ": " << text.position().x << "," << text.position().y;
        EXPECT_EQ(text.horizontalMode(), c.horizontal);
    }
}
} // namespace

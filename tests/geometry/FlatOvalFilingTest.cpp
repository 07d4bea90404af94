// Filing of the flat-oval geometries: every class through one table, then a radius elbow record of version 1
// (without start direction and mitred-gore flag).
#include "GeometryFilingTable.h"
#include "geometry/flatoval/GeomFlatOval.h"
#include "geometry/flatoval/GeomFlatOvalLine.h"
#include "geometry/flatoval/GeomFlatOvalAngle.h"
#include "geometry/flatoval/GeomFlatOvalElbowRadius.h"
#include "geometry/flatoval/GeomFlatOvalElbowSquare.h"

namespace
{
// Runs flat-oval geometry classes through one shared filing check, then reads an older radius
// elbow record. Each row pairs a type code and version with sample expression texts and the copy
// and assign functions of its class. The texts are matched by position, so a row must follow the
// order in which its class files them.
const ExpressionGeometryCase kFlatOvalCases[] = {
    {"GeomFlatOval",
     GeomBase::kFlatOval,
     1,
     {L"0 0 0", L"1 0 0", L"0 1 0", L".5", L".5", L"2", L"2", L"0", L"0", L"", L""},
     &CopyGeometry<GeomFlatOval>,
     &AssignGeometry<GeomFlatOval>},
    {"GeomFlatOvalLine",
     GeomBase::kFlatOvalLine,
     1,
     {L"0 0 0", L"0 0 1", L"0 1 0", L"1", L"3"},
     &CopyGeometry<GeomFlatOvalLine>,
     &AssignGeometry<GeomFlatOvalLine>},
    {"GeomFlatOvalAngle",
     GeomBase::kFlatOvalAngle,
     1,
     {L"0 0 0", L"1 0 0", L"0 1 0", L".5", L".5", L"2", L"2", L"0 0 1", L"0", L"0", L"", L""},
     &CopyGeometry<GeomFlatOvalAngle>,
     &AssignGeometry<GeomFlatOvalAngle>},
    {"GeomFlatOvalElbowRadius",
     GeomBase::kFlatOvalElbowRadius,
     2,
     {L"0 0 0", L"0 0 1", L"3", L"90", L"", L"0 1 0", L".5", L".5", L"2", L"2", L"0", L"0", L"", L"1 0 0",
      L""},
     &CopyGeometry<GeomFlatOvalElbowRadius>,
     &AssignGeometry<GeomFlatOvalElbowRadius>},
    {"GeomFlatOvalElbowSquare",
     GeomBase::kFlatOvalElbowSquare,
     1,
     {L"0 0 0", L"0 0 1", L"3", L"90", L"0 1 0", L".5", L".5", L"2", L"2", L"0", L"0", L""},
     &CopyGeometry<GeomFlatOvalElbowSquare>,
     &AssignGeometry<GeomFlatOvalElbowSquare>},
};

TEST(FlatOvalFilingTest, EveryClassFilesCopiesAndComparesItsTexts)
{
    for (const ExpressionGeometryCase& entry : kFlatOvalCases)
        CheckExpressionGeometry(entry);
}

TEST(FlatOvalFilingTest, RadiusElbowVersion1KeepsStartDirectionAndSmoothForm)
{
    // Version 1 has 13 texts, against 15 in the version 2 row of the table. The two later texts
    // come last, so the older ones keep their positions.
    const std::vector<CString> older = {L"1 2 3", L"0 1 0", L"4",   L"45", L"6", L"0 0 1", L".25",
                                        L".3",    L"3",     L"2.5", L"1",  L"2", L"1"};
    // The last list holds the values expected for the two added texts: world X as start direction
    // and an empty gore flag.
    const std::unique_ptr<GeomBase> read =
        ReadOlderRecord(GeomBase::kFlatOvalElbowRadius, 1, older, 2, {L"1 0 0", L""});
    const auto* elbow = dynamic_cast<const GeomFlatOvalElbowRadius*>(read.get());
    // Stops the test here, because the lines below dereference the pointer; a wrong class also
    // gives null.
    ASSERT_NE(elbow, nullptr);
    EXPECT_EQ(elbow->m_strOrigin, L"1 2 3");
    EXPECT_EQ(elbow->m_strBendAxis, L"0 1 0");
    EXPECT_EQ(elbow->m_strOrientation, L"0 0 1");
    // The last text of the older record, so a reader that had slipped by one position would fail
    // here.
    EXPECT_EQ(elbow->m_strOpenEnds, L"1");
    EXPECT_EQ(elbow->m_strStartDirection, L"1 0 0");
    EXPECT_EQ(elbow->m_strMitredGores, L"");
}
} // namespace

// Filing of the round duct and pipe geometries: every class through one table, then the records of older
// versions (radius elbow without start direction and gored flag, offset without the Z offset).
#include "GeometryFilingTable.h"
#include "geometry/round/GeomRound.h"
#include "geometry/round/GeomRoundAngle.h"
#include "geometry/round/GeomOval.h"
#include "geometry/round/GeomRoundPants.h"
#include "geometry/round/GeomRoundElbowRadius.h"
#include "geometry/round/GeomRoundElbowAngle.h"
#include "geometry/round/GeomPipeElbowRadius.h"
#include "geometry/round/GeomRoundTee.h"
#include "geometry/round/GeomRoundWye.h"
#include "geometry/round/GeomRoundOffset.h"
#include "geometry/round/GeomRoundFlex.h"

namespace
{
// Rows run from 4 texts for the flex to 12 for the pants and the radius elbow. An empty text still
// counts as a position: leaving out the radius elbow's empty fifth one would shift the seven after
// it. The radius elbow and the offset are the two classes at version 2, and each has a test for
// its version 1 record below.
const ExpressionGeometryCase kRoundCases[] = {
    {"GeomRound",
     GeomBase::kRound,
     1,
     {L"0 0 0", L"1 0 0", L".5", L".5", L"0", L"", L""},
     &CopyGeometry<GeomRound>,
     &AssignGeometry<GeomRound>},
    {"GeomRoundAngle",
     GeomBase::kRoundAngle,
     1,
     {L"0 0 0", L"1 0 0", L".5", L"0", L".5", L"0", L"", L""},
     &CopyGeometry<GeomRoundAngle>,
     &AssignGeometry<GeomRoundAngle>},
    {"GeomOval",
     GeomBase::kOval,
     1,
     {L"0 0 0", L"1 0 0", L"0 1 0", L".5", L".5", L".5", L".5", L""},
     &CopyGeometry<GeomOval>,
     &AssignGeometry<GeomOval>},
    {"GeomRoundPants",
     GeomBase::kRoundPants,
     1,
     {L"0 0 0", L"1", L".5", L".5", L"1", L"1", L"1", L"0", L"0", L"0", L"45", L"45"},
     &CopyGeometry<GeomRoundPants>,
     &AssignGeometry<GeomRoundPants>},
    {"GeomRoundElbowRadius",
     GeomBase::kRoundElbowRadius,
     2,
     {L"0 0 0", L"0 0 1", L"3", L"90", L"", L"1", L"1", L"0", L"0", L"", L"1 0 0", L""},
     &CopyGeometry<GeomRoundElbowRadius>,
     &AssignGeometry<GeomRoundElbowRadius>},
    {"GeomRoundElbowAngle",
     GeomBase::kRoundElbowAngle,
     1,
     {L"0 0 0", L"0 0 1", L"90", L"1", L"0", L"0", L""},
     &CopyGeometry<GeomRoundElbowAngle>,
     &AssignGeometry<GeomRoundElbowAngle>},
    {"GeomPipeElbowRadius",
     GeomBase::kPipeElbowRadius,
     1,
     {L"0 0 0", L"0 0 1", L"90", L"1.315", L"1.315", L"0.875", L"0.875", L"", L""},
     &CopyGeometry<GeomPipeElbowRadius>,
     &AssignGeometry<GeomPipeElbowRadius>},
    {"GeomRoundTee",
     GeomBase::kRoundTee,
     1,
     {L"0 0 0", L"1 0 0", L".5", L".5", L".5", L"0", L".5", L"0", L"90", L".4", L".4"},
     &CopyGeometry<GeomRoundTee>,
     &AssignGeometry<GeomRoundTee>},
    {"GeomRoundWye",
     GeomBase::kRoundWye,
     1,
     {L"0 0 0", L"1", L"1", L"1", L"1", L"60"},
     &CopyGeometry<GeomRoundWye>,
     &AssignGeometry<GeomRoundWye>},
    {"GeomRoundOffset",
     GeomBase::kRoundOffset,
     2,
     {L"0 0 0", L"1 0 0", L".5", L"2", L".5", L".5", L".5", L"0"},
     &CopyGeometry<GeomRoundOffset>,
     &AssignGeometry<GeomRoundOffset>},
    {"GeomRoundFlex",
     GeomBase::kRoundFlex,
     1,
     {L"6", L"1 0 0", L"0 0 -1", L"0 0 0,36 0 -24"},
     &CopyGeometry<GeomRoundFlex>,
     &AssignGeometry<GeomRoundFlex>},
};

TEST(RoundFilingTest, EveryClassFilesCopiesAndComparesItsTexts)
{
    // The table is the only list of classes here, so a round geometry without a row goes
    // unchecked.
    for (const ExpressionGeometryCase& entry : kRoundCases)
        CheckExpressionGeometry(entry);
}

TEST(RoundFilingTest, RadiusElbowVersion1KeepsStartDirectionAndSmoothBend)
{
    // Ten texts, against twelve in the class's row above. Each differs from the row's text at the
    // same position, for example 45 against 90, and from the other nine, so neither an unread
    // member nor a swapped pair can pass for a correct read.
    const std::vector<CString> older = {L"1 2 3", L"0 1 0", L"4",    L"45",  L"6",
                                        L"2",     L"1.5",   L"0.25", L"0.5", L"1"};
    // The two additions become the eleventh and twelfth texts: the start direction 1 0 0 and an
    // empty gored flag.
    const std::unique_ptr<GeomBase> read =
        ReadOlderRecord(GeomBase::kRoundElbowRadius, 1, older, 2, {L"1 0 0", L""});
    // Null after a failed read or for another class, which the assertion below catches in one go.
    // The object still belongs to read.
    const auto* elbow = dynamic_cast<const GeomRoundElbowRadius*>(read.get());
    ASSERT_NE(elbow, nullptr);
    EXPECT_EQ(elbow->m_strOrigin, L"1 2 3");
    EXPECT_EQ(elbow->m_strBendAxis, L"0 1 0");
    // The tenth text, the last one version 1 stored. Seeing its 1 here shows that the old part was
    // read to its end before the defaults apply.
    EXPECT_EQ(elbow->m_strOpenEnds, L"1");
    EXPECT_EQ(elbow->m_strStartDirection, L"1 0 0");
    EXPECT_EQ(elbow->m_strGored, L"");
}

TEST(RoundFilingTest, OffsetVersion1HasNoZOffset)
{
    // Seven texts, again unlike those in the table row. The last is 1, so the Y offset cannot be
    // mistaken for the Z default of 0.
    const std::vector<CString> older = {L"0 0 1", L"0 1 0", L".75", L"3", L".25", L".35", L"1"};
    // The single addition makes 7 + 1 = 8 texts, the length of the offset's row in the table.
    const std::unique_ptr<GeomBase> read = ReadOlderRecord(GeomBase::kRoundOffset, 1, older, 2, {L"0"});
    const auto* offset = dynamic_cast<const GeomRoundOffset*>(read.get());
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->m_strOffsetY, L"1");
    // Not in the stored record, so this is the default, the same text that is expected at the end
    // when the record is written back.
    EXPECT_EQ(offset->m_strOffsetZ, L"0");
}
} // namespace

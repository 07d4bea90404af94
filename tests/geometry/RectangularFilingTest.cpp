// Filing of the rectangular fitting geometries through the geometry factory: each class files its code, its
// version, the base block and its expression texts in a fixed order; records of older versions read with the
// defaults and substitutes each class keeps, and write back in the current form.
#include "geometry/GeometryFilingTable.h"
#include "geometry/rectangular/GeomBox.h"
#include "geometry/rectangular/GeomBoxAngle.h"
#include "geometry/rectangular/GeomBoxElbowRadius.h"
#include "geometry/rectangular/GeomBoxElbowSquare.h"
#include "geometry/rectangular/GeomBoxMiter.h"
#include "geometry/rectangular/GeomBoxOffsetRadius.h"
#include "geometry/rectangular/GeomBoxOffsetRectangular.h"
#include "geometry/rectangular/GeomBoxOffsetZ.h"
#include "geometry/rectangular/GeomBoxPants.h"
#include "geometry/rectangular/GeomBoxParker.h"
#include "geometry/rectangular/GeomBoxRadiusBranch.h"
#include "geometry/rectangular/GeomBoxSquareCross.h"
#include "geometry/rectangular/GeomBoxSquareTee.h"
#include "geometry/rectangular/GeomBoxToFlatOval.h"
#include "geometry/rectangular/GeomBoxToRound.h"
#include "geometry/rectangular/GeomBoxTransition.h"
#include "geometry/rectangular/GeomBoxWyeBranch2.h"
#include "geometry/rectangular/GeomBoxWyeBranch3.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Each row gives a class's name, type code, current version and texts in filing order, then the
// copy and assign functions instantiated for that class. The texts carry no names, so position
// alone tells them apart: a text added to a class goes at the end of its row together with a
// raised version, and the layout it replaces gets a row among the older cases below. The last
// three of the radius offset's 14 texts, 1, 0 and No, are the same ones that complete its version
// 1 record of 11 texts.
const ExpressionGeometryCase kRectangularCases[] = {
    {"GeomBox",
     GeomBase::kBox,
     1,
     {L"0 0 0", L"1 0 0", L"1", L"1", L"1", L"1", L""},
     &CopyGeometry<GeomBox>,
     &AssignGeometry<GeomBox>},
    {"GeomBoxAngle",
     GeomBase::kBoxAngle,
     1,
     {L"0 0 0", L"1 0 0", L"1", L"1", L"0", L"1", L"1", L"0", L"0", L"0", L"0"},
     &CopyGeometry<GeomBoxAngle>,
     &AssignGeometry<GeomBoxAngle>},
    {"GeomBoxElbowRadius",
     GeomBase::kBoxElbowRadius,
     1,
     {L"0 0 0", L"0 0 1", L"1", L"90", L"1", L"1", L"1", L"1", L"1", L"1", L"0", L""},
     &CopyGeometry<GeomBoxElbowRadius>,
     &AssignGeometry<GeomBoxElbowRadius>},
    {"GeomBoxElbowSquare",
     GeomBase::kBoxElbowSquare,
     1,
     {L"0 0 0", L"0 0 1", L"90", L"0", L"1", L"1", L"0", L"1", L""},
     &CopyGeometry<GeomBoxElbowSquare>,
     &AssignGeometry<GeomBoxElbowSquare>},
    {"GeomBoxMiter",
     GeomBase::kBoxMiter,
     1,
     {L"0 0 0", L"0 0 1", L"90", L"", L"1", L"1", L"1", L"1", L""},
     &CopyGeometry<GeomBoxMiter>,
     &AssignGeometry<GeomBoxMiter>},
    // Outlet depth, rise and depth-plane switch came later and are filed after the original texts.
    {"GeomBoxOffsetRadius",
     GeomBase::kBoxOffsetRadius,
     3,
     {L"0 0 0", L"0 0 1", L"1", L"1", L"1", L"1", L"1", L"3", L"1", L"", L"", L"1", L"0", L"No"},
     &CopyGeometry<GeomBoxOffsetRadius>,
     &AssignGeometry<GeomBoxOffsetRadius>},
    {"GeomBoxOffsetRectangular",
     GeomBase::kBoxOffsetRectangular,
     1,
     {L"0 0 0", L"0 0 1", L"1", L"1", L"1", L"1", L"1", L"3", L"1", L"", L"", L""},
     &CopyGeometry<GeomBoxOffsetRectangular>,
     &AssignGeometry<GeomBoxOffsetRectangular>},
    {"GeomBoxOffsetZ",
     GeomBase::kBoxOffsetZ,
     1,
     {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"3", L"1"},
     &CopyGeometry<GeomBoxOffsetZ>,
     &AssignGeometry<GeomBoxOffsetZ>},
    {"GeomBoxPants",
     GeomBase::kBoxPants,
     1,
     {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"4", L"1"},
     &CopyGeometry<GeomBoxPants>,
     &AssignGeometry<GeomBoxPants>},
    {"GeomBoxParker",
     GeomBase::kBoxParker,
     1,
     {L"0 0 0", L"0 0 1", L"1", L"1", L"1", L"1", L"1", L"0"},
     &CopyGeometry<GeomBoxParker>,
     &AssignGeometry<GeomBoxParker>},
    {"GeomBoxRadiusBranch",
     GeomBase::kBoxRadiusBranch,
     2,
     {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"90", L"1", L"1", L"1"},
     &CopyGeometry<GeomBoxRadiusBranch>,
     &AssignGeometry<GeomBoxRadiusBranch>},
    {"GeomBoxSquareTee",
     GeomBase::kBoxSquareTee,
     1,
     {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1"},
     &CopyGeometry<GeomBoxSquareTee>,
     &AssignGeometry<GeomBoxSquareTee>},
    // The transitions file their direction last.
    {"GeomBoxToFlatOval",
     GeomBase::kBoxToFlatOval,
     2,
     {L"0 0 0", L"3", L"1", L"1", L"1", L"1", L"3", L"1", L"0", L"0", L"1 0 0"},
     &CopyGeometry<GeomBoxToFlatOval>,
     &AssignGeometry<GeomBoxToFlatOval>},
    {"GeomBoxToRound",
     GeomBase::kBoxToRound,
     2,
     {L"0 0 0", L"3", L"1", L"1", L"1", L"1", L"1", L"0", L"0", L"0", L"1 0 0"},
     &CopyGeometry<GeomBoxToRound>,
     &AssignGeometry<GeomBoxToRound>},
    {"GeomBoxTransition",
     GeomBase::kBoxTransition,
     3,
     {L"0 0 0", L"1 0 0", L"3", L"1", L"1", L"1", L"1", L"1", L"1", L"0", L"0"},
     &CopyGeometry<GeomBoxTransition>,
     &AssignGeometry<GeomBoxTransition>},
    // Each wye files its second branch start (and the three-way wye branch 1's straight length) last.
    {"GeomBoxWyeBranch2",
     GeomBase::kBoxWyeBranch2,
     2,
     {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"90", L"1", L"1", L"1", L"90", L"1", L"1", L"1"},
     &CopyGeometry<GeomBoxWyeBranch2>,
     &AssignGeometry<GeomBoxWyeBranch2>},
    {"GeomBoxWyeBranch3",
     GeomBase::kBoxWyeBranch3,
     2,
     {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"90", L"1", L"2", L"1", L"1", L"1", L"1", L"90", L"1", L"1",
      L"1", L"1"},
     &CopyGeometry<GeomBoxWyeBranch3>,
     &AssignGeometry<GeomBoxWyeBranch3>},
    {"GeomBoxSquareCross",
     GeomBase::kBoxSquareCross,
     1,
     {L"0 0 0", L"1", L"1", L"1", L"1", L"1"},
     &CopyGeometry<GeomBoxSquareCross>,
     &AssignGeometry<GeomBoxSquareCross>},
};

TEST(RectangularFilingTest, EveryClassFilesCopiesAndComparesItsTexts)
{
    // One check serves every row, so a rectangular geometry is covered here as soon as it has a
    // row in the table.
    for (const ExpressionGeometryCase& entry : kRectangularCases)
        CheckExpressionGeometry(entry);
}

// One earlier record layout and what rewriting it must yield: the stored texts unchanged and in
// order, then the added ones, under the current version. This only describes versions whose texts
// all survive. Transition version 2 carried two texts more than version 3, so it cannot be a row
// and has its own test below.
struct OlderCase
{
    const char* name;
    GeomBase::GeomType type;
    Adesk::UInt16 storedVersion;
    // In the filing order of the stored version. That is fewer texts than the class's row in
    // kRectangularCases, except for the transition, where versions 1 and 3 both hold 11.
    std::vector<CString> stored;
    // Has to match the version in the class's row of kRectangularCases, so raising one means
    // raising the other.
    Adesk::UInt16 currentVersion;
    // Written back after the stored texts: the defaults or substitutes of the texts that version lacked.
    std::vector<CString> added;
};

// Older records: fields that a later version added keep their defaults or take the text the older version
// used in their place; each is written back in the current form.
TEST(RectangularFilingTest, OlderVersionsReadWithDefaultsAndWriteBackCurrent)
{
    // Stored and added texts together are as many as the class's row in kRectangularCases: radius
    // branch 12 + 1 = 13, radius offset 11 + 3 or 13 + 1 = 14, three-way wye 16 + 2 = 18. A
    // substituted text is repeated, not moved: in the three-way wye x1 stays fourth and comes
    // again as the seventeenth, and old stays eighth and comes again as the eighteenth. Tokens
    // such as w1 and d1 differ from each other so that a shifted text changes the record.
    const std::vector<OlderCase> cases = {
        {"transition version 1",
         GeomBase::kBoxTransition,
         1,
         {L"o", L"0 1 0", L"9", L"w1", L"d1", L"c1", L"w2", L"d2", L"c2", L"y", L"z"},
         3,
         {}},
        {"radius branch version 1: the branch extension takes the second length",
         GeomBase::kBoxRadiusBranch,
         1,
         {L"o", L"w", L"h", L"lt", L"xm", L"wb", L"om", L"wm", L"rb", L"45", L"second", L"xc"},
         2,
         {L"second"}},
        {"radius offset version 1",
         GeomBase::kBoxOffsetRadius,
         1,
         {L"o", L"z", L"w1", L"h1", L"l1", L"w2", L"l2", L"l", L"s", L"Yes", L""},
         3,
         {L"1", L"0", L"No"}},
        {"radius offset version 2",
         GeomBase::kBoxOffsetRadius,
         2,
         {L"o", L"z", L"w1", L"h1", L"l1", L"w2", L"l2", L"l", L"s", L"", L"", L"h2", L"dz"},
         3,
         {L"No"}},
        {"to round version 1",
         GeomBase::kBoxToRound,
         1,
         {L"o", L"l", L"w", L"d", L"c1", L"r", L"c2", L"y", L"z", L"30"},
         2,
         {L"1 0 0"}},
        {"to flat oval version 1",
         GeomBase::kBoxToFlatOval,
         1,
         {L"o", L"l", L"w", L"d", L"c1", L"r", L"ow", L"c2", L"y", L"z"},
         2,
         {L"1 0 0"}},
        {"two-branch wye version 1: branch 2 starts where branch 1 does",
         GeomBase::kBoxWyeBranch2,
         1,
         {L"o", L"w", L"d", L"x1", L"w1", L"r1", L"a1", L"s1", L"w2", L"r2", L"a2", L"s2", L"spare"},
         2,
         {L"x1"}},
        {"three-way wye version 1: branch 2 start and branch 1 length from older fields",
         GeomBase::kBoxWyeBranch3,
         1,
         {L"o", L"w", L"d", L"x1", L"wm", L"r1", L"a1", L"old", L"xm1", L"w1", L"lm", L"w2", L"r2", L"a2",
          L"s2", L"xm2"},
         2,
         {L"x1", L"old"}},
    };
    for (const OlderCase& c : cases)
    {
        // All rows go through the same check, so the failing statement alone would not tell which
        // record was read wrongly.
        SCOPED_TRACE(c.name);
        // Only the presence of the geometry is tested on the returned pointer; single members are
        // looked at in OlderRecordsFillTheNamedMembers. As an EXPECT, a failing row does not keep
        // the rows after it from running.
        EXPECT_NE(ReadOlderRecord(c.type, c.storedVersion, c.stored, c.currentVersion, c.added), nullptr);
    }
}

// Version 2 transitions carried two more texts; they are read past and dropped.
TEST(RectangularFilingTest, TransitionVersion2DropsItsTwoExtraTexts)
{
    // The 11 texts that version 3 keeps, which are also the first 11 of a version 2 record.
    const std::vector<CString> current = {L"o",  L"0 1 0", L"9",  L"w1", L"d1", L"c1",
                                          L"w2", L"d2",    L"c2", L"y",  L"z"};
    std::vector<CString> stored = current;
    // The extras follow z, so the stored record holds 13 texts while the rewritten one must hold
    // 11.
    stored.push_back(L"extra1");
    stored.push_back(L"extra2");
    // The record is built and compared directly because ReadOlderRecord is told only what gets
    // added after the stored texts, and here the last two must disappear.
    const std::unique_ptr<GeomBase> read =
        ReadGeometryRecord(BuildGeometryRecord(GeomBase::kBoxTransition, 2, stored));
    // Has to stop the test on a failed read, since the next statement dereferences the pointer.
    ASSERT_NE(read, nullptr);
    // Comparing whole records covers the version, which goes from 2 to 3, as well as the texts, so
    // a surviving extra or a shifted text fails here too.
    EXPECT_EQ(WriteGeometryRecord(*read), BuildGeometryRecord(GeomBase::kBoxTransition, 3, current));
}

// The texts that older records substitute land in the named members.
TEST(RectangularFilingTest, OlderRecordsFillTheNamedMembers)
{
    // A round trip cannot show which member a text went into: two members swapped in both reading
    // and writing give the same record. The checks on members below close that gap for texts that
    // were substituted, defaulted or stand near the end of the old layout.
    const std::unique_ptr<GeomBase> wye3 =
        ReadGeometryRecord(BuildGeometryRecord(GeomBase::kBoxWyeBranch3, 1,
                                               {L"o", L"w", L"d", L"x1", L"wm", L"r1", L"a1", L"old", L"xm1",
                                                L"w1", L"lm", L"w2", L"r2", L"a2", L"s2", L"xm2"}));
    // The cast of a null pointer is null, so the assertion after it catches a failed read as well
    // as a geometry of another class. The result is only borrowed; wye3 owns the object and has to
    // stay alive while the members are read.
    const auto* three = dynamic_cast<GeomBoxWyeBranch3*>(wye3.get());
    ASSERT_NE(three, nullptr);
    // Version 1 has no text of its own for these two members. They repeat its fourth text, x1, and
    // its eighth, old, whereas xm2 is its sixteenth and last text.
    EXPECT_EQ(three->m_strBranch2Start, L"x1");
    EXPECT_EQ(three->m_strBranch1Length, L"old");
    EXPECT_EQ(three->m_strMiddle2Start, L"xm2");

    const std::unique_ptr<GeomBase> offset = ReadGeometryRecord(
        BuildGeometryRecord(GeomBase::kBoxOffsetRadius, 1,
                            {L"o", L"z", L"w1", L"h1", L"l1", L"w2", L"l2", L"l", L"s", L"Yes", L""}));
    const auto* radiusOffset = dynamic_cast<GeomBoxOffsetRadius*>(offset.get());
    ASSERT_NE(radiusOffset, nullptr);
    // l2 is the seventh stored text and Yes the tenth. The eleventh is empty but still takes its
    // place in the record.
    EXPECT_EQ(radiusOffset->m_strOutletLength, L"l2");
    EXPECT_EQ(radiusOffset->m_strInletEdgesHidden, L"Yes");
    // Version 1 ends at its eleventh text, so these three get their defaults. A version 2 record
    // brings the first two itself and lacks only the depth plane.
    EXPECT_EQ(radiusOffset->m_strOutletDepth, L"1");
    EXPECT_EQ(radiusOffset->m_strOutletRise, L"0");
    EXPECT_EQ(radiusOffset->m_strDepthPlane, L"No");

    const std::unique_ptr<GeomBase> branch = ReadGeometryRecord(BuildGeometryRecord(
        GeomBase::kBoxRadiusBranch, 1,
        {L"o", L"w", L"h", L"lt", L"xm", L"wb", L"om", L"wm", L"rb", L"45", L"second", L"xc"}));
    const auto* radiusBranch = dynamic_cast<GeomBoxRadiusBranch*>(branch.get());
    ASSERT_NE(radiusBranch, nullptr);
    // xc is the twelfth and last stored text, right after second. Rewriting appends second once
    // more as the thirteenth, which must not displace xc.
    EXPECT_EQ(radiusBranch->m_strCrotchDistance, L"xc");
    EXPECT_EQ(radiusBranch->m_strBranchLength, L"second");

    const std::unique_ptr<GeomBase> round = ReadGeometryRecord(BuildGeometryRecord(
        GeomBase::kBoxToRound, 1, {L"o", L"l", L"w", L"d", L"c1", L"r", L"c2", L"y", L"z", L"30"}));
    const auto* toRound = dynamic_cast<GeomBoxToRound*>(round.get());
    ASSERT_NE(toRound, nullptr);
    EXPECT_EQ(toRound->m_strLength, L"l");
    // 30 is the tenth and last text of version 1. The direction filed after it in version 2 is not
    // in the record, so it has to come out as the default 1 0 0 without disturbing the angle.
    EXPECT_EQ(toRound->m_strTurnAngle, L"30");
    EXPECT_EQ(toRound->m_strDirection, L"1 0 0");
}
} // namespace

// Filing of the rectangular fitting geometries through the geometry factory: each class files its code, its
// version, the base block and its expression texts in a fixed order; records of older versions read with the
// defaults and substitutes each class keeps, and write back in the current form.
#include "db/AcDbBinaryFiler.h"
#include "frame/DwgFilingHelpers.h"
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

#include <functional>
#include <memory>
#include <vector>

namespace
{
using Texts = std::vector<CString>;
using Bytes = std::vector<std::uint8_t>;

struct ClassCase
{
    const char* name;
    Adesk::UInt16 type;
    Adesk::UInt16 version;
    // Default texts in the order the class files them.
    Texts filedDefaults;
    // Copy construction and assignment of the concrete class.
    std::function<GeomBase*(const GeomBase&)> copy;
    std::function<void(GeomBase&, const GeomBase&)> assign;
};

template <class T> ClassCase Case(const char* name, Adesk::UInt16 type, Adesk::UInt16 version, Texts defaults)
{
    return {name,
            type,
            version,
            std::move(defaults),
            [](const GeomBase& from) -> GeomBase* { return new T(dynamic_cast<const T&>(from)); },
            [](GeomBase& to, const GeomBase& from) { dynamic_cast<T&>(to) = dynamic_cast<const T&>(from); }};
}

const std::vector<ClassCase>& Cases()
{
    static const std::vector<ClassCase> cases = {
        Case<GeomBox>("GeomBox", 2, 1, {L"0 0 0", L"1 0 0", L"1", L"1", L"1", L"1", L""}),
        Case<GeomBoxAngle>("GeomBoxAngle", 3, 1,
                           {L"0 0 0", L"1 0 0", L"1", L"1", L"0", L"1", L"1", L"0", L"0", L"0", L"0"}),
        Case<GeomBoxElbowRadius>(
            "GeomBoxElbowRadius", 4, 1,
            {L"0 0 0", L"0 0 1", L"1", L"90", L"1", L"1", L"1", L"1", L"1", L"1", L"0", L""}),
        Case<GeomBoxElbowSquare>("GeomBoxElbowSquare", 5, 1,
                                 {L"0 0 0", L"0 0 1", L"90", L"0", L"1", L"1", L"0", L"1", L""}),
        Case<GeomBoxMiter>("GeomBoxMiter", 6, 1,
                           {L"0 0 0", L"0 0 1", L"90", L"", L"1", L"1", L"1", L"1", L""}),
        // Outlet depth, rise and depth-plane switch came later and are filed after the original texts.
        Case<GeomBoxOffsetRadius>(
            "GeomBoxOffsetRadius", 7, 3,
            {L"0 0 0", L"0 0 1", L"1", L"1", L"1", L"1", L"1", L"3", L"1", L"", L"", L"1", L"0", L"No"}),
        Case<GeomBoxOffsetRectangular>(
            "GeomBoxOffsetRectangular", 8, 1,
            {L"0 0 0", L"0 0 1", L"1", L"1", L"1", L"1", L"1", L"3", L"1", L"", L"", L""}),
        Case<GeomBoxOffsetZ>("GeomBoxOffsetZ", 9, 1, {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"3", L"1"}),
        Case<GeomBoxPants>("GeomBoxPants", 10, 1,
                           {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"4", L"1"}),
        Case<GeomBoxParker>("GeomBoxParker", 11, 1, {L"0 0 0", L"0 0 1", L"1", L"1", L"1", L"1", L"1", L"0"}),
        Case<GeomBoxRadiusBranch>(
            "GeomBoxRadiusBranch", 12, 2,
            {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"90", L"1", L"1", L"1"}),
        Case<GeomBoxSquareTee>("GeomBoxSquareTee", 13, 1,
                               {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1"}),
        // The transitions file their direction last.
        Case<GeomBoxToFlatOval>("GeomBoxToFlatOval", 14, 2,
                                {L"0 0 0", L"3", L"1", L"1", L"1", L"1", L"3", L"1", L"0", L"0", L"1 0 0"}),
        Case<GeomBoxToRound>("GeomBoxToRound", 15, 2,
                             {L"0 0 0", L"3", L"1", L"1", L"1", L"1", L"1", L"0", L"0", L"0", L"1 0 0"}),
        Case<GeomBoxTransition>("GeomBoxTransition", 16, 3,
                                {L"0 0 0", L"1 0 0", L"3", L"1", L"1", L"1", L"1", L"1", L"1", L"0", L"0"}),
        Case<GeomBoxWyeBranch2>(
            "GeomBoxWyeBranch2", 17, 2,
            {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"90", L"1", L"1", L"1", L"90", L"1", L"1", L"1"}),
        Case<GeomBoxWyeBranch3>("GeomBoxWyeBranch3", 18, 2,
                                {L"0 0 0", L"1", L"1", L"1", L"1", L"1", L"90", L"1", L"2", L"1", L"1", L"1",
                                 L"1", L"90", L"1", L"1", L"1", L"1"}),
        Case<GeomBoxSquareCross>("GeomBoxSquareCross", 35, 1, {L"0 0 0", L"1", L"1", L"1", L"1", L"1"}),
    };
    return cases;
}

// A record as a part files it: type code, class version, a base block of version 5 and the texts.
Bytes Record(Adesk::UInt16 type, Adesk::UInt16 version, const Texts& texts, const CString& name = L"")
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr);
    WriteDwgUInt16(&filer, type);
    WriteDwgUInt16(&filer, version);
    WriteDwgUInt16(&filer, 5);
    WriteDwgBool(&filer, true);
    WriteDwgBool(&filer, false);
    WriteDwgString(&filer, L"3");
    WriteDwgString(&filer, name);
    WriteDwgString(&filer, L"0");
    for (const CString& text : texts)
        WriteDwgString(&filer, text);
    return filer.takeBytes();
}

Bytes Filed(const GeomBase& geometry)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr);
    EXPECT_EQ(WriteGeometry(geometry, &filer), Acad::eOk);
    return filer.takeBytes();
}

std::unique_ptr<GeomBase> Read(const Bytes& bytes, Acad::ErrorStatus expected = Acad::eOk,
                               bool wholeStream = true)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr, bytes);
    GeomBase* geometry = nullptr;
    EXPECT_EQ(ReadGeometry(geometry, &filer), expected);
    if (wholeStream)
    {
        EXPECT_TRUE(filer.atEnd());
    }
    return std::unique_ptr<GeomBase>(geometry);
}

// The class texts of a record after its type code, class version and base block.
Texts FiledTexts(const Bytes& bytes, Adesk::UInt16& type, Adesk::UInt16& version)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr, bytes);
    ReadDwgUInt16(&filer, type);
    ReadDwgUInt16(&filer, version);
    Adesk::UInt16 baseVersion = 0;
    bool flag = false;
    CString text;
    ReadDwgUInt16(&filer, baseVersion);
    EXPECT_EQ(baseVersion, 5);
    ReadDwgBool(&filer, flag);
    ReadDwgBool(&filer, flag);
    for (int i = 0; i < 3; ++i)
        ReadDwgString(&filer, text);
    Texts texts;
    while (!filer.atEnd() && filer.filerStatus() == Acad::eOk)
    {
        ReadDwgString(&filer, text);
        texts.push_back(text);
    }
    return texts;
}

// Distinct texts, one per filed field; the mark keeps two sets apart.
Texts Distinct(size_t count, const wchar_t* mark)
{
    Texts texts;
    for (size_t i = 0; i < count; ++i)
    {
        CString text;
        text.Format(L"[%s%d]", mark, static_cast<int>(i));
        texts.push_back(text);
    }
    return texts;
}

TEST(RectangularFilingTest, EveryClassFilesItsDefaultsAndRoundTripsThroughTheFactory)
{
    ASSERT_EQ(Distinct(2, L"a"), (Texts{L"[a0]", L"[a1]"}));
    for (const ClassCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GeomBase> created(CreateGeometry(c.type));
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->Type(), c.type);

        // Defaults, in filing order, after the class's code and version.
        Adesk::UInt16 type = 0;
        Adesk::UInt16 version = 0;
        EXPECT_EQ(FiledTexts(Filed(*created), type, version), c.filedDefaults);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(version, c.version);

        // A default and a changed instance read back into new instances that write the same bytes.
        const std::unique_ptr<GeomBase> changed =
            Read(Record(c.type, c.version, Distinct(c.filedDefaults.size(), L"a"), L"DuctWrap"));
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(changed->m_strName, L"DuctWrap");
        EXPECT_TRUE(changed->m_bTapExtension);
        for (GeomBase* original : {created.get(), changed.get()})
        {
            const Bytes bytes = Filed(*original);
            const std::unique_ptr<GeomBase> again = Read(bytes);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->Type(), c.type);
            EXPECT_EQ(Filed(*again), bytes);
            EXPECT_TRUE(again->GeometryDataMatches(original));
            EXPECT_TRUE(original->GeometryDataMatches(again.get()));
        }
        EXPECT_FALSE(created->GeometryDataMatches(changed.get()));
        EXPECT_EQ(FiledTexts(Filed(*changed), type, version), Distinct(c.filedDefaults.size(), L"a"));

        // Every filed text counts in the comparison.
        for (size_t i = 0; i < c.filedDefaults.size(); ++i)
        {
            Texts oneChanged = Distinct(c.filedDefaults.size(), L"a");
            oneChanged[i] = L"changed";
            const std::unique_ptr<GeomBase> other = Read(Record(c.type, c.version, oneChanged, L"DuctWrap"));
            EXPECT_FALSE(changed->GeometryDataMatches(other.get())) << "text " << i;
        }

        // Copies and assignment carry every text.
        const std::unique_ptr<GeomBase> copy(c.copy(*changed));
        EXPECT_TRUE(copy->GeometryDataMatches(changed.get()));
        const std::unique_ptr<GeomBase> assigned(CreateGeometry(c.type));
        c.assign(*assigned, *changed);
        EXPECT_TRUE(assigned->GeometryDataMatches(changed.get()));
        EXPECT_EQ(assigned->m_strName, L"DuctWrap");
    }
}

TEST(RectangularFilingTest, NewerOrCutRecordsStopTheRead)
{
    for (const ClassCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        Read(Record(c.type, c.version + 1, c.filedDefaults), kNewerVersionStatus, false);
        // A record cut inside its texts answers the filer's error; the geometry stays with the caller.
        Bytes cut = Record(c.type, c.version, c.filedDefaults);
        cut.resize(cut.size() - 1);
        AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr, cut);
        GeomBase* read = nullptr;
        EXPECT_NE(ReadGeometry(read, &filer), Acad::eOk);
        const std::unique_ptr<GeomBase> partial(read);
        ASSERT_NE(partial, nullptr);
        EXPECT_EQ(partial->Type(), c.type);
    }
}

struct OlderCase
{
    const char* name;
    Adesk::UInt16 type;
    Adesk::UInt16 storedVersion;
    Texts stored;
    // What the class writes back, in the current filing order.
    Texts written;
};

// Older records: fields that a later version added keep their defaults or take the text the older version
// used in their place; version 2 transitions carried two texts that are dropped.
TEST(RectangularFilingTest, OlderVersionsReadWithDefaultsAndWriteBackCurrent)
{
    const std::vector<OlderCase> cases = {
        {"transition version 1",
         16,
         1,
         {L"o", L"0 1 0", L"9", L"w1", L"d1", L"c1", L"w2", L"d2", L"c2", L"y", L"z"},
         {L"o", L"0 1 0", L"9", L"w1", L"d1", L"c1", L"w2", L"d2", L"c2", L"y", L"z"}},
        {"transition version 2",
         16,
         2,
         {L"o", L"0 1 0", L"9", L"w1", L"d1", L"c1", L"w2", L"d2", L"c2", L"y", L"z", L"extra1", L"extra2"},
         {L"o", L"0 1 0", L"9", L"w1", L"d1", L"c1", L"w2", L"d2", L"c2", L"y", L"z"}},
        {"radius branch version 1",
         12,
         1,
         {L"o", L"w", L"h", L"lt", L"xm", L"wb", L"om", L"wm", L"rb", L"45", L"second", L"xc"},
         {L"o", L"w", L"h", L"lt", L"xm", L"wb", L"om", L"wm", L"rb", L"45", L"second", L"xc", L"second"}},
        {"radius offset version 1",
         7,
         1,
         {L"o", L"z", L"w1", L"h1", L"l1", L"w2", L"l2", L"l", L"s", L"Yes", L""},
         {L"o", L"z", L"w1", L"h1", L"l1", L"w2", L"l2", L"l", L"s", L"Yes", L"", L"1", L"0", L"No"}},
        {"radius offset version 2",
         7,
         2,
         {L"o", L"z", L"w1", L"h1", L"l1", L"w2", L"l2", L"l", L"s", L"", L"", L"h2", L"dz"},
         {L"o", L"z", L"w1", L"h1", L"l1", L"w2", L"l2", L"l", L"s", L"", L"", L"h2", L"dz", L"No"}},
        {"to round version 1",
         15,
         1,
         {L"o", L"l", L"w", L"d", L"c1", L"r", L"c2", L"y", L"z", L"30"},
         {L"o", L"l", L"w", L"d", L"c1", L"r", L"c2", L"y", L"z", L"30", L"1 0 0"}},
        {"to flat oval version 1",
         14,
         1,
         {L"o", L"l", L"w", L"d", L"c1", L"r", L"ow", L"c2", L"y", L"z"},
         {L"o", L"l", L"w", L"d", L"c1", L"r", L"ow", L"c2", L"y", L"z", L"1 0 0"}},
        {"two-branch wye version 1",
         17,
         1,
         {L"o", L"w", L"d", L"x1", L"w1", L"r1", L"a1", L"s1", L"w2", L"r2", L"a2", L"s2", L"spare"},
         {L"o", L"w", L"d", L"x1", L"w1", L"r1", L"a1", L"s1", L"w2", L"r2", L"a2", L"s2", L"spare", L"x1"}},
        {"three-way wye version 1",
         18,
         1,
         {L"o", L"w", L"d", L"x1", L"wm", L"r1", L"a1", L"old", L"xm1", L"w1", L"lm", L"w2", L"r2", L"a2",
          L"s2", L"xm2"},
         {L"o", L"w", L"d", L"x1", L"wm", L"r1", L"a1", L"old", L"xm1", L"w1", L"lm", L"w2", L"r2", L"a2",
          L"s2", L"xm2", L"x1", L"old"}},
    };
    for (const OlderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A second geometry follows in the stream: the older record must leave the filer right after itself.
        Bytes stream = Record(c.type, c.storedVersion, c.stored);
        const Bytes next = Filed(GeomBox());
        stream.insert(stream.end(), next.begin(), next.end());

        AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr, stream);
        GeomBase* read = nullptr;
        ASSERT_EQ(ReadGeometry(read, &filer), Acad::eOk);
        const std::unique_ptr<GeomBase> geometry(read);
        GeomBase* following = nullptr;
        ASSERT_EQ(ReadGeometry(following, &filer), Acad::eOk);
        const std::unique_ptr<GeomBase> box(following);
        EXPECT_EQ(box->Type(), GeomBase::kBox);
        EXPECT_TRUE(filer.atEnd());

        Adesk::UInt16 type = 0;
        Adesk::UInt16 version = 0;
        EXPECT_EQ(FiledTexts(Filed(*geometry), type, version), c.written);
        EXPECT_GT(version, c.storedVersion);
    }
}

// The texts that older records substitute land in the named members, not only in the filed order.
TEST(RectangularFilingTest, OlderRecordsFillTheNamedMembers)
{
    const std::unique_ptr<GeomBase> wye3 =
        Read(Record(18, 1,
                    {L"o", L"w", L"d", L"x1", L"wm", L"r1", L"a1", L"old", L"xm1", L"w1", L"lm", L"w2", L"r2",
                     L"a2", L"s2", L"xm2"}));
    const auto* three = dynamic_cast<GeomBoxWyeBranch3*>(wye3.get());
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->m_strBranch2Start, L"x1");
    EXPECT_EQ(three->m_strBranch1Length, L"old");
    EXPECT_EQ(three->m_strMiddle2Start, L"xm2");

    const std::unique_ptr<GeomBase> offset =
        Read(Record(7, 1, {L"o", L"z", L"w1", L"h1", L"l1", L"w2", L"l2", L"l", L"s", L"Yes", L""}));
    const auto* radiusOffset = dynamic_cast<GeomBoxOffsetRadius*>(offset.get());
    ASSERT_NE(radiusOffset, nullptr);
    EXPECT_EQ(radiusOffset->m_strOutletLength, L"l2");
    EXPECT_EQ(radiusOffset->m_strInletEdgesHidden, L"Yes");
    EXPECT_EQ(radiusOffset->m_strOutletDepth, L"1");
    EXPECT_EQ(radiusOffset->m_strOutletRise, L"0");
    EXPECT_EQ(radiusOffset->m_strDepthPlane, L"No");

    const std::unique_ptr<GeomBase> branch = Read(
        Record(12, 1, {L"o", L"w", L"h", L"lt", L"xm", L"wb", L"om", L"wm", L"rb", L"45", L"second", L"xc"}));
    const auto* radiusBranch = dynamic_cast<GeomBoxRadiusBranch*>(branch.get());
    ASSERT_NE(radiusBranch, nullptr);
    EXPECT_EQ(radiusBranch->m_strCrotchDistance, L"xc");
    EXPECT_EQ(radiusBranch->m_strBranchLength, L"second");

    const std::unique_ptr<GeomBase> round =
        Read(Record(15, 1, {L"o", L"l", L"w", L"d", L"c1", L"r", L"c2", L"y", L"z", L"30"}));
    const auto* toRound = dynamic_cast<GeomBoxToRound*>(round.get());
    ASSERT_NE(toRound, nullptr);
    EXPECT_EQ(toRound->m_strLength, L"l");
    EXPECT_EQ(toRound->m_strTurnAngle, L"30");
    EXPECT_EQ(toRound->m_strDirection, L"1 0 0");
}
} // namespace

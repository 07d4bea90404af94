// Filing of the part entity and its records: round trips through the binary and text filers, stored older
// versions read from hand-built streams, and truncated or hostile streams that must end in an error status.
#include "connectivity/Connector.h"
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "document/DocData.h"
#include "frame/DwgFilingHelpers.h"
#include "frame/DwgTextFiler.h"
#include "frame/ModuleFolder.h"
#include "geometry/BooleanBoundary.h"
#include "geometry/GeomCircle.h"
#include "part/Grip.h"
#include "formula/Parameter.h"
#include "part/TKVREntity.h"
#include "win/HostSink.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace
{
// Returns a raw pointer that each call here hands straight to AddConnector. Location and flow get
// fixed values, so two connectors differ in name and type alone.
Connector* NewConnector(const wchar_t* name, const wchar_t* type)
{
    auto* connector = new Connector();
    connector->m_strName = name;
    connector->m_strType = type;
    connector->m_strLocation = L"[A] 0 0";
    connector->m_strFlow = L"In";
    return connector;
}

// A part with every kind of record and line set.
PartPtr MakeFullPart()
{
    // Values are picked to differ from those of a new part: the origin grip starts true and
    // becomes false, the unit system starts at 0 and becomes 1. A field dropped by a filer then
    // shows up as a default in the comparison.
    PartPtr part = NewPart();
    part->m_strLibrary = L"Round";
    part->m_strPart = L"Radius Elbow";
    part->m_strLogicalLibrary = L"Logical Round";
    part->m_strLogicalPart = L"Logical Elbow";
    part->m_strProductText1 = L"one";
    part->m_strProductText2 = L"two";
    part->m_strProductText3 = L"three";
    part->m_strProductText4 = L"four";
    // The long text goes through its own long-string call in the record, unlike the four short
    // product texts, so it is given a length of 600 characters.
    part->m_strProductLongText = CString(L'x', 600);
    part->m_bOriginGrip = false;
    part->m_bProductFlag1 = true;
    part->m_bProductFlag2 = true;
    part->m_bItemNumbering = true;
    part->m_eUnitSystem = 1;
    part->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(10.0, 20.0, 30.0));
    part->AddConnector(NewConnector(L"1", L"Round"));
    part->AddConnector(NewConnector(L"2", L"RoundTap"));
    part->AddParameter(L"Diameter", L"A", L"10", Parameter::kLength, L"Edit", L"View", true, false, true,
                       true, L"");
    part->AddParameter(L"Length", L"B", L"0", Parameter::kNumber1, L"Hide", L"Hide", false, true, false,
                       false, L"[A*2]");
    // The grip refers to its parameter and connector by name, not by pointer, so "Length" and "2"
    // must match the records added above for the link to mean anything after a read.
    auto* grip = new Grip();
    grip->m_sLabel = L"end";
    grip->m_sParameterName = L"Length";
    grip->m_sConnectorName = L"2";
    grip->m_bMoveOrigin = true;
    part->AddGrip(grip);
    auto* circle = new GeomCircle();
    circle->m_strRadius = L"[A/2]";
    circle->m_strName = L"Outline";
    part->AddGeometry(circle);
    HiddenLineArcHelper arc(AcGePoint3d(1, 2, 3), 4.0, AcGeVector3d::kZAxis, 0.5, 2.0);
    HiddenLineLineHelper line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
    HiddenLineCircleHelper hiddenCircle(AcGePoint3d(7, 0, 0), AcGeVector3d::kZAxis, 1.5);
    part->AddHiddenArc(arc);
    part->AddHiddenLine(line);
    part->AddHiddenCircle(hiddenCircle);
    part->AddVisibleArc(arc);
    part->AddVisibleLine(line);
    part->AddVisibleCircle(hiddenCircle);
    part->SetFoundHiddenGeometry(true);
    part->SetFoundHiddenByEntityIds(true);
    // The boundary carries a nested entity, its circle, so the round trip also has to rebuild an
    // object behind a pointer; ExpectSameFiledData checks its presence, radius and centre.
    auto* boundary = new BooleanBoundary();
    boundary->m_iBoolOperation = 2;
    boundary->m_pCircle = new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 3.0);
    part->AddBooleanBoundary(boundary);
    return part;
}

// Uses EXPECT rather than ASSERT because an ASSERT macro of GoogleTest can leave only a function
// that returns void. A failed write is thus reported and the bytes gathered so far are still
// returned.
std::vector<std::uint8_t> WriteBinary(const TKVREntity& part, AcDb::FilerType type = AcDb::kFileFiler)
{
    AcDbBinaryFiler filer(type, nullptr);
    EXPECT_EQ(part.dwgOutFields(&filer), Acad::eOk);
    return filer.takeBytes();
}

// Hands the status back unchecked, so the same helper serves reads that must succeed and reads
// that must fail. The bytes come by value and move into the filer, which lets a caller reuse its
// own array in a loop. The filer type must be the one the bytes were written with.
Acad::ErrorStatus ReadBinary(TKVREntity& part, std::vector<std::uint8_t> bytes,
                             AcDb::FilerType type = AcDb::kFileFiler)
{
    AcDbBinaryFiler filer(type, nullptr, std::move(bytes));
    return part.dwgInFields(&filer);
}

// Compares field by field after PartDataMatches, so a difference is reported by name. An ASSERT in
// here ends this helper alone; the calling test goes on.
void ExpectSameFiledData(const TKVREntity& a, const TKVREntity& b)
{
    EXPECT_TRUE(a.PartDataMatches(&b));
    EXPECT_EQ(a.m_strLibrary, b.m_strLibrary);
    EXPECT_EQ(a.m_strPart, b.m_strPart);
    EXPECT_EQ(a.m_strLogicalLibrary, b.m_strLogicalLibrary);
    EXPECT_EQ(a.m_strLogicalPart, b.m_strLogicalPart);
    EXPECT_EQ(a.m_strProductText3, b.m_strProductText3);
    EXPECT_EQ(a.m_strProductText4, b.m_strProductText4);
    EXPECT_EQ(a.m_strProductLongText, b.m_strProductLongText);
    EXPECT_EQ(a.m_eUnitSystem, b.m_eUnitSystem);
    EXPECT_EQ(a.m_bUsePhysicalNames, b.m_bUsePhysicalNames);
    EXPECT_TRUE(a.m_rawXform.isEqualTo(b.m_rawXform));
    // The lengths have to agree before the loop, as it indexes both lists by the length of the
    // first.
    ASSERT_EQ(a.Parameters().length(), b.Parameters().length());
    for (int i = 0; i < a.Parameters().length(); ++i)
        EXPECT_EQ(a.Parameters()[i]->m_sValue, b.Parameters()[i]->m_sValue);
    EXPECT_EQ(a.GetHiddenArcs(), b.GetHiddenArcs());
    EXPECT_EQ(a.GetHiddenLines(), b.GetHiddenLines());
    EXPECT_EQ(a.GetHiddenCircles(), b.GetHiddenCircles());
    EXPECT_EQ(a.GetVisibleArcs(), b.GetVisibleArcs());
    EXPECT_EQ(a.GetVisibleLines(), b.GetVisibleLines());
    EXPECT_EQ(a.GetVisibleCircles(), b.GetVisibleCircles());
    EXPECT_EQ(a.GetFoundHiddenGeometry(), b.GetFoundHiddenGeometry());
    EXPECT_EQ(a.GetFoundHiddenByEntityIds(), b.GetFoundHiddenByEntityIds());
    ASSERT_EQ(b.BooleanBoundaries().length(), a.BooleanBoundaries().length());
    for (int i = 0; i < a.BooleanBoundaries().length(); ++i)
    {
        const BooleanBoundary* x = a.BooleanBoundaries()[i];
        const BooleanBoundary* y = b.BooleanBoundaries()[i];
        EXPECT_EQ(x->GetBoolOperation(), y->GetBoolOperation());
        // Both sides must have a circle or both must lack one. After this check, testing x alone
        // is enough to dereference y as well.
        ASSERT_EQ(x->GetCircle() != nullptr, y->GetCircle() != nullptr);
        if (x->GetCircle() != nullptr)
        {
            EXPECT_DOUBLE_EQ(x->GetCircle()->radius(), y->GetCircle()->radius());
            EXPECT_TRUE(x->GetCircle()->center().isEqualTo(y->GetCircle()->center()));
        }
    }
}

// Owners are set on every record read back.
void ExpectOwnersSet(const TKVREntity& part)
{
    // Each loop passes without a check on an empty list, so this says something only for a part
    // that has records, as the target of a MakeFullPart round trip has.
    for (const Parameter* parameter : part.Parameters())
        EXPECT_EQ(parameter->m_pEntity, &part);
    for (const Grip* grip : part.Grips())
        EXPECT_EQ(grip->m_pEntity, &part);
    for (const Connector* connector : part.Connectors())
        EXPECT_EQ(connector->m_pEntity, &part);
    for (const GeomBase* geometry : part.Geometries())
        EXPECT_EQ(geometry->m_pOwner, &part);
}
} // namespace

TEST(TKVREntityFiling, DefaultsOfANewPart)
{
    // The round trip, version and corruption tests lean on these values: a field missing from an
    // older record is recognised by its default still being there.
    PartPtr part = NewPart();
    EXPECT_TRUE(part->m_bOriginGrip);
    EXPECT_FALSE(part->m_bUsePhysicalNames);
    EXPECT_EQ(part->m_eUnitSystem, 0);
    EXPECT_TRUE(part->m_rawXform.isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(part->DrawPolygonInPlan());
    EXPECT_TRUE(part->Parameters().isEmpty());
    EXPECT_TRUE(part->GetHiddenArcs().isEmpty());
    // The two rotation vectors are static members, so these lines check state shared by the
    // process and not something the new part holds.
    EXPECT_TRUE(TKVREntity::g_RotateAxis.isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(TKVREntity::g_RotateZeroVector.isEqualTo(AcGeVector3d::kXAxis));
}

TEST(TKVREntityFiling, BinaryFileFilerRoundTrip)
{
    PartPtr source = MakeFullPart();
    PartPtr target = NewPart();
    ASSERT_EQ(ReadBinary(*target, WriteBinary(*source)), Acad::eOk);
    ExpectSameFiledData(*source, *target);
    ExpectOwnersSet(*target);
    // The grip's connector name and move flag are checked here because ExpectSameFiledData does
    // not name them. The type check shows that the text "RoundTap" read back still maps to its
    // enum value.
    EXPECT_EQ(target->Grips()[0]->m_sConnectorName, L"2");
    EXPECT_TRUE(target->Grips()[0]->m_bMoveOrigin);
    EXPECT_EQ(target->Connectors()[1]->Type(), Connector::kRoundTap);
}

TEST(TKVREntityFiling, ReadingEmptiesThePartFirst)
{
    // The roles are swapped: the target starts full and reads a blank part. Zero counts in the
    // stream must therefore clear the old lists, and the origin grip must go from false back to
    // true.
    PartPtr source = NewPart();
    PartPtr target = MakeFullPart();
    ASSERT_EQ(ReadBinary(*target, WriteBinary(*source)), Acad::eOk);
    EXPECT_TRUE(target->Parameters().isEmpty());
    EXPECT_TRUE(target->GetHiddenLines().isEmpty());
    EXPECT_TRUE(target->BooleanBoundaries().isEmpty());
    EXPECT_TRUE(target->m_bOriginGrip);
}

TEST(TKVREntityFiling, TextFilerCopiesThePart)
{
    PartPtr source = MakeFullPart();
    PartPtr target = NewPart();
    DwgTextFiler filer;
    ASSERT_EQ(source->dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0); // rewinds
    ASSERT_EQ(target->dwgInFields(&filer), Acad::eOk);
    ExpectSameFiledData(*source, *target);
    ExpectOwnersSet(*target);

    // Writing both copies gives the same record.
    DwgTextFiler again;
    ASSERT_EQ(target->dwgOutFields(&again), Acad::eOk);
    // Reading moved the position of this filer, so it is rewound before the two are compared.
    filer.seek(0, 0);
    EXPECT_TRUE(filer == again);
}

// The cached object id is filed only by copy filers: its slot is absent from a file filer's stream.
TEST(TKVREntityFiling, CachedObjectIdOnlyThroughCopyFilers)
{
    PartPtr part = NewPart();
    const std::size_t fileSize = WriteBinary(*part, AcDb::kFileFiler).size();
    const std::size_t copySize = WriteBinary(*part, AcDb::kCopyFiler).size();
    EXPECT_GT(copySize, fileSize);
    PartPtr copy = NewPart();
    // Writer and reader use the same filer type in each pair, since the type decides whether the
    // slot of the cached id is in the stream. Both reads go into one part, which works because
    // reading empties it first.
    EXPECT_EQ(ReadBinary(*copy, WriteBinary(*part, AcDb::kCopyFiler), AcDb::kCopyFiler), Acad::eOk);
    EXPECT_EQ(ReadBinary(*copy, WriteBinary(*part, AcDb::kFileFiler), AcDb::kFileFiler), Acad::eOk);
}

// Every shorter prefix of a valid record ends in an error status, never in a crash or a partial success.
TEST(TKVREntityFiling, TruncatedStreamsGiveAnErrorStatus)
{
    PartPtr source = MakeFullPart();
    const std::vector<std::uint8_t> bytes = WriteBinary(*source);
    // The full length is left out, as that read succeeds. The longest prefix lacks just one byte
    // of the trailing Int32, so this also shows that the trailing field must be present although
    // its value is ignored.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        PartPtr target = NewPart();
        const std::vector<std::uint8_t> cut(bytes.begin(),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_NE(ReadBinary(*target, cut), Acad::eOk) << "cut at " << length << " of " << bytes.size();
    }
}

// Each byte of a valid record changed in turn: tags, counts, lengths and versions all go wrong somewhere.
// The read may succeed or fail, but it ends, and the sanitizers see no bad access.
TEST(TKVREntityFiling, CorruptedBytesNeverCrashTheReader)
{
    PartPtr source = MakeFullPart();
    const std::vector<std::uint8_t> bytes = WriteBinary(*source);
    int failures = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        std::vector<std::uint8_t> corrupt = bytes;
        // Flipping all eight bits guarantees a changed byte whatever it held: 0x00 becomes 0xFF
        // and 0x0D becomes 0xF2.
        corrupt[i] ^= 0xFF;
        PartPtr target = NewPart();
        if (ReadBinary(*target, corrupt) != Acad::eOk)
            ++failures;
    }
    // No exact count is asked for, because a changed byte inside a text or a number can still give
    // a readable record. The line only makes sure that the corruption reached something the reader
    // checks.
    EXPECT_GT(failures, 0);
}

namespace
{
// Writes a part record field by field, as a given stored version laid it out.
struct HandBuiltPart
{
    // The default suits streams cut short by afterCounts. Bytes() adds nothing beyond the version
    // 6 fields, so a test that wants a complete record sets an older version, such as 7 or 1.
    Adesk::UInt16 version = 13;
    CString logicalLibrary;
    CString logicalPart;
    // Written as the count alone; no connector records follow it. A positive value therefore
    // promises data that the stream does not hold.
    Adesk::Int32 connectorCount = 0;
    bool originGrip = true;
    // When set, it takes over everything after the connector count, and the remaining fields are
    // not written.
    std::function<void(AcDbDwgFiler*)> afterCounts;

    // The order of the writes is the record layout, so lines must not be moved. Later versions
    // append at the end: version 7 passes through all the version blocks below, version 1 through
    // none of them.
    std::vector<std::uint8_t> Bytes() const
    {
        AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr);
        PartPtr blank = NewPart();
        // The qualified call bypasses the part's own override and writes just the base entity's
        // data, which precedes the part's version number in the stream.
        blank->AcDbEntity::dwgOutFields(&filer);
        WriteDwgUInt16(&filer, version);
        WriteDwgString(&filer, L"Rectangular");
        WriteDwgString(&filer, L"Straight");
        WriteDwgString(&filer, L"text1");
        WriteDwgUInt8(&filer, 1);
        WriteDwgMatrix3d(&filer, AcGeMatrix3d::kIdentity);
        WriteDwgInt32(&filer, connectorCount);
        // An std::function without a target tests false. A lambda with an empty body tests true,
        // so it ends the stream right here.
        if (afterCounts)
        {
            afterCounts(&filer);
            return filer.takeBytes();
        }
        WriteDwgInt32(&filer, 0); // parameters
        WriteDwgInt32(&filer, 0); // grips
        WriteDwgInt32(&filer, 0); // geometries
        WriteDwgLongString(&filer, L"long");
        if (version >= 2)
        {
            WriteDwgString(&filer, L"text2");
            WriteDwgBool(&filer, true);
        }
        if (version >= 3)
        {
            WriteDwgString(&filer, logicalLibrary);
            WriteDwgString(&filer, logicalPart);
        }
        if (version >= 5)
            WriteDwgBool(&filer, true);
        if (version >= 6)
            WriteDwgBool(&filer, originGrip);
        return filer.takeBytes();
    }
};
} // namespace

// A filed placement with an infinite or NaN entry is refused: the record answers an error (a drawing keeps
// such a part as filed, as a proxy) and the part is left with the default placement, as reading empties it
// first.
TEST(TKVREntityFiling, ANonFinitePlacementIsRefused)
{
    for (const double odd :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()})
    {
        PartPtr source = MakeFullPart();
        // The rest of the matrix is a proper rotation, so the refusal can come only from the one
        // odd entry, the Y component of the translation. Writing it succeeds, as WriteBinary
        // checks; it is the read that refuses.
        AcGeMatrix3d placement = AcGeMatrix3d::rotation(0.5, AcGeVector3d::kXAxis);
        placement(1, 3) = odd;
        source->m_rawXform = placement;
        PartPtr target = NewPart();
        // Starts the target away from identity, so that finding identity afterwards proves the
        // reset and not an untouched default.
        target->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(3, -4, 5));
        EXPECT_EQ(ReadBinary(*target, WriteBinary(*source)), Acad::eInvalidInput) << odd;
        EXPECT_TRUE(target->m_rawXform.isEqualTo(AcGeMatrix3d::kIdentity)) << odd;
    }
}

TEST(TKVREntityFiling, StoredVersionSevenTakesDefaultsForLaterFields)
{
    struct Case
    {
        const wchar_t* library;
        const wchar_t* part;
        bool usePhysicalNames;
    };
    // Physical names are switched on only where both logical names are stored.
    // GetLogicalLibraryName then gives "Rectangular" for the first case; for the second too, as
    // its logical library is empty; and "LL" for the third, which has a library but no logical
    // part.
    const Case cases[] = {{L"LL", L"LP", true}, {L"", L"LP", false}, {L"LL", L"", false}};
    for (const Case& c : cases)
    {
        HandBuiltPart stored;
        stored.version = 7;
        stored.logicalLibrary = c.library;
        stored.logicalPart = c.part;
        // False is the opposite of a new part's value, so the check below shows that the version 6
        // field was really read.
        stored.originGrip = false;
        PartPtr part = NewPart();
        ASSERT_EQ(ReadBinary(*part, stored.Bytes()), Acad::eOk);
        EXPECT_EQ(part->m_bUsePhysicalNames, c.usePhysicalNames) << c.library << "/" << c.part;
        // Stored logical names are answered only where the physical names are not asked for.
        EXPECT_EQ(part->GetLogicalLibraryName(),
                  c.usePhysicalNames || *c.library == 0 ? L"Rectangular" : c.library);
        EXPECT_FALSE(part->m_bOriginGrip);
        EXPECT_TRUE(part->m_bProductFlag2);
        EXPECT_EQ(part->m_strProductText2, L"text2");
        EXPECT_EQ(part->m_strProductLongText, L"long");
        // A new part has unit system 0, so the 1 is set by the read.
        EXPECT_EQ(part->m_eUnitSystem, 1);
        EXPECT_TRUE(part->m_strProductText3.IsEmpty());
        EXPECT_TRUE(part->BooleanBoundaries().isEmpty());
        EXPECT_TRUE(part->GetHiddenArcs().isEmpty());
        EXPECT_FALSE(part->GetFoundHiddenGeometry());
        EXPECT_FALSE(part->m_bItemNumbering);
    }
}

TEST(TKVREntityFiling, StoredVersionOneEndsAfterTheLongText)
{
    HandBuiltPart stored;
    // The stream stops after the long text. A reader that tried for a field of version 2 or later
    // would run out of data and return an error, so eOk shows that it stopped in time.
    stored.version = 1;
    PartPtr part = NewPart();
    ASSERT_EQ(ReadBinary(*part, stored.Bytes()), Acad::eOk);
    EXPECT_EQ(part->m_strProductLongText, L"long");
    EXPECT_TRUE(part->m_strProductText2.IsEmpty());
    EXPECT_TRUE(part->m_bOriginGrip);
}

TEST(TKVREntityFiling, NewerStoredVersionStaysAProxy)
{
    HandBuiltPart stored;
    stored.version = 14;
    PartPtr part = NewPart();
    // The exact status matters, not just a failure, since it tells a newer record apart from a
    // damaged one.
    EXPECT_EQ(ReadBinary(*part, stored.Bytes()), kNewerVersionStatus);
}

// Counts far beyond the data neither allocate nor loop: the read stops at the first failing record.
TEST(TKVREntityFiling, HostileCountsEndInAnErrorStatus)
{
    // The first count is 2147483647, the largest Int32; the second is smaller but still far more
    // than the stream can back.
    for (Adesk::Int32 count : {0x7fffffff, 1000000})
    {
        HandBuiltPart stored;
        stored.connectorCount = count;
        // The empty body makes Bytes() stop directly after the count, so the first connector
        // already finds no data.
        stored.afterCounts = [](AcDbDwgFiler*) {};
        PartPtr part = NewPart();
        EXPECT_NE(ReadBinary(*part, stored.Bytes()), Acad::eOk);
        EXPECT_TRUE(part->Connectors().isEmpty());
    }
    // A negative count reads as no records.
    HandBuiltPart negative;
    // Version 7 is needed here because the read must succeed, and Bytes() lays out a complete
    // record for it. With -5 connectors the next item read has to be the parameter count.
    negative.version = 7;
    negative.connectorCount = -5;
    PartPtr part = NewPart();
    EXPECT_EQ(ReadBinary(*part, negative.Bytes()), Acad::eOk);
}

TEST(TKVREntityFiling, TrailingFieldIsWrittenAsZeroAndIgnoredOnReading)
{
    PartPtr source = NewPart();
    std::vector<std::uint8_t> bytes = WriteBinary(*source);
    // The last item is the trailing Int32: a tag byte and four zero bytes.
    ASSERT_GE(bytes.size(), 4u);
    for (std::size_t i = bytes.size() - 4; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 0);
    // Changes one byte of the value and leaves the tag in front of it alone, so the item is still
    // a valid Int32, just no longer zero.
    bytes[bytes.size() - 1] = 0x7f;
    PartPtr target = NewPart();
    EXPECT_EQ(ReadBinary(*target, bytes), Acad::eOk);
}

TEST(TKVREntityFiling, RemoveHiddenByEntityIdIgnoresIndicesOutsideTheList)
{
    PartPtr part = NewPart();
    AcDbObjectId id;
    // Two equal ids are added and the length becomes 2, so the list keeps duplicates. Valid
    // indices are then 0 and 1; the loop tries one below, the first one past the end and one
    // further out.
    part->AddHiddenByEntityId(id);
    part->AddHiddenByEntityId(id);
    for (int index : {-1, 2, 5})
    {
        part->RemoveHiddenByEntityId(index);
        EXPECT_EQ(part->GetHiddenByEntityIds().length(), 2) << index;
    }
    part->RemoveHiddenByEntityId(1);
    EXPECT_EQ(part->GetHiddenByEntityIds().length(), 1);
}

// Older record layouts of the nested records.
TEST(PartRecordsFiling, ConnectorVersionOneStoresTypeAndFlowAsNumbers)
{
    struct Case
    {
        Adesk::UInt8 type;
        Adesk::UInt8 flow;
        const wchar_t* typeText;
        const wchar_t* flowText;
    };
    // The numbers turn into texts on reading, and numbers without a meaning, such as type 40 and
    // flow 0, give the unknown texts instead of an error.
    const Case cases[] = {
        {9, 2, L"Piping", L"Out"}, {1, 1, L"Rectangular", L"In"}, {40, 0, L"UnknownType", L"UnknownFlow"}};
    for (const Case& c : cases)
    {
        AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr);
        WriteDwgUInt16(&filer, 1);
        WriteDwgString(&filer, L"1");
        WriteDwgUInt8(&filer, c.type);
        // Five texts sit between the type and the flow number; the last of them, "5", ends up in
        // m_strSize2.
        for (const wchar_t* text : {L"0 0 0", L"1 0 0", L"0 0 1", L"4", L"5"})
            WriteDwgString(&filer, text);
        WriteDwgUInt8(&filer, c.flow);
        AcDbBinaryFiler reader(AcDb::kFileFiler, nullptr, filer.takeBytes());
        Connector connector;
        // Set before the read to a value that the stream does not contain, so finding it
        // afterwards shows that the read left the field alone.
        connector.m_strEnabled = L"False";
        ASSERT_EQ(connector.DwgInFields(&reader), Acad::eOk);
        EXPECT_EQ(connector.m_strType, c.typeText);
        EXPECT_EQ(connector.m_strFlow, c.flowText);
        EXPECT_EQ(connector.m_strSize2, L"5");
        EXPECT_EQ(connector.m_strEnabled, L"False"); // version 1 has no enabled text
        // Reaching the end exactly shows that the reader took the old layout item by item and left
        // nothing over for whatever would follow in a drawing.
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(PartRecordsFiling, GripVersionsOneAndTwoKeepDefaultsOfLaterFields)
{
    for (Adesk::UInt16 version : {1, 2})
    {
        AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr);
        WriteDwgUInt16(&filer, version);
        for (const wchar_t* text : {L"label", L"Length", L"1 2 3", L"0 1 0"})
            WriteDwgString(&filer, text);
        // Version 2 adds the connector name at the end. Without it the name stays empty, and
        // neither version stores the move flag, which stays false.
        if (version >= 2)
            WriteDwgString(&filer, L"2");
        AcDbBinaryFiler reader(AcDb::kFileFiler, nullptr, filer.takeBytes());
        Grip grip;
        ASSERT_EQ(grip.DwgInFields(&reader), Acad::eOk);
        EXPECT_EQ(grip.m_sBasePoint, L"1 2 3");
        EXPECT_EQ(grip.m_sConnectorName, version >= 2 ? L"2" : L"");
        EXPECT_FALSE(grip.m_bMoveOrigin);
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(PartRecordsFiling, ParameterVersionFiveTakesDisplayModesFromNumbers)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr);
    WriteDwgUInt16(&filer, 5);
    WriteDwgUInt8(&filer, 5); // a catalogue reference
    WriteDwgString(&filer, L"Material");
    WriteDwgString(&filer, L"MAT");
    // The short value comes back padded with leading zeros to the 32 digits of a GUID, so "123"
    // ends in 000000000123.
    WriteDwgString(&filer, L"123");
    // The display modes are stored as the numbers 2 and 7 and are read as the texts "Edit" and
    // "Hide".
    WriteDwgUInt8(&filer, 2);
    WriteDwgUInt8(&filer, 7);
    for (bool flag : {true, false, true, true})
        WriteDwgBool(&filer, flag);
    WriteDwgString(&filer, L"[A]");
    WriteDwgString(&filer, L"1");
    WriteDwgString(&filer, L"9");
    WriteDwgBool(&filer, true);
    CStringArray texts;
    texts.Add(L"t");
    WriteDwgStringArray(&filer, texts);
    AcDbBinaryFiler reader(AcDb::kFileFiler, nullptr, filer.takeBytes());
    Parameter parameter;
    ASSERT_EQ(parameter.DwgInFields(&reader), Acad::eOk);
    EXPECT_EQ(parameter.CreateString(), L"Edit");
    EXPECT_EQ(parameter.ModifyString(), L"Hide");
    EXPECT_EQ(parameter.m_iUpdateMode, 0);
    EXPECT_EQ(parameter.m_sValue, L"00000000-0000-0000-0000-000000000123");
    EXPECT_EQ(parameter.m_sMaximum, L"9");
    EXPECT_TRUE(parameter.m_bFlag5);
    EXPECT_EQ(parameter.m_saTexts.GetSize(), 1);
    EXPECT_TRUE(reader.atEnd());
}

TEST(PartRecordsFiling, HiddenLineArcStartDirections)
{
    // The expected vectors follow the arbitrary axis rule of DXF. For a normal along Z, the zero
    // direction is world Y cross normal, which gives (1, 0, 0) for +Z and (-1, 0, 0) for -Z. For
    // the normal (1, 0, 0) it is world Z cross normal, (0, 1, 0). The start angle then turns about
    // the normal, so a quarter turn about +Z gives (0, 1, 0).
    struct Case
    {
        AcGeVector3d normal;
        double start;
        AcGeVector3d expected;
    };
    const Case cases[] = {
        {AcGeVector3d(0, 0, 1), 0.0, AcGeVector3d(1, 0, 0)},
        {AcGeVector3d(0, 0, 1), M_PI / 2.0, AcGeVector3d(0, 1, 0)},
        {AcGeVector3d(0, 0, -1), 0.0, AcGeVector3d(-1, 0, 0)},
        {AcGeVector3d(1, 0, 0), 0.0, AcGeVector3d(0, 1, 0)},
    };
    for (const Case& c : cases)
    {
        const HiddenLineArcHelper arc(AcGePoint3d::kOrigin, 1.0, c.normal, c.start, c.start + 1.0);
        EXPECT_TRUE(arc.GetStartVector().isEqualTo(c.expected))
            << c.normal.x << " " << c.normal.z << " " << c.start;
    }
    EXPECT_DOUBLE_EQ(
        HiddenLineArcHelper(AcGePoint3d::kOrigin, 1, AcGeVector3d::kZAxis, 0.5, 2.0).GetSweepAngle(), 1.5);
    // The sweep is plainly end minus start: 1.0 - 5.0 = -4.0. It is not wrapped by a full turn, so
    // callers can get a negative value.
    EXPECT_DOUBLE_EQ(
        HiddenLineArcHelper(AcGePoint3d::kOrigin, 1, AcGeVector3d::kZAxis, 5.0, 1.0).GetSweepAngle(), -4.0);
}

TEST(PartRecordsFiling, HiddenLineCircleTransformMovesOnlyTheCentre)
{
    HiddenLineCircleHelper circle(AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, 2.0);
    // The centre lies on the rotation axis and stays at (1, 0, 0). The normal would turn to (0,
    // -1, 0) if it were transformed, so the check for Z below shows that it is kept.
    circle.TransformBy(AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis));
    circle.TransformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5)));
    EXPECT_TRUE(circle.GetCenterPoint().isEqualTo(AcGePoint3d(1, 0, 5)));
    EXPECT_TRUE(circle.GetNormalVector().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_DOUBLE_EQ(circle.GetRadius(), 2.0);
}

// Parts stored by the older product (version 10 or less) warn once per working drawing, and only on the
// general-purpose host; a current part never does.
TEST(TKVREntityFiling, OlderProductPartsWarnOncePerWorkingDrawing)
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    // The root key belongs to the application-wide services, so it is saved here and put back at
    // the end for the tests that follow.
    const CString savedRoot = services->getRegistryProductRootKey();
    DocData* working = DocData::GetDocData(nullptr);
    // The first key holds the family name at index 9, after "Software\", and warns; at index 0, or
    // with no match, there is no box. The drawing is marked in all three of these cases, so the
    // mark depends on the stored version and not on the host.
    const struct
    {
        CString rootKey;
        Adesk::UInt16 version;
        int boxes;
        bool marked;
    } cases[] = {
        {CString(L"Software\\") + kHostFamilyKeyName + L"\\R24.3", 7, 1, true},
        {CString(kHostFamilyKeyName) + L"\\R24.3", 7, 0, true}, // found at the first character: not that host
        {L"Software\\Other\\R24.3", 7, 0, true},
        {CString(L"Software\\") + kHostFamilyKeyName + L"\\R24.3", 13, 0, false},
    };
    for (const auto& c : cases)
    {
        services->setRegistryProductRootKey(c.rootKey);
        // An earlier case may have marked the drawing, which would silence the warning expected in
        // this one.
        working->SetDrawingCompatibilityMessageDisplayed(false);
        cadhost::HostSinkRecorder sink;
        HandBuiltPart stored;
        stored.version = c.version;
        std::vector<std::uint8_t> bytes = stored.Bytes();
        // Bytes() has no fields later than version 6, so a readable version 13 record has to come
        // from the real writer.
        if (c.version == 13)
            bytes = WriteBinary(*NewPart());
        // The second read of the same bytes is what tests "once": it finds the drawing marked and
        // must add no box.
        for (int i = 0; i < 2; ++i)
        {
            PartPtr part = NewPart();
            ASSERT_EQ(ReadBinary(*part, bytes), Acad::eOk);
        }
        ASSERT_EQ(int(sink.MessageBoxes().size()), c.boxes) << c.rootKey.GetString();
        EXPECT_EQ(working->GetDrawingCompatibilityMessageDisplayed(), c.marked);
        if (c.boxes > 0)
        {
            EXPECT_EQ(sink.MessageBoxes()[0].type, UINT(MB_OK | MB_ICONWARNING));
            // Searching backwards from position 0 can match at the start alone, so a result of 0
            // means that the text begins with this phrase.
            EXPECT_EQ(sink.MessageBoxes()[0].text.rfind(L"This drawing was last saved in PRQ", 0), 0u);
        }
    }
    services->setRegistryProductRootKey(savedRoot);
    working->SetDrawingCompatibilityMessageDisplayed(false);
}

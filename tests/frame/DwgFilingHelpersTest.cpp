// The shared filing helpers: the forms values are filed in, long texts cut into pieces, the version check
// with its one-time warning, defensive reading of counts, and the upgrade of numeric identifiers.
#include "frame/DwgFilingHelpers.h"

#include "frame/DwgTextFiler.h"
#include "frame/ProductInfo.h"
#include "support/TestDrawing.h"
#include "formula/SymbolMap.h"
#include "win/HostSink.h"

#include <gtest/gtest.h>

namespace
{
// The underlying type is 32 bits wide, yet the value is filed in eight. 200 fits an unsigned byte
// but not a signed one, so a signed conversion on the way would show up.
enum class Colour : Adesk::UInt32
{
    kRed = 0,
    kBlue = 200,
};

// The filer keeps no names, so values are matched by position alone: the reads below must follow
// the writes in the same order and with the same kinds.
TEST(DwgFilingHelpers, EveryValueFormRoundTrips)
{
    DwgTextFiler filer;
    // Entries are numbered 0 to 15, all different, so a transposed or shifted matrix can't pass
    // the comparison.
    AcGeMatrix3d matrix;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix.entry[r][c] = r * 4 + c;
    CStringArray texts;
    texts.Add(L"a");
    texts.Add(L"");
    AcGeDoubleArray doubles;
    doubles.append(1.5);
    doubles.append(-2.0);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 2, 3));

    WriteDwgUInt16(&filer, 42);
    WriteDwgUInt8(&filer, Colour::kBlue);
    WriteDwgUInt8(&filer, 7);
    WriteDwgBool(&filer, true);
    WriteDwgInt32(&filer, -5);
    WriteDwgDouble(&filer, 0.25);
    WriteDwgPoint2d(&filer, AcGePoint2d(1, 2));
    WriteDwgVector3d(&filer, AcGeVector3d(0, 1, 0));
    WriteDwgMatrix3d(&filer, matrix);
    WriteDwgString(&filer, L"name");
    WriteDwgStringArray(&filer, texts);
    WriteDwgDoubleArray(&filer, doubles);
    WriteDwgPoint3dArray(&filer, points);
    // A matrix is 16 doubles, row by row.
    const int matrixStart = 8;
    // Eight values go before the matrix, so it starts at index 8. Entry [0][1] is 1 and entry
    // [1][0] is 4; finding 4 at offset 4 proves that rows are written first, as columns first
    // would put 1 there.
    EXPECT_EQ(filer.Tags()[matrixStart], L"D");
    EXPECT_EQ(filer.Texts()[matrixStart + 1], L"1.000000");
    EXPECT_EQ(filer.Texts()[matrixStart + 4], L"4.000000");

    filer.seek(0, 0);
    Adesk::UInt16 version = 0;
    Colour colour = Colour::kRed;
    // A plain int, where colour above is an enum: the same eight-bit helper has to serve both.
    int small = 0;
    bool flag = false;
    Adesk::Int32 integer = 0;
    double real = 0;
    AcGePoint2d point2d;
    AcGeVector3d vector;
    AcGeMatrix3d readMatrix;
    CString name;
    CStringArray readTexts;
    // Left in on purpose: the size of 2 checked below holds only if reading empties the array
    // first.
    readTexts.Add(L"stale");
    AcGeDoubleArray readDoubles;
    AcGePoint3dArray readPoints;
    ReadDwgUInt16(&filer, version);
    ReadDwgUInt8(&filer, colour);
    ReadDwgUInt8(&filer, small);
    ReadDwgBool(&filer, flag);
    ReadDwgInt32(&filer, integer);
    ReadDwgDouble(&filer, real);
    ReadDwgPoint2d(&filer, point2d);
    ReadDwgVector3d(&filer, vector);
    ReadDwgMatrix3d(&filer, readMatrix);
    ReadDwgString(&filer, name);
    ReadDwgStringArray(&filer, readTexts);
    ReadDwgDoubleArray(&filer, readDoubles);
    ReadDwgPoint3dArray(&filer, readPoints);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    EXPECT_EQ(version, 42);
    EXPECT_EQ(colour, Colour::kBlue);
    EXPECT_EQ(small, 7);
    EXPECT_TRUE(flag);
    EXPECT_EQ(integer, -5);
    EXPECT_EQ(real, 0.25);
    EXPECT_EQ(point2d, AcGePoint2d(1, 2));
    EXPECT_EQ(vector, AcGeVector3d(0, 1, 0));
    EXPECT_TRUE(readMatrix.isEqualTo(matrix));
    EXPECT_EQ(name, L"name");
    // The size is asserted, not just expected, because the lines after it index into the array.
    ASSERT_EQ(readTexts.GetSize(), 2);
    EXPECT_EQ(readTexts[0], L"a");
    EXPECT_EQ(readTexts[1], L"");
    ASSERT_EQ(readDoubles.length(), 2);
    EXPECT_EQ(readDoubles[1], -2.0);
    ASSERT_EQ(readPoints.length(), 1);
    EXPECT_EQ(readPoints[0], AcGePoint3d(1, 2, 3));
}

// The number of pieces is filed first as an unsigned 32-bit value, followed by the pieces. 600
// characters give 3 pieces of 255, 255 and 90. An exact multiple such as 510 gets no empty piece
// at the end, and an empty text files just the count 0.
TEST(DwgFilingHelpers, LongTextsAreCutIntoPiecesOf255)
{
    struct Case
    {
        int length;
        std::vector<int> pieces;
    };
    const Case cases[] = {{0, {}},         {1, {1}},          {255, {255}},
                          {256, {255, 1}}, {510, {255, 255}}, {600, {255, 255, 90}}};
    for (const Case& c : cases)
    {
        CString text;
        // The letters repeat every 26 characters and 255 is not a multiple of 26, so full pieces
        // differ from each other and joining them in the wrong order would be noticed.
        for (int i = 0; i < c.length; ++i)
            text += static_cast<wchar_t>(L'a' + i % 26);
        DwgTextFiler filer;
        WriteDwgLongString(&filer, text);
        ASSERT_EQ(filer.Tags().GetSize(), static_cast<INT_PTR>(1 + c.pieces.size())) << c.length;
        EXPECT_EQ(filer.Tags()[0], L"UI32");
        EXPECT_EQ(filer.Texts()[0], std::to_wstring(c.pieces.size()).c_str());
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(filer.Texts()[static_cast<INT_PTR>(i + 1)].GetLength(), c.pieces[i]) << c.length;
        filer.seek(0, 0);
        // For length 0 there are no pieces to read, so this old text must be cleared by the read
        // itself.
        CString back = L"stale";
        ReadDwgLongString(&filer, back);
        EXPECT_EQ(back, text) << c.length;
    }
}

TEST(DwgFilingHelpers, VersionCheckStopsNewerRecordsAndWarnsOnce)
{
    // The flag that limits the warning to one showing outlives a single check, so it is reset
    // here; otherwise an earlier showing would suppress the message counted below.
    ResetNewerVersionWarning();
    // Collects the message boxes raised while the checks run, so it has to exist before the first
    // of them.
    cadhost::HostSinkRecorder messages;
    struct Case
    {
        Adesk::UInt16 stored;
        Acad::ErrorStatus expected;
    };
    // The check below is made against version 4. Anything up to and including 4 is accepted; 5 and
    // 65535 are newer and yield the proxy status.
    const Case cases[] = {
        {0, Acad::eOk}, {3, Acad::eOk}, {4, Acad::eOk}, {5, Acad::eMakeMeProxy}, {65535, Acad::eMakeMeProxy}};
    for (const Case& c : cases)
    {
        DwgTextFiler filer;
        WriteDwgUInt16(&filer, c.stored);
        filer.seek(0, 0);
        // 99 is not among the stored versions, so the comparison after the check proves that the
        // stored number is handed back even when the record is refused.
        Adesk::UInt16 version = 99;
        EXPECT_EQ(CheckDwgVersion(&filer, version, 4), c.expected) << c.stored;
        EXPECT_EQ(version, c.stored);
    }
    // Two of the rows are refused but a single message is expected, which is the once-only rule.
    ASSERT_EQ(messages.MessageBoxes().size(), 1u);
    EXPECT_EQ(messages.MessageBoxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    const CString text = messages.MessageBoxes()[0].text.c_str();
    EXPECT_EQ(
        text.Find(L"This DWG file contains entities created with a more recent version of Dorvantix.  They"),
        0);
    // The text must end with the web address and a full stop, so the last characters, one more
    // than the address's length, are compared.
    EXPECT_EQ(text.Right(CString(kMakerWebAddress).GetLength() + 1), CString(kMakerWebAddress) + L".");
    EXPECT_TRUE(NewerVersionWarningShown());
}

// A corrupt count never sizes anything: items are read until the data ends, and the filer reports the error.
TEST(DwgFilingHelpers, CorruptCountsReadOnlyWhatIsThere)
{
    // The count claims four billion texts while one follows. The text that exists is kept, the
    // failed read after it adds no empty entry, and the error stays in the filer for the caller to
    // see.
    DwgTextFiler filer;
    filer.writeUInt32(4000000000u);
    filer.writeString(L"only");
    filer.seek(0, 0);
    CStringArray texts;
    AcGeDoubleArray doubles;
    ReadDwgStringArray(&filer, texts);
    EXPECT_EQ(texts.GetSize(), 1);
    EXPECT_NE(filer.filerStatus(), Acad::eOk);

    // The same rule for the count of pieces: what could be read is joined and returned along with
    // the error status.
    DwgTextFiler pieces;
    pieces.writeUInt32(4000000000u);
    pieces.writeString(L"piece");
    pieces.seek(0, 0);
    CString longText;
    ReadDwgLongString(&pieces, longText);
    EXPECT_EQ(longText, L"piece");
    EXPECT_NE(pieces.filerStatus(), Acad::eOk);

    // Arrays of doubles file their count as a signed number, so a huge positive count and a
    // negative one are tried separately.
    DwgTextFiler second;
    second.writeInt32(2000000000);
    second.writeDouble(1.0);
    second.seek(0, 0);
    ReadDwgDoubleArray(&second, doubles);
    EXPECT_EQ(doubles.length(), 1);
    EXPECT_NE(second.filerStatus(), Acad::eOk);

    // A negative count reads as an empty array and is not an error, since no item read is
    // attempted past the end.
    DwgTextFiler negative;
    negative.writeInt32(-3);
    negative.seek(0, 0);
    // The array still holds 1.0 from the read above and now gets 5.0 as well, so a length of 0
    // afterwards shows that it was cleared.
    doubles.append(5.0);
    ReadDwgDoubleArray(&negative, doubles);
    EXPECT_EQ(doubles.length(), 0);
    EXPECT_EQ(negative.filerStatus(), Acad::eOk);
}

// The bare filer sets a destination to zero when it runs out of data. These helpers must not pass
// that zero on, so a caller can preset a default and read without checking each status. The
// defaults here are all different from zero, empty or false, which makes an overwrite visible.
TEST(DwgFilingHelpers, FailedReadsKeepTheDefault)
{
    DwgTextFiler empty;
    Adesk::Int32 lineweight = -2;
    CString text = L"default";
    bool flag = true;
    ReadDwgInt32(&empty, lineweight);
    ReadDwgString(&empty, text);
    ReadDwgBool(&empty, flag);
    EXPECT_EQ(lineweight, -2);
    EXPECT_EQ(text, L"default");
    EXPECT_TRUE(flag);
}

// A filed line weight is taken only when it is one of the platform's values (the three special ones
// included); anything else reads as by layer. A failed read keeps the caller's value.
TEST(DwgFilingHelpers, LineWeightsReadAsThePlatformsValuesOrByLayer)
{
    // The rows sit at the edges: 1 and 212 are next to valid weights, -4 lies just below the three
    // special values, and the 32-bit extremes guard against wrapping. By layer is itself filed as
    // -1, so that row and the rejected ones give the same result.
    const struct
    {
        Adesk::Int32 filed;
        AcDb::LineWeight expected;
    } cases[] = {
        {0, AcDb::kLnWt000},
        {53, AcDb::kLnWt053},
        {211, AcDb::kLnWt211},
        {-1, AcDb::kLnWtByLayer},
        {-2, AcDb::kLnWtByBlock},
        {-3, AcDb::kLnWtByLwDefault},
        {1, AcDb::kLnWtByLayer},
        {212, AcDb::kLnWtByLayer},
        {-4, AcDb::kLnWtByLayer},
        {1000, AcDb::kLnWtByLayer},
        {INT32_MAX, AcDb::kLnWtByLayer},
        {INT32_MIN, AcDb::kLnWtByLayer},
    };
    for (const auto& c : cases)
    {
        DwgTextFiler filer;
        WriteDwgInt32(&filer, c.filed);
        filer.seek(0, 0);
        // None of the rows expects this weight, so a match below means the read really set it.
        AcDb::LineWeight weight = AcDb::kLnWt100;
        // A number that is no line weight still counts as a good read; only missing data gives an
        // error status.
        EXPECT_EQ(ReadDwgLineWeight(&filer, weight), Acad::eOk) << c.filed;
        EXPECT_EQ(weight, c.expected) << c.filed;
        // The conversion without a filer must agree with the reading helper for each row.
        EXPECT_EQ(LineWeightFromStored(c.filed), c.expected) << c.filed;
    }
    // Nothing was written, so the read fails and the preset weight has to survive.
    DwgTextFiler empty;
    AcDb::LineWeight kept = AcDb::kLnWt100;
    EXPECT_NE(ReadDwgLineWeight(&empty, kept), Acad::eOk);
    EXPECT_EQ(kept, AcDb::kLnWt100);
}

TEST(DwgFilingHelpers, NullAndErasedIdsAreFiledAsNull)
{
    TestDrawing drawing;
    const AcDbObjectId live = drawing.NewId();
    const AcDbObjectId erased = drawing.NewId();
    AcDbObject* object = nullptr;
    // Erasing needs the object open for write. It is closed again before filing, so the helper
    // meets an id that is not null but whose object is erased.
    ASSERT_EQ(acdbOpenAcDbObject(object, erased, AcDb::kForWrite), Acad::eOk);
    object->erase();
    object->close();

    DwgTextFiler filer;
    WriteDwgSoftPointerId(&filer, AcDbObjectId::kNull);
    WriteDwgHardPointerId(&filer, erased);
    WriteDwgSoftPointerId(&filer, live);
    // Both the null id and the erased one are recorded as 0, so reading back can't bring up a
    // reference to an erased object.
    EXPECT_EQ(filer.Texts()[0], L"0");
    EXPECT_EQ(filer.Texts()[1], L"0");
    filer.seek(0, 0);
    AcDbObjectId ids[3];
    ReadDwgSoftPointerId(&filer, ids[0]);
    ReadDwgHardPointerId(&filer, ids[1]);
    ReadDwgSoftPointerId(&filer, ids[2]);
    EXPECT_TRUE(ids[1].isNull());
    EXPECT_EQ(ids[2], live);
}

// Only the texts are filed; the numbers are worked out again on reading. W is stored with the text
// 12.5 and the value 12.4999, and comes back with exactly 12.5.
TEST(DwgFilingHelpers, SymbolMapsFileValueTextsAndDeriveNumbers)
{
    SymbolMap map;
    map.SetAt(L"W", Symbol(L"12.5", 12.4999));
    map.SetAt(L"Name", Symbol(L"Duct", 0.0));
    DwgTextFiler filer;
    WriteDwgStringMap(&filer, map);
    // One count plus a key and a value text for each of the two symbols: 1 + 2 x 2 = 5.
    ASSERT_EQ(filer.Texts().GetSize(), 5);
    EXPECT_EQ(filer.Texts()[1], L"W"); // in the map's order
    filer.seek(0, 0);

    SymbolMap back;
    // The target starts with one key the record lacks and one it shares. After reading it holds
    // Kept, W and Name, hence the count of 3, with W taken from the record.
    back.SetAt(L"Kept", Symbol(L"1", 1.0));
    back.SetAt(L"W", Symbol(L"0", 0.0));
    ReadDwgStringMap(&filer, back);
    EXPECT_EQ(back.GetCount(), 3); // not emptied; an existing key is replaced
    Symbol w;
    ASSERT_TRUE(back.Lookup(L"W", w));
    EXPECT_EQ(w.ValueString(), L"12.5");
    EXPECT_EQ(w.Value(), 12.5);
    // Duct can't be read as a number, so its derived value is 0.
    Symbol name;
    ASSERT_TRUE(back.Lookup(L"Name", name));
    EXPECT_EQ(name.Value(), 0.0);
}

// Up to twelve digits are padded with zeros to fill the last group of the identifier: 000042
// becomes 000000000042 there. Thirteen digits no longer fit and come back unchanged, as does a
// text that is empty, holds a non-digit or already has the identifier form.
TEST(DwgFilingHelpers, NumericIdentifiersBecomeIdentifierForm)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"1", L"00000000-0000-0000-0000-000000000001"},
        {L"7", L"00000000-0000-0000-0000-000000000007"},
        {L"000042", L"00000000-0000-0000-0000-000000000042"},
        {L"123456789012", L"00000000-0000-0000-0000-123456789012"},
        {L"1234567890123", L"1234567890123"},
        {L"", L""},
        {L"12a", L"12a"},
        {L"-1", L"-1"},
        {L"00000000-0000-0000-0000-000000000001", L"00000000-0000-0000-0000-000000000001"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NumericIdToGuidString(in), out) << in;

    // Only digits count as numeric. An empty text, a decimal point or a leading space is enough to
    // refuse it, which keeps such texts out of the conversion above.
    EXPECT_TRUE(IsNumericString(L"0123456789"));
    EXPECT_FALSE(IsNumericString(L""));
    EXPECT_FALSE(IsNumericString(L"1.5"));
    EXPECT_FALSE(IsNumericString(L" 1"));
}
} // namespace

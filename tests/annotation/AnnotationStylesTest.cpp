// The multileader styles of the annotation types: names by type and part library, styles found, created
// with their properties or cloned from their base in the working drawing, and the base-style text height.
#include "AnnotationTestSupport.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbMLeaderStyle.h"
#include "db/AcDbTextStyleTable.h"

#include <memory>

namespace
{
using Type = TKVRMLeader::AnnotationType;

// Tests how an annotation type and its part lead to a multileader style. The name is worked out
// first; the style is then looked up in the working drawing's dictionary, and if missing it is
// cloned from its base or created with defaults. Styles stay in the fixture's drawing for the
// whole test, so the order of requests within a test decides whether a style is found, cloned or
// new. Sizes are changed on a base to show later where a variant came from.
struct NameCase
{
    int type;
    const wchar_t* library; // null: no part
    const wchar_t* partName;
    const wchar_t* logicalLibrary;
    const wchar_t* expected;
};

class AnnotationStylesTest : public AnnotationDrawingFixture
{
protected:
    // The expectation inside reports a failure but doesn't stop the test, so callers check the id
    // by opening it or comparing it.
    AcDbObjectId StyleOf(int type, const TKVREntity* part = nullptr, double scale = 1.0)
    {
        AcDbObjectId id;
        EXPECT_EQ(TKVRMLeader::GetMLeaderStyle(static_cast<Type>(type), 0.0, scale, part, id), Acad::eOk);
        return id;
    }

    // Opens the style of the name in the working drawing's dictionary for write; null when missing.
    AcDbMLeaderStyle* OpenStyle(const wchar_t* name)
    {
        AcDbDictionary* styles = nullptr;
        if (m_database.getMLeaderStyleDictionary(styles, AcDb::kForRead) != Acad::eOk)
            return nullptr;
        AcDbObject* object = nullptr;
        const Acad::ErrorStatus es = styles->getAt(name, object, AcDb::kForWrite);
        // The dictionary is closed at once, while the style stays open for write. The caller must
        // close it before anything else opens that style.
        styles->close();
        return es == Acad::eOk ? AcDbMLeaderStyle::cast(object) : nullptr;
    }
};

TEST_F(AnnotationStylesTest, StyleNamesFollowTheTypeAndThePartsLibrary)
{
    // Types 18 and -1 show that numbers outside the named types end at the throat style. In the
    // last group the logical library is Piping: type 4 has an Electrical rule, which wins, while
    // type 2 has none and so takes the Piping name.
    const NameCase cases[] = {
        {0, nullptr, L"", L"", L"TKVR Air Device Tag Annotation"},
        {1, L"Anything", L"", L"", L"TKVR Angle Annotation"},
        {13, nullptr, L"", L"", L"TKVR TFBFTUBUTDBD Annotation"},
        {15, nullptr, L"", L"", L"TKVR Pipe Gap Annotation"},
        {18, nullptr, L"", L"", L"TKVR Throat Annotation"},
        {-1, nullptr, L"", L"", L"TKVR Throat Annotation"},
        // Types with library variants need a part whose library one of their rules names.
        {2, nullptr, L"", L"", L""},
        {4, nullptr, L"", L"", L""},
        {9, L"Survey", L"", L"", L""},
        {8, L"Electrical", L"", L"", L""},
        {2, L"Dampers", L"", L"", L"TKVR Cross Section Annotation"},
        {2, L"Structural", L"", L"", L"TKVR Structural Cross Section Annotation"},
        {4, L"GRD", L"", L"", L"TKVR Elevation Annotation"},
        {16, L"Piping", L"", L"", L"TKVR Piping Elevation Annotation"},
        {17, L"Electrical", L"", L"", L"TKVR Electrical Elevation Annotation"},
        {6, L"Round", L"", L"", L"TKVR Parameter Annotation"},
        {6, L"Survey", L"Survey Point", L"", L"TKVR Survey Parameter Annotation"},
        {6, L"Survey", L"Benchmark", L"", L"TKVR Hanger Parameter Annotation"},
        {7, L"Survey", L"Survey Point", L"", L"TKVR Survey ID Annotation"},
        {7, L"Structural", L"", L"", L"TKVR Structural ID Annotation"},
        {8, L"Piping", L"", L"", L"TKVR Piping Item Number Annotation"},
        {9, L"Rectangular", L"", L"", L"TKVR Length Annotation"},
        {9, L"Electrical", L"", L"", L"TKVR Electrical Length Annotation"},
        // An electrical part that counts as piping: the Electrical rule comes first where a row has one.
        {4, L"Electrical", L"", L"Piping", L"TKVR Electrical Elevation Annotation"},
        {6, L"Electrical", L"", L"Piping", L"TKVR Electrical Parameter Annotation"},
        {9, L"Electrical", L"", L"Piping", L"TKVR Electrical Length Annotation"},
        {2, L"Electrical", L"", L"Piping", L"TKVR Piping Cross Section Annotation"},
        {8, L"Electrical", L"", L"Piping", L"TKVR Piping Item Number Annotation"},
    };
    for (const NameCase& c : cases)
    {
        // Stays null when the row has no library, which tests the call without a part.
        std::unique_ptr<TKVREntity> part;
        if (c.library != nullptr)
        {
            part.reset(NewPart(c.library, c.partName));
            part->m_strLogicalLibrary = c.logicalLibrary;
        }
        EXPECT_EQ(TKVRMLeader::GetStandardStyleName(static_cast<Type>(c.type), part.get()),
                  CString(c.expected))
            << "type " << c.type;
    }
}

TEST_F(AnnotationStylesTest, AnEmptyStyleNameIsInvalidInputAndLeavesTheIdAlone)
{
    // Any valid id would do as the marker; being non-null, it shows that the failed call doesn't
    // even reset the id to null.
    const AcDbObjectId marker = m_database.modelSpaceId();
    AcDbObjectId id = marker;
    // The length type has library variants, so without a part it yields an empty name.
    EXPECT_EQ(TKVRMLeader::GetMLeaderStyle(TKVRMLeader::kLength, 1.0, 1.0, nullptr, id), Acad::eInvalidInput);
    EXPECT_EQ(id, marker);
}

TEST_F(AnnotationStylesTest, ANewStyleTakesTheDrawingsUnitsAndTheTypesAttachment)
{
    struct Case
    {
        int type;
        TKVRDrawingSettings::UnitSystem units;
        double size;
        AcDbMLeaderStyle::TextAttachmentType attachment;
    };
    // The default size is 3 inches, which is 3 × 25.4 = 76.2 in a millimetre drawing. The four
    // types have different style names, so each row creates a new style instead of finding an
    // earlier one.
    const Case cases[] = {
        {0, TKVRDrawingSettings::kInches, 3.0, AcDbMLeaderStyle::kAttachmentMiddle},
        {11, TKVRDrawingSettings::kMillimetres, 76.2, AcDbMLeaderStyle::kAttachmentMiddle},
        {17, TKVRDrawingSettings::kInches, 3.0, AcDbMLeaderStyle::kAttachmentBottomOfTopLine},
        {1, TKVRDrawingSettings::kMillimetres, 76.2, AcDbMLeaderStyle::kAttachmentMiddleOfTop},
    };
    std::unique_ptr<TKVREntity> part(NewPart(L"Round"));
    for (const Case& c : cases)
    {
        // The units must be set before the style is requested, because the sizes are fixed when it
        // is created.
        Data().GetDrawingSettings(false)->m_eUnitSystem = c.units;
        const AcDbObjectId id = StyleOf(c.type, part.get(), 2.0);
        AcDbObjectPointer<AcDbMLeaderStyle> style(id, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        for (double value : {style->arrowSize(), style->breakSize(), style->doglegLength(),
                             style->landingGap(), style->textHeight()})
            EXPECT_DOUBLE_EQ(value, c.size) << "type " << c.type;
        // The requested scale is stored beside the sizes and not multiplied into them: they stay
        // at 3.0 or 76.2 with a scale of 2.
        EXPECT_DOUBLE_EQ(style->scale(), 2.0);
        // Colour index 0 is ByBlock.
        EXPECT_EQ(style->leaderLineColor().colorIndex(), 0);
        EXPECT_EQ(style->textAngleType(), AcDbMLeaderStyle::kHorizontalAngle);
        EXPECT_EQ(style->textAttachmentType(AcDbMLeaderStyle::kLeftLeader), c.attachment);
        EXPECT_EQ(style->textAttachmentType(AcDbMLeaderStyle::kRightLeader), c.attachment);
    }
}

TEST_F(AnnotationStylesTest, StylesUseTheAnnotationTextStyleMadeOnce)
{
    const AcDbObjectId first = StyleOf(1);
    const AcDbObjectId second = StyleOf(5);
    AcDbObjectPointer<AcDbMLeaderStyle> a(first, AcDb::kForRead);
    AcDbObjectPointer<AcDbMLeaderStyle> b(second, AcDb::kForRead);
    // Two types with different styles must point to one text style record, not to a copy each.
    ASSERT_EQ(a->textStyleId(), b->textStyleId());
    AcDbObjectPointer<AcDbTextStyleTableRecord> textStyle(a->textStyleId(), AcDb::kForRead);
    ASSERT_EQ(textStyle.openStatus(), Acad::eOk);
    const ACHAR* font = nullptr;
    textStyle->fileName(font);
    EXPECT_STREQ(textStyle->name(), L"TKVR Annotation");
    EXPECT_STREQ(font, L"romans.shx");
    // A text size of 0 means that the record fixes no height, so the height set in each
    // multileader style applies.
    EXPECT_DOUBLE_EQ(textStyle->textSize(), 0.0);
}

TEST_F(AnnotationStylesTest, TheSameStyleIsFoundAgainAndSharedByElevationTypes)
{
    std::unique_ptr<TKVREntity> part(NewPart(L"Round"));
    const AcDbObjectId elevation = StyleOf(TKVRMLeader::kElevation, part.get());
    // Both elevation types resolve to the same name, so the second request finds the first one's
    // style.
    EXPECT_EQ(StyleOf(TKVRMLeader::kPointElevation, part.get()), elevation);
    EXPECT_EQ(StyleOf(TKVRMLeader::kElevation, part.get()), elevation);
    EXPECT_EQ(StyleOf(18), StyleOf(TKVRMLeader::kThroat));
}

TEST_F(AnnotationStylesTest, AMissingVariantIsClonedFromItsBaseOrCreatedFresh)
{
    std::unique_ptr<TKVREntity> piping(NewPart(L"Piping"));
    std::unique_ptr<TKVREntity> round(NewPart(L"Round"));

    // Without the base a fresh style with the default properties is made.
    AcDbObjectPointer<AcDbMLeaderStyle> fresh(StyleOf(TKVRMLeader::kElevation, piping.get()), AcDb::kForRead);
    EXPECT_DOUBLE_EQ(fresh->arrowSize(), 3.0);
    fresh.close();

    // With a changed base, the variant copies it.
    {
        AcDbObjectPointer<AcDbMLeaderStyle> base(StyleOf(TKVRMLeader::kLength, round.get()), AcDb::kForWrite);
        base->setArrowSize(7.5);
        base->setTextHeight(1.25);
    }
    AcDbObjectPointer<AcDbMLeaderStyle> variant(StyleOf(TKVRMLeader::kLength, piping.get()), AcDb::kForRead);
    // The values 7.5 and 1.25 differ from the default of 3.0, so they can only have come from the
    // base.
    EXPECT_DOUBLE_EQ(variant->arrowSize(), 7.5);
    EXPECT_DOUBLE_EQ(variant->textHeight(), 1.25);
    EXPECT_STREQ(variant->getName(), L"TKVR Piping Length Annotation");
}

TEST_F(AnnotationStylesTest, EveryVariantIsClonedFromItsOwnKindsBase)
{
    struct CloneCase
    {
        const wchar_t* variant;
        const wchar_t* base;
    };
    const CloneCase cases[] = {
        {L"TKVR Piping Cross Section Annotation", L"TKVR Cross Section Annotation"},
        {L"TKVR Structural Cross Section Annotation", L"TKVR Cross Section Annotation"},
        {L"TKVR Electrical Elevation Annotation", L"TKVR Elevation Annotation"},
        {L"TKVR Structural Elevation Annotation", L"TKVR Elevation Annotation"},
        {L"TKVR Electrical Parameter Annotation", L"TKVR Parameter Annotation"},
        {L"TKVR Hanger Parameter Annotation", L"TKVR Parameter Annotation"},
        {L"TKVR Survey Parameter Annotation", L"TKVR Parameter Annotation"},
        {L"TKVR Electrical ID Annotation", L"TKVR ID Annotation"},
        {L"TKVR Piping ID Annotation", L"TKVR ID Annotation"},
        {L"TKVR Structural ID Annotation", L"TKVR ID Annotation"},
        {L"TKVR Hanger ID Annotation", L"TKVR ID Annotation"},
        {L"TKVR Survey ID Annotation", L"TKVR ID Annotation"},
        {L"TKVR Piping Item Number Annotation", L"TKVR Item Number Annotation"},
        {L"TKVR Structural Length Annotation", L"TKVR Length Annotation"},
    };
    std::unique_ptr<TKVREntity> round(NewPart(L"Round"));
    // Each round raises the size by one, from 11 for the first variant to 24 for the last. A clone
    // taken from another kind's base would show an older number or the default 3.0.
    double arrow = 10.0;
    for (const CloneCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << CString(c.variant).GetString());
        // The base (of a duct part) gets an arrow size of its own, which the clone must carry.
        for (Type type : {TKVRMLeader::kCrossSection, TKVRMLeader::kElevation, TKVRMLeader::kParameter,
                          TKVRMLeader::kID, TKVRMLeader::kItemNumber, TKVRMLeader::kLength})
            StyleOf(type, round.get());
        arrow += 1.0;
        AcDbMLeaderStyle* base = OpenStyle(c.base);
        ASSERT_NE(base, nullptr);
        base->setArrowSize(arrow);
        // Closed before cloning, as an object open for write can't be opened again for reading.
        base->close();

        AcDbDictionary* styles = nullptr;
        ASSERT_EQ(m_database.getMLeaderStyleDictionary(styles, AcDb::kForRead), Acad::eOk);
        // Calls the clone step directly, without GetMLeaderStyle and its fallback to a fresh
        // style, so a variant that appears was really cloned.
        TKVRMLeader::CloneMLeaderStyle(styles, c.variant);
        styles->close();
        AcDbMLeaderStyle* variant = OpenStyle(c.variant);
        ASSERT_NE(variant, nullptr);
        EXPECT_DOUBLE_EQ(variant->arrowSize(), arrow);
        variant->close();
    }
}

TEST_F(AnnotationStylesTest, CloningIgnoresNamesThatAreNoVariants)
{
    AcDbDictionary* styles = nullptr;
    ASSERT_EQ(m_database.getMLeaderStyleDictionary(styles, AcDb::kForRead), Acad::eOk);
    // The angle type has no library variants, so its name has no base to copy. The third call
    // checks that a null dictionary is tolerated.
    TKVRMLeader::CloneMLeaderStyle(styles, L"TKVR Angle Annotation");
    TKVRMLeader::CloneMLeaderStyle(styles, L"TKVR Piping Length Annotation"); // its base is missing
    TKVRMLeader::CloneMLeaderStyle(nullptr, L"TKVR Piping Length Annotation");
    EXPECT_FALSE(styles->has(L"TKVR Angle Annotation"));
    EXPECT_FALSE(styles->has(L"TKVR Piping Length Annotation"));
    styles->close();
}

TEST_F(AnnotationStylesTest, ActualTextHeightIsTheBaseStylesHeightTimesItsScaleOrTheGivenOne)
{
    // No style yet: the arguments stand.
    EXPECT_DOUBLE_EQ(TKVRMLeader::GetActualTextHeight(TKVRMLeader::kAngle, 2.0, 3.0), 6.0);
    StyleOf(TKVRMLeader::kAngle, nullptr, 4.0);
    // Now the style's own height of 3.0 times its scale 4.0 counts, and both arguments are
    // ignored.
    EXPECT_DOUBLE_EQ(TKVRMLeader::GetActualTextHeight(TKVRMLeader::kAngle, 2.0, 3.0), 12.0);
    AcDbMLeaderStyle* style = OpenStyle(L"TKVR Angle Annotation");
    ASSERT_NE(style, nullptr);
    // An annotative style doesn't use its own scale: the height of 3.0 is multiplied by the given
    // scale 3.0, which makes 9.0.
    style->setAnnotative(true);
    // The style must be closed again before GetActualTextHeight can open it.
    style->close();
    EXPECT_DOUBLE_EQ(TKVRMLeader::GetActualTextHeight(TKVRMLeader::kAngle, 2.0, 3.0), 9.0);
}
} // namespace

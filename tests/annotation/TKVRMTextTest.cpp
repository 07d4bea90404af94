// The part text annotation and the leader that points at it: filing by version, room tags read from files,
// the part's notifications, frames and leaders drawn, grips, snaps; the leader's erase with its text.
#include "AnnotationTestSupport.h"

#include "../support/ScriptedCallbackARX.h"
#include "frame/DwgFilingHelpers.h"
#include "ge/AcGeScale3d.h"
#include "gi/GiDisplayList.h"
#include "gi/GiRecordingDraw.h"

#include <cmath>
#include <memory>

namespace
{
// Checks how a text annotation and its leader behave, from stored fields to what they draw. A test
// builds a text in memory and either records its drawing into a display list, or hands it to the
// fixture's drawing to exercise notifications, erasing and recorded transforms. Text and part are
// linked both ways: the text keeps the part's id, and the part holds the text as a persistent
// reactor. Part changes reach the text through that reactor, so objects are closed again before
// the step that triggers a notification. Expected coordinates follow from one text size, 2.4 by 1.
class TKVRMTextTest : public AnnotationDrawingFixture
{
protected:
    // A one-line text of height 1 ("ABCD": 2.4 wide) at the location, attached by its top left.
    static std::unique_ptr<TKVRMText> MakeText(const AcGePoint3d& location = AcGePoint3d(),
                                               const wchar_t* contents = L"ABCD")
    {
        // The caller owns the text until it passes release() to Append; tests that only draw or
        // file it keep it outside the drawing and let the pointer delete it.
        auto text = std::make_unique<TKVRMText>();
        text->setLocation(location);
        text->setTextHeight(1.0);
        text->setContents(contents);
        return text;
    }

    static GiDisplayList Record(AcDbEntity& entity)
    {
        // The list is declared before the draw that writes into it. Regenerating the entity
        // through the draw fills the list, so a text need not be in a drawing to be recorded.
        GiDisplayList list;
        GiRecordingDraw draw(list);
        draw.regen(&entity);
        return list;
    }

    // A text of the part (made in the drawing when the id is null) that reacts to it; the text's id.
    AcDbObjectId LabelledPart(const wchar_t* equation, int source, AcDbObjectId& partId)
    {
        // partId is both input and output: the first call creates the part and stores its id, and
        // later calls with the same variable attach more texts to that same part.
        if (partId.isNull())
        {
            TKVREntity* part = NewPart(L"Round");
            // This value is what a template resolves against: with D at 12, the equation "D=[D]"
            // becomes "D=12".
            AddParameter(*part, L"Diameter", L"D", L"12");
            partId = Append(part);
        }
        // The contents start as "old", so a test can tell a refreshed text from one left alone.
        std::unique_ptr<TKVRMText> text = MakeText(AcGePoint3d(), L"old");
        text->m_strEquation = equation;
        text->m_iSource = source;
        // This is only the text's half of the link; without the reactor added to the part below,
        // the text would not be told of the part's changes.
        text->m_TKVREntityObjectId = partId;
        const AcDbObjectId id = Append(text.release());
        // The part is open for write only until the function returns, when the pointer's
        // destructor closes it. Callers can then open, change or erase it themselves.
        AcDbObjectPointer<TKVREntity> open(partId, AcDb::kForWrite);
        open->addPersistentReactor(id);
        return id;
    }

    static CString Contents(const AcDbObjectId& id)
    {
        // The characters are copied into the CString while the text is still open, so the result
        // stays valid after the pointer closes it.
        AcDbObjectPointer<TKVRMText> text(id, AcDb::kForRead);
        return CString(text->contentsRTF().kwszPtr());
    }
};

TEST_F(TKVRMTextTest, FieldsSurviveFilingAndOlderVersionsReadTheirOwn)
{
    const AcDbObjectId partId = Append(NewPart(L"Round"));
    std::unique_ptr<TKVRMText> source = MakeText();
    // Each field gets a value unlike the one a plain text starts with where the version 2 check
    // below shows the default, so a field skipped in filing would show up as a mismatch.
    source->m_strEquation = L"[D]";
    source->m_iFrame = TKVRMText::kRectangleFrame;
    source->m_iKind = TKVRMText::kLeaderText;
    source->m_ptLeader = AcGePoint3d(5, 6, 0);
    source->m_iSource = TKVRMText::kDropRiseSource;
    source->m_bFlipped = true;
    source->m_TKVREntityObjectId = partId;
    TKVRMText read;
    ASSERT_EQ(ReadBinary(read, WriteBinary(*source, &m_database), &m_database), Acad::eOk);
    EXPECT_EQ(read.m_strEquation, CString(L"[D]"));
    EXPECT_EQ(read.m_iFrame, TKVRMText::kRectangleFrame);
    EXPECT_EQ(read.m_iKind, TKVRMText::kLeaderText);
    EXPECT_TRUE(read.m_ptLeader.isEqualTo(AcGePoint3d(5, 6, 0)));
    EXPECT_EQ(read.m_iSource, TKVRMText::kDropRiseSource);
    EXPECT_TRUE(read.m_bFlipped);
    EXPECT_EQ(read.m_TKVREntityObjectId, partId);
    ExpectTruncatedReadsFail(*source);

    // Version 2 holds the equation and frame only.
    AcDbBinaryFiler filer(AcDb::kFileFiler, &m_database);
    // The qualified call bypasses the override and writes the host text's data alone. The version
    // number and the two older fields are then added by hand in the order the reader takes them:
    // host data, version, equation, frame.
    ASSERT_EQ(source->AcDbMText::dwgOutFields(&filer), Acad::eOk);
    WriteDwgUInt16(&filer, 2);
    WriteDwgString(&filer, L"old");
    WriteDwgUInt8(&filer, 4);
    TKVRMText version2;
    ASSERT_EQ(ReadBinary(version2, filer.bytes(), &m_database), Acad::eOk);
    EXPECT_EQ(version2.m_iFrame, 4);
    // Fields that version 2 does not hold keep the defaults of a newly made text: plain kind,
    // template source and no part.
    EXPECT_EQ(version2.m_iKind, TKVRMText::kPlainText);
    EXPECT_EQ(version2.m_iSource, TKVRMText::kTemplateSource);
    EXPECT_TRUE(version2.m_TKVREntityObjectId.isNull());
}

TEST_F(TKVRMTextTest, ARoomTagReadFromAFileIsRecordedButNotOneCopied)
{
    // \P is the paragraph break of multiline text, so the contents are three lines: "7", "Store"
    // and "Level 0". The expected room number is the first line alone.
    std::unique_ptr<TKVRMText> source = MakeText(AcGePoint3d(), L"7\\PStore\\PLevel 0");
    source->m_iKind = TKVRMText::kRoomTag;
    ExpectRoomTagRecordedOnlyFromFiles(*source, L"7");
}

TEST_F(TKVRMTextTest, PartChangesRefreshTemplatesAndProductTextsOnlyWithTheProduct)
{
    AcDbObjectId partId;
    // Three texts react to one part and differ only in equation and source, so one change to the
    // part shows how each combination responds.
    const AcDbObjectId templated = LabelledPart(L"D=[D]", TKVRMText::kTemplateSource, partId);
    const AcDbObjectId product = LabelledPart(L"x", TKVRMText::kDropRiseSource, partId);
    const AcDbObjectId silent = LabelledPart(L"", TKVRMText::kTemplateSource, partId);
    {
        // The inner scope matters: the part's reactors are notified of the modification when it
        // closes, so the contents can be checked only after the brace.
        AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForWrite);
        part->SetRawXform(AcGeMatrix3d::rotation(3.14159265358979, AcGeVector3d::kZAxis, AcGePoint3d()),
                          false);
    }
    // The template is evaluated again and gives "D=12". The product text keeps "old", as no
    // callback has been set in this test yet, and the text with an empty equation has nothing to
    // evaluate.
    EXPECT_EQ(Contents(templated), CString(L"D=12"));
    EXPECT_EQ(Contents(product), CString(L"old"));
    EXPECT_EQ(Contents(silent), CString(L"old"));
    AcDbObjectPointer<TKVRMText> text(product, AcDb::kForRead);
    // The half turn about Z reached the product text even though its contents stayed: the flipped
    // flag is now set.
    EXPECT_TRUE(text->m_bFlipped);
    // The text must be closed before the part is touched, since a text still open for read could
    // not be opened for write by its own reaction.
    text.close();

    ScriptedCallbackARX callback;
    TKVREntity::SetCallbackARX(&callback);
    // All three texts are notified, yet the callback is asked once: only the text with the product
    // source requests its wording there.
    Touch(partId);
    EXPECT_EQ(callback.Calls("GetDropRiseAnnotationText"), 1);
}

TEST_F(TKVRMTextTest, ErasingThePartErasesTheTextAndTheTextsEraseLeavesThePart)
{
    AcDbObjectId partId;
    const AcDbObjectId first = LabelledPart(L"", 0, partId);
    // Erasing a text must also take it off the part's reactor list, or the part would go on
    // notifying an erased object.
    Erase(first);
    {
        AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForRead);
        EXPECT_FALSE(part->hasPersistentReactor(first));
    }
    // The third argument allows an erased object to be opened. The erased text still holds the
    // part's id, so only the part's side of the link was removed.
    AcDbObjectPointer<TKVRMText> erasedText(first, AcDb::kForRead, true);
    EXPECT_EQ(erasedText->m_TKVREntityObjectId, partId);
    erasedText.close();

    // The part survived the first erase, so it can carry a second text; this time the erase goes
    // the other way, from part to text.
    const AcDbObjectId second = LabelledPart(L"", 0, partId);
    Erase(partId);
    EXPECT_TRUE(second.isErased());
}

TEST_F(TKVRMTextTest, ALeaderRunsToTheFrameWithAnArrowheadOnlyWhenThereIsRoom)
{
    struct Case
    {
        int frame;
        AcGePoint3d leaderPoint;
        std::size_t plines;
        std::size_t vertices;
    };
    // Text 2.4 wide, 1 high, centred at its location (top left attachment): circle radius 2.4.
    const Case cases[] = {
        {TKVRMText::kCircleFrame, AcGePoint3d(10, 0, 0), 1, 3},
        {TKVRMText::kCircleFrame, AcGePoint3d(1, 0, 0), 0, 0},   // inside the circle
        {TKVRMText::kCircleFrame, AcGePoint3d(3.0, 0, 0), 1, 2}, // 0.6 from the circle: no arrowhead
        {TKVRMText::kEllipseFrame, AcGePoint3d(10, 0, 0), 1, 3},
        {TKVRMText::kRectangleFrame, AcGePoint3d(0, 10, 0), 1, 3},
        {TKVRMText::kCutCornerBoxFrame, AcGePoint3d(10, 0, 0), 0, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<TKVRMText> text = MakeText();
        text->m_iFrame = c.frame;
        text->m_iKind = TKVRMText::kLeaderText;
        text->m_ptLeader = c.leaderPoint;
        const GiDisplayList plinesList = Record(*text);
        const auto plines = plinesList.ofType(GiPrimitive::kPline);
        ASSERT_EQ(plines.size(), c.plines) << "frame " << c.frame;
        // The cases without a leader have no polyline, so plines[0] may be read only when one is
        // expected.
        if (c.plines > 0)
        {
            EXPECT_EQ(plines[0]->points.size(), c.vertices) << "frame " << c.frame;
            EXPECT_TRUE(plines[0]->points.front().isEqualTo(c.leaderPoint));
        }
        // Drawing must leave the stored leader point as it was; only the recorded polyline is cut
        // at the frame.
        EXPECT_TRUE(text->m_ptLeader.isEqualTo(c.leaderPoint));
    }
    std::unique_ptr<TKVRMText> hit = MakeText();
    hit->m_iFrame = TKVRMText::kCircleFrame;
    hit->m_iKind = TKVRMText::kLeaderText;
    hit->m_ptLeader = AcGePoint3d(10, 0, 0);
    const GiDisplayList plinesList = Record(*hit);
    const auto plines = plinesList.ofType(GiPrimitive::kPline);
    // The line starts at the leader point and ends where it meets the circle: from (10, 0, 0)
    // towards the centre at the origin, that is (2.4, 0, 0).
    EXPECT_TRUE(plines[0]->points.back().isEqualTo(AcGePoint3d(2.4, 0, 0)));
}

TEST_F(TKVRMTextTest, TheCentreDependsOnTheAttachment)
{
    std::unique_ptr<TKVRMText> text = MakeText(AcGePoint3d(1, 1, 0));
    // With the top left attachment the centre is the location itself. Middle left adds half the
    // width, 1 + 1.2 = 2.2, and bottom centre adds half the height, 1 + 0.5 = 1.5.
    EXPECT_TRUE(text->GetAnnotationCenter().isEqualTo(AcGePoint3d(1, 1, 0)));
    text->setAttachment(AcDbMText::kMiddleLeft);
    EXPECT_TRUE(text->GetAnnotationCenter().isEqualTo(AcGePoint3d(2.2, 1, 0)));
    text->setAttachment(AcDbMText::kBottomCenter);
    EXPECT_TRUE(text->GetAnnotationCenter().isEqualTo(AcGePoint3d(1, 1.5, 0)));
}

TEST_F(TKVRMTextTest, CentreAndFrameStayInTheTextsOwnPlane)
{
    // A text standing in a front plane, one in a side plane and one turned over.
    for (const AcGeVector3d& normal : {AcGeVector3d(0, -1, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, -1)})
    {
        SCOPED_TRACE(testing::Message() << normal.x << " " << normal.y << " " << normal.z);
        std::unique_ptr<TKVRMText> text = MakeText(AcGePoint3d(1, 1, 1));
        ASSERT_EQ(text->setNormal(normal), Acad::eOk);
        text->setAttachment(AcDbMText::kBottomCenter);
        // Attached by its bottom centre, the text's centre is the middle of its own box.
        AcGePoint3dArray box;
        text->getBoundingPoints(box);
        // Points 0 and 3 are opposite corners of the box, so halfway between them is its middle
        // whichever way the text faces.
        EXPECT_TRUE(text->GetAnnotationCenter().isEqualTo(box[0] + (box[3] - box[0]) / 2.0));

        text->m_iFrame = TKVRMText::kRectangleFrame;
        const GiDisplayList list = Record(*text);
        const auto outlines = list.ofType(GiPrimitive::kPolyline);
        ASSERT_EQ(outlines.size(), 1u) << list.describe();
        // The offset from the location, projected on the normal, is the corner's distance from the
        // text's plane; zero means the frame was not drawn in some other plane.
        for (const AcGePoint3d& corner : outlines[0]->points)
            EXPECT_NEAR((corner - text->location()).dotProduct(normal), 0.0, 1e-9);
    }
}

TEST_F(TKVRMTextTest, UpDownMarksOfProductTextsAndTheirExceptions)
{
    struct Case
    {
        int source;
        int frame;
        const wchar_t* contents;
        bool drawn;
    };
    // A mark needs a non-template source, no frame and wording that calls for one: "UP" and "DN 2"
    // get it, while "TF 3" and "BF" do not, even with the source and frame that let "DN 2"
    // through.
    const Case cases[] = {{2, 0, L"UP", true},  {1, 0, L"DN 2", true},  {0, 0, L"UP", false},
                          {2, 1, L"UP", false}, {1, 0, L"TF 3", false}, {1, 0, L"BF", false}};
    for (const Case& c : cases)
    {
        std::unique_ptr<TKVRMText> text = MakeText(AcGePoint3d(), c.contents);
        text->m_iSource = c.source;
        text->m_iFrame = c.frame;
        EXPECT_EQ(Record(*text).ofType(GiPrimitive::kPline).size(), c.drawn ? 1u : 0u) << c.contents;
    }
}

// A text turned out of the XY plane (about X, about Y, turned over, about a point off the origin) draws its
// leaders and up/down marks as the level text draws them, turned with it: in the text's own plane, a leader
// of a front-plane text as long as the level one, a rectangle frame's leader also on a side plane.
TEST_F(TKVRMTextTest, LeadersAndMarksTurnWithTheText)
{
    const struct
    {
        const char* name;
        AcGeMatrix3d turn;
    } turns[] = {
        {"30 degrees about X",
         AcGeMatrix3d::rotation(M_PI / 6.0, AcGeVector3d::kXAxis, AcGePoint3d(2, -1, 3))},
        {"front plane", AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis)},
        {"turned over", AcGeMatrix3d::rotation(M_PI, AcGeVector3d::kXAxis, AcGePoint3d(0, 4, 0))},
        {"60 degrees about Y", AcGeMatrix3d::rotation(M_PI / 3.0, AcGeVector3d::kYAxis)},
        {"side plane", AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kYAxis, AcGePoint3d(1, 1, 1))},
        {"front plane turned about Z", AcGeMatrix3d::rotation(M_PI / 4.0, AcGeVector3d::kZAxis) *
                                           AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis)},
    };
    const struct
    {
        const char* name;
        int frame;
        AcGePoint3d leaderPoint; // a leader text's, else an up/down mark
        bool flipped;
    } texts[] = {
        {"circle", TKVRMText::kCircleFrame, AcGePoint3d(10, 0, 0), false},
        {"ellipse", TKVRMText::kEllipseFrame, AcGePoint3d(10, 1, 0), false},
        {"rectangle", TKVRMText::kRectangleFrame, AcGePoint3d(1, 10, 0), false},
        {"up/down mark", TKVRMText::kNoFrame, AcGePoint3d(), false},
        {"flipped up/down mark", TKVRMText::kNoFrame, AcGePoint3d(), true},
    };
    // Builds a fresh text for each use, because transformBy changes the text it is called on and
    // every turn must start from the level one.
    const auto make = [](const auto& c)
    {
        std::unique_ptr<TKVRMText> text =
            MakeText(AcGePoint3d(0, 0, 0), c.frame == TKVRMText::kNoFrame ? L"UP 3" : L"ABCD");
        // A rotation within the plane keeps the text's own direction off the world X axis, so code
        // that mixes up the two gives different points.
        text->setRotation(0.3);
        text->m_iFrame = c.frame;
        if (c.frame == TKVRMText::kNoFrame)
            text->m_iSource = TKVRMText::kDropRiseSource;
        else
            text->m_iKind = TKVRMText::kLeaderText;
        text->m_ptLeader = c.leaderPoint;
        text->m_bFlipped = c.flipped;
        return text;
    };
    for (const auto& c : texts)
    {
        // The level drawing is the reference for all turns of this text, so it is recorded once,
        // before the inner loop.
        const GiDisplayList levelList = Record(*make(c));
        const auto level = levelList.ofType(GiPrimitive::kPline);
        ASSERT_EQ(level.size(), 1u) << c.name;
        for (const auto& t : turns)
        {
            std::unique_ptr<TKVRMText> text = make(c);
            ASSERT_EQ(text->transformBy(t.turn), Acad::eOk);
            const GiDisplayList turnedList = Record(*text);
            const auto turned = turnedList.ofType(GiPrimitive::kPline);
            ASSERT_EQ(turned.size(), 1u) << c.name << ", " << t.name;
            ASSERT_EQ(turned[0]->points.size(), level[0]->points.size()) << c.name << ", " << t.name;
            // Points are compared in world coordinates and in order. For the front plane, the
            // ellipse's leader point (10, 1, 0) has to arrive at (10, 0, 1).
            for (std::size_t i = 0; i < turned[0]->points.size(); ++i)
                EXPECT_TRUE(turned[0]->worldPoint(i).isEqualTo(t.turn * level[0]->worldPoint(i)))
                    << c.name << ", " << t.name << ", vertex " << i;
        }
    }
}

TEST_F(TKVRMTextTest, TheLeaderGripMovesTheLeaderPointWithinTheTextsPlane)
{
    std::unique_ptr<TKVRMText> text = MakeText(AcGePoint3d(0, 0, 2));
    text->m_iKind = TKVRMText::kLeaderText;
    text->m_ptLeader = AcGePoint3d(5, 0, 2);
    AcGePoint3dArray grips;
    AcDbIntArray modes;
    AcDbIntArray ids;
    text->getGripPoints(grips, modes, ids);
    // The leader point comes first and the host text's grips follow, so an index given to this
    // text is one higher than the host's own.
    ASSERT_EQ(grips.length(), 2);
    EXPECT_TRUE(grips[0].isEqualTo(text->m_ptLeader));
    AcDbIntArray leaderGrip;
    leaderGrip.append(0);
    EXPECT_EQ(text->moveGripPointsAt(leaderGrip, AcGeVector3d(1, 1, 3)), Acad::eOk);
    // The part of the offset along the normal is dropped: (5, 0, 2) moved by (1, 1, 3) gives (6,
    // 1, 2), and Z stays at 2.
    EXPECT_TRUE(text->m_ptLeader.isEqualTo(AcGePoint3d(6, 1, 2)));
    // Grip 1 is the host text's own grip 0, its location: it moves, the leader point stays.
    AcDbIntArray textGrip;
    textGrip.append(1);
    EXPECT_EQ(text->moveGripPointsAt(textGrip, AcGeVector3d(1, 0, 0)), Acad::eOk);
    EXPECT_TRUE(text->location().isEqualTo(AcGePoint3d(1, 0, 2)));
    EXPECT_TRUE(text->m_ptLeader.isEqualTo(AcGePoint3d(6, 1, 2)));
    // Both at once; an index beyond the host text's grips is refused by the host text.
    AcDbIntArray both;
    both.append(0);
    both.append(1);
    // Each grip is moved once by the same offset. The location goes from (1, 0, 2) to (1, 2, 2)
    // and the leader point from (6, 1, 2) to (6, 3, 2).
    EXPECT_EQ(text->moveGripPointsAt(both, AcGeVector3d(0, 2, 0)), Acad::eOk);
    EXPECT_TRUE(text->location().isEqualTo(AcGePoint3d(1, 2, 2)));
    EXPECT_TRUE(text->m_ptLeader.isEqualTo(AcGePoint3d(6, 3, 2)));
    AcDbIntArray beyond;
    beyond.append(2);
    // Index 2 becomes 1 for the host text, which has only grip 0 here, and its error is returned
    // to the caller.
    EXPECT_EQ(text->moveGripPointsAt(beyond, AcGeVector3d(1, 0, 0)), Acad::eInvalidIndex);

    AcGePoint3dArray snaps;
    text->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d::kIdentity, snaps,
                         ids);
    // Only the first two snaps are fixed, the leader point and then the text's centre; the host
    // text may add more after them.
    ASSERT_GE(snaps.length(), 2);
    EXPECT_TRUE(snaps[0].isEqualTo(text->m_ptLeader));
    EXPECT_TRUE(snaps[1].isEqualTo(text->GetAnnotationCenter()));
}

TEST_F(TKVRMTextTest, TransformsMoveTheLeaderPointAndRecordTheFirstOne)
{
    std::unique_ptr<TKVRMText> source = MakeText();
    source->m_iKind = TKVRMText::kLeaderText;
    source->m_ptLeader = AcGePoint3d(5, 0, 0);
    const AcDbObjectId id = Append(source.release());
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(0, 3, 0));
    AcDbObjectPointer<TKVRMText> text(id, AcDb::kForWrite);
    text->transformBy(move);
    EXPECT_TRUE(text->m_ptLeader.isEqualTo(AcGePoint3d(5, 3, 0)));
    // The transform is recorded in the drawing's data as well as applied to the text, which is
    // what the undo below relies on.
    EXPECT_TRUE(Data().GetLastAnnotationTransform().isEqualTo(move));
    text->UndoLastTransform();
    EXPECT_TRUE(text->m_ptLeader.isEqualTo(AcGePoint3d(5, 0, 0)));
}

// A transform the host text refuses (a non-uniform scale) moves neither the text nor its leader point and
// is not recorded: a later undo of the last transform has nothing to undo.
TEST_F(TKVRMTextTest, ARefusedTransformChangesAndRecordsNothing)
{
    std::unique_ptr<TKVRMText> source = MakeText(AcGePoint3d(1, 1, 0));
    source->m_iKind = TKVRMText::kLeaderText;
    source->m_ptLeader = AcGePoint3d(5, 0, 0);
    const AcDbObjectId id = Append(source.release());
    AcDbObjectPointer<TKVRMText> text(id, AcDb::kForWrite);
    const AcGeMatrix3d stretch = AcGeMatrix3d::scaling(AcGeScale3d(2, 1, 1));
    // Had the stretch been applied to the leader point before the host text refused it, the point
    // would be at (10, 0, 0), apart from a text still at (1, 1, 0).
    EXPECT_EQ(text->transformBy(stretch), Acad::eNotApplicable);
    EXPECT_TRUE(text->m_ptLeader.isEqualTo(AcGePoint3d(5, 0, 0)));
    EXPECT_TRUE(text->location().isEqualTo(AcGePoint3d(1, 1, 0)));
    // The recorded transform is still the identity, so the undo succeeds and moves nothing.
    EXPECT_TRUE(Data().GetLastAnnotationTransform().isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_EQ(text->UndoLastTransform(), Acad::eOk);
    EXPECT_TRUE(text->m_ptLeader.isEqualTo(AcGePoint3d(5, 0, 0)));
    // The next transform the text takes is the one recorded.
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(0, 3, 0));
    EXPECT_EQ(text->transformBy(move), Acad::eOk);
    EXPECT_TRUE(Data().GetLastAnnotationTransform().isEqualTo(move));
}

// --- the leader -------------------------------------------------------------------------------------------

TEST_F(TKVRMTextTest, ALeaderIsErasedWithItsTextOnly)
{
    // Makes a two-point leader and registers it as a persistent reactor of the target. Opening the
    // target as a plain AcDbObject lets the same lambda serve a text and a part, and it is closed
    // before returning so that it can be erased.
    const auto leaderOf = [&](const AcDbObjectId& target)
    {
        auto* leader = new TKVRLeader();
        leader->appendVertex(AcGePoint3d(0, 0, 0));
        leader->appendVertex(AcGePoint3d(5, 5, 0));
        const AcDbObjectId id = Append(leader);
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(object, target, AcDb::kForWrite), Acad::eOk);
        object->addPersistentReactor(id);
        object->close();
        return id;
    };
    const AcDbObjectId textId = Append(MakeText().release());
    const AcDbObjectId withText = leaderOf(textId);
    const AcDbObjectId partId = Append(NewPart(L"Round"));
    const AcDbObjectId withPart = leaderOf(partId);
    // Both leaders are set up alike and both are told of an erase. Only the class of the erased
    // object differs, and the leader goes along for a text but stays for a part.
    Erase(textId, true);
    EXPECT_TRUE(withText.isErased());
    Erase(partId, true);
    EXPECT_FALSE(withPart.isErased());
}

TEST_F(TKVRMTextTest, ALeaderFilesItsOwnVersionAfterTheHostData)
{
    TKVRLeader source;
    source.appendVertex(AcGePoint3d(1, 2, 0));
    source.appendVertex(AcGePoint3d(3, 4, 0));
    TKVRLeader read;
    ASSERT_EQ(ReadBinary(read, WriteBinary(source, &m_database), &m_database), Acad::eOk);
    // Getting both vertices back shows that the host leader's data and the version after it are
    // read in the order they were written.
    EXPECT_EQ(read.numVertices(), 2);
    EXPECT_TRUE(read.vertexAt(1).isEqualTo(AcGePoint3d(3, 4, 0)));
    ExpectTruncatedReadsFail(source);
}
} // namespace

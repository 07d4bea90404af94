// The part multileader: building (placement, plane, sizes), text refresh from the part, the part and view
// notifications, erase, the recorded annotation transform, and filing (round trips, older versions, cuts).
#include "AnnotationTestSupport.h"

#include "../support/ScriptedCallbackARX.h"
#include "frame/DwgFilingHelpers.h"
#include "ge/AcGeScale3d.h"
#include "gi/GiDisplayList.h"
#include "gi/GiRecordingDraw.h"

#include <memory>

namespace
{
using Type = TKVRMLeader::AnnotationType;

// The product stand-in: fixed annotation texts and an append into the working drawing's model space.
class AnnotationCallback : public ScriptedCallbackARX
{
public:
    // Each override returns a fixed text whatever part or index it is given, and leaves its
    // reference arguments untouched. The three texts differ, so the text found on a leader shows
    // which hook supplied it.
    CString GetElevationAnnotationText(const TKVREntity*, int, bool&, int) override { return L"EL 10'"; }
    CString GetEndCapAnnotationText() override { return L"CAP"; }
    CString GetDropRiseAnnotationText(const TKVREntity*, int, CString&, int) override { return L"DROP"; }
};

// Owns a leader for as long as it stays outside a drawing. Before a leader goes to Append the
// pointer must give it up with release(), because the database then owns the object and a second
// delete would follow.
struct LeaderDeleter
{
    void operator()(TKVRMLeader* leader) const { delete leader; }
};
using LeaderPtr = std::unique_ptr<TKVRMLeader, LeaderDeleter>;

// Tests of pure geometry use a loose leader from Create. Tests of notifications use LabelledPart,
// which puts both the part and the leader into the drawing, since reactors work through object
// ids.
class TKVRMLeaderTest : public AnnotationDrawingFixture
{
protected:
    // The leader comes back outside any drawing, with no part, normal or direction. The type is a
    // plain int so that tests can also pass types by number, such as 1, and the cast happens here
    // once.
    static LeaderPtr Create(int type, const wchar_t* contents, const AcGePoint3d& textPoint,
                            AcDbMText::AttachmentPoint attachment = AcDbMText::kTopCenter,
                            const AcGePoint3d* arrow = nullptr, bool fixedSize = false,
                            bool doglegOffset = false, double textHeight = 1.0, double scale = 1.0)
    {
        return LeaderPtr(TKVRMLeader::CreateMLeader(static_cast<Type>(type), L"", L"", contents, textPoint,
                                                    0.0, textHeight, scale, attachment, arrow, nullptr,
                                                    nullptr, false, fixedSize, 4, doglegOffset, nullptr));
    }

    // The tests rely on the corner order of getBoundingPoints: 0 and 1 are the ends of the top
    // edge, and 0 and 3 lie on a diagonal.
    static AcGePoint3dArray Corners(const TKVRMLeader& leader)
    {
        // mtext() hands out a copy that the caller must delete, hence the unique_ptr. Changes to
        // that copy reach the leader only through setMText.
        std::unique_ptr<AcDbMText> text(leader.mtext());
        AcGePoint3dArray corners;
        text->getBoundingPoints(corners);
        return corners;
    }

    // A part in the drawing with a labelled multileader that reacts to it; the leader's id.
    AcDbObjectId LabelledPart(int type, const wchar_t* equation, AcDbObjectId& partId)
    {
        // The Diameter (symbol D) feeds equations such as [D], and the Material is what a leader
        // copies from its part. The text starts as "old", so a test can tell a refreshed leader
        // from an untouched one.
        TKVREntity* part = NewPart(L"Round");
        AddParameter(*part, L"Diameter", L"D", L"12.500", Parameter::kLength);
        AddParameter(*part, L"Material", L"M", L"Galvanised");
        partId = Append(part);
        auto* leader = TKVRMLeader::CreateMLeader(static_cast<Type>(type), L"", equation, L"old",
                                                  AcGePoint3d(), 0.0, 1.0, 1.0, AcDbMText::kTopCenter,
                                                  nullptr, nullptr, nullptr, false, false, 4, false, nullptr);
        // The link has two halves: the leader keeps the part's id, and the part keeps the leader
        // as a persistent reactor. The second half needs the leader's id, so the leader must be
        // appended first.
        leader->SetTKVREntityObjId(partId);
        const AcDbObjectId id = Append(leader);
        // The part is open for write only until the function returns, so the caller can open,
        // touch or erase it straight away.
        AcDbObjectPointer<TKVREntity> open(partId, AcDb::kForWrite);
        open->addPersistentReactor(id);
        return id;
    }

    // Opens the leader afresh by id for each reading, so it must not be open for write at that
    // moment. The characters are copied into the CString before the text copy is deleted.
    static CString Contents(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVRMLeader> leader(id, AcDb::kForRead);
        std::unique_ptr<AcDbMText> text(leader->mtext());
        return CString(text->contentsRTF().kwszPtr());
    }
};

TEST_F(TKVRMLeaderTest, TheAttachmentPointLiesOnTheTextPoint)
{
    const AcGePoint3d point(10.0, 5.0, 0.0);
    const AcGePoint3d arrow(0.0, 0.0, 0.0);
    LeaderPtr centred = Create(1, L"ABCD", point, AcDbMText::kMiddleCenter, &arrow);
    const AcGePoint3dArray c = Corners(*centred);
    // Half the diagonal from corner 0 to corner 3 is the middle of the box, which kMiddleCenter
    // must put on (10, 5, 0).
    EXPECT_TRUE((c[0] + (c[3] - c[0]) / 2.0).isEqualTo(point));
    // Attachment value 12 must place the text just as kTopCenter does, with the text point halving
    // the top edge between corners 0 and 1.
    for (auto attachment : {AcDbMText::kTopCenter, static_cast<AcDbMText::AttachmentPoint>(12)})
    {
        LeaderPtr top = Create(1, L"ABCD", point, attachment, &arrow);
        const AcGePoint3dArray t = Corners(*top);
        EXPECT_TRUE((t[0] + (t[1] - t[0]) / 2.0).isEqualTo(point));
    }
}

TEST_F(TKVRMLeaderTest, WithoutAnArrowTheLeaderIsInvisibleAtTheTextPointAndTheDoglegGoesToMinusX)
{
    const AcGePoint3d point(4.0, 3.0, 0.0);
    LeaderPtr plain = Create(1, L"ABCD", point);
    AcGePoint3d vertex;
    ASSERT_EQ(plain->getFirstVertex(0, vertex), Acad::eOk);
    EXPECT_TRUE(vertex.isEqualTo(point));
    // Starts with a different type than the expected one, so the check fails if leaderLineType
    // leaves the variable unset.
    AcDbMLeaderStyle::LeaderType type = AcDbMLeaderStyle::kStraightLeader;
    plain->leaderLineType(0, type);
    EXPECT_EQ(type, AcDbMLeaderStyle::kInVisibleLeader);

    // Type 1 has no landing gap of its own: the move is the style's dogleg length (3) alone.
    LeaderPtr offset = Create(1, L"ABCD", point, AcDbMText::kTopCenter, nullptr, false, true);
    // Compared with the plain leader's own location rather than a fixed point, so the check
    // measures the dogleg move alone: 3 units towards minus X, with Y and Z unchanged.
    EXPECT_TRUE(offset->textLocation().isEqualTo(plain->textLocation() + AcGeVector3d(-3.0, 0.0, 0.0)));
}

TEST_F(TKVRMLeaderTest, FixedSizeGivesTextDoglegGapAndArrowTheScaledHeightAndScaleOne)
{
    const AcGePoint3d arrow(0.0, 0.0, 0.0);
    // Text height 2.5 and scale 4.0 give 2.5 * 4.0 = 10 for all four sizes. The leader's own scale
    // must then be 1, otherwise the factor 4 would count a second time.
    LeaderPtr leader =
        Create(1, L"A", AcGePoint3d(5, 5, 0), AcDbMText::kTopCenter, &arrow, true, false, 2.5, 4.0);
    std::unique_ptr<AcDbMText> text(leader->mtext());
    EXPECT_DOUBLE_EQ(text->textHeight(), 10.0);
    EXPECT_DOUBLE_EQ(leader->doglegLength(), 10.0);
    EXPECT_DOUBLE_EQ(leader->landingGap(), 10.0);
    EXPECT_DOUBLE_EQ(leader->arrowSize(), 10.0);
    EXPECT_DOUBLE_EQ(leader->scale(), 1.0);
}

TEST_F(TKVRMLeaderTest, ElevationTextsWithParagraphsGetExactLineSpacing)
{
    // This part never enters the drawing, so the test owns it. It is declared before the loop and
    // outlives both leaders built from it.
    std::unique_ptr<TKVREntity> part(NewPart(L"Round"));
    // Both types get the same text with one \P paragraph break, so the type alone decides: 16 must
    // give exact spacing, while 9 must keep kAtLeast.
    for (int type : {16, 9})
    {
        LeaderPtr leader(TKVRMLeader::CreateMLeader(
            static_cast<Type>(type), L"", L"", L"TOP\\PBOT", AcGePoint3d(), 0.0, 1.0, 1.0,
            AcDbMText::kTopCenter, nullptr, nullptr, nullptr, false, false, 4, false, part.get()));
        std::unique_ptr<AcDbMText> text(leader->mtext());
        EXPECT_EQ(text->lineSpacingStyle(), type == 16 ? AcDb::kExactly : AcDb::kAtLeast);
    }
}

TEST_F(TKVRMLeaderTest, TheTextIsBuiltInThePlaneOfNormalAndDirection)
{
    // The arrow and the text point share X = 1 and Z = 3, so they lie in one plane across the Z
    // normal, 10 units apart along the Y direction.
    const AcGePoint3d arrow(1.0, 2.0, 3.0);
    const AcGeVector3d normal(0.0, 0.0, 1.0);
    const AcGeVector3d direction(0.0, 1.0, 0.0);
    LeaderPtr leader(TKVRMLeader::CreateMLeader(TKVRMLeader::kAngle, L"", L"", L"AB", AcGePoint3d(1, 12, 3),
                                                0.0, 1.0, 1.0, AcDbMText::kTopCenter, &arrow, &normal,
                                                &direction, false, false, 4, false, nullptr));
    std::unique_ptr<AcDbMText> text(leader->mtext());
    // Without the direction argument the text would run along X. Both the text point and the arrow
    // point must come through the change of plane unaltered.
    EXPECT_TRUE(text->direction().isEqualTo(direction));
    EXPECT_TRUE(text->location().isEqualTo(AcGePoint3d(1, 12, 3)));
    AcGePoint3d first;
    leader->getFirstVertex(0, first);
    EXPECT_TRUE(first.isEqualTo(arrow));
}

// A direction with a part along the normal is laid into the plane; a zero direction or one along the
// normal gives no plane: nothing is built and the answer is eInvalidInput (the part form gives the null id).
TEST_F(TKVRMLeaderTest, TheDirectionIsLaidIntoThePlaneOrRefused)
{
    const AcGePoint3d arrow(1.0, 2.0, 3.0);
    const AcGeVector3d normal(0.0, 1.0, 1.0);
    // Only the direction and the status vary between calls, so any difference in outcome comes
    // from the direction.
    const auto create = [&](const AcGeVector3d& direction, Acad::ErrorStatus& status)
    {
        return LeaderPtr(TKVRMLeader::CreateMLeader(
            TKVRMLeader::kAngle, L"", L"", L"AB", AcGePoint3d(1, 12, 3), 0.0, 1.0, 1.0, AcDbMText::kTopCenter,
            &arrow, &normal, &direction, false, false, 4, false, nullptr, &status));
    };
    // Starts as an error, so the eOk below proves that a successful call writes the status.
    Acad::ErrorStatus status = Acad::eInvalidInput;
    // (1, 1, 0) loses its part along the normal: (1, 0.5, -0.5) within the plane.
    LeaderPtr tilted = create(AcGeVector3d(1, 1, 0), status);
    ASSERT_NE(tilted, nullptr);
    EXPECT_EQ(status, Acad::eOk);
    std::unique_ptr<AcDbMText> text(tilted->mtext());
    // Worked through: (1, 1, 0) dot (0, 1, 1) is 1 and the normal's squared length is 2, so half
    // the normal is taken off, leaving (1, 0.5, -0.5). The text stores a direction of length one,
    // hence normal().
    EXPECT_TRUE(text->direction().isEqualTo(AcGeVector3d(1, 0.5, -0.5).normal()));
    EXPECT_TRUE(text->normal().isCodirectionalTo(normal.normal()));
    AcGePoint3d first;
    tilted->getFirstVertex(0, first);
    EXPECT_TRUE(first.isEqualTo(arrow));

    // The zero vector, twice the normal and the reversed normal: in each case nothing is left once
    // the part along the normal is removed.
    for (const AcGeVector3d& refused :
         {AcGeVector3d(0, 0, 0), AcGeVector3d(0, 2, 2), AcGeVector3d(0, -1, -1)})
    {
        // Reset to eOk before each call, so an error left over from the previous direction cannot
        // satisfy the check.
        status = Acad::eOk;
        EXPECT_EQ(create(refused, status), nullptr);
        EXPECT_EQ(status, Acad::eInvalidInput);
    }
    // Without a status the refusal is the null annotation alone; the part form answers the null id.
    const AcGeVector3d along(0, 0, 1);
    const AcGeVector3d up(0, 0, 1);
    EXPECT_EQ(TKVRMLeader::CreateMLeader(TKVRMLeader::kAngle, L"", L"", L"AB", AcGePoint3d(), 0.0, 1.0, 1.0,
                                         AcDbMText::kTopCenter, nullptr, &up, &along, false, false, 4, false,
                                         nullptr),
              nullptr);
    // The part form also answers the null id when there is no product. A working callback and a
    // real part are supplied here, so the null id can only come from the refused direction.
    AnnotationCallback callback;
    callback.m_addPart = [&](AcDbEntity* entity) { return Append(entity); };
    TKVREntity::SetCallbackARX(&callback);
    const AcDbObjectId partId = Append(NewPart(L"Round"));
    AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForRead);
    EXPECT_TRUE(TKVRMLeader::CreateMLeader(part.object(), TKVRMLeader::kAngle, L"Key", L"", L"X",
                                           AcGePoint3d(), 0.0, 1.0, 1.0, AcDbMText::kTopCenter, nullptr, &up,
                                           &along, false, false, 4)
                    .isNull());
}

TEST_F(TKVRMLeaderTest, PartChangesRefreshTheTextByType)
{
    AnnotationCallback callback;
    TKVREntity::SetCallbackARX(&callback);
    // One row is one part and one leader: the leader's type and equation, the part's Diameter
    // value and parameter type, and the text expected after a change.
    struct Case
    {
        int type;
        const wchar_t* equation;
        const wchar_t* diameter;
        int parameterType;
        const wchar_t* expected;
    };
    // The first four rows show number handling: a length loses zeros after the decimal point, and
    // the point too if nothing follows (12.000 gives 12), but 1200 keeps its zeros and a kNumber1
    // value stays as written. In the last three rows the callback supplies the text. Their
    // equation "x" only has to be non-empty, since an empty one stops the refresh.
    const Case cases[] = {
        {6, L"[D]", L"12.500", Parameter::kLength, L"12.5"},
        {6, L"[D]", L"12.000", Parameter::kLength, L"12"},
        {6, L"[D]", L"1200", Parameter::kLength, L"1200"},
        {6, L"[D]", L"12.500", Parameter::kNumber1, L"12.500"},
        {5, L"x", L"1", 0, L"CAP"},
        {16, L"x", L"1", 0, L"EL 10'"},
        {3, L"x", L"1", 0, L"DROP"},
    };
    for (const Case& c : cases)
    {
        // Each row gets its own part and leader, so no parameter or reactor carries over from the
        // row before.
        TKVREntity* part = NewPart(L"Round");
        AddParameter(*part, L"Diameter", L"D", c.diameter, c.parameterType);
        const AcDbObjectId partId = Append(part);
        auto* leader = TKVRMLeader::CreateMLeader(static_cast<Type>(c.type), L"", c.equation, L"old",
                                                  AcGePoint3d(), 0.0, 1.0, 1.0, AcDbMText::kTopCenter,
                                                  nullptr, nullptr, nullptr, false, false, 4, false, nullptr);
        const AcDbObjectId id = Append(leader);
        {
            // Here the leader is only registered as a reactor and is not given the part's id. The
            // inner scope closes the part before Touch needs it.
            AcDbObjectPointer<TKVREntity> open(partId, AcDb::kForWrite);
            open->addPersistentReactor(id);
        }
        Touch(partId);
        EXPECT_EQ(Contents(id), CString(c.expected)) << "type " << c.type << " " << c.diameter;
    }
}

TEST_F(TKVRMLeaderTest, UnitSymbolsAreRemovedFromLengthsWhenTheSettingsSaySo)
{
    AnnotationCallback callback;
    TKVREntity::SetCallbackARX(&callback);
    AcDbObjectId partId;
    // The equation holds no parameter reference, so its text passes through as it is and only the
    // unit handling can change it.
    const AcDbObjectId id = LabelledPart(TKVRMLeader::kLength, L"12\" 5mm comma", partId);
    Touch(partId);
    EXPECT_EQ(Contents(id), CString(L"12\" 5mm comma"));
    // SetAtGrow extends the array if entry 0 does not exist yet. The same equation is refreshed
    // before and after this line, so the setting alone explains the difference.
    Data().GetDrawingSettings(false)->m_saAnnotationStyles.SetAtGrow(0, L"No");
    Touch(partId);
    // The removal works on characters, not on words or units: the inch mark and every "mm" go, so
    // 5mm becomes 5 and even "comma" becomes "coa".
    EXPECT_EQ(Contents(id), CString(L"12 5 coa"));
}

TEST_F(TKVRMLeaderTest, WithoutTheProductOrAnEquationTheTextStays)
{
    AcDbObjectId partId;
    // No callback is registered for this half, so the equation [D] cannot be worked out although
    // the part has a Diameter.
    const AcDbObjectId id = LabelledPart(TKVRMLeader::kAngle, L"[D]", partId);
    Touch(partId);
    EXPECT_EQ(Contents(id), CString(L"old"));
    // The material and flip are still taken from the part.
    AcDbObjectPointer<TKVRMLeader> leader(id, AcDb::kForRead);
    EXPECT_EQ(leader->GetTKVREntityMaterialID(), CString(L"Galvanised"));
    leader.close();

    AnnotationCallback callback;
    TKVREntity::SetCallbackARX(&callback);
    // Now the product is there but the equation is empty. partId is overwritten with the id of a
    // second part, so the Touch below reaches the new leader's part and not the first one.
    const AcDbObjectId silent = LabelledPart(TKVRMLeader::kEndCap, L"", partId);
    Touch(partId);
    EXPECT_EQ(Contents(silent), CString(L"old"));
}

TEST_F(TKVRMLeaderTest, ErasingThePartOrTheViewErasesTheAnnotationAndItsEraseDetachesIt)
{
    AcDbObjectId partId;
    const AcDbObjectId byPart = LabelledPart(TKVRMLeader::kAngle, L"", partId);
    Erase(partId, false); // an un-erase notice changes nothing
    EXPECT_FALSE(byPart.isErased());
    Erase(partId);
    EXPECT_TRUE(byPart.isErased());

    const AcDbObjectId viewId = Append(new TKVRHLRView());
    // This leader hangs on a part and a view, and only the view is erased, so its erasure can only
    // come from the view.
    const AcDbObjectId balloon = LabelledPart(TKVRMLeader::kSpool, L"", partId);
    {
        AcDbObjectPointer<TKVRMLeader> leader(balloon, AcDb::kForWrite);
        leader->SetTKVRHLRViewObjId(viewId);
        // LabelledPart registers the leader with the part alone. The view must list it as a
        // reactor as well, or the leader would hear nothing of the view's erasure.
        AcDbObjectPointer<TKVRHLRView> view(viewId, AcDb::kForWrite);
        view->addPersistentReactor(balloon);
    }
    Erase(viewId);
    EXPECT_TRUE(balloon.isErased());

    // The opposite direction: the leader goes and the part stays, so the part must no longer list
    // the erased leader among its reactors.
    const AcDbObjectId own = LabelledPart(TKVRMLeader::kAngle, L"", partId);
    Erase(own);
    AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForRead);
    EXPECT_FALSE(part->hasPersistentReactor(own));
    // The third argument allows an erased object to be opened; without it the open would fail and
    // the cleared part id could not be read.
    AcDbObjectPointer<TKVRMLeader> leader(own, AcDb::kForRead, true);
    EXPECT_TRUE(leader->GetTKVREntityObjId().isNull());
}

TEST_F(TKVRMLeaderTest, TheFirstTransformIsRecordedAndUndone)
{
    const AcDbObjectId id = Append(Create(1, L"AB", AcGePoint3d(1, 1, 0)).release());
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0));
    {
        AcDbObjectPointer<TKVRMLeader> leader(id, AcDb::kForWrite);
        const AcGePoint3d before = leader->textLocation();
        leader->transformBy(move);
        // A second move along another axis shows which one is recorded. The offsets run (5, 0, 0),
        // then (5, 7, 0), and the undo takes back only the first move, leaving (0, 7, 0).
        leader->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 7, 0)));
        EXPECT_TRUE(Data().GetLastAnnotationTransform().isEqualTo(move));
        leader->UndoLastTransform();
        EXPECT_TRUE(leader->textLocation().isEqualTo(before + AcGeVector3d(0, 7, 0)));
    }
    // A leader outside a drawing records nothing.
    Data().SetLastAnnotationTransform(AcGeMatrix3d::kIdentity);
    LeaderPtr loose = Create(1, L"AB", AcGePoint3d());
    loose->transformBy(move);
    EXPECT_TRUE(Data().GetLastAnnotationTransform().isEqualTo(AcGeMatrix3d::kIdentity));
}

// A non-uniform scale is refused by the host multileader: nothing moves and nothing is recorded, so the
// following move is the transform a later undo takes back.
TEST_F(TKVRMLeaderTest, ARefusedTransformIsNotRecorded)
{
    const AcDbObjectId id = Append(Create(1, L"AB", AcGePoint3d(1, 1, 0)).release());
    AcDbObjectPointer<TKVRMLeader> leader(id, AcDb::kForWrite);
    const AcGePoint3d before = leader->textLocation();
    // The status has to reach the caller, because a refused transform leaves no other trace on the
    // leader.
    EXPECT_EQ(leader->transformBy(AcGeMatrix3d::scaling(AcGeScale3d(1, 3, 1))), Acad::eNotApplicable);
    EXPECT_TRUE(leader->textLocation().isEqualTo(before));
    // Only the first transform is kept, so a recorded scale would occupy the slot. The move below
    // would then go unrecorded and the undo would take back something that never happened.
    EXPECT_TRUE(Data().GetLastAnnotationTransform().isEqualTo(AcGeMatrix3d::kIdentity));
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0));
    EXPECT_EQ(leader->transformBy(move), Acad::eOk);
    EXPECT_TRUE(Data().GetLastAnnotationTransform().isEqualTo(move));
    leader->UndoLastTransform();
    EXPECT_TRUE(leader->textLocation().isEqualTo(before));
}

TEST_F(TKVRMLeaderTest, SecondFormNeedsThePartAndTheProduct)
{
    TKVREntity* part = NewPart(L"Round");
    AddParameter(*part, L"Material", L"M", L"Steel");
    const AcDbObjectId partId = Append(part);
    AcDbObjectPointer<TKVREntity> open(partId, AcDb::kForRead);
    // The part is the only thing that varies, so the calls below differ just in the part given,
    // how it is open, and whether a callback is registered.
    const auto create = [&](TKVREntity* target)
    {
        return TKVRMLeader::CreateMLeader(target, TKVRMLeader::kAngle, L"Key", L"", L"X", AcGePoint3d(), 0.0,
                                          1.0, 1.0, AcDbMText::kTopCenter, nullptr, nullptr, nullptr, false,
                                          false, 4);
    };
    EXPECT_TRUE(create(nullptr).isNull());
    EXPECT_TRUE(create(open.object()).isNull()); // no product: nothing appended, nothing leaked

    AnnotationCallback callback;
    // The second form appends through this hook and returns the resulting id, so the hook has to
    // put the leader into the test's drawing.
    callback.m_addPart = [&](AcDbEntity* entity) { return Append(entity); };
    TKVREntity::SetCallbackARX(&callback);
    const AcDbObjectId id = create(open.object());
    ASSERT_FALSE(id.isNull());
    // The second form makes by itself the links that LabelledPart sets by hand: reactor, part id
    // and material. The part is open only for read here, and the reactor must still be added.
    EXPECT_TRUE(open->hasPersistentReactor(id));
    // The read open has to end here, since an object open for read elsewhere cannot be opened for
    // write further down.
    open.close();
    AcDbObjectPointer<TKVRMLeader> leader(id, AcDb::kForRead);
    EXPECT_EQ(leader->GetTKVREntityObjId(), partId);
    EXPECT_EQ(leader->GetTKVREntityMaterialID(), CString(L"Steel"));
    EXPECT_FALSE(leader->mleaderStyle().isNull());
    leader.close();

    // A part its caller holds open for write is left open for write.
    AcDbObjectPointer<TKVREntity> writing(partId, AcDb::kForWrite);
    ASSERT_FALSE(create(writing.object()).isNull());
    EXPECT_TRUE(writing->isWriteEnabled());
}

// --- filing -----------------------------------------------------------------------------------------------

TEST_F(TKVRMLeaderTest, EveryFieldSurvivesADrawingSaveAndRead)
{
    const AcDbObjectId partId = Append(NewPart(L"Round"));
    const AcDbObjectId viewId = Append(new TKVRHLRView());
    LeaderPtr leader = Create(TKVRMLeader::kSpool, L"S1", AcGePoint3d(3, 4, 0));
    leader->SetTKVREntityObjId(partId);
    leader->SetTKVRHLRViewObjId(viewId);
    // Each field gets a value of its own, so two strings swapped between writing and reading would
    // show up.
    leader->SetEquation(L"[Spool]");
    leader->SetLayerKey(L"SpoolBalloon");
    leader->SetPrecisionIndex(6);
    leader->SetTKVREntityMaterialID(L"Copper");
    // Works out the text frame before the centre is noted, so the value compared after the read is
    // the one that belongs to the current text.
    leader->CalculateMTextCoordSys();
    const AcGePoint3d center = leader->GetMTextCenter();
    const AcDbObjectId id = Append(leader.release());

    const std::string path = ::testing::TempDir() + "annotation-mleader.dwgdb";
    const std::wstring file(path.begin(), path.end());
    ASSERT_EQ(m_database.saveAs(file.c_str()), Acad::eOk);
    // Built without default contents and without a document, as a database must be to be filled by
    // readDwgFile.
    AcDbDatabase reread(false, true);
    ASSERT_EQ(reread.readDwgFile(file.c_str()), Acad::eOk);
    AcDbObjectId readId;
    // Object ids hold only within one database and handles survive the file, so the leader is
    // looked up by its handle and the part and view are compared by theirs.
    ASSERT_EQ(reread.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<TKVRMLeader> read(readId, AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    EXPECT_EQ(read->GetAnnotationType(), TKVRMLeader::kSpool);
    EXPECT_EQ(read->GetTKVREntityObjId().handle(), partId.handle());
    EXPECT_EQ(read->GetTKVRHLRViewObjId().handle(), viewId.handle());
    EXPECT_EQ(read->GetEquation(), CString(L"[Spool]"));
    EXPECT_EQ(read->GetLayerKey(), CString(L"SpoolBalloon"));
    EXPECT_EQ(read->GetPrecisionIndex(), 6);
    EXPECT_EQ(read->GetTKVREntityMaterialID(), CString(L"Copper"));
    EXPECT_TRUE(read->GetMTextCenter().isEqualTo(center));
    // The leader must be closed before its database goes. The data manager is then told by hand
    // that reread is ending, while the database still exists.
    read.close();
    DocDataManager::Instance()->databaseToBeDestroyed(&reread);
}

// What an annotation files never depends on what was drawn or measured before: a new one, one drawn, one
// moved and drawn file the frame of their text as it is (the frame kept for draws is refreshed by them).
TEST_F(TKVRMLeaderTest, TheFiledFrameIsTheTextsWhateverWasDrawnBefore)
{
    for (const int type : {TKVRMLeader::kSpool, TKVRMLeader::kItemNumber, TKVRMLeader::kRoomTag})
    {
        LeaderPtr leader = Create(type, L"12", AcGePoint3d(3, 4, 0));
        // Written before any draw, this is the reference. Whole records are compared byte for
        // byte, so any filed value that a draw changes is caught, not just the frame.
        const std::vector<std::uint8_t> fresh = WriteBinary(*leader, &m_database);
        GiDisplayList list;
        GiRecordingDraw(list).regen(leader.get());
        EXPECT_EQ(WriteBinary(*leader, &m_database), fresh) << "type " << type << ", drawn";

        leader->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, -2, 0)));
        // Taken after the move but before the next draw, when a frame kept from the earlier draw
        // would still describe the old place.
        const std::vector<std::uint8_t> moved = WriteBinary(*leader, &m_database);
        GiRecordingDraw(list).regen(leader.get());
        EXPECT_EQ(WriteBinary(*leader, &m_database), moved) << "type " << type << ", moved and drawn";
    }
}

TEST_F(TKVRMLeaderTest, ARoomTagReadFromAFileIsRecordedButNotOneCopied)
{
    // The contents hold three paragraphs separated by \P, and the value expected in the record,
    // 101, is the first of them.
    LeaderPtr source = Create(TKVRMLeader::kRoomTag, L"101\\PLab\\PLevel 1", AcGePoint3d());
    ExpectRoomTagRecordedOnlyFromFiles(*source, L"101");
}

TEST_F(TKVRMLeaderTest, AVersionFiveRecordTakesItsRotationFromItsText)
{
    // A drop/rise mark whose text was inserted half a turn round: with that rotation as the inserted one, the
    // mark's tip lies ahead along the text's own direction.
    LeaderPtr source = Create(TKVRMLeader::kTopBottom, L"UP", AcGePoint3d());
    std::unique_ptr<AcDbMText> text(source->mtext());
    text->setRotation(3.14159265358979);
    // The rotation was set on a copy of the text, so it has to be put back for the base class
    // fields to file it.
    source->setMText(text.get());
    AcDbBinaryFiler filer(AcDb::kFileFiler, &m_database);
    // The qualified call writes the base class fields alone. The leader's own fields follow by
    // hand, and each write must keep its type and place, because the reader takes them purely by
    // order.
    ASSERT_EQ(source->AcDbMLeader::dwgOutFields(&filer), Acad::eOk);
    WriteDwgUInt16(&filer, 5);
    WriteDwgSoftPointerId(&filer, AcDbObjectId::kNull);
    WriteDwgString(&filer, L"eq");
    WriteDwgUInt8(&filer, TKVRMLeader::kTopBottom);
    WriteDwgBool(&filer, false);
    WriteDwgSoftPointerId(&filer, AcDbObjectId::kNull);
    WriteDwgPoint3d(&filer, AcGePoint3d(1, 2, 3));
    for (int i = 0; i < 3; ++i)
        WriteDwgVector3d(&filer, AcGeVector3d::kXAxis);
    // Read back as the precision index. The two strings after it end the record, and the second
    // comes back as the material.
    WriteDwgInt32(&filer, 2);
    WriteDwgString(&filer, L"Key");
    WriteDwgString(&filer, L"Steel");
    TKVRMLeader read;
    ASSERT_EQ(ReadBinary(read, filer.bytes(), &m_database), Acad::eOk);
    EXPECT_EQ(read.GetEquation(), CString(L"eq"));
    EXPECT_EQ(read.GetTKVREntityMaterialID(), CString(L"Steel"));
    EXPECT_EQ(read.GetPrecisionIndex(), 2);
    GiDisplayList drawn;
    GiRecordingDraw(drawn).regen(&read);
    const auto marks = drawn.ofType(GiPrimitive::kPline);
    // Exactly one polyline must be drawn, and the test stops here otherwise, because the next line
    // reads the first entry.
    ASSERT_EQ(marks.size(), 1u);
    // After half a turn the text runs towards minus X, so a positive product means the mark's
    // first point lies on the minus X side of the text centre.
    EXPECT_GT((marks[0]->points.front() - read.GetMTextCenter()).dotProduct(text->direction()), 0.0);

    // A newer version than the class's own stops the read.
    AcDbBinaryFiler newer(AcDb::kFileFiler, &m_database);
    source->AcDbMLeader::dwgOutFields(&newer);
    // Nothing is written after version 8, so the reader has to stop at the number itself and
    // return the status for a newer version.
    WriteDwgUInt16(&newer, 8);
    TKVRMLeader refused;
    EXPECT_EQ(ReadBinary(refused, newer.bytes(), &m_database), kNewerVersionStatus);
}

TEST_F(TKVRMLeaderTest, TruncatedRecordsGiveAnErrorStatus)
{
    // The text has two paragraphs and the layer key is not empty, so the record holds string data
    // in which a cut can fall.
    LeaderPtr source = Create(TKVRMLeader::kRoomTag, L"1\\P2", AcGePoint3d(1, 2, 0));
    source->SetLayerKey(L"Key");
    ExpectTruncatedReadsFail(*source);
}
} // namespace

// The module's objects under the host's undo: an undone edit brings a part back whole, an undone erase of a
// text brings back its leader without the leader erasing itself again, and what the objects refuse to change
// while they are being undone (part mutators, annotation links, part IDs). The settings file nothing but the
// host's own data for undo. The text's grips are moved through the host's fallback from the grip-data form.
#include "annotation/AnnotationTestSupport.h"
#include "connectivity/Connector.h"
#include "db/AcDbDictionary.h"
#include "db/DbGripEdit.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// Runs the call on each object it watches when that object tells its modification while being undone.
class WhileUndoing : public AcDbObjectReactor
{
public:
    explicit WhileUndoing(std::function<void(AcDbObject&)> call) : m_call(std::move(call)) {}
    void modified(const AcDbObject* obj) override
    {
        if (!obj->isUndoing())
            return;
        ++calls;
        m_call(*const_cast<AcDbObject*>(obj));
    }
    int calls = 0;

private:
    std::function<void(AcDbObject&)> m_call;
};

class ModuleUndo : public AnnotationDrawingFixture
{
protected:
    // Runs the calls as one command: one undo group.
    template <class Fn> void Command(Fn fn)
    {
        m_database.beginUndoGroup();
        fn();
        m_database.endUndoGroup();
    }
    void Watch(const AcDbObjectId& id, WhileUndoing& reactor)
    {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
        object->addReactor(&reactor);
        object->close();
    }
    static void Unwatch(const AcDbObjectId& id, WhileUndoing& reactor)
    {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead, true), Acad::eOk);
        object->removeReactor(&reactor);
        object->close();
    }
    static std::vector<AcDbObjectId> Reactors(const AcDbObjectId& id)
    {
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead, true), Acad::eOk);
        std::vector<AcDbObjectId> ids = object->persistentReactorIds();
        object->close();
        return ids;
    }
    static Connector* NewConnector(const wchar_t* name)
    {
        auto* connector = new Connector();
        connector->m_strName = name;
        connector->m_strType = L"Round";
        return connector;
    }
    // What an undo must bring back of a part: its parameters, transform and connectors.
    static std::string PartState(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        std::string state;
        for (const Parameter* parameter : part->Parameters())
            state += CStringToUtf8(parameter->m_sName) + "=" + CStringToUtf8(parameter->m_sValue) + " ";
        const AcGeMatrix3d xform = part->RawXform();
        for (int row = 0; row < 3; ++row)
            state += std::to_string(xform(row, 3)) + " ";
        for (const Connector* connector : part->Connectors())
            state += CStringToUtf8(connector->m_strName) + " ";
        return state;
    }
    static std::string CStringToUtf8(const CString& text)
    {
        std::string out;
        for (const wchar_t c : std::wstring(text.GetString()))
            out += static_cast<char>(c);
        return out;
    }
    AcDbObjectId AppendLeader()
    {
        auto* leader = new TKVRLeader();
        leader->appendVertex(AcGePoint3d(0, 0, 0));
        leader->appendVertex(AcGePoint3d(5, 5, 0));
        return Append(leader);
    }
    AcDbObjectId AppendPart()
    {
        TKVREntity* part = NewPart(L"Round");
        AddParameter(*part, L"Diameter", L"D", L"12");
        part->AddConnector(NewConnector(L"1"));
        part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)), false);
        return Append(part);
    }
};
} // namespace

// The part comes back to its parameters, transform and connectors; the mutators and the transform its
// reactors call while it is being undone change nothing (AddParameter and RemoveParameterNamed still answer
// true, and a part without an item number is not given one).
TEST_F(ModuleUndo, AnUndonePartEditRestoresThePartAndItsMutatorsHoldStill)
{
    const AcDbObjectId id = AppendPart();
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        AddParameter(*part, L"Item Number", L"IN", L"");
    }
    const std::string before = PartState(id);
    Command(
        [&]
        {
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
            part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(50, 0, 0)), false);
            AddParameter(*part, L"Length", L"L", L"30");
            part->GetParameterNamed(L"Diameter")->m_sValue = L"20";
            part->AddConnector(NewConnector(L"2"));
        });
    ASSERT_NE(PartState(id), before);

    std::vector<bool> answers;
    WhileUndoing mutate(
        [&](AcDbObject& object)
        {
            auto& part = static_cast<TKVREntity&>(object);
            part.SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 99)), false);
            answers.push_back(part.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 7, 0))) ==
                              Acad::eOk);
            answers.push_back(
                part.AddParameter(L"Width", L"W", L"5", 0, L"", L"", false, false, false, false, L""));
            answers.push_back(part.RemoveParameterNamed(L"Diameter"));
            part.GetItemNumber();
        });
    Watch(id, mutate);
    ASSERT_EQ(m_database.undo(), Acad::eOk);
    Unwatch(id, mutate);
    EXPECT_EQ(mutate.calls, 1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(PartState(id), before);
}

// Erasing the text erases its leader (and unlinks the text from its part); one undo brings all of it back:
// the leader hears its text come back while the text is undoing and stays.
TEST_F(ModuleUndo, AnUndoneTextEraseBringsBackItsLeaderWithoutASecondErase)
{
    const AcDbObjectId partId = AppendPart();
    auto* text = new TKVRMText();
    text->setContents(L"D12");
    text->m_TKVREntityObjectId = partId;
    const AcDbObjectId textId = Append(text);
    const AcDbObjectId leaderId = AppendLeader();
    {
        AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForWrite);
        part->addPersistentReactor(textId);
        AcDbObjectPointer<TKVRMText> open(textId, AcDb::kForWrite);
        open->addPersistentReactor(leaderId);
    }

    Command([&] { Erase(textId); });
    ASSERT_TRUE(textId.isErased());
    ASSERT_TRUE(leaderId.isErased());
    ASSERT_TRUE(Reactors(partId).empty());

    ASSERT_EQ(m_database.undo(), Acad::eOk);
    EXPECT_FALSE(textId.isErased());
    EXPECT_FALSE(leaderId.isErased());
    EXPECT_EQ(Reactors(partId), std::vector<AcDbObjectId>{textId});
    EXPECT_EQ(Reactors(textId), std::vector<AcDbObjectId>{leaderId});
}

// A text added in a command and given an existing leader goes with the command's undo; the leader hears the
// undo erase its text and stays.
TEST_F(ModuleUndo, AnUndoneTextAppendLeavesAnEarlierLeader)
{
    const AcDbObjectId leaderId = AppendLeader();
    AcDbObjectId textId;
    Command(
        [&]
        {
            auto* text = new TKVRMText();
            text->addPersistentReactor(leaderId);
            textId = Append(text);
        });
    ASSERT_EQ(m_database.undo(), Acad::eOk);
    EXPECT_TRUE(textId.isErased());
    EXPECT_FALSE(leaderId.isErased());
}

// An annotation added in a command goes with its undo, and its part forgets it.
TEST_F(ModuleUndo, AnUndoneAppendErasesTheAnnotation)
{
    const AcDbObjectId partId = AppendPart();
    AcDbObjectId textId;
    Command(
        [&]
        {
            auto* text = new TKVRMText();
            text->m_TKVREntityObjectId = partId;
            textId = Append(text);
            AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForWrite);
            part->addPersistentReactor(textId);
        });
    ASSERT_EQ(m_database.undo(), Acad::eOk);
    EXPECT_TRUE(textId.isErased());
    EXPECT_TRUE(Reactors(partId).empty());
}

// The annotations' links to their part and spool view, the text's leader grip and the spool view's place do
// not move while they are being undone.
TEST_F(ModuleUndo, LinksGripsAndTransformsHoldStillWhileUndoing)
{
    const AcDbObjectId partId = AppendPart();
    const AcDbObjectId otherId = AppendPart();
    auto* text = new TKVRMText();
    text->m_TKVREntityObjectId = partId;
    text->m_iKind = TKVRMText::kLeaderText;
    text->m_ptLeader = AcGePoint3d(5, 0, 0);
    const AcDbObjectId textId = Append(text);
    auto* multileader = new TKVRMLeader();
    multileader->SetTKVREntityObjId(partId);
    const AcDbObjectId leaderId = Append(multileader);
    const AcDbObjectId viewId = Append(new TKVRHLRView());
    AcGePoint3d viewCenter;
    {
        AcDbObjectPointer<TKVRHLRView> view(viewId, AcDb::kForRead);
        viewCenter = view->centerPoint();
    }
    Command(
        [&]
        {
            Touch(textId);
            Touch(leaderId);
            Touch(viewId);
        });

    WhileUndoing relink(
        [&](AcDbObject& object)
        {
            if (auto* annotation = TKVRMText::cast(&object))
            {
                annotation->SetTKVREntityObjectId(otherId);
                AcDbIntArray leaderGrip;
                leaderGrip.append(0);
                EXPECT_EQ(annotation->moveGripPointsAt(leaderGrip, AcGeVector3d(1, 1, 0)), Acad::eOk);
            }
            if (auto* annotation = TKVRMLeader::cast(&object))
            {
                annotation->SetTKVREntityObjId(otherId);
                annotation->SetTKVRHLRViewObjId(otherId);
            }
            if (auto* view = TKVRHLRView::cast(&object))
            {
                AcDbIntArray grip;
                grip.append(0);
                EXPECT_EQ(view->moveGripPointsAt(grip, AcGeVector3d(1, 1, 0)), Acad::eOk);
                EXPECT_EQ(view->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 3, 0))), Acad::eOk);
            }
        });
    Watch(textId, relink);
    Watch(leaderId, relink);
    Watch(viewId, relink);
    ASSERT_EQ(m_database.undo(), Acad::eOk);
    Unwatch(textId, relink);
    Unwatch(leaderId, relink);
    Unwatch(viewId, relink);
    EXPECT_EQ(relink.calls, 3);
    {
        AcDbObjectPointer<TKVRHLRView> view(viewId, AcDb::kForRead);
        EXPECT_TRUE(view->centerPoint().isEqualTo(viewCenter));
    }
    AcDbObjectPointer<TKVRMText> readText(textId, AcDb::kForRead);
    EXPECT_EQ(readText->GetTKVREntityObjectId(), partId);
    EXPECT_TRUE(readText->m_ptLeader.isEqualTo(AcGePoint3d(5, 0, 0)));
    AcDbObjectPointer<TKVRMLeader> readLeader(leaderId, AcDb::kForRead);
    EXPECT_EQ(readLeader->GetTKVREntityObjId(), partId);
    EXPECT_TRUE(readLeader->GetTKVRHLRViewObjId().isNull());
}

// The settings file only the host object's data for undo: an undo brings back their reactors but leaves every
// setting as it is; while they are being undone they hand out no part ID.
TEST_F(ModuleUndo, SettingsUndoOnlyTheirHostDataAndHandOutNoIdWhileUndoing)
{
    AcDbObjectId settingsId;
    {
        AcDbObjectPointer<AcDbDictionary> named(m_database.namedObjectsDictionaryId(), AcDb::kForWrite);
        auto* settings = new TKVRDrawingSettings();
        ASSERT_EQ(named->setAt(L"TKVRDRAWINGSETTINGS", settings, settingsId), Acad::eOk);
        settings->close();
    }
    const AcDbObjectId partId = AppendPart();
    Command(
        [&]
        {
            AcDbObjectPointer<TKVRDrawingSettings> settings(settingsId, AcDb::kForWrite);
            settings->m_dSnapDistance = 3.0;
            settings->addPersistentReactor(partId);
        });

    std::vector<Adesk::UInt32> ids;
    WhileUndoing take([&](AcDbObject& object)
                      { ids.push_back(static_cast<TKVRDrawingSettings&>(object).TakeNextID(partId)); });
    Watch(settingsId, take);
    ASSERT_EQ(m_database.undo(), Acad::eOk);
    Unwatch(settingsId, take);
    EXPECT_EQ(ids, std::vector<Adesk::UInt32>{0});
    EXPECT_TRUE(Reactors(settingsId).empty());
    AcDbObjectPointer<TKVRDrawingSettings> settings(settingsId, AcDb::kForRead);
    EXPECT_EQ(settings->m_dSnapDistance, 3.0);
}

// The text does not offer the grip-data form, so the host's grip edit moves its leader point by index.
TEST_F(ModuleUndo, TheTextsGripsAreMovedThroughTheFallback)
{
    auto* text = new TKVRMText();
    text->setTextHeight(1.0);
    text->setContents(L"ABCD");
    text->m_iKind = TKVRMText::kLeaderText;
    text->m_ptLeader = AcGePoint3d(5, 0, 0);
    const AcDbObjectId id = Append(text);
    AcDbObjectPointer<TKVRMText> open(id, AcDb::kForWrite);
    AcDbGripDataPtrArray grips;
    EXPECT_EQ(open->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
    EXPECT_TRUE(grips.isEmpty());
    EXPECT_EQ(open->moveGripPointsAt(AcDbVoidPtrArray(), AcGeVector3d(1, 0, 0), 0), Acad::eNotImplementedYet);

    int count = 0;
    DbGripEdit::Form form = DbGripEdit::Form::kGripData;
    EXPECT_EQ(DbGripEdit::MoveGrip(*open.object(), 0, AcGeVector3d(1, 1, 0), count, form), Acad::eOk);
    EXPECT_EQ(form, DbGripEdit::Form::kPoints);
    EXPECT_GT(count, 1);
    EXPECT_TRUE(open->m_ptLeader.isEqualTo(AcGePoint3d(6, 1, 0)));
}

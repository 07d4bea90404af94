// A drawing holding each annotation saved and read back: the three classes and their own fields return, and
// room tags read from the file are known to the read drawing's run-time data.
#include "AnnotationTestSupport.h"

#include <memory>
#include <string>

namespace
{
// Checks that annotations survive a trip through a drawing file. Objects are built in the
// fixture's working drawing, saved, and read into a second database, where each is found again by
// its handle. The references between them and the room numbers gathered during the read are then
// compared.
class AnnotationDrawingFileTest : public AnnotationDrawingFixture
{
protected:
    void TearDown() override
    {
        // The run-time data of the read drawing is dropped while m_read still exists; the fixture
        // does this only for its own database.
        DocDataManager::Instance()->databaseToBeDestroyed(&m_read);
        AnnotationDrawingFixture::TearDown();
    }

    // Saves the working drawing and reads it into m_read.
    void SaveAndRead()
    {
        const std::string path = ::testing::TempDir() + "annotations.dwgdb";
        const std::wstring file(path.begin(), path.end());
        ASSERT_EQ(m_database.saveAs(file.c_str()), Acad::eOk);
        ASSERT_EQ(m_read.readDwgFile(file.c_str()), Acad::eOk);
    }

    AcDbObjectId InRead(const AcDbObjectId& id)
    {
        // Object ids belong to one database, but handles are stored in the file, so the handle
        // leads to the counterpart. The false argument keeps a missing handle from being created.
        AcDbObjectId found;
        EXPECT_EQ(m_read.getAcDbObjectId(found, false, id.handle()), Acad::eOk);
        return found;
    }

    // Built without default contents, as readDwgFile needs an empty database to fill.
    AcDbDatabase m_read{false, true};
};

TEST_F(AnnotationDrawingFileTest, EachAnnotationComesBackFromTheFile)
{
    // The part is appended first, since the tag and the text need its id to refer to.
    const AcDbObjectId partId = Append(NewPart(L"Round"));
    auto* tag = TKVRMLeader::CreateMLeader(
        TKVRMLeader::kRoomTag, L"RoomTag", L"{Room}", L"12\\PLab\\PLevel 3", AcGePoint3d(4, 5, 0), 0.0, 1.0,
        1.0, AcDbMText::kMiddleCenter, nullptr, nullptr, nullptr, false, false, 4, false, nullptr);
    tag->SetTKVREntityObjId(partId);
    const AcDbObjectId tagId = Append(tag);

    auto* text = new TKVRMText();
    text->setContents(L"22\\PStore\\PLevel 1");
    text->m_strEquation = L"[D]";
    text->m_iFrame = TKVRMText::kRoundedBoxFrame;
    text->m_iKind = TKVRMText::kRoomTag;
    text->m_TKVREntityObjectId = partId;
    const AcDbObjectId textId = Append(text);

    auto* leader = new TKVRLeader();
    leader->appendVertex(AcGePoint3d(0, 0, 0));
    leader->appendVertex(AcGePoint3d(2, 3, 0));
    const AcDbObjectId leaderId = Append(leader);

    SaveAndRead();

    AcDbObjectPointer<TKVRMLeader> readTag(InRead(tagId), AcDb::kForRead);
    ASSERT_EQ(readTag.openStatus(), Acad::eOk);
    EXPECT_EQ(readTag->GetAnnotationType(), TKVRMLeader::kRoomTag);
    EXPECT_EQ(readTag->GetEquation(), CString(L"{Room}"));
    EXPECT_EQ(readTag->GetLayerKey(), CString(L"RoomTag"));
    // The stored reference must have been translated to the part in the read drawing, hence the
    // comparison with InRead(partId) and not with partId.
    EXPECT_EQ(readTag->GetTKVREntityObjId(), InRead(partId));
    // mtext() hands out a copy that the caller must delete.
    std::unique_ptr<AcDbMText> tagText(readTag->mtext());
    ASSERT_NE(tagText, nullptr);
    EXPECT_STREQ(tagText->contentsRTF().kwszPtr(), L"12\\PLab\\PLevel 3");

    AcDbObjectPointer<TKVRMText> readText(InRead(textId), AcDb::kForRead);
    ASSERT_EQ(readText.openStatus(), Acad::eOk);
    EXPECT_EQ(readText->m_strEquation, CString(L"[D]"));
    EXPECT_EQ(readText->m_iFrame, TKVRMText::kRoundedBoxFrame);
    EXPECT_EQ(readText->m_TKVREntityObjectId, InRead(partId));

    AcDbObjectPointer<TKVRLeader> readLeader(InRead(leaderId), AcDb::kForRead);
    ASSERT_EQ(readLeader.openStatus(), Acad::eOk);
    EXPECT_TRUE(readLeader->lastVertex().isEqualTo(AcGePoint3d(2, 3, 0)));

    // Both room tags were recorded while the file was read.
    const DocData& data = *DocData::GetDocData(&m_read);
    // The tag gives 12 and the text 22, each from the first line of its contents; the plain leader
    // adds nothing. The joined string also fixes the order, as the reverse would give 2212.
    ASSERT_EQ(data.RoomNumbers().length(), 2);
    EXPECT_EQ(data.RoomNumbers()[0].m_strRoomNumber + data.RoomNumbers()[1].m_strRoomNumber,
              CString(L"1222"));
}
} // namespace

// A working drawing for annotation tests with the annotation, part and spool view classes registered, parts
// of a given library with parameters, and binary filing of single objects.
#pragma once

#include "annotation/TKVRLeader.h"
#include "annotation/TKVRMLeader.h"
#include "annotation/TKVRMText.h"
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "document/DocData.h"
#include "formula/Parameter.h"
#include "part/TKVREntity.h"
#include "settings/TKVRDrawingSettings.h"
#include "spool/TKVRHLRView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class AnnotationDrawingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TKVREntity::rxInit();
        TKVRDrawingSettings::rxInit();
        TKVRMLeader::rxInit();
        TKVRMText::rxInit();
        TKVRLeader::rxInit();
        TKVRHLRView::rxInit();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_database);
    }
    void TearDown() override
    {
        TKVREntity::SetCallbackARX(nullptr);
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        DocDataManager::Instance()->databaseToBeDestroyed(&m_database);
    }

    DocData& Data() { return *DocData::GetDocData(&m_database); }

    // Appends the entity to model space and closes it.
    AcDbObjectId Append(AcDbEntity* entity)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        return id;
    }

    // A part of the library (and part name), not in the drawing.
    static TKVREntity* NewPart(const wchar_t* library, const wchar_t* partName = L"Part")
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = library;
        part->m_strPart = partName;
        return part;
    }

    static void AddParameter(TKVREntity& part, const wchar_t* name, const wchar_t* symbol,
                             const wchar_t* value, int type = 0)
    {
        ASSERT_TRUE(part.AddParameter(name, symbol, value, type, L"", L"", false, false, false, false, L""));
    }

    // Erases (or un-erases) the object of the id.
    static void Erase(const AcDbObjectId& id, bool erasing = true)
    {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite, true), Acad::eOk);
        EXPECT_EQ(object->erase(erasing), Acad::eOk);
        object->close();
    }

    // Opens the object for write and closes it modified: its reactors hear of a change.
    static void Touch(const AcDbObjectId& id)
    {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite), Acad::eOk);
        object->assertWriteEnabled();
        object->close();
    }

    static std::vector<std::uint8_t> WriteBinary(const AcDbObject& object, AcDbDatabase* database,
                                                 AcDb::FilerType type = AcDb::kFileFiler)
    {
        AcDbBinaryFiler filer(type, database);
        EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    }

    static Acad::ErrorStatus ReadBinary(AcDbObject& object, const std::vector<std::uint8_t>& bytes,
                                        AcDbDatabase* database, AcDb::FilerType type = AcDb::kFileFiler)
    {
        AcDbBinaryFiler filer(type, database, bytes);
        return object.dwgInFields(&filer);
    }

    // Every shorter prefix of the object's record read into a fresh object gives an error status.
    template <class T> void ExpectTruncatedReadsFail(const T& source)
    {
        const std::vector<std::uint8_t> bytes = WriteBinary(source, &m_database);
        for (std::size_t length = 0; length < bytes.size(); ++length)
        {
            T target;
            const std::vector<std::uint8_t> cut(bytes.begin(),
                                                bytes.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_NE(ReadBinary(target, cut, &m_database), Acad::eOk) << "cut at " << length;
        }
    }

    // A room tag's record read into an annotation of the drawing: a copy filer's read adds no room-number
    // record, a file filer's adds one with the tag's number. Counted before the annotation is closed again,
    // as the drawing's reactor records room tags on its own then.
    template <class T> void ExpectRoomTagRecordedOnlyFromFiles(const T& source, const wchar_t* number)
    {
        const AcDbObjectId id = Append(new T());
        AcDbObjectPointer<T> open(id, AcDb::kForWrite);
        const int before = Data().RoomNumbers().length();
        ASSERT_EQ(ReadBinary(*open.object(), WriteBinary(source, &m_database, AcDb::kCopyFiler), &m_database,
                             AcDb::kCopyFiler),
                  Acad::eOk);
        EXPECT_EQ(Data().RoomNumbers().length(), before);
        ASSERT_EQ(ReadBinary(*open.object(), WriteBinary(source, &m_database), &m_database), Acad::eOk);
        ASSERT_EQ(Data().RoomNumbers().length(), before + 1);
        EXPECT_EQ(Data().RoomNumbers()[before].m_strRoomNumber, CString(number));
    }

    AcDbDatabase m_database{true, true};
    AcDbDatabase* m_previous = nullptr;
};

// Shared pieces of the per-drawing data tests: the module's classes registered as start-up registers them,
// the load hooks installed, and drawings with or without a settings object.
#pragma once

#include "annotation/TKVRMLeader.h"
#include "annotation/TKVRMText.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "document/DocData.h"
#include "document/DocDataLoadHooks.h"
#include "settings/TKVRDrawingSettings.h"
#include "part/TKVREntity.h"
#include "support/BlockAppend.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

class DocDataTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TKVRDrawingSettings::rxInit();
        TKVREntity::rxInit();
        TKVRMText::rxInit();
        TKVRMLeader::rxInit();
        DocDataLoadHooks::Install();
    }
    void TearDown() override { DocDataLoadHooks::Remove(); }

    // Gives the drawing a settings object whose first text is text1, as the product would make it.
    static AcDbObjectId AddSettingsObject(AcDbDatabase* database, const wchar_t* text1)
    {
        ScriptedCallbackARX product;
        product.m_strProductDictionary = L"Dorvantix";
        product.m_bFillDrawingSettings = true;
        static const wchar_t* s_text1 = nullptr;
        s_text1 = text1;
        product.m_fillSettings = [](TKVRDrawingSettings* settings) { settings->m_strText1 = s_text1; };
        bool created = false;
        const AcDbObjectId id = TKVRDrawingSettings::GetDrawingSettingsId(true, created, database);
        EXPECT_TRUE(created);
        return id;
    }

    // The drawing's settings object as it stands (a copy).
    static TKVRDrawingSettings* StoredSettings(AcDbDatabase* database, TKVRDrawingSettings& copy)
    {
        bool created = false;
        const AcDbObjectId id = TKVRDrawingSettings::GetDrawingSettingsId(false, created, database);
        TKVRDrawingSettings* stored = nullptr;
        if (acdbOpenObject(stored, id, AcDb::kForRead) != Acad::eOk)
            return nullptr;
        copy = *stored;
        stored->close();
        return &copy;
    }

    // Appends the entity to the drawing's model space and closes it; answers its id.
    static AcDbObjectId AddToModelSpace(AcDbDatabase* database, AcDbEntity* entity)
    {
        return AppendToBlock(*database, ACDB_MODEL_SPACE, entity);
    }
};

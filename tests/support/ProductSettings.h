// Puts a drawing-settings object into a drawing where the product's main application puts it: under the
// product dictionary "TKVRDICTIONARY" of the named-objects dictionary, key "TKVRDRAWINGSETTINGS". The object
// (of the module's settings class) is closed once it is in the drawing. For tests with and without the
// module linked in.
#pragma once

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"

#include <gtest/gtest.h>

inline void AddProductSettings(AcDbDatabase& database, AcDbObject* settings)
{
    ASSERT_NE(settings, nullptr);
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(database.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
    auto* product = new AcDbDictionary();
    AcDbObjectId id;
    EXPECT_EQ(named->setAt(L"TKVRDICTIONARY", product, id), Acad::eOk);
    EXPECT_EQ(product->setAt(L"TKVRDRAWINGSETTINGS", settings, id), Acad::eOk);
    settings->close();
    product->close();
    named->close();
}

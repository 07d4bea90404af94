// TKVRDatabaseReactor: one per drawing, owned by the drawing's DocData. It keeps the drawing's room-number
// records in step with its room-tag annotations and tells the product's main application of changes in model
// space.
#pragma once

#include "db/AcDbDatabaseReactor.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbObject;

class TKVRDatabaseReactor : public AcDbDatabaseReactor
{
public:
    explicit TKVRDatabaseReactor(AcDbDatabase* database);
    ~TKVRDatabaseReactor() override = default;
    TKVRDatabaseReactor(const TKVRDatabaseReactor&) = delete;
    TKVRDatabaseReactor& operator=(const TKVRDatabaseReactor&) = delete;

    AcDbDatabase* Database() const { return m_pDatabase; }

    // The three notifications the module follows; the others keep the host's empty defaults.
    void objectAppended(const AcDbDatabase* database, const AcDbObject* object) override;
    // Ignored while the drawing is being saved or while the module itself updates related parts.
    void objectModified(const AcDbDatabase* database, const AcDbObject* object) override;
    // An erase removes a room tag's record; an un-erase puts it back.
    void objectErased(const AcDbDatabase* database, const AcDbObject* object, Adesk::Boolean erased) override;

    // Whether the object (open for read or more) is owned by the model-space block ("*Model_Space", any
    // letter case).
    static bool IsModelSpaceObject(const AcDbObject* object);

private:
    // The steps shared by an appended and a modified object.
    void ObjectAddedOrChanged(const AcDbDatabase* database, const AcDbEntity* entity);
    // Tells the product's main application of a model-space change, when it is there.
    static void TellModelSpaceChanged(const AcDbObject* object);

    AcDbDatabase* m_pDatabase = nullptr; // not owned
};

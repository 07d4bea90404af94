// The module's plain C entry points for the product's main application.
#include "module/ProductEntryPoints.h"

#include "db/AcDbObjectPointer.h"
#include "document/CADUtils.h"
#include "document/DocData.h"
#include "part/TKVREntity.h"
#include "settings/TKVRDrawingSettings.h"
#include "spool/SpoolDetails.h"
#include "spool/SpoolErrors.h"
#include "spool/SpoolTable.h"
#include "spool/View.h"

// Flattens C++ members into unmangled functions, so strings, ids and matrices pass through
// pointers to the caller's own variables. DorvantixWorkingSettings hands out a document's working
// settings, the caller changes them and their spools, and DorvantixWriteSettings copies them into
// the database object that DorvantixStoredSettingsId finds. A spool from those settings and a view
// from DorvantixNewSpoolView then feed the balloon and parts list calls. No state is kept here
// between calls.
extern "C"
{
    void DorvantixSetPartCallbackARX(ICallbackARX* callback)
    {
        TKVREntity::SetCallbackARX(callback);
    }

    void DorvantixSetUtilsCallbackARX(ICallbackARX* callback)
    {
        Dorvantix::CAD::CADUtils::setCallbackARX(callback);
    }

    void DorvantixRefreshPart(AcDbObject* part)
    {
        // The cast gives null for a null pointer as well as for an object of another class, so
        // both are skipped silently.
        if (TKVREntity* entity = TKVREntity::cast(part))
            entity->UpdateVisibility();
    }

    void DorvantixStoredSettingsId(AcDbDatabase* database, AcDbObjectId* id)
    {
        if (id == nullptr)
            return;
        bool created = false;
        *id = database == nullptr ? AcDbObjectId::kNull
                                  : TKVRDrawingSettings::GetDrawingSettingsId(false, created, database);
    }

    TKVRDrawingSettings* DorvantixWorkingSettings(AcDbDatabase* database)
    {
        // A null database is answered with null and not passed on: elsewhere GetDocData(nullptr)
        // stands for the working drawing, which is not what was asked for.
        DocData* data = database == nullptr ? nullptr : DocData::GetDocData(database);
        return data == nullptr ? nullptr : data->GetDrawingSettings();
    }

    bool DorvantixWriteSettings(AcDbDatabase* database, const TKVRDrawingSettings* working)
    {
        AcDbObjectId id;
        // The id stays null for a null database or a drawing without a settings object, so the
        // write then fails instead of creating one.
        DorvantixStoredSettingsId(database, &id);
        if (working == nullptr || id.isNull())
            return false;
        // The smart pointer closes the object on either return. Its status has to be checked
        // before the assignment, since a failed open leaves nothing to assign to.
        AcDbObjectPointer<TKVRDrawingSettings> stored(id, AcDb::kForWrite);
        if (stored.openStatus() != Acad::eOk)
            return false;
        *stored = *working;
        return true;
    }

    SpoolDetails* DorvantixSpoolNamed(TKVRDrawingSettings* settings, const CString* name, bool create)
    {
        return settings == nullptr || name == nullptr ? nullptr : settings->GetSpoolDetails(*name, create);
    }

    bool DorvantixTakeSpool(TKVRDrawingSettings* settings, const CString* name)
    {
        return settings != nullptr && name != nullptr && settings->DeleteSpoolDetails(*name);
    }

    void DorvantixSpoolNames(const TKVRDrawingSettings* settings, CStringArray* names)
    {
        if (settings != nullptr && names != nullptr)
            settings->GetSpoolNames(*names);
    }

    Dorvantix::Spool::View* DorvantixNewSpoolView()
    {
        return new Dorvantix::Spool::View();
    }

    bool DorvantixInsertSpoolBalloons(SpoolDetails* spool, Dorvantix::Spool::View* view, TKVRHLRView* entity)
    {
        // The SpoolTable lives only for this expression, while the spool, view and entity remain
        // the caller's.
        return SpoolTable(spool, view, Dorvantix::Spool::kExisting2dView, entity).InsertTags();
    }

    void DorvantixInsertPartsList(SpoolDetails* spool, Dorvantix::Spool::View* view, TKVRHLRView* entity,
                                  const AcGeMatrix3d* placement, AcDbObjectId* tableId)
    {
        // With nowhere to put the id, nothing is inserted. A null matrix also inserts nothing but
        // still writes a null id, so the caller's variable does not keep an old value.
        if (tableId == nullptr)
            return;
        *tableId = placement == nullptr ? AcDbObjectId::kNull
                                        : SpoolTable(spool, view, Dorvantix::Spool::kExisting2dView, entity)
                                              .InsertSpoolTable(*placement);
    }

    void DorvantixSpoolErrorMessage(int status, CString* message)
    {
        if (message != nullptr)
            *message = Dorvantix::Spool::SpoolErrors::getErrorMessage(
                static_cast<Dorvantix::Spool::SpoolErrors::ErrorStatus>(status));
    }
}

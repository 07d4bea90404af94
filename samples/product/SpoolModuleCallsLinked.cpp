// The spool sheet's non-virtual module calls in a program linked with the module: plain calls.
#include "SpoolModuleCalls.h"

#include "db/AcDbObjectPointer.h"
#include "document/DocData.h"
#include "settings/TKVRDrawingSettings.h"
#include "spool/SpoolDetails.h"
#include "spool/SpoolErrors.h"
#include "spool/SpoolTable.h"
#include "spool/View.h"

namespace SpoolModuleCalls
{
bool Bind(void*)
{
    return true;
}

bool Available(CString&)
{
    return true;
}

AcDbObjectId StoredSettingsId(AcDbDatabase* database)
{
    bool created = false;
    return TKVRDrawingSettings::GetDrawingSettingsId(false, created, database);
}

TKVRDrawingSettings* WorkingSettings(AcDbDatabase* database)
{
    return DocData::GetDocData(database)->GetDrawingSettings();
}

bool WriteSettings(AcDbDatabase* database, TKVRDrawingSettings* working)
{
    AcDbObjectPointer<TKVRDrawingSettings> stored(StoredSettingsId(database), AcDb::kForWrite);
    if (stored.openStatus() != Acad::eOk || working == nullptr)
        return false;
    *stored = *working;
    return true;
}

SpoolDetails* SpoolNamed(TKVRDrawingSettings* settings, const CString& name, bool create)
{
    return settings == nullptr ? nullptr : settings->GetSpoolDetails(name, create);
}

bool TakeSpool(TKVRDrawingSettings* settings, const CString& name)
{
    return settings != nullptr && settings->DeleteSpoolDetails(name);
}

Dorvantix::Spool::View* NewView()
{
    return new Dorvantix::Spool::View();
}

bool InsertBalloons(SpoolDetails* spool, Dorvantix::Spool::View* view, TKVRHLRView* entity)
{
    return SpoolTable(spool, view, Dorvantix::Spool::kExisting2dView, entity).InsertTags();
}

AcDbObjectId InsertPartsList(SpoolDetails* spool, Dorvantix::Spool::View* view, TKVRHLRView* entity,
                             const AcGeMatrix3d& placement)
{
    return SpoolTable(spool, view, Dorvantix::Spool::kExisting2dView, entity).InsertSpoolTable(placement);
}

CString SpoolErrorMessage(int status)
{
    return Dorvantix::Spool::SpoolErrors::getErrorMessage(
        static_cast<Dorvantix::Spool::SpoolErrors::ErrorStatus>(status));
}
} // namespace SpoolModuleCalls

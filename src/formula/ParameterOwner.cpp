// What a parameter asks of its part and of the working drawing: the part's symbol table, its batch lock,
// the notice that a value changed, and two drawing settings (the fraction precision of the bill-of-materials
// description and the default area reference).
#include "formula/Parameter.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "formula/SymbolMap.h"
#include "settings/AreaDetails.h"
#include "document/DocData.h"
#include "settings/TKVRDrawingSettings.h"
#include "part/TKVREntity.h"

namespace
{
// The settings' default inch precision (sixteenths).
constexpr int kDefaultPrecision = 4;

// The first area record's identifier, or empty.
CString FirstAreaId(const TKVRDrawingSettings& settings)
{
    return settings.m_areas.isEmpty() || settings.m_areas[0] == nullptr ? CString()
                                                                        : settings.m_areas[0]->m_strId;
}
} // namespace

const SymbolMap* Parameter::OwnerSymbols() const
{
    return m_pEntity == nullptr ? nullptr : &m_pEntity->GetParameterValueMap(false);
}

bool Parameter::OwnerLockedForBatch() const
{
    return m_pEntity != nullptr && m_pEntity->IsLockedForBatch();
}

// A changed value reaches the next formula through a refilled symbol table.
void Parameter::OwnerChanged()
{
    if (m_pEntity == nullptr)
        return;
    m_pEntity->assertWriteEnabled();
    m_pEntity->ResetParameterValueMapCache();
}

int Parameter::BomDescriptionPrecision()
{
    DocData* data = DocData::GetDocData(nullptr);
    const TKVRDrawingSettings* settings = data != nullptr ? data->GetDrawingSettings(false) : nullptr;
    return settings != nullptr ? settings->m_iPrecision2 : kDefaultPrecision;
}

// Asked while a drawing is being read: the working copy is used when it exists, but is not made now (it would
// copy a settings object that may not be read yet); the drawing's stored object is read instead when it is.
CString Parameter::DefaultBimID()
{
    DocData* data = DocData::GetDocData(nullptr);
    if (data == nullptr)
        return CString();
    if (const TKVRDrawingSettings* copy = data->ExistingDrawingSettings())
        return FirstAreaId(*copy);
    bool created = false;
    const AcDbObjectId id = TKVRDrawingSettings::GetDrawingSettingsId(false, created, nullptr);
    AcDbObject* object = nullptr;
    if (id.isNull() || acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk)
        return CString();
    const TKVRDrawingSettings* stored = TKVRDrawingSettings::cast(object);
    const CString areaId = stored != nullptr ? FirstAreaId(*stored) : CString();
    object->close();
    return areaId;
}

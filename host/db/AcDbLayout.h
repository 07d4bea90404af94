// AcDbLayout: one layout of a drawing (the model tab or a sheet), named, ordered among the tabs and tied to
// the block table record that holds its entities. A drawing keeps its layouts in the named-objects
// dictionary's entry "ACAD_LAYOUT"; each layout block record names its layout back.
#pragma once

#include "db/AcDbObject.h"
#include "rx/AcString.h"

#include <string>

// The named-objects dictionary's entry holding the layouts, and the name of the model layout.
#define ACAD_LAYOUT_DICTIONARY L"ACAD_LAYOUT"
#define ACDB_MODEL_LAYOUT_NAME L"Model"

class AcDbLayout : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbLayout);

    AcDbLayout() = default;

    Acad::ErrorStatus getLayoutName(const ACHAR*& name) const;
    Acad::ErrorStatus getLayoutName(AcString& name) const;
    // An empty name is refused (eInvalidInput).
    Acad::ErrorStatus setLayoutName(const ACHAR* name);
    AcDbObjectId getBlockTableRecordId() const;
    Acad::ErrorStatus setBlockTableRecordId(AcDbObjectId id);
    // 0 for the model layout, 1, 2, ... for the sheets in tab order.
    int getTabOrder() const;
    void setTabOrder(int order);
    // The model layout: the one at tab 0.
    bool modelType() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::wstring m_name;
    AcDbObjectId m_blockTableRecord;
    Adesk::Int32 m_tabOrder = 0;
};

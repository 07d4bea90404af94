// LayerDetails: a layer record of settings filed before version 4; read and kept, never written
// by the settings object.
#pragma once

#include "frame/DwgFilingHelpers.h"

class LayerDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    LayerDetails() = default;
    LayerDetails(const LayerDetails&) = default;
    LayerDetails& operator=(const LayerDetails&) = default;
    virtual ~LayerDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    CString m_strName;
    AcDbObjectId m_layerId;
};

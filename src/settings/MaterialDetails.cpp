// Material catalogue record: filing of its five stored versions and the gauge-to-thickness look-up.
#include "settings/MaterialDetails.h"

// Files a material record and looks up the thickness of a gauge by its position in two parallel
// lists. Writing uses the newest layout; reading fills in the name text and the thicknesses that
// older versions lack.
const Adesk::UInt16 MaterialDetails::m_ui16Version = 5;

namespace
{
// Thickness given to each gauge of records filed before thicknesses were.
constexpr const wchar_t* kUnknownThickness = L"0";
} // namespace

Acad::ErrorStatus MaterialDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    // The gauges keep the first form of a text list: an Int32 count.
    WriteDwgInt32(filer, CastToInt(m_saGauges.GetSize()));
    for (INT_PTR i = 0; i < m_saGauges.GetSize(); ++i)
        WriteDwgString(filer, m_saGauges[i]);
    WriteDwgString(filer, m_strText2);
    WriteDwgStringArray(filer, m_saThicknesses);
    WriteDwgBool(filer, m_bFlag);
    WriteDwgUInt8(filer, m_iType);
    return filer->filerStatus();
}

Acad::ErrorStatus MaterialDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strName);
    m_saGauges.RemoveAll();
    Adesk::Int32 gauges = 0;
    ReadDwgInt32(filer, gauges);
    for (Adesk::Int32 i = 0; i < gauges; ++i)
    {
        CString gauge;
        // Stopping at the first failed read keeps a damaged count from adding empty gauges; a
        // count of zero or less adds none.
        if (ReadDwgString(filer, gauge) != Acad::eOk)
            break;
        m_saGauges.Add(gauge);
    }
    if (version >= 2)
        ReadDwgString(filer, m_strText2);
    else
        m_strText2 = m_strName;
    if (version >= 3)
    {
        ReadDwgStringArray(filer, m_saThicknesses);
    }
    else
    {
        m_saThicknesses.RemoveAll();
        // Version 1 and 2 records get one "0" per gauge: three gauges give three zeros, which
        // keeps the lengths equal as GetThicknessFromGauge demands.
        for (INT_PTR i = 0; i < m_saGauges.GetSize(); ++i)
            m_saThicknesses.Add(kUnknownThickness);
    }
    // Versions 1 to 3 end here with their numeric identifier converted; version 4 goes on to the
    // flag, and version 5 also holds the type.
    if (version < 4)
    {
        m_strId = NumericIdToGuidString(m_strId);
        return filer->filerStatus();
    }
    ReadDwgBool(filer, m_bFlag);
    if (version >= 5)
        ReadDwgUInt8(filer, m_iType);
    return filer->filerStatus();
}

CString MaterialDetails::GetThicknessFromGauge(const CString& gauge) const
{
    // Equal lengths make the index of a matching gauge valid in the thickness list too.
    if (gauge.IsEmpty() || m_saGauges.GetSize() != m_saThicknesses.GetSize())
        return kUnknownThickness;
    for (INT_PTR i = 0; i < m_saGauges.GetSize(); ++i)
    {
        if (m_saGauges[i] == gauge)
            return m_saThicknesses[i];
    }
    return kUnknownThickness;
}

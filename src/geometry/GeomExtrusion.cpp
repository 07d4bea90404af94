// GeomExtrusion: class constants, factory registration and filing, and the filing of the nested extrusion
// lists of hangers and trusses.
#include "geometry/GeomExtrusion.h"

#include "frame/DwgFilingHelpers.h"
#include "frame/DwgTextFiler.h"
#include "formula/ScriptEngine.h"
#include "geometry/GeomPrimitiveEvaluation.h"

const Adesk::UInt16 GeomExtrusion::m_ui16Version = 2;

REGISTER_GEOMETRY_CLASS(GeomExtrusion)

namespace
{
const wchar_t kTrue[] = L"true";
const wchar_t kDefaultArcCenter[] = L"0 0 0";
} // namespace

// Version 2 layout: profile, the old every-segment-is-an-arc Bool (with the arc centre after it when set),
// length, origin, X and Z axes, then the arc flags, the arc centre when the flags are "true" in any case,
// and the two cap flags.
//
// The arc centre follows the flags only when they read "true"; with a flag list such as "false,true" it
// would be lost. Such a record therefore carries a centre that is not the default through the old Bool:
// the reader takes the centre there, and the flags read after it replace the "true" the Bool implies.
Acad::ErrorStatus GeomExtrusion::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    const bool centreAfterFlags = m_strArcSegments.CompareNoCase(kTrue) == 0;
    const bool centreInOldField = !centreAfterFlags && m_strArcCenter != kDefaultArcCenter;
    WriteDwgString(filer, m_strProfile);
    WriteDwgBool(filer, centreInOldField);
    if (centreInOldField)
        WriteDwgString(filer, m_strArcCenter);
    WriteTexts(filer, {&m_strLength, &m_strOrigin, &m_strXAxis, &m_strZAxis, &m_strArcSegments});
    if (centreAfterFlags)
        WriteDwgString(filer, m_strArcCenter);
    WriteTexts(filer, {&m_strNoStartCap, &m_strNoEndCap});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomExtrusion::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadDwgString(filer, m_strProfile);
    bool allArcs = false;
    ReadDwgBool(filer, allArcs);
    if (allArcs)
    {
        m_strArcSegments = kTrue;
        ReadDwgString(filer, m_strArcCenter);
    }
    ReadTexts(filer, {&m_strLength, &m_strOrigin, &m_strXAxis, &m_strZAxis});
    if (version >= 2)
    {
        ReadDwgString(filer, m_strArcSegments);
        if (m_strArcSegments.CompareNoCase(kTrue) == 0)
            ReadDwgString(filer, m_strArcCenter);
        ReadTexts(filer, {&m_strNoStartCap, &m_strNoEndCap});
    }
    return filer->filerStatus();
}

void GeomExtrusion::EvaluateData(AcGeMatrix3d& placement, AcArray<AcGePoint3d>& profile, double& length,
                                 AcGePoint3d& arcCenter, AcArray<bool>& arcFlags, bool& noStartCap,
                                 bool& noEndCap, const SymbolMap& map) const
{
    getVertices(profile, map);
    ScriptEngine::GetDoubleFromString(map, m_strLength, length);
    ScriptEngine::GetPointFromString(map, m_strArcCenter, arcCenter);
    placement = EvaluatePlacement(map, m_strOrigin, m_strXAxis, m_strZAxis);

    CArray<BOOL, BOOL> flags;
    ScriptEngine::GetBoolArrayFromString(map, m_strArcSegments, flags);
    arcFlags.removeAll();
    for (INT_PTR i = 0; i < flags.GetSize(); ++i)
        arcFlags.append(flags[i] != FALSE);
    const int segments = profile.length() - 1;
    if (arcFlags.isEmpty())
    {
        while (arcFlags.length() < segments)
            arcFlags.append(false);
    }
    else if (arcFlags.length() == 1)
    {
        const bool every = arcFlags.first();
        while (arcFlags.length() < segments)
            arcFlags.append(every);
    }
    ScriptEngine::GetBoolFromString(map, m_strNoStartCap, noStartCap);
    ScriptEngine::GetBoolFromString(map, m_strNoEndCap, noEndCap);
}

void GeomExtrusion::EvaluateData(Evaluation& result, const SymbolMap& map) const
{
    EvaluateData(result.placement, result.profile, result.length, result.arcCenter, result.arcFlags,
                 result.noStartCap, result.noEndCap, map);
}

void GeomExtrusion::getVertices(AcArray<AcGePoint3d>& profile, const SymbolMap& map) const
{
    ScriptEngine::GetPointArrayFromString(map, m_strProfile, profile);
}

Acad::ErrorStatus WriteExtrusionList(AcDbDwgFiler* filer, const ExtrusionList& list)
{
    // Empty slots are not filed: the count is that of the extrusions written.
    INT_PTR count = 0;
    for (int i = 0; i < list.length(); ++i)
        count += list[i] != nullptr ? 1 : 0;
    WriteDwgInt32(filer, CastToInt(count));
    for (int i = 0; i < list.length(); ++i)
    {
        if (list[i] == nullptr)
            continue;
        if (const Acad::ErrorStatus status = list[i]->DwgOutFields(filer); status != Acad::eOk)
            return status;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus ReadExtrusionList(AcDbDwgFiler* filer, ExtrusionList& list)
{
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        if (i >= list.length())
            list.append(new GeomExtrusion());
        else if (list[i] == nullptr)
            list[i] = new GeomExtrusion();
        if (const Acad::ErrorStatus status = list[i]->DwgInFields(filer); status != Acad::eOk)
            return status;
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
    }
    return filer->filerStatus();
}

bool ExtrusionListsMatch(const ExtrusionList& mine, const ExtrusionList& theirs)
{
    for (int i = 0; i < mine.length() && i < theirs.length(); ++i)
    {
        if (mine[i] == nullptr || theirs[i] == nullptr)
        {
            if (mine[i] != theirs[i])
                return false;
            continue;
        }
        DwgTextFiler first;
        DwgTextFiler second;
        mine[i]->DwgOutFields(&first);
        theirs[i]->DwgOutFields(&second);
        if (!(first == second))
            return false;
    }
    return true;
}

void DeleteExtrusionList(ExtrusionList& list)
{
    for (int i = 0; i < list.length(); ++i)
    {
        if (list[i] != nullptr)
        {
            list[i]->ClearCachedBody();
            delete list[i];
        }
    }
    list.setLogicalLength(0);
}

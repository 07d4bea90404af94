// SubEntityMap: the source properties of a spool view's curves and their filed record (version 1).
#include "spool/SubEntityMap.h"

#include "document/DocData.h"
#include "frame/DwgFilingHelpers.h"
#include "geometry/GeomBase.h"
#include "part/TKVREntity.h"
#include "settings/DisplayDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "spool/Helper.h"

#include <memory>

// Written first in the record and passed to CheckDwgVersion on reading, so a change to the order
// or number of filed fields needs a new value.
const Adesk::UInt16 SubEntityMap::m_ui16Version = 1;

void SubEntityMap::setSourceEntity(const AcDbEntity* entity, Adesk::Int32 marker, bool useLayer)
{
    if (entity == nullptr)
        return;
    m_sourceId = entity->objectId();
    m_ui16ColorIndex = entity->colorIndex();
    // The name is a string the caller has to free, which the pointer does on leaving. A null name
    // is looked up as an empty one.
    const std::unique_ptr<ACHAR[]> linetype(entity->linetype());
    m_linetypeId = DisplayDetails::GetLinetypeIdByName(linetype ? CString(linetype.get()) : CString());
    m_dLinetypeScale = entity->linetypeScale();
    m_eLineWeight = entity->lineWeight();
    // Without useLayer the layer id keeps the value it had before.
    if (useLayer)
        m_layerId = entity->layerId();
    m_iMarker = marker;

    const TKVREntity* part = TKVREntity::cast(entity);
    if (part == nullptr)
        return;
    TKVRDrawingSettings* settings = DocData::GetDocData(nullptr)->GetDrawingSettings();
    if (settings == nullptr)
        return;
    const AcArray<GeomBase*>& geometries = part->Geometries();
    for (int i = 0; i < geometries.length(); ++i)
    {
        const GeomBase* geometry = geometries[i];
        // Only geometry drawn under the given marker counts. The loop does not stop at a match, so
        // if several share the marker, the last one with a display record decides.
        if (geometry == nullptr || geometry->m_nGSMarker != marker)
            continue;
        const DisplayDetails* display = settings->GetDisplayDetails(geometry->m_strName, false);
        if (display == nullptr)
            continue;
        // The layer and the linetype scale are not replaced and remain those of the entity.
        m_ui16ColorIndex = display->m_ui16ColorIndex;
        m_linetypeId = display->LinetypeId();
        m_eLineWeight = static_cast<AcDb::LineWeight>(display->m_iLineweight);
    }
}

// The destructor does not delete the curves, so this has to be called for them to be freed. Since
// copies share the pointers, only one of them may do so, and the others must not use their curves
// afterwards.
void SubEntityMap::deleteAllMemberData()
{
    Dorvantix::Spool::Helper::clearAcGeCurve3dArray(m_curves);
    Dorvantix::Spool::Helper::clearAcDbCurveArray(m_dbCurves);
}

void SubEntityMap::initializeAllMemberData()
{
    deleteAllMemberData();
    m_sourceId = AcDbObjectId::kNull;
    m_iMarker = -1;
    m_ui16ColorIndex = 0;
    m_layerId = AcDbObjectId::kNull;
    m_linetypeId = AcDbObjectId::kNull;
    m_dLinetypeScale = 1.0;
    m_eLineWeight = static_cast<AcDb::LineWeight>(0);
}

Acad::ErrorStatus SubEntityMap::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order of the fields is the format: dwgInFields reads them one by one in the same
    // sequence, so both methods must change together.
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgSoftPointerId(filer, m_sourceId);
    WriteDwgInt32(filer, m_iMarker);
    // The number of curves goes before them, because the reader has no other way to know where
    // they end.
    WriteDwgInt32(filer, m_curves.length());
    for (int i = 0; i < m_curves.length(); ++i)
        Dorvantix::Spool::Helper::writeCurve(filer, m_curves[i]);
    WriteDwgInt32(filer, static_cast<Adesk::Int32>(m_ui16ColorIndex));
    WriteDwgSoftPointerId(filer, m_layerId);
    WriteDwgSoftPointerId(filer, m_linetypeId);
    // The linetype scale is filed twice; the reader reads both into the one member.
    WriteDwgDouble(filer, m_dLinetypeScale);
    WriteDwgDouble(filer, m_dLinetypeScale);
    WriteDwgInt32(filer, static_cast<Adesk::Int32>(m_eLineWeight));
    return filer->filerStatus();
}

Acad::ErrorStatus SubEntityMap::dwgInFields(AcDbDwgFiler* filer)
{
    // Done before the version check, so a record that is refused leaves an empty object and not
    // the former curves.
    initializeAllMemberData();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    ReadDwgSoftPointerId(filer, m_sourceId);
    ReadDwgInt32(filer, m_iMarker);
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    // A count of zero or less reads nothing, and a filer error ends the loop early. With a count
    // of 3 and one record that yields no curve, two curves are kept.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        if (AcGeCurve3d* curve = Dorvantix::Spool::Helper::readCurve(filer))
            m_curves.append(curve);
    Adesk::Int32 color = 0;
    ReadDwgInt32(filer, color);
    m_ui16ColorIndex = static_cast<Adesk::UInt16>(color);
    ReadDwgSoftPointerId(filer, m_layerId);
    ReadDwgSoftPointerId(filer, m_linetypeId);
    ReadDwgDouble(filer, m_dLinetypeScale);
    // The second value overwrites the first; without this read, the lineweight would be taken from
    // the wrong place.
    ReadDwgDouble(filer, m_dLinetypeScale);
    ReadDwgLineWeight(filer, m_eLineWeight);
    return filer->filerStatus();
}

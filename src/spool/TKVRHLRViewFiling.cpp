// TKVRHLRView filing: the view's record (class version 4; version 1 kept one id per spool tag, version 2
// added the pending, connection-tag and candidate lists, version 3 the has-had-any-tags flag). Both ways
// answer the filer's status; reading stops at the first nested record that refuses its version.
#include "spool/TKVRHLRView.h"

#include "frame/DwgFilingHelpers.h"

namespace
{
// dwgInFields compares the stored version with these limits to know which fields the record holds.
// A new field needs a higher class version, a limit of its own here and a read guarded by it, or
// older drawings would be read out of step.
constexpr Adesk::UInt16 kVersionWithPairsAndLists = 2;
constexpr Adesk::UInt16 kVersionWithTagsFlag = 3;

void WriteMaps(AcDbDwgFiler* filer, const AcArray<SubEntityMap>& maps)
{
    // The count goes first because the maps carry no end mark; ReadMaps relies on it to know where
    // the list stops.
    WriteDwgInt32(filer, maps.length());
    for (int i = 0; i < maps.length(); ++i)
        maps[i].dwgOutFields(filer);
}

// Reads the maps one by one; the first map whose record is refused (a version this build does not know, or a
// failed filer) ends the list, and its status is the answer: what follows it cannot be told apart.
Acad::ErrorStatus ReadMaps(AcDbDwgFiler* filer, AcArray<SubEntityMap>& maps)
{
    // Starting from zero means that a count that could not be read leads to no map reads at all; a
    // negative count does the same.
    Adesk::Int32 count = 0;
    Acad::ErrorStatus es = ReadDwgInt32(filer, count);
    for (Adesk::Int32 i = 0; i < count && es == Acad::eOk; ++i)
    {
        SubEntityMap map;
        es = map.dwgInFields(filer);
        // A refused map never reaches the list, so nothing else would free what it had read up to
        // that point.
        if (es == Acad::eOk)
            maps.append(map);
        else
            map.deleteAllMemberData();
    }
    return es;
}
} // namespace

// The order of these writes is the file format: dwgInFields reads the same fields with the same
// widths in the same order. Moving, dropping or inserting one shifts everything after it. Undo and
// copying go through this record as well, so a member left out here is lost there too.
Acad::ErrorStatus TKVRHLRView::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgBool(filer, m_bOn);
    WriteDwgDouble(filer, m_dHeight);
    WriteDwgDouble(filer, m_dWidth);
    WriteDwgVector3d(filer, m_viewDirection);
    WriteDwgDouble(filer, m_dViewHeight);
    WriteDwgPoint3d(filer, m_viewTarget);
    WriteMaps(filer, m_visibleMaps);
    WriteMaps(filer, m_hiddenMaps);
    WriteDwgBool(filer, m_bShowVisibleGeometry);
    WriteDwgBool(filer, m_bShowHiddenGeometry);
    WriteDwgBool(filer, m_bBorderSnap);
    WriteDwgSoftPointerId(filer, m_borderLayerId);
    // The 16-bit colour is filed as 32 bits and narrowed again on reading; both ends must keep
    // that width.
    WriteDwgInt32(filer, static_cast<Adesk::Int32>(m_ui16HiddenColor));
    WriteDwgBool(filer, m_bHiddenColorSet);
    WriteDwgSoftPointerId(filer, m_hiddenLinetypeId);
    WriteDwgInt32(filer, static_cast<Adesk::Int32>(m_eHiddenLineWeight));
    WriteDwgBool(filer, m_bHiddenLineWeightSet);
    WriteDwgString(filer, m_strVisibleLayerSuffix);
    WriteDwgString(filer, m_strHiddenLayerSuffix);
    WriteDwgPoint2d(filer, m_viewCenter);
    WriteDwgMatrix3d(filer, m_modelToView);
    WriteDwgMatrix3d(filer, m_viewTransform);
    WriteDwgMatrix3d(filer, m_pendingTransform);
    WriteDwgBool(filer, m_bInsertInModelSpace);
    WriteDwgBool(filer, m_bScaledToFit);
    // No count is written for the border points, so the size of the array is itself part of the
    // format.
    for (const AcGePoint3d& point : m_borderPoints)
        WriteDwgPoint3d(filer, point);
    WriteDwgString(filer, m_strSpoolName);
    WriteDwgString(filer, m_strViewName);
    WriteDwgString(filer, m_strAcadViewName);
    // The scale is filed as its ratio text, and reading derives the factor from it again.
    WriteDwgString(filer, m_scale.getScaleRatio());
    WriteDwgInt32(filer, m_spoolTagIds.length());
    for (int i = 0; i < m_spoolTagIds.length(); ++i)
    {
        WriteDwgSoftPointerId(filer, m_spoolTagIds[i].ObjectId1());
        WriteDwgSoftPointerId(filer, m_spoolTagIds[i].ObjectId2());
    }
    WriteDwgSoftPointerId(filer, m_layoutId);
    WriteDwgBool(filer, m_bAutoUpdate);
    WriteDwgSoftPointerIdArray(filer, m_pendingUpdatePartIds);
    WriteDwgInt32(filer, m_connectionTagMaps.length());
    for (int i = 0; i < m_connectionTagMaps.length(); ++i)
        m_connectionTagMaps[i].DwgOutFields(filer);
    WriteDwgSoftPointerIdArray(filer, m_candidateEntities);
    WriteDwgBool(filer, m_bHasHadAnyTags);
    return filer->filerStatus();
}

// Fills the view from its record and gives up at the first part that is refused, leaving the later
// members as the reset below set them.
Acad::ErrorStatus TKVRHLRView::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // Reading may refill a view that already holds data, as on undo, and older records lack some
    // fields. Resetting first keeps old values from mixing with the new ones.
    initializeAllMemberData();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    // The version decides which of the later fields exist, so it must be known and accepted before
    // the rest is read.
    es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    ReadDwgBool(filer, m_bOn);
    ReadDwgDouble(filer, m_dHeight);
    ReadDwgDouble(filer, m_dWidth);
    ReadDwgVector3d(filer, m_viewDirection);
    ReadDwgDouble(filer, m_dViewHeight);
    ReadDwgPoint3d(filer, m_viewTarget);
    es = ReadMaps(filer, m_visibleMaps);
    if (es == Acad::eOk)
        es = ReadMaps(filer, m_hiddenMaps);
    if (es != Acad::eOk)
        return es;
    ReadDwgBool(filer, m_bShowVisibleGeometry);
    ReadDwgBool(filer, m_bShowHiddenGeometry);
    ReadDwgBool(filer, m_bBorderSnap);
    ReadDwgSoftPointerId(filer, m_borderLayerId);
    // The colour goes through a 32-bit local because that is the width it was written in; reading
    // 16 bits would put every following field out of step.
    Adesk::Int32 color = 0;
    ReadDwgInt32(filer, color);
    m_ui16HiddenColor = static_cast<Adesk::UInt16>(color);
    ReadDwgBool(filer, m_bHiddenColorSet);
    ReadDwgSoftPointerId(filer, m_hiddenLinetypeId);
    ReadDwgLineWeight(filer, m_eHiddenLineWeight);
    ReadDwgBool(filer, m_bHiddenLineWeightSet);
    ReadDwgString(filer, m_strVisibleLayerSuffix);
    ReadDwgString(filer, m_strHiddenLayerSuffix);
    ReadDwgPoint2d(filer, m_viewCenter);
    ReadDwgMatrix3d(filer, m_modelToView);
    ReadDwgMatrix3d(filer, m_viewTransform);
    ReadDwgMatrix3d(filer, m_pendingTransform);
    ReadDwgBool(filer, m_bInsertInModelSpace);
    ReadDwgBool(filer, m_bScaledToFit);
    for (AcGePoint3d& point : m_borderPoints)
        ReadDwgPoint3d(filer, point);
    ReadDwgString(filer, m_strSpoolName);
    ReadDwgString(filer, m_strViewName);
    ReadDwgString(filer, m_strAcadViewName);
    CString ratio;
    // The scale is set just when the text was really read, so a failed filer does not hand over an
    // empty ratio.
    if (ReadDwgString(filer, ratio) == Acad::eOk)
        m_scale.setScaleFactor(ratio, Dorvantix::Spool::Scale::m_iCustomIndex);

    m_spoolTagIds.removeAll();
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    // Testing the filer on each pass ends the loop at the first failed read, so a damaged, very
    // large count does not fill the list with empty pairs.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcDbObjectId first;
        AcDbObjectId second;
        // Version 1 filed a single id for each tag, and it becomes the second of the pair. A
        // version 1 list holding A and B is read as (null, A) and (null, B).
        if (version >= kVersionWithPairsAndLists)
            ReadDwgSoftPointerId(filer, first);
        ReadDwgSoftPointerId(filer, second);
        if (filer->filerStatus() == Acad::eOk)
            m_spoolTagIds.append(ObjectId2ObjectIdMap(first, second));
    }
    AcDbObjectId layout;
    ReadDwgSoftPointerId(filer, layout);
    m_layoutId = layout;
    ReadDwgBool(filer, m_bAutoUpdate);
    // Emptied outside the version test, so a version 1 record also ends with an empty list.
    m_pendingUpdatePartIds.removeAll();
    if (version >= kVersionWithPairsAndLists)
    {
        ReadDwgSoftPointerIdArray(filer, m_pendingUpdatePartIds);
        m_connectionTagMaps.removeAll();
        count = 0;
        ReadDwgInt32(filer, count);
        for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        {
            ConnectionTagMap map;
            // The length of a refused tag record is unknown, so the fields behind it cannot be
            // found and reading stops here.
            es = map.DwgInFields(filer);
            if (es != Acad::eOk)
                return es;
            m_connectionTagMaps.append(map);
        }
        ReadDwgSoftPointerIdArray(filer, m_candidateEntities);
    }
    if (version >= kVersionWithTagsFlag)
        ReadDwgBool(filer, m_bHasHadAnyTags);
    return filer->filerStatus();
}

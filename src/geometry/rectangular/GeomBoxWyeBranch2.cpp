// Filing and factory registration of the rectangular two-branch wye.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxWyeBranch2.h"

// Files the wye's fourteen expression texts by position behind a versioned frame, and fills in
// branch 2's start when an older record lacks it.
const Adesk::UInt16 GeomBoxWyeBranch2::m_ui16Version = 2;

REGISTER_GEOMETRY_CLASS(GeomBoxWyeBranch2)

Acad::ErrorStatus GeomBoxWyeBranch2::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // Fields added by later versions follow the original ones.
    WriteTexts(filer, {&m_strOrigin, &m_strWidth, &m_strDepth, &m_strBranch1Start, &m_strBranch1Width,
                       &m_strBranch1Radius, &m_strBranch1Angle, &m_strBranch1Length, &m_strBranch2Width,
                       &m_strBranch2Radius, &m_strBranch2Angle, &m_strBranch2Length, &m_strSpare,
                       &m_strBranch2Start});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxWyeBranch2::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // The spare must be read although nothing evaluates it: it holds the thirteenth place, and
    // without it branch 2's start would receive its text. These thirteen come first because the
    // fallback below copies branch 1's start as just read: an older record with "2" there gives
    // both branches "2".
    ReadTexts(filer, {&m_strOrigin, &m_strWidth, &m_strDepth, &m_strBranch1Start, &m_strBranch1Width,
                      &m_strBranch1Radius, &m_strBranch1Angle, &m_strBranch1Length, &m_strBranch2Width,
                      &m_strBranch2Radius, &m_strBranch2Angle, &m_strBranch2Length, &m_strSpare});
    // Before version 2 both branches started at the same distance.
    if (version >= 2)
        ReadTexts(filer, {&m_strBranch2Start});
    else
        m_strBranch2Start = m_strBranch1Start;
    // The text reads are not checked one by one; the filer's own status is the result.
    return filer->filerStatus();
}

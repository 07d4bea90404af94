// Filing and factory registration of the rectangular three-way wye.
#include "db/AcDbDwgFiler.h"
#include "geometry/rectangular/GeomBoxWyeBranch3.h"

const Adesk::UInt16 GeomBoxWyeBranch3::m_ui16Version = 2;

REGISTER_GEOMETRY_CLASS(GeomBoxWyeBranch3)

Acad::ErrorStatus GeomBoxWyeBranch3::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // Fields added by later versions follow the original ones.
    WriteTexts(filer, {&m_strOrigin, &m_strWidth, &m_strDepth, &m_strBranch1Start, &m_strMiddleWidth,
                       &m_strBranch1Radius, &m_strBranch1Angle, &m_strBranch1OldLength, &m_strMiddle1Start,
                       &m_strBranch1Width, &m_strMiddleLength, &m_strBranch2Width, &m_strBranch2Radius,
                       &m_strBranch2Angle, &m_strBranch2Length, &m_strMiddle2Start, &m_strBranch2Start,
                       &m_strBranch1Length});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBoxWyeBranch3::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strOrigin, &m_strWidth, &m_strDepth, &m_strBranch1Start, &m_strMiddleWidth,
                      &m_strBranch1Radius, &m_strBranch1Angle, &m_strBranch1OldLength, &m_strMiddle1Start,
                      &m_strBranch1Width, &m_strMiddleLength, &m_strBranch2Width, &m_strBranch2Radius,
                      &m_strBranch2Angle, &m_strBranch2Length, &m_strMiddle2Start});
    // Version 2 added branch 2's start and branch 1's straight length; older records take them from branch
    // 1's start and the older length field.
    if (version >= 2)
        ReadTexts(filer, {&m_strBranch2Start, &m_strBranch1Length});
    else
    {
        m_strBranch2Start = m_strBranch1Start;
        m_strBranch1Length = m_strBranch1OldLength;
    }
    return filer->filerStatus();
}

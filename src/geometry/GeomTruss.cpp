// GeomTruss: class constants, factory registration, filing and the data comparison.
#include "geometry/GeomTruss.h"

#include "frame/DwgFilingHelpers.h"

#include <utility>

// DwgOutFields hands this number to WriteFrame and DwgInFields to ReadFrame. DwgInFields reads one
// fixed layout and does not branch on the version it gets back, so a changed layout needs a new
// number and a branch there.
const Adesk::UInt16 GeomTruss::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomTruss)

namespace
{
// The 26 texts in filing order.
CString GeomTruss::*const kTexts[] = {
    &GeomTruss::m_strAngleBeamName,
    &GeomTruss::m_strAngleBeamS,
    &GeomTruss::m_strAngleBeamAlignment,
    &GeomTruss::m_strAngleBeamRotation,
    &GeomTruss::m_strBottomBeamName,
    &GeomTruss::m_strBottomBeamS,
    &GeomTruss::m_strBottomBeamAlignment,
    &GeomTruss::m_strBottomBeamRotation,
    &GeomTruss::m_strVerticalsAtTopNodes,
    &GeomTruss::m_strDisplacement,
    &GeomTruss::m_strHeight,
    &GeomTruss::m_strLength,
    &GeomTruss::m_strOrigin,
    &GeomTruss::m_strEndOffset,
    &GeomTruss::m_strDiagonalSpacing,
    &GeomTruss::m_strTopBeamName,
    &GeomTruss::m_strTopBeamS,
    &GeomTruss::m_strTopBeamAlignment,
    &GeomTruss::m_strTopBeamRotation,
    &GeomTruss::m_strVerticalsAtBottomNodes,
    &GeomTruss::m_strVerticalBeamName,
    &GeomTruss::m_strVerticalBeamS,
    &GeomTruss::m_strVerticalBeamAlignment,
    &GeomTruss::m_strVerticalBeamRotation,
    &GeomTruss::m_strXAxis,
    &GeomTruss::m_strZAxis,
};
} // namespace

// The lists own their extrusions through raw pointers, so each group is deleted here. Copying is
// disabled in the class, which keeps two trusses from deleting the same members.
GeomTruss::~GeomTruss()
{
    DeleteExtrusionList(m_angleBeams);
    DeleteExtrusionList(m_bottomBeams);
    DeleteExtrusionList(m_topBeams);
    DeleteExtrusionList(m_verticalBeams);
}

Acad::ErrorStatus GeomTruss::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The array order is the stored format: DwgInFields walks the same array, so inserting or
    // moving an entry would shift every text after it in drawings already saved.
    for (const auto text : kTexts)
        WriteDwgString(filer, this->*text);
    const std::pair<const ExtrusionList*, const SymbolMap*> groups[] = {
        {&m_angleBeams, &m_angleMap},
        {&m_bottomBeams, &m_bottomMap},
        {&m_topBeams, &m_topMap},
        {&m_verticalBeams, &m_verticalMap},
    };
    // Each group is filed as its list followed by its map, and the groups in the order of the
    // array above; DwgInFields must keep both orders.
    for (const auto& [list, map] : groups)
    {
        if (const Acad::ErrorStatus status = WriteExtrusionList(filer, *list); status != Acad::eOk)
            return status;
        WriteDwgStringMap(filer, *map);
    }
    WriteDiagonalOffsetsMap(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus GeomTruss::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    for (const auto text : kTexts)
        ReadDwgString(filer, this->*text);
    const std::pair<ExtrusionList*, SymbolMap*> groups[] = {
        {&m_angleBeams, &m_angleMap},
        {&m_bottomBeams, &m_bottomMap},
        {&m_topBeams, &m_topMap},
        {&m_verticalBeams, &m_verticalMap},
    };
    for (const auto& [list, map] : groups)
    {
        if (const Acad::ErrorStatus status = ReadExtrusionList(filer, *list); status != Acad::eOk)
            return status;
        ReadDwgStringMap(filer, *map);
    }
    ReadDiagonalOffsetsMap(filer, m_diagonalOffsets);
    return filer->filerStatus();
}

Acad::ErrorStatus GeomTruss::WriteDiagonalOffsetsMap(AcDbDwgFiler* filer) const
{
    // The count goes first because the entries carry no end mark; the reader loops by it.
    WriteDwgInt32(filer, CastToInt(m_diagonalOffsets.GetCount()));
    POSITION position = m_diagonalOffsets.GetStartPosition();
    while (position != nullptr)
    {
        int index = 0;
        double x = 0.0;
        m_diagonalOffsets.GetNextAssoc(position, index, x);
        WriteDwgInt32(filer, index);
        WriteDwgDouble(filer, x);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus GeomTruss::ReadDiagonalOffsetsMap(AcDbDwgFiler* filer, DiagonalOffsets& offsets)
{
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    // The filer status is tested on every round, so a truncated drawing with a large count stops
    // at the first failed read. A zero or negative count reads nothing.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        Adesk::Int32 index = 0;
        double x = 0.0;
        ReadDwgInt32(filer, index);
        ReadDwgDouble(filer, x);
        // Tested again after the two reads, so that a half-read pair is not stored. An index that
        // occurs twice keeps its last x.
        if (filer->filerStatus() == Acad::eOk)
            offsets.SetAt(index, x);
    }
    return filer->filerStatus();
}

bool GeomTruss::GeometryDataMatches(GeomBase* other) const
{
    // The type test is what makes the static_cast below valid; a null or another kind of geometry
    // counts as different.
    if (other == nullptr || other->Type() != Type())
        return false;
    const auto* truss = static_cast<const GeomTruss*>(other);
    for (const auto text : kTexts)
    {
        // The raw expression texts are compared, not their values, so 1 and 1.0 count as
        // different.
        if (this->*text != truss->*text)
            return false;
    }
    return ExtrusionListsMatch(m_angleBeams, truss->m_angleBeams) &&
           ExtrusionListsMatch(m_bottomBeams, truss->m_bottomBeams) &&
           ExtrusionListsMatch(m_topBeams, truss->m_topBeams) &&
           ExtrusionListsMatch(m_verticalBeams, truss->m_verticalBeams);
}

// GeomTruss: a structural truss of top and bottom chords with diagonal and vertical web members, each member
// group a nested extrusion list evaluated against a symbol map of its own.
#pragma once

#include "formula/SymbolMap.h"
#include "geometry/GeomExtrusion.h"
#include "mfc/CMap.h"

class GeomTruss : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    // Diagonal node index to the x the node was moved to by its grip.
    using DiagonalOffsets = CMap<int, int, double, double>;

    GeomTruss() = default;
    // The symbol maps and the owned lists are not copied memberwise.
    GeomTruss(const GeomTruss&) = delete;
    GeomTruss& operator=(const GeomTruss&) = delete;
    ~GeomTruss() override;

    GeomType Type() const override { return kTruss; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Compares the 26 texts and the nested extrusions; not the base block, the maps or the diagonal offsets.
    bool GeometryDataMatches(GeomBase* other) const override;

    void GetDiagonalOffsetsMap(DiagonalOffsets& offsets) const { offsets = m_diagonalOffsets; }
    void SetDiagonalOffsetsMap(const DiagonalOffsets& offsets) { m_diagonalOffsets = offsets; }

    // Expression texts in filing order; rotations in degrees.
    CString m_strAngleBeamName;
    CString m_strAngleBeamS = L"0";
    CString m_strAngleBeamAlignment = L"Center";
    CString m_strAngleBeamRotation = L"0";
    CString m_strBottomBeamName;
    CString m_strBottomBeamS = L"0";
    CString m_strBottomBeamAlignment = L"Center";
    CString m_strBottomBeamRotation = L"0";
    CString m_strVerticalsAtTopNodes = L"No";
    CString m_strDisplacement;
    CString m_strHeight = L"1";
    CString m_strLength = L"1";
    CString m_strOrigin = L"0 0 0";
    CString m_strEndOffset = L"1";
    CString m_strDiagonalSpacing = L"1";
    CString m_strTopBeamName;
    CString m_strTopBeamS = L"0";
    CString m_strTopBeamAlignment = L"Center";
    CString m_strTopBeamRotation = L"0";
    CString m_strVerticalsAtBottomNodes = L"No";
    CString m_strVerticalBeamName;
    CString m_strVerticalBeamS = L"0";
    CString m_strVerticalBeamAlignment = L"Center";
    CString m_strVerticalBeamRotation = L"0";
    CString m_strXAxis = L"1 0 0";
    CString m_strZAxis = L"0 0 1";

    // Owned member groups and their maps, in filing order.
    ExtrusionList m_angleBeams;
    ExtrusionList m_bottomBeams;
    ExtrusionList m_topBeams;
    ExtrusionList m_verticalBeams;
    SymbolMap m_angleMap;
    SymbolMap m_bottomMap;
    SymbolMap m_topMap;
    SymbolMap m_verticalMap;

private:
    // Int32 entry count, then per entry the Int32 index and the Double x, in the map's order.
    Acad::ErrorStatus WriteDiagonalOffsetsMap(AcDbDwgFiler* filer) const;
    // Adds the entries read to offsets; stops at the first filer error.
    static Acad::ErrorStatus ReadDiagonalOffsetsMap(AcDbDwgFiler* filer, DiagonalOffsets& offsets);

    DiagonalOffsets m_diagonalOffsets;
};

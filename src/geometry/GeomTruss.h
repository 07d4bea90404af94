// GeomTruss: a structural truss of top and bottom chords with diagonal and vertical web members, each member
// group a nested extrusion list evaluated against a symbol map of its own.
// Implemented in GeomTruss.cpp (constants, filing, data comparison) and GeomTrussShape.cpp (evaluation,
// members, drawing, outline, grips).
#pragma once

#include "formula/SymbolMap.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomHelper.h"
#include "mfc/CMap.h"

class AcDbExtents;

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
    // Chords, then diagonals and verticals in 3D; seen from above (or along the truss's normal) without
    // hiding, the 4-point outline of its extents. Nothing for draw type 1.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // Grips: the bottom chord's start, the truss end, then every diagonal node but the last.
    int NumGripPoints() const override;
    void GetGripPoints(AcArray<AcGePoint3d>& points) const override;
    void MoveGripPoint(const int& index, const AcGeVector3d& offset) override;
    // The truss placement (identity without an owner); evaluates nothing else.
    AcGeMatrix3d LocalXform() const override;

    // Evaluates every text against the owner's symbols into the members below and the placement.
    void EvaluateData(AcGeMatrix3d& placement) const;
    // Adds the corners of every member's shell, in the part's coordinates, as the members are drawn: a named
    // member whose display is off adds nothing.
    void getGeomExtents(AcDbExtents& extents) const;

    // Receives each member the truss places.
    struct MemberSink;

    // The last evaluated values (no evaluation).
    double Length() const { return m_dLength; }
    double Height() const { return m_dHeight; }
    double Displacement() const { return m_dDisplacement; }
    double TopBeamRotation() const { return m_dTopRotation; }
    double BottomBeamRotation() const { return m_dBottomRotation; }
    GeomHelper::HorzAlign TopBeamAlignment() const { return m_eTopAlignment; }
    GeomHelper::HorzAlign BottomBeamAlignment() const { return m_eBottomAlignment; }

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
    // A draw writes each member's length "L" and the width "S" (where the map has one) into these.
    mutable SymbolMap m_angleMap;
    mutable SymbolMap m_bottomMap;
    mutable SymbolMap m_topMap;
    mutable SymbolMap m_verticalMap;

private:
    // Int32 entry count, then per entry the Int32 index and the Double x, in the map's order.
    Acad::ErrorStatus WriteDiagonalOffsetsMap(AcDbDwgFiler* filer) const;
    // Adds the entries read to offsets; stops at the first filer error.
    static Acad::ErrorStatus ReadDiagonalOffsetsMap(AcDbDwgFiler* filer, DiagonalOffsets& offsets);

    // The zig-zag nodes: top-chord nodes at even indexes (z 0), bottom-chord nodes at odd ones (z -height),
    // moved nodes at their stored x. None unless spacing > 0 and length > 2 x end offset.
    int GetDiagonalPoints(AcArray<AcGePoint3d>& points) const;
    int NumDiagonalPoints() const;
    // Hands every member that is placed to the sink with its map and its transform in the truss's
    // coordinates; the sink's view chooses members by their view modes.
    void PlaceMembers(MemberSink& sink) const;
    // The corners of every member on display, in part coordinates (as the extents count them).
    AcArray<AcGePoint3d> MemberPoints() const;
    // The outline of the members as seen from above: the rectangle along the part's heading in the plan
    // that covers their projection, at their top, in part coordinates.
    bool PlanOutline(AcGePoint3d (&corners)[4]) const;
    void PlaceTopBeams(MemberSink& sink) const;
    void PlaceBottomBeams(MemberSink& sink) const;
    void PlaceAngleBeams(MemberSink& sink) const;
    void PlaceVerticalBeams(MemberSink& sink) const;
    // The draw's four steps, each placing its group of members through a drawing sink.
    void DrawAngleBeams(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                        const bool& planView, const bool& hideOrShade) const;
    void DrawBottomBeams(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                         const bool& planView, const bool& hideOrShade) const;
    void DrawTopBeams(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                      const bool& planView, const bool& hideOrShade) const;
    void DrawVerticalBeams(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                           const bool& planView, const bool& hideOrShade) const;
    // The chords' and webs' widths written to the maps' "S" entries before a draw.
    void UpdateWidthSymbols() const;

    DiagonalOffsets m_diagonalOffsets;

    // Evaluated state, rewritten by every evaluation; rotations in radians.
    mutable CString m_sAngleName;
    mutable CString m_sBottomName;
    mutable CString m_sTopName;
    mutable CString m_sVerticalName;
    mutable bool m_bVerticalsAtTopNodes = false;
    mutable bool m_bVerticalsAtBottomNodes = false;
    mutable double m_dAngleS = 0.0;
    mutable double m_dAngleRotation = 0.0;
    mutable double m_dBottomS = 0.0;
    mutable double m_dBottomRotation = 0.0;
    mutable double m_dDisplacement = 1.0;
    mutable double m_dHeight = 1.0;
    mutable double m_dLength = 1.0;
    mutable double m_dEndOffset = 1.0;
    mutable double m_dSpacing = 1.0;
    mutable double m_dTopS = 0.0;
    mutable double m_dTopRotation = 0.0;
    mutable double m_dVerticalS = 0.0;
    mutable double m_dVerticalRotation = 0.0;
    mutable GeomHelper::HorzAlign m_eAngleAlignment = GeomHelper::kCenter;
    mutable GeomHelper::HorzAlign m_eBottomAlignment = GeomHelper::kCenter;
    mutable GeomHelper::HorzAlign m_eTopAlignment = GeomHelper::kCenter;
    mutable GeomHelper::HorzAlign m_eVerticalAlignment = GeomHelper::kCenter;
};

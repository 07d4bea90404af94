// GeomFlatOval: a straight flat-oval piece (two semicircles joined by straight sides at each end); its ends
// may differ in size and the second may be offset. Its shape is held as expression texts, filed in member
// order.
// Implemented in GeomFlatOval.cpp (filing), GeomFlatOvalDraw.cpp (evaluation and drawing) and
// GeomFlatOvalQueries.cpp (tap, hanger, plane, edge, body and elevation queries).
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"
#include "geometry/flatoval/FlatOvalSection.h"

class GeomFlatOval : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    // What one evaluation gives, starting from the presets a geometry without an owner keeps: the straight
    // piece's values and the second end's offsets along the up and side vectors.
    struct Evaluation : FlatOvalSection::Straight
    {
        double upOffset = 0.0;
        double sideOffset = 0.0;

        // Both ends of one size and no offset (compared exactly).
        bool EndsEqual() const;
        // The second end's centre: the direction plus the offsets.
        AcGePoint3d SecondCentre() const;
    };

    GeomType Type() const override { return kFlatOval; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The outline of an end, a side or both rings seen along a local axis, or the shell with its caps
    // (GeomFlatOvalDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // Queries, in world coordinates; each answers false without an owner or for an invalid piece
    // (GeomFlatOvalQueries.cpp).
    bool FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir, const bool& project,
                                   AcGeMatrix3d& placement, AcArray<AcGeVector3d>& rodOffsets,
                                   double& distance) const override;
    bool FindNearestTapLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir, const bool& project,
                                AcGeMatrix3d& placement, double& distance,
                                TKVREntity::NearestTapMethod method) const override;
    bool GetTapCuttingPlane(AcGePlane& plane, const AcGePoint3d& point,
                            const AcGeVector3d& direction) const override;
    bool GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const override;
    bool GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const override;
    bool GetOpeningPlanes(AcArray<AcGePlane>& planes) const override;
    bool GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const override;
    bool GetExtendedGeometryEnds(AModeler::Body* first, AModeler::Body* second) const override;
    AcGeMatrix3d LocalXform() const override;
    bool GetElevations(double& top, double& bottom, const AcGeVector3d& direction,
                       const AcGePoint3d& point) const override;
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

    // Evaluates the eleven texts against the owner's symbols: direction, up and side vectors, radii, widths,
    // offsets, placement and the two open flags. Without an owner every output keeps what the caller set.
    void EvaluateData(AcGeVector3d& direction, AcGeVector3d& up, AcGeVector3d& side, double& radius1,
                      double& radius2, double& width1, double& width2, double& upOffset, double& sideOffset,
                      AcGeMatrix3d& placement, bool& openStart, bool& openEnd) const;
    Evaluation Evaluate() const;
    // The 76 ring points of the side shell in the placement frame: the first end's ring, then the second's.
    static AcGePoint3dArray Rings(const Evaluation& e);

    // Centre of the first end.
    CString m_strOrigin = L"0 0 0";
    // From the first end's centre to the second end's nominal centre; its length is the piece length.
    CString m_strDirection = L"1 0 0";
    // Direction in which the widths are measured.
    CString m_strUpVector = L"0 1 0";
    // Semicircle radius at the first end.
    CString m_strRadius1 = L".5";
    // Semicircle radius at the second end.
    CString m_strRadius2 = L".5";
    // Overall width at the first end.
    CString m_strWidth1 = L"2";
    // Overall width at the second end.
    CString m_strWidth2 = L"2";
    // Shift of the second end's centre along the up vector.
    CString m_strUpOffset = L"0";
    // Shift of the second end's centre along the side vector.
    CString m_strSideOffset = L"0";
    // True: no cap at the first end.
    CString m_strOpenStart;
    // True: no cap at the second end.
    CString m_strOpenEnd;
};

// GeomRound: a straight round duct or pipe piece between two circular ends on one axis (a reducer when
// the radii differ, an offset piece when end 2 is shifted along local Z); round male couplers and end caps
// use it too. Filing in GeomRound.cpp, drawing in GeomRoundDraw.cpp, the tap, hanger, plane, edge, body and
// elevation queries in GeomRoundQueries.cpp.
#pragma once

#include "geometry/GeomBase.h"

class GeomRound : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    // What one evaluation gives, starting from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        AcGeVector3d axis = AcGeVector3d::kXAxis;
        double radius1 = 0.5;
        double radius2 = 0.5;
        double offset = 0.0;
        AcGeMatrix3d placement;
        bool openEnd1 = false;
        bool openEnd2 = false;
    };

    GeomType Type() const override { return kRound; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The circle of an end, the side silhouette or the shell with its end discs; nothing for the sleeve of
    // a connected male coupler or a piece without length that is not a round end cap.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // Queries, in world coordinates; each answers false without an owner or for a piece without length.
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
    bool GetElevations(double& top, double& bottom, const AcGeVector3d& direction,
                       const AcGePoint3d& point) const override;
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

    // Evaluates the texts against the owner's symbols: the axis, the end radii, the end-2 offset, the origin
    // into the translation column of placement (nothing else of it is written) and the open-end flags.
    // Without an owner every output keeps what the caller set.
    void EvaluateData(AcGeVector3d& axis, double& radius1, double& radius2, double& offset,
                      AcGeMatrix3d& placement, bool& openEnd1, bool& openEnd2) const;
    Evaluation Evaluate() const;

    // Centre of end 1 in the part's coordinates; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // From the centre of end 1 to the centre of end 2; its length is the piece length.
    CString m_strAxis = L"1 0 0";
    // Radius of end 1.
    CString m_strRadius1 = L".5";
    // Radius of end 2.
    CString m_strRadius2 = L".5";
    // Shift of the centre of end 2 along local Z.
    CString m_strOffset = L"0";
    // True: no disc closes end 1, and end 1 is an opening.
    CString m_strOpenEnd1;
    // True: no disc closes end 2, and end 2 is an opening.
    CString m_strOpenEnd2;
};

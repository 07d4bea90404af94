// GeomBoxOffsetRadius: a rectangular radius offset, an S of two opposite radius bends between straight inlet
// and outlet pieces; a switch turns the S into the depth plane.
// Implemented in GeomBoxOffsetRadius.cpp (filing) and GeomBoxOffsetRadiusDraw.cpp (evaluation and drawing).
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxOffsetRadius : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxOffsetRadius; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The plan outline (lines and arcs, or polygons) seen from above or below, or the 44-vertex shell; drawn
    // in the part's coordinates (GeomBoxOffsetRadiusDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // The plan outline has a polygon form beside its lines and arcs.
    bool HasTwoOrthogonalDrawMethods() const override { return true; }

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet section.
    CString m_strOrigin = L"0 0 0";
    // Local Z.
    CString m_strAxis = L"0 0 1";
    // In the offset plane.
    CString m_strInletWidth = L"1";
    CString m_strInletDepth = L"1";
    // Inlet straight length.
    CString m_strInletLength = L"1";
    CString m_strOutletWidth = L"1";
    // Filed since version 2.
    CString m_strOutletDepth = L"1";
    // Outlet straight length.
    CString m_strOutletLength = L"1";
    // Overall length along the run.
    CString m_strLength = L"3";
    // Along local Y.
    CString m_strOffset = L"1";
    // Along local Z; filed since version 2.
    CString m_strOutletRise = L"0";
    CString m_strInletEdgesHidden;
    CString m_strOutletEdgesHidden;
    // "Yes" (exactly) turns the S into the depth plane; filed since version 3.
    CString m_strDepthPlane = L"No";

private:
    // Inlet and outlet sizes, straight lengths, overall length, offset and rise, the two edge flags and the
    // placement, after the depth-plane switch and the sign rule (the offset comes out not negative); without
    // an owner every output keeps what the caller set.
    void EvaluateData(double& inletWidth, double& inletDepth, double& inletLength, double& outletWidth,
                      double& outletDepth, double& outletLength, double& length, double& offset, double& rise,
                      bool& inletEdgesHidden, bool& outletEdgesHidden, AcGeMatrix3d& placement) const;
};

// GeomRoundAngle: a straight round piece whose two end planes may be cut at angles about local Z, with one
// radius per end. Filing in GeomRoundAngle.cpp, drawing in GeomRoundAngleDraw.cpp, its edge, body, plane
// and transform queries in GeomRoundAngleQueries.cpp.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

class GeomRoundAngle : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    // What one evaluation gives (angles in radians), starting from the presets a geometry without an owner
    // keeps.
    struct Evaluation
    {
        AcGeVector3d axis = AcGeVector3d::kXAxis;
        double radius1 = 0.5;
        double angle1 = 0.0;
        double radius2 = 0.5;
        double angle2 = 0.0;
        AcGeMatrix3d placement;
        bool openEnd1 = false;
        bool openEnd2 = false;
    };

    GeomType Type() const override { return kRoundAngle; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The end circles seen end-on, the cut side outline seen from the side, or the shell with its end caps.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // Queries in world coordinates; false without an owner or for a piece without length.
    bool GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const override;
    bool GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const override;
    bool GetOpeningPlanes(AcArray<AcGePlane>& planes) const override;
    // A plane through the origin with the given normal when that is perpendicular or parallel to the part's
    // local X axis (not the piece's axis).
    bool GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const override;
    AcGeMatrix3d LocalXform() const override;
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

    Evaluation Evaluate() const;
    // Ring 1 (0 to 35) and ring 2 (36 to 71) in local coordinates, each point moved along its generator
    // into its end's cut plane when a cut angle is not 0 (a generator that misses the plane keeps its point).
    static AcGePoint3dArray CutRings(const Evaluation& e);

    // Centre of end 1; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // From the centre of end 1 to the centre of end 2; its length is the piece length.
    CString m_strAxis = L"1 0 0";
    // Radius of end 1.
    CString m_strRadius1 = L".5";
    // Cut angle of end 1, degrees.
    CString m_strAngle1 = L"0";
    // Radius of end 2.
    CString m_strRadius2 = L".5";
    // Cut angle of end 2, degrees.
    CString m_strAngle2 = L"0";
    // True: end 1 is open (no cap, an opening).
    CString m_strOpenEnd1;
    // True: end 2 is open.
    CString m_strOpenEnd2;

private:
    void EvaluateData(AcGeVector3d& axis, double& radius1, double& angle1, double& radius2, double& angle2,
                      AcGeMatrix3d& placement, bool& openEnd1, bool& openEnd2) const;
};

// GeomFlatOvalElbowRadius: a flat-oval radius elbow (smooth or mitred gores) with straight
// extensions; its end sizes may differ.
// Implemented in GeomFlatOvalElbowRadius.cpp (filing), GeomFlatOvalElbowRadiusDraw.cpp (evaluation and
// drawing) and GeomFlatOvalElbowRadiusQueries.cpp (the hanger search).
#pragma once

#include "geometry/GeomBase.h"
#include "geometry/flatoval/FlatOvalBend.h"

class GeomFlatOvalElbowRadius : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kFlatOvalElbowRadius; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along the bend axis in a wireframe view: the plan outline (the gores' outlines in the mitred
    // form); from anywhere else the shell of its gores, sections and caps, lying on the plan outline: throat
    // wall kept, sections centred along the bend axis, the smooth form reaching to the plan's heel.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // A hanger on the centre of the section of an elbow that bends in a horizontal plane (its bend axis up
    // or down), its X across the duct towards the throat; false without an owner, for an invalid elbow or
    // one whose bend axis is not vertical.
    bool FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir, const bool& project,
                                   AcGeMatrix3d& placement, AcArray<AcGeVector3d>& rodOffsets,
                                   double& distance) const override;
    bool HasTwoOrthogonalDrawMethods() const override { return true; }
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

    // Origin of the elbow frame.
    CString m_strOrigin = L"0 0 0";
    // Flow direction at the start.
    CString m_strStartDirection = L"1 0 0";
    // Bend axis.
    CString m_strBendAxis = L"0 0 1";
    // From the bend centre to the throat side of the start section.
    CString m_strThroatRadius = L"3";
    // Bend angle, degrees.
    CString m_strAngle = L"90";
    // Number of gores.
    CString m_strSegments;
    // Section orientation.
    CString m_strOrientation = L"0 1 0";
    // Semicircle radius at the start.
    CString m_strRadius1 = L".5";
    // Semicircle radius at the end.
    CString m_strRadius2 = L".5";
    // Section width at the start.
    CString m_strWidth1 = L"2";
    // Section width at the end.
    CString m_strWidth2 = L"2";
    // Straight length before the bend.
    CString m_strExtension1 = L"0";
    // Straight length after the bend.
    CString m_strExtension2 = L"0";
    // True: no end caps.
    CString m_strOpenEnds;
    // True: mitred-gore form.
    CString m_strMitredGores;

private:
    // What one evaluation gives, starting from the presets of a draw (which hold only without an owner):
    // the elbows' shared values, the start direction, the gore count and the mitred-gore flag.
    struct Evaluation : FlatOvalBend::Elbow
    {
        AcGeVector3d startDirection = AcGeVector3d::kXAxis;
        int segments = 1;
        bool mitred = false;
    };

    // Evaluates the fifteen texts; in the mitred form, unless unscaled, the throat radius and the in-plane
    // sizes are divided by the cosine of half a gore's angle, so that the joints lie on the enlarged bend and
    // each gore's middle on the nominal one. Without an owner every output keeps what the caller set.
    void EvaluateData(AcGeVector3d& startDirection, AcGeVector3d& bendAxis, double& throatRadius,
                      double& angle, int& segments, AcGeVector3d& orientation,
                      AcGeVector3d& startCrossOrientation, double& radius1, double& radius2, double& width1,
                      double& width2, double& extension1, double& extension2, AcGeMatrix3d& placement,
                      bool& openEnds, bool& mitred, bool& heightInPlane, bool unscaled) const;
    Evaluation Evaluate(bool unscaled) const;
    // The gore count of a valid elbow, or 0 when it is not (scaled: evaluated with the gore scaling, which a
    // gore of half a turn cannot take); an elbow whose bend axis runs along its start direction has no frame
    // and is not valid.
    static int ValidGores(const Evaluation& e, bool scaled);
};

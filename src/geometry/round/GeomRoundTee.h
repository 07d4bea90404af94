// GeomRoundTee: a round tee: a straight main (a cylinder or a cone frustum) with one round branch that leaves
// it at an angle, may taper, may be lifted off the main's axis plane and may end in a collar. It draws what
// the modeler reports of its bodies, and keeps the bodies of its last evaluation for the next draw: cutting
// the main and the branch from each other is the costly part of a draw, and most draws of a tee see the same
// evaluation. Filing in GeomRoundTee.cpp, drawing in GeomRoundTeeDraw.cpp.
#pragma once

#include "geometry/GeomBase.h"

#include <memory>
#include <numbers>

class GeomRoundTee : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundTee; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // In plan the hidden-line outline of the lower halves (branch in the main's plane) or the plan
    // silhouettes from triangles (a lifted branch); otherwise the main outside the branch and the branch
    // outside the main as triangle shells. Nothing for a main of no length or a branch angle whose sine is 0.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // What one evaluation gives (the branch angle in radians), from the presets a geometry without an owner
    // keeps.
    struct Evaluation
    {
        AcGeVector3d axis = AcGeVector3d::kXAxis;
        double mainRadius1 = 0.5;
        double mainRadius2 = 0.5;
        double branchPosition = 0.5;
        double branchHeight = 0.0;
        double branchLength = 0.5;
        double branchCollar = 0.0;
        double branchAngle = std::numbers::pi / 2.0;
        double branchRadius1 = 0.4;
        double branchRadius2 = 0.4;
        AcGeMatrix3d placement;
    };
    Evaluation Evaluate() const;

    // Start of the main; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // The main runs from the origin along this vector.
    CString m_strMainAxis = L"1 0 0";
    // Radius of the main at the origin.
    CString m_strMainRadius1 = L".5";
    // Radius of the main at its far end.
    CString m_strMainRadius2 = L".5";
    // Position along local X of the branch's near side on the main.
    CString m_strBranchPosition = L".5";
    // Shift of the branch axis along local Z.
    CString m_strBranchHeight = L"0";
    // Length of the branch beyond the main's surface.
    CString m_strBranchLength = L".5";
    // Straight collar at the branch end when greater than 0.
    CString m_strBranchCollar = L"0";
    // From local +X to the branch axis about +Z, degrees.
    CString m_strBranchAngle = L"90";
    // Branch radius where it meets the main.
    CString m_strBranchRadius1 = L".4";
    // Branch radius at its end.
    CString m_strBranchRadius2 = L".4";

    // The bodies built for an evaluation (GeomRoundTeeDraw.cpp).
    struct Bodies;

private:
    // The bodies kept from the last draw. A copy of the tee starts without them.
    class KeptBodies
    {
    public:
        KeptBodies() = default;
        KeptBodies(const KeptBodies&) {}
        KeptBodies& operator=(const KeptBodies&)
        {
            m_bodies.reset();
            return *this;
        }
        std::shared_ptr<Bodies> m_bodies;
    };

    // The bodies of the evaluation: the kept ones while it is the evaluation they were built for, else
    // built (and kept) anew. Throws what the modeler throws.
    Bodies& BodiesFor(const Evaluation& evaluation) const;

    void EvaluateData(AcGeVector3d& axis, double& mainRadius1, double& mainRadius2, double& branchPosition,
                      double& branchHeight, double& branchLength, double& branchCollar, double& branchAngle,
                      double& branchRadius1, double& branchRadius2, AcGeMatrix3d& placement) const;

    mutable KeptBodies m_kept;
};

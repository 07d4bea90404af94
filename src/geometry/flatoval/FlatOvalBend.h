// FlatOvalBend: the bend the flat-oval elbows share (the radius elbow and the square-throat elbow): where its
// throat, heel and centre lie in the elbow's ring frame, its rings and shell, and its flat outlines seen
// along the bend axis. Implemented in FlatOvalBend.cpp.
//
// The ring frame. Sections are built in the plane x = c with their width along ring-frame Y and their small
// dimension along ring-frame Z (FlatOvalSection's flush ring, every ring flush with y = W1/2). The bend
// plane holds the width (height-in-plane false) or the small dimension (true); s1 and s2 are the in-plane
// sizes at the start and the end (W1, W2, or 2 r1, 2 r2). The section orientation o, as evaluated, is read
// as ring-frame coordinates: u, the direction from the throat side to the heel side, is -o (width in the
// plane) or +o (small dimension in the plane), so the throat point of the start section is
// T0 = e1 X - (s1/2) u and the bend centre C = T0 - R u. Every turn is about a, the bend axis in ring-frame
// coordinates, through C; the end direction D is X turned by the bend angle.
//
// The outline is BendOutline's (the heel cases with the flat-oval half-turn rule, the ten plan points, lines
// and arcs or one polygon), built in its canonical frame and drawn through the map B that takes canonical X
// to ring X, canonical Y (towards the throat) to -u and canonical Z to the level axis (ring Z when the width
// lies in the plane, ring Y otherwise); the levels are ring-frame heights along that axis.
//
// The shell's rings. Flush rings (kFlushRings) are all flush with y = W1/2, their sizes changing evenly from
// gore to gore; with unequal ends they leave the outline in some section orientations, so the elbows lie on
// the outline instead: each section keeps the throat wall where the inlet's runs (the plan's throat arc) and
// is centred along the bend axis on the inlet's centre line, as the plan's levels, the hanger and the
// connected ducts have it (kThroatKept: the radius elbow's mitred form). The smooth radius elbow and the
// square-throat elbow also reach across the bend to the plan's heel (kOnThePlan: BendOutline::HeelDistance
// on the ring's radial line), so that a reducing elbow narrows or widens as its plan does and its end faces
// are the inlet and outlet sections; the size along the bend axis still changes evenly. A section whose
// width would fall below its diameter is taken round at that size.
#pragma once

#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "geometry/BendOutline.h"
#include "geometry/FittingFrame.h"
#include "geometry/flatoval/FlatOvalSection.h"

#include <numbers>

class AcGiCommonDraw;
class CString;
class GeomBase;

class FlatOvalBend
{
public:
    // The evaluated bend; the angle in radians.
    struct Sizes
    {
        double throatRadius = 0.0;
        double angle = 0.0;
        double radius1 = 0.0;
        double radius2 = 0.0;
        double width1 = 0.0;
        double width2 = 0.0;
        double extension1 = 0.0;
        double extension2 = 0.0;
        // o as evaluated (a unit vector), its components read as ring-frame coordinates.
        AcGeVector3d orientation;
        // a: the bend axis in ring-frame coordinates.
        AcGeVector3d axis;
        bool heightInPlane = false;
    };

    // What the elbows evaluate alike, from the presets of a draw (which hold only without an owner): the bend
    // axis in the part's coordinates, the throat radius, the angle (radians), the orientation o and X x o,
    // the end sizes, the extensions, the placement (the ring frame in the part), the open-ends flag and the
    // height-in-plane flag.
    struct Elbow
    {
        AcGeVector3d bendAxis = AcGeVector3d::kZAxis;
        double throatRadius = 4.0;
        double angle = std::numbers::pi / 2;
        AcGeVector3d orientation = AcGeVector3d::kYAxis;
        AcGeVector3d startCrossOrientation = AcGeVector3d::kZAxis;
        double radius1 = 0.5;
        double radius2 = 0.5;
        double width1 = 2.0;
        double width2 = 2.0;
        double extension1 = 0.0;
        double extension2 = 0.0;
        AcGeMatrix3d placement;
        bool openEnds = false;
        bool heightInPlane = false;

        // A bend axis, an orientation and X x o of some length, a positive throat radius and angle, positive
        // radii and no width below its diameter. NaN fails every test.
        bool IsValid() const;
        // The bend's sizes, with the bend axis taken into the ring frame.
        Sizes BendSizes() const;
    };
    // The texts those values are evaluated from, in an elbow's members.
    struct ElbowTexts
    {
        const CString& bendAxis;
        const CString& throatRadius;
        const CString& angle;
        const CString& orientation;
        const CString& radius1;
        const CString& radius2;
        const CString& width1;
        const CString& width2;
        const CString& extension1;
        const CString& extension2;
        const CString& openEnds;
    };
    // Evaluates them (all but the placement, which each elbow builds its own way) against the owner's
    // symbols: the bend axis and o normalised, X x o normalised, the angle in radians, and the
    // height-in-plane flag: true when the bend axis is not parallel to X x o, compared as plain vectors.
    // Without an owner every output keeps what the caller set.
    static void EvaluateElbow(const FittingFrame& frame, const ElbowTexts& texts, AcGeVector3d& bendAxis,
                              double& throatRadius, double& angle, AcGeVector3d& orientation,
                              AcGeVector3d& startCrossOrientation, double& radius1, double& radius2,
                              double& width1, double& width2, double& extension1, double& extension2,
                              bool& openEnds, bool& heightInPlane);

    // Builds the throat, heel and centre; false when nothing of the elbow is drawn (unequal in-plane sizes
    // beyond a half turn, heel lines that do not meet, a point that is not a finite number).
    bool Build(const Sizes& sizes);

    const Sizes& GetSizes() const { return m_sizes; }
    // The plan's throat and heel in canonical bend coordinates.
    const BendOutline& Outline() const { return m_outline; }
    double InletSize() const { return m_outline.GetSizes().inletSize; }
    double OutletSize() const { return m_outline.GetSizes().outletSize; }
    // C and D in ring-frame coordinates.
    const AcGePoint3d& Centre() const { return m_centre; }
    const AcGeVector3d& EndDirection() const { return m_end; }
    // B: canonical bend coordinates (BendOutline's) to ring-frame coordinates, for an orientation and the
    // height-in-plane flag.
    static AcGeMatrix3d ToRing(const AcGeVector3d& orientation, bool heightInPlane);
    // A point turned by angle about a through C.
    AcGePoint3d Turned(const AcGePoint3d& point, double angle) const;

    // How the shell's rings are sized and placed (see the file comment).
    enum RingRule
    {
        kFlushRings = 0,
        kThroatKept = 1,
        kOnThePlan = 2,
    };

    // The vertices of a shell of gores quadrilateral bands: rings 0 to gores built in the plane x = e1 by the
    // rule and ring k turned by k/gores of the bend; ring gores + 1 is the start face at x = 0 and ring
    // gores + 2 the end face, moved on by e2 along D from the bend's end. A face whose sizes are those of
    // the bend's end ring is that ring moved.
    AcGePoint3dArray Rings(int gores, RingRule rule = kFlushRings) const;
    // The shell over those rings: the gores (their ring edges showing only at the bend's two ends unless
    // mitred), the start section when e1 > 0 or (not mitred) W2 > W1 or the bend's first ring is not the
    // start face, the end section when e2 > 0 or (not mitred) W2 < W1 or the bend's last ring is not the end
    // face, and with caps the two 38-sided end faces; the lengthwise edges at the positions in shown show
    // everywhere.
    FittingShell Shell(const AcGePoint3dArray& rings, int gores, bool mitred, bool caps,
                       const FlatOvalSection::Generators& shown, RingRule rule = kFlushRings) const;

    // The shell drawn in placement, with silhouettes for the view when asked. Its rings are placed before the
    // hand-over, so that the silhouette test sees them where they are drawn, through the owner's transform
    // alone.
    void DrawShell(AcGiCommonDraw* draw, const FittingFrame& frame, const AcGeMatrix3d& placement, int gores,
                   bool mitred, bool caps, const FlatOvalSection::Generators& shown, bool silhouettes,
                   const AcGeVector3d& viewDir, RingRule rule = kFlushRings) const;

    // Which side a wireframe view (hideOrShade false, the geometry owned) looks along the bend axis from,
    // the axis given in the part's coordinates: +1 from its + side, -1 from its - side, 0 for any other view.
    static double ViewSide(const FittingFrame& frame, const AcGeVector3d& bendAxis,
                           const AcGeVector3d& viewDir, bool hideOrShade);
    // The plan seen along the bend axis from the side sigma (+1: the viewer on the +a side), as separate
    // lines and arcs or as one polygon of the geometry's own tessellation, drawn in placement.
    void DrawPlan(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, double sigma, bool polygon,
                  const GeomBase& geometry) const;
    // The plan of a bend made of straight gores as its shell has them: the inlet and outlet section lines,
    // the heel and the throat each one polyline through the gore joints (the heel where each joint's radial
    // line meets the plan's heel, as the shell's rings reach), and, where there are extensions, the straight
    // walls from the sections to the bend's ends.
    void DrawGoreWalls(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, double sigma, int gores) const;
    // The mitred form's plan: one quadrilateral per gore across the start section, turned gore by gore.
    void DrawGores(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, double sigma, int gores) const;

private:
    // The plan's heights along the level axis: the faces nearest the viewer from the side sigma at the
    // start, the middle and the end.
    void Levels(double sigma, double (&levels)[3]) const;
    // A ring's width and semicircle radius.
    struct RingSizes
    {
        double width = 0.0;
        double radius = 0.0;
    };
    // The sizes of ring k of gores by the rule.
    RingSizes SizesOfRing(int k, int gores, RingRule rule) const;
    // Whether the bend's ring k has the sizes of the face at that end (evenly changing sizes at k).
    bool RingIsFace(int k, int gores, RingRule rule) const;
    // Appends a ring of those sizes built in the plane x = x by the rule, turned by turn about a through C
    // (not at all for a turn of 0) and then moved.
    void AppendRing(AcGePoint3dArray& points, const RingSizes& sizes, double x, double turn,
                    const AcGeVector3d& moved, RingRule rule) const;

    Sizes m_sizes;
    BendOutline m_outline;
    AcGeMatrix3d m_toRing;
    AcGePoint3d m_centre;
    AcGeVector3d m_end;
};

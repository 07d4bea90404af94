// WyeBranches: the two side branches that the rectangular two- and three-branch wyes share. Branch 1 turns
// from the inlet's +Y wall toward local +Y (counter-clockwise seen from +Z), branch 2 from the -Y wall toward
// -Y (clockwise); each has a throat radius, an angle, a straight run after its bend and an outlet width, and
// carries splitter vanes of its own. The two wyes also share their drawing around their own outline, plan
// pieces and faces. Implemented in WyeBranches.cpp.
#pragma once

#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "geometry/ProfilePrism.h"
#include "part/TKVREntity.h"
#include "rx/adesk.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class AcGiCommonDraw;
class FittingShell;
class GeomBase;

class WyeBranches
{
public:
    // One branch's data: where along X its throat arc starts, its throat radius, angle (radians), straight
    // length after the bend and outlet width.
    struct Branch
    {
        double start;
        double radius;
        double angle;
        double length;
        double width;
    };

    // The inlet's width and the fitting's depth; all points lie at the top level, z = depth / 2.
    WyeBranches(double width, double depth, const Branch& first, const Branch& second);
    // The branches of a wye's evaluation (the fields both wyes name alike).
    template <class Evaluation> static WyeBranches Of(const Evaluation& e)
    {
        return WyeBranches(
            e.width, e.depth,
            {e.branch1Start, e.branch1Radius, e.branch1Angle, e.branch1Length, e.branch1Width},
            {e.branch2Start, e.branch2Radius, e.branch2Angle, e.branch2Length, e.branch2Width});
    }

    // The bend centres: (X1, W/2 + R1, D/2) and (X2, -W/2 - R2, D/2).
    const AcGePoint3d& Centre1() const { return m_centre1; }
    const AcGePoint3d& Centre2() const { return m_centre2; }
    // A branch's eight points from the inlet wall outward: the throat arc's start and its four steps (the
    // last is the throat's end), the outlet's throat-side and heel-side corners, and the end of the heel arc.
    // Branch 2's are the outline's points 1 to 8; branch 1's are written backward, from points[0] down to
    // points[-7].
    void Branch2Points(AcGePoint3d* points) const;
    void Branch1Points(AcGePoint3d* points) const;

    // Both branches' splitter vanes at the top level: branch 1's about its centre with normal +Z from -Y,
    // then branch 2's with normal -Z from +Y, each through its angle.
    void DrawVanes(AcGiCommonDraw* draw, const TKVREntity* owner, const AcGeMatrix3d& placement) const;

    // One face of a wye's top or bottom: its corners, each with the byte of the edge that leaves it.
    using Face = std::initializer_list<std::pair<int, Adesk::UInt8>>;
    // The top and bottom faces both wyes lay alike for an outline of count points whose branch-1 heel
    // starts at point branch1Heel: the top's inlet (InletFace), the wye's own faces between the inlet and
    // the branches, the branches' fans and outlets (BranchFaces); then the bottom the same way. With
    // stripsWhereFansFold, a branch whose fans would fold over themselves is laid as a strip instead, and
    // where the faces even so would not tile the outline (each turning as it does, covering it once), the
    // outline is cut into triangles whole.
    static void AddTopAndBottom(FittingShell& shell, int count, int branch1Heel,
                                std::initializer_list<Face> top, std::initializer_list<Face> bottom,
                                bool stripsWhereFansFold = false);

    // A wye's plan outline as pieces of its outline (already at the level of the face seen); polygon: the
    // pieces are drawn as one closed polygon.
    using PlanPieces =
        std::function<std::vector<ProfileOutline::Piece>(const AcGePoint3dArray& outline, bool polygon)>;
    // How a wye lays the faces and walls of its prism.
    using PrismFaces = std::function<void(ProfilePrism& prism)>;
    // The drawing both wyes share around their own outline. Nothing for a null context or an outline or
    // branch angle that is not a finite number. Seen along local Z (ProfilePrism::PlanLevel): for a draw
    // with the body the plan's pieces, as one polygon when the part asks for polygons in plan; with
    // planWithLineExtras a draw of the line extras draws the pieces as well; then both branches' vanes for a
    // draw with line extras. From anywhere else, for a draw with the body, the outline's prism between the
    // depth's two levels with the wye's faces, silhouettes by the edge-line toggles.
    void Draw(AcGiCommonDraw* draw, const GeomBase& wye, const AcGeMatrix3d& placement,
              const AcGePoint3dArray& outline, const AcGeVector3d& viewDir, bool hideOrShade,
              TKVREntity::DrawType drawType, bool planWithLineExtras, const PlanPieces& plan,
              const PrismFaces& faces) const;

private:
    // The faces of the prism's top (top true) or bottom that the wyes share, for an outline of count points
    // whose branch-1 heel starts at point branch1Heel (its throat arc then ends at branch1Heel + 6): the
    // inlet's quadrilateral (InletFace), and the fans of both throats and the outlets' triangles
    // (BranchFaces), with the edge bytes of the wyes' shells. The bottom's vertices are the top's plus count.
    // For a branch flagged in strips, the strip of rungs across it in place of its fans.
    static void InletFace(FittingShell& shell, int count, bool top);
    static void BranchFaces(FittingShell& shell, int count, int branch1Heel, bool top, const bool strips[2]);
    void BranchPoints(AcGePoint3d* points, int step, const Branch& branch, const AcGePoint3d& throat,
                      const AcGePoint3d& centre, const AcGeVector3d& turn, const AcGeVector3d& across) const;

    double m_dHalfWidth;
    double m_dLevel;
    Branch m_first;
    Branch m_second;
    AcGePoint3d m_centre1;
    AcGePoint3d m_centre2;
};

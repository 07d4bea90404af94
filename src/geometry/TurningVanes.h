// TurningVanes: the rows of turning vanes that the square-cornered fittings draw in their plan views (the
// square-throat elbow, the Z offset's two turns, the square tee's two branches). Implemented in
// TurningVanes.cpp.
//
// Whether and how vanes are drawn follows the part and its drawing's settings, in this order:
// 1. The vane type is the value text of the part's parameter "Turning Vanes" (empty without it). The display
//    switch is off unless that parameter exists and "Display Turning Vanes" exists too and its value text
//    reads as true (the formula engine's flag rule, no symbols).
// 2. Nothing more unless the switch is on, the type is not empty and no hidden-line run is under way.
// 3. The drawing settings' display record "TurningVanes" is applied around all vane drawing; when that
//    display is off nothing is drawn.
// 4. The type names a turning-vane record of the part's drawing settings (exact name; none is created):
//    - no record: every row has 10 single vanes, spaced its own throat-to-heel length divided by 10;
//    - a record: its spacing (kept in inches) converted to the part's units, its offset (kept in the drawing
//      settings' units) converted to the part's units; each row has floor((row length + offset) / spacing)
//      vanes, none when that is 0 or less; the vanes are double when the record's name holds "Double"
//      (case-sensitive), else single.
//    A row of no length, a spacing of 0 or one that is not a finite number, or a count that is not finite
//    or beyond kMaximumVanesPerRow, draws no vanes in that row (no division by zero, no infinity taken as a
//    count).
// 5. A row runs from its throat point T to its heel point H with the half angle a; u is the unit vector from
//    T to H and s the row's spacing. Vane i (from 0): middle M = T + u s (i + 0.5), centre C = M - u s, start
//    S = M turned by -a and end E = M turned by +a about the axis through C along the matrix's z (positive:
//    counter-clockwise seen from +z). A row with walls ends at the first vane whose start lies strictly right
//    of its start wall (from its start-wall point to H) or whose end lies strictly left of its end wall (from
//    its end-wall point to H); that vane and the later ones are not drawn. Each vane is the arc S, M, E; a
//    double vane adds a second arc of the same angle whose middle M2 lies 3/5 of the spacing beyond the
//    midpoint C2 of the chord S-E toward the heel, with S2 and E2 = M2 turned by -a and +a about C2, and the
//    two lines S-S2 and E2-E, drawn in the order line S-S2, arc S2-M2-E2, line E2-E.
// Rows are drawn one after the other, in the given order; all points lie at the z of their throat point and
// are drawn with the caller's matrix. Nothing is stored between draws.
#pragma once

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

#include <initializer_list>

class AcGiCommonDraw;
class TKVREntity;

class TurningVanes
{
public:
    // More vanes than this in one row stand for a spacing or offset gone wrong: the row draws none.
    static constexpr int kMaximumVanesPerRow = 1000000;

    // One row of vanes: its throat and heel points and the half angle of each vane (radians). A row with
    // walls stops at the walls that run from startWall and endWall to the heel.
    struct Row
    {
        AcGePoint3d throat;
        AcGePoint3d heel;
        double halfAngle = 0.0;
        bool withWalls = false;
        AcGePoint3d startWall;
        AcGePoint3d endWall;

        // A row that draws its whole count.
        static Row Open(const AcGePoint3d& throat, const AcGePoint3d& heel, double halfAngle)
        {
            Row row;
            row.throat = throat;
            row.heel = heel;
            row.halfAngle = halfAngle;
            return row;
        }
        // A row that stops at the walls from startWall and from endWall to the heel.
        static Row Walled(const AcGePoint3d& throat, const AcGePoint3d& heel, double halfAngle,
                          const AcGePoint3d& startWall, const AcGePoint3d& endWall)
        {
            Row row = Open(throat, heel, halfAngle);
            row.withWalls = true;
            row.startWall = startWall;
            row.endWall = endWall;
            return row;
        }
    };

    // What the part and its drawing settings ask for (rules 1, 2 and 4 above).
    struct Settings
    {
        bool shown = false;
        // Whether a record of the vane type was found; without one each row spaces 10 vanes itself.
        bool fromRecord = false;
        double spacing = 0.0;
        double offset = 0.0;
        bool doubled = false;
    };
    static Settings Read(const TKVREntity& owner);

    // Draws the owner's vane rows; nothing without a draw context or an owner.
    static void Draw(AcGiCommonDraw* draw, const TKVREntity* owner, const AcGeMatrix3d& matrix,
                     std::initializer_list<Row> rows);

    // One row with the given settings (rules 4 and 5; the display is the caller's).
    static void DrawRow(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const Settings& settings,
                        const Row& row);

private:
    TurningVanes() = default;
};

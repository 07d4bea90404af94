// SplitterVanes: the splitter vanes that the radius fittings draw in their plan views (the radius elbow and
// branch, the two- and three-branch wyes, and any other bend that offers them). Implemented in
// SplitterVanes.cpp.
//
// A vane is a circular arc concentric with its bend, at a radius the part gives as a parameter. What the part
// holds decides everything, in this order:
// 1. The count is the leading decimal integer of the parameter "Splitter Vanes" (0 without the parameter, for
//    an empty text or a text without a number). A count that does not fit an int draws no vanes.
// 2. Only with a count is "Display Splitter Vanes" looked up: its value text read as a flag (the formula
//    engine's rule, no symbols) is the display switch; without the parameter the switch is off.
// 3. Nothing more unless the switch is on, the count is 1, 2 or 3 and no hidden-line run is under way.
// 4. Every radius parameter of every branch is looked up (each branch names three: the first, second and
//    third vane's radius, read as numbers); one missing parameter draws no vane at all.
// 5. The drawing settings' display record "SplitterVanes" is applied while the vanes are drawn; when that
//    display is off nothing is drawn.
// 6. For k = 1, 2, 3 while the count is at least k, each branch in turn draws its k-th vane when that radius
//    is a positive finite number: an arc about the branch's centre, in the plane normal to its normal,
//    starting along its start direction and sweeping its sweep angle (counter-clockwise about the normal).
// Nothing of the vanes is stored; a missing parameter is no error. The callers draw vanes only in their plan
// views and only for the draw types that show line extras (0 and 1).
#pragma once

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <initializer_list>

class AcGiCommonDraw;
class TKVREntity;

class SplitterVanes
{
public:
    // The parameter names of one bend's three vane radii.
    static constexpr const wchar_t* kElbowRadii[3] = {L"Splitter R1", L"Splitter R2", L"Splitter R3"};
    // The wyes' branches: "Splitter R1 1" ... for branch 1, "Splitter R1 2" ... for branch 2.
    static constexpr const wchar_t* kBranch1Radii[3] = {L"Splitter R1 1", L"Splitter R2 1", L"Splitter R3 1"};
    static constexpr const wchar_t* kBranch2Radii[3] = {L"Splitter R1 2", L"Splitter R2 2", L"Splitter R3 2"};

    // One bend that carries vanes, in the coordinates of the matrix the vanes are drawn with.
    struct Bend
    {
        const wchar_t* const* radiusNames; // three parameter names
        AcGePoint3d centre;
        AcGeVector3d normal;
        AcGeVector3d startDirection;
        double sweep; // radians
    };

    // Draws the vanes of the owner's bends by the rules above; nothing without a draw context or an owner.
    static void Draw(AcGiCommonDraw* draw, const TKVREntity* owner, const AcGeMatrix3d& matrix,
                     std::initializer_list<Bend> bends);

    // The vane count the part asks for: the leading decimal integer of "Splitter Vanes"; 0 without the
    // parameter, for an empty text, a text without a number or a number that does not fit an int.
    static int RequestedCount(const TKVREntity& owner);

private:
    SplitterVanes() = default;
};

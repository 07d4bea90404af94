// EntitySystem: fitting a tap to the face of the duct it sits on. A tap wider than the face is shrunk to it,
// and an offset from the duct's centre line that would push the tap past the face's edge is pulled back so
// that the tap just touches it; one routine per tap family and duct shape, each reading and writing the
// part parameters by their catalogue names.
#include "connectivity/EntitySystem.h"

#include "connectivity/NameLists.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "ge/AcGe.h"
#include "mfc/AfxWin.h"

#include <cmath>
#include <initializer_list>

namespace
{
// The cone routine reads its angle parameter in degrees, while std::tan takes radians: 90 becomes
// about 1.5708.
constexpr double kRadiansPerDegree = 0.017453292519943295;
// A cone whose angle has a tangent this small has no slope to fit by.
constexpr double kFlatCone = 1e-12;

// The duct's section decides two things: which routine is picked for a tap family, and which duct
// sizes FaceWidth combines.
enum class DuctShape
{
    kRectangular,
    kRound,
    kFlatOval,
    // A duct of another library has no fitting routine, so its taps are left as they are.
    kOther,
};

// The shape is read from the library name alone, by exact comparison. Phenolic duct counts as
// rectangular, so both libraries share the same routines and face widths.
DuctShape ShapeOf(const TKVREntity& duct)
{
    if (duct.m_strLibrary == L"Rectangular" || duct.m_strLibrary == L"Phenolic")
        return DuctShape::kRectangular;
    if (duct.m_strLibrary == L"Round")
        return DuctShape::kRound;
    if (duct.m_strLibrary == L"Flat Oval")
        return DuctShape::kFlatOval;
    return DuctShape::kOther;
}

// The tap stands perpendicular when its X axis is perpendicular to the duct's Z axis.
bool StandsPerpendicular(const TKVREntity& tap, const TKVREntity& duct)
{
    // This is a matter of direction only, so turning the tap about its own X axis does not change
    // the answer. The comparison uses the geometry library's default tolerance.
    return tap.WcsXform().getCsXAxis().isPerpendicularTo(duct.WcsXform().getCsZAxis());
}

// The parameters a routine reads and writes, all found or the routine does nothing.
class Parameters
{
public:
    // Parameters are found by position afterwards: index i is the i-th name given here. Reordering
    // a caller's name list therefore means renumbering each index that caller uses.
    Parameters(const TKVREntity& part, std::initializer_list<const wchar_t*> names)
    {
        for (const wchar_t* name : names)
        {
            Parameter* parameter = part.GetParameterNamed(name);
            m_complete = m_complete && parameter != nullptr;
            // A missing parameter is stored as null too, so that the later ones keep their index.
            m_parameters.append(parameter);
        }
    }
    bool Complete() const { return m_complete; }
    // Reads the parameter anew on each call, so a value asked for after a Set is the changed one.
    // It may be called only when Complete() holds, because a missing parameter is a null pointer
    // here.
    double Value(int i) const { return m_parameters[i]->ValueAsDouble(); }
    Parameter* operator[](int i) const { return m_parameters[i]; }

private:
    AcArray<Parameter*> m_parameters;
    bool m_complete = true;
};

// The width of the duct face the tap must fit, in the tap's units (the duct's sizes are in its own); false
// when a duct parameter it needs is missing.
bool FaceWidth(const TKVREntity& tap, const TKVREntity& duct, double& width)
{
    const DuctShape shape = ShapeOf(duct);
    // Both factors lead to drawing units, so their quotient turns duct units into tap units. With
    // 12 for the duct and 1 for the tap, a duct size of 10 becomes 120.
    const double ductToTap = duct.PartToDrawingUnits() / tap.PartToDrawingUnits();
    if (shape == DuctShape::kRound)
    {
        // A round duct has the one size A and shows the same width from every side, so the tap's
        // stance is not looked at.
        const Parameters a(duct, {L"A"});
        width = a.Complete() ? a.Value(0) * ductToTap : 0.0;
        return a.Complete();
    }
    const Parameters sizes(duct, {L"A", L"B"});
    if (!sizes.Complete())
        return false;
    // The stance picks the face: a perpendicular tap is measured against B, the others against A,
    // or against the flat part of a flat oval. For a flat oval of A 30 and B 12 that flat part is
    // 30 - 12 = 18.
    const bool perpendicular = StandsPerpendicular(tap, duct);
    if (shape == DuctShape::kRectangular)
        width = perpendicular ? sizes.Value(1) : sizes.Value(0);
    else
        width = perpendicular ? sizes.Value(1) : sizes.Value(0) - sizes.Value(1);
    // Converted last, after the subtraction, so that both sizes are still in the duct's units when
    // they are combined.
    width *= ductToTap;
    return true;
}

// Whether the tap sits on a curved face: any round duct, or a flat oval's rounded side.
bool OnCurvedFace(const TKVREntity& tap, const TKVREntity& duct)
{
    // Only the cone fitting asks this: on a curved face the cone has to reach further down than
    // its own length before it meets the duct.
    const DuctShape shape = ShapeOf(duct);
    return shape == DuctShape::kRound || (shape == DuctShape::kFlatOval && StandsPerpendicular(tap, duct));
}

// Every change is written unforced and followed by the tap's equations.
void Set(TKVREntity* tap, Parameter* parameter, double value)
{
    // The value has to be in place before the equations run, so that the parameters computed from
    // it follow. Callers that hold values in local variables do not see what the equations change.
    parameter->SetValue(value, false);
    tap->UpdateAllParametersWithEquations(false);
}

double Signed(double magnitude, double like)
{
    // Keeps a pulled-back offset on the side of the centre line it was on: 4 with an old offset of
    // -6 gives -4. The magnitude's own sign is not checked.
    return like < 0.0 ? -magnitude : magnitude;
}

// Turns the two findings of a fitting routine into the one code from which the message to the user
// is chosen.
EntitySystem::AdjustType Result(bool size, bool offset)
{
    if (size && offset)
        return EntitySystem::kSizeAndOffsetChanged;
    if (size)
        return EntitySystem::kSizeChanged;
    return offset ? EntitySystem::kOffsetChanged : EntitySystem::kUnchanged;
}

// One size S and one offset Z: S shrinks to the face, Z is pulled back until the tap touches the edge.
EntitySystem::AdjustType FitSingleSize(TKVREntity* tap, TKVREntity* duct, const wchar_t* sizeName)
{
    const Parameters own(*tap, {sizeName, L"Z"});
    double width = 0.0;
    if (!own.Complete() || !FaceWidth(*tap, *duct, width))
        return EntitySystem::kUnchanged;
    double size = own.Value(0);
    const double offset = own.Value(1);
    // A tap exactly as wide as the face already fits and is not written again.
    const bool sizeChanged = size > width;
    if (sizeChanged)
    {
        size = width;
        Set(tap, own[0], size);
    }
    // The tap reaches half its size plus the offset from the centre line, and the face ends at
    // half its width; doubling both sides gives this test. A tap that just touches the edge
    // passes. The negated form also leaves the offset alone when a value is not a number.
    if (offset == 0.0 || !(width < size + 2.0 * std::fabs(offset)))
        return Result(sizeChanged, false);
    // With width 20, size 12 and offset -6, 12 + 12 exceeds 20, so the offset becomes -4 and the
    // tap ends at the edge. A tap that was just shrunk has size equal to width, which brings its
    // offset to 0.
    Set(tap, own[1], Signed((width - size) * 0.5, offset));
    return Result(sizeChanged, true);
}

// Two sizes with their offsets: the size across the duct's face is the one that must fit it.
EntitySystem::AdjustType FitTwoSizes(TKVREntity* tap, TKVREntity* duct,
                                     std::initializer_list<const wchar_t*> sizeNames, bool shoeCollars,
                                     bool turnOntoCurvedFace)
{
    // The pointer is good for the whole call, since the caller's list lives until the call has
    // returned.
    const auto names = sizeNames.begin();
    // Indices 0 and 1 are the sizes, 2 and 3 the offsets Y and Z. Size 0 goes with Y and size 1
    // with Z throughout the routine.
    const Parameters own(*tap, {names[0], names[1], L"Y", L"Z"});
    // Needed for shoe taps only. For other families they may be missing, and they are not touched.
    const Parameters collars(*tap, {L"C", L"D"});
    double width = 0.0;
    if (!own.Complete() || (shoeCollars && !collars.Complete()) || !FaceWidth(*tap, *duct, width))
        return EntitySystem::kUnchanged;
    if (turnOntoCurvedFace && ShapeOf(*duct) != DuctShape::kRectangular)
    {
        // A rectangular tap lying along a round duct is turned a quarter about its own axis, its sizes
        // exchanged, so that its long side follows the duct.
        AcGePoint3d origin;
        AcGeVector3d x, y, z;
        tap->WcsXform().getCoordSystem(origin, x, y, z);
        const AcGeVector3d ductX = duct->WcsXform().getCsXAxis();
        // Either quarter turn brings the tap's Y axis onto the duct's X axis: +90 degrees when Z
        // points along the duct, -90 when it points against it. A tap whose Z axis is not in line
        // with the duct is not turned.
        const double turn = z.isCodirectionalTo(ductX)    ? AcGe::kHalfPi
                            : z.isCodirectionalTo(-ductX) ? -AcGe::kHalfPi
                                                          : 0.0;
        if (turn != 0.0)
        {
            tap->transformBy(AcGeMatrix3d::rotation(turn, x, origin));
            // Both values are read before either is written, since Value would return the new one
            // after the first write. Set is not used here because it would run the equations on a
            // half-exchanged pair.
            const double c = own.Value(0);
            const double d = own.Value(1);
            own[0]->SetValue(d, false);
            own[1]->SetValue(c, false);
            tap->UpdateParametersReferencing(own[0]->m_sSymbol, false);
            tap->UpdateParametersReferencing(own[1]->m_sSymbol, false);
            if (!FaceWidth(*tap, *duct, width))
                return EntitySystem::kUnchanged;
        }
    }
    // Measured after the possible turn, because the turn changes the Y axis and with it the size
    // that lies across the face. When Y is perpendicular to the duct, size 0 and offset Y are
    // fitted, otherwise size 1 and offset Z.
    const bool across = tap->WcsXform().getCsYAxis().isPerpendicularTo(duct->WcsXform().getCsXAxis());
    // Read after the exchange above, so that a turned tap is fitted by its new sizes.
    double s1 = own.Value(0), s2 = own.Value(1);
    const double o1 = own.Value(2), o2 = own.Value(3);
    bool sizeChanged = false;
    if (s2 > width && !across)
    {
        s2 = width;
        Set(tap, own[1], s2);
        // The collar size of the same direction follows the shrunk size: for a face of 12, a B of
        // 16 becomes 12 and D is set to 12 as well. Without a shrink the collar is left alone.
        if (shoeCollars)
            Set(tap, collars[1], width);
        sizeChanged = true;
    }
    else if (s1 > width && across)
    {
        s1 = width;
        Set(tap, own[0], s1);
        if (shoeCollars)
            Set(tap, collars[0], width);
        sizeChanged = true;
    }
    // Uses the size as already shrunk: a tap cut down to the face leaves no room beside it, so any
    // offset it had becomes 0.
    if (o2 != 0.0 && !across && width < s2 + 2.0 * std::fabs(o2))
    {
        Set(tap, own[3], Signed((width - s2) * 0.5, o2));
        return Result(sizeChanged, true);
    }
    // The same test for the other direction. With width 20, size 8 and offset 9, 8 + 18 exceeds 20
    // and the offset becomes 6.
    if (o1 != 0.0 && across && width < s1 + 2.0 * std::fabs(o1))
    {
        Set(tap, own[2], Signed((width - s1) * 0.5, o1));
        return Result(sizeChanged, true);
    }
    return Result(sizeChanged, false);
}

// A cone of base C, top A, length L and angle theta: a base wider than the face shrinks with its top; a
// slope steeper than the cone's own widens the top; the offset keeps the cone's footprint on the face. A
// cone angle without a slope (0, or a tangent of 0) cannot be fitted: nothing is changed.
EntitySystem::AdjustType FitCone(TKVREntity* tap, TKVREntity* duct)
{
    const Parameters own(*tap, {L"C", L"A", L"Cone Length", L"Cone Angle", L"Z"});
    double width = 0.0;
    if (!own.Complete() || !FaceWidth(*tap, *duct, width))
        return EntitySystem::kUnchanged;
    double base = own.Value(0);
    double top = own.Value(1);
    const double length = own.Value(2);
    // From here on the angle is in radians. The tangent of this angle is a divisor below, which is
    // why angles without a slope, such as 0 or 180 degrees, are turned away first.
    const double theta = own.Value(3) * kRadiansPerDegree;
    const double offset = own.Value(4);
    if (theta == 0.0 || std::fabs(std::tan(theta)) < kFlatCone)
        return EntitySystem::kUnchanged;
    const bool curved = OnCurvedFace(*tap, *duct);
    bool sizeChanged = false;
    if (base > width)
    {
        // The top is brought to the same width as the base, whatever it was: base 14 and top 18 on
        // a face of 12 both become 12.
        base = width;
        top = width;
        sizeChanged = true;
    }
    else
    {
        // On a curved face the height is counted from half the face width further down, which for
        // a round duct is its centre line.
        const double rise = curved ? 2.0 * (length + width / 2.0) : 2.0 * length;
        // The base is at most the face width here, so the divisor is positive, and the equal case
        // is answered directly as a right angle instead of dividing by zero.
        const double phi = width == base ? AcGe::kHalfPi : std::atan(rise / (width - base));
        if (phi > theta)
        {
            const double slope = std::tan(phi);
            if (std::fabs(slope) < kFlatCone)
                return EntitySystem::kUnchanged;
            // On a flat face of 20 with base 10 and length 5, phi is atan(10 / 10), 45 degrees;
            // for a cone angle of 30 the top becomes 10 + 10 / 1 = 20, the full face. On a curved
            // face the same sizes give a slope of 30 / 10 = 3 and a top of about 13.3.
            top = base + 2.0 * length / slope;
            sizeChanged = true;
        }
    }
    double fitted = offset;
    if (offset != 0.0)
    {
        // Uses the base and top as fitted above, not the tap's old ones, so this has to come after
        // the size step. On a flat face the top is what must stay within the edges.
        const double footprint = curved ? base + 2.0 * (length + width / 2.0) / std::tan(theta) : top;
        if (width < footprint + 2.0 * std::fabs(offset))
            fitted = Signed((width - footprint) * 0.5, offset);
    }
    // Nothing that is not a number is ever written into the part.
    if (!std::isfinite(base) || !std::isfinite(top) || !std::isfinite(fitted))
        return EntitySystem::kUnchanged;
    // Writing starts only here, after all values are known and checked, so an early return leaves
    // the tap as it was. The base is written only when it was shrunk, the top whenever either step
    // changed the size.
    if (sizeChanged)
    {
        if (base != own.Value(0))
            Set(tap, own[0], base);
        Set(tap, own[1], top);
    }
    // An offset of 0 is never fitted and so never reported as changed.
    const bool offsetChanged = fitted != offset;
    if (offsetChanged)
        Set(tap, own[4], fitted);
    return Result(sizeChanged, offsetChanged);
}

// Fitted by the one size A and the offset Z.
const wchar_t* const kRoundTaps[] = {L"Round Tap", L"Round Spin-In Tap", L"Round Saddle Tap"};
// Fitted as cones, where base, top, length and angle depend on each other.
const wchar_t* const kConicalTaps[] = {L"Conical Spin-In Tap", L"Conical Saddle Tap"};
// Fitted by the two sizes A and B without being turned. A family in none of the lists or branches
// below is not fitted at all.
const wchar_t* const kOtherTaps[] = {L"Grille Tap", L"Register Tap", L"Flat Oval Tap", L"HE Oval Tap",
                                     L"Access Door"};
} // namespace

// Chooses by tap family first and duct shape second, then runs the one routine found. The tap is
// changed in place; the duct is only read.
EntitySystem::AdjustType EntitySystem::AdjustTapSizeAndOffset(TKVREntity* tap, TKVREntity* duct)
{
    if (tap == nullptr || duct == nullptr)
        return kUnchanged;
    const CString& family = tap->m_strPart;
    const DuctShape shape = ShapeOf(*duct);
    // The arguments are always in the order rectangular, round, flat oval. All three have the same
    // type, so swapped ones would still compile.
    const auto pick = [shape](AdjustType (*rectangular)(TKVREntity*, TKVREntity*),
                              AdjustType (*round)(TKVREntity*, TKVREntity*),
                              AdjustType (*flatOval)(TKVREntity*, TKVREntity*))
    {
        switch (shape)
        {
        case DuctShape::kRectangular:
            return rectangular;
        case DuctShape::kRound:
            return round;
        case DuctShape::kFlatOval:
            return flatOval;
        default:
            // The cast gives this return the same type as the others, which a lambda without a
            // stated return type requires.
            return static_cast<AdjustType (*)(TKVREntity*, TKVREntity*)>(nullptr);
        }
    };
    // Stays null for an unlisted family, for a duct of another shape, and for a combination saddle
    // tap on a rectangular duct. Each of these ends as kUnchanged.
    AdjustType (*routine)(TKVREntity*, TKVREntity*) = nullptr;
    if (IsOneOfNames(family, kRoundTaps))
        routine = pick(&AdjustRoundTapSizeAndOffsetForRectangularDuct,
                       &AdjustRoundTapSizeAndOffsetForRoundDuct, &AdjustRoundTapSizeAndOffsetForFlatOvalDuct);
    else if (IsOneOfNames(family, kConicalTaps))
        routine =
            pick(&AdjustConicalTapSizeAndOffsetForRectangularDuct, &AdjustConcialTapSizeAndOffsetForRoundDuct,
                 &AdjustConicalTapSizeAndOffsetForFlatOvalDuct);
    else if (family == L"Combination Saddle Tap")
        routine = pick(nullptr, &AdjustCombinationSaddleTapSizeAndOffsetForRoundDuct,
                       &AdjustCombinationSaddleTapSizeAndOffsetForFlatOvalDuct);
    else if (family == L"HET Tap")
        routine = pick(&AdjustHETTapSizeAndOffsetForRectangularDuct, &AdjustHETTapSizeAndOffsetForRoundDuct,
                       &AdjustHETTapSizeAndOffsetForFlatOvalDuct);
    else if (family == L"Rectangular Tap")
        routine = pick(&AdjustRectangularTapSizeAndOffsetForRectangularDuct,
                       &AdjustRectangularTapSizeAndOffsetForRoundDuct,
                       &AdjustRectangularTapSizeAndOffsetForFlatOvalDuct);
    else if (family == L"Shoe Tap")
        routine = pick(&AdjustShoeTapSizeAndOffsetForRectangularDuct, &AdjustShoeTapSizeAndOffsetForRoundDuct,
                       &AdjustShoeTapSizeAndOffsetForFlatOvalDuct);
    else if (IsOneOfNames(family, kOtherTaps))
        routine = pick(&AdjustOtherTapSizeAndOffsetForRectangularDuct,
                       &AdjustOtherTapSizeAndOffsetForRoundDuct, &AdjustOtherTapSizeAndOffsetForFlatOvalDuct);
    return routine == nullptr ? kUnchanged : routine(tap, duct);
}

// Opens the duct by its id, lets the other overload do the fitting, and tells the user on request.
// A duct that cannot be opened counts as unchanged.
EntitySystem::AdjustType EntitySystem::AdjustTapSizeAndOffset(TKVREntity* tap, const AcDbObjectId& duct,
                                                              const bool& showMessage)
{
    if (tap == nullptr || duct.isNull())
        return kUnchanged;
    AdjustType result = kUnchanged;
    {
        // Open for reading only, so a fitting routine must not write to the duct. The inner block
        // closes it again before a message box can hold up the program.
        AcDbObjectPointer<TKVREntity> ductPart(duct, AcDb::kForRead);
        // Find gives a position or -1, so a part with these words anywhere in its name is left
        // out, not just one named exactly so.
        if (ductPart.openStatus() != Acad::eOk || ductPart->m_strPart.Find(L"End Cap") >= 0)
            return kUnchanged;
        result = AdjustTapSizeAndOffset(tap, ductPart.object());
    }
    if (!showMessage)
        return result;
    // Stays null when nothing was changed, and then no box is shown.
    const wchar_t* message = nullptr;
    if (result == kSizeChanged)
        message = L"The tap size was too large for the duct.\nThe tap was resized to fit.";
    else if (result == kOffsetChanged)
        message = L"The tap offset was too large for the duct.\nThe tap offset was modified to fit.";
    else if (result == kSizeAndOffsetChanged)
        message = L"The tap size and offset were too large for the duct.\nThe tap was resized to fit and the "
                  L"offset was set to 0.";
    if (message != nullptr)
        AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
    return result;
}

// --- the twenty routines -----------------------------------------------------------------------------------

EntitySystem::AdjustType EntitySystem::AdjustRoundTapSizeAndOffsetForRoundDuct(TKVREntity* tap,
                                                                               TKVREntity* duct)
{
    return FitSingleSize(tap, duct, L"A");
}

// The size is A for each duct shape; what differs is the width that FaceWidth finds, here the
// duct's A or B according to the tap's stance.
EntitySystem::AdjustType EntitySystem::AdjustRoundTapSizeAndOffsetForRectangularDuct(TKVREntity* tap,
                                                                                     TKVREntity* duct)
{
    return FitSingleSize(tap, duct, L"A");
}

EntitySystem::AdjustType EntitySystem::AdjustRoundTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap,
                                                                                  TKVREntity* duct)
{
    return FitSingleSize(tap, duct, L"A");
}

// The cone routine works out the shape again for itself, so the three conical entries pass on the
// same arguments.
EntitySystem::AdjustType EntitySystem::AdjustConcialTapSizeAndOffsetForRoundDuct(TKVREntity* tap,
                                                                                 TKVREntity* duct)
{
    return FitCone(tap, duct);
}

EntitySystem::AdjustType EntitySystem::AdjustConicalTapSizeAndOffsetForRectangularDuct(TKVREntity* tap,
                                                                                       TKVREntity* duct)
{
    return FitCone(tap, duct);
}

EntitySystem::AdjustType EntitySystem::AdjustConicalTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap,
                                                                                    TKVREntity* duct)
{
    return FitCone(tap, duct);
}

// This family is fitted by its size C, and it has routines for round and flat oval ducts only.
EntitySystem::AdjustType EntitySystem::AdjustCombinationSaddleTapSizeAndOffsetForRoundDuct(TKVREntity* tap,
                                                                                           TKVREntity* duct)
{
    return FitSingleSize(tap, duct, L"C");
}

EntitySystem::AdjustType
EntitySystem::AdjustCombinationSaddleTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap, TKVREntity* duct)
{
    return FitSingleSize(tap, duct, L"C");
}

// Only B is fitted to the face. A and C, which decide the turn to the flow in
// AlignTapToDuctFlowDir, are not written directly.
EntitySystem::AdjustType EntitySystem::AdjustHETTapSizeAndOffsetForRoundDuct(TKVREntity* tap,
                                                                             TKVREntity* duct)
{
    return FitSingleSize(tap, duct, L"B");
}

EntitySystem::AdjustType EntitySystem::AdjustHETTapSizeAndOffsetForRectangularDuct(TKVREntity* tap,
                                                                                   TKVREntity* duct)
{
    return FitSingleSize(tap, duct, L"B");
}

EntitySystem::AdjustType EntitySystem::AdjustHETTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap,
                                                                                TKVREntity* duct)
{
    return FitSingleSize(tap, duct, L"B");
}

EntitySystem::AdjustType EntitySystem::AdjustRectangularTapSizeAndOffsetForRoundDuct(TKVREntity* tap,
                                                                                     TKVREntity* duct)
{
    // The last argument allows the quarter turn with C and D exchanged; the one before it says
    // that there are no collar sizes to carry along.
    return FitTwoSizes(tap, duct, {L"C", L"D"}, false, true);
}

EntitySystem::AdjustType EntitySystem::AdjustRectangularTapSizeAndOffsetForRectangularDuct(TKVREntity* tap,
                                                                                           TKVREntity* duct)
{
    // On a flat rectangular face the tap keeps its orientation, and only the size and offset
    // across the duct are fitted.
    return FitTwoSizes(tap, duct, {L"C", L"D"}, false, false);
}

EntitySystem::AdjustType EntitySystem::AdjustRectangularTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap,
                                                                                        TKVREntity* duct)
{
    return FitTwoSizes(tap, duct, {L"C", L"D"}, false, true);
}

// A shoe tap is fitted by A and B, with C following A and D following B when one of them is
// shrunk. It is not turned on any duct shape.
EntitySystem::AdjustType EntitySystem::AdjustShoeTapSizeAndOffsetForRoundDuct(TKVREntity* tap,
                                                                              TKVREntity* duct)
{
    return FitTwoSizes(tap, duct, {L"A", L"B"}, true, false);
}

EntitySystem::AdjustType EntitySystem::AdjustShoeTapSizeAndOffsetForRectangularDuct(TKVREntity* tap,
                                                                                    TKVREntity* duct)
{
    return FitTwoSizes(tap, duct, {L"A", L"B"}, true, false);
}

EntitySystem::AdjustType EntitySystem::AdjustShoeTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap,
                                                                                 TKVREntity* duct)
{
    return FitTwoSizes(tap, duct, {L"A", L"B"}, true, false);
}

EntitySystem::AdjustType EntitySystem::AdjustOtherTapSizeAndOffsetForRoundDuct(TKVREntity* tap,
                                                                               TKVREntity* duct)
{
    // Neither collars nor a turn: these families change only in the one size across the duct and
    // its offset.
    return FitTwoSizes(tap, duct, {L"A", L"B"}, false, false);
}

EntitySystem::AdjustType EntitySystem::AdjustOtherTapSizeAndOffsetForRectangularDuct(TKVREntity* tap,
                                                                                     TKVREntity* duct)
{
    return FitTwoSizes(tap, duct, {L"A", L"B"}, false, false);
}

// Whether the flat part or the full B is the limit depends on the tap's stance: a duct of A 30 and
// B 12 offers 18 or 12, before conversion to the tap's units.
EntitySystem::AdjustType EntitySystem::AdjustOtherTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap,
                                                                                  TKVREntity* duct)
{
    return FitTwoSizes(tap, duct, {L"A", L"B"}, false, false);
}

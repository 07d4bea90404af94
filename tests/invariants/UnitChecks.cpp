// Unit invariance: the same physical part described in the other unit system (every length times 25.4 or
// divided by it) answers the same in the drawing. Both parts are laid in one drawing at one placement, so
// every answer is in the same drawing units and must agree within a relative 1e-6 of the part's size: the
// two descriptions differ only by the rounding of a product by 25.4 (about 1e-15 relative), so anything
// larger is a length taken in the wrong units (a factor of 25.4 or more) or a construction that depends on
// the unit of its numbers (faceting chosen by part-unit lengths).
#include "Answers.h"
#include "Checks.h"

#include "part/TKVREntity.h"

namespace
{
constexpr double kRelativeTolerance = 1e-6;

void RunUnits(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally)
{
    for (const UnitPairing& pairing : plan.pairings)
    {
        // Each pairing of another unit system compared with the part of the drawing's own.
        if (pairing.partUnits == pairing.drawingUnits)
            continue;
        drawing.SetDrawingUnits(pairing.drawingUnits);
        for (const auto& [parameters, placement] : SweepCases(plan))
        {
            const GridPart own = drawing.Build(kind, parameters, pairing.drawingUnits, placement.matrix);
            const GridPart other = drawing.Build(kind, parameters, pairing.partUnits, placement.matrix);
            const Probe probe = ProbeOf(*own);
            const double size = PartSize(*own);
            const Answers expected = CollectAnswers(*own, probe);
            const Answers actual = CollectAnswers(*other, probe);
            tally.Record(kind.name, "unit", Where(parameters, placement, pairing),
                         CompareAnswers(expected, actual, kRelativeTolerance * size, size));
        }
    }
}

const CheckRegistration kUnits({"unit invariance", {"unit"}, RunUnits});
} // namespace

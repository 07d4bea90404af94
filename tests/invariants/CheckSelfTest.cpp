// The checks themselves: each fails on a part made wrong on purpose, a kind of the grid with one fault put
// into it, so that a clean cell of the grid means the property holds rather than that the check cannot fail.
#include "Checks.h"

#include "formula/Parameter.h"
#include "geometry/GeomBlock.h"
#include "part/TKVREntity.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace
{
const Kind& RegisteredKind(const std::string& name)
{
    for (const Kind& kind : KindRegistry())
        if (kind.name == name)
            return kind;
    throw std::runtime_error("no kind " + name);
}

// The kind's build, then the fault.
Kind Broken(const std::string& name, std::function<void(const Case&, PartBuilder&)> fault)
{
    Kind kind = RegisteredKind(name);
    kind.name += " (broken)";
    const auto build = kind.build;
    kind.build = [build, fault](const Case& c, PartBuilder& b)
    {
        build(c, b);
        fault(c, b);
    };
    return kind;
}

const Check& RegisteredCheck(const std::string& name)
{
    for (const Check& check : CheckRegistry())
        if (check.name == name)
            return check;
    throw std::runtime_error("no check " + name);
}

int Failures(const Kind& kind, const std::string& check, const std::string& column)
{
    GridDrawing drawing;
    Tally tally;
    RegisteredCheck(check).run(drawing, kind, PlanFor(kind, GridSize::kSample), tally);
    const Cell* cell = tally.Find(kind.name, column);
    return cell == nullptr ? -1 : cell->failures;
}
} // namespace

// A connector across the straight's middle, where the body has no end.
TEST(GridChecks, EndsCheckFailsOnAConnectorWithoutAnEndFace)
{
    const Kind kind = Broken("rect straight",
                             [](const Case&, PartBuilder& b) {
                                 b.Connector(L"3", L"Rectangular", {18, 0, 0}, AcGeVector3d::kYAxis, 16, 10);
                             });
    EXPECT_GT(Failures(kind, "coherence", "ends"), 0);
}

// A level elbow's top and bottom are its size "A" about its inlet's centre: an "A" larger than the inlet's
// section puts them outside that section.
TEST(GridChecks, ElevationsCheckFailsOnAnElbowWhoseSizeIsNotItsSection)
{
    const Kind kind = Broken("rect radius elbow", [](const Case&, PartBuilder& b)
                             { b.Part().GetParameterNamed(L"A")->SetValue(b.Len(20), true); });
    EXPECT_GT(Failures(kind, "elevations", "elevations"), 0);
}

// A coupler whose bead is 1 long makes an assembly 5 long where the kind's coupling is 4.5.
TEST(GridChecks, CouplingCheckFailsOnACouplingOfAnotherLength)
{
    Kind kind = RegisteredKind("round coupling");
    kind.name += " (broken)";
    kind.coupling = [](const Case&, PartBuilder& b)
    {
        b.Name(L"Round", L"Coupler");
        b.Lengths({{L"Collar Length", 2}, {L"Bead Length", 1}});
        b.Inlet(L"Round", 12, 12);
        b.Connector(L"2", L"Round", {5, 0, 0}, AcGeVector3d::kXAxis, 12, 12);
    };
    EXPECT_GT(Failures(kind, "coupling", "coupling"), 0);
}

// The truss and the block answer in the unit check: a length written as a number of the part's units
// whatever they are (a truss 60 mm long where 60 in was meant, a second box 10 mm off where 10 in was meant)
// changes what the part of the other unit system answers.
TEST(GridChecks, UnitCheckComparesTheAnswersOfTrussesAndBlocks)
{
    const Kind truss = Broken("truss", [](const Case&, PartBuilder& b)
                              { b.Part().GetParameterNamed(L"Length")->SetValue(b.Num(60), true); });
    EXPECT_GT(Failures(truss, "unit invariance", "unit"), 0);
    const Kind block = Broken("block",
                              [](const Case&, PartBuilder& b)
                              {
                                  auto* second = new GeomBlock();
                                  second->m_strBlockSource = kGridBlockName;
                                  second->m_strPosition = L"10 0 0";
                                  b.Add(second);
                              });
    EXPECT_GT(Failures(block, "unit invariance", "unit"), 0);
}

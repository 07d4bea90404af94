// The invariant checks: each runs over a kind's parameter sets at the placements and unit pairings its grid
// takes, and records per column how many cases it ran and which failed. The table the driver prints is one
// row per kind and one column per check.
//
// Adding a check: write `void Run(GridDrawing&, const Kind&, const GridPlan&, Tally&)` in a *Checks.cpp file
// of this folder and list it, with the columns it fills, in that file's CheckRegistration.
#pragma once

#include "GridDrawing.h"
#include "Kinds.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// The full grid (the driver) or the fixed sample the test suite runs.
enum class GridSize
{
    kSample,
    kFull,
};

// One cell of the table: cases run, failures, and the first few failing cases as a developer reproduces them.
struct Cell
{
    int cases = 0;
    int failures = 0;
    std::vector<std::string> examples;
};

class Tally
{
public:
    // One case of a check of a kind: a failure carries what it measured.
    void Record(const std::string& kind, const std::string& column, const std::string& where,
                const std::string& failure);
    const std::map<std::string, std::map<std::string, Cell>>& Cells() const { return m_cells; }
    const Cell* Find(const std::string& kind, const std::string& column) const;

private:
    std::map<std::string, std::map<std::string, Cell>> m_cells;
};

// What the grid runs of a kind's cases: which parameter sets, placements and unit pairings each check takes.
struct GridPlan
{
    GridSize size = GridSize::kSample;
    // Every parameter set, and the few the placement sweeps take.
    std::vector<Case> allCases;
    std::vector<Case> fewCases;
    // The unit and coherence checks take every parameter set at the first of the few placements and the few
    // parameter sets at the others; motion and the world-bound answers every placement.
    std::vector<Placement> fewPlacements;
    std::vector<Placement> allPlacements;
    // Where the world-bound answers are checked.
    std::vector<Placement> worldPlacements;
    std::vector<UnitPairing> pairings;
    // Coherence runs in these pairings only.
    std::vector<UnitPairing> coherencePairings;
    // Only the unit check runs (a costly kind in the sample).
    bool onlyUnits = false;
};

GridPlan PlanFor(const Kind& kind, GridSize size);

// The (parameter set, placement) pairs the unit and coherence checks take.
std::vector<std::pair<Case, Placement>> SweepCases(const GridPlan& plan);

// The world-bound answers' cases: each of the few parameter sets at every world placement in every pairing,
// the part built there (the drawing in the pairing's units) and told as Where tells it.
void ForEachWorldCase(GridDrawing& drawing, const Kind& kind, const GridPlan& plan,
                      const std::function<void(const TKVREntity& part, const Placement& placement,
                                               const std::string& where)>& visit);

// "case ... | placement | pairing": how a failing case is told.
std::string Where(const Case& parameters, const Placement& placement, const UnitPairing& pairing);

struct Check
{
    std::string name;
    std::vector<std::string> columns;
    std::function<void(GridDrawing&, const Kind&, const GridPlan&, Tally&)> run;
};

std::vector<Check>& CheckRegistry();

struct CheckRegistration
{
    explicit CheckRegistration(Check check);
};

// Every column of every check, in registration order.
std::vector<std::string> Columns();

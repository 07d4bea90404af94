// The grid of the invariant checks: every kind's parameter sets, placements and unit pairings through every
// check, tallied into a table of kind x check. The test suite runs a fixed sample of the grid; the driver
// (scripts/check-geometry.sh) runs it whole with DVX_GEOMETRY_GRID=full and prints the table.
//
// A cell passes when no case fails. Exceptions() names cells whose kind breaks a check by what its catalogue
// data asks for; PendingFaults() names cells that fail for a fault not yet mended. The test fails when a cell
// fails that neither list names, and when a pending cell holds (its fault is mended: take it off the list).
#include "Checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <sstream>

namespace
{
// A cell a kind breaks for a reason its own data gives.
struct Exception
{
    const char* kind;
    const char* column;
    const char* reason;
};

// Below its opening the tap reaches back to the implied duct's wall.
constexpr const char* kImpliedDuctCut =
    "a tap without a host is drawn cut by the duct its tap radius implies, beyond its own body";

const std::vector<Exception>& Exceptions()
{
    static const std::vector<Exception> exceptions = {
        {"rect tap, no host", "on body", kImpliedDuctCut},
        {"rect tap, no host", "plan", kImpliedDuctCut},
        {"round tap, no host", "on body", kImpliedDuctCut},
        {"round tap, no host", "plan", kImpliedDuctCut},
        {"block", "motion",
         "a part holding a block snaps only to the corners of its blocks' world extents, which a turn "
         "about Z changes rather than carries"},
        {"survey marker", "motion",
         "the marker's double line is a circle and a cross along the world's X and Y axes around its centre, "
         "whatever the marker's own axes: a turn about Z carries only the centre"},
    };
    return exceptions;
}

// A cell that fails for a fault being mended. sampled: the sample the test suite runs shows it (a pending
// cell the sample does not reach is held to account by the full grid only).
struct Pending
{
    const char* kind;
    const char* column;
    const char* fault;
    bool sampled;
};

const std::vector<Pending>& PendingFaults()
{
    // Found by this grid and being mended; each cell fails in the full grid (sampled: in the sample too).
    static const std::vector<Pending> pending = {
        {"rect tap, no host", "unit",
         "the drawing of a tap without a host keeps other triangles and edges of its cut in the other unit "
         "system, although the modeler's cut and its triangles are the same up to scale (size 10, rolled 30)",
         false},
        {"round tap, no host", "unit",
         "the cut of a tap without a host has other faces in the other unit system (the modeler merges the "
         "cut walls into faces or leaves them in triangles by the rounding of corners on their neighbours' "
         "lines) and its drawing keeps other triangles and edges even where the modeler's faces agree",
         false},
        {"round tee", "ends",
         "no end face at the branch at 45 degrees: its border runs into the crack in the branch's wall",
         false},
        {"round tee", "triangles",
         "captured triangles without width at the branch at 45 degrees (corners a few millionths apart where "
         "the branch's facets cross the main's facet edges at its end)",
         false},
        {"round tee", "unit", "the tee's modeler-drawn faces and lines follow the part's units", false},
        {"round tee", "walls",
         "a wall border that does not close at the branch at 45 degrees: a crack along a facet diagonal of "
         "the branch beyond the main's end, between two corners the booleans leave 2e-5 apart",
         false},
    };
    return pending;
}

template <class T>
const T* FindEntry(const std::vector<T>& list, const std::string& kind, const std::string& column)
{
    for (const T& entry : list)
        if (kind == entry.kind && column == entry.column)
            return &entry;
    return nullptr;
}

GridSize SizeFromEnvironment()
{
    const char* grid = std::getenv("DVX_GEOMETRY_GRID");
    return grid != nullptr && std::string(grid) == "full" ? GridSize::kFull : GridSize::kSample;
}

bool Selected(const Kind& kind)
{
    const char* filter = std::getenv("DVX_GEOMETRY_KINDS");
    return filter == nullptr || std::regex_search(kind.name, std::regex(filter));
}

std::string CellText(const Cell* cell)
{
    if (cell == nullptr || cell->cases == 0)
        return "-";
    return std::to_string(cell->cases) + "/" + std::to_string(cell->failures);
}

void PrintTable(const Tally& tally, const std::map<std::string, double>& seconds, std::ostream& out)
{
    const std::vector<std::string> columns = Columns();
    std::size_t nameWidth = 4;
    for (const Kind& kind : KindRegistry())
        nameWidth = std::max(nameWidth, kind.name.size());
    out << "cases/failures per kind and check (P: pending fault, E: exception)\n";
    out << std::string(nameWidth, ' ');
    for (const std::string& column : columns)
        out << " | " << column;
    out << " | seconds\n";
    for (const Kind& kind : KindRegistry())
    {
        if (tally.Cells().find(kind.name) == tally.Cells().end())
            continue;
        out << kind.name << std::string(nameWidth - kind.name.size(), ' ');
        for (const std::string& column : columns)
        {
            std::string text = CellText(tally.Find(kind.name, column));
            if (FindEntry(PendingFaults(), kind.name, column) != nullptr)
                text += " P";
            else if (FindEntry(Exceptions(), kind.name, column) != nullptr)
                text += " E";
            out << " | " << text
                << std::string(column.size() > text.size() ? column.size() - text.size() : 0, ' ');
        }
        const auto time = seconds.find(kind.name);
        out << " | " << (time == seconds.end() ? 0.0 : time->second) << '\n';
    }
    out << "\nfailing cells, first cases:\n";
    for (const auto& [kind, cells] : tally.Cells())
        for (const auto& [column, cell] : cells)
        {
            if (cell.failures == 0)
                continue;
            const Pending* pending = FindEntry(PendingFaults(), kind, column);
            const Exception* exception = FindEntry(Exceptions(), kind, column);
            out << "* " << kind << " / " << column << ": " << cell.failures << " of " << cell.cases;
            if (pending != nullptr)
                out << " (pending: " << pending->fault << ")";
            if (exception != nullptr)
                out << " (exception: " << exception->reason << ")";
            out << '\n';
            for (const std::string& example : cell.examples)
                out << "    " << example << '\n';
        }
}
} // namespace

void Tally::Record(const std::string& kind, const std::string& column, const std::string& where,
                   const std::string& failure)
{
    Cell& cell = m_cells[kind][column];
    ++cell.cases;
    if (failure.empty())
        return;
    ++cell.failures;
    constexpr std::size_t kExamples = 3;
    if (cell.examples.size() < kExamples)
        cell.examples.push_back(where + ": " + failure);
}

const Cell* Tally::Find(const std::string& kind, const std::string& column) const
{
    const auto row = m_cells.find(kind);
    if (row == m_cells.end())
        return nullptr;
    const auto cell = row->second.find(column);
    return cell == row->second.end() ? nullptr : &cell->second;
}

std::vector<Check>& CheckRegistry()
{
    static std::vector<Check> checks;
    return checks;
}

CheckRegistration::CheckRegistration(Check check)
{
    CheckRegistry().push_back(std::move(check));
}

std::vector<std::string> Columns()
{
    std::vector<std::string> columns;
    for (const Check& check : CheckRegistry())
        columns.insert(columns.end(), check.columns.begin(), check.columns.end());
    return columns;
}

std::string Where(const Case& parameters, const Placement& placement, const UnitPairing& pairing)
{
    return parameters.label + " | " + placement.name + " | " + pairing.name;
}

void ForEachWorldCase(GridDrawing& drawing, const Kind& kind, const GridPlan& plan,
                      const std::function<void(const TKVREntity& part, const Placement& placement,
                                               const std::string& where)>& visit)
{
    for (const UnitPairing& pairing : plan.pairings)
    {
        drawing.SetDrawingUnits(pairing.drawingUnits);
        for (const Case& parameters : plan.fewCases)
            for (const Placement& placement : plan.worldPlacements)
            {
                const GridPart part = drawing.Build(kind, parameters, pairing.partUnits, placement.matrix);
                visit(*part, placement, Where(parameters, placement, pairing));
            }
    }
}

std::vector<std::pair<Case, Placement>> SweepCases(const GridPlan& plan)
{
    std::vector<std::pair<Case, Placement>> sweep;
    for (std::size_t p = 0; p < plan.fewPlacements.size(); ++p)
        for (const Case& parameters : p == 0 ? plan.allCases : plan.fewCases)
            sweep.emplace_back(parameters, plan.fewPlacements[p]);
    return sweep;
}

GridPlan PlanFor(const Kind& kind, GridSize size)
{
    GridPlan plan;
    plan.size = size;
    const std::vector<Case> cases = kind.cases();
    const auto placement = [](const char* name)
    {
        for (const Placement& p : Placements())
            if (p.name == name)
                return p;
        return Placements().front();
    };
    const auto pairing = [](int part, int drawing)
    {
        for (const UnitPairing& p : UnitPairings())
            if (p.partUnits == part && p.drawingUnits == drawing)
                return p;
        return UnitPairings().front();
    };
    if (size == GridSize::kFull)
    {
        // Unit invariance and coherence over every parameter set at a few placements (coherence in a drawing
        // of inches only: the unit check compares the millimetre drawing's parts); motion and the world-bound
        // answers over every placement at a few parameter sets, in all four unit pairings.
        plan.allCases = cases;
        plan.fewCases = {cases.front()};
        if (cases.size() > 2)
            plan.fewCases.push_back(cases[cases.size() / 2]);
        plan.fewPlacements = {placement("rolled 30"), placement("identity"),
                              placement("moved 100000 and turned 135 about Z")};
        plan.allPlacements = Placements();
        plan.worldPlacements = Placements();
        plan.pairings = UnitPairings();
        plan.coherencePairings = {pairing(kInches, kInches), pairing(kMillimetres, kInches)};
        if (kind.traits.heavy)
        {
            // A costly kind: one parameter set through the placements, parts of the other unit system only.
            plan.fewCases = {cases.front()};
            plan.pairings = {pairing(kMillimetres, kInches), pairing(kInches, kMillimetres)};
        }
        return plan;
    }
    // The sample: the first parameter set; unit invariance and coherence rolled 30 degrees, motion moved far
    // and turned about Z, the world-bound answers also turned 90 about X; a metric part in an inch drawing.
    plan.allCases = {cases.front()};
    plan.fewCases = {cases.front()};
    plan.fewPlacements = {placement("rolled 30")};
    plan.allPlacements = {placement("moved 100000 and turned 135 about Z")};
    plan.worldPlacements = {placement("turned 90 about X"), placement("moved 100000 and turned 135 about Z")};
    plan.pairings = {pairing(kMillimetres, kInches)};
    plan.coherencePairings = plan.pairings;
    if (kind.traits.heavy)
    {
        plan.allPlacements.clear();
        plan.worldPlacements.clear();
        plan.onlyUnits = true;
    }
    return plan;
}

TEST(GeometryInvariants, HoldOverTheGridButForNamedExceptionsAndPendingFaults)
{
    const GridSize size = SizeFromEnvironment();
    const auto start = std::chrono::steady_clock::now();
    Tally tally;
    std::map<std::string, double> kindSeconds;
    {
        GridDrawing drawing;
        for (const Kind& kind : KindRegistry())
        {
            if (!Selected(kind) || (size == GridSize::kSample && !kind.traits.inSample))
                continue;
            const auto kindStart = std::chrono::steady_clock::now();
            const GridPlan plan = PlanFor(kind, size);
            for (const Check& check : CheckRegistry())
            {
                if (plan.onlyUnits && check.name != "unit invariance")
                    continue;
                const auto checkStart = std::chrono::steady_clock::now();
                check.run(drawing, kind, plan, tally);
                if (std::getenv("DVX_GEOMETRY_PROGRESS") != nullptr)
                    std::cout << "  " << check.name << ": "
                              << std::chrono::duration<double>(std::chrono::steady_clock::now() - checkStart)
                                     .count()
                              << " s" << std::endl;
            }
            kindSeconds[kind.name] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - kindStart).count();
            if (std::getenv("DVX_GEOMETRY_PROGRESS") != nullptr)
                std::cout << kind.name << ": " << kindSeconds[kind.name] << " s" << std::endl;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ostringstream table;
    table.precision(3);
    PrintTable(tally, kindSeconds, table);
    std::cout << table.str() << "grid " << (size == GridSize::kFull ? "full" : "sample") << " ran in "
              << seconds << " s\n";

    for (const auto& [kind, cells] : tally.Cells())
        for (const auto& [column, cell] : cells)
        {
            if (FindEntry(Exceptions(), kind, column) != nullptr)
                continue;
            const Pending* pending = FindEntry(PendingFaults(), kind, column);
            if (pending == nullptr)
            {
                EXPECT_EQ(cell.failures, 0) << kind << " / " << column << " fails:\n"
                                            << (cell.examples.empty() ? "" : cell.examples.front());
            }
            else if (size == GridSize::kFull || pending->sampled)
            {
                EXPECT_GT(cell.failures, 0)
                    << kind << " / " << column << " holds: its pending fault is mended; take it off the list";
            }
        }
}

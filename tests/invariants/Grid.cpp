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

const std::vector<Exception>& Exceptions()
{
    static const std::vector<Exception> exceptions = {};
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
        {"band hanger", "triangles", "captured triangles without width (repeated or collinear corners)",
         true},
        {"face-set elbow", "hanger",
         "hanger frame not a level unit frame (sheared when rolled, scaled for the other unit system)", true},
        {"flat-oval angle", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", true},
        {"flat-oval outline", "extents",
         "drawn geometry outside the extents (curves measured by their end points)", true},
        {"flat-oval radius elbow", "coplanar", "visible edges between coplanar faces of one flat wall",
         false},
        {"flat-oval radius elbow", "plan", "no plan outline for the part rolled or tilted", false},
        {"flat-oval radius elbow", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", false},
        {"flat-oval square elbow", "coplanar", "visible edges between coplanar faces of one flat wall", true},
        {"flat-oval square elbow", "extents",
         "drawn geometry outside the extents of a part far from the origin", false},
        {"flat-oval square elbow", "plan", "no plan outline for the part rolled or tilted", false},
        {"flat-oval square elbow", "unit", "answers change with the part's unit system: plan.lines", false},
        {"flat-oval square elbow", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", true},
        {"flat-oval straight", "hanger",
         "on a sloped run the trapeze stops inside the body, above its underside", false},
        {"flat-oval straight insulated", "extents", "the extents leave out the wrap and lining lines", true},
        {"flat-oval straight insulated", "hanger",
         "hanger rods not on the body's outline (inside it or short of it)", false},
        {"flat-oval straight insulated", "motion",
         "wrap and lining lines change when the part is moved or turned about Z", true},
        {"flat-oval straight insulated", "unit",
         "answers change with the part's unit system: 3d snap.end (also 3d snap.mid, 3d.lines)", true},
        {"oval straight", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", true},
        {"pipe elbow", "plan", "the plan outline leaves part of the body's plan out", false},
        {"pipe elbow", "unit", "answers change with the part's unit system: plan.lines", false},
        {"pipe elbow", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", true},
        {"rect mitred elbow", "plan", "the plan outline leaves part of the body's plan out", false},
        {"rect mitred elbow", "triangles",
         "captured triangles outside their face (a face whose outline crosses itself)", false},
        {"rect offset", "unit",
         "the double-line outline gains or loses a point with the part's unit system (rolled, constant "
         "width)",
         false},
        {"rect offset", "upper/lower tap",
         "the tap lands on a face most nearly up or down where another part of the body lies beyond it",
         false},
        {"rect pants", "plan", "no plan outline for the part rolled or tilted", true},
        {"rect parker", "coplanar", "visible edges between coplanar faces of one flat wall", true},
        {"rect parker", "plan", "no plan outline for the part rolled or tilted", false},
        {"rect parker", "triangles",
         "captured triangles outside their face (a wall outline whose sides overlap)", false},
        {"rect parker", "unit", "answers change with the part's unit system: plan.lines", false},
        {"rect parker", "walls", "a wall border that does not close: a gap in the captured shell", true},
        {"rect radius branch", "plan", "no plan outline for the part rolled or tilted", false},
        {"rect radius branch", "triangles",
         "captured triangles without width (faces of no area, their corners repeated)", false},
        {"rect radius elbow", "plan", "the plan outline crosses itself", false},
        {"rect radius elbow", "upper/lower tap",
         "the tap lands on a face most nearly up or down where another part of the body lies beyond it",
         false},
        {"rect radius offset", "coplanar", "visible edges between coplanar faces of one flat wall", true},
        {"rect square cross", "plan", "no plan outline for the part rolled or tilted", true},
        {"rect square cross", "motion",
         "a side-face tap seen from above is put at the part's own height, off the face (turned 90 about X, "
         "rolled 90)",
         false},
        {"rect square cross", "unit",
         "answers change with the part's unit system: double line (also outline)", false},
        {"rect square elbow", "plan", "the plan outline crosses itself", false},
        {"rect square elbow", "triangles",
         "captured triangles outside their face (a face whose outline crosses itself)", false},
        {"rect square tee", "motion",
         "a side-face tap seen from above is put at the part's own height, off the face (turned 90 about X, "
         "rolled 90)",
         false},
        {"rect square tee", "upper/lower tap",
         "the tap lands on a face most nearly up or down where another part of the body lies beyond it",
         false},
        {"rect straight", "hanger", "on a sloped run the trapeze stops inside the body, above its underside",
         false},
        {"rect straight insulated", "extents", "the extents leave out the wrap and lining lines", true},
        {"rect straight insulated", "hanger",
         "hanger rods not on the body's outline (inside it or short of it)", false},
        {"rect straight insulated", "motion",
         "wrap and lining lines change when the part is moved or turned about Z", true},
        {"rect tap, no host", "motion", "answers change with where the part stands: 3d snap.mid", false},
        {"rect tap, no host", "on body", "drawn lines or visible edges off the body", false},
        {"rect tap, no host", "plan", "plan drawing points off the body's plan", false},
        {"rect tap, no host", "unit",
         "a tap without a host of the other unit system draws nothing (its cut takes the part-unit tap "
         "radius as a drawing length)",
         true},
        {"rect three-way wye", "plan", "the plan outline crosses itself", true},
        {"rect three-way wye", "upper/lower tap",
         "the tap lands on a face most nearly up or down where another part of the body lies beyond it",
         false},
        {"rect to flat oval", "coplanar", "visible edges between coplanar faces of one flat wall", false},
        {"rect to flat oval", "motion",
         "the double-line outline changes when the part is moved or turned about Z", true},
        {"rect to flat oval", "plan", "the plan outline leaves part of the body's plan out", false},
        {"rect to round", "coplanar", "visible edges between coplanar faces of one flat wall", false},
        {"rect to round", "motion",
         "the double-line outline changes when the part is moved or turned about Z", true},
        {"rect to round", "plan", "no plan outline for the part rolled or tilted", false},
        {"rect wye", "motion", "visible edges change when the part is moved far from the origin", false},
        {"rect wye", "plan", "no plan outline for the part rolled or tilted", false},
        {"rect wye", "triangles", "captured triangles without width (repeated or collinear corners)", false},
        {"rect wye", "unit", "answers change with the part's unit system: visible edges", false},
        {"rect wye", "upper/lower tap",
         "the tap lands on a face most nearly up or down where another part of the body lies beyond it",
         false},
        {"round angle", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", true},
        {"round angle elbow", "plan", "no plan outline for the part rolled or tilted", false},
        {"round angle elbow", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", true},
        {"round coupler insulated", "extents", "the extents leave out the wrap and lining lines", true},
        {"round coupler insulated", "hanger",
         "hanger frame not a level unit frame (sheared when rolled, scaled for the other unit system)",
         false},
        {"round coupler insulated", "upper/lower tap",
         "the upper or lower tap lands off that side of the body", false},
        {"round flex", "hanger", "hanger rods not on the body's outline (inside it or short of it)", false},
        {"round flex", "plan", "no plan outline for the part rolled or tilted", false},
        {"round flex", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", false},
        {"round offset", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", true},
        {"round radius elbow", "coplanar", "visible edges between coplanar faces of one flat wall", true},
        {"round radius elbow", "extents",
         "drawn geometry outside the extents (curves measured by their end points)", false},
        {"round radius elbow", "hanger", "hanger rods not on the body's outline (inside it or short of it)",
         true},
        {"round radius elbow", "plan", "no plan outline for the part rolled or tilted", false},
        {"round radius elbow", "triangles",
         "captured triangles without width on the gored form (repeated corners)", false},
        {"round radius elbow", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", true},
        {"round straight insulated", "extents", "the extents leave out the wrap and lining lines", true},
        {"round straight insulated", "hanger",
         "hanger frame not a level unit frame (sheared when rolled, scaled for the other unit system)",
         false},
        {"round straight insulated", "motion",
         "wrap and lining lines change when the part is moved or turned about Z", true},
        {"round tap, no host", "coplanar", "visible edges between coplanar faces of one flat wall", false},
        {"round tap, no host", "motion", "answers change with where the part stands: 3d snap.end", false},
        {"round tap, no host", "on body", "drawn lines or visible edges off the body", false},
        {"round tap, no host", "plan", "plan drawing points off the body's plan", false},
        {"round tap, no host", "unit",
         "a tap without a host of the other unit system draws nothing (its cut takes the part-unit tap "
         "radius as a drawing length)",
         false},
        {"round tee", "coplanar", "visible edges between coplanar faces of one flat wall", false},
        {"round tee", "plan", "no plan outline for the part rolled or tilted", false},
        {"round tee", "triangles", "captured triangles without width (repeated or collinear corners)", false},
        {"round tee", "unit", "the tee's modeler-drawn faces and lines follow the part's units", false},
        {"round tee", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", false},
        {"round tee", "walls", "a wall border that does not close: a gap in the captured shell", false},
        {"round wye", "coplanar", "visible edges between coplanar faces of one flat wall", false},
        {"round wye", "plan", "no plan outline for the part rolled or tilted", true},
        {"round wye", "triangles", "captured triangles without width (repeated or collinear corners)", false},
        {"round wye", "upper/lower tap",
         "the upper or lower tap method finds nothing (only faces exactly up or down are taken)", true},
        {"round wye", "walls", "a wall border that does not close: a gap in the captured shell", false},
        {"survey marker", "motion",
         "the double-line outline changes when the part is moved or turned about Z", true},
        {"trapeze hanger", "plan", "no plan outline for the part rolled or tilted", true},
        {"trapeze hanger", "triangles", "captured triangles without width (repeated or collinear corners)",
         true},
        {"truss", "plan", "no plan outline for the part rolled or tilted", true},
        {"truss", "triangles", "captured triangles without width (repeated or collinear corners)", true},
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

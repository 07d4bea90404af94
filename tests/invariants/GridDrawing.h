// The drawing the invariant checks build their parts in: the host's working drawing while it lives, with
// drawing settings of a chosen unit system. A part is built by a kind's builder in the part's own units and
// laid at a placement given in the drawing's units, as the product lays a part of either unit system.
#pragma once

#include "Kinds.h"

#include "db/AcDbDatabase.h"
#include "ge/AcGeMatrix3d.h"

#include <memory>
#include <string>
#include <vector>

// 0 inches, 1 millimetres, as the part and the drawing settings file them.
inline constexpr int kInches = 0;
inline constexpr int kMillimetres = 1;

inline double UnitsPerInch(int units)
{
    return units == kMillimetres ? 25.4 : 1.0;
}

struct UnitPairing
{
    const char* name;
    int partUnits;
    int drawingUnits;
};

// The four pairings of a part's and a drawing's unit systems.
const std::vector<UnitPairing>& UnitPairings();

// How a placement moves a part: about world Z and along (every answer is carried), or tilting it (only what
// is fixed to the body is carried; world-bound answers are checked against the body instead).
enum class MotionKind
{
    kNone,
    kTranslation,
    kAboutZ,
    kTilt,
};

struct Placement
{
    std::string name;
    // Rotation and a translation in drawing units.
    AcGeMatrix3d matrix;
    MotionKind kind;
};

// Identity, turned 30 about Z, 90 about X, 60 about Y, turned over, rolled 30 and 90 about the part's own
// axis, sloped 30, and moved 100,000 drawing units (with a turn about Z).
const std::vector<Placement>& Placements();

struct PartDeleterForGrid
{
    void operator()(TKVREntity* part) const;
};
using GridPart = std::unique_ptr<TKVREntity, PartDeleterForGrid>;

class GridDrawing
{
public:
    GridDrawing();
    ~GridDrawing();
    GridDrawing(const GridDrawing&) = delete;
    GridDrawing& operator=(const GridDrawing&) = delete;

    void SetDrawingUnits(int units);
    int DrawingUnits() const { return m_drawingUnits; }
    // Drawing units per inch: what the kinds' sizes (in inches) measure in the drawing.
    double DrawingPerInch() const { return UnitsPerInch(m_drawingUnits); }

    // The kind's part of the case in the part's units, laid at the placement (drawing units); it stays
    // outside the drawing's model space and reads the drawing's settings as the working drawing's.
    GridPart Build(const Kind& kind, const Case& parameters, int partUnits, const AcGeMatrix3d& placement);

    AcDbDatabase& Database() { return m_database; }

private:
    // The block the block kind shows, its lengths in inches times unitsPerInch.
    void AddBlock(const wchar_t* name, double unitsPerInch);

    AcDbDatabase m_database{true, true};
    AcDbDatabase* m_previous = nullptr;
    int m_drawingUnits = kInches;
    bool m_installedHooks = false;
};

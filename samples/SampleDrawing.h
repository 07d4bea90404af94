// SampleDrawing: the drawing the sample builder lays the sample system into, and what each family of parts
// needs to add its run: parts with geometries, parameters and connectors appended to model space, the open
// end the next run continues from, and the straights laid so far (where hangers, taps and insulation go).
// Each family adds its parts from a file of its own (SampleRectangularRun.cpp, ...), called in order by
// BuildSampleSystem (BuildSample.cpp).
#pragma once

#include "db/AcDbDatabase.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

#include <string>
#include <vector>

class Connector;
class GeomBase;
class TKVREntity;

// One connector of a part, in the part's own coordinates.
struct SampleConnector
{
    std::wstring name;
    std::wstring type; // "Rectangular", "Round", "FlatOval", ...
    AcGePoint3d location;
    AcGeVector3d out;
    AcGeVector3d up = AcGeVector3d::kZAxis;
    double size1 = 1.0; // width or diameter
    double size2 = 1.0; // depth (the diameter again for round ends)
};

// A named length of a part, listed with the part and seen by its geometries' expressions under symbol.
struct SampleParameter
{
    std::wstring name;
    std::wstring symbol;
    double value = 0.0;
};

struct SamplePart
{
    std::wstring library;
    std::wstring part;
    AcGeMatrix3d placement;
    std::vector<SampleParameter> parameters;
    std::vector<GeomBase*> geometries; // taken over by the part
    std::vector<SampleConnector> connectors;
};

// Where a run stops: the world point of its open end and the direction it faces (out of the last part).
struct SampleEnd
{
    AcGePoint3d point;
    AcGeVector3d out = AcGeVector3d::kXAxis;
};

// A straight duct laid by a run, in world coordinates: from start to end, its section across.
struct SampleStraight
{
    AcDbObjectId id;
    AcGePoint3d start;
    AcGePoint3d end;
    AcGeVector3d up = AcGeVector3d::kZAxis;
    double width = 0.0;
    double depth = 0.0;
};

class SampleDrawing
{
public:
    explicit SampleDrawing(AcDbDatabase& database) : m_database(database) {}

    AcDbDatabase& Database() { return m_database; }

    // The product's dictionary and the drawing's settings, which ask parts to save their bodies as seen in
    // 3D as proxy graphics.
    Acad::ErrorStatus CreateSettings();

    // Appends a part to model space (geometries taken over whatever the answer) and closes it. Its named
    // lengths tell parts alike, which share an item number: the drawing numbers the part as the product does
    // when it places one.
    Acad::ErrorStatus AppendPart(const SamplePart& spec, AcDbObjectId* id = nullptr);

    // What closes an outlet that carries nothing on: a part laid at the outlet's world point, facing its
    // world direction, of its size.
    using Cap = Acad::ErrorStatus (*)(SampleDrawing& sample, const AcGePoint3d& at, const AcGeVector3d& out,
                                      double size);
    // Lays a part at the run's end (turned a half turn about its own axis when rolled, so that a fitting that
    // turns left turns right), its first connector the inlet meeting the run. The run goes on from the
    // outlet (connector after the first) of index runOutlet; every other outlet is capped.
    Acad::ErrorStatus LayOnRun(SamplePart part, std::size_t runOutlet, bool rolled, Cap cap);

    // The open end of the run laid so far; the next family starts there.
    SampleEnd m_runEnd;
    // The system's first open end, where the air comes in: a branch laid upstream continues from it and
    // leaves it at its own far end.
    SampleEnd m_systemStart;
    std::vector<SampleStraight> m_straights;
    // Every part laid, in order; and the parts of the rectangular main (its run, and the tap and hangers
    // on it), which make the sample's spool.
    std::vector<AcDbObjectId> m_parts;
    std::vector<AcDbObjectId> m_mainParts;

private:
    // Gives the part (in the drawing, open for write) the drawing's item number for parts alike.
    Acad::ErrorStatus NumberPart(TKVREntity* part);

    AcDbDatabase& m_database;
};

// The placement of a part whose local X axis runs along out from origin, local Z as near world Z as out
// allows (world Y for a vertical run); rolled: turned a half turn about that X axis, so that a fitting that
// turns left turns right.
AcGeMatrix3d SamplePlacement(const AcGePoint3d& origin, const AcGeVector3d& out, bool rolled = false);

// A number as a part's expression text gives it.
CString SampleNumberText(double value);

// The name of the sample's spool: the rectangular main.
inline constexpr const wchar_t* kSampleSpoolName = L"Main";

// Builds the whole sample system into an empty drawing: settings, then each family in order, then the spool
// of the rectangular main.
Acad::ErrorStatus BuildSampleSystem(AcDbDatabase& database);

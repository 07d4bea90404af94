// The sample system: the drawing's settings, then each family of parts from its own file, in the order
// the system is laid (each run continues from the open end the one before left).
#include "SampleDrawing.h"
#include "SampleFlatOvalBranch.h"
#include "SampleRectangularFittings.h"
#include "SampleSpool.h"

Acad::ErrorStatus AddRectangularRun(SampleDrawing& sample);
Acad::ErrorStatus AddRoundRun(SampleDrawing& sample);
Acad::ErrorStatus AddEveryGeometryPart(SampleDrawing& sample);
Acad::ErrorStatus AddSupports(SampleDrawing& sample);

namespace
{
// The parts laid so far are the rectangular main's.
Acad::ErrorStatus MarkMain(SampleDrawing& sample)
{
    sample.m_mainParts = sample.m_parts;
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus BuildSampleSystem(AcDbDatabase& database)
{
    using Family = Acad::ErrorStatus (*)(SampleDrawing&);
    const Family families[] = {
        AddRectangularRun,      // the main from the system's start
        MarkMain,               // ... which is the sample's spool
        AddRectangularFittings, // on from the main's round outlet, back to round where it ends
        AddFlatOvalBranch,      // upstream from the system's start: the flat-oval duct that feeds the main
        AddRoundRun,            // on in round to the system's end
        AddEveryGeometryPart,   // off to one side
        AddSupports,            // hangers, a tap and insulation on the main; cut parts aside
        AddMainSpool,           // the spool of the main, its tap and its hangers
    };
    SampleDrawing sample(database);
    Acad::ErrorStatus status = sample.CreateSettings();
    for (Family family : families)
        if (status == Acad::eOk)
            status = family(sample);
    return status;
}

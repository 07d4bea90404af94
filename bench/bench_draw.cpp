// Regenerating a drawing of parts into the recording draw context, beside evaluating the same parts'
// formulas alone (what every draw must do before it can draw anything), so that the figure is the cost of
// drawing over evaluation: the ratio of the two per-part times. Three drawings: straight ducts made of
// primitives, the rectangular fittings and the flat-oval fittings, each drawn from its own shape rules. And
// the round tee's first draw, which builds and cuts its modeler bodies.
#include "PartDrawing.h"
#include "RatioReporter.h"

#include "connectivity/Connector.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "geometry/GeomCircle.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomPolyline.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/flatoval/GeomFlatOval.h"
#include "geometry/flatoval/GeomFlatOvalAngle.h"
#include "geometry/flatoval/GeomFlatOvalElbowRadius.h"
#include "geometry/flatoval/GeomFlatOvalElbowSquare.h"
#include "geometry/rectangular/GeomBox.h"
#include "geometry/rectangular/GeomBoxAngle.h"
#include "geometry/rectangular/GeomBoxMiter.h"
#include "geometry/rectangular/GeomBoxOffsetRadius.h"
#include "geometry/rectangular/GeomBoxParker.h"
#include "geometry/rectangular/GeomBoxToFlatOval.h"
#include "geometry/rectangular/GeomBoxToRound.h"
#include "geometry/rectangular/GeomBoxTransition.h"
#include "geometry/round/GeomRoundTee.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"
#include "rx/AcRx.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// Kinds of rectangular fitting in the fitting drawing, one part of each in turn.
constexpr int kFittingKinds = 8;
// Kinds of flat-oval fitting in the flat-oval drawing: straight, angle-cut, radius and square-throat elbow.
constexpr int kFlatOvalKinds = 4;
// The radius elbows' gores.
constexpr const wchar_t* kFlatOvalGores = L"6";

// A parameter of the part, editable, with an optional equation.
void AddLength(TKVREntity* part, const wchar_t* name, const wchar_t* symbol, const CString& value,
               const wchar_t* equation = L"")
{
    // The equation is handed on as given. Callers that pass one give "0" as the value and call
    // UpdateAllParametersWithEquations(true) after the last parameter, so the computed length
    // replaces that placeholder before geometry refers to it.
    part->AddParameter(name, symbol, value, Parameter::kLength, L"Edit", L"Edit", false, false, false, false,
                       equation);
}

// One of the rectangular fittings in formulas over its part's width W, depth D and length L, the kind chosen
// by the index, as a catalogue part writes them.
TKVREntity* NewFitting(int index)
{
    // The caller owns the returned part. PartDrawing appends it to model space and closes it, or
    // deletes it if the append fails, so it must not be deleted or kept here.
    auto* part = new TKVREntity();
    part->m_strLibrary = L"Rectangular";
    part->m_strPart = L"Fitting";
    CString value;
    // The width runs from 10 to 16 and the depth below from 6 to 10. Index 9 gives W = 10 + 2 = 12
    // and D = 6 + 4 = 10. The cycles of 7, 5 and 8 kinds share no factor, so a combination of kind
    // and sizes returns only after 280 parts.
    value.Format(L"%d", 10 + index % 7);
    AddLength(part, L"Width", L"W", value);
    value.Format(L"%d", 6 + index % 5);
    AddLength(part, L"Depth", L"D", value);
    // The length follows from the width: W = 12 gives L = 12 * 3 + 12 = 48, and the range is 42 to
    // 60. Being an equation, it makes the formulas below that use L depend on a computed
    // parameter.
    AddLength(part, L"Length", L"L", L"0", L"[W*3+12]");
    part->UpdateAllParametersWithEquations(true);
    // With kPartCount parts of 1000, each of the eight kinds comes 125 times. A kind added here
    // needs kFittingKinds raised and a matching case in EvaluateFitting, whose default branch
    // casts to GeomBoxToFlatOval.
    switch (index % kFittingKinds)
    {
    case 0:
    {
        auto* box = new GeomBox();
        box->m_strAxis = L"[L] 0 0";
        // Both ends take the same formulas, so this is the plain straight case. The two strings
        // are separate members, and EvaluateFitting evaluates both.
        box->m_strStartWidth = box->m_strEndWidth = L"[W]";
        box->m_strStartDepth = box->m_strEndDepth = L"[D]";
        part->AddGeometry(box);
        break;
    }
    case 1:
    {
        auto* transition = new GeomBoxTransition();
        transition->m_strLength = L"[L]";
        transition->m_strStartWidth = L"[W]";
        transition->m_strStartDepth = transition->m_strEndDepth = L"[D]";
        transition->m_strStartCollar = transition->m_strEndCollar = L"2";
        // The end is narrower than the start by 4. The smallest width is 10, so the end stays at 6
        // or more; a smaller starting width in the parameter above would have to keep this
        // positive.
        transition->m_strEndWidth = L"[W-4]";
        part->AddGeometry(transition);
        break;
    }
    case 2:
    {
        auto* offset = new GeomBoxOffsetRadius();
        offset->m_strInletWidth = offset->m_strOutletWidth = L"[W]";
        offset->m_strInletDepth = offset->m_strOutletDepth = L"[D]";
        offset->m_strInletLength = offset->m_strOutletLength = L"2";
        offset->m_strLength = L"[L]";
        // The sideways shift scales with the part: index 2 has W = 12, which gives an offset of 6
        // over a length of 48.
        offset->m_strOffset = L"[W/2]";
        part->AddGeometry(offset);
        break;
    }
    case 3:
    {
        auto* angle = new GeomBoxAngle();
        angle->m_strAxis = L"[L] 0 0";
        angle->m_strStartWidth = angle->m_strEndWidth = L"[W]";
        angle->m_strStartDepth = angle->m_strEndDepth = L"[D]";
        // Only the end angle is set. The start angle keeps what the constructor gave it, and
        // EvaluateFitting evaluates that string too.
        angle->m_strEndAngle = L"30";
        part->AddGeometry(angle);
        break;
    }
    case 4:
    {
        auto* miter = new GeomBoxMiter();
        // Half the part's length: index 4 has W = 14 and L = 54, so this evaluates to 27.
        miter->m_strLength = L"[L/2]";
        miter->m_strInletWidth = miter->m_strOutletWidth = L"[W]";
        miter->m_strInletDepth = miter->m_strOutletDepth = L"[D]";
        part->AddGeometry(miter);
        break;
    }
    case 5:
    {
        auto* parker = new GeomBoxParker();
        parker->m_strWidth = parker->m_strOutletWidth = L"[W]";
        parker->m_strInletDepth = parker->m_strOutletDepth = L"[D]";
        parker->m_strLength = L"[L/2]";
        part->AddGeometry(parker);
        break;
    }
    case 6:
    {
        auto* toRound = new GeomBoxToRound();
        toRound->m_strLength = L"[L]";
        toRound->m_strWidth = L"[W]";
        toRound->m_strDepth = L"[D]";
        toRound->m_strRectangularCollar = toRound->m_strRoundCollar = L"2";
        // Half the depth as radius makes the round end as wide across as the rectangular end is
        // deep: index 6 has D = 7 and a radius of 3.5.
        toRound->m_strRadius = L"[D/2]";
        part->AddGeometry(toRound);
        break;
    }
    // Reached when index % 8 is 7, the last kind. The switch has no case for it so that part
    // always receives a geometry, which EvaluateFitting relies on when it reads element 0.
    default:
    {
        auto* toOval = new GeomBoxToFlatOval();
        toOval->m_strLength = L"[L]";
        toOval->m_strWidth = L"[W]";
        toOval->m_strDepth = L"[D]";
        toOval->m_strRectangularCollar = toOval->m_strOvalCollar = L"2";
        // Index 7 has W = 10 and D = 8, so the oval end gets a radius of 4 and a width of 14.
        toOval->m_strRadius = L"[D/2]";
        toOval->m_strOvalWidth = L"[W+4]";
        part->AddGeometry(toOval);
        break;
    }
    }
    // Lays the parts out in rows of 40, 100 apart along X and 60 apart along Y. The integer
    // division picks the row: index 41 lands at (100, 60), and 1000 parts fill 25 rows.
    part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(100.0 * (index % 40), 60.0 * (index / 40), 0.0)),
                      false);
    return part;
}

// The drawing is built on the first call and shared by the two fitting benchmarks, so both work on
// the same parts and a run that selects neither does not pay for it. Building a drawing makes it
// the working one, and several may exist in one process, hence MakeWorking on every call and not
// just the first. The Module inside PartDrawing's constructor is finished before the drawing is,
// so at exit the drawing is destroyed first, while the module is still started.
PartDrawing& FittingDrawing()
{
    static PartDrawing drawing(NewFitting);
    drawing.MakeWorking();
    return drawing;
}

// One of the flat-oval fittings in formulas over its part's width W, semicircle radius R and length L, the
// kind chosen by the index.
TKVREntity* NewFlatOvalFitting(int index)
{
    // Ownership passes to PartDrawing as with NewFitting.
    auto* part = new TKVREntity();
    part->m_strLibrary = L"Flat Oval";
    part->m_strPart = L"Fitting";
    CString value;
    // The radius runs from 4 to 8. With four kinds in turn, kind and radius together repeat after
    // 20 parts.
    value.Format(L"%d", 4 + index % 5);
    AddLength(part, L"Radius", L"R", value);
    // The equations form a chain, Length on Width and Width on Radius, and the parameters are
    // added in that order. Index 6 has R = 5, so W = 5 * 2 + 8 = 18 and L = 18 * 2 + 12 = 48.
    AddLength(part, L"Width", L"W", L"0", L"[R*2+8]");
    AddLength(part, L"Length", L"L", L"0", L"[W*2+12]");
    part->UpdateAllParametersWithEquations(true);
    // Each of the four kinds comes 250 times in 1000 parts. A new kind needs kFlatOvalKinds raised
    // and its own case in EvaluateFitting.
    switch (index % kFlatOvalKinds)
    {
    case 0:
    {
        auto* straight = new GeomFlatOval();
        straight->m_strDirection = L"[L] 0 0";
        straight->m_strRadius1 = straight->m_strRadius2 = L"[R]";
        straight->m_strWidth1 = straight->m_strWidth2 = L"[W]";
        part->AddGeometry(straight);
        break;
    }
    case 1:
    {
        auto* angle = new GeomFlatOvalAngle();
        angle->m_strDirection = L"[L] 0 0";
        angle->m_strRadius1 = angle->m_strRadius2 = L"[R]";
        angle->m_strWidth1 = angle->m_strWidth2 = L"[W]";
        // Opposite angles at the two ends, so that neither cut is square to the axis. These are
        // plain numbers, not formulas over the part's symbols.
        angle->m_strAngle1 = L"-15";
        angle->m_strAngle2 = L"15";
        part->AddGeometry(angle);
        break;
    }
    case 2:
    {
        auto* elbow = new GeomFlatOvalElbowRadius();
        // The throat follows the width, so index 6 bends around a radius of 18. The bend angle is
        // left as constructed.
        elbow->m_strThroatRadius = L"[W]";
        elbow->m_strSegments = kFlatOvalGores;
        elbow->m_strRadius1 = elbow->m_strRadius2 = L"[R]";
        elbow->m_strWidth1 = elbow->m_strWidth2 = L"[W]";
        elbow->m_strExtension1 = elbow->m_strExtension2 = L"2";
        part->AddGeometry(elbow);
        break;
    }
    // Reached when index % 4 is 3. Here the ends differ: index 3 has R = 7 and W = 22, so the
    // second width is 26 while the throat radius stays at 7.
    default:
    {
        auto* elbow = new GeomFlatOvalElbowSquare();
        elbow->m_strThroatRadius = L"[R]";
        elbow->m_strRadius1 = elbow->m_strRadius2 = L"[R]";
        elbow->m_strWidth1 = L"[W]";
        elbow->m_strWidth2 = L"[W+4]";
        elbow->m_strExtension1 = elbow->m_strExtension2 = L"2";
        part->AddGeometry(elbow);
        break;
    }
    }
    // The same grid as the rectangular fittings: 40 to a row, so index 85 lands at (500, 120).
    part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(100.0 * (index % 40), 60.0 * (index / 40), 0.0)),
                      false);
    return part;
}

// Built once and made working on every call, for the reasons given at FittingDrawing.
PartDrawing& FlatOvalDrawing()
{
    static PartDrawing drawing(NewFlatOvalFitting);
    drawing.MakeWorking();
    return drawing;
}

// Every formula a draw of the part evaluates: the body's points and faces, the centre line, the ring, the
// stiffener (against symbols filled afresh, as its draw does) and both connectors' frames.
void EvaluatePart(const TKVREntity& part)
{
    // The unchecked casts below depend on the order in which NewDuct adds its geometry: face set,
    // centre line, ring, stiffener at 0 to 3. A change there must be matched here, and this
    // function must not be given parts from another maker.
    const SymbolMap& symbols = part.GetParameterValueMap(false);
    AcArray<AcGePoint3d> points;
    AcArray<int> faces;
    static_cast<const GeomFaceSet*>(part.Geometries()[0])->EvaluateData(points, faces);
    // The sum is handed to DoNotOptimize so that the compiler must produce the results. It is read
    // here because the centre line reuses points on the next statement.
    benchmark::DoNotOptimize(points.length() + faces.length());
    ScriptEngine::GetPointArrayFromString(
        symbols, static_cast<const GeomPolyline*>(part.Geometries()[1])->m_strPoints, points);
    const auto* ring = static_cast<const GeomCircle*>(part.Geometries()[2]);
    const CircleData circle =
        EvaluateCircleData(symbols, ring->m_strCenter, ring->m_strNormal, ring->m_strRadius);
    benchmark::DoNotOptimize(circle.radius);
    // A new map is filled for each part, so the cost of filling it counts as evaluation in the
    // timed loop, unlike the shared map used above.
    SymbolMap fresh;
    ScriptEngine::FillSymbolMap(&part, fresh, part.GetUnitSystem());
    GeomExtrusion::Evaluation stiffener;
    static_cast<const GeomExtrusion*>(part.Geometries()[3])->EvaluateData(stiffener, fresh);
    benchmark::DoNotOptimize(stiffener.length);
    // NewDuct adds two connectors, so this body runs twice per duct.
    for (const Connector* connector : part.Connectors())
    {
        AcGeMatrix3d frame;
        AcGePoint3d location;
        AcGeVector3d out;
        AcGeVector3d up;
        double size1 = 0.0;
        double size2 = 0.0;
        connector->EvaluateData(true, frame, location, out, up, size1, size2);
        benchmark::DoNotOptimize(size1 + size2);
    }
}

// Every expression of a fitting evaluated as its draw evaluates it: points and vectors as points, the rest
// as numbers, against the part's cached symbols.
void EvaluateFitting(const TKVREntity& part)
{
    const SymbolMap& symbols = part.GetParameterValueMap(false);
    // Works because both fitting makers add exactly one geometry to a part. Anything added after
    // it would not be evaluated, and the comparison with drawing would then leave out its
    // formulas.
    const GeomBase* geometry = part.Geometries()[0];
    // Pointers to the geometry's own strings, so gathering them copies no text. They stay valid
    // while the caller holds the part open.
    std::vector<const CString*> points;
    std::vector<const CString*> numbers;
    // One switch serves both fitting drawings. The type value chooses the static_cast, so each
    // case must name the class that reports it. The lists also hold strings the makers never set,
    // such as the origin, because evaluating them is part of the work being measured.
    switch (geometry->Type())
    {
    case GeomBase::kBox:
    {
        const auto* g = static_cast<const GeomBox*>(geometry);
        points = {&g->m_strOrigin, &g->m_strAxis};
        numbers = {&g->m_strStartWidth, &g->m_strStartDepth, &g->m_strEndWidth, &g->m_strEndDepth,
                   &g->m_strOpenEnds};
        break;
    }
    case GeomBase::kBoxTransition:
    {
        const auto* g = static_cast<const GeomBoxTransition*>(geometry);
        points = {&g->m_strOrigin, &g->m_strAxis};
        numbers = {&g->m_strLength,      &g->m_strStartWidth, &g->m_strStartDepth,
                   &g->m_strStartCollar, &g->m_strEndWidth,   &g->m_strEndDepth,
                   &g->m_strEndCollar,   &g->m_strEndOffsetY, &g->m_strEndOffsetZ};
        break;
    }
    case GeomBase::kBoxOffsetRadius:
    {
        // The lists must follow the members of the class: an expression left out makes the
        // evaluation look cheaper and so raises the ratio of drawing to formulas.
        const auto* g = static_cast<const GeomBoxOffsetRadius*>(geometry);
        points = {&g->m_strOrigin, &g->m_strAxis};
        numbers = {&g->m_strInletWidth,
                   &g->m_strInletDepth,
                   &g->m_strInletLength,
                   &g->m_strOutletWidth,
                   &g->m_strOutletDepth,
                   &g->m_strOutletLength,
                   &g->m_strLength,
                   &g->m_strOffset,
                   &g->m_strOutletRise,
                   &g->m_strInletEdgesHidden,
                   &g->m_strOutletEdgesHidden,
                   &g->m_strDepthPlane};
        break;
    }
    case GeomBase::kBoxAngle:
    {
        const auto* g = static_cast<const GeomBoxAngle*>(geometry);
        points = {&g->m_strOrigin, &g->m_strAxis};
        numbers = {&g->m_strStartWidth, &g->m_strStartDepth, &g->m_strStartAngle,
                   &g->m_strEndWidth,   &g->m_strEndDepth,   &g->m_strEndAngle,
                   &g->m_strEndTilt,    &g->m_strEndOffsetY, &g->m_strEndOffsetZ};
        break;
    }
    case GeomBase::kBoxMiter:
    {
        const auto* g = static_cast<const GeomBoxMiter*>(geometry);
        points = {&g->m_strOrigin, &g->m_strAxis};
        numbers = {&g->m_strAngle,       &g->m_strLength,      &g->m_strInletWidth, &g->m_strInletDepth,
                   &g->m_strOutletWidth, &g->m_strOutletDepth, &g->m_strOpenEnds};
        break;
    }
    case GeomBase::kBoxParker:
    {
        const auto* g = static_cast<const GeomBoxParker*>(geometry);
        points = {&g->m_strOrigin, &g->m_strAxis};
        numbers = {&g->m_strWidth,       &g->m_strInletDepth,  &g->m_strLength,
                   &g->m_strOutletWidth, &g->m_strOutletDepth, &g->m_strOutletRise};
        break;
    }
    case GeomBase::kBoxToRound:
    {
        const auto* g = static_cast<const GeomBoxToRound*>(geometry);
        points = {&g->m_strOrigin, &g->m_strDirection};
        numbers = {&g->m_strLength,   &g->m_strWidth,       &g->m_strDepth,   &g->m_strRectangularCollar,
                   &g->m_strRadius,   &g->m_strRoundCollar, &g->m_strOffsetY, &g->m_strOffsetZ,
                   &g->m_strTurnAngle};
        break;
    }
    case GeomBase::kFlatOval:
    {
        const auto* g = static_cast<const GeomFlatOval*>(geometry);
        points = {&g->m_strOrigin, &g->m_strDirection, &g->m_strUpVector};
        numbers = {&g->m_strRadius1,  &g->m_strRadius2,    &g->m_strWidth1,    &g->m_strWidth2,
                   &g->m_strUpOffset, &g->m_strSideOffset, &g->m_strOpenStart, &g->m_strOpenEnd};
        break;
    }
    case GeomBase::kFlatOvalAngle:
    {
        const auto* g = static_cast<const GeomFlatOvalAngle*>(geometry);
        points = {&g->m_strOrigin, &g->m_strDirection, &g->m_strUpVector, &g->m_strRotationAxis};
        numbers = {&g->m_strRadius1, &g->m_strRadius2, &g->m_strWidth1,    &g->m_strWidth2,
                   &g->m_strAngle1,  &g->m_strAngle2,  &g->m_strOpenStart, &g->m_strOpenEnd};
        break;
    }
    case GeomBase::kFlatOvalElbowRadius:
    {
        const auto* g = static_cast<const GeomFlatOvalElbowRadius*>(geometry);
        points = {&g->m_strOrigin, &g->m_strStartDirection, &g->m_strBendAxis, &g->m_strOrientation};
        numbers = {&g->m_strThroatRadius, &g->m_strAngle,    &g->m_strSegments,   &g->m_strRadius1,
                   &g->m_strRadius2,      &g->m_strWidth1,   &g->m_strWidth2,     &g->m_strExtension1,
                   &g->m_strExtension2,   &g->m_strOpenEnds, &g->m_strMitredGores};
        break;
    }
    case GeomBase::kFlatOvalElbowSquare:
    {
        const auto* g = static_cast<const GeomFlatOvalElbowSquare*>(geometry);
        points = {&g->m_strOrigin, &g->m_strBendAxis, &g->m_strOrientation};
        numbers = {&g->m_strThroatRadius, &g->m_strAngle,      &g->m_strRadius1,
                   &g->m_strRadius2,      &g->m_strWidth1,     &g->m_strWidth2,
                   &g->m_strExtension1,   &g->m_strExtension2, &g->m_strOpenEnds};
        break;
    }
    // Takes the remaining kind, GeomBoxToFlatOval. A kind without its own case would also arrive
    // here and be cast to the wrong class.
    default:
    {
        const auto* g = static_cast<const GeomBoxToFlatOval*>(geometry);
        points = {&g->m_strOrigin, &g->m_strDirection};
        numbers = {&g->m_strLength, &g->m_strWidth,     &g->m_strDepth,      &g->m_strRectangularCollar,
                   &g->m_strRadius, &g->m_strOvalWidth, &g->m_strOvalCollar, &g->m_strOffsetY,
                   &g->m_strOffsetZ};
        break;
    }
    }
    // Origins, axes and directions go through the same call, since a vector is written as three
    // components just as a point is.
    for (const CString* text : points)
    {
        AcGePoint3d point;
        ScriptEngine::GetPointFromString(symbols, *text, point);
        benchmark::DoNotOptimize(point);
    }
    for (const CString* text : numbers)
    {
        // Starts at zero so that DoNotOptimize reads a defined value even if the call leaves it
        // unwritten.
        double value = 0.0;
        ScriptEngine::GetDoubleFromString(symbols, *text, value);
        benchmark::DoNotOptimize(value);
    }
}

// The host's regeneration of a drawing: every part opened for read and drawn in one viewport.
void Regenerate(benchmark::State& state, PartDrawing& drawing, const AcGeVector3d& viewDir)
{
    // One list and one recorder serve all iterations. The recorder refers to the list, so the list
    // is declared first and outlives it.
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    std::size_t items = 0;
    for (auto _ : state)
    {
        // Emptied at the start of an iteration, not at the end, so that the size taken after the
        // loop over the parts is that of a single regeneration.
        list.clear();
        for (const AcDbObjectId& id : drawing.Ids())
        {
            // Opening and closing the part lies inside the timed loop, as it does in EvaluateOnly.
            // Both halves of the ratio carry that cost, and the difference between them is the
            // drawing.
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
            if (part.openStatus() == Acad::eOk)
                recorder.regen(part.object(), viewDir);
        }
        items = list.size();
        benchmark::DoNotOptimize(items);
    }
    // Counts parts, not display items, so the reported items per second are parts per second.
    state.SetItemsProcessed(state.iterations() * drawing.Ids().length());
    // Uses the count of the last iteration. The cast comes before the division so that fractions
    // survive: 2500 items over 1000 parts give 2.5.
    state.counters["items_per_part"] = double(items) / drawing.Ids().length();
    // Rate and invert together give elapsed time divided by the count, in seconds per part: 20
    // iterations of 1000 parts in 0.1 s give 0.1 / 20000 = 5e-6, which is 5 microseconds.
    state.counters["us_per_part"] =
        benchmark::Counter(double(state.iterations()) * drawing.Ids().length(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same parts' formulas alone, each part opened for read as the regeneration opens it.
void EvaluateOnly(benchmark::State& state, PartDrawing& drawing, void (*evaluate)(const TKVREntity&))
{
    // Kept parallel to the loop in Regenerate: same ids, same order, same way of opening. A change
    // to one loop belongs in the other too, or the ratio no longer isolates the drawing.
    for (auto _ : state)
    {
        for (const AcDbObjectId& id : drawing.Ids())
        {
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
            if (part.openStatus() == Acad::eOk)
                evaluate(*part.object());
        }
    }
    state.SetItemsProcessed(state.iterations() * drawing.Ids().length());
    state.counters["us_per_part"] =
        benchmark::Counter(double(state.iterations()) * drawing.Ids().length(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The ducts in a plan viewport.
void BM_RegenerateDrawing(benchmark::State& state)
{
    // Drawing() is evaluated as an argument, before the timed loop begins, so making the thousand
    // parts is not measured. The library may call this function several times while it settles the
    // iteration count, and the static drawing is reused then.
    Regenerate(state, Drawing(), AcGeVector3d::kZAxis);
}

// The denominator for BM_RegenerateDrawing. EvaluatePart goes with Drawing() alone, because it
// casts by the positions NewDuct establishes.
void BM_EvaluateFormulasOnly(benchmark::State& state)
{
    EvaluateOnly(state, Drawing(), EvaluatePart);
}

// The fittings in a 3D viewport, where each draws its shell.
void BM_RegenerateFittings(benchmark::State& state)
{
    // The diagonal is normalised, so the view direction has unit length, about 0.577 in each
    // component.
    Regenerate(state, FittingDrawing(), AcGeVector3d(1, 1, 1).normal());
}

// The denominator for BM_RegenerateFittings, over the same drawing object.
void BM_EvaluateFittingFormulasOnly(benchmark::State& state)
{
    EvaluateOnly(state, FittingDrawing(), EvaluateFitting);
}

// The flat-oval fittings in a 3D viewport, where each draws its shell.
void BM_RegenerateFlatOvalFittings(benchmark::State& state)
{
    Regenerate(state, FlatOvalDrawing(), AcGeVector3d(1, 1, 1).normal());
}

// The denominator for BM_RegenerateFlatOvalFittings. EvaluateFitting serves here as well, since it
// chooses by geometry type and not by drawing.
void BM_EvaluateFlatOvalFormulasOnly(benchmark::State& state)
{
    EvaluateOnly(state, FlatOvalDrawing(), EvaluateFitting);
}

// The default round tee (its branch's mouth reaching past the main's far end) drawn for the first time, as
// after an edit: its bodies built and cut, then drawn as shells seen along (1, 1, 1). A copy of the tee
// starts without kept bodies.
void BM_FirstDrawOfRoundTee(benchmark::State& state)
{
    // The pattern for the copies, never drawn itself.
    const GeomRoundTee tee;
    const AcGeVector3d view = AcGeVector3d(1, 1, 1).normal();
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    std::size_t items = 0;
    for (auto _ : state)
    {
        list.clear();
        // The copy is made inside the timed loop, so its construction and destruction count as
        // well. Moving it out would measure repeated draws of one tee instead of first draws.
        const GeomRoundTee fresh(tee);
        // Draws straight into the recorder's viewport context, without a part, a database or a
        // PartDrawing around the tee.
        fresh.Draw(&recorder.viewportDraw(), 1, view, false, true, TKVREntity::kDrawAll);
        items = list.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(items);
}
} // namespace

// Both benchmarks of a pair must keep the same unit. RatioReporter divides times already converted
// to the unit, so milliseconds over microseconds would be wrong by a factor of 1000. The library
// names a benchmark after its function, and main repeats these names as strings.
BENCHMARK(BM_RegenerateDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateFormulasOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegenerateFittings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateFittingFormulasOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegenerateFlatOvalFittings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateFlatOvalFormulasOnly)->Unit(benchmark::kMillisecond);
// Belongs to no ratio, so it shows in the table alone.
BENCHMARK(BM_FirstDrawOfRoundTee)->Unit(benchmark::kMillisecond);

// The entries give numerator, denominator and label, in the order of Ratio's members. No aim is
// set, so a ratio is printed without a verdict: 12 ms over 4 ms appears as 3. A pair is left out
// silently if one of its names matches no run, whether through a filter on the command line or a
// renamed function, so rename in both places. The exit code is 1 when the command line holds an
// unrecognised argument.
int main(int argc, char** argv)
{
    return RatioReporter::Main(
        argc, argv,
        {{"BM_RegenerateDrawing", "BM_EvaluateFormulasOnly", "regeneration / formulas alone"},
         {"BM_RegenerateFittings", "BM_EvaluateFittingFormulasOnly",
          "rectangular fittings: regeneration / formulas alone"},
         {"BM_RegenerateFlatOvalFittings", "BM_EvaluateFlatOvalFormulasOnly",
          "flat-oval fittings: regeneration / formulas alone"}});
}

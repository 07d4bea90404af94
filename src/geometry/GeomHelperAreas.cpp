// GeomHelper's part measurements: the gross surface area of a part's body, its actual area with the holes of
// its taps cut out, and the thickness of the wrap around it, which grows a duct's size where a hanger goes
// around it.
#include "geometry/GeomHelper.h"

#include "capture/BodyTriangleCallback.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "modeler/AModeler.h"
#include "document/DocData.h"
#include "settings/InsulationDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "part/TKVREntity.h"

namespace
{
constexpr const wchar_t* kWrapParameter = L"Wrap";
} // namespace

double GeomHelper::CalculateGrossArea(const TKVREntity* part)
{
    if (part == nullptr)
        return 0.0;
    try
    {
        AModeler::Body body;
        part->GetShellBody(&body);
        double area = 0.0;
        double volume = 0.0;
        AModeler::Point3d centroid;
        AModeler::Point3d moments;
        AModeler::Point3d products;
        body.massProperties(area, volume, centroid, moments, products);
        return area;
    }
    catch (...)
    {
        return 0.0;
    }
}

double GeomHelper::CalculateActualArea(const TKVREntity* part)
{
    if (part == nullptr)
        return 0.0;
    const EntitySystem* graph = EntitySystem::GetEntitySystem(part->database());
    AcDbObjectIdArray taps;
    if (graph == nullptr || !graph->GetTapsFor(part, taps))
        return CalculateGrossArea(part);
    try
    {
        // Measured in the part's own frame in drawing units, where the modeler cuts the holes the same
        // wherever the part stands and whatever the part's units.
        const OwnFrame ownFrame(*part, true);
        const AcGeMatrix3d toFrame = ownFrame.ToWorld().inverse();
        AModeler::Body shell;
        part->GetShellBody(&shell);
        AModeler::Body solid;
        part->GetSolidBody(&solid, false);
        AcArray<AcGeLineSeg3d> edges;
        part->GetVisibleEdges(edges, nullptr, true);
        AcArray<AcGePlane> planes;
        part->GetOpeningPlanes(planes);
        for (const AModeler::Body& hole : TapOpeningsInHostFrame(*part, toFrame, taps, nullptr, nullptr))
            solid -= hole;
        // The hole walls lie inside the shell and the open ends on opening planes: neither counts.
        BodyTriangleCallback triangles(&shell, &planes, nullptr, &edges,
                                       BodyTriangleCallback::kInsideAndBoundaryTests);
        solid.triangulate(&triangles, AModeler::kGenerateTrianglesAndQuads, false);
        return triangles.CalculateArea();
    }
    catch (...)
    {
        return 0.0;
    }
}

double GeomHelper::DuctWrapThickness(const TKVREntity* part)
{
    if (part == nullptr)
        return 0.0;
    const Parameter* wrap = part->GetParameterNamed(kWrapParameter);
    if (wrap == nullptr)
        return 0.0;
    const CString name = wrap->ValueAsString();
    if (name.IsEmpty())
        return 0.0;
    if (wrap->m_eType == Parameter::kLength)
        return wrap->ValueAsDouble();
    TKVRDrawingSettings* settings = DocData::GetDocData(part->database())->GetDrawingSettings(false);
    const InsulationDetails* record = settings == nullptr ? nullptr : settings->FindInsulationByName(name);
    if (record == nullptr || !record->m_bThicknessCounted)
        return 0.0;
    // The record is the drawing's, in its units; the sizes the wrap is added to are the part's.
    return record->m_dThickness / part->PartToDrawingUnits();
}

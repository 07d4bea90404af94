// Connector matching: a part laid in the drawing leaves its ends open; a part of either unit system laid with
// an end on one of them, facing it, closes that end when the two ends' true sizes are the same, and leaves
// it open when its end is a thousandth larger.
#include "Answers.h"
#include "Checks.h"

#include "connectivity/Connection.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "part/TKVREntity.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr double kLarger = 1.001;

// A part of the given units with one end "1" on the world end, facing it, its sizes the end's times scale.
std::unique_ptr<TKVREntity> MeetingPart(const WorldConnector& end, const CString& type, int units,
                                        double drawingPerInch, double scale)
{
    auto part = std::make_unique<TKVREntity>();
    part->m_eUnitSystem = units;
    PartBuilder builder(*part, UnitsPerInch(units));
    const AcGePoint3d inches = AcGePoint3d::kOrigin + end.location.asVector() / drawingPerInch;
    builder.Connector(L"1", type.GetString(), inches, -end.out, end.size1 * scale / drawingPerInch,
                      end.size2 * scale / drawingPerInch, end.up);
    return part;
}

// Lays the meeting part in the drawing, as a part placed there is: whether the laid part's record at the
// connector is closed by it. The meeting part is taken out again and the laid part's ends opened anew.
bool Closes(GridDrawing& drawing, EntitySystem& graph, const AcDbObjectId& laidId, const CString& name,
            std::unique_ptr<TKVREntity> meeting)
{
    AcDbObjectId meetingId;
    drawing.Database().addAcDbObject(meetingId, meeting.get());
    meeting.release()->close();
    {
        AcDbObjectPointer<TKVREntity> part(meetingId, AcDb::kForRead);
        graph.UpdateConnectionsForEntity(part.object());
    }
    Connection record;
    const bool closed = graph.GetConnection(laidId, name, record) && record.IsClosed();
    {
        AcDbObjectPointer<TKVREntity> part(meetingId, AcDb::kForWrite);
        graph.RemoveConnectionsFor(part.object());
        part->erase();
    }
    AcDbObjectPointer<TKVREntity> laid(laidId, AcDb::kForRead);
    graph.UpdateConnectionsForEntity(laid.object());
    return closed;
}

std::string MatchingFault(GridDrawing& drawing, EntitySystem& graph, const AcDbObjectId& laidId, int units)
{
    std::vector<std::pair<CString, WorldConnector>> ends;
    std::vector<CString> types;
    {
        AcDbObjectPointer<TKVREntity> laid(laidId, AcDb::kForRead);
        for (const Connector* connector : laid->Connectors())
            if (IsDuctEnd(connector->m_strType))
            {
                ends.emplace_back(connector->m_strName, ConnectorInWorld(*connector));
                types.push_back(connector->m_strType);
            }
    }
    for (std::size_t i = 0; i < ends.size(); ++i)
    {
        const auto& [name, end] = ends[i];
        if (!Closes(drawing, graph, laidId, name,
                    MeetingPart(end, types[i], units, drawing.DrawingPerInch(), 1.0)))
            return "an end of the same size leaves connector " + Narrow(name) + " open";
        if (Closes(drawing, graph, laidId, name,
                   MeetingPart(end, types[i], units, drawing.DrawingPerInch(), kLarger)))
            return "an end a thousandth larger closes connector " + Narrow(name);
    }
    return {};
}

void RunMatching(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally)
{
    if (kind.coupling)
        return;
    EntitySystem* graph = EntitySystem::GetEntitySystem(&drawing.Database());
    for (const UnitPairing& pairing : plan.pairings)
    {
        drawing.SetDrawingUnits(pairing.drawingUnits);
        for (const auto& [parameters, placement] : SweepCases(plan))
        {
            TKVREntity* laid = drawing.Build(kind, parameters, pairing.partUnits, placement.matrix).release();
            const bool hasEnds = std::any_of(laid->Connectors().begin(), laid->Connectors().end(),
                                             [](const Connector* c) { return IsDuctEnd(c->m_strType); });
            if (!hasEnds)
            {
                delete laid;
                return;
            }
            AcDbObjectId id;
            drawing.Database().addAcDbObject(id, laid);
            laid->close();
            {
                AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
                graph->UpdateConnectionsForEntity(part.object());
            }
            // The meeting part of either unit system.
            for (const int units : {kInches, kMillimetres})
                tally.Record(kind.name, "matching",
                             Where(parameters, placement, pairing) +
                                 (units == kInches ? " | meeting in part" : " | meeting mm part"),
                             MatchingFault(drawing, *graph, id, units));
            AcDbObjectPointer<TKVREntity> erased(id, AcDb::kForWrite);
            graph->RemoveConnectionsFor(erased.object());
            erased->erase();
        }
    }
}

const CheckRegistration kMatching({"matching", {"matching"}, RunMatching});
} // namespace

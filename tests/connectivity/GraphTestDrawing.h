// A drawing for the connection-graph tests: parts described by their connectors (and, for hosts, their
// geometries) are added to a database and closed, and the drawing's own graph is
// brought up to date part by part as the host would on each change.
#pragma once

#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "geometry/GeomBase.h"
#include "part/TKVREntity.h"

#include <cmath>
#include <initializer_list>

// One connector of a test part, as expression texts.
struct ConnectorSpec
{
    const wchar_t* name;
    const wchar_t* type;
    const wchar_t* location;
    const wchar_t* out;
    const wchar_t* up = L"0 0 1";
    const wchar_t* size1 = L"10";
    const wchar_t* size2 = L"10";
};

// A duct's bottom face z = -height over 0 <= x <= length, in world coordinates, answering hanger queries by
// hand (no geometry finds hanger locations on a body by default). A hanger placed on the bottom face has its
// frame origin on the face under the pick point and its X axis along the face's outward normal.
class HangerSurfaceGeometry : public GeomBase
{
public:
    HangerSurfaceGeometry(double length, double height) : m_dLength(length), m_dHeight(height) {}

    bool FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d&, const bool&,
                                   AcGeMatrix3d& placement, AcArray<AcGeVector3d>&,
                                   double& distance) const override
    {
        if (pick.x < 0.0 || pick.x > m_dLength)
            return false;
        const AcGePoint3d origin(pick.x, pick.y, -m_dHeight);
        placement.setCoordSystem(origin, -AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, AcGeVector3d::kXAxis);
        distance = pick.distanceTo(origin);
        return true;
    }

private:
    double m_dLength;
    double m_dHeight;
};

class GraphTestDrawing
{
public:
    GraphTestDrawing()
    {
        TKVREntity::rxInit();
        Graph()->RemoveAll();
    }
    ~GraphTestDrawing() { Graph()->RemoveAll(); }

    AcDbDatabase* Database() { return &m_database; }
    EntitySystem* Graph() { return EntitySystem::GetEntitySystem(&m_database); }

    // A part outside the drawing with the given connectors (and geometries, which it takes over).
    static TKVREntity* NewPart(std::initializer_list<ConnectorSpec> connectors,
                               std::initializer_list<GeomBase*> geometries = {})
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = L"Rectangular";
        for (const ConnectorSpec& spec : connectors)
        {
            auto* connector = new Connector();
            connector->m_strName = spec.name;
            connector->m_strType = spec.type;
            connector->m_strLocation = spec.location;
            connector->m_strOutVector = spec.out;
            connector->m_strUpVector = spec.up;
            connector->m_strSize1 = spec.size1;
            connector->m_strSize2 = spec.size2;
            part->AddConnector(connector);
        }
        for (GeomBase* geometry : geometries)
            part->AddGeometry(geometry);
        return part;
    }

    // Adds a part to the drawing without touching the graph.
    AcDbObjectId Append(TKVREntity* part)
    {
        AcDbObjectId id;
        m_database.addAcDbObject(id, part);
        part->close();
        return id;
    }

    // Adds a part and updates the graph for it, as a change of the part does.
    AcDbObjectId Add(std::initializer_list<ConnectorSpec> connectors,
                     std::initializer_list<GeomBase*> geometries = {})
    {
        const AcDbObjectId id = Append(NewPart(connectors, geometries));
        Update(id);
        return id;
    }

    void Update(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        Graph()->UpdateConnectionsForEntity(part.object());
    }

    void Remove(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        Graph()->RemoveConnectionsFor(part.object());
    }

    // A rectangular straight duct from x0 to x1 along X (ends "1" at x0 facing -X, "2" at x1 facing +X).
    AcDbObjectId AddDuct(double x0, double x1, const wchar_t* type = L"Rectangular")
    {
        return Add({{L"1", type, Point(x0).c_str(), L"-1 0 0"}, {L"2", type, Point(x1).c_str(), L"1 0 0"}});
    }

    static std::wstring Point(double x, double y = 0.0, double z = 0.0)
    {
        return std::to_wstring(x) + L" " + std::to_wstring(y) + L" " + std::to_wstring(z);
    }

private:
    AcDbDatabase m_database;
};

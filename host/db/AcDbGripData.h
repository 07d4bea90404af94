// AcDbGripData: one grip offered through the entity's grip-data protocol: where it is, and the entity's own
// data for it, handed back to the entity when the grip is moved. AcDbGripDataPtrArray holds what an entity
// offers; the caller deletes each grip.
#pragma once

#include "ge/AcGePoint3d.h"
#include "rx/AcArray.h"

class AcDbGripData
{
public:
    AcDbGripData() = default;
    AcDbGripData(const AcGePoint3d& point, void* appData) : m_gripPoint(point), m_appData(appData) {}

    const AcGePoint3d& gripPoint() const { return m_gripPoint; }
    void setGripPoint(const AcGePoint3d& point) { m_gripPoint = point; }
    void* appData() const { return m_appData; }
    void setAppData(void* appData) { m_appData = appData; }

private:
    AcGePoint3d m_gripPoint;
    void* m_appData = nullptr;
};

using AcDbGripDataPtrArray = AcArray<AcDbGripData*>;

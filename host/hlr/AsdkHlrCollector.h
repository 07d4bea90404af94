// The hidden-line service (the platform's hidden-line module, built into this host): AsdkHlrCollector
// takes the entities to process and, after an AsdkHlrEngine run, holds one output record per curve piece:
// the source entity (open for read while the collector holds its output), the selection marker of the
// source's primitive, a visibility code and the result curve (a line, arc or circle in world
// coordinates), owned by the collector.
#pragma once

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "rx/adesk.h"

#include <memory>
#include <vector>

class AcDbEntity;

class AsdkHlrData
{
public:
    // Visibility codes of output records. The engine reports visible and hidden pieces; the other codes
    // belong to the service's interface and are not produced by this host.
    enum Visibility
    {
        kVisible = 0,
        kHidden = 1,
        kOccluded = 2,
        kInternal = 4,
    };

    AsdkHlrData(AcDbEntity* source, AcDbObjectId sourceId, Adesk::GsMarker marker, int visibility,
                AcDbEntity* result);
    ~AsdkHlrData();
    AsdkHlrData(const AsdkHlrData&) = delete;
    AsdkHlrData& operator=(const AsdkHlrData&) = delete;

    // The source entity, open for read; null when it could not be opened.
    AcDbEntity* getSourceEntity() const { return m_source; }
    AcDbObjectId getSourceId() const { return m_sourceId; }
    Adesk::GsMarker getGsMarker() const { return m_marker; }
    int getVisibility() const { return m_visibility; }
    // The result curve, owned by the record (not in a database).
    AcDbEntity* getResultEntity() const { return m_result; }

private:
    AcDbEntity* m_source;
    AcDbObjectId m_sourceId;
    Adesk::GsMarker m_marker;
    int m_visibility;
    AcDbEntity* m_result; // owned
};

class AsdkHlrCollector
{
public:
    AsdkHlrCollector();
    ~AsdkHlrCollector();
    AsdkHlrCollector(const AsdkHlrCollector&) = delete;
    AsdkHlrCollector& operator=(const AsdkHlrCollector&) = delete;

    // Empties the collector: forgets the entities, frees the output and closes the sources it opened.
    void clear();
    // Adds the ids to the entities to process (null ids are skipped).
    void addEntities(const AcDbObjectIdArray& ids);
    const std::vector<AcDbObjectId>& entityIds() const { return m_ids; }

    int outputDataCount() const { return static_cast<int>(m_output.size()); }
    AsdkHlrData* outputData(int i) const { return m_output[static_cast<size_t>(i)].get(); }

private:
    friend class AsdkHlrEngine;
    void clearOutput();

    std::vector<AcDbObjectId> m_ids;
    std::vector<std::unique_ptr<AsdkHlrData>> m_output;
    std::vector<AcDbEntity*> m_openSources; // opened for read by the engine, closed by clear
};

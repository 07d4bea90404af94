// The hidden-line service's collector and output records (see AsdkHlrCollector.h).
#include "hlr/AsdkHlrCollector.h"

#include "db/AcDbEntity.h"

// Takes ownership of result but only borrows source, which the collector closes.
AsdkHlrData::AsdkHlrData(AcDbEntity* source, AcDbObjectId sourceId, Adesk::GsMarker marker, int visibility,
                         AcDbEntity* result)
    : m_source(source), m_sourceId(sourceId), m_marker(marker), m_visibility(visibility), m_result(result)
{
}

AsdkHlrData::~AsdkHlrData()
{
    delete m_result;
}

AsdkHlrCollector::AsdkHlrCollector() = default;

AsdkHlrCollector::~AsdkHlrCollector()
{
    clear();
}

// Records go before their sources close, as they point to them. The ids stay, so the engine can
// run again on the same entities.
void AsdkHlrCollector::clearOutput()
{
    m_output.clear();
    for (AcDbEntity* source : m_openSources)
        source->close();
    m_openSources.clear();
}

void AsdkHlrCollector::clear()
{
    clearOutput();
    m_ids.clear();
}

// Duplicates are kept: an id added twice is opened, processed and closed twice.
void AsdkHlrCollector::addEntities(const AcDbObjectIdArray& ids)
{
    for (int i = 0; i < ids.length(); ++i)
        if (!ids[i].isNull())
            m_ids.push_back(ids[i]);
}

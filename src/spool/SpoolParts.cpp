// SpoolParts: the spool name and part-id pair.
#include "spool/SpoolParts.h"

int SpoolParts::AddPart(const AcDbObjectId& partId)
{
    int index = -1;
    if (m_parts.find(partId, index))
        return index;
    m_parts.append(partId);
    return -1;
}

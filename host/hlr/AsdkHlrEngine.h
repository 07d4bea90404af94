// AsdkHlrEngine: runs the hidden-line computation for one view on the entities of a collector. Each
// entity is opened for read and regenerated as for a hide command, seen along the view direction, through
// the service's own draw contexts ("AsdkCustomViewportDraw"; see GiDrawContexts); what it draws hides the
// others, and its curves come back as visible and hidden pieces (see HlrScene).
#pragma once

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AsdkHlrCollector;

class AsdkHlrEngine
{
public:
    // target: the point looked at; direction: from the target towards the viewer; flags: the service's
    // control flags, kept for the caller (this host computes visible and hidden curves whatever they say).
    AsdkHlrEngine(const AcGePoint3d& target, const AcGeVector3d& direction, unsigned int flags);

    // Replaces the collector's output with the result for its entities. Entities that cannot be opened
    // add nothing.
    void run(AsdkHlrCollector& collector);

    const AcGePoint3d& target() const { return m_target; }
    const AcGeVector3d& direction() const { return m_direction; }
    unsigned int flags() const { return m_flags; }

private:
    AcGePoint3d m_target;
    AcGeVector3d m_direction;
    unsigned int m_flags;
};

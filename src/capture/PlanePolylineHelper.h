// PlanePolylineHelper: draws the section outline of one plane of a boolean solid. The outline chains are
// split where cut chains cross them; short touching and cutting pieces are sorted into open lines (drawn as
// polylines) and closed outlines (joined and drawn as polygons).
#pragma once

#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcArray.h"

class AcGiCommonDraw;

class PlanePolylineHelper
{
public:
    using PointList = AcArray<AcGePoint3d>;
    using PointLists = AcArray<PointList>;

    // Everything is copied. primary: the outline chains (not projected). firstGroups: per group, the first
    // two polylines are touch chains. secondGroups: per group, the first polyline is a cut chain. The group
    // polylines are projected onto the plane.
    PlanePolylineHelper(const PointLists& primary, const AcGePlane& plane,
                        const AcArray<PointLists>& firstGroups, const AcArray<PointLists>& secondGroups);
    ~PlanePolylineHelper();

    void Draw(AcGiCommonDraw* draw);

private:
    PointLists m_primary;
    AcGePlane m_plane;
    AcArray<PointLists> m_firstGroups;
    AcArray<PointLists> m_secondGroups;
    PointLists m_unused;
};

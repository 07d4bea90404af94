// SubEntityMap: the curves of a spool view that one sub-entity (source entity and graphics marker) of a
// projected part produced, with the drawing properties they are shown with.
#pragma once

#include "db/AcDbCurve.h"
#include "ge/AcGeCurve3d.h"
#include "gi/AcDbLineWeight.h"
#include "rx/AcArray.h"

class SubEntityMap
{
public:
    static const Adesk::UInt16 m_ui16Version;

    SubEntityMap() = default;
    // Copies are shallow: both curve lists are copied as pointers, the curves are shared.
    SubEntityMap(const SubEntityMap&) = default;
    SubEntityMap& operator=(const SubEntityMap&) = default;
    virtual ~SubEntityMap() = default;

    // Takes the entity's id, colour, linetype, linetype scale and lineweight (and its layer when useLayer
    // is set) and the marker; for a part, the display record of the geometry drawn under that marker
    // replaces colour, linetype and lineweight.
    void setSourceEntity(const AcDbEntity* entity, Adesk::Int32 marker, bool useLayer);
    // Deletes the curves of both lists and restores the reset values.
    void initializeAllMemberData();
    // Deletes the curves of both lists.
    void deleteAllMemberData();

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Releases the curves and restores the reset values first; curve records that yield no curve are
    // skipped.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    AcDbObjectId m_sourceId;
    Adesk::Int32 m_iMarker = -1;
    // Work list of the hidden-line run; not filed.
    AcArray<AcDbCurve*> m_dbCurves;
    // The stored result: circular arcs, elliptical arcs and line segments, owned by the view.
    AcArray<AcGeCurve3d*> m_curves;
    Adesk::UInt16 m_ui16ColorIndex = 0;
    AcDbObjectId m_layerId;
    AcDbObjectId m_linetypeId;
    double m_dLinetypeScale = 1.0;
    AcDb::LineWeight m_eLineWeight = static_cast<AcDb::LineWeight>(0);
};

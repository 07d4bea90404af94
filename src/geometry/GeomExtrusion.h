// GeomExtrusion: a closed profile (straight and circular-arc segments about one centre) swept along local X
// by a length; a geometry of its own and the member from which hangers and trusses are built.
// Implemented in GeomExtrusion.cpp (data, filing, evaluation) and GeomExtrusionDraw.cpp (drawing, outline,
// elevations, extents).
#pragma once

#include "geometry/GeomBase.h"

class AcDbExtents;
class SymbolMap;

class GeomExtrusion : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kExtrusion; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The stand-alone draw: the owner's symbols filled afresh, the body for draw types 0 and 2.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // Top and bottom: where the lengthwise lines through the highest and the lowest profile point (in world
    // coordinates) meet the line through point along direction, projected. False without an owner or points.
    bool GetElevations(double& top, double& bottom, const AcGeVector3d& direction,
                       const AcGePoint3d& point) const override;

    // 25: the draw of hanger and truss members, against their own symbols; matrix is applied after the
    // extrusion's placement. Looking along the placement's Z axis (carried to the world by the owner) without
    // hiding or shading, the plan outline is drawn instead of the shell.
    virtual void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                      const bool& planView, const bool& hideOrShade, const SymbolMap& map,
                      const AcGeMatrix3d& matrix) const;
    // Adds the profile points and their swept copies, in the profile's own coordinates (the placement is not
    // applied). Nothing without an owner.
    void getGeomExtents(AcDbExtents& extents) const;

    // Every expression evaluated against the map, in this order: profile, length, arc centre, origin, the
    // axes (placement = origin, X, Z x X, Z; X and Z are normalised but not made perpendicular), the arc
    // flags and the two caps. An empty flag list gets one false per segment and a one-flag list is repeated
    // for every segment; any other list is left as it is.
    void EvaluateData(AcGeMatrix3d& placement, AcArray<AcGePoint3d>& profile, double& length,
                      AcGePoint3d& arcCenter, AcArray<bool>& arcFlags, bool& noStartCap, bool& noEndCap,
                      const SymbolMap& map) const;
    // Everything one evaluation gives, starting from the values a draw starts from.
    struct Evaluation
    {
        AcGeMatrix3d placement;
        AcArray<AcGePoint3d> profile;
        double length = 1.0;
        AcGePoint3d arcCenter;
        AcArray<bool> arcFlags;
        bool noStartCap = false;
        bool noEndCap = false;
    };
    void EvaluateData(Evaluation& result, const SymbolMap& map) const;
    // The profile points in local coordinates, before the placement.
    void getVertices(AcArray<AcGePoint3d>& profile, const SymbolMap& map) const;

    // Profile vertices in local coordinates; closed when the last equals the first.
    CString m_strProfile;
    // One flag per profile segment; a single flag applies to every segment.
    CString m_strArcSegments = L"false";
    // Copied with the object; neither filed nor read by the module.
    bool m_bCopiedFlag = false;
    // The one centre of every arc segment.
    CString m_strArcCenter = L"0 0 0";
    CString m_strLength = L"1";
    CString m_strOrigin = L"0 0 0";
    CString m_strXAxis = L"1 0 0";
    CString m_strZAxis = L"0 0 1";
    CString m_strNoStartCap = L"false";
    CString m_strNoEndCap = L"false";
};

// The nested extrusion lists of hangers and trusses. The lists own their extrusions.
using ExtrusionList = AcArray<GeomExtrusion*>;

// Int32 count, then each extrusion's own record (no type code); the first failing status is answered.
Acad::ErrorStatus WriteExtrusionList(AcDbDwgFiler* filer, const ExtrusionList& list);
// Reads the count, then element by element: an index beyond the list's length gets a new extrusion appended
// before it reads. Stops at the first failing status (which is answered), so a corrupt count allocates at
// most one extrusion beyond the data.
Acad::ErrorStatus ReadExtrusionList(AcDbDwgFiler* filer, ExtrusionList& list);
// Element by element up to the length of mine, skipping indexes theirs lacks, by their filed text.
bool ExtrusionListsMatch(const ExtrusionList& mine, const ExtrusionList& theirs);
void DeleteExtrusionList(ExtrusionList& list);

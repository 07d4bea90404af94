// TKVREntity: the fabrication part entity.
#pragma once

#include "db/AcDbEntity.h"
#include "formula/SymbolMap.h"
#include "frame/ClassRegistration.h"
#include "ge/AcGeMatrix3d.h"
#include "mfc/CString.h"

class TKVREntity : public AcDbEntity
{
public:
    TKVR_DECLARE_MEMBERS(TKVREntity);

    // Filing version of the class.
    static const Adesk::UInt16 m_ui16Version;

    // What a draw of the geometry list draws.
    enum DrawType
    {
        kDrawAll = 0,
        kDrawLineExtras = 1,
        kDrawBody = 2,
    };

    // How a tap is placed on its host by the geometries' nearest-tap queries.
    enum NearestTapMethod
    {
        kByFlowAndAngle = 0,
        kCircumferenceAtStation = 1,
        kNearestSide = 2,
        kUpperSide = 3,
        kLowerSide = 4,
    };

    TKVREntity() = default;
    ~TKVREntity() override = default;

    // The part's symbols, evaluated from its parameters.
    const SymbolMap& GetParameterValueMap(bool refresh) const;
    // 0 inches, 1 millimetres.
    int GetUnitSystem() const { return m_eUnitSystem; }

    // Placement in the drawing: transform override x raw transform. (The unit scaling between the part and
    // the drawing joins in with the drawing settings.)
    virtual AcGeMatrix3d WcsXform() const;
    // Set for the length of a scope by SetEntityXformOverride; identity otherwise.
    void SetXformOverride(const AcGeMatrix3d& xform) const { m_xformOverride = xform; }
    // Whether plan views of fittings and circles are drawn as closed polygons (per draw).
    bool DrawPolygonInPlan() const { return m_bDrawPolygonInPlan; }

    // True while a hidden-line computation draws parts, and while a preview draws them.
    static bool InHLRRun() { return m_bInHLRRun; }
    static void SetInHLRRun(bool value) { m_bInHLRRun = value; }
    static bool InPreviewDraw() { return m_bInPreviewDraw; }
    static void SetInPreviewDraw(bool value) { m_bInPreviewDraw = value; }

    int m_eUnitSystem = 0;
    CString m_strLibrary;
    CString m_strPart;
    AcGeMatrix3d m_rawXform;
    mutable AcGeMatrix3d m_xformOverride;
    bool m_bDrawPolygonInPlan = true;
    mutable SymbolMap m_parameterValueMap;

    static bool m_bInHLRRun;
    static bool m_bInPreviewDraw;
};

// TKVREntity: the fabrication part entity.
#pragma once

#include "db/AcDbEntity.h"
#include "formula/SymbolMap.h"
#include "frame/ClassRegistration.h"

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

    int m_eUnitSystem = 0;
    mutable SymbolMap m_parameterValueMap;
};

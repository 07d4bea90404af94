// Grip: a grip point of a part driven by one of its parameters, and its filed record.
#pragma once

#include "db/AcDbDwgFiler.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/Afx.h"

class Parameter;
class TKVREntity;

class Grip
{
public:
    static const Adesk::UInt16 m_ui16Version;

    Grip() = default;
    Grip(const Grip&) = default;
    Grip& operator=(const Grip&) = default;
    virtual ~Grip() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    // The grip's point in part-local coordinates.
    virtual AcGePoint3d GetGripPoint();
    // Changes the driven parameter by the offset's component along the grip direction (part-local offset).
    virtual void MoveGripPoint(const AcGeVector3d& offset);
    virtual void SetConnectorName(const CString& name) { m_sConnectorName = name; }
    virtual const CString& GetConnectorName() const { return m_sConnectorName; }
    virtual void SetMoveOrigin(bool moveOrigin) { m_bMoveOrigin = moveOrigin; }
    virtual bool GetMoveOrigin() const { return m_bMoveOrigin; }

    // The fields a copy of part data takes from another grip (all but the owner).
    void CopyDataFrom(const Grip& other);
    bool DataMatches(const Grip& other) const;

    TKVREntity* m_pEntity = nullptr;
    CString m_sLabel;
    CString m_sParameterName;
    CString m_sBasePoint = L"0 0 0";
    CString m_sDirection = L"1 0 0";
    CString m_sConnectorName;
    bool m_bMoveOrigin = false;

private:
    // The driven parameter (null when none), with the grip's base point and unit direction.
    Parameter* Evaluate(AcGePoint3d& base, AcGeVector3d& direction) const;
};

// GeomRoundPants: a round pants fitting: an origin, nine plain numbers and two branch angles, kept, filed and
// evaluated with its part; it draws nothing itself (the part shows what its other geometries draw).
#pragma once

#include "geometry/GeomBase.h"

class GeomRoundPants : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundPants; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Draws nothing, in every view and for every draw type.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // The silhouette toggle of the edge-line toggle stack, as for the other round pieces.
    bool HasSilhouetteLines() const override;

    // Evaluates the nine numbers, the two angles (in radians) and the origin into the translation column of
    // placement; without an owner every output keeps what the caller set. Nothing here calls it: it is
    // offered with the class to whoever interprets the numbers.
    void EvaluateData(double (&values)[9], double& angle1, double& angle2, AcGeMatrix3d& placement) const;

    // Origin point; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // Nine plain numbers that are filed and copied but not interpreted further.
    CString m_strValue1 = L"1";
    CString m_strValue2 = L".5";
    CString m_strValue3 = L".5";
    CString m_strValue4 = L"1";
    CString m_strValue5 = L"1";
    CString m_strValue6 = L"1";
    CString m_strValue7 = L"0";
    CString m_strValue8 = L"0";
    CString m_strValue9 = L"0";
    // First branch angle, degrees.
    CString m_strAngle1 = L"45";
    // Second branch angle, degrees.
    CString m_strAngle2 = L"45";
};

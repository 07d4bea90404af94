// GeomHanger: a hanger of one or two rods with a band or trapeze under the run, built from nested extrusion
// lists that are evaluated against symbol maps of the hanger's own.
#pragma once

#include "db/AcDbObjectId.h"
#include "formula/SymbolMap.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomHelper.h"

class GeomHanger : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomHanger() = default;
    // The symbol maps and the owned lists are not copied memberwise.
    GeomHanger(const GeomHanger&) = delete;
    GeomHanger& operator=(const GeomHanger&) = delete;
    ~GeomHanger() override;

    GeomType Type() const override { return kHanger; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Compares the texts (not the rod extensions) and the nested extrusions; not the base block, the maps or
    // the translations.
    bool GeometryDataMatches(GeomBase* other) const override;
    // In plan without hiding or shading, the rods' plan symbols; otherwise the rods; then the band or
    // trapeze under the run. Hanger points and the lower attachment's sizes are recalculated first.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // Grips: with two rods and no band, each rod's offset grip; with a "Hanger Length" parameter, the top
    // of each rod (at most two of each, so that no index goes beyond the returned points).
    int NumGripPoints() const override;
    void GetGripPoints(AcArray<AcGePoint3d>& points) const override;
    void MoveGripPoint(const int& index, const AcGeVector3d& offset) override;

    // Evaluates every text but the spares against the owner's symbols; the placement of the hanger.
    void EvaluateData(AcGeMatrix3d& placement) const;
    // Writes "Hanger Length" (from the cut-off elevation of the host part's hanger standard or area, which
    // are drawing lengths, written in the owner's units) and "Hanger Count" into the owner.
    void CalculateHangerLength(const AcDbObjectId& hostPart) const;
    // The hanger points of the last calculation, in the part's coordinates; nothing is recalculated.
    bool GetHangerPoints(AcArray<AcGePoint3d>& points) const;
    // Appends the rotations list, which no calculation fills.
    bool GetHangerRotations(AcArray<double>& rotations) const;
    const AcArray<AcGeVector3d>& GetHangerTranslations() const { return m_translations; }
    // Per hanger point, in world coordinates: the rod's plan circle and its cross line, or the two circles
    // of a rod without width. False without an owner.
    bool GetDoubleLineGeometry(AcArray<AcArray<AcGePoint3d>>& polylines) const;

    // The last evaluated sizes of the lower attachment (radians for the angle).
    double TrapezeAngle() const { return m_dTrapezeAngle; }
    double TrapezeLength() const { return m_dTrapezeLength; }
    double BandDiameter() const { return m_dBandDiameter; }

    // Expression texts; rotations in degrees.
    CString m_strRodName;
    CString m_strRod1Rotation = L"0";
    CString m_strRod2Rotation = L"0";
    CString m_strRod1Offset = L"0";
    CString m_strRod2Offset = L"0";
    CString m_strRodAlignment = L"Center";
    CString m_strRod1Drop = L"0";
    CString m_strRod2Drop = L"0";
    // Filed and compared, never evaluated.
    CString m_strSpare1 = L"0";
    CString m_strSpare2 = L"0";
    CString m_strSecondAttachmentName;
    CString m_strSecondAttachmentRotation = L"0";
    CString m_strSecondAttachmentAlignment = L"Center";
    CString m_strLowerAttachmentName;
    CString m_strLowerAttachmentRotation = L"0";
    CString m_strLowerAttachmentAlignment = L"Center";
    CString m_strTrapezeExtension1 = L"0";
    CString m_strTrapezeExtension2 = L"0";
    CString m_strRod1Extension = L"0";
    CString m_strRod2Extension = L"0";
    CString m_strOrigin = L"0 0 0";
    CString m_strXAxis = L"1 0 0";
    CString m_strZAxis = L"0 0 1";

    // Owned nested members, each list evaluated against its own map.
    ExtrusionList m_rodList;
    ExtrusionList m_secondAttachmentList;
    ExtrusionList m_lowerAttachmentList;
    // The hanger writes sizes into its maps before it draws from them.
    mutable SymbolMap m_rodMap;
    mutable SymbolMap m_secondAttachmentMap;
    mutable SymbolMap m_lowerAttachmentMap;

    // Takes over the rod translations a host offers (one or two; of three, the trapeze's two outer ones, or
    // the first for a full band; any other count none) for the part it hangs from. A list with an infinite
    // or NaN entry changes nothing.
    void SetHangerTranslations(AcArray<AcGeVector3d> translations, const AcDbObjectId& hostPart);

    // Rod translations in the part's coordinates (one or two), set by hanger snapping.
    AcArray<AcGeVector3d> m_translations;

private:
    // Draws the plan symbols when looking down the world Z axis; true when the rods are to be drawn instead.
    bool DrawPlanSymbol(AcGiCommonDraw* draw, const AcGeVector3d& viewDir,
                        const AcGeMatrix3d& placement) const;
    void DrawHanger(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                    const bool& planView, const bool& hideOrShade, const AcGeMatrix3d& placement) const;
    void DrawLowerAttachment(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                             const bool& planView, const bool& hideOrShade,
                             const AcGeMatrix3d& placement) const;
    // One nested member: its view mode, then the display rules of named members.
    void DrawMember(GeomExtrusion* member, AcGiCommonDraw* draw, const int& gsMarker,
                    const AcGeVector3d& viewDir, const bool& planView, const bool& hideOrShade,
                    const SymbolMap& map, const AcGeMatrix3d& matrix) const;
    // Where rod i stands and how its profiles are aligned: one rod at its translation moved by the first
    // extension, two rods beside their translations by their offsets (and the extension of their side).
    // False for any other number of translations.
    bool RodFrame(int i, double extension1, double extension2, AcGeVector3d& offset,
                  AcGeMatrix3d& alignment) const;
    void CalculateHangerPoints() const;
    // The trapeze's sizes; its angle and length are measured from the rod on the -X side to the one on the
    // +X side, so that neither depends on the order the host gave the rods in (the length is never negative).
    void CalculateLowerAttachments() const;
    // The index of the rod on the +X side of two (the first unless only the second is).
    int PlusSideRod() const;
    // The flexible-duct oversize of the drawing's round hanger standard, in the hanger part's units.
    double HangerOversizeDimension() const;
    bool IsBandLowerAttachment() const;
    // Sets a parameter of the owner when it changes by more than the comparison tolerance, upgrading an
    // owner open for read for the time of the change.
    void UpdateOwnerParameter(const wchar_t* name, double value) const;

    // Evaluated names.
    mutable CString m_sRodName;
    mutable CString m_sSecondAttachmentName;
    mutable CString m_sLowerAttachmentName;
    // Evaluated numbers; rotations in radians.
    mutable double m_dRod1Rotation = 0.0;
    mutable double m_dRod2Rotation = 0.0;
    mutable double m_dRod1Offset = 0.0;
    mutable double m_dRod2Offset = 0.0;
    mutable double m_dRod1Drop = 0.0;
    mutable double m_dRod2Drop = 0.0;
    mutable GeomHelper::HorzAlign m_eRodAlignment = GeomHelper::kCenter;
    mutable double m_dSecondAttachmentRotation = 0.0;
    mutable GeomHelper::HorzAlign m_eSecondAttachmentAlignment = GeomHelper::kCenter;
    mutable double m_dLowerAttachmentRotation = 0.0;
    mutable GeomHelper::HorzAlign m_eLowerAttachmentAlignment = GeomHelper::kCenter;
    mutable double m_dTrapezeExtension1 = 0.0;
    mutable double m_dTrapezeExtension2 = 0.0;
    mutable double m_dRod1Extension = 0.0;
    mutable double m_dRod2Extension = 0.0;
    // Results of the last calculation.
    mutable AcArray<AcGePoint3d> m_hangerPoints;
    mutable AcArray<double> m_rotations;
    mutable double m_dTrapezeAngle = 0.0;
    mutable double m_dTrapezeLength = 0.0;
    mutable double m_dBandDiameter = 0.0;
};

// GeomHanger: a hanger of one or two rods with a band or trapeze under the run, built from nested extrusion
// lists that are evaluated against symbol maps of the hanger's own.
#pragma once

#include "formula/SymbolMap.h"
#include "geometry/GeomExtrusion.h"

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
    SymbolMap m_rodMap;
    SymbolMap m_secondAttachmentMap;
    SymbolMap m_lowerAttachmentMap;

    // Takes over the rod translations a host offers (one or two; of three, the trapeze's two outer ones, or
    // the first for a full band; any other count none) for the part it hangs from.
    void SetHangerTranslations(AcArray<AcGeVector3d> translations, const AcDbObjectId& hostPart);

    // Rod translations in the part's coordinates (one or two), set by hanger snapping.
    AcArray<AcGeVector3d> m_translations;
};

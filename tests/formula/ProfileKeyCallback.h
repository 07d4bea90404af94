// A product callback for the formula tests: every operation answers its empty default, except the host
// profile key, which the test chooses (the MTEXT stacking settings are read below it).
#pragma once

#include "frame/ICallbackARX.h"

// Stands in for the host's side of ICallbackARX so that formula code can run without a product
// behind it. The one piece of state is the profile key: the constructor stores it and
// GetProfileRegistryKey hands it back, so the key has to be known before the object is made. The
// other overrides ignore their arguments and either do nothing or return a value-initialised
// result. Reference arguments are never written, so a caller sees in them whatever it put there
// itself.
class ProfileKeyCallback : public ICallbackARX
{
public:
    // Explicit, so a bare CString is not silently turned into a callback where one is expected.
    explicit ProfileKeyCallback(const CString& profileKey) : m_sProfileKey(profileKey) {}

    // The braces value-initialise the return type: false for a bool, 0.0 for a double, an empty
    // text for a CString. The same form serves the other answers below.
    bool DrawAllGeometry() override { return {}; }
    AcGeVector3d GetViewDirection() override { return {}; }
    double GetJigTextSize() override { return {}; }
    void Reserved3() override {}
    CString GetLibraryFolder(const CString&) override { return {}; }
    // A value-initialised Acad::ErrorStatus is zero, which is Acad::eOk. The caller is therefore
    // told of success although no block was created and the AcDbObjectId it passed in is
    // unchanged.
    Acad::ErrorStatus CreateBlockFromFile(const wchar_t*, const CString&, AcDbDatabase*,
                                          AcDbObjectId&) override
    {
        return {};
    }
    void ModelSpaceObjectChanged(const AcDbObject*) override {}
    void GetIdsMovedByCommand(AcDbObjectIdArray&) override {}
    CString ConfirmProductDictionary(AcDbDatabase*) override { return {}; }
    bool FillDrawingSettings(AcDbDatabase*, TKVRDrawingSettings*) override { return {}; }
    bool InheritParameters(TKVREntity*, const CString&, TKVREntity*, const CString&, bool) override
    {
        return {};
    }
    void GripMoved(TKVREntity*, const CString&, const CString&) override {}
    void NextItemNumberChanged(Adesk::UInt32) override {}
    CString FormatParameterValue(const Parameter*, int, int, bool) override { return {}; }
    CString GetPipingGapTagText(double, int, int) override { return {}; }
    void FindHidingParts(TKVREntity*) override {}
    CString GetActiveCommandName() override { return {}; }
    CString GetTopBottomAnnotationText(const TKVREntity*, int, int) override { return {}; }
    CString GetDropRiseAnnotationText(const TKVREntity*, int, CString&, int) override { return {}; }
    CString GetCrossSectionAnnotationText(const TKVREntity*, int, bool&, int) override { return {}; }
    CString GetEndCapAnnotationText() override { return {}; }
    CString GetElevationAnnotationText(const TKVREntity*, int, bool&, int) override { return {}; }
    CString GetPointElevationAnnotationText(const TKVREntity*, int, bool&, int) override { return {}; }
    CString GetOffsetAnnotationText(const TKVREntity*, int, int) override { return {}; }
    void ParameterChangedByGrip(TKVREntity*, const CString&) override {}
    void Reserved25() override {}
    void Reserved26() override {}
    void Reserved27() override {}
    void Reserved28() override {}
    void AutoAnnotatePart(const AcDbObjectId&) override {}
    // The output arrays are neither filled nor emptied, so entries already in them survive the
    // call.
    void GetTieRodDetails(const TKVREntity*, int, CStringArray&, CStringArray&, AcArray<int>&, CStringArray&,
                          CStringArray&) override
    {
    }
    void GetReinforcementDetails(const TKVREntity*, int, CStringArray&, CStringArray&, AcArray<int>&,
                                 CStringArray&, CStringArray&) override
    {
    }
    void GetTurningVaneDetails(const TKVREntity*, int, CStringArray&, AcArray<int>&, CStringArray&,
                               CStringArray&, CStringArray&, CStringArray&, CStringArray&) override
    {
    }
    void GetFlexDuctDetails(const TKVREntity*, int, AcString&, double&) override {}
    void ShowInvalidCutoffElevations() override {}
    bool SelectByCrossingWindow(AcDbObjectIdArray&, const AcGeExtents3d&, bool) override { return {}; }
    bool SelectInViewportByCrossingWindow(AcDbObjectIdArray&, const AcDbObjectId&) override { return {}; }
    void Reserved37() override {}
    // Returns a null object id and leaves the entity out of any database. The pointer is not kept
    // or freed, so the entity remains the caller's to dispose of.
    AcDbObjectId AddEntityToSpace(AcDbEntity*, const wchar_t*, const CString&, const CString&, const CString&,
                                  const CString&, bool, const AcDbObjectId*) override
    {
        return {};
    }
    AcDbObjectId AddPartToModelSpace(AcDbEntity*, const CString&, const CString&, const CString&,
                                     const CString&, bool) override
    {
        return {};
    }
    bool IsDimensionScalingRequested() override { return {}; }
    void SetDimensionScalingDone(bool) override {}
    double GetPartWeight(const TKVREntity*) override { return {}; }
    void GetPipingLibraryNames(CStringArray&, int) override {}
    void Reserved44() override {}
    // Returned by value, so a caller that edits the text does not alter the stored key.
    CString GetProfileRegistryKey() override { return m_sProfileKey; }
    // Answers false and appends nothing to the entity array, so there are no parts for the caller
    // to take over.
    bool CreatePipeCouplingParts(double, double, const CString&, const CString&, const CString&,
                                 AcArray<TKVREntity*>&) override
    {
        return {};
    }
    bool CreateDuctCouplingParts(const CString&, const CString&, AcArray<TKVREntity*>&) override
    {
        return {};
    }
    CString GetDuctCouplingName(const CString&, double, double) override { return {}; }

private:
    // Written only by the constructor, so the key stays the same for the object's whole life.
    CString m_sProfileKey;
};

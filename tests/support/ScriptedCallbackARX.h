// ScriptedCallbackARX: a stand-in for the product's main application in tests. Every operation answers
// a value the test sets beforehand (defaults: false, empty, null, 0) and is counted by name, so a test can
// both script the product's answers and see which operations the module called.
#pragma once

#include "frame/CallbackARX.h"

#include <functional>
#include <map>
#include <string>

// Answers the module's callbacks from public fields that a test fills in, so module code can run
// without the real application. Each override first counts its call under its own method name,
// then returns a field, runs a hook the test has set, or gives a fixed answer. Where a hook is
// unset, the override falls back to a plain answer such as false, an empty string or a null id.
// Fields are read at the moment of the call, so a test can change an answer between two calls. The
// object must outlive the module calls that reach it, because both callback places hold its bare
// address.
class ScriptedCallbackARX : public ICallbackARX
{
public:
    // Installs itself in both callback places while it lives.
    ScriptedCallbackARX()
    {
        SetPartCallbackARX(this);
        SetUtilsCallbackARX(this);
    }
    // Clears both places instead of putting back what was there before, so two of these objects
    // must not overlap: the first to be destroyed would also uninstall the other.
    ~ScriptedCallbackARX() override
    {
        SetPartCallbackARX(nullptr);
        SetUtilsCallbackARX(nullptr);
    }

    // Answers how often an operation has been called so far. The name must match the method's
    // spelling exactly; a misspelt one gives 0, just like an operation that was never called, so a
    // check for zero calls would pass unnoticed.
    int Calls(const std::string& operation) const
    {
        // Uses find because the map's operator[] would insert an entry and cannot be used in a
        // const method.
        const auto found = m_calls.find(operation);
        return found == m_calls.end() ? 0 : found->second;
    }

    // Scripted answers.
    bool m_bDrawAllGeometry = false;
    // Unlike the other plain answers this one does not start at zero, since a zero vector would
    // give the caller no direction to work with.
    AcGeVector3d m_viewDirection = AcGeVector3d::kZAxis;
    double m_dJigTextSize = 0.0;
    CString m_strProductDictionary;
    bool m_bFillDrawingSettings = false;
    CString m_strActiveCommand;
    // Keeps just the latest number told. The starting 0 can't be told from a reported 0, so use
    // Calls("NextItemNumberChanged") to see whether one arrived.
    Adesk::UInt32 m_ui32LastNextItemNumber = 0;
    AcDbObjectIdArray m_idsMovedByCommand;
    double m_dPartWeight = 0.0;
    CStringArray m_saPipingLibraryNames;
    // Called by FillDrawingSettings to fill a new settings object, when set.
    void (*m_fillSettings)(TKVRDrawingSettings*) = nullptr;
    bool m_bInheritParameters = false;
    // Takes over parameters from source into target and answers whether it did (m_bInheritParameters
    // without it).
    std::function<bool(TKVREntity*, TKVREntity*)> m_inheritParameters;
    // The coupling the product would choose, and the members it makes for any coupling (none when null).
    CString m_strDuctCouplingName;
    std::function<bool(AcArray<TKVREntity*>&)> m_makeCouplingParts;
    // Takes a part the module hands over (null: the product declines it) and the libraries named.
    std::function<AcDbObjectId(AcDbEntity*)> m_addPart;
    // Fills a crossing-window selection; false (no selection) when not set.
    std::function<bool(AcDbObjectIdArray&, const AcGeExtents3d&)> m_selectByCrossingWindow;
    // Appends an entity to the named block (left open for write); null id when not set.
    std::function<AcDbObjectId(AcDbEntity*, const wchar_t*, const AcDbObjectId*)> m_addToSpace;
    // Gets one entry per AddPartToModelSpace call, in call order, with repeats kept and declined
    // parts included.
    CStringArray m_saAddedLibraries;
    // The text of a pipe-gap tag for a gap (empty without it).
    std::function<CString(double)> m_gapText;
    // The answer to a spool view's dimension-factor question, and what the view then told.
    bool m_bDimensionScalingRequested = false;
    bool m_bDimensionScalingDone = false;
    // The text shown for a parameter (empty without it).
    std::function<CString(const Parameter*)> m_formatParameter;

    // The comma operator runs Count first, drops its number and returns the right-hand value; the
    // other one-line answers work the same way.
    bool DrawAllGeometry() override { return Count("DrawAllGeometry"), m_bDrawAllGeometry; }
    AcGeVector3d GetViewDirection() override { return Count("GetViewDirection"), m_viewDirection; }
    double GetJigTextSize() override { return Count("GetJigTextSize"), m_dJigTextSize; }
    void Reserved3() override { Count("Reserved3"); }
    CString GetLibraryFolder(const CString&) override { return Count("GetLibraryFolder"), CString(); }
    // Fails on each call and leaves the id argument untouched, so callers are taken down their
    // error path.
    Acad::ErrorStatus CreateBlockFromFile(const wchar_t*, const CString&, AcDbDatabase*,
                                          AcDbObjectId&) override
    {
        return Count("CreateBlockFromFile"), Acad::eNotImplementedYet;
    }
    void ModelSpaceObjectChanged(const AcDbObject*) override { Count("ModelSpaceObjectChanged"); }
    // The assignment replaces whatever the caller's array held; it does not append to it.
    void GetIdsMovedByCommand(AcDbObjectIdArray& ids) override
    {
        Count("GetIdsMovedByCommand");
        ids = m_idsMovedByCommand;
    }
    CString ConfirmProductDictionary(AcDbDatabase*) override
    {
        return Count("ConfirmProductDictionary"), m_strProductDictionary;
    }
    // The hook and the returned flag are independent: setting m_fillSettings alone still answers
    // false, so a test that wants a successful fill sets m_bFillDrawingSettings too.
    bool FillDrawingSettings(AcDbDatabase*, TKVRDrawingSettings* settings) override
    {
        Count("FillDrawingSettings");
        if (m_fillSettings != nullptr)
            m_fillSettings(settings);
        return m_bFillDrawingSettings;
    }
    // Once m_inheritParameters is set, its result decides and m_bInheritParameters is ignored. The
    // hook sees just the two entities, not the strings or the flag.
    bool InheritParameters(TKVREntity* source, const CString&, TKVREntity* target, const CString&,
                           bool) override
    {
        Count("InheritParameters");
        return m_inheritParameters ? m_inheritParameters(source, target) : m_bInheritParameters;
    }
    void GripMoved(TKVREntity*, const CString&, const CString&) override { Count("GripMoved"); }
    void NextItemNumberChanged(Adesk::UInt32 next) override
    {
        Count("NextItemNumberChanged");
        m_ui32LastNextItemNumber = next;
    }
    CString FormatParameterValue(const Parameter* parameter, int, int, bool) override
    {
        Count("FormatParameterValue");
        return m_formatParameter ? m_formatParameter(parameter) : CString();
    }
    CString GetPipingGapTagText(double gap, int, int) override
    {
        Count("GetPipingGapTagText");
        return m_gapText ? m_gapText(gap) : CString();
    }
    void FindHidingParts(TKVREntity*) override { Count("FindHidingParts"); }
    CString GetActiveCommandName() override { return Count("GetActiveCommandName"), m_strActiveCommand; }
    CString GetTopBottomAnnotationText(const TKVREntity*, int, int) override
    {
        return Count("GetTopBottomAnnotationText"), CString();
    }
    // The CString passed by reference stays as the caller set it; just the returned text is empty.
    // The bool references of the similar annotation methods are left alone in the same way.
    CString GetDropRiseAnnotationText(const TKVREntity*, int, CString&, int) override
    {
        return Count("GetDropRiseAnnotationText"), CString();
    }
    CString GetCrossSectionAnnotationText(const TKVREntity*, int, bool&, int) override
    {
        return Count("GetCrossSectionAnnotationText"), CString();
    }
    CString GetEndCapAnnotationText() override { return Count("GetEndCapAnnotationText"), CString(); }
    CString GetElevationAnnotationText(const TKVREntity*, int, bool&, int) override
    {
        return Count("GetElevationAnnotationText"), CString();
    }
    CString GetPointElevationAnnotationText(const TKVREntity*, int, bool&, int) override
    {
        return Count("GetPointElevationAnnotationText"), CString();
    }
    CString GetOffsetAnnotationText(const TKVREntity*, int, int) override
    {
        return Count("GetOffsetAnnotationText"), CString();
    }
    void ParameterChangedByGrip(TKVREntity*, const CString&) override { Count("ParameterChangedByGrip"); }
    void Reserved25() override { Count("Reserved25"); }
    void Reserved26() override { Count("Reserved26"); }
    void Reserved27() override { Count("Reserved27"); }
    void Reserved28() override { Count("Reserved28"); }
    void AutoAnnotatePart(const AcDbObjectId&) override { Count("AutoAnnotatePart"); }
    // Adds one fixed word to the first list and leaves the others as they came. The reinforcement
    // and turning vane methods do likewise with their own words, so a test can tell from the text
    // which of the three was asked.
    void GetTieRodDetails(const TKVREntity*, int, CStringArray& first, CStringArray&, AcArray<int>&,
                          CStringArray&, CStringArray&) override
    {
        Count("GetTieRodDetails");
        first.Add(L"tie rod");
    }
    void GetReinforcementDetails(const TKVREntity*, int, CStringArray& first, CStringArray&, AcArray<int>&,
                                 CStringArray&, CStringArray&) override
    {
        Count("GetReinforcementDetails");
        first.Add(L"reinforcement");
    }
    void GetTurningVaneDetails(const TKVREntity*, int, CStringArray& first, AcArray<int>&, CStringArray&,
                               CStringArray&, CStringArray&, CStringArray&, CStringArray&) override
    {
        Count("GetTurningVaneDetails");
        first.Add(L"turning vane");
    }
    void GetFlexDuctDetails(const TKVREntity*, int unitSystem, AcString& name, double& value) override
    {
        Count("GetFlexDuctDetails");
        name = AcString(L"flex");
        // Hands the unit system back as the value, so a test can see which one the module passed:
        // a call with 1 yields 1.0.
        value = unitSystem;
    }
    void ShowInvalidCutoffElevations() override { Count("ShowInvalidCutoffElevations"); }
    bool SelectByCrossingWindow(AcDbObjectIdArray& ids, const AcGeExtents3d& window, bool) override
    {
        Count("SelectByCrossingWindow");
        // The test for an unset hook must come first, as calling an empty std::function throws.
        // Without a hook the id array is not changed.
        return m_selectByCrossingWindow != nullptr && m_selectByCrossingWindow(ids, window);
    }
    bool SelectInViewportByCrossingWindow(AcDbObjectIdArray&, const AcDbObjectId&) override
    {
        return Count("SelectInViewportByCrossingWindow"), false;
    }
    void Reserved37() override { Count("Reserved37"); }
    AcDbObjectId AddEntityToSpace(AcDbEntity* entity, const wchar_t* blockName, const CString&,
                                  const CString&, const CString&, const CString&, bool,
                                  const AcDbObjectId* layoutId) override
    {
        Count("AddEntityToSpace");
        return m_addToSpace != nullptr ? m_addToSpace(entity, blockName, layoutId) : AcDbObjectId();
    }
    AcDbObjectId AddPartToModelSpace(AcDbEntity* entity, const CString&, const CString&,
                                     const CString& library, const CString&, bool) override
    {
        Count("AddPartToModelSpace");
        // Recorded before the hook runs, so the library is noted even when the hook answers a null
        // id.
        m_saAddedLibraries.Add(library);
        return m_addPart != nullptr ? m_addPart(entity) : AcDbObjectId();
    }
    bool IsDimensionScalingRequested() override
    {
        return Count("IsDimensionScalingRequested"), m_bDimensionScalingRequested;
    }
    void SetDimensionScalingDone(bool done) override
    {
        Count("SetDimensionScalingDone");
        m_bDimensionScalingDone = done;
    }
    double GetPartWeight(const TKVREntity*) override { return Count("GetPartWeight"), m_dPartWeight; }
    void GetPipingLibraryNames(CStringArray& names, int) override
    {
        Count("GetPipingLibraryNames");
        // Copy overwrites the caller's list with the scripted names, so an empty script empties
        // it.
        names.Copy(m_saPipingLibraryNames);
    }
    void Reserved44() override { Count("Reserved44"); }
    CString GetProfileRegistryKey() override { return Count("GetProfileRegistryKey"), CString(); }
    bool CreatePipeCouplingParts(double, double, const CString&, const CString&, const CString&,
                                 AcArray<TKVREntity*>& parts) override
    {
        Count("CreatePipeCouplingParts");
        // The same hook serves pipe and duct couplings and is not told which one asked or with
        // what sizes; the two call counts tell them apart.
        return m_makeCouplingParts != nullptr && m_makeCouplingParts(parts);
    }
    bool CreateDuctCouplingParts(const CString&, const CString&, AcArray<TKVREntity*>& parts) override
    {
        Count("CreateDuctCouplingParts");
        return m_makeCouplingParts != nullptr && m_makeCouplingParts(parts);
    }
    CString GetDuctCouplingName(const CString&, double, double) override
    {
        return Count("GetDuctCouplingName"), m_strDuctCouplingName;
    }

private:
    // A name not yet in the map starts at 0, so its first call stores and returns 1. Overrides
    // count before running a hook, so a hook that reads Calls finds the current call already
    // included.
    int Count(const std::string& operation) { return ++m_calls[operation]; }

    // Counts run for the object's whole life and are never reset. To check one step, compare
    // before and after: 3 then 5 means two calls.
    std::map<std::string, int> m_calls;
};

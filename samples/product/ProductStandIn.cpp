// The product stand-in's behaviour. Like the product it hands the module its callback interface. It answers
// what a user session needs: the running command (from the editor's command events), a top view, each
// parameter's value text, and it takes over the parameters of the part a part is snapped to (nothing to
// copy: it only says the part may stay where it was snapped). As the product does, it refreshes the parts a
// command changed once the command ends (their connections in the drawing's graph and their neighbours'),
// which a part leaves to the product while it is present. Everything else answers the module's defaults.
#include "ProductStandIn.h"
#include "SpoolSheet.h"

#include "frame/ICallbackARX.h"
#include "formula/Parameter.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "rx/AcEditor.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "rx/acutads.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace
{
ProductModuleCalls g_calls;

// The parts changed while a command ran, refreshed when it ends.
class ChangedParts
{
public:
    void Add(const AcDbObject* object)
    {
        if (m_refreshing || object == nullptr || object->isA() == nullptr ||
            std::wcscmp(object->isA()->name(), L"TKVREntity") != 0)
            return;
        const AcDbObjectId id = object->objectId();
        if (!id.isNull() && std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end())
            m_ids.push_back(id);
    }

    // Each part is opened for write (an erased one too, so that its connections go) and refreshed; the
    // parts the refresh touches are not collected again.
    void Refresh()
    {
        if (g_calls.refreshPart == nullptr)
            return;
        m_refreshing = true;
        for (const AcDbObjectId& id : m_ids)
        {
            AcDbObject* part = nullptr;
            if (acdbOpenObject(part, id, AcDb::kForWrite, true) != Acad::eOk)
                continue;
            g_calls.refreshPart(part);
            part->close();
        }
        m_ids.clear();
        m_refreshing = false;
    }

private:
    std::vector<AcDbObjectId> m_ids;
    bool m_refreshing = false;
};

ChangedParts g_changed;

// The running command as the editor tells it; when it ends the parts it changed are refreshed.
class CommandWatcher : public AcEditorReactor
{
public:
    void commandWillStart(const ACHAR* name) override { m_command = name != nullptr ? name : L""; }
    void commandEnded(const ACHAR*) override { End(); }
    void commandCancelled(const ACHAR*) override { End(); }
    void commandFailed(const ACHAR*) override { End(); }
    const CString& Command() const { return m_command; }

private:
    void End()
    {
        m_command.Empty();
        g_changed.Refresh();
    }

    CString m_command;
};

CommandWatcher g_commands;

// The value text of a parameter. The product reads the record the module hands it as the module lays it
// out; no code of the module runs for it.
__attribute__((no_sanitize("undefined"))) CString ValueText(const Parameter* parameter)
{
    return parameter == nullptr ? CString() : parameter->m_sValue;
}

class ProductStandIn : public ICallbackARX
{
public:
    bool DrawAllGeometry() override { return false; }
    AcGeVector3d GetViewDirection() override { return AcGeVector3d::kZAxis; }
    double GetJigTextSize() override { return 1.0; }
    void Reserved3() override {}
    CString GetLibraryFolder(const CString&) override { return {}; }
    Acad::ErrorStatus CreateBlockFromFile(const wchar_t*, const CString&, AcDbDatabase*,
                                          AcDbObjectId&) override
    {
        return Acad::eNotImplementedYet;
    }
    void ModelSpaceObjectChanged(const AcDbObject* object) override { g_changed.Add(object); }
    void GetIdsMovedByCommand(AcDbObjectIdArray&) override {}
    CString ConfirmProductDictionary(AcDbDatabase*) override { return {}; }
    bool FillDrawingSettings(AcDbDatabase*, TKVRDrawingSettings*) override { return false; }
    bool InheritParameters(TKVREntity*, const CString&, TKVREntity*, const CString&, bool) override
    {
        return true;
    }
    void GripMoved(TKVREntity*, const CString&, const CString&) override {}
    void NextItemNumberChanged(Adesk::UInt32) override {}
    CString FormatParameterValue(const Parameter* parameter, int, int, bool) override
    {
        return ValueText(parameter);
    }
    CString GetPipingGapTagText(double, int, int) override { return {}; }
    void FindHidingParts(TKVREntity*) override {}
    CString GetActiveCommandName() override { return g_commands.Command(); }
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
    bool SelectByCrossingWindow(AcDbObjectIdArray&, const AcGeExtents3d&, bool) override { return false; }
    bool SelectInViewportByCrossingWindow(AcDbObjectIdArray&, const AcDbObjectId&) override { return false; }
    void Reserved37() override {}
    // A balloon or parts list the module hands over joins the named block (a sheet's: the layout's).
    AcDbObjectId AddEntityToSpace(AcDbEntity* entity, const wchar_t* block, const CString&, const CString&,
                                  const CString&, const CString&, bool, const AcDbObjectId* layoutId) override
    {
        return AppendToProductSpace(entity, block, layoutId);
    }
    // A coupling member the module hands over joins the working drawing's model space.
    AcDbObjectId AddPartToModelSpace(AcDbEntity* entity, const CString&, const CString&, const CString&,
                                     const CString&, bool) override
    {
        AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
        if (entity == nullptr || database == nullptr)
            return {};
        AcDbObjectPointer<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        if (space.openStatus() != Acad::eOk || space->appendAcDbEntity(id, entity) != Acad::eOk)
            return {};
        entity->close();
        return id;
    }
    bool IsDimensionScalingRequested() override { return false; }
    void SetDimensionScalingDone(bool) override {}
    double GetPartWeight(const TKVREntity*) override { return 0.0; }
    void GetPipingLibraryNames(CStringArray&, int) override {}
    void Reserved44() override {}
    CString GetProfileRegistryKey() override { return {}; }
    bool CreatePipeCouplingParts(double, double, const CString&, const CString&, const CString&,
                                 AcArray<TKVREntity*>&) override
    {
        return false;
    }
    bool CreateDuctCouplingParts(const CString&, const CString&, AcArray<TKVREntity*>&) override
    {
        return false;
    }
    CString GetDuctCouplingName(const CString&, double, double) override { return {}; }
};

ProductStandIn g_product;
} // namespace

bool InstallProductStandIn(const ProductModuleCalls& calls)
{
    if (calls.setPartCallback == nullptr || calls.setUtilsCallback == nullptr || calls.refreshPart == nullptr)
        return false;
    g_calls = calls;
    g_calls.setPartCallback(&g_product);
    g_calls.setUtilsCallback(&g_product);
    acedEditor->addReactor(&g_commands);
    return true;
}

void UninstallProductStandIn()
{
    if (g_calls.setPartCallback != nullptr)
        g_calls.setPartCallback(nullptr);
    if (g_calls.setUtilsCallback != nullptr)
        g_calls.setUtilsCallback(nullptr);
    g_calls = ProductModuleCalls();
    acedEditor->removeReactor(&g_commands);
}

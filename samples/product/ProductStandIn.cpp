// The product stand-in: a small application module that plays the part of the fabrication product's main
// application for cadhost, so that what the module offers only while the product is present (grips, snapping
// a part onto an open end, placing taps and hangers, the parameter lines of a part's listing) can be reached
// from the stand-in host as a user of the real host reaches it.
//
// Like the product it hands the module its callback interface. It is loaded after the module and finds the
// module among the loaded files by its deliverable name; the module's exported callback setters and the
// part's refresh are looked up by their (C++) names there, as the product's linker would resolve them. It
// answers what a user session needs: the running command (from the editor's command events), a top view,
// each parameter's value text, and it takes over the parameters of the part a part is snapped to (nothing to
// copy: it only says the part may stay where it was snapped). As the product does, it refreshes the parts a
// command changed once the command ends (their connections in the drawing's graph and their neighbours'),
// which a part leaves to the product while it is present. Everything else answers the module's defaults.
#include "ProductSpoolService.h"
#include "SpoolSheet.h"

#include "frame/ICallbackARX.h"
#include "formula/Parameter.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "rx/AcEditor.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acutads.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
// The module's exported setters: TKVREntity::SetCallbackARX and Dorvantix::CAD::CADUtils::setCallbackARX.
constexpr const char* kPartSetter = "_ZN10TKVREntity14SetCallbackARXEP12ICallbackARX";
constexpr const char* kUtilsSetter = "_ZN9Dorvantix3CAD8CADUtils14setCallbackARXEP12ICallbackARX";
// The member that setter sets: the setter is inline, and an optimised deliverable has no symbol for it.
constexpr const char* kUtilsCallback = "_ZN9Dorvantix3CAD8CADUtils14m_pCallbackARXE";
// TKVREntity::UpdateVisibility: refreshes a part open for write and the parts connected to it.
constexpr const char* kPartRefresh = "_ZN10TKVREntity16UpdateVisibilityEv";
// Every deliverable's file name ends so.
constexpr const char* kDeliverableSuffix = ".Draft.Enabler.dbx";

using Setter = void (*)(ICallbackARX*);
// A member function without arguments, called with its object first (the platform's calling convention).
using PartRefresh = void (*)(AcDbObject*);

PartRefresh g_partRefresh = nullptr;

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
        if (g_partRefresh == nullptr)
            return;
        m_refreshing = true;
        for (const AcDbObjectId& id : m_ids)
        {
            AcDbObject* part = nullptr;
            if (acdbOpenObject(part, id, AcDb::kForWrite, true) != Acad::eOk)
                continue;
            g_partRefresh(part);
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
Setter g_partSetter = nullptr;
Setter g_utilsSetter = nullptr;
ICallbackARX** g_utilsCallback = nullptr;

void SetUtilsCallback(ICallbackARX* callback)
{
    *g_utilsCallback = callback;
}

// The loaded deliverable's file name; empty when none is loaded.
std::string LoadedDeliverable()
{
    std::string found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data)
        {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            const std::size_t suffix = std::strlen(kDeliverableSuffix);
            if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, kDeliverableSuffix) != 0)
                return 0;
            *static_cast<std::string*>(data) = name;
            return 1;
        },
        &found);
    return found;
}

bool Install()
{
    const std::string deliverable = LoadedDeliverable();
    void* handle = deliverable.empty() ? nullptr : dlopen(deliverable.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
    {
        acutPrintf(L"\nThe product stand-in needs the module loaded first.\n");
        return false;
    }
    g_partSetter = reinterpret_cast<Setter>(dlsym(handle, kPartSetter));
    g_utilsSetter = reinterpret_cast<Setter>(dlsym(handle, kUtilsSetter));
    g_utilsCallback = reinterpret_cast<ICallbackARX**>(dlsym(handle, kUtilsCallback));
    if (g_utilsSetter == nullptr && g_utilsCallback != nullptr)
        g_utilsSetter = &SetUtilsCallback;
    g_partRefresh = reinterpret_cast<PartRefresh>(dlsym(handle, kPartRefresh));
    const bool spoolSheets = OfferSpoolSheets(handle);
    // The module stays loaded while this application is (it was loaded first and is unloaded last); the
    // extra reference taken by the look-up is given back at once.
    dlclose(handle);
    if (g_partSetter == nullptr || g_utilsSetter == nullptr || g_partRefresh == nullptr)
    {
        acutPrintf(L"\nThe loaded module offers no callback setters.\n");
        WithdrawSpoolSheets();
        return false;
    }
    if (!spoolSheets)
        acutPrintf(L"\nThe loaded module offers no spool operations: no spool sheets can be made.\n");
    g_partSetter(&g_product);
    g_utilsSetter(&g_product);
    acedEditor->addReactor(&g_commands);
    return true;
}

void Uninstall()
{
    WithdrawSpoolSheets();
    if (g_partSetter != nullptr)
        g_partSetter(nullptr);
    if (g_utilsSetter != nullptr)
        g_utilsSetter(nullptr);
    g_partSetter = nullptr;
    g_utilsSetter = nullptr;
    g_partRefresh = nullptr;
    acedEditor->removeReactor(&g_commands);
}
} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg)
    {
    case AcRx::kInitAppMsg:
        if (!Install())
            return AcRx::kRetError;
        acrxDynamicLinker->unlockApplication(appId);
        return AcRx::kRetOK;
    case AcRx::kUnloadAppMsg:
        Uninstall();
        return AcRx::kRetOK;
    default:
        return AcRx::kRetOK;
    }
}

extern "C" int acrxGetApiVersion()
{
    return ACRX_API_VERSION;
}

// The product's spool sheet (see SpoolSheet.h): the spool and its items from the parts, the sheet's layout,
// viewports, view definitions and hidden-line view entities, the balloons and the parts list, all through
// the module's operations; the drawing's settings object then takes the working copy back.
#include "SpoolSheet.h"

#include "SpoolModuleCalls.h"
#include "SpoolSheetLayout.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLayout.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "part/TKVREntity.h"
#include "rx/AcRxClass.h"
#include "spool/SpoolDetails.h"
#include "spool/TKVRHLRView.h"
#include "spool/View.h"

#include <cinttypes>
#include <cstdio>
#include <cwchar>
#include <memory>

const std::array<SpoolSheetView, 3> kSpoolSheetViews = {
    SpoolSheetView{L"Plan", AcGeVector3d(0, 0, 1), AcGePoint3d(110, 200, 0), 190, 150},
    SpoolSheetView{L"Front", AcGeVector3d(0, -1, 0), AcGePoint3d(110, 70, 0), 190, 100},
    SpoolSheetView{L"Iso", AcGeVector3d(1, -1, 1), AcGePoint3d(310, 200, 0), 190, 150},
};
const AcGePoint3d kPartsListCorner(220, 115, 0);

namespace
{
using Dorvantix::Spool::View;

constexpr const wchar_t* kPartClass = L"TKVREntity";
constexpr const wchar_t* kViewClass = L"TKVRHLRView";
// The scale factor that asks a spool view to fit its parts into its viewport.
constexpr double kScaleToFit = -1.0;
// The layout blocks of the sheets the drawing does not have yet are named so, numbered on from 1.
constexpr const wchar_t* kPaperSpaceBlockPrefix = L"*Paper_Space";

bool IsA(const AcRxObject* object, const wchar_t* className)
{
    return object != nullptr && object->isA() != nullptr &&
           std::wcscmp(object->isA()->name(), className) == 0;
}

CString HandleText(const AcDbObjectId& id)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%" PRIX64, static_cast<std::uint64_t>(id.handle().value()));
    return CString(text);
}

Acad::ErrorStatus Fail(SpoolSheetResult& result, Acad::ErrorStatus status, const CString& message)
{
    result.message = message;
    return status;
}

// The drawing's settings keep no spool without a name.
Acad::ErrorStatus RefuseName(SpoolSheetResult& result, const CString& name)
{
    return Fail(result, Acad::eInvalidInput,
                L"the drawing's settings refuse the spool name \"" + name + L"\"");
}

// Every id names a part of the drawing.
Acad::ErrorStatus CheckParts(AcDbDatabase& database, const AcDbObjectIdArray& parts, SpoolSheetResult& result)
{
    for (const AcDbObjectId& id : parts)
    {
        AcDbObject* object = nullptr;
        if (id.isNull() || id.database() != &database ||
            acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
            return Fail(result, Acad::eInvalidInput, L"no part has the handle " + HandleText(id));
        const bool part = IsA(object, kPartClass);
        const CString kind = object->isA() != nullptr ? CString(object->isA()->name()) : CString(L"?");
        object->close();
        if (!part)
            return Fail(result, Acad::eNotThatKindOfClass,
                        L"the object " + HandleText(id) + L" is not a part (it is " + kind + L")");
    }
    return Acad::eOk;
}

// The spool's own parts that no longer open (erased, or gone from the drawing) leave the list, with a note
// naming them: the spool is then made of the others.
void DropErasedParts(const CString& spoolName, AcDbObjectIdArray& parts, SpoolSheetResult& result)
{
    CString dropped;
    int count = 0;
    for (int i = parts.length() - 1; i >= 0; --i)
    {
        AcDbObject* object = nullptr;
        if (!parts[i].isNull() && acdbOpenObject(object, parts[i], AcDb::kForRead) == Acad::eOk)
        {
            object->close();
            continue;
        }
        if (!parts[i].handle().isNull())
            dropped = HandleText(parts[i]) + (dropped.IsEmpty() ? CString() : L", " + dropped);
        parts.removeAt(i);
        ++count;
    }
    if (count == 0)
        return;
    CString note;
    note.Format(L"%d erased part%s dropped from the spool \"%s\"", count, count == 1 ? L" was" : L"s were",
                spoolName.GetString());
    result.notes.push_back(dropped.IsEmpty() ? note : note + L" (" + dropped + L")");
}

// The other spools that hold some of the parts, with those parts: spool name, then the parts.
using PartsElsewhere = std::vector<std::pair<CString, AcDbObjectIdArray>>;

PartsElsewhere FindPartsInOtherSpools(TKVRDrawingSettings* settings, const CString& name,
                                      const AcDbObjectIdArray& parts)
{
    PartsElsewhere found;
    const CStringArray names = SpoolModuleCalls::SpoolNames(settings);
    for (int n = 0; n < names.GetSize(); ++n)
    {
        SpoolDetails* other =
            names[n] == name ? nullptr : SpoolModuleCalls::SpoolNamed(settings, names[n], false);
        if (other == nullptr)
            continue;
        AcDbObjectIdArray held;
        for (const AcDbObjectId& id : parts)
            if (other->ContainsPart(id))
                held.append(id);
        if (!held.isEmpty())
            found.emplace_back(names[n], held);
    }
    return found;
}

CString HandleList(const AcDbObjectIdArray& ids)
{
    CString list;
    for (const AcDbObjectId& id : ids)
        list += (list.IsEmpty() ? CString() : CString(L", ")) + HandleText(id);
    return list;
}

// "the part 1A belongs to the spool "Main"" or "the parts 1A, 1B belong to ...", one clause a spool.
CString DescribePartsElsewhere(const PartsElsewhere& elsewhere)
{
    CString text;
    for (const auto& [spoolName, held] : elsewhere)
    {
        const bool one = held.length() == 1;
        text += (text.IsEmpty() ? CString() : CString(L"; ")) + (one ? L"the part " : L"the parts ") +
                HandleList(held) + (one ? L" belongs to the spool \"" : L" belong to the spool \"") +
                spoolName + L"\"";
    }
    return text;
}

// The middle of the box around the parts.
AcGePoint3d PartsMiddle(const AcDbObjectIdArray& parts)
{
    AcDbExtents box;
    for (const AcDbObjectId& id : parts)
    {
        AcDbEntity* part = nullptr;
        if (acdbOpenAcDbEntity(part, id, AcDb::kForRead) != Acad::eOk)
            continue;
        AcDbExtents extents;
        if (part->getGeomExtents(extents) == Acad::eOk)
            box.addExt(extents);
        part->close();
    }
    if (!box.isValidExtents())
        return AcGePoint3d::kOrigin;
    return box.minPoint() + (box.maxPoint() - box.minPoint()) / 2.0;
}

// The spool of the name made anew from the parts, in their order, keeping the views, the parts lists and the
// flags of the spool it replaces: its items then follow the parts as they are now. A part without an item
// number gets the drawing's next one first, as it does when the product places it. Null, with the reason,
// when the settings refuse the name or a part cannot join.
SpoolDetails* RenewSpool(TKVRDrawingSettings* settings, const CString& name, const AcDbObjectIdArray& parts,
                         SpoolSheetResult& result)
{
    SpoolDetails* old = SpoolModuleCalls::SpoolNamed(settings, name, false);
    if (old != nullptr && !SpoolModuleCalls::TakeSpool(settings, name))
        old = nullptr;
    const std::unique_ptr<SpoolDetails> replaced(old);
    SpoolDetails* spool = SpoolModuleCalls::SpoolNamed(settings, name, true);
    if (spool == nullptr)
    {
        RefuseName(result, name);
        return nullptr;
    }
    if (replaced != nullptr)
    {
        for (int i = 0; i < replaced->GetViewCount(); ++i)
            spool->AddView(replaced->GetView(i), false);
        spool->SelectView(replaced->GetSelectedViewIndex());
        spool->GetTableIdsForUpdate() = replaced->GetTableIdsForUpdate();
        spool->SetHasModelSpaceSpoolTags(replaced->GetHasModelSpaceSpoolTags());
        spool->SetHasModelSpaceSpoolTable(replaced->GetHasModelSpaceSpoolTable());
    }
    for (const AcDbObjectId& id : parts)
    {
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForWrite) == Acad::eOk)
        {
            static_cast<TKVREntity*>(object)->GetItemNumber();
            object->close();
        }
        if (!spool->AddPart(id))
        {
            Fail(result, Acad::eNotApplicable,
                 L"the part " + HandleText(id) + L" cannot join the spool: " + spool->GetLastError());
            return nullptr;
        }
    }
    return spool;
}

// A viewport of the sheet's view looking at the point, its model height that of the viewport for a start
// (the spool view fits the parts and the viewport then follows it).
AcDbViewport* NewViewport(const SpoolSheetView& sheetView, const AcGePoint3d& target)
{
    auto* viewport = new AcDbViewport();
    viewport->setCenterPoint(sheetView.center);
    viewport->setWidth(sheetView.width);
    viewport->setHeight(sheetView.height);
    viewport->setViewDirection(sheetView.direction);
    viewport->setViewTarget(target);
    viewport->setViewCenter(AcGePoint2d::kOrigin);
    viewport->setViewHeight(sheetView.height);
    return viewport;
}

// A new view definition of the sheet's view taken from the viewport, and its hidden-line view entity set up
// from it, appended to the sheet (open for write with the caller); the definition joins the spool.
Acad::ErrorStatus NewSheetView(SpoolDetails& spool, const SpoolSheetView& sheetView,
                               const AcDbObjectId& layoutId, const AcDbObjectId& blockId,
                               const AcGePoint3d& target, TKVRHLRView*& entity, int& index,
                               SpoolSheetResult& result)
{
    AcDbViewport* viewport = NewViewport(sheetView, target);
    AcDbObjectId viewportId;
    Acad::ErrorStatus es = AppendToBlock(blockId, viewport, viewportId);
    if (es != Acad::eOk)
    {
        delete viewport;
        return Fail(result, es, L"the sheet takes no viewport");
    }
    const std::unique_ptr<View> definition(SpoolModuleCalls::NewView());
    definition->SetPaperSpaceViewport(viewport);
    viewport->close();
    definition->SetViewName(CString(sheetView.name));
    definition->SetSpoolName(spool.GetSpoolName());
    definition->SetSelectedAcadViewName(sheetView.direction);
    definition->SetScaleFactor(kScaleToFit);
    definition->SetScaledToFit(false);
    definition->SetShowHiddenLines(true);
    definition->SetLayoutId(layoutId);
    definition->SetAutoUpdate(true);

    const AcRxClass* viewClass = acrxFindAcRxClass(kViewClass);
    AcRxObject* made = viewClass != nullptr ? viewClass->create() : nullptr;
    if (!IsA(made, kViewClass))
    {
        delete made;
        return Fail(result, Acad::eNotApplicable, L"the module offers no spool view");
    }
    entity = static_cast<TKVRHLRView*>(made);
    entity->setView(*definition);
    AcDbObjectId entityId;
    es = AppendToBlock(blockId, entity, entityId);
    if (es != Acad::eOk)
    {
        delete entity;
        entity = nullptr;
        return Fail(result, es, L"the sheet takes no spool view");
    }
    definition->SetTKVRHLRViewId(entityId);
    index = spool.AddView(*definition, true);
    if (index < 0)
    {
        entity->close();
        entity = nullptr;
        return Fail(result, Acad::eNotApplicable, spool.GetLastError());
    }
    return Acad::eOk;
}

// The view entity of a view the spool has, open for write and asked to fit its parts again; null when it is
// gone.
TKVRHLRView* OpenSheetView(const View& definition)
{
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, definition.TKVRHLRViewId(), AcDb::kForWrite) != Acad::eOk)
        return nullptr;
    if (!IsA(object, kViewClass))
    {
        object->close();
        return nullptr;
    }
    auto* entity = static_cast<TKVRHLRView*>(object);
    entity->setScaleFactor(kScaleToFit);
    return entity;
}

// The viewport shows what the spool view shows: its target and model height; the view definition takes the
// viewport again and the scale the view fitted.
void FollowView(View& definition, const TKVRHLRView& entity)
{
    AcDbObjectPointer<AcDbViewport> viewport(definition.PaperSpaceViewportId(), AcDb::kForWrite);
    if (viewport.openStatus() == Acad::eOk)
    {
        viewport->setViewTarget(entity.viewTarget());
        viewport->setViewHeight(entity.viewHeight());
        viewport->setViewCenter(AcGePoint2d::kOrigin);
        definition.SetPaperSpaceViewport(viewport.object());
    }
    definition.SetScaleFactor(entity.scaleFactor());
}

// One view of the sheet: made when the spool has no view of its name (or its entity is gone), applied with
// its definition, its balloons placed the first time (renewed by the view on later runs), and the parts list
// placed with it when asked and the spool has none.
Acad::ErrorStatus MakeSheetView(TKVRDrawingSettings* settings, SpoolDetails& spool,
                                const SpoolSheetView& sheetView, const AcDbObjectId& layoutId,
                                const AcDbObjectId& blockId, const AcGePoint3d& target, bool placePartsList,
                                SpoolSheetResult& result)
{
    int index = spool.GetViewIndex(CString(sheetView.name));
    TKVRHLRView* entity = index >= 0 ? OpenSheetView(spool.GetView(index)) : nullptr;
    if (entity == nullptr)
    {
        const Acad::ErrorStatus es =
            NewSheetView(spool, sheetView, layoutId, blockId, target, entity, index, result);
        if (es != Acad::eOk)
            return es;
    }
    const int status = entity->applyView(settings, spool.GetSpoolName(), true, true, true);
    if (status != 0)
    {
        entity->close();
        return Fail(result, Acad::eNotApplicable,
                    CString(L"the ") + sheetView.name + L" view cannot be drawn: " +
                        SpoolModuleCalls::SpoolErrorMessage(status));
    }
    View& definition = spool.GetView(index);
    FollowView(definition, *entity);
    if (!entity->hasSpoolTags())
        SpoolModuleCalls::InsertBalloons(&spool, &definition, entity);
    else
    {
        definition.SetSpoolTagIds(entity->spoolTagIds());
        definition.SetTKVREntityId2ConnectionTagMapping(entity->getTKVREntityId2ConnectionTagMapping());
    }
    if (placePartsList && !entity->hasSpoolTable())
        result.tableId = SpoolModuleCalls::InsertPartsList(
            &spool, &definition, entity, AcGeMatrix3d::translation(kPartsListCorner.asVector()));
    result.balloons += entity->spoolTagIds().length();
    result.viewIds.append(entity->objectId());
    entity->close();
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus FindOrMakeLayout(AcDbDatabase& database, const CString& name, AcDbObjectId& layoutId,
                                   AcDbObjectId& blockId, bool& made)
{
    made = false;
    AcDbDictionary* layouts = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(layouts, database.layoutDictionaryId(), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    if (layouts->getAt(name, layoutId) == Acad::eOk)
    {
        layouts->close();
        AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForRead);
        if (layout.openStatus() != Acad::eOk)
            return layout.openStatus();
        blockId = layout->getBlockTableRecordId();
        return Acad::eOk;
    }
    const int tab = static_cast<int>(layouts->numEntries());
    AcDbBlockTable* blocks = nullptr;
    es = database.getBlockTable(blocks, AcDb::kForWrite);
    if (es != Acad::eOk)
    {
        layouts->close();
        return es;
    }
    CString blockName;
    for (int n = 1; blockName.IsEmpty() || blocks->has(blockName); ++n)
        blockName.Format(L"%s%d", kPaperSpaceBlockPrefix, n);
    auto* block = new AcDbBlockTableRecord();
    block->setName(blockName);
    es = blocks->add(blockId, block);
    blocks->close();
    if (es != Acad::eOk)
    {
        delete block;
        layouts->close();
        return es;
    }
    auto* layout = new AcDbLayout();
    es = layout->setLayoutName(name);
    layout->setBlockTableRecordId(blockId);
    layout->setTabOrder(tab);
    if (es == Acad::eOk)
        es = layouts->setAt(name, layout, layoutId);
    layouts->close();
    if (es != Acad::eOk)
    {
        delete layout;
        block->close();
        return es;
    }
    layout->close();
    block->setLayoutId(layoutId);
    block->close();
    made = true;
    return Acad::eOk;
}

Acad::ErrorStatus AppendToBlock(const AcDbObjectId& blockId, AcDbEntity* entity, AcDbObjectId& id)
{
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    if (block.openStatus() != Acad::eOk)
        return block.openStatus();
    return block->appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AddBorder(const AcDbObjectId& blockId)
{
    auto* border = new AcDbPolyline();
    const double lo = kSheetBorder;
    const AcGePoint2d corners[4] = {
        {lo, lo}, {kSheetWidth - lo, lo}, {kSheetWidth - lo, kSheetHeight - lo}, {lo, kSheetHeight - lo}};
    for (unsigned int i = 0; i < 4; ++i)
        border->addVertexAt(i, corners[i]);
    border->setClosed(Adesk::kTrue);
    AcDbObjectId id;
    const Acad::ErrorStatus es = AppendToBlock(blockId, border, id);
    if (es != Acad::eOk)
    {
        delete border;
        return es;
    }
    return border->close();
}

AcDbObjectId AppendToProductSpace(AcDbEntity* entity, const wchar_t* blockName, const AcDbObjectId* layoutId)
{
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    if (entity == nullptr || database == nullptr || blockName == nullptr)
        return AcDbObjectId::kNull;
    AcDbObjectId blockId;
    if (std::wcscmp(blockName, ACDB_MODEL_SPACE) == 0)
        blockId = database->modelSpaceId();
    else if (std::wcscmp(blockName, ACDB_PAPER_SPACE) == 0)
    {
        blockId = database->paperSpaceId();
        AcDbObjectPointer<AcDbLayout> layout(layoutId != nullptr ? *layoutId : AcDbObjectId::kNull,
                                             AcDb::kForRead);
        if (layout.openStatus() == Acad::eOk)
            blockId = layout->getBlockTableRecordId();
    }
    AcDbObjectId id;
    if (blockId.isNull() || AppendToBlock(blockId, entity, id) != Acad::eOk)
        return AcDbObjectId::kNull;
    return id;
}

namespace
{
bool HasLayout(AcDbDatabase& database, const CString& name)
{
    AcDbObjectPointer<AcDbDictionary> layouts(database.layoutDictionaryId(), AcDb::kForRead);
    AcDbObjectId id;
    return layouts.openStatus() == Acad::eOk && layouts->getAt(name, id) == Acad::eOk;
}

// The sheet of the spool (made with its layout when the drawing has none): its views applied, balloons
// placed, and the parts list fitted to the sheets.
Acad::ErrorStatus MakeSheet(AcDbDatabase& database, TKVRDrawingSettings* settings, SpoolDetails& spool,
                            const AcDbObjectIdArray& parts, SpoolSheetResult& result)
{
    const CString name = spool.GetSpoolName();
    AcDbObjectId blockId;
    bool madeLayout = false;
    Acad::ErrorStatus es = FindOrMakeLayout(database, name, result.layoutId, blockId, madeLayout);
    if (es != Acad::eOk)
        return Fail(result, es, L"the drawing takes no sheet named \"" + name + L"\"");
    if (madeLayout && (es = AddBorder(blockId)) != Acad::eOk)
        return Fail(result, es, L"the sheet takes no border");
    const AcGePoint3d middle = PartsMiddle(parts);
    bool first = true;
    for (const SpoolSheetView& sheetView : kSpoolSheetViews)
    {
        es = MakeSheetView(settings, spool, sheetView, result.layoutId, blockId, middle, first, result);
        if (es != Acad::eOk)
            return es;
        first = false;
    }
    return FitPartsList(database, spool, result);
}

// The parts leave the other spools that hold them: each is made again of the parts it keeps (its sheet
// with it, when it has one), or taken out of the drawing's settings when it keeps none. Each move is noted.
Acad::ErrorStatus MoveParts(AcDbDatabase& database, TKVRDrawingSettings* settings,
                            const PartsElsewhere& elsewhere, SpoolSheetResult& result)
{
    for (const auto& [otherName, held] : elsewhere)
    {
        SpoolDetails* other = SpoolModuleCalls::SpoolNamed(settings, otherName, false);
        if (other == nullptr)
            continue;
        AcDbObjectIdArray kept;
        for (const AcDbObjectId& id : other->GetEntityIds())
            if (!held.contains(id))
                kept.append(id);
        DropErasedParts(otherName, kept, result);
        result.notes.push_back(CString(held.length() == 1 ? L"moved the part " : L"moved the parts ") +
                               HandleList(held) + L" from the spool \"" + otherName + L"\"");
        // An emptied spool goes with its sheets: a sheet of parts that have left it must not be printed.
        if (kept.isEmpty())
        {
            if (SpoolModuleCalls::TakeSpool(settings, otherName))
                delete other;
            const int sheets = RemoveSpoolSheets(database, otherName);
            result.notes.push_back(L"the spool \"" + otherName +
                                   L"\" holds no part any more and was removed" +
                                   (sheets == 0   ? L""
                                    : sheets == 1 ? L" with its sheet"
                                                  : L" with its sheets"));
            continue;
        }
        SpoolSheetResult scratch;
        SpoolDetails* renewed = RenewSpool(settings, otherName, kept, scratch);
        if (renewed == nullptr)
            return Fail(result, Acad::eNotApplicable, scratch.message);
        if (!HasLayout(database, otherName))
            continue;
        const Acad::ErrorStatus es = MakeSheet(database, settings, *renewed, kept, scratch);
        if (es != Acad::eOk)
            return Fail(result, es, L"the sheet of the spool \"" + otherName + L"\": " + scratch.message);
        result.notes.push_back(L"the sheet \"" + otherName + L"\" was brought up to date");
    }
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus MakeSpoolSheet(const SpoolSheetRequest& request, SpoolSheetResult& result)
{
    result = SpoolSheetResult();
    CString reason;
    if (!SpoolModuleCalls::Available(reason))
        return Fail(result, Acad::eNotApplicable, reason);
    AcDbDatabase* database = request.database;
    if (database == nullptr)
        return Fail(result, Acad::eInvalidInput, L"no drawing");
    if (SpoolModuleCalls::StoredSettingsId(database).isNull())
        return Fail(
            result, Acad::eNotApplicable,
            L"the drawing has no drawing settings: it was not made by the product, and keeps no spools");
    TKVRDrawingSettings* settings = SpoolModuleCalls::WorkingSettings(database);
    SpoolDetails* existing = SpoolModuleCalls::SpoolNamed(settings, request.spoolName, false);
    result.created = existing == nullptr;
    AcDbObjectIdArray parts;
    for (const AcDbObjectId& id : request.parts)
        if (!parts.contains(id))
            parts.append(id);
    if (parts.isEmpty() && existing != nullptr)
    {
        parts = existing->GetEntityIds();
        DropErasedParts(request.spoolName, parts, result);
    }
    if (parts.isEmpty())
        return Fail(result, Acad::eInvalidInput,
                    L"empty selection: the spool \"" + request.spoolName + L"\" would hold no part");
    Acad::ErrorStatus es = CheckParts(*database, parts, result);
    if (es != Acad::eOk)
        return es;
    if (request.spoolName.IsEmpty())
        return RefuseName(result, request.spoolName);
    // A part is fabricated with one spool: one that belongs to another leaves it only when asked to.
    const PartsElsewhere elsewhere = FindPartsInOtherSpools(settings, request.spoolName, parts);
    if (!elsewhere.empty() && !request.moveParts)
    {
        result.partsInOtherSpools = true;
        return Fail(result, Acad::eInvalidInput, DescribePartsElsewhere(elsewhere));
    }
    es = MoveParts(*database, settings, elsewhere, result);
    if (es != Acad::eOk)
        return es;
    SpoolDetails* spool = RenewSpool(settings, request.spoolName, parts, result);
    if (spool == nullptr)
        return Acad::eInvalidInput;
    result.items = spool->GetSpoolItemCount(false);
    es = MakeSheet(*database, settings, *spool, parts, result);
    if (es != Acad::eOk)
        return es;
    if (!SpoolModuleCalls::WriteSettings(database, settings))
        return Fail(result, Acad::eNotApplicable, L"the drawing's settings cannot take the spool");
    return Acad::eOk;
}

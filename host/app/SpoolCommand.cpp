// cadhost spool: opens a drawing with the module and the product stand-in loaded, has the product make a
// spool of the parts named (or bring the spool of that name up to date) with its sheet, draws the sheet's
// layout as PDF or SVG (PNG too, for a quick look) and then saves the drawing in place: every entity of the
// layout regenerated from above, the curves of the spool views' hidden layers (named with the suffix "-HID")
// dashed, the rest solid, with the texts of the balloons and the parts list. A parts list too long for the
// sheet goes on to further sheets, drawn as further pages of the PDF.
//
//   spool DRAWING (--parts H1,H2,... | --all) [--name NAME] [--move] --out SHEET.pdf|.svg [--force]
//
// Without --parts and --all the spool of that name keeps the parts it holds (less those erased since). A
// part that belongs to another spool is refused, naming it and its spool, unless --move moves it. The sheet
// is not written over an existing file without --force, and the drawing is saved only once the sheet is
// written.
#include "CommandMessages.h"
#include "CommandTable.h"
#include "HostSession.h"
#include "SpoolSheetService.h"
#include "UserSession.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLayout.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "gi/GiRecordingDraw.h"
#include "gi/GiRenderer.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxService.h"
#include "rx/TextConversion.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kUsage =
    "spool DRAWING (--parts H1,H2,... | --all) [--name NAME] [--move] --out SHEET.pdf|.svg [--force]";
constexpr const wchar_t* kDefaultSpoolName = L"Spool1";
constexpr const wchar_t* kPartClass = L"TKVREntity";
// The layers of a spool view's hidden curves end so (the view's default hidden-layer suffix).
constexpr const wchar_t* kHiddenLayerSuffix = L"-HID";
// The page in points: A3 landscape, as the sheet is laid out.
constexpr int kPageWidth = 1191;
constexpr int kPageHeight = 842;
constexpr double kPageMargin = 24.0;

struct SpoolRequest
{
    std::string drawing;
    std::string out;
    std::wstring name = kDefaultSpoolName;
    bool all = false;
    bool force = false;
    bool move = false;
    bool partsGiven = false;
    std::vector<std::string> handles;
};

bool EndsWith(const std::wstring& text, const std::wstring& suffix)
{
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Extension(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool IsA(const AcRxObject* object, const wchar_t* className)
{
    return object != nullptr && object->isA() != nullptr && std::wstring(object->isA()->name()) == className;
}

std::wstring LayerName(const AcDbObjectId& layerId)
{
    AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId, AcDb::kForRead);
    const ACHAR* name = nullptr;
    if (layer.openStatus() != Acad::eOk || layer->getName(name) != Acad::eOk || name == nullptr)
        return {};
    return name;
}

// What the sheet holds: its entities, and how many are tables.
struct SheetCounts
{
    int entities = 0;
    int tables = 0;
};

// The sheet's entities regenerated from above: what lies on a hidden layer goes with the hidden edges
// (dashed), everything else with the visible ones (solid, texts written).
GiViewContent SheetContent(const AcDbObjectId& blockId, SheetCounts& counts)
{
    GiViewContent content;
    counts = SheetCounts();
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk)
        return content;
    for (const AcDbObjectId& id : block->entityIds())
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        ++counts.entities;
        counts.tables += IsA(entity, L"AcDbTable") ? 1 : 0;
        const GiDisplayList drawn = RecordDrawable(entity, AcGeVector3d::kZAxis);
        entity->close();
        for (const GiDisplayItem& item : drawn)
        {
            if (item.primitive == GiPrimitive::kText)
            {
                content.texts.append(item);
                continue;
            }
            const bool hidden = EndsWith(LayerName(item.traits.layerId), kHiddenLayerSuffix);
            (hidden ? content.hiddenEdges : content.visibleEdges).append(item);
        }
    }
    return content;
}

class SpoolCommand : public Command
{
public:
    const char* name() const override { return "spool"; }
    const char* arguments() const override
    {
        return "DRAWING (--parts H1,H2,... | --all) [--name NAME] [--move] --out SHEET.pdf|.svg [--force] "
               "[--product PATH]";
    }
    const char* summary() const override
    {
        return "make a spool of the parts (or update the spool of that name) with its sheet: plan, front and "
               "isometric hidden-line views, item-number balloons and the parts list; save the drawing and "
               "draw the sheet";
    }

    int run(CommandContext& ctx) override
    {
        ProductChoice product;
        if (!TakeProductOptions(ctx, "spool", product))
            return kExitUsage;
        SpoolRequest request;
        const int parsed = Parse(ctx, request);
        if (parsed != kExitOk)
            return parsed;
        if (!ctx.loadModule || !product.load)
        {
            ctx.err << "cadhost spool: spools are made by the product's main application: load the module "
                       "and the product stand-in\n";
            return kExitUsage;
        }
        if (!MayWriteDrawing(request.out, request.force, "spool", ctx.err) ||
            !OutputFolderExists(request, ctx))
            return kExitFailure;
        if (!ctx.session.LoadModule(ctx.modulePath) || !LoadProduct(ctx, product))
            return kExitFailure;
        SpoolSheetMaker* maker = Maker();
        if (maker == nullptr)
        {
            ctx.err << "cadhost spool: the product offers no spool sheets\n";
            return kExitFailure;
        }
        AcDbDatabase* database = ctx.session.OpenDrawing(request.drawing);
        if (database == nullptr)
            return kExitFailure;

        SpoolSheetRequest sheet;
        sheet.database = database;
        sheet.spoolName = request.name.c_str();
        sheet.moveParts = request.move;
        std::string reason;
        if (!Parts(*database, request, sheet.parts, reason))
        {
            ctx.err << "cadhost spool: " << reason << "; the drawing was not saved\n";
            return kExitFailure;
        }
        SpoolSheetResult result;
        const Acad::ErrorStatus made = maker->MakeSpoolSheet(sheet, result);
        if (made != Acad::eOk)
        {
            ctx.err << "cadhost spool: " << WideToUtf8(static_cast<const wchar_t*>(result.message));
            if (result.partsInOtherSpools)
                ctx.err << " (give --move to move them to the spool " << WideToUtf8(request.name) << ")";
            else
                ctx.err << " (" << acadErrorStatusText(made) << ")";
            ctx.err << "; the drawing was not saved\n";
            return kExitFailure;
        }
        for (const CString& note : result.notes)
            ctx.out << "Spool " << WideToUtf8(request.name) << ": "
                    << WideToUtf8(static_cast<const wchar_t*>(note)) << "\n";

        // The sheets first: a drawing is saved only with the sheet it was made for written.
        const AcDbObjectIdArray sheets =
            result.sheetIds.isEmpty() ? AcDbObjectIdArray{result.layoutId} : result.sheetIds;
        if (sheets.length() > 1 && Extension(request.out) != ".pdf")
        {
            ctx.err
                << "cadhost spool: the parts list goes on to " << sheets.length() - 1
                << " more sheet(s), which a picture cannot hold: write the sheets as .pdf; the drawing was "
                   "not saved\n";
            return kExitFailure;
        }
        SheetCounts counts;
        std::vector<GiViewContent> contents(static_cast<std::size_t>(sheets.length()));
        std::vector<GiPage> pages;
        for (int i = 0; i < sheets.length(); ++i)
        {
            SheetCounts sheetCounts;
            contents[static_cast<std::size_t>(i)] = SheetContent(LayoutBlock(sheets[i]), sheetCounts);
            counts.entities += sheetCounts.entities;
            counts.tables += sheetCounts.tables;
            GiPage page;
            page.width = kPageWidth;
            page.height = kPageHeight;
            GiPageView view;
            view.content = &contents[static_cast<std::size_t>(i)];
            view.style = GiRenderStyle::kHidden;
            view.box = {{0.0, 0.0, double(kPageWidth), double(kPageHeight)}, kPageMargin};
            page.views.push_back(view);
            pages.push_back(page);
        }
        const std::string spool = WideToUtf8(request.name);
        ctx.out << (result.created ? "Made" : "Updated") << " the spool " << spool << ": " << result.items
                << " items; its sheet \"" << spool << "\" has " << result.viewIds.length() << " views, "
                << result.balloons << " balloons and " << (counts.tables > 0 ? "the" : "no") << " parts list";
        if (sheets.length() > 1)
            ctx.out << " (going on to " << sheets.length() - 1 << " more sheet"
                    << (sheets.length() > 2 ? "s" : "") << ")";
        ctx.out << "\n";
        const Acad::ErrorStatus written = GiRenderPagesToFile(pages, request.out);
        if (written != Acad::eOk)
        {
            ctx.err << "cadhost spool: cannot write " << request.out << ": " << StatusInWords(written)
                    << "; the drawing was not saved\n";
            return kExitFailure;
        }
        ctx.out << "Drew the sheet" << (sheets.length() > 1 ? "s" : "") << " (" << counts.entities
                << " entities) to " << request.out << "\n";
        if (!ctx.session.SaveDrawing(database))
            return kExitFailure;
        ctx.out << request.drawing << ": saved\n";
        return kExitOk;
    }

private:
    // The sheet goes into a folder that is there: checked before anything is made.
    static bool OutputFolderExists(const SpoolRequest& request, CommandContext& ctx)
    {
        const std::filesystem::path folder = std::filesystem::absolute(request.out).parent_path();
        std::error_code error;
        if (std::filesystem::is_directory(folder, error))
            return true;
        ctx.err << "cadhost spool: cannot write " << request.out << ": the folder " << folder.string()
                << " does not exist; the drawing was not changed\n";
        return false;
    }

    static AcDbObjectId LayoutBlock(const AcDbObjectId& layoutId)
    {
        AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForRead);
        return layout.openStatus() == Acad::eOk ? layout->getBlockTableRecordId() : AcDbObjectId::kNull;
    }

    static SpoolSheetMaker* Maker()
    {
        AcRxDictionary* services = acrxServiceDictionary;
        const AcRxService* service =
            services != nullptr ? AcRxService::cast(services->at(DVX_SPOOL_SHEETS)) : nullptr;
        return service != nullptr ? static_cast<SpoolSheetMaker*>(service->object()) : nullptr;
    }

    static int Parse(CommandContext& ctx, SpoolRequest& request)
    {
        const std::vector<std::string>& args = ctx.args;
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            const std::string& arg = args[i];
            if (arg == "--all" || arg == "--force" || arg == "--move")
            {
                (arg == "--all" ? request.all : arg == "--force" ? request.force : request.move) = true;
                continue;
            }
            if (arg == "--parts" || arg == "--name" || arg == "--out")
            {
                if (i + 1 >= args.size())
                {
                    ctx.err << "cadhost spool: " << arg << " needs a value\n";
                    return kExitUsage;
                }
                const std::string& value = args[++i];
                if (arg == "--out")
                    request.out = value;
                else if (arg == "--name")
                    request.name = Utf8ToWide(value);
                else
                    AddHandles(value, request);
                continue;
            }
            if (!arg.empty() && arg[0] == '-')
            {
                ctx.err << "cadhost spool: unknown option " << arg << "\n";
                return kExitUsage;
            }
            if (!request.drawing.empty())
            {
                ctx.err << "cadhost spool: one drawing at a time\n";
                return kExitUsage;
            }
            request.drawing = arg;
        }
        if (request.drawing.empty() || request.out.empty())
        {
            ctx.err << "cadhost spool: usage: " << kUsage << "\n";
            return kExitUsage;
        }
        if (request.all && request.partsGiven)
        {
            ctx.err << "cadhost spool: give --parts or --all, not both\n";
            return kExitUsage;
        }
        const std::string ext = Extension(request.out);
        if (ext != ".pdf" && ext != ".svg" && ext != ".png")
        {
            ctx.err << "cadhost spool: the sheet is written as .pdf or .svg (.png for a quick look), not "
                    << request.out << "\n";
            return kExitUsage;
        }
        return kExitOk;
    }

    static void AddHandles(const std::string& list, SpoolRequest& request)
    {
        request.partsGiven = true;
        std::istringstream stream(list);
        for (std::string handle; std::getline(stream, handle, ',');)
            if (!handle.empty())
                request.handles.push_back(handle);
    }

    // The parts of the request: those named, every part of model space (--all), or none (the spool's own).
    static bool Parts(AcDbDatabase& database, const SpoolRequest& request, AcDbObjectIdArray& parts,
                      std::string& reason)
    {
        if (request.all)
        {
            AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForRead);
            if (space.openStatus() == Acad::eOk)
                for (const AcDbObjectId& id : space->entityIds())
                    if (IsPart(id))
                        parts.append(id);
            // No part at all is the product's to tell (after what else the drawing lacks).
            return true;
        }
        if (request.partsGiven && request.handles.empty())
        {
            reason = "empty selection: --parts names no part";
            return false;
        }
        for (const std::string& handle : request.handles)
        {
            AcDbObjectId id;
            if (!FindObjectByHandle(database, handle, id, reason))
                return false;
            if (!IsPart(id))
            {
                reason = "the object " + handle + " is not a part";
                return false;
            }
            parts.append(id);
        }
        return true;
    }

    static bool IsPart(const AcDbObjectId& id)
    {
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
            return false;
        const bool part = IsA(object, kPartClass);
        object->close();
        return part;
    }
};

RegisterCommand<SpoolCommand> g_spoolCommand;
} // namespace

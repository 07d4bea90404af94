// SpoolTable: the spool's parts list as a host table with its own table style, appended through the
// product's main application and remembered by the spool per layout.
#include "spool/SpoolTable.h"

#include "db/AcDbAnnotationScale.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbMText.h"
#include "db/AcDbTable.h"
#include "document/CADUtils.h"
#include "document/DocData.h"
#include "frame/ICallbackARX.h"
#include "spool/SpoolDetails.h"
#include "spool/SpoolTemplateText.h"
#include "spool/TKVRHLRView.h"
#include "spool/View.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Builds a spool's parts list as a drawing table and removes it again. The constructor settles
// text height and scale, from which the style name, row height and column widths follow.
// InsertSpoolTable fills the table, has the application callback append it, then sizes and places
// it and files its id in the spool under the layout, the key DeleteSpoolTable looks it up by. The
// error list is static, shared by every instance, and cleared at the start of several methods, so
// messages must be read before the next call.
CStringArray SpoolTable::m_saErrorMsgs;

namespace
{
constexpr int kColumnCount = 5;
// The order must match the cases of ItemText, which supplies the cell under each header.
constexpr const wchar_t* kColumnHeaders[kColumnCount] = {L"Item Number", L"Description", L"Length", L"Weight",
                                                         L"Quantity"};
constexpr const wchar_t* kPaperSpaceStyleName = L"TKVR Paper Space Spool";
// Extra width of every column: the width of this text.
constexpr const wchar_t* kColumnPadding = L"XX";

AcDbDatabase* WorkingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// 1 divided by the factor of the working drawing's current annotation scale; 1 when it has none.
double DrawingScale()
{
    AcDbDatabase* database = WorkingDatabase();
    if (database == nullptr)
        return 1.0;
    // The scale object is ours to delete, hence the owning pointer. A factor of 0.25 gives a
    // drawing scale of 4; a factor of 0 is refused below to avoid dividing by it.
    const std::unique_ptr<AcDbAnnotationScale> scale(database->cannoscale());
    double factor = 0.0;
    if (!scale || scale->getScaleFactor(factor) != Acad::eOk || factor == 0.0)
        return 1.0;
    return 1.0 / factor;
}

CString ItemText(const SpoolItem& item, int column)
{
    switch (column)
    {
    case 0:
        return item.m_strItemNumber;
    case 1:
        return item.m_strDescription;
    case 2:
        return item.m_strLength;
    case 3:
        return item.m_strWeight;
    case 4:
    {
        CString quantity;
        quantity.Format(L"%d", item.Quantity());
        return quantity;
    }
    default:
        return CString();
    }
}

bool IsListed(const SpoolItem& item)
{
    // Must agree with GetSpoolItemCount(false): InsertSpoolTable sizes the table by that count and
    // fills its rows by this test.
    return item.m_strItemNumber != L"0";
}
} // namespace

SpoolTable::SpoolTable(SpoolDetails* spool, Dorvantix::Spool::View* view,
                       Dorvantix::Spool::ModelSpaceOrExisting2dView target, TKVRHLRView* entity)
    : m_pSpool(spool), m_pView(view), m_eTarget(target)
{
    // Only an entity open for write is kept; otherwise the view's id is used to open it when
    // needed.
    if (entity != nullptr && entity->isWriteEnabled())
        m_pEntity = entity;
    if (TKVRDrawingSettings* settings = DocData::GetDocData(nullptr)->GetDrawingSettings())
    {
        m_dTextHeight = settings->TextHeight();
        m_eUnitSystem = settings->m_eUnitSystem;
    }
    m_dScale = 1.0;
    if (view == nullptr)
        return;
    m_hlrViewId = view->TKVRHLRViewId();
    // The entity is needed here only for its id and to learn which space it was inserted in, so
    // read access is enough.
    TKVRHLRView* atHand = m_pEntity;
    bool openedHere = false;
    if (atHand == nullptr && !m_hlrViewId.isNull() &&
        acdbOpenObject(atHand, m_hlrViewId, AcDb::kForRead) == Acad::eOk && atHand != nullptr)
        openedHere = true;
    if (atHand != nullptr)
        m_hlrViewId = atHand->objectId();
    // An existing view that was not inserted in model space is drawn at 1; every other case with a
    // view takes the annotation scale. Without a view the scale has already stayed at 1.
    if (target == Dorvantix::Spool::kExisting2dView && atHand != nullptr)
        m_dScale = atHand->insertInModelSpace() ? DrawingScale() : 1.0;
    else
        m_dScale = DrawingScale();
    // The caller's entity is left open; only one opened in this constructor is closed.
    if (openedHere)
        atHand->close();
}

double SpoolTable::tableTextHeight() const
{
    // A text height of 0.125 at scale 4 gives 0.5, times the fudge factor.
    return m_dTextHeight * m_dScale * m_dTextHeightFudgeFactor;
}

CString SpoolTable::TableStyleName() const
{
    if (m_eTarget != Dorvantix::Spool::kModelSpace)
        return kPaperSpaceStyleName;
    CString name;
    // The scale is part of the name because the style stores a text height and margins that depend
    // on it, and a style found by name is reused unchanged. Scale 4 ends in "4", scale 2.5 in
    // "2.500000".
    if (m_dScale == std::floor(m_dScale))
        name.Format(L"TKVR Model Space Spool @ Scale %d", static_cast<int>(m_dScale));
    else
        name.Format(L"TKVR Model Space Spool @ Scale %lf", m_dScale);
    return name;
}

double SpoolTable::tableColumnWidth(int column) const
{
    m_saErrorMsgs.RemoveAll();
    if (column < 0 || column >= kColumnCount)
        return 0.0;
    // A temporary text, never added to the drawing, measures the contents at the height the table
    // will use.
    AcDbMText text;
    text.setDatabaseDefaults();
    text.setTextHeight(tableTextHeight());
    const auto widthOf = [&text](const CString& contents)
    {
        text.setContents(contents);
        return text.actualWidth();
    };
    double widest = widthOf(kColumnHeaders[column]);
    if (m_pSpool != nullptr)
    {
        const AcArray<SpoolItem>& items = m_pSpool->GetSpoolItems();
        for (int i = 0; i < items.length(); ++i)
            widest = std::max(widest, widthOf(ItemText(items[i], column)));
    }
    return widest + widthOf(kColumnPadding);
}

// The table style of the name, made when the drawing has none: top-to-bottom, centred, at the table's text
// height (margins scaled in model space). Null when it can be neither found nor made.
AcDbObjectId SpoolTable::TableStyleId() const
{
    AcDbDatabase* database = WorkingDatabase();
    AcDbDictionary* styles = nullptr;
    if (database == nullptr || database->getTableStyleDictionary(styles, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    const CString name = TableStyleName();
    AcDbObjectId styleId;
    // The dictionary is opened for read and upgraded only when a style has to be made.
    if (!styles->has(name) && styles->upgradeOpen() == Acad::eOk)
    {
        auto* style = new AcDbTableStyle();
        // Once setAt succeeds the dictionary owns the style, so it is closed; after a failure it
        // is still ours and is deleted.
        if (styles->setAt(name, style, styleId) == Acad::eOk)
        {
            style->setFlowDirection(AcDb::kTtoB);
            style->setName(name);
            style->setAlignment(AcDb::kMiddleCenter, AcDb::kAllRows);
            style->setTextHeight(tableTextHeight(), AcDb::kAllRows);
            // A margin of 0.06 at scale 4 becomes 0.24, keeping its proportion to the enlarged
            // text.
            if (m_eTarget == Dorvantix::Spool::kModelSpace)
                for (AcDb::CellMargin margin :
                     {AcDb::kCellMarginTop, AcDb::kCellMarginBottom, AcDb::kCellMarginLeft,
                      AcDb::kCellMarginRight, AcDb::kCellMarginHorzSpacing, AcDb::kCellMarginVertSpacing})
                    style->setMargin(margin, style->margin(margin) * m_dScale);
            style->close();
        }
        else
            delete style;
        styles->downgradeOpen();
    }
    // Serves both the style found and the one just made.
    styles->getAt(name, styleId);
    styles->close();
    return styleId;
}

AcDbObjectId SpoolTable::InsertSpoolTable(const AcGeMatrix3d& placement)
{
    m_saErrorMsgs.RemoveAll();
    if (m_pSpool == nullptr)
        return AcDbObjectId::kNull;
    // An empty list answers null without a message, unlike a failed append.
    const int listed = m_pSpool->GetSpoolItemCount(false);
    if (listed == 0)
        return AcDbObjectId::kNull;

    auto* table = new AcDbTable();
    const AcDbObjectId styleId = TableStyleId();
    if (!styleId.isNull())
        table->setTableStyle(styleId);
    table->setRowHeight(tableTextHeight());
    table->setTextHeight(tableTextHeight());
    // Two extra rows hold the title and the headers: three listed items make five rows.
    table->setSize(listed + 2, kColumnCount);
    table->generateLayout();
    table->setTextString(0, 0, m_pSpool->GetSpoolName());
    for (int c = 0; c < kColumnCount; ++c)
        table->setTextString(1, c, kColumnHeaders[c]);
    const AcArray<SpoolItem>& items = m_pSpool->GetSpoolItems();
    // Counted apart from the item index, since items that are not listed take no row.
    int row = 2;
    for (int i = 0; i < items.length(); ++i)
    {
        if (!IsListed(items[i]))
            continue;
        for (int c = 0; c < kColumnCount; ++c)
            table->setTextString(row, c, ItemText(items[i], c));
        ++row;
    }

    AcDbObjectId layoutId = m_pView != nullptr ? m_pView->GetLayoutId() : AcDbObjectId::kNull;
    ICallbackARX* callback = Dorvantix::CAD::CADUtils::getCallbackARX();
    const wchar_t* block = m_eTarget == Dorvantix::Spool::kModelSpace ? L"*Model_Space" : L"*Paper_Space";
    // A missing callback counts as a failed append and takes the same clean-up path.
    const AcDbObjectId tableId = callback == nullptr
                                     ? AcDbObjectId::kNull
                                     : callback->AddEntityToSpace(table, block, kTableName, CString(),
                                                                  CString(), CString(), false, &layoutId);
    if (tableId.isNull())
    {
        m_saErrorMsgs.Add(kFailedToAddTable);
        // An appended table belongs to its drawing; only one that was never added is ours to delete.
        if (table->objectId().isNull())
            delete table;
        return AcDbObjectId::kNull;
    }

    // Each call clears the shared messages, which loses nothing here because the append has
    // already succeeded.
    for (int c = 0; c < kColumnCount; ++c)
        table->setColumnWidth(c, tableColumnWidth(c));
    table->recomputeTableBlock();
    // Position and axes are reset first so that the placement matrix alone decides where the table
    // ends up.
    table->setPosition(AcGePoint3d::kOrigin);
    table->setNormal(AcGeVector3d::kZAxis);
    table->setDirection(AcGeVector3d::kXAxis);
    table->transformBy(placement);
    // DeleteSpoolTable falls back to the same layout, so a table filed without a view layout is
    // found again.
    if (layoutId.isNull())
        layoutId = Dorvantix::CAD::CADUtils::getModelSpaceLayoutId();
    m_pSpool->GetTableIdsForUpdate()[layoutId] = tableId;
    table->close();
    if (m_eTarget == Dorvantix::Spool::kModelSpace)
        m_pSpool->SetHasModelSpaceSpoolTable(true);
    return tableId;
}

bool SpoolTable::DeleteSpoolTable()
{
    m_saErrorMsgs.RemoveAll();
    // Nothing to delete counts as success, whereas a missing layout or table entry below answers
    // false.
    if (m_pSpool == nullptr || m_pSpool->GetSpoolItems().isEmpty())
        return true;
    // The stand-in host's active layout is the model layout.
    AcDbObjectId layoutId = Dorvantix::CAD::CADUtils::getModelSpaceLayoutId();
    if (m_pView != nullptr && !m_pView->GetLayoutId().isNull())
        layoutId = m_pView->GetLayoutId();
    if (layoutId.isNull())
        return false;
    std::map<AcDbObjectId, AcDbObjectId>& tables = m_pSpool->GetTableIdsForUpdate();
    const auto entry = tables.find(layoutId);
    if (entry == tables.end() || entry->second.isNull())
        return false;
    AcDbTable* table = nullptr;
    if (acdbOpenObject(table, entry->second, AcDb::kForWrite) != Acad::eOk || table == nullptr)
        return false;
    // The table is closed whatever erase answers, and the entry is dropped only after success, so
    // a failed deletion can be tried again.
    const Acad::ErrorStatus es = table->erase();
    table->close();
    if (es != Acad::eOk)
        return false;
    tables.erase(entry);
    return true;
}

TKVRHLRView* SpoolTable::openHLRViewEntity(AcDb::OpenMode mode) const
{
    // The entity kept by the constructor is returned as it is, open for write, whatever mode is
    // asked for. Pair each call with closeHLRViewEntity.
    if (m_pEntity != nullptr)
        return m_pEntity;
    TKVRHLRView* entity = nullptr;
    if (m_hlrViewId.isNull() || acdbOpenObject(entity, m_hlrViewId, mode) != Acad::eOk)
        return nullptr;
    return entity;
}

void SpoolTable::closeHLRViewEntity(TKVRHLRView* entity) const
{
    // The kept entity belongs to the caller and stays open.
    if (entity != nullptr && entity != m_pEntity)
        entity->close();
}

CString SpoolTable::evaluateEquationText(const TKVREntity* part, const UnitSystem&,
                                         const CString& equation) const
{
    if (part == nullptr || equation.IsEmpty())
        return CString();
    // The unit system argument is not used; the result depends on the part and the equation passed
    // on here.
    return SpoolTemplateText(part, equation);
}

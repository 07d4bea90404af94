// The parts list fitted to the spool's sheets (see SpoolSheetLayout.h). The module places the whole list on
// the sheet below its corner; a shop reads a list that runs past the border as one that goes on to the next
// sheet, so the rows that do not fit leave the table for continuation sheets of the same size, each holding
// as many columns of rows as its width takes, every column headed by the sheet's name and the column names.
#include "SpoolSheet.h"
#include "SpoolSheetLayout.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLayout.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbTable.h"
#include "spool/SpoolDetails.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// The space the parts list keeps from the border and between its columns.
constexpr double kSheetMargin = 5.0;
// The rows that head every table of the list: the spool's name, then the column names.
constexpr int kHeadRows = 2;

using Row = std::vector<CString>;

CString CellText(const AcDbTable& table, int row, int column)
{
    const std::unique_ptr<ACHAR[]> text(table.textString(row, column));
    return CString(text != nullptr ? text.get() : L"");
}

// How many rows, from the first, fit in the height.
int RowsThatFit(const AcDbTable& table, double height)
{
    double used = 0.0;
    int rows = 0;
    while (rows < table.numRows() && used + table.rowHeight(rows) <= height + 1e-9)
        used += table.rowHeight(rows++);
    return rows;
}

Acad::ErrorStatus DoesNotFit(SpoolSheetResult& result)
{
    result.message = L"the parts list does not fit a sheet: not one of its rows finds room";
    return Acad::eNotApplicable;
}

CString ContinuationName(const CString& spoolName, int sheet)
{
    CString name;
    name.Format(L"%s (%d)", spoolName.GetString(), sheet);
    return name;
}

// Erases the tables a continuation sheet holds from an earlier run.
void EraseTables(const AcDbObjectId& blockId)
{
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk)
        return;
    for (const AcDbObjectId& id : block->entityIds())
    {
        AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite);
        if (table.openStatus() == Acad::eOk)
            table->erase();
    }
}

// Removes a sheet: its entities, its block and its layout; false when the drawing has no sheet of the name.
bool RemoveSheet(AcDbDatabase& database, const CString& name)
{
    AcDbObjectPointer<AcDbDictionary> layouts(database.layoutDictionaryId(), AcDb::kForWrite);
    AcDbObjectId layoutId;
    if (layouts.openStatus() != Acad::eOk || layouts->getAt(name, layoutId) != Acad::eOk)
        return false;
    layouts->remove(name);
    layouts.close();
    AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForWrite);
    if (layout.openStatus() != Acad::eOk)
        return true;
    AcDbObjectPointer<AcDbBlockTableRecord> block(layout->getBlockTableRecordId(), AcDb::kForWrite);
    if (block.openStatus() == Acad::eOk)
    {
        for (const AcDbObjectId& id : block->entityIds())
        {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk)
                entity->erase();
        }
        block->erase();
    }
    layout->erase();
    return true;
}

// Removes the continuation sheets of the spool from the numbered one on, as far as they run; the number
// removed.
int RemoveContinuationSheets(AcDbDatabase& database, const CString& spoolName, int from)
{
    int removed = 0;
    for (int sheet = from; RemoveSheet(database, ContinuationName(spoolName, sheet)); ++sheet)
        ++removed;
    return removed;
}

// A table of the rows under the title and the list's column names, its top-left corner at the point: a copy
// of the list's table (its style, widths and heights) cut to size.
AcDbTable* ContinuationTable(const AcDbTable& list, const CString& title, const std::vector<Row>& rows,
                             const AcGePoint3d& topLeft)
{
    auto* table = AcDbTable::cast(list.clone());
    if (table == nullptr)
        return nullptr;
    table->setSize(kHeadRows + static_cast<int>(rows.size()), list.numColumns());
    table->setTextString(0, 0, title);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            table->setTextString(kHeadRows + static_cast<int>(r), static_cast<int>(c), rows[r][c]);
    table->setPosition(topLeft);
    return table;
}
} // namespace

Acad::ErrorStatus FitPartsList(AcDbDatabase& database, SpoolDetails& spool, SpoolSheetResult& result)
{
    const CString spoolName = spool.GetSpoolName();
    result.sheetIds.setLogicalLength(0);
    result.sheetIds.append(result.layoutId);

    // The rows of the list that do not fit above the border of its sheet leave its table.
    std::unique_ptr<AcDbTable> list;
    std::vector<Row> overflow;
    const auto entry = spool.GetTableIdsForUpdate().find(result.layoutId);
    if (entry != spool.GetTableIdsForUpdate().end())
    {
        AcDbObjectPointer<AcDbTable> table(entry->second, AcDb::kForWrite);
        if (table.openStatus() == Acad::eOk)
        {
            const int keep = RowsThatFit(*table, table->position().y - kSheetBorder - kSheetMargin);
            if (keep < table->numRows())
            {
                if (keep <= kHeadRows)
                    return DoesNotFit(result);
                list.reset(AcDbTable::cast(table->clone()));
                for (int r = keep; r < table->numRows(); ++r)
                {
                    Row row;
                    for (int c = 0; c < table->numColumns(); ++c)
                        row.push_back(CellText(*table, r, c));
                    overflow.push_back(row);
                }
                table->setSize(keep, table->numColumns());
            }
        }
    }

    // Continuation sheets: columns of tables from the top-left corner inside the border, side by side as
    // far as the sheet's width takes them.
    int sheet = 2;
    const double top = kSheetHeight - kSheetBorder - kSheetMargin;
    const double bottom = kSheetBorder + kSheetMargin;
    for (std::size_t next = 0; next < overflow.size() && list != nullptr; ++sheet)
    {
        const CString name = ContinuationName(spoolName, sheet);
        AcDbObjectId layoutId;
        AcDbObjectId blockId;
        bool made = false;
        Acad::ErrorStatus es = FindOrMakeLayout(database, name, layoutId, blockId, made);
        if (es == Acad::eOk && made)
            es = AddBorder(blockId);
        if (es != Acad::eOk)
        {
            result.message = L"the drawing takes no sheet named \"" + name + L"\"";
            return es;
        }
        EraseTables(blockId);
        result.sheetIds.append(layoutId);
        double headHeight = 0.0;
        for (int r = 0; r < kHeadRows; ++r)
            headHeight += list->rowHeight(r);
        const double rowHeight = list->rowHeight(kHeadRows);
        const std::size_t perColumn = static_cast<std::size_t>((top - bottom - headHeight) / rowHeight);
        if (perColumn == 0 || list->width() > kSheetWidth - 2.0 * (kSheetBorder + kSheetMargin))
            return DoesNotFit(result);
        for (double x = kSheetBorder + kSheetMargin;
             next < overflow.size() && x + list->width() <= kSheetWidth - kSheetBorder - kSheetMargin + 1e-9;
             x += list->width() + kSheetMargin)
        {
            const std::size_t count = std::min(perColumn, overflow.size() - next);
            const std::vector<Row> rows(overflow.begin() + static_cast<std::ptrdiff_t>(next),
                                        overflow.begin() + static_cast<std::ptrdiff_t>(next + count));
            AcDbTable* table = ContinuationTable(*list, name, rows, AcGePoint3d(x, top, 0.0));
            AcDbObjectId id;
            if (table == nullptr || (es = AppendToBlock(blockId, table, id)) != Acad::eOk)
            {
                delete table;
                result.message = L"the sheet \"" + name + L"\" takes no parts list";
                return es != Acad::eOk ? es : Acad::eNotApplicable;
            }
            table->close();
            next += count;
        }
    }
    RemoveContinuationSheets(database, spoolName, sheet);
    return Acad::eOk;
}

int RemoveSpoolSheets(AcDbDatabase& database, const CString& spoolName)
{
    if (!RemoveSheet(database, spoolName))
        return 0;
    return 1 + RemoveContinuationSheets(database, spoolName, 2);
}

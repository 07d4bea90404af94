// The sheet's layouts and what the product puts on them besides the module's entities: finding or making a
// layout with its paper-space block, appending to a block, the border, and fitting the parts list to the
// sheets (SpoolSheetPartsList.cpp).
#pragma once

#include "app/SpoolSheetService.h"

class AcDbDatabase;
class AcDbEntity;
class SpoolDetails;

// The layout of the name (its block table record), made with its own paper-space block when the drawing has
// none; made tells which.
Acad::ErrorStatus FindOrMakeLayout(AcDbDatabase& database, const CString& name, AcDbObjectId& layoutId,
                                   AcDbObjectId& blockId, bool& made);
// Appends the entity to the block; it stays open for write with the caller.
Acad::ErrorStatus AppendToBlock(const AcDbObjectId& blockId, AcDbEntity* entity, AcDbObjectId& id);
// The sheet's border.
Acad::ErrorStatus AddBorder(const AcDbObjectId& blockId);

// The spool's parts list on its sheet (result.layoutId) keeps the rows that fit above the sheet's border;
// the others go on to sheets of their own named "NAME (2)", "NAME (3)", ..., in columns of tables headed
// by the sheet's name and the column names, so that no row ever leaves a sheet. Sheets that an earlier,
// longer list went on to are removed. result.sheetIds lists the spool's sheets in page order.
Acad::ErrorStatus FitPartsList(AcDbDatabase& database, SpoolDetails& spool, SpoolSheetResult& result);
// Removes the sheets of the spool of that name: its sheet and the sheets its parts list went on to, each
// with its entities, its block and its layout. The number of sheets removed.
int RemoveSpoolSheets(AcDbDatabase& database, const CString& spoolName);

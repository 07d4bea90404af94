// What cadhost's spool command asks of the product's main application, which makes spools and their sheets:
// while it is loaded, the product attaches an object of this interface to the service DVX_SPOOL_SHEETS of the
// service dictionary (rx/AcRxService.h). cadhost opens the drawing, hands the request over, then saves the
// drawing and draws the sheet's layout.
#pragma once

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "rx/AcRxObject.h"

#include <vector>

class AcDbDatabase;

#define DVX_SPOOL_SHEETS L"DVX_SPOOL_SHEETS"

struct SpoolSheetRequest
{
    AcDbDatabase* database = nullptr;
    CString spoolName;
    // The spool's parts, in the order their items are listed; empty: the parts the spool of that name holds.
    AcDbObjectIdArray parts;
    // Parts that belong to another spool leave it for this one; without it such a request is refused.
    bool moveParts = false;
};

struct SpoolSheetResult
{
    // The sheet: a layout of the spool's name.
    AcDbObjectId layoutId;
    // Every sheet of the spool, in page order: the sheet, then the sheets the parts list goes on to.
    AcDbObjectIdArray sheetIds;
    // The hidden-line view entities, one per view of the sheet, in the order of the sheet's views.
    AcDbObjectIdArray viewIds;
    AcDbObjectId tableId;
    // The spool was made by this request (it did not exist before).
    bool created = false;
    // Rows of the parts list (listed items), balloons on the sheet.
    int items = 0;
    int balloons = 0;
    // Why the request failed.
    CString message;
    // It failed because parts belong to other spools (moveParts moves them).
    bool partsInOtherSpools = false;
    // What the user is told besides: parts dropped or moved, spools left empty.
    std::vector<CString> notes;
};

class SpoolSheetMaker : public AcRxObject
{
public:
    // Makes the spool of the request's parts, or brings the spool of that name up to date, with its sheet.
    // eOk, or a failure status with the reason in result.message (the drawing is then not to be saved).
    virtual Acad::ErrorStatus MakeSpoolSheet(const SpoolSheetRequest& request, SpoolSheetResult& result) = 0;
};

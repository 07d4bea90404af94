// The product's spool sheet: what the product's main application does when a user makes a spool of parts and
// asks for its sheet, through the module's own operations. The spool and its items come from the parts; the
// sheet is a layout of the spool's name with a paper-space viewport per view (plan, front, isometric), a
// hidden-line spool view entity per viewport applied with its view definition, the parts' item-number
// balloons and the spool's parts list. Made again for a spool that has its sheet, every view is applied
// again, its balloons made anew and the parts list replaced, so that nothing is stacked.
//
// The product stand-in offers it to cadhost (ProductStandIn.cpp); tests and benchmarks, linked with the
// module, call it directly.
#pragma once

#include "app/SpoolSheetService.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <array>

class AcDbEntity;

struct SpoolSheetView
{
    const wchar_t* name;
    AcGeVector3d direction; // from the parts towards the viewer
    AcGePoint3d center;     // of the viewport on the sheet, in paper units
    double width;
    double height;
};

// The sheet: an A3 landscape page in paper units, its border kSheetBorder in from the page's edges, the views
// in this order, and the parts list's top-left corner.
constexpr double kSheetWidth = 420.0;
constexpr double kSheetHeight = 297.0;
constexpr double kSheetBorder = 10.0;
extern const std::array<SpoolSheetView, 3> kSpoolSheetViews;
extern const AcGePoint3d kPartsListCorner;

// What the product does with an entity the module hands it to append (a balloon, a parts list): appended to
// the named block of the working drawing, "*Model_Space" or "*Paper_Space" (the block of the layout given,
// the drawing's first sheet without one), and left open for write; null when the block takes nothing.
AcDbObjectId AppendToProductSpace(AcDbEntity* entity, const wchar_t* blockName, const AcDbObjectId* layoutId);

// Makes or brings up to date the spool of the request and its sheet (see above). The drawing needs its
// drawing settings; the parts must be parts of the drawing. eOk, or a failure status with the reason in
// result.message.
Acad::ErrorStatus MakeSpoolSheet(const SpoolSheetRequest& request, SpoolSheetResult& result);

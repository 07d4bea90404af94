// NestedMemberDraw: how the nested extrusions of hangers and trusses are drawn against their own symbol
// maps, with the display rules of named members.
#pragma once

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"

class AcDbDatabase;
class AcGiCommonDraw;
class GeomExtrusion;
class SymbolMap;

// Draws one member through its own draw (the view-mode test is the caller's). An unnamed member is drawn at
// once. A named one is drawn under the "HiddenLines" display (traits kept) and its own display record
// (traits applied), only when its own display is on or an interference check draws, and then only during a
// hidden-line run, with the HiddenLines display off, outside plan, or when the product asks for every
// geometry (never without the product).
void DrawNestedMember(const GeomExtrusion& member, AcGiCommonDraw* draw, AcDbDatabase* database, int gsMarker,
                      const AcGeVector3d& viewDir, bool planView, bool hideOrShade, const SymbolMap& map,
                      const AcGeMatrix3d& matrix);

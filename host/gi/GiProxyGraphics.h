// GiProxyGraphics: the graphics kept with a custom object so that the host can still show it when the
// module that defines its class is absent. At save the host regenerates the object's world draw with
// the regeneration type for proxy graphics (kAcGiSaveWorldDrawForProxy) and keeps the display list as
// bytes; a proxy replays those bytes into any world draw.
//
// Byte layout (little endian): the magic "GIPG", a 32-bit format version, a 32-bit item count, then
// each item. Saved graphics are kept packed: the magic "GIPZ", the plain bytes' 32-bit size and one
// compressed frame of them (a part's graphics pack to about a third, and a save writes every kept
// graphics' bytes again); graphics that do not pay for packing stay plain, and both forms read. Reading
// checks every count against the bytes left, and a packed size against its bounds, before allocating:
// damaged or hostile bytes give an error status, never a crash or a huge allocation. Object ids (layers,
// linetypes) are session values and are not kept.
#pragma once

#include "gi/GiDisplayList.h"
#include "rx/AcadErrorStatus.h"
#include "rx/adesk.h"

#include <cstdint>
#include <vector>

class AcDbDatabase;
class AcGiDrawable;
class AcGiWorldDraw;

// Regenerates the drawable's world draw for proxy graphics into bytes (packed when that pays). A drawable
// whose world draw answers false (it draws per viewport) or draws nothing leaves the bytes empty; the answer
// is still eOk. attributes, when given, receives every bit the drawable (and what it drew nested) answered
// from setAttributes.
Acad::ErrorStatus GiSaveProxyGraphics(AcGiDrawable* drawable, std::vector<std::uint8_t>& bytes,
                                      AcDbDatabase* database = nullptr, Adesk::UInt32* attributes = nullptr);

// What the drawable answers from setAttributes now (its overrules taking part), asked as a regeneration
// asks it, without drawing anything.
Adesk::UInt32 GiDrawableAttributes(AcGiDrawable* drawable);

// The bytes of a display list (plain, and packed when that pays), and back from either form.
std::vector<std::uint8_t> GiEncodeDisplayList(const GiDisplayList& list);
std::vector<std::uint8_t> GiPackedDisplayList(const GiDisplayList& list);
Acad::ErrorStatus GiDecodeDisplayList(const std::vector<std::uint8_t>& bytes, GiDisplayList& list);

// Draws saved proxy graphics into a world draw: each item with its traits, under its model transform.
// Primitives only a viewport can draw (eye and device coordinates) are left out. Empty bytes draw
// nothing (eOk); damaged bytes draw nothing and answer eInvalidInput.
Acad::ErrorStatus GiDrawProxyGraphics(const std::vector<std::uint8_t>& bytes, AcGiWorldDraw* worldDraw);

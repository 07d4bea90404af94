// ModelSpaceOrExisting2dView: where a spool's parts-list table and its tags are placed.
#pragma once

namespace Dorvantix::Spool
{
enum ModelSpaceOrExisting2dView : int
{
    // Model space, at the drawing scale, for the spool's model-space view.
    kModelSpace = 0,
    // The sheet of an existing 2D spool view.
    kExisting2dView = 1,
    // Tags for a view just added to a spool drawing.
    kSpoolDrawing = 3,
};
} // namespace Dorvantix::Spool

// The product stand-in's offer of spool sheets to cadhost: the spool sheet (SpoolSheet.h) attached to the
// service DVX_SPOOL_SHEETS while the stand-in is loaded.
#pragma once

// Finds the module's operations in the loaded deliverable (its dlopen handle) and offers the sheets; false
// when the deliverable lacks one of them (no sheet is offered then).
bool OfferSpoolSheets(void* deliverable);
void WithdrawSpoolSheets();

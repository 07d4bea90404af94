// What a command that works as a user of the host needs besides the module: the product stand-in loaded after
// the module (the product's main application, without which parts offer no grips and list no parameters),
// and drawing objects named by their handles as the host's LIST prints them.
#pragma once

#include "db/AcDbObjectId.h"

#include <filesystem>
#include <string>

class AcDbDatabase;
struct CommandContext;

// The product stand-in next to the module (DorvantixProductStandIn.arx in the module's folder).
std::filesystem::path DefaultProductPath(const std::filesystem::path& modulePath);

// The options every such command takes: --product PATH, --no-product.
struct ProductChoice
{
    std::filesystem::path path; // empty: the default next to the module
    bool load = true;
};

// Takes --product PATH and --no-product out of ctx.args into choice; false (reason on ctx.err) for
// --product without a path.
bool TakeProductOptions(CommandContext& ctx, const char* command, ProductChoice& choice);

// Loads the product stand-in when the module is loaded and the product is wanted; false with the reason on
// ctx.err when it cannot be loaded.
bool LoadProduct(CommandContext& ctx, const ProductChoice& choice);

// The id of the object with the hexadecimal handle text; false, with the reason in words, for text that is
// not a handle or a handle no object has.
bool FindObjectByHandle(AcDbDatabase& database, const std::string& handleText, AcDbObjectId& id,
                        std::string& reason);

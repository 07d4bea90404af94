// What a parameter asks of its part and of the working drawing: the part's symbol table, its batch lock,
// the notice that a value changed, and two drawing settings. The part entity and the per-drawing data are not
// part of the module yet; until they are, every parameter answers as one without an owner (no symbols, never
// locked) and the settings' defaults apply.
#include "formula/Parameter.h"

#include "formula/SymbolMap.h"

namespace
{
// The settings' default inch precision (sixteenths).
constexpr int kDefaultPrecision = 4;
} // namespace

const SymbolMap* Parameter::OwnerSymbols() const
{
    return nullptr;
}

bool Parameter::OwnerLockedForBatch() const
{
    return false;
}

void Parameter::OwnerChanged() {}

int Parameter::BomDescriptionPrecision()
{
    return kDefaultPrecision;
}

CString Parameter::DefaultBimID()
{
    return CString();
}

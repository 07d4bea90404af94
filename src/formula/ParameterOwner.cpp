// What a parameter asks of its part and of the working drawing: the part's symbol table, its batch lock,
// the notice that a value changed, and two drawing settings (answered here with the settings' defaults).
#include "formula/Parameter.h"

#include "formula/SymbolMap.h"
#include "part/TKVREntity.h"

namespace
{
// The settings' default inch precision (sixteenths).
constexpr int kDefaultPrecision = 4;
} // namespace

const SymbolMap* Parameter::OwnerSymbols() const
{
    return m_pEntity == nullptr ? nullptr : &m_pEntity->GetParameterValueMap(false);
}

bool Parameter::OwnerLockedForBatch() const
{
    return m_pEntity != nullptr && m_pEntity->IsLockedForBatch();
}

// A changed value reaches the next formula through a refilled symbol table.
void Parameter::OwnerChanged()
{
    if (m_pEntity == nullptr)
        return;
    m_pEntity->assertWriteEnabled();
    m_pEntity->ResetParameterValueMapCache();
}

int Parameter::BomDescriptionPrecision()
{
    return kDefaultPrecision;
}

CString Parameter::DefaultBimID()
{
    return CString();
}

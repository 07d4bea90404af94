// Parts owned by the tests: a part outside any drawing is deleted directly when the test ends.
#pragma once

#include "part/TKVREntity.h"

#include <memory>

struct PartDeleter
{
    void operator()(TKVREntity* part) const { delete part; }
};
using PartPtr = std::unique_ptr<TKVREntity, PartDeleter>;

inline PartPtr NewPart()
{
    return PartPtr(new TKVREntity());
}

// A line weight read from a drawing: anything that is not one of the platform's values (a damaged or hostile
// drawing) reads as by layer, so that no reader stores a value the enumeration cannot hold.
#pragma once

#include "gi/AcDbLineWeight.h"

#include <cstdint>

inline AcDb::LineWeight LineWeightFromFiled(std::int32_t value)
{
    static constexpr std::int32_t kValid[] = {0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40, 50, 53, 60,
                                              70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};
    for (const std::int32_t valid : kValid)
        if (valid == value)
            return static_cast<AcDb::LineWeight>(value);
    return AcDb::kLnWtByLayer;
}

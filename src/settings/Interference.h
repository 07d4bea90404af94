// Interference: an unordered pair of parts kept for the product's interference check.
#pragma once

#include "frame/DwgFilingHelpers.h"

class Interference
{
public:
    static const Adesk::UInt16 m_ui16Version;

    Interference() = default;
    Interference(const Interference&) = default;
    Interference& operator=(const Interference&) = default;
    virtual ~Interference() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // The pairs (a, b) and (b, a) are equal.
    bool operator==(const Interference& other) const;
    bool operator!=(const Interference& other) const { return !(*this == other); }

    AcDbObjectId m_id1;
    AcDbObjectId m_id2;
};

// Filing of symbol maps: each entry's key and value text, the number being derived from the text on reading.
#include "frame/DwgFilingHelpers.h"

#include "formula/SymbolMap.h"

#include <cwchar>

// Walks a symbol map to write its pairs and rebuilds each symbol on reading, with both directions
// answering the filer's status at the end.
Acad::ErrorStatus WriteDwgStringMap(AcDbDwgFiler* filer, const SymbolMap& map)
{
    WriteDwgInt32(filer, CastToInt(map.GetCount()));
    POSITION position = map.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        Symbol symbol;
        map.GetNextAssoc(position, key, symbol);
        WriteDwgString(filer, key);
        WriteDwgString(filer, symbol.ValueString());
    }
    return filer->filerStatus();
}

Acad::ErrorStatus ReadDwgStringMap(AcDbDwgFiler* filer, SymbolMap& map)
{
    Adesk::Int32 count = 0;
    if (ReadDwgInt32(filer, count) != Acad::eOk)
        return filer->filerStatus();
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        CString key;
        CString value;
        ReadDwgString(filer, key);
        // Leaving before SetAt keeps a half-read pair out of the map; entries stored in earlier
        // rounds stay.
        if (ReadDwgString(filer, value) != Acad::eOk)
            break;
        // wcstod takes the leading number, so "12.5 mm" gives 12.5 and "abc" gives 0.
        map.SetAt(key, Symbol(value, std::wcstod(value, nullptr)));
    }
    return filer->filerStatus();
}

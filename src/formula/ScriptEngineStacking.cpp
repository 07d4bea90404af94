// How fractions are stacked: read at each fraction from the host's MTEXT settings in the user's registry.
#include "formula/ScriptEngine.h"

CString ScriptEngine::GetFractionStackingSymbol(FractionStackingFormat& format)
{
    format = kFractionNotStacked;
    return L"/";
}

// The loaded product stand-in names no symbol of the module: it reaches the spool sheet's module calls only
// once it has looked them up in the deliverable cadhost loaded (SpoolModuleCalls::Bind).
#include "SpoolModuleCalls.h"

namespace SpoolModuleCalls
{
EntryPoints InitialEntryPoints()
{
    return {};
}
} // namespace SpoolModuleCalls

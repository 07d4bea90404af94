// The product stand-in's offer of spool sheets to cadhost (see ProductSpoolService.h).
#include "ProductSpoolService.h"

#include "SpoolModuleCalls.h"
#include "SpoolSheet.h"

#include "rx/AcRxService.h"

namespace
{
// Publishes the spool sheet maker as an AcRx service. Offering binds the module's calls before the
// maker is attached, and withdrawing unregisters the service before those calls are unbound.
class ProductSpoolSheets : public SpoolSheetMaker
{
public:
    Acad::ErrorStatus MakeSpoolSheet(const SpoolSheetRequest& request, SpoolSheetResult& result) override
    {
        // The leading :: picks the free function; without it the call would find this method again
        // and recurse.
        return ::MakeSpoolSheet(request, result);
    }
};

ProductSpoolSheets g_spoolSheets;
} // namespace

bool OfferSpoolSheets(void* deliverable)
{
    if (!SpoolModuleCalls::Bind(deliverable))
        return false;
    auto* service = AcRxService::cast(acrxRegisterService(DVX_SPOOL_SHEETS));
    if (service != nullptr)
        service->setObject(&g_spoolSheets);
    return service != nullptr;
}

void WithdrawSpoolSheets()
{
    acrxUnregisterService(DVX_SPOOL_SHEETS);
    SpoolModuleCalls::Bind(nullptr);
}

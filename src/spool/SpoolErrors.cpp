// Messages of the spool error statuses.
#include "spool/SpoolErrors.h"

namespace Dorvantix::Spool
{
// Maps a status to fixed English text. The switch has no default, so a value outside the
// enumeration drops to the empty text at the end; a status newly added to the enumeration needs
// its own case here, or its message comes out empty.
CString SpoolErrors::getErrorMessage(ErrorStatus status)
{
    switch (status)
    {
    case kSuccess:
        return L"Success";
    case kOperationFailed:
        return L"Operation failed.";
    case kNoSpools:
        return L"No Spools exist.";
    case kNoSpoolViews:
        return L"No Spool Views exist.";
    case kSpoolNotFound:
        return L"Spool not found.";
    case kMissingSpoolName:
        return L"Missing spool name.";
    case kMissingSpoolDetails:
        return L"Missing Spool details.";
    case kNoCandidateEntityIds:
        return L"No candidate entity ids exist.";
    case kNoCandidateEntitiesWithinBounds:
        return L"No candidate entities found within the given bounds.";
    }
    return CString();
}
} // namespace Dorvantix::Spool

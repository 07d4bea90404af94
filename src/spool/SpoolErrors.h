// SpoolErrors: the error enumeration answered by the spool operations, with its English messages.
#pragma once

#include "mfc/Afx.h"

namespace Dorvantix::Spool
{
class SpoolErrors
{
public:
    enum ErrorStatus : int
    {
        kSuccess = 0,
        kOperationFailed = 1,
        kNoSpools = 2,
        kNoSpoolViews = 3,
        kSpoolNotFound = 4,
        kMissingSpoolName = 5,
        kMissingSpoolDetails = 6,
        kNoCandidateEntityIds = 7,
        kNoCandidateEntitiesWithinBounds = 8,
    };

    // The message of a status; the empty text for any other value.
    static CString getErrorMessage(ErrorStatus status);

private:
    SpoolErrors() = default;
};
} // namespace Dorvantix::Spool

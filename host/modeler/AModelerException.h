// AModeler::Exception: what the modeler throws when an operation cannot be carried out (a boolean of bodies
// that do not bound a volume, a degenerate primitive). Callers of the modeler catch it; nothing else throws.
#pragma once

#include <exception>

namespace AModeler
{
enum ErrorCode
{
    kErrorNone = 0,
    kErrorInvalidInput = 1,
    kErrorNotClosed = 2,
    kErrorBooleanFailed = 3,
    kErrorFile = 4,
};

class Exception : public std::exception
{
public:
    Exception(ErrorCode code, const char* what) : m_code(code), m_what(what) {}
    ErrorCode code() const { return m_code; }
    const char* what() const noexcept override { return m_what; }

private:
    ErrorCode m_code;
    const char* m_what; // a literal
};
} // namespace AModeler

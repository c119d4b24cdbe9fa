// How the finder entries report what they catch: a warning with code 34 and a result code, never an exception.
#pragma once

#include <new>
#include <string>

// The warning texts of one entry, by kind of failure, and the source file they name.
struct DF_FAILURE_TEXTS
{
    const char* storeError;
    const char* internalError;
    const char* otherError;
    const char* sourceFile;
};

// Runs body; a store error becomes a warning and 7, the formatter's own error or any other a warning and 38.
// Returns 0 when body ran through.
template <class Body>
int RunAndWarn(const DF_FAILURE_TEXTS& texts, int line, Body&& body);

// Raises the formatter's out-of-memory error (39) for an entry: "<entry> : There is not enough memory!".
[[noreturn]] void RaiseOutOfMemory(const char* entry, const char* sourceFile, int line);

// Posts the warning of a handler that failed inside a search.
void WarnHandlerFailed(const char* sourceFile, int line);

// Posts a warning with code 34 that names what was skipped.
void WarnSkipped(const std::string& message, const char* sourceFile, int line);

namespace dftokens_detail
{
// Tells the kind of the exception being handled, posts its warning and gives its result.
int ReportCurrent(const DF_FAILURE_TEXTS& texts, int line);
} // namespace dftokens_detail

template <class Body>
int RunAndWarn(const DF_FAILURE_TEXTS& texts, int line, Body&& body)
{
    try
    {
        body();
        return 0;
    }
    catch (...)
    {
        return dftokens_detail::ReportCurrent(texts, line);
    }
}

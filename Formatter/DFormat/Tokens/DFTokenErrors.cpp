/*
 * Posts the finders' warnings and turns a caught exception into a result code. RunAndWarn calls
 * ReportCurrent from its catch block, so the sorting by exception type stands here once.
 */
#include "Formatter/DFormat/Tokens/DFTokenErrors.h"

#include "Formatter/DFormat/Tokens/DFWordsFinder.h"
#include "Vima/Core/DFError.h"
#include "Zelto/ZeltoTypes.h"

namespace
{

// The code of the finders' own warnings.
constexpr int WarningCode = 34;
// The formatter's error for a data structure that could not be allocated.
constexpr int OutOfMemoryCode = 39;

} // namespace

void RaiseOutOfMemory(const char* entry, const char* sourceFile, int line)
{
    // The entry "FindTokens" gives "FindTokens : There is not enough memory!".
    const std::string message = std::string(entry) + " : There is not enough memory!";
    DFRaiseError(OutOfMemoryCode, message.c_str(), sourceFile, line);
}

void WarnHandlerFailed(const char* sourceFile, int line)
{
    DFWarning(WarningCode, "Error in matching[i].action  !!!", sourceFile, line);
}

void WarnSkipped(const std::string& message, const char* sourceFile, int line)
{
    DFWarning(WarningCode, message.c_str(), sourceFile, line);
}

int dftokens_detail::ReportCurrent(const DF_FAILURE_TEXTS& texts, int line)
{
    try
    {
        // Rethrows the exception being handled so that the clauses below can sort it. This needs
        // an active handler: without one, a bare throw ends the program.
        throw;
    }
    catch (const _ZE_ERROR&)
    {
        DFWarning(WarningCode, texts.storeError, texts.sourceFile, line);
        return DF_RESULT_STORE_ERROR;
    }
    catch (const CDFError&)
    {
        DFWarning(WarningCode, texts.internalError, texts.sourceFile, line);
        return DF_RESULT_INTERNAL_ERROR;
    }
    catch (...)
    {
        // Anything else, such as std::bad_alloc, shares the internal error's result; only the text
        // differs.
        DFWarning(WarningCode, texts.otherError, texts.sourceFile, line);
        return DF_RESULT_INTERNAL_ERROR;
    }
}

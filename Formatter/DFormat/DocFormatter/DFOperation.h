// What the document formatter's sources add to the operation frame: the plain store-call check of its readers and
// the code a stop travels as.
#pragma once

#include "Vima/Core/DFOperation.h"
#include "Zelto/Zelto.h"

// A store call whose failure posts the call's text alone (the readers' opens and closes).
inline void DFCheckPlain(_ZE_ERROR& lastError, _ZE_ERROR result, const char* call, const char* file, int line)
{
    lastError = result;
    if (result == ZE_OK)
        return;
    L_NewError(DF_LOG_MODULE, file, line, call, result, L_NULL_ID, DF_LOG_INDENT);
    throw result;
}
#define DF_MUST_PLAIN(lastError, expr) DFCheckPlain((lastError), (expr), #expr, __FILE__, __LINE__)

// The stop that the progress callback asks for travels as this store code.
inline constexpr _ZE_ERROR DF_STOP_REQUESTED = static_cast<_ZE_ERROR>(1);

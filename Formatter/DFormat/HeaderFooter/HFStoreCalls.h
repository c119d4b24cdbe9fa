// What the building of document headers and footers adds to the operation frame: the check of the creating store
// calls that post their call text alone (the area splitting), beside the editing code's guard of held opens.
#pragma once

#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/Editing/EditStep.h"
#include "Zelto/Zelto.h"

#include <optional>

// An add or insert call gives the new object's id; the null id fails as ZE_BAD_PLACE with the call's text alone.
inline _ZS_OBJID HFCheckPlainAdded(_ZE_ERROR& lastError, _ZS_OBJID id, const char* call, const char* file, int line)
{
    DFCheckPlain(lastError, IsNullId(id) ? ZE_BAD_PLACE : ZE_OK, call, file, line);
    return id;
}
#define HF_MUST_PLAIN_ADD(lastError, expr) HFCheckPlainAdded((lastError), (expr), #expr, __FILE__, __LINE__)

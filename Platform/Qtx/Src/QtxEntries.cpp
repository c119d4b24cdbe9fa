// The character module's entries, named as the loader asks for them.
#include "Torbell/TorbellQtx.h"

#include <unicode/uchar.h>

#include <type_traits>

#define QTX_EXPORT extern "C" __attribute__((visibility("default")))

QTX_EXPORT int QtxIsPunct(uint32_t code)
{
    if (code > UCHAR_MAX_VALUE)
        return 0;
    return (U_GET_GC_MASK(static_cast<UChar32>(code)) & U_GC_P_MASK) != 0 ? 1 : 0;
}

QTX_EXPORT uint32_t U2I(uint32_t code)
{
    return code;
}

// The entry types the loader casts to must match these definitions.
static_assert(std::is_same_v<decltype(&QtxIsPunct), QtxIsPunctEntry>);
static_assert(std::is_same_v<decltype(&U2I), U2IEntry>);

// The character module "QTX.DLL": its entries, and a loader that finds them once through RecGetAddr.
// The module answers for Unicode codes; it keeps no state, so its entries are safe from any thread.
#pragma once

#include "Torbell/TorbellApi.h"

#include <cstdint>

// Nonzero when the Unicode code is punctuation (general categories Pc, Pd, Ps, Pe, Pi, Pf and Po).
using QtxIsPunctEntry = int (*)(uint32_t code);
// The Unicode code of a letter code of the store; the store keeps Unicode already, so this is the identity.
using U2IEntry = uint32_t (*)(uint32_t code);

inline constexpr const char* QTX_MODULE_NAME = "QTX.DLL";
inline constexpr const char* QTX_IS_PUNCT_ENTRY = "QtxIsPunct";
inline constexpr const char* QTX_U2I_ENTRY = "U2I";

namespace torbell
{

// Both entries of the character module, looked up on the first call and kept for the life of the process.
// Either is null when the module or the entry is missing (LastFailure says why); later calls do not retry.
struct QtxEntries
{
    QtxIsPunctEntry isPunct = nullptr;
    U2IEntry u2i = nullptr;
};
TORBELL_API const QtxEntries& Qtx();

} // namespace torbell

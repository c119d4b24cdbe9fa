// Resizable memory blocks for callers that keep C-style buffers. Safe from any thread.
#pragma once

#include "Torbell/TorbellApi.h"

#include <cstddef>

namespace torbell
{
// Grows or shrinks the block (null makes a new one) to bytes bytes, keeping its contents. On failure the old
// block is left as it was and null is returned; a size of 0 frees the block and returns null.
TORBELL_API void* ReallocMemory(void* block, size_t bytes);
// Frees a block of ReallocMemory; null is ignored.
TORBELL_API void FreeMemory(void* block);
} // namespace torbell

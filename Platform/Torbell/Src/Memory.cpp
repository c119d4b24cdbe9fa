#include "Torbell/TorbellMemory.h"

#include "Failure.h"

#include <cstdint>
#include <cstdlib>

namespace torbell
{

void* ReallocMemory(void* block, size_t bytes)
{
    if (bytes == 0)
    {
        std::free(block);
        return nullptr;
    }
    // No object may be larger than the largest pointer difference; asking the allocator for one is refused here.
    void* grown = bytes <= static_cast<size_t>(PTRDIFF_MAX) ? std::realloc(block, bytes) : nullptr;
    if (grown == nullptr)
        Fail(TORBELL_NO_MEMORY, "ReallocMemory", std::to_string(bytes) + " bytes are not available");
    return grown;
}

void FreeMemory(void* block)
{
    std::free(block);
}

} // namespace torbell

// Leaves the processor's caches cold between a benchmark's rounds. A small document whose making, or whose last
// round, left it in the caches would otherwise be measured from them while a large one, long past their size, is
// measured from memory, and two sizes of one benchmark would not start alike.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace bench
{

// Writes every cache line of a buffer some times larger than the processor's last cache.
inline void EvictCaches()
{
    constexpr size_t EVICTION_BYTES = size_t{96} << 20;
    constexpr size_t CACHE_LINE_BYTES = 64;
    static std::vector<unsigned char> buffer(EVICTION_BYTES);
    for (size_t at = 0; at < buffer.size(); at += CACHE_LINE_BYTES)
        ++buffer[at];
    benchmark::ClobberMemory();
}

} // namespace bench

// The order and equality of store object ids: the key order of every map keyed by an id.
#pragma once

#include "Zelto/ZeltoTypes.h"

#include <cstddef>
#include <cstdint>

// Section, then page, then local id, each unsigned; the first difference decides. Inline, since every map keyed
// by an id compares with it.
inline bool ObjIdLess(_ZS_OBJID a, _ZS_OBJID b)
{
    if (a.section != b.section)
        return a.section < b.section;
    if (a.page != b.page)
        return a.page < b.page;
    return a.localId < b.localId;
}
// 1 when all three parts are equal, else 0.
inline int ObjIdEqual(_ZS_OBJID a, _ZS_OBJID b)
{
    return a == b ? 1 : 0;
}
// 1 when any part differs, else 0.
inline int ObjIdNotEqual(_ZS_OBJID a, _ZS_OBJID b)
{
    return a == b ? 0 : 1;
}

// Comparator for ordered containers keyed by an id.
struct ObjIdOrder
{
    bool operator()(const _ZS_OBJID& a, const _ZS_OBJID& b) const { return ObjIdLess(a, b); }
};

// Hash for the id maps that are only searched, never walked for output.
struct ObjIdHash
{
    size_t operator()(const _ZS_OBJID& id) const
    {
        const uint64_t packed = (uint64_t{id.section} << 48) | (uint64_t{id.page} << 32) | id.localId;
        // One round of a 64-bit mixer: local ids are dense, so spread them over the buckets.
        uint64_t h = packed * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
        return static_cast<size_t>(h);
    }
};

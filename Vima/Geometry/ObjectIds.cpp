#include "Vima/Geometry/ObjectIds.h"

bool ObjIdLess(_ZS_OBJID a, _ZS_OBJID b)
{
    if (a.section != b.section)
        return a.section < b.section;
    if (a.page != b.page)
        return a.page < b.page;
    return a.localId < b.localId;
}

int ObjIdEqual(_ZS_OBJID a, _ZS_OBJID b)
{
    return a.section == b.section && a.page == b.page && a.localId == b.localId ? 1 : 0;
}

int ObjIdNotEqual(_ZS_OBJID a, _ZS_OBJID b)
{
    return ObjIdEqual(a, b) ? 0 : 1;
}

size_t ObjIdHash::operator()(const _ZS_OBJID& id) const
{
    const uint64_t packed = (uint64_t{id.section} << 48) | (uint64_t{id.page} << 32) | id.localId;
    // One round of a 64-bit mixer: local ids are dense, so spread them over the buckets.
    uint64_t h = packed * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
    return static_cast<size_t>(h);
}

// Store ids as keys of the converter's sets and maps.
#pragma once

#include "Zelto/Zelto.h"

namespace trazeq
{
// Ids in a set or map, ordered part by part, so that what is walked in id order comes out the same every run.
struct IdLess
{
    bool operator()(const _ZS_OBJID& a, const _ZS_OBJID& b) const
    {
        if (a.section != b.section)
            return a.section < b.section;
        if (a.page != b.page)
            return a.page < b.page;
        return a.localId < b.localId;
    }
};
} // namespace trazeq

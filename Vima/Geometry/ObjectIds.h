// The order and equality of store object ids: the key order of every map keyed by an id.
#pragma once

#include "Zelto/ZeltoTypes.h"

#include <cstddef>

// Section, then page, then local id, each unsigned; the first difference decides.
bool ObjIdLess(_ZS_OBJID a, _ZS_OBJID b);
// 1 when all three parts are equal, else 0.
int ObjIdEqual(_ZS_OBJID a, _ZS_OBJID b);
// 1 when any part differs, else 0.
int ObjIdNotEqual(_ZS_OBJID a, _ZS_OBJID b);

// Comparator for ordered containers keyed by an id.
struct ObjIdOrder
{
    bool operator()(const _ZS_OBJID& a, const _ZS_OBJID& b) const { return ObjIdLess(a, b); }
};

// Hash for the id maps that are only searched, never walked for output.
struct ObjIdHash
{
    size_t operator()(const _ZS_OBJID& id) const;
};

// Value helpers on the store's rectangles and letter ranges. None of them allocates, logs or throws.
//
// Three rectangles mean "empty" in different places and are kept apart on purpose: (-1, -1, -1, -1) is an unset
// shape, (0, 0, 0, 0) the start of an accumulating union, (0x7FFFFFFF, 0x7FFFFFFF, 0, 0) the start of a bounding
// rectangle taken over a set of rectangles.
#pragma once

#include "Zelto/ZeltoTypes.h"

#include <cstdint>

// The bounding rectangle of an unset shape.
inline constexpr _ZS_RECT UNSET_RECT{-1, -1, -1, -1};
// The start of a minimum/maximum accumulation over rectangles.
inline constexpr _ZS_RECT ACCUMULATION_START_RECT{INT32_MAX, INT32_MAX, 0, 0};

inline _ZS_RECT MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return _ZS_RECT{left, top, right, bottom};
}

void RectClear(_ZS_RECT& rect);
bool RectEqual(const _ZS_RECT& a, const _ZS_RECT& b);
// The intersection into out (which may be either input); true when it has positive area, else out is all zero.
bool RectIntersect(const _ZS_RECT& rect, const _ZS_RECT& other, _ZS_RECT& out);
// Grows rect to cover other; an all-zero rect is the empty start and becomes a copy of other.
void RectUnion(_ZS_RECT& rect, const _ZS_RECT& other);
// Horizontal extents overlap; rectangles that only touch count as overlapping.
bool RectsOverlapHorizontally(const _ZS_RECT& a, const _ZS_RECT& b);
// Horizontal extents overlap with positive width: max(left) < min(right).
bool RectsOverlapHorizontallyStrict(const _ZS_RECT& a, const _ZS_RECT& b);
// Top, then left, then bottom, then right, signed: the topmost rectangle first.
bool RectLess(const _ZS_RECT& a, const _ZS_RECT& b);

struct RectOrder
{
    bool operator()(const _ZS_RECT& a, const _ZS_RECT& b) const { return RectLess(a, b); }
};

// Width times height in 64 bits, so that large pages cannot overflow.
int64_t RectArea64(const _ZS_RECT& rect);
// A 64-bit area brought into an int: negative gives 0, too large gives INT32_MAX.
int32_t SaturatedArea(int64_t area);

inline void RangeSet(_ZS_RANGE& range, int32_t low, int32_t high)
{
    range.low = low;
    range.high = high;
}

// 1 when a ends at or before b starts (a.high <= b.low), else 0; test both orders to see two ranges apart.
int IsRangeBefore(const _ZS_RANGE& a, const _ZS_RANGE& b);

// Orders ranges so that overlapping ones are the same key.
struct RangeBeforeOrder
{
    bool operator()(const _ZS_RANGE& a, const _ZS_RANGE& b) const { return IsRangeBefore(a, b) != 0; }
};

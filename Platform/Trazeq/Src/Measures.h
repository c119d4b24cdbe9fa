// Measures of boxes and lines that the converter's rules share: one home for each, so that every rule reads the
// page alike.
#pragma once

#include "Tolerances.h"

#include "Zelto/Zelto.h"

#include <algorithm>
#include <cstdint>

namespace trazeq
{

// A box with room in it: the store gives an empty one to what has no place on the page.
inline bool HasBox(const _ZS_RECT& box)
{
    return box.right > box.left && box.bottom > box.top;
}

// A box that reaches down the page: one that stands on the page, or of no width, as a paragraph of the page's text
// can be.
inline bool HasDepth(const _ZS_RECT& box)
{
    return box.bottom > box.top;
}

// Two boxes stand side by side, on one band or one line of the page, where neither reaches across the other and
// they overlap down the page over more than half the height of the shorter.
inline bool SideBySide(const _ZS_RECT& a, const _ZS_RECT& b)
{
    const int32_t overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    const bool apart = a.right <= b.left || b.right <= a.left;
    return apart && overlap * SIDE_BY_SIDE_PARTS > std::min(a.bottom - a.top, b.bottom - b.top);
}

// Two boxes overlap where each reaches into the other, across the page and down it.
inline bool Overlap(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

// Text set from the left (left-aligned or justified, or as its flow sets it) begins at its left indent, so that
// moving its right indent moves none of it.
inline bool SetFromLeft(int32_t alignment)
{
    return alignment == L_ALIGN_NOSET || alignment == L_ALIGN_LEFT || alignment == L_ALIGN_JUSTIFIED;
}

} // namespace trazeq

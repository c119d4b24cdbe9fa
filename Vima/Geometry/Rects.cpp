/*
 * Works on rectangles and ranges by plain edge arithmetic, keeping no state between calls.
 * RectIntersect and the strict overlap test demand positive extent, so edges that only touch fail
 * them, while RectsOverlapHorizontally accepts touching edges.
 */
#include "Vima/Geometry/Rects.h"

#include <algorithm>

void RectClear(_ZS_RECT& rect)
{
    rect = _ZS_RECT{0, 0, 0, 0};
}

bool RectEqual(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool RectIntersect(const _ZS_RECT& rect, const _ZS_RECT& other, _ZS_RECT& out)
{
    // Built in a local first, because out may be one of the inputs and must not change while they
    // are still being read.
    const _ZS_RECT result{std::max(rect.left, other.left), std::max(rect.top, other.top),
                          std::min(rect.right, other.right), std::min(rect.bottom, other.bottom)};
    if (result.top < result.bottom && result.left < result.right)
    {
        out = result;
        return true;
    }
    RectClear(out);
    return false;
}

void RectUnion(_ZS_RECT& rect, const _ZS_RECT& other)
{
    if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0)
    {
        rect = other;
        return;
    }
    rect.top = std::min(rect.top, other.top);
    rect.left = std::min(rect.left, other.left);
    rect.bottom = std::max(rect.bottom, other.bottom);
    rect.right = std::max(rect.right, other.right);
}

bool RectsOverlapHorizontally(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max(a.left, b.left) <= std::min(a.right, b.right);
}

bool RectsOverlapHorizontallyStrict(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right);
}

bool RectLess(const _ZS_RECT& a, const _ZS_RECT& b)
{
    if (a.top != b.top)
        return a.top < b.top;
    if (a.left != b.left)
        return a.left < b.left;
    if (a.bottom != b.bottom)
        return a.bottom < b.bottom;
    return a.right < b.right;
}

int64_t RectArea64(const _ZS_RECT& rect)
{
    // Widening comes before the subtraction: bottom INT32_MAX and top -1 differ by 2147483648, one
    // more than 32 bits can hold.
    return (int64_t{rect.bottom} - rect.top) * (int64_t{rect.right} - rect.left);
}

int32_t SaturatedArea(int64_t area)
{
    return static_cast<int32_t>(std::clamp<int64_t>(area, 0, INT32_MAX));
}

int IsRangeBefore(const _ZS_RANGE& a, const _ZS_RANGE& b)
{
    // Ranges (0, 5) and (5, 9) give 1; (0, 6) and (5, 9) give 0 in both orders.
    return a.high <= b.low ? 1 : 0;
}

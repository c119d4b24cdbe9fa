// Small geometric tests that the sub-passes of the layout pass share.
#pragma once

#include "Formatter/ReadOrder/RodLayoutRecords.h"

#include <algorithm>
#include <cstdint>

// A horizontal rule line this much longer than a record's width ends its column.
inline constexpr double LONG_RULE_LINE_SHARE = 1.1;

inline int64_t RectWidth(const _ZS_RECT& r)
{
    return int64_t{r.right} - r.left;
}

inline int64_t RectHeight(const _ZS_RECT& r)
{
    return int64_t{r.bottom} - r.top;
}

inline bool IsZeroRect(const _ZS_RECT& r)
{
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// The two rectangles share more than a line vertically and some width horizontally.
inline bool RecordsOverlap(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(int64_t{a.bottom} - 1, int64_t{b.bottom} - 1);
}

// Width times height when both are positive, else 0.
inline int64_t PositiveArea(const _ZS_RECT& r)
{
    const int64_t width = RectWidth(r);
    const int64_t height = RectHeight(r);
    return width > 0 && height > 0 ? width * height : 0;
}

// A horizontal rule line longer than the share of the width.
bool IsLongRuleLine(const VimaPtr& node, int64_t width);
// An area made from a graphic zone.
bool IsGraphicArea(const VimaPtr& node);

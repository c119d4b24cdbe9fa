// Coverage, cutting and joining of shapes, and saving a node under its parent.
#include "Formatter/RTPageFormatter/RTShapes.h"

#include "Vima/Logical/VimaLPara.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

namespace
{

// A shape counts as covering a rectangle when the covered share is this close to 1.
constexpr double FULL_COVERAGE_TOLERANCE = 0.000001;

enum class Axis
{
    Horizontal, // a segment at height `line` from `low` to `high` along x
    Vertical,   // a segment at x `line` from `low` to `high` along y
};

struct Extent
{
    int32_t low;
    int32_t high;
    int32_t crossLow; // the rectangle's extent across the segment
    int32_t crossHigh;
};

Extent ExtentOf(const _ZS_RECT& r, Axis axis)
{
    return axis == Axis::Horizontal ? Extent{r.left, r.right, r.top, r.bottom}
                                    : Extent{r.top, r.bottom, r.left, r.right};
}

// The length of the segment from low to high on line that the shape covers: the first rectangle across the line
// that covers part of it, and the uncovered pieces on both sides measured the same way.
double CoveredLength(const VimaShape& shape, int32_t low, int32_t high, int32_t line, Axis axis)
{
    if (high <= low)
        return 0.0;
    for (const _ZS_RECT& rect : shape.Rects())
    {
        const Extent e = ExtentOf(rect, axis);
        if (e.crossLow > line || e.crossHigh < line)
            continue;
        const int32_t from = std::max(low, e.low);
        const int32_t to = std::min(high, e.high);
        if (from >= to)
            continue;
        return double(to - from) + CoveredLength(shape, to, high, line, axis) +
               CoveredLength(shape, low, from, line, axis);
    }
    return 0.0;
}

double SegmentFraction(const VimaShape& shape, int32_t low, int32_t high, int32_t line, Axis axis)
{
    if (low == high)
    {
        for (const _ZS_RECT& rect : shape.Rects())
        {
            const Extent e = ExtentOf(rect, axis);
            if (e.crossLow <= line && e.crossHigh >= line && e.low <= low && low <= e.high)
                return 1.0;
        }
        return 0.0;
    }
    const int32_t from = std::min(low, high);
    const int32_t to = std::max(low, high);
    return CoveredLength(shape, from, to, line, axis) / double(to - from);
}

double AreaFraction(const VimaShape& shape, const _ZS_RECT& rect)
{
    const auto area = double(RectArea64(rect));
    if (area <= 0.0)
        return 0.0;
    double covered = 0.0;
    for (const _ZS_RECT& q : shape.Rects())
        if (_ZS_RECT overlap{}; RectIntersect(q, rect, overlap))
            covered += double(RectArea64(overlap));
    return covered / area;
}

bool MeetsWithArea(const _ZS_RECT& q, const _ZS_RECT& r)
{
    return std::max(q.top, r.top) < std::min(q.bottom, r.bottom) &&
           std::max(q.left, r.left) < std::min(q.right, r.right);
}

} // namespace

bool CoversRect(const VimaShape& shape, const _ZS_RECT& rect, float& fraction)
{
    double share = 0.0;
    if (rect.top == rect.bottom)
        share = SegmentFraction(shape, rect.left, rect.right, rect.top, Axis::Horizontal);
    else if (rect.left == rect.right)
        share = SegmentFraction(shape, rect.top, rect.bottom, rect.left, Axis::Vertical);
    else
        share = AreaFraction(shape, rect);
    fraction = static_cast<float>(share);
    return std::fabs(double(fraction) - 1.0) < FULL_COVERAGE_TOLERANCE;
}

bool SubtractShape(VimaShape& shape, const VimaShape& other, bool keepConnected)
{
    if (keepConnected)
    {
        const VimaShape before = shape;
        for (const _ZS_RECT& r : other.Rects())
            if (!shape.SubRect(r, true))
            {
                shape = before;
                return false;
            }
        return true;
    }
    bool allStacks = true;
    for (const _ZS_RECT& r : other.Rects())
        allStacks = shape.SubRect(r, false) && allStacks;
    return allStacks;
}

bool IntersectRect(VimaShape& shape, const _ZS_RECT& r, bool testOnly)
{
    const _ZS_RECT b = shape.GetBoundingRect();
    if (testOnly)
    {
        if (b.bottom < r.top || b.top > r.bottom || b.left > r.right || b.right < r.left || shape.Count() == 0)
            return false;
        return std::any_of(shape.Rects().begin(), shape.Rects().end(),
                           [&](const _ZS_RECT& q) { return MeetsWithArea(q, r); });
    }
    CRectRegion region;
    bool met = false;
    for (const _ZS_RECT& q : shape.Rects())
        if (_ZS_RECT piece{}; MeetsWithArea(q, r) && RectIntersect(q, r, piece))
        {
            // The pieces of disjoint rectangles inside one rectangle are disjoint.
            region.AddRect(piece, false, true);
            met = true;
        }
    if (met)
        region.GetShape(shape);
    return met;
}

bool IsAreaContent(tagVN type)
{
    return type == VN_LPARA || type == VN_LTABLE || type == VN_LPICTURE;
}

void SaveUnderParent(const VimaPtr& node)
{
    if (node && node->m_Parent)
        node->Save(node->m_Parent->m_ownID, node->m_Parent->GetType());
}

void SaveFormattedArea(const VimaPtr& area)
{
    SaveUnderParent(area);
    if (!area)
        return;
    std::list<VimaPtr> paras;
    area->CollectOfType(VN_LPARA, paras);
    for (const VimaPtr& para : paras)
        if (const VimaTypedPtr<VimaLPara> stored(para); stored)
            stored->ReadBackTextRuns();
}

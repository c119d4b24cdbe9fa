// A working set of rectangles with a bounding rectangle, used to cut, join and normalise shapes.
//
// Three ways of adding a rectangle:
// - direct insertion: the caller knows the rectangle overlaps nothing; the region only keeps it in order;
// - union insertion: where the new rectangle overlaps or touches a stored one within a horizontal band, that band
//   becomes one rectangle spanning both; elsewhere rectangles stay apart, split at the new one's top and bottom;
// - stack insertion: the region is kept a connected vertical stack, one rectangle per band, each starting at the
//   previous one's bottom and overlapping it horizontally, gaps closed.
// Rectangles are kept in RectLess order, unique; none without area is ever stored. A region is a value used by one
// thread.
#pragma once

#include "Vima/Geometry/Rects.h"

#include <cstddef>
#include <optional>
#include <set>

class VimaShape;

class CRectRegion
{
public:
    using RectSet = std::set<_ZS_RECT, RectOrder>;

    CRectRegion();

    // Empties the region: bounding rectangle (INT32_MAX, INT32_MAX, 0, 0), all flags set.
    void Clear();
    // Adds a rectangle: stack insertion when stack is set, else direct insertion when direct is set, else union.
    void AddRect(_ZS_RECT rect, bool stack, bool direct);
    // Turns the region into a connected vertical stack; a region that already is one is left as it is.
    void Normalize();
    // The rectangles in order form a vertical stack; the answer is kept until an insertion may change it.
    bool IsVerticalStack();

    // The region as a shape: its rectangles in order and its bounding rectangle; an empty region gives (0,0,0,0).
    void GetShape(VimaShape& out) const;
    // Clears the region and inserts every rectangle of the shape directly, in array order.
    void SetShape(const VimaShape& shape);

    const RectSet& Rects() const { return m_rects; }
    size_t Count() const { return m_rects.size(); }
    const _ZS_RECT& BoundingRect() const { return m_boundingRect; }
    // Joins, in order, rectangles of equal left and right that continue each other downwards and rectangles of
    // equal top and bottom that continue each other to the right, a whole run into one; then marks the region
    // merged. A region already marked, or with fewer than two rectangles, is left as it is.
    void MergeNeighbours();
    // No two rectangles are known to be joinable.
    bool IsMerged() const { return m_merged; }
    void SetMerged(bool merged) { m_merged = merged; }

private:
    void Store(const _ZS_RECT& rect);
    void Widen(const _ZS_RECT& rect);
    RectSet::iterator Replace(RectSet::iterator at, const _ZS_RECT& with);
    void AddInStackMode(const _ZS_RECT& rect);
    // Where a rectangle that misses the stack vertically lies: below its last row or above its first.
    enum class StackSide
    {
        Below,
        Above,
    };
    void CloseGap(RectSet::iterator edge, const _ZS_RECT& rect, StackSide side);
    // Stack insertion of a rectangle that meets the stack vertically: each stacked rectangle it overlaps is cut at
    // its top and bottom and widened over it where they share a band; what is left goes on below.
    void WalkStack(_ZS_RECT cur);
    // One step of that walk, over the stacked rectangle at `it`; the place to go on from, or none when the walk ends.
    std::optional<RectSet::iterator> WidenStacked(RectSet::iterator it, _ZS_RECT& cur);
    void AddInUnionMode(const _ZS_RECT& rect);
    void WalkUnion(_ZS_RECT cur);
    // One step of the union walk: the band cur shares with the stored rectangle at `it` becomes one rectangle where
    // they touch; the place to go on from, or none when the walk ends.
    std::optional<RectSet::iterator> UniteBand(RectSet::iterator it, _ZS_RECT& cur);
    void NoteSameColumns(const _ZS_RECT& a, const _ZS_RECT& b);

    RectSet m_rects;
    _ZS_RECT m_boundingRect;
    bool m_tested = true;
    bool m_stack = true;
    bool m_merged = true;
};

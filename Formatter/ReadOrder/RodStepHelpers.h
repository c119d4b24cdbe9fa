// Small operations shared by the reading-order steps: a node's box and the vertical overlap of two boxes, the
// horizontal bands of a page, the shape of a multi-column rebuilt from its columns, and the stable sort of layout
// records by one coordinate of their rectangle.
//
// Free functions on the caller's thread; none of them logs, draws or talks to the store.
#pragma once

#include "Formatter/ReadOrder/RodNodeCoord.h"

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

struct RODColumnRecord;

// The bounding box of the node's shape.
inline _ZS_RECT RodBox(const VimaPtr& node)
{
    return node->m_shape.GetBoundingRect();
}

// The two rectangles share more than their last line vertically.
inline bool RodOverlapVertically(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return int64_t{std::max(a.top, b.top)} < std::min(int64_t{a.bottom} - 1, int64_t{b.bottom} - 1);
}

// A horizontal band of the page and the objects that lie in it, sorted by top. The layout pass also lists the
// column records of the band (not owned) and whether the band reads as one stack.
struct RODBand
{
    _ZS_RECT m_rect{};
    std::list<VimaPtr> m_nodes;
    std::vector<RODColumnRecord*> m_records;
    bool m_singleStack = false;
};

using RODBandList = std::vector<std::unique_ptr<RODBand>>;

// Whether a graphic area takes part in the cuts of SplitIntoBands.
enum class GraphicAreas
{
    Ignored, // graphic areas do not decide cuts (the layout pass)
    Kept,    // graphic areas decide cuts like any other area (the header and footer step)
};

// Each column's shape becomes the union of its children's boxes, the multi-column's the union of its columns'.
// With keepColumnBottoms the columns keep their bottoms; the multi-column still follows the contents.
VimaShape& UpdateMultiColumnShape(const VimaPtr& multiColumn, bool keepColumnBottoms);

// Puts the children in the given order at the end of the parent's child list. Adding a node that is already a
// child adds a second entry, so each one leaves its old place first.
void MoveChildrenToEnd(VimaNode& parent, const std::list<VimaPtr>& children);

// Sorts records (pointers to anything with an m_rect) ascending by one coordinate of their rectangle; equal keys
// keep their order.
template <class Pointer>
void SortByCoord(std::vector<Pointer>& records, int selector)
{
    std::stable_sort(records.begin(), records.end(),
                     [selector](const Pointer& a, const Pointer& b)
                     { return GetRectCoord(a->m_rect, selector) < GetRectCoord(b->m_rect, selector); });
}

// Cuts the band into horizontal bands wherever an object starts at or below the bottom of every deciding object
// above it. Rule lines never decide cuts, nor graphic areas unless kept; they land in the band of their place in
// the top order. The new bands tile the input band from its top to its bottom and are appended to out; the input
// band's nodes stay sorted by top. Returns the number of bands in out.
int SplitIntoBands(RODBand& band, RODBandList& out, GraphicAreas graphicAreas);

/*
 * Picks one edge or extent out of a box, and reorders node lists by a coordinate. The sort takes
 * its keys from GetNodeCoord, not from the GetRectCoord overloads here.
 */
#include "Formatter/ReadOrder/RodNodeCoord.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{

// Widths and heights of boxes far apart do not fit an int; they are brought back into its range.
int32_t Extent(int32_t from, int32_t to)
{
    // Subtracting in 64 bits avoids signed overflow: -2000000000 to 2000000000 gives 4000000000,
    // clamped to INT32_MAX. An inverted pair stays negative: 10 to 4 gives -6.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{to} - from, INT32_MIN, INT32_MAX));
}

} // namespace

int32_t GetRectCoord(const _ZS_RECT& box, int selector)
{
    switch (selector)
    {
    case NODE_COORD_LEFT:
        return box.left;
    case NODE_COORD_RIGHT:
        return box.right;
    case NODE_COORD_TOP:
        return box.top;
    case NODE_COORD_BOTTOM:
        return box.bottom;
    case NODE_COORD_WIDTH:
        return Extent(box.left, box.right);
    case NODE_COORD_HEIGHT:
        return Extent(box.top, box.bottom);
    default:
        return NODE_COORD_NONE;
    }
}

int32_t GetRectCoord(const VimaShape& shape, int selector)
{
    return GetRectCoord(shape.GetBoundingRect(), selector);
}

void SortNodeListByCoord(std::list<VimaPtr>& nodes, int selector)
{
    // Each key is read once, before sorting, so comparisons never go back to the nodes.
    std::vector<std::pair<int32_t, VimaPtr>> keyed;
    keyed.reserve(nodes.size());
    for (const VimaPtr& node : nodes)
        keyed.emplace_back(GetNodeCoord(node, selector), node);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The list keeps its elements and only their pointers are replaced, so an iterator held by the
    // caller may now show another node.
    auto out = nodes.begin();
    for (auto& [key, node] : keyed)
        *out++ = std::move(node);
}

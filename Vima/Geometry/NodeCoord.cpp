/*
 * Maps a selector to one number read from a node's shape or working word, with a null node
 * answered before anything is read.
 */
#include "Vima/Geometry/NodeCoord.h"

#include "Vima/Core/VimaNode.h"

#include <algorithm>
#include <limits>

namespace
{
// Left -2000000000 and right 2000000000 differ by 4000000000, which comes back as 2147483647.
int32_t Saturated(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
} // namespace

int32_t GetNodeCoord(const VimaPtr& node, int selector)
{
    if (!node)
        return NODE_COORD_NONE;
    const _ZS_RECT box = node->m_shape.GetBoundingRect();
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
        // Widening one operand first makes the subtraction itself 64-bit; widening the result
        // would be too late.
        return Saturated(int64_t{box.right} - box.left);
    case NODE_COORD_HEIGHT:
        return Saturated(int64_t{box.bottom} - box.top);
    case NODE_COORD_ORDER_KEY:
        return node->m_nodeWord1;
    case NODE_COORD_AREA:
        return node->m_shape.GetArea();
    // The value 7 also lands here, and its 0 looks like a real coordinate of 0.
    default:
        return NODE_COORD_NONE;
    }
}

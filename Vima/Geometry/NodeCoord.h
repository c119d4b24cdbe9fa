// The coordinate selector with which reading-order detection and the page formatter sort and weigh nodes.
#pragma once

#include "Vima/Core/VimaPtr.h"

#include <cstdint>

enum NodeCoordSelector : int
{
    NODE_COORD_LEFT = 0,
    NODE_COORD_RIGHT = 1,
    NODE_COORD_TOP = 2,
    NODE_COORD_BOTTOM = 3,
    NODE_COORD_WIDTH = 4,
    NODE_COORD_HEIGHT = 5,
    NODE_COORD_ORDER_KEY = 6, // the node's first working word
    NODE_COORD_AREA = 8,
};

// What GetNodeCoord gives for a value that is no selector, and for a null node.
inline constexpr int32_t NODE_COORD_NONE = 0;

// The selected value of the node's bounding rectangle, its first working word, or the area of its shape. Widths,
// heights and areas are taken in 64 bits and saturated to the int range (a negative area gives 0), so very large
// pages cannot overflow.
int32_t GetNodeCoord(const VimaPtr& node, int selector);

// One coordinate of a mirror object, and the stable sort of node lists by it.
//
// Used by the reading-order steps and by the real-time formatter's commands, on the caller's thread. No call logs
// or throws; every pointer in a sorted list must be set.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>

// What a coordinate selector picks out of an object's bounding box, or of the object itself.
enum RodCoord : int
{
    ROD_COORD_LEFT = 0,
    ROD_COORD_RIGHT = 1,
    ROD_COORD_TOP = 2,
    ROD_COORD_BOTTOM = 3,
    ROD_COORD_WIDTH = 4,
    ROD_COORD_HEIGHT = 5,
    ROD_COORD_ORDER_KEY = 6, // the first working word: an area's letter count, later its reading-order key
    ROD_COORD_AREA = 8,      // the area of the shape
};

// The coordinate of a box; any other selector gives 0, the same for every box.
int32_t GetRectCoord(const _ZS_RECT& box, int selector);
int32_t GetRectCoord(const VimaShape& shape, int selector);
// The coordinate of a node's bounding box, its order key or its shape's area; any other selector gives 0.
int32_t GetNodeCoord(const VimaPtr& node, int selector);

// Sorts ascending by the selected coordinate; equal keys keep their order.
void SortNodeListByCoord(std::list<VimaPtr>& nodes, int selector);

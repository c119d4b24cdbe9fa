// One coordinate of a mirror object, and the stable sort of node lists by it.
//
// Used by the reading-order steps and by the real-time formatter's commands, on the caller's thread. No call logs
// or throws; every pointer in a sorted list must be set.
#pragma once

#include "Vima/Core/VimaNode.h"
#include "Vima/Geometry/NodeCoord.h"

#include <list>

// The coordinate of a box, with the selectors of GetNodeCoord; the order key and the area, and any other value,
// give NODE_COORD_NONE.
int32_t GetRectCoord(const _ZS_RECT& box, int selector);
int32_t GetRectCoord(const VimaShape& shape, int selector);

// Sorts ascending by the selected coordinate; equal keys keep their order.
void SortNodeListByCoord(std::list<VimaPtr>& nodes, int selector);

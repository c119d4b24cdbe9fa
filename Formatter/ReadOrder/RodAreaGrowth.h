// Growing one area's edges into the free space that a neighbour map reports around it.
//
// The one-sided operations grow a text area by the reach of its glyphs beyond its shape (the area's expansion
// fields), at most 255 units a side unless a growth target (the distance to a frame's inner edge) asks for more;
// they keep the gap to the neighbouring columns of the area's section and to its neighbours in the text flow.
// Afterwards each expansion field holds the amount the edge moved. The downward operation marks the area
// ROD_AREA_GROWN, after which no one-sided operation touches it again.
//
// The map is only read: a caller that wants it to see the new edges builds a new one. Caller's thread; nothing
// here throws but allocation.
#pragma once

#include "Formatter/ReadOrder/RodNeighbourMap.h"

// Set in an area's m_expand2down once its downward growth is done.
inline constexpr int32_t ROD_AREA_GROWN = 0x100000;

bool IsAreaGrown(const VimaPtr& node);

void GrowAreaLeft(const VimaPtr& node, RODNeighbourMap& map, int32_t target);
void GrowAreaRight(const VimaPtr& node, RODNeighbourMap& map, int32_t target);
void GrowAreaUp(const VimaPtr& node, RODNeighbourMap& map, int32_t target);
void GrowAreaDown(const VimaPtr& node, RODNeighbourMap& map, int32_t target);
// Each rectangle separately, by its own free distance; the left side has no cap.
void GrowAreaRectsLeft(const VimaPtr& node, RODNeighbourMap& map, int32_t target);
void GrowAreaRectsRight(const VimaPtr& node, RODNeighbourMap& map, int32_t target);
// Grows a table area and the table it holds on all four sides by the glyph reach plus the outer border widths,
// as far as the given free distances allow; the outer rows and columns take the growth. An area without a table,
// or a table without rectangles, rows or columns, is left alone.
void GrowTableArea(const VimaPtr& node, int32_t freeLeft, int32_t freeRight, int32_t freeAbove, int32_t freeBelow);

// The free distance beside one rectangle of an item; ROD_NO_FREE_DISTANCE when the table has no entry for it.
int32_t GetRectFreeLeft(RODNeighbourMap& map, RODNeighbourMap::ItemPos item, int rectIndex);
int32_t GetRectFreeRight(RODNeighbourMap& map, RODNeighbourMap::ItemPos item, int rectIndex);

// Adds every set node of the list as a plain item with its shape.
void AddPlainItems(RODNeighbourMap& map, const std::list<VimaPtr>& nodes);
// Builds a map with the bounds, adds each node with its own shape (plain items) and rebuilds it.
void FillMap(RODNeighbourMap& map, const std::list<VimaPtr>& nodes);

// Whether two stacked text areas continue each other, for the joins of split text: both recognised text of one
// language, background and size class of type; outside columns touching; in a column and a framed object with an
// edge in common and nothing of the map between them, on the page with an edge in common or room to line up.
//
// Used by the join step on the driver's thread; the state lives for one pass.
#pragma once

#include "Formatter/ReadOrder/RodNeighbourMap.h"

#include <list>
#include <vector>

// Where the areas stand: in a column, in a framed object, on the page.
enum class JoinPass
{
    Column,
    Framed,
    Page,
};

// One join pass: its map of the page, the page formatter's text areas, and the areas that took others in.
struct JoinState
{
    JoinPass pass;
    RODNeighbourMap map{0, 0, 0, 0};
    std::list<VimaPtr>* textAreas = nullptr;
    std::vector<VimaPtr> joined;
};

bool Continues(JoinState& s, const VimaPtr& upper, const VimaPtr& lower);

// Whether the merged zone shape stays clear, rectangle by rectangle, of every other text area lying inside its
// bounding box. A failure to build the map answers no: the pair is then not joined.
bool IsJoinShapeFree(const VimaShape& shape, const std::list<VimaPtr>& textAreas, const VimaPtr& a, const VimaPtr& b);

// Zones as a page has them: the engine blocks every heading, label and short line apart, and a one-line zone
// that fills its box reads as centred. Blocks that belong to one stretch of text are joined into one zone.
#pragma once

#include "RuleLines.h"

namespace quib
{

// Joins one-line text zones that stand level with a line of another zone (a line alone in its zone, or one of a
// zone whose box holds the part across), then text zones stacked in one column: their x-ranges
// overlap, at most two line heights lie between them, their union meets no other zone, grid, frame or rule, and
// neither is a caption beside a graphic. A line alone at the top or the foot of the page's text joins only where
// its gap matches the line step of the zone it joins, so that running heads and feet stay apart.
void JoinZones(const Rules& rules, std::vector<RecZone>& zones);

} // namespace quib

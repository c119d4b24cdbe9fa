// Zones as a page has them: the engine blocks a label apart from the heading beside it, and a one-line zone that
// fills its box reads as centred. Parts of one line are joined into one zone.
#pragma once

#include "RuleLines.h"

namespace quib
{

// Joins one-line text zones that stand level on one line, close across, where their union meets no other zone,
// grid, frame or rule.
void JoinZones(const Rules& rules, std::vector<RecZone>& zones);

} // namespace quib

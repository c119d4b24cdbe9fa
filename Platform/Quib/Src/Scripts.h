// Superscripts and subscripts: words set smaller than their line and raised above its baseline or lowered
// below it.
#pragma once

#include "Model.h"

namespace quib
{

// Marks the zone's raised and lowered words. Boxes are tight and looks measured.
void ReadScriptPositions(RecZone& zone);

} // namespace quib

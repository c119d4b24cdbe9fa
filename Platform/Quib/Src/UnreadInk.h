// Ink that the engine's layout passed over. With rules and leaders taken out, the engine can leave a word alone
// at the end of a line (a page number after its leader, a number in a table's column) out of every block; what
// it reads of the same ink on its own is kept.
#pragma once

#include "Leaders.h"
#include "RuleLines.h"

namespace tesseract
{
class TessBaseAPI;
}

namespace quib
{

// Reads again, each as a text zone of its own, the runs of letter-sized ink inside the region (the rules' ink: 1
// bit, rules and leaders taken out) that no word of the zones, no picture, no leader and no rule covers. A lone
// round blot is left to the bullets, which find it by its shape.
void ReadUnreadInk(tesseract::TessBaseAPI& engine, const Rules& rules, int dpi, const PixelBox& region,
                   const std::vector<Leader>& leaders, std::vector<RecZone>& zones);

} // namespace quib

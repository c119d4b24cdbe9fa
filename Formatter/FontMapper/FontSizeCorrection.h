// Point sizes found from an em height come out a little large; every range format's size is lowered by an amount
// that depends on its size class. The four amounts are named tunables.
#pragma once

#include <cstdint>

namespace fontmap
{

// Sizes in hundredths of a point. The correction never takes away more than half of the size; 0 stays 0.
int32_t CorrectFontSize(int32_t size);

// Below this expected cell height (h + h/3, letter units) a mostly bold group is measured also without bold.
inline constexpr int32_t REGULAR_WEIGHT_THRESHOLD = 120;

} // namespace fontmap

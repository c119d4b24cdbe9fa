// Which box holds which: for each box of a list, the first later box that contains it.
#pragma once

#include "Zelto/Zelto.h"

#include <cstddef>
#include <span>
#include <vector>

// No box holds this one.
inline constexpr size_t NO_ENCLOSING_BOX = static_cast<size_t>(-1);

// For every box i, the smallest j > i whose box contains box i (all four edges inclusive; an equal box contains),
// else NO_ENCLOSING_BOX. The boxes are indexed once, so the cost grows as n log n for boxes laid out as pages lay
// out frames; the answer is the same as comparing every box with every later one.
std::vector<size_t> FirstLaterEnclosingBoxes(std::span<const _ZS_RECT> boxes);

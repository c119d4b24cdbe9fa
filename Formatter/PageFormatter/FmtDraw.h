// Drawing helpers shared by the formatter node classes: the window offers moves and strokes, so rectangles and
// ellipses are drawn as closed paths.
#pragma once

#include "Vima/Core/DebugWindow.h"

#include <cstdint>

class VimaNode;

// Pen colours of the formatter's marks.
inline constexpr MW_COLOR FMT_MARK_COLOR = 3;     // break, arrow, drop-cap and empty-line marks, outlines
inline constexpr MW_COLOR FMT_LETTERS_COLOR = 6;  // letter boxes and the arrow's stop
inline constexpr MW_COLOR FMT_BASELINE_COLOR = 7; // baselines
// Size of the formatter's texts in the debug window.
inline constexpr float FMT_TEXT_SIZE = 120.0F;

namespace fmtdraw
{
void Stroke(IDebugWindow& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void Rectangle(IDebugWindow& window, int32_t left, int32_t top, int32_t right, int32_t bottom);
void Ellipse(IDebugWindow& window, int32_t left, int32_t top, int32_t right, int32_t bottom);
void Text(IDebugWindow& window, int32_t x, int32_t y, const char* text);
// The baseline differences of consecutive text-line children, later minus earlier, each at the earlier line's
// left - 200 and baseline + 100.
void BaselineDifferences(IDebugWindow& window, const VimaNode& node);
} // namespace fmtdraw

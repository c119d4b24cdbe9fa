// Recognised pages drawn as text, for tests.
//
//     const _ZS_OBJID page = PageFromSketch(R"(
//         A Title
//     First column runs      The second column
//     on to a second line.   starts here.)");
//
// Each character of the drawing is one letter cell (CELL_WIDTH by LINE_HEIGHT twips), each line of it one text
// line. Inside a line, one space separates words; two or more end a block. Lines of consecutive rows whose blocks
// overlap in columns form one text zone, so blank rows and blank columns separate zones. Letters get a box inside
// their cell, a baseline and the page's one physical font; a space with the line-end bit closes every line, and a
// space with font 0 spanning the gap stands between words. Letters are stored zone after zone, line after line.
// A leading newline of the drawing is skipped.
//
// The page lives in memory only; close it with L_CloseZeltoPage. Failures of the store end the test (an exception).
#pragma once

#include "Zelto/Zelto.h"

#include <string_view>

namespace sketch
{
inline constexpr int32_t CELL_WIDTH = 120;   // twips per character of the drawing
inline constexpr int32_t LINE_HEIGHT = 240;  // twips per line of the drawing
inline constexpr int32_t PAGE_MARGIN = 1440; // twips from the page's edge to the first cell
} // namespace sketch

// Lays the drawing out as a recognised page and returns its page header id.
_ZS_OBJID PageFromSketch(std::string_view drawing);

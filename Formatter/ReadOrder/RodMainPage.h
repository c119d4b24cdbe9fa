// The driver's first and last chores on the page: its lists of the page's objects, the temporary rule lines along
// the edges of dissolved frames, and the removal of temporary rule lines once the steps that need them have run.
//
// Temporary rule lines are told apart by their status bits (ROD_LINE_*); they are children of the logical page
// until RemoveLines takes them off, after which they are no longer saved with it.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <cstdint>
#include <list>

class CRod;

// Status bits of the rule lines that reading-order detection makes.
inline constexpr uint32_t ROD_LINE_HEADER_FOOTER = 1; // the separator under a header or above a footer
inline constexpr uint32_t ROD_LINE_FRAME_EDGE = 2;    // an edge of a dissolved frame
inline constexpr uint32_t ROD_LINE_TABLE = 3;         // made by the table growth

// Clears the reading-order flags of the physical page's children and fills the driver's lists from the logical
// page's children. A failure is logged; the lists keep what was added before it. Returns 0.
int CreateMainPage(CRod& rod);
// Four rule lines (left, right, top, bottom edge) for every framed area of frames, appended to the logical page
// and to out.
void CreateEFrameRuleLines(const VimaPtr& logPage, const std::list<VimaPtr>& frames, std::list<VimaPtr>& out);
// Takes every rule line of lines whose status bits equal the mode off the logical page's child list; the lines
// list is left as it is.
void RemoveLines(const VimaPtr& logPage, const std::list<VimaPtr>& lines, uint32_t mode);

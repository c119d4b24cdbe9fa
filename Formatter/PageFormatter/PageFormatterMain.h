// The page formatter's driver: from the mirror of a recognised page to its logical page. It builds the logical
// objects, gathers word information and drop-cap fonts, builds the text lines, finds each text area's usual font
// size, runs reading-order detection and the main work flow, and builds the articles. A page without its physical
// page is left as it is.
//
// Building the logical page and the font sizes are guarded (a failure is logged and the driver goes on); any other
// failure leaves the call. One page at a time in the process.
#pragma once

#include "Vima/Core/DebugWindow.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <list>

void RunPageFormatter(const VimaPageHeaderPtr& page, IDebugWindow* window, int (*progress)(int), int progressStart,
                      int progressEnd);

// Moves the node's word information children to the end of out, in child order; they lose their parent.
void CollectWordInfos(const VimaPtr& node, std::list<VimaPtr>& out);
// Appends the physical page's drop-capital fonts, in child order.
void CollectDropCapFonts(const VimaPtr& physicalPage, std::list<VimaPtr>& out);
// Each text area's letter count (m_nodeWord1) and most frequent font size (m_mostAreaFontSize).
void CalcMostAreaFontSize(const VimaPtr& physicalPage, std::list<VimaPtr>& areas);

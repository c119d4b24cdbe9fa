// The area formatter of the real-time formatter: one area of a page formatted on its own after a command made or
// changed it. Its fonts are mapped, its text lines built from its own letters, and the main work flow runs on lists
// that hold this area alone, with the flow's page-level work switched off. Afterwards the area holds paragraphs
// with their formats and runs, its letters back in reading order, and no text lines.
//
// Only text and table areas are formatted; any other node is refused with an error in the store's log. The
// parameter log is guarded; failures of font mapping, text line building or the work flow leave the call. One
// area at a time, on the caller's thread.
#pragma once

#include "Vima/Physical/VimaPhysPage.h"

#include <list>

// The real-time formatter passes a fresh default run; its own pointer is never changed. A null font map counts as
// a page without fonts.
void AreaFormatter(VimaPtr area, VimaPtr defrun, bool mapFonts, FontMap* fontMap);
// Appends the map's drop-capital fonts in key order; entries that are no physical fonts are passed over.
void CollectDropCapFontsFromMap(FontMap& fonts, std::list<VimaPtr>& out);

// The page formatter's fourteen phases, from measured text lines to paragraphs with their formats, table-cell
// paragraphs, drop caps, the letter array in reading order and cross references.
//
// The driver runs it once per page with OldStyle true; the area formatter runs it on lists holding one area with
// a null page and OldStyle false, which switches off the debug drawing, the logical page of the drop caps and the
// page's range update. Only the parameter logs, the table-cell paragraphs and the irregular-paragraph join are
// guarded; any other failure leaves the call.
#pragma once

#include "Torbell/TorbellSettings.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <list>

void MainWorkFlow(VimaPtr owner, std::list<VimaPtr>& TextAreas, std::list<VimaPtr>& TableAreas,
                  std::list<VimaPtr>& PictureAreas, VimaPtr defrun, std::list<VimaPtr>& DropFonts,
                  const VimaPageHeaderPtr& Page, bool OldStyle, DEFAULT_LOCATION_ID location);

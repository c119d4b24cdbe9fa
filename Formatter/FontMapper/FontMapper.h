// The font mapper: gives the recognised letters of a page, or of one area, installed faces, point sizes and text
// runs. Letters are grouped into ranges of one recognised font, alike ranges are matched together against the
// installed faces, sizes are corrected, and the logical fonts and runs are handed to the page.
//
// A call keeps all its state itself (display context, face list, candidate cache, working arrays), so command
// threads may map areas while a page is mapped elsewhere. Failures never leave the call: whatever goes wrong is
// logged and the default-only result is made (one default run with an empty font).
#pragma once

#include "Formatter/FontMapper/FontMapPage.h"
#include "Vima/Physical/VimaPhysPage.h"

namespace fontmap
{

class FontMapper
{
public:
    // Maps the page's letters and hands the fonts and runs to it. Nothing is made for a page without letters.
    static void Run(FontMapPage& page);

    // Maps the whole page of the page header, which must have a physical page: logical fonts under the logical
    // page (made when missing), runs under the zones, the most used format as the physical page's default run.
    static void MapPage(VimaPtr* pageHeader);
    // Maps one logical area's own letters with the page's fonts: fonts, runs and the default run go under the
    // area. A null default run is first replaced by a new one, which stays where defaultRun points.
    static void MapAreaRealTime(const VimaPtr& area, FontMap* fontMap, VimaPtr* defaultRun);
};

} // namespace fontmap

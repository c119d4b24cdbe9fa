// The font mapper: gives the recognised letters of a page, or of one area, installed faces, point sizes and text
// runs. Letters are grouped into ranges of one recognised font, alike ranges are matched together against the
// installed faces, sizes are corrected, and the logical fonts and runs are handed to the page.
//
// A call keeps all its state itself (display context, face list, candidate cache, working arrays), so command
// threads may map areas while a page is mapped elsewhere. Failures never leave the call: whatever goes wrong is
// logged and the default-only result is made (one default run with an empty font).
#pragma once

#include "Formatter/FontMapper/FontMapPage.h"

namespace fontmap
{

class FontMapper
{
public:
    // Maps the page's letters and hands the fonts and runs to it. Nothing is made for a page without letters.
    static void Run(FontMapPage& page);
};

} // namespace fontmap

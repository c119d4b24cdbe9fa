// PNG files read through libspng, which gives its failures back as results instead of printing them: a damaged
// file is a failure of the calling thread that says what the reader met, and nothing reaches standard error.
#pragma once

#include "ImageHeader.h"

#include <allheaders.h>

#include <string>

namespace torbell
{
// What the header chunk and the resolution chunk say; 0 or a TorbellResult code, recorded as the thread's failure
// at `place`.
int ReadPngHeader(const std::string& file, const char* place, ImageHeader* header);
// The pixels as Leptonica would give them for colour: 32 bits a pixel for true colour, grey with alpha and
// coloured palettes; 8-bit grey otherwise. Null after a failure recorded at `place`.
PIX* ReadPngPixels(const std::string& file, const char* place);
} // namespace torbell

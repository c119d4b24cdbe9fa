// PNG files read through libspng, which gives its failures back as results instead of printing them: a damaged
// file is a failure of the calling thread that says what the reader met, and nothing reaches standard error.
#pragma once

#include <allheaders.h>

#include <string>

namespace torbell
{
// What the header chunk and the resolution chunk say. Samples are counted as Leptonica counts them: a palette
// image has one; resolutions are dots per inch, 0 where the file states none.
struct PngHeader
{
    int width = 0;
    int height = 0;
    int bitsPerSample = 0;
    int samples = 0;
    int xRes = 0;
    int yRes = 0;
};

// 0 or a TorbellResult code, recorded as the thread's failure at `place`.
int ReadPngHeader(const std::string& file, const char* place, PngHeader* header);
// The pixels as Leptonica would give them for colour: 32 bits a pixel for true colour, grey with alpha and
// coloured palettes; 8-bit grey otherwise. Null after a failure recorded at `place`.
PIX* ReadPngPixels(const std::string& file, const char* place);
} // namespace torbell

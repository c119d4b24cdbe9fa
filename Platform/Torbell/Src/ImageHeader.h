// What an image file's header says of a page before its pixels are decoded.
#pragma once

namespace torbell
{
// Samples are counted as Leptonica counts them: a palette image has one. Resolutions are dots per inch, 0 where
// the file states none.
struct ImageHeader
{
    int width = 0;
    int height = 0;
    int bitsPerSample = 0;
    int samples = 0;
    int xRes = 0;
    int yRes = 0;
};
} // namespace torbell

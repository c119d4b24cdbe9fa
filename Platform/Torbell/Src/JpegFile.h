// JPEG files read through libjpeg with an error handler of our own: what the decoder would print about a damaged
// file becomes the failure of the calling thread instead, and nothing reaches standard error.
#pragma once

#include "ImageHeader.h"

#include <allheaders.h>

#include <string>

namespace torbell
{
// What the frame header and the density say; 0 or a TorbellResult code, recorded as the thread's failure at
// `place`.
int ReadJpegHeader(const std::string& file, const char* place, ImageHeader* header);
// 8-bit grey for one component, 32-bit colour otherwise. A file the decoder warns of (cut short, corrupt data)
// is a failure: its pixels would be partly made up. Null after a failure recorded at `place`.
PIX* ReadJpegPixels(const std::string& file, const char* place);
} // namespace torbell

// Reading a region of the page with the engine: blocks, lines, words and symbols with the engine's boxes.
#pragma once

#include "Model.h"
#include "Quib/Quib.h"

namespace tesseract
{
class TessBaseAPI;
}

namespace quib
{

enum class Layout
{
    OneBlock,  // the region is one text zone
    FindZones, // the engine's page layout decides the zones
    OneLetter, // the region holds one letter
};

// Reads the ink (1 bit, rules taken out) inside the region. Zones come in the engine's block order; graphic
// zones have no lines. The progress callback, when given, sees the engine's progress.
QuibResult ReadRegion(tesseract::TessBaseAPI& engine, PIX* ink, int dpi, const PixelBox& region, Layout layout,
                      QuibProgressCallback progress, std::vector<RecZone>& zones);

// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string Utf16(const char* text);

} // namespace quib

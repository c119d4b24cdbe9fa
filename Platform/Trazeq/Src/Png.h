// PNG files of pixel blocks cut from a page image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trazeq
{
enum class PixelKind
{
    Grey, // one byte a pixel
    Rgba, // four bytes a pixel
};

// A PNG of width × height pixels, rows top down without padding; the same pixels give the same bytes.
std::string EncodePng(const std::vector<uint8_t>& pixels, int width, int height, PixelKind kind);
} // namespace trazeq

// The rows of a PNG page image read one at a time from the top, so that the pictures cut from a page cost the
// rows down to their lowest edge and no more: inflating the rows below costs as much as those above.
#pragma once

#include <cstdio>
#include <string>

namespace trazeq
{

// Reads the kinds of PNG that scanners write, in the bytes the image layer hands out for them: 8-bit RGB as
// R, G, B, 255, and 1- or 8-bit grey as one byte (0 black, 255 white). Any other kind (a palette, 16 bits,
// transparency, interlacing), another format or a damaged header gives Bytes() 0: the image layer reads those.
class PngRows
{
public:
    explicit PngRows(const std::string& path);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Bytes() const { return m_bytes; } // a pixel; 0 when the rows cannot be read here

    // Reads the next row into `out`, Width() × Bytes() bytes; false when the file is damaged there.
    bool Next(unsigned char* out);

private:
    bool Start();

    std::FILE* m_file = nullptr;
    void* m_png = nullptr;  // png_structp
    void* m_info = nullptr; // png_infop
    int m_width = 0;
    int m_height = 0;
    int m_bytes = 0;
};

} // namespace trazeq

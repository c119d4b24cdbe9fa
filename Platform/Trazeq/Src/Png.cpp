/*
 * Builds a PNG in memory from raw pixels: the rows are gathered with their filter bytes, packed by
 * zlib in one call, and written as a single data chunk between the header and the end chunk.
 */
#include "Png.h"

#include <zlib.h>

namespace trazeq
{
namespace
{
constexpr int PNG_GREY = 0;
constexpr int PNG_RGBA = 6;
constexpr int BIT_DEPTH = 8;
// The cuts of scans are mostly flat paper and print: the fastest level packs them nearly as well as the best,
// at a quarter of its time.
constexpr int CUT_COMPRESSION = Z_BEST_SPEED;

// PNG stores its integers most significant byte first, whatever the machine's own order: 300 is
// written as 00 00 01 2C.
void PutBig32(std::string& out, uint32_t value)
{
    out += static_cast<char>(value >> 24);
    out += static_cast<char>(value >> 16);
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

// The length counts the data alone, while the checksum covers type and data, hence the joined
// body. The type must have four characters.
void Chunk(std::string& out, const char* type, const std::string& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBig32(out, static_cast<uint32_t>(
                      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}
} // namespace

// The pixels must hold width × height × channels bytes, as the rows are copied straight from them.
std::string EncodePng(const std::vector<uint8_t>& pixels, int width, int height, PixelKind kind)
{
    const int channels = kind == PixelKind::Grey ? 1 : 4;
    const size_t row = static_cast<size_t>(width) * channels;
    std::string raw;
    // One extra byte a row for its filter type: 3 × 2 RGBA pixels take 2 × 13 = 26 bytes.
    raw.reserve((row + 1) * height);
    for (int y = 0; y < height; ++y)
    {
        raw += '\0'; // no filter
        raw.append(reinterpret_cast<const char*>(pixels.data()) + row * y, row);
    }
    // Starts as the upper bound zlib may need and is overwritten with the packed length, to which
    // the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), CUT_COMPRESSION);
    packed.resize(size);

    std::string header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    header += static_cast<char>(BIT_DEPTH);
    header += static_cast<char>(kind == PixelKind::Grey ? PNG_GREY : PNG_RGBA);
    header += std::string(3, '\0'); // deflate, adaptive filtering, no interlace

    std::string out = "\x89PNG\r\n\x1a\n";
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", "");
    return out;
}

} // namespace trazeq

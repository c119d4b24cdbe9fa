#include "PngFile.h"

#include "Failure.h"
#include "Owners.h"
#include "PngContext.h"
#include "Torbell/TorbellApi.h"

#include <spng.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace torbell
{
namespace
{
constexpr double INCHES_PER_METRE = 39.37;
constexpr uint8_t PER_METRE = 1;  // the resolution chunk's unit
constexpr size_t RGBA_BYTES = 4;  // of a decoded colour pixel
constexpr int GREY_BITS = 8;      // bits a pixel of a grey page
constexpr int COLOUR_BITS = 32;   // bits a pixel of a colour page
constexpr int MAX_GREY_DEPTH = 8; // bits a sample that libspng gives as 8-bit grey directly
constexpr int BITS_PER_BYTE = 8;
constexpr int LEVELS_PER_BYTE = 256;
constexpr int MAX_GREY_LEVEL = 255;

// An open reader over the file, with its header read; null after a failure recorded at `place`.
struct Reader
{
    FilePtr file;
    PngContextPtr context;
    spng_ihdr header{};
};

int Open(const std::string& file, const char* place, Reader* reader)
{
    reader->file.reset(std::fopen(file.c_str(), "rb"));
    if (!reader->file)
        return Fail(TORBELL_NOT_FOUND, place, file + " cannot be opened");
    reader->context = NewPngContext(file, place);
    if (!reader->context)
        return TORBELL_NO_MEMORY;
    if (const int result = ReadHeaderChunk(reader->context.get(), reader->file.get(), &reader->header); result != 0)
        return Fail(TORBELL_UNREADABLE, place, file + " has no readable header: " + spng_strerror(result));
    return TORBELL_OK;
}

int SamplesOf(uint8_t colourType)
{
    switch (colourType)
    {
    case SPNG_COLOR_TYPE_TRUECOLOR:
        return 3;
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
        return 2;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// A palette that holds a colour other than grey makes a colour page.
bool IsColour(spng_ctx* context, uint8_t colourType)
{
    if (colourType != SPNG_COLOR_TYPE_INDEXED)
        return colourType != SPNG_COLOR_TYPE_GRAYSCALE;
    spng_plte palette{};
    if (spng_get_plte(context, &palette) != 0)
        return false;
    for (uint32_t i = 0; i < palette.n_entries; ++i)
    {
        const spng_plte_entry& entry = palette.entries[i];
        if (entry.red != entry.green || entry.green != entry.blue)
            return true;
    }
    return false;
}

// Leptonica keeps each 32-bit word's bytes in the machine's order: RGBA rows decoded into the image are turned
// once, a word at a time, rather than set a pixel at a time.
PIX* ColourPix(spng_ctx* context, int width, int height)
{
    PixPtr pix(pixCreate(width, height, COLOUR_BITS));
    if (!pix)
        return nullptr;
    const size_t size = static_cast<size_t>(pixGetWpl(pix.get())) * sizeof(l_uint32) * static_cast<size_t>(height);
    if (spng_decode_image(context, pixGetData(pix.get()), size, SPNG_FMT_RGBA8, 0) != 0)
        return nullptr;
    pixEndianByteSwap(pix.get());
    pixSetSpp(pix.get(), 4);
    return pix.release();
}

// Grey pixels from the red of RGBA rows: grey of 16 bits a sample, or with an alpha channel.
PIX* GreyPixFromRgba(const std::vector<unsigned char>& decoded, int width, int height)
{
    PixPtr pix(pixCreate(width, height, GREY_BITS));
    if (!pix)
        return nullptr;
    l_uint32* data = pixGetData(pix.get());
    const l_int32 wordsPerLine = pixGetWpl(pix.get());
    for (int y = 0; y < height; ++y)
    {
        l_uint32* line = data + static_cast<ptrdiff_t>(y) * wordsPerLine;
        for (int x = 0; x < width; ++x)
            SET_DATA_BYTE(line, x, decoded[(static_cast<size_t>(y) * width + x) * RGBA_BYTES]);
    }
    return pix.release();
}

// The grey levels that one packed byte of 1, 2 or 4 bits a sample stands for, left pixel first, scaled to 8 bits.
struct PackedLevels
{
    explicit PackedLevels(int depth) : perByte(BITS_PER_BYTE / depth)
    {
        const int top = (1 << depth) - 1;
        const int step = MAX_GREY_LEVEL / top;
        for (int byte = 0; byte < LEVELS_PER_BYTE; ++byte)
            for (int k = 0; k < perByte; ++k)
            {
                const int shift = BITS_PER_BYTE - depth * (k + 1);
                levels[static_cast<size_t>(byte)][static_cast<size_t>(k)] =
                    static_cast<unsigned char>(((byte >> shift) & top) * step);
            }
    }

    int perByte;
    std::array<std::array<unsigned char, BITS_PER_BYTE>, LEVELS_PER_BYTE> levels{};
};

// Grey pixels from rows as the file packs them, 1 to 8 bits a sample: expanding a black-and-white page through
// a table of whole bytes is several times quicker than the decoder's own expansion to 8-bit grey.
PIX* GreyPix(const std::vector<unsigned char>& packed, int depth, int width, int height)
{
    PixPtr pix(pixCreate(width, height, GREY_BITS));
    if (!pix)
        return nullptr;
    auto* data = reinterpret_cast<unsigned char*>(pixGetData(pix.get()));
    const size_t lineBytes = static_cast<size_t>(pixGetWpl(pix.get())) * sizeof(l_uint32);
    const size_t rowBytes =
        (static_cast<size_t>(width) * static_cast<size_t>(depth) + BITS_PER_BYTE - 1) / BITS_PER_BYTE;
    if (depth == BITS_PER_BYTE)
        for (int y = 0; y < height; ++y)
            std::memcpy(data + static_cast<size_t>(y) * lineBytes, packed.data() + static_cast<size_t>(y) * rowBytes,
                        rowBytes);
    else
    {
        const PackedLevels table(depth);
        std::vector<unsigned char> row(rowBytes * static_cast<size_t>(table.perByte));
        for (int y = 0; y < height; ++y)
        {
            const unsigned char* in = packed.data() + static_cast<size_t>(y) * rowBytes;
            for (size_t i = 0; i < rowBytes; ++i)
                std::memcpy(row.data() + i * static_cast<size_t>(table.perByte), table.levels[in[i]].data(),
                            static_cast<size_t>(table.perByte));
            std::memcpy(data + static_cast<size_t>(y) * lineBytes, row.data(), static_cast<size_t>(width));
        }
    }
    pixEndianByteSwap(pix.get());
    return pix.release();
}
} // namespace

int ReadPngHeader(const std::string& file, const char* place, ImageHeader* header)
{
    Reader reader;
    if (const int result = Open(file, place, &reader); result != TORBELL_OK)
        return result;
    header->width = static_cast<int>(std::min<uint32_t>(reader.header.width, INT32_MAX));
    header->height = static_cast<int>(std::min<uint32_t>(reader.header.height, INT32_MAX));
    header->bitsPerSample = reader.header.bit_depth;
    header->samples = SamplesOf(reader.header.color_type);
    spng_phys phys{};
    if (spng_get_phys(reader.context.get(), &phys) == 0 && phys.unit_specifier == PER_METRE)
    {
        header->xRes = static_cast<int>(std::lround(phys.ppu_x / INCHES_PER_METRE));
        header->yRes = static_cast<int>(std::lround(phys.ppu_y / INCHES_PER_METRE));
    }
    return TORBELL_OK;
}

PIX* ReadPngPixels(const std::string& file, const char* place)
{
    Reader reader;
    if (Open(file, place, &reader) != TORBELL_OK)
        return nullptr;
    const int width = static_cast<int>(reader.header.width);
    const int height = static_cast<int>(reader.header.height);
    const bool colour = IsColour(reader.context.get(), reader.header.color_type);
    if (colour)
    {
        PIX* pix = ColourPix(reader.context.get(), width, height);
        if (pix == nullptr)
            Fail(TORBELL_UNREADABLE, place, file + " cannot be decoded");
        return pix;
    }
    // Grey of up to 8 bits, not interlaced, is decoded as the file packs it; a palette of greys as 8-bit grey;
    // anything else as RGBA, of which grey keeps the red.
    const bool grey =
        reader.header.color_type == SPNG_COLOR_TYPE_GRAYSCALE && reader.header.bit_depth <= MAX_GREY_DEPTH;
    const bool packed = grey && reader.header.interlace_method == SPNG_INTERLACE_NONE;
    const int format = packed ? SPNG_FMT_PNG : grey ? SPNG_FMT_G8 : SPNG_FMT_RGBA8;
    size_t size = 0;
    int result = spng_decoded_image_size(reader.context.get(), format, &size);
    std::vector<unsigned char> decoded;
    if (result == 0)
        try
        {
            decoded.resize(size);
        }
        catch (const std::bad_alloc&)
        {
            Fail(TORBELL_NO_MEMORY, place, file + " needs more memory than there is");
            return nullptr;
        }
    if (result == 0)
        result = spng_decode_image(reader.context.get(), decoded.data(), decoded.size(), format, 0);
    if (result != 0)
    {
        Fail(TORBELL_UNREADABLE, place, file + " cannot be decoded: " + spng_strerror(result));
        return nullptr;
    }
    PIX* pix = format == SPNG_FMT_RGBA8
                   ? GreyPixFromRgba(decoded, width, height)
                   : GreyPix(decoded, packed ? reader.header.bit_depth : BITS_PER_BYTE, width, height);
    if (pix == nullptr)
        Fail(TORBELL_NO_MEMORY, place, file + " needs more memory than there is");
    return pix;
}
} // namespace torbell

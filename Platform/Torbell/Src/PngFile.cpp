#include "PngFile.h"

#include "Failure.h"
#include "Owners.h"
#include "PngContext.h"
#include "Torbell/TorbellApi.h"

#include <spng.h>

#include <cmath>
#include <cstdio>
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

PIX* ColourPix(const std::vector<unsigned char>& rgba, int width, int height)
{
    PixPtr pix(pixCreate(width, height, COLOUR_BITS));
    if (!pix)
        return nullptr;
    l_uint32* data = pixGetData(pix.get());
    const l_int32 wordsPerLine = pixGetWpl(pix.get());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const unsigned char* pixel = rgba.data() + (static_cast<size_t>(y) * width + x) * RGBA_BYTES;
            composeRGBAPixel(pixel[0], pixel[1], pixel[2], pixel[3],
                             data + static_cast<ptrdiff_t>(y) * wordsPerLine + x);
        }
    pixSetSpp(pix.get(), 4);
    return pix.release();
}

// Grey pixels from 8-bit grey rows, or from the red of RGBA rows.
PIX* GreyPix(const std::vector<unsigned char>& decoded, size_t bytesPerPixel, int width, int height)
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
            SET_DATA_BYTE(line, x, decoded[(static_cast<size_t>(y) * width + x) * bytesPerPixel]);
    }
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
    const bool colour = IsColour(reader.context.get(), reader.header.color_type);
    // Grey of up to 8 bits is decoded as it stands; anything else as RGBA, of which grey keeps the red.
    const int format =
        !colour && reader.header.color_type == SPNG_COLOR_TYPE_GRAYSCALE && reader.header.bit_depth <= MAX_GREY_DEPTH
            ? SPNG_FMT_G8
            : SPNG_FMT_RGBA8;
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
    const int width = static_cast<int>(reader.header.width);
    const int height = static_cast<int>(reader.header.height);
    PIX* pix = colour ? ColourPix(decoded, width, height)
                      : GreyPix(decoded, format == SPNG_FMT_G8 ? 1 : RGBA_BYTES, width, height);
    if (pix == nullptr)
        Fail(TORBELL_NO_MEMORY, place, file + " needs more memory than there is");
    return pix;
}
} // namespace torbell

/*
 * Reads either the header or the pixels of a JPEG file, in both cases through one Decoding that
 * holds everything to be released. Begin opens the file and installs the error handlers, setjmp
 * marks where a fatal error comes back, the libjpeg calls follow, and Finish releases the decoder
 * and the file. A fatal error in one of those calls therefore lands in the setjmp branch, which
 * cleans up and records the failure. ReadJpegPixels also takes a mere warning as failure, which
 * DecodeRows reports by returning false.
 */
#include "JpegFile.h"

#include "Failure.h"
#include "JpegErrors.h"
#include "Torbell/TorbellApi.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <memory>

namespace torbell
{
namespace
{
constexpr double CM_PER_INCH = 2.54;
constexpr UINT8 DOTS_PER_INCH = 1; // the density's units
constexpr UINT8 DOTS_PER_CM = 2;
constexpr int GREY_BITS = 8;
constexpr int COLOUR_BITS = 32;
constexpr int SAMPLE_BITS = 8;

// The resources that a jump out of the decoding must let go of; plain, since the jump runs no destructors.
struct Decoding
{
    // Zeroed, so that Finish may destroy it even when its creation failed: libjpeg skips a decoder
    // without a memory manager.
    jpeg_decompress_struct decoder{};
    JpegErrors errors;
    FILE* file = nullptr;
    PIX* pix = nullptr;
};

// Leaves `pix` alone, since it is the result on success and the callers destroy it on failure. Run
// it once for each Decoding: the file pointer is not reset.
void Finish(Decoding& decoding)
{
    jpeg_destroy_decompress(&decoding.decoder);
    if (decoding.file != nullptr)
        std::fclose(decoding.file);
}

// When this fails nothing is held yet, so the callers return without Finish.
int Begin(const std::string& file, const char* place, Decoding& decoding)
{
    decoding.file = std::fopen(file.c_str(), "rb");
    if (decoding.file == nullptr)
        return Fail(TORBELL_NOT_FOUND, place, file + " cannot be opened");
    // jpeg_create_decompress clears the decoder but keeps its err pointer, so the handlers set
    // here also catch a failure of the creation itself.
    ReportTo(decoding.errors, decoding.decoder);
    return TORBELL_OK;
}

void CopyRow(const JSAMPLE* row, int components, int width, l_uint32* line, bool colour)
{
    for (int x = 0; x < width; ++x)
    {
        // Samples are interleaved: with 3 components, pixel 2 starts at row + 6.
        const JSAMPLE* sample = row + static_cast<ptrdiff_t>(x) * components;
        if (colour)
            composeRGBPixel(sample[0], sample[1], sample[2], line + x);
        else
            SET_DATA_BYTE(line, x, sample[0]);
    }
}

// Runs between the jump's setting and the end of the decoding; a fatal error returns through the jump.
bool DecodeRows(Decoding& decoding)
{
    jpeg_decompress_struct& decoder = decoding.decoder;
    const bool colour = decoder.num_components != 1;
    // Has to come after the header is read and before the start, which fixes output_components
    // from it.
    decoder.out_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_start_decompress(&decoder);
    const int width = static_cast<int>(decoder.output_width);
    const int height = static_cast<int>(decoder.output_height);
    // Stored in the Decoding at once rather than in a local, so that the setjmp branch can destroy
    // it if a later row fails.
    decoding.pix = pixCreate(width, height, colour ? COLOUR_BITS : GREY_BITS);
    if (decoding.pix == nullptr)
        return false;
    // The row belongs to the decoder's image pool and goes with it, so a jump out of the loop
    // leaks nothing.
    JSAMPARRAY row = decoder.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE,
                                               decoder.output_width * decoder.output_components, 1);
    l_uint32* data = pixGetData(decoding.pix);
    const l_int32 wordsPerLine = pixGetWpl(decoding.pix);
    while (decoder.output_scanline < decoder.output_height && !decoding.errors.warned)
    {
        const int y = static_cast<int>(decoder.output_scanline);
        if (jpeg_read_scanlines(&decoder, row, 1) != 1)
            break;
        CopyRow(row[0], decoder.output_components, width, data + static_cast<ptrdiff_t>(y) * wordsPerLine, colour);
    }
    // Finishing before the last row is itself a fatal error in libjpeg; a decoding that stopped
    // early is simply destroyed by Finish.
    if (decoder.output_scanline == decoder.output_height && !decoding.errors.warned)
        jpeg_finish_decompress(&decoder);
    // The warning is tested again because jpeg_finish_decompress reads on to the end of the image
    // and may warn too.
    return decoder.output_scanline == decoder.output_height && !decoding.errors.warned;
}

// Dots per inch, or 0 when the density has no physical unit. 118 dots per cm give 118 * 2.54 =
// 299.72, rounded to 300.
int Resolution(UINT8 unit, UINT16 density)
{
    if (unit == DOTS_PER_INCH)
        return density;
    if (unit == DOTS_PER_CM)
        return static_cast<int>(std::lround(density * CM_PER_INCH));
    return 0;
}
} // namespace

// The decoding lives on the heap: what a jump back finds in it is then well defined.
int ReadJpegHeader(const std::string& file, const char* place, ImageHeader* header)
{
    const auto holder = std::make_unique<Decoding>();
    Decoding& decoding = *holder;
    if (const int result = Begin(file, place, decoding); result != TORBELL_OK)
        return result;
    // Gives 0 when the jump is set and 1 when OnError comes back through it. It must be set in
    // this function, which stays active during the decoding: a jump into a function that has
    // returned is undefined.
    if (setjmp(decoding.errors.jump) != 0)
    {
        Finish(decoding);
        return Fail(TORBELL_UNREADABLE, place, file + " has no readable header: " + decoding.errors.message);
    }
    jpeg_create_decompress(&decoding.decoder);
    jpeg_stdio_src(&decoding.decoder, decoding.file);
    jpeg_read_header(&decoding.decoder, TRUE);
    const jpeg_decompress_struct& decoder = decoding.decoder;
    *header = ImageHeader{static_cast<int>(decoder.image_width),
                          static_cast<int>(decoder.image_height),
                          SAMPLE_BITS,
                          decoder.num_components,
                          Resolution(decoder.density_unit, decoder.X_density),
                          Resolution(decoder.density_unit, decoder.Y_density)};
    Finish(decoding);
    return TORBELL_OK;
}

PIX* ReadJpegPixels(const std::string& file, const char* place)
{
    const auto holder = std::make_unique<Decoding>();
    Decoding& decoding = *holder;
    if (Begin(file, place, decoding) != TORBELL_OK)
        return nullptr;
    if (setjmp(decoding.errors.jump) != 0)
    {
        // Still null if the error came before pixCreate, which pixDestroy accepts.
        pixDestroy(&decoding.pix);
        Finish(decoding);
        Fail(TORBELL_UNREADABLE, place, file + " cannot be decoded: " + decoding.errors.message);
        return nullptr;
    }
    jpeg_create_decompress(&decoding.decoder);
    jpeg_stdio_src(&decoding.decoder, decoding.file);
    jpeg_read_header(&decoding.decoder, TRUE);
    const bool decoded = DecodeRows(decoding);
    Finish(decoding);
    if (!decoded)
    {
        pixDestroy(&decoding.pix);
        Fail(TORBELL_UNREADABLE, place,
             file + " cannot be decoded" + (decoding.errors.warned ? std::string(": ") + decoding.errors.message : ""));
        return nullptr;
    }
    // The caller owns the image now; Decoding has no destructor that would free it with the
    // holder.
    return decoding.pix;
}
} // namespace torbell

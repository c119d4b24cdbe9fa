// Cutting boxes from a page image row by row: PNG rows through libspng, JPEG scan lines through libjpeg, TIFF scan
// lines through libtiff, and the whole page through Leptonica for every other kind of file.
#include "ImageCut.h"

#include "Failure.h"
#include "ImageFile.h"
#include "JpegErrors.h"
#include "Owners.h"
#include "PngContext.h"

#include <jpeglib.h>
#include <spng.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <memory>

namespace torbell
{
namespace
{

constexpr const char* PLACE = "CutPageImage";
constexpr int GREY_BYTES = 1;
constexpr int COLOUR_BYTES = 4;
constexpr int BITS_PER_BYTE = 8;
constexpr unsigned char OPAQUE = 255;
constexpr unsigned char FULL = 255;
constexpr int RGB_CHANNELS = 3;  // samples a pixel of colour without alpha
constexpr int RGBA_CHANNELS = 4; // and with it

// What a reader by rows gives back: the cuts, or a sign that the file is of a kind it leaves to the whole decode.
enum class RowRead
{
    Done,
    NotMine,
};

// The boxes' cuts, filled a row at a time as the rows come down the page.
class Cutter
{
public:
    Cutter(const std::vector<PixelBox>& boxes, const IMG_AREA& page, int bytes) : m_boxes(boxes)
    {
        for (const PixelBox& box : boxes)
        {
            ImageCut cut;
            const int width = box.right - box.left;
            cut.area = IMG_AREA{width,         box.bottom - box.top, page.xResolution, page.yResolution,
                                width * bytes, bytes * BITS_PER_BYTE};
            cut.pixels.resize(static_cast<size_t>(cut.area.bytesPerLine) * static_cast<size_t>(cut.area.height));
            m_cuts.push_back(std::move(cut));
            m_bottom = std::max(m_bottom, box.bottom);
        }
    }

    // The rows below this one hold no box.
    int Bottom() const { return m_bottom; }

    // Hands each box that row y crosses its columns, each pixel made by put(x, out).
    template <typename PutPixel>
    void Row(int y, PutPixel put)
    {
        for (size_t n = 0; n < m_boxes.size(); ++n)
        {
            const PixelBox& box = m_boxes[n];
            if (y < box.top || y >= box.bottom)
                continue;
            ImageCut& cut = m_cuts[n];
            unsigned char* out = cut.pixels.data() + static_cast<size_t>(y - box.top) * cut.area.bytesPerLine;
            const int bytes = cut.area.depth / BITS_PER_BYTE;
            for (int x = box.left; x < box.right; ++x, out += bytes)
                put(x, out);
        }
    }

    std::vector<ImageCut> Take() { return std::move(m_cuts); }

private:
    const std::vector<PixelBox>& m_boxes;
    std::vector<ImageCut> m_cuts;
    int m_bottom = 0;
};

// The pixels of a row of 8-bit samples for Cutter::Row: colour from the first three of each pixel's `channels`
// samples, with no transparency; grey from its one sample.
auto ColourPixels(const unsigned char* row, int channels)
{
    return [row, channels](int x, unsigned char* out)
    {
        const unsigned char* in = row + static_cast<size_t>(x) * channels;
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = OPAQUE;
    };
}

auto GreyPixels(const unsigned char* row)
{
    return [row](int x, unsigned char* out) { *out = row[x]; };
}

// ---- PNG ----------------------------------------------------------------------------------------------------

constexpr uint8_t PNG_GREY = 0;
constexpr uint8_t PNG_RGB = 2;
constexpr uint8_t PNG_RGBA = 6;
constexpr uint8_t PNG_DEPTH_8 = 8;

// Grey rows of up to 8 bits and colour rows of 8 bits without transparency by a colour key are read by rows; the
// other kinds (a palette, 16 bits, grey with alpha, interlacing, a colour key) are left to the whole decode, which
// gives their pixels its own way.
bool PngByRows(const spng_ihdr& header, bool colourKey)
{
    if (header.interlace_method != SPNG_INTERLACE_NONE || colourKey)
        return false;
    if (header.color_type == PNG_GREY)
        return header.bit_depth <= PNG_DEPTH_8;
    return (header.color_type == PNG_RGB || header.color_type == PNG_RGBA) && header.bit_depth == PNG_DEPTH_8;
}

int CutPng(FILE* file, const PageImageInfo& info, const std::vector<PixelBox>& boxes, std::vector<ImageCut>* cuts,
           RowRead* read)
{
    *read = RowRead::NotMine;
    const PngContextPtr context = NewPngContext(info.file, PLACE);
    if (!context)
        return TORBELL_NO_MEMORY;
    spng_set_image_limits(context.get(), MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
    spng_ihdr header{};
    spng_trns colourKey{};
    if (ReadHeaderChunk(context.get(), file, &header) != 0)
        return TORBELL_OK;
    if (!PngByRows(header, spng_get_trns(context.get(), &colourKey) == 0))
        return TORBELL_OK;
    *read = RowRead::Done;
    if (static_cast<int64_t>(header.width) != info.record.width ||
        static_cast<int64_t>(header.height) != info.record.height)
        return Fail(TORBELL_UNREADABLE, PLACE, info.file + " has changed since it was opened");
    size_t size = 0;
    if (spng_decoded_image_size(context.get(), SPNG_FMT_PNG, &size) != 0 ||
        spng_decode_image(context.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_DECODE_PROGRESSIVE) != 0)
        return Fail(TORBELL_UNREADABLE, PLACE, info.file + " cannot be decoded");
    std::vector<unsigned char> row(size / header.height);
    const bool colour = header.color_type != PNG_GREY;
    Cutter cutter(boxes, info.record, colour ? COLOUR_BYTES : GREY_BYTES);
    const int depth = header.bit_depth;
    const int channels = header.color_type == PNG_RGBA ? RGBA_CHANNELS : RGB_CHANNELS;
    const int top = (1 << depth) - 1;
    for (int y = 0; y < cutter.Bottom(); ++y)
    {
        const int result = spng_decode_row(context.get(), row.data(), row.size());
        if (result != 0 && !(result == SPNG_EOI && y + 1 == static_cast<int>(header.height)))
            return Fail(TORBELL_UNREADABLE, PLACE, info.file + " cannot be decoded");
        if (colour)
            cutter.Row(y, ColourPixels(row.data(), channels));
        else
            // Samples of fewer bits are packed from the high bits down and stretched to the 8-bit range.
            cutter.Row(y,
                       [&](int x, unsigned char* out)
                       {
                           const int bit = x * depth;
                           const int sample =
                               (row[static_cast<size_t>(bit / BITS_PER_BYTE)] >> (BITS_PER_BYTE - depth - bit % 8)) &
                               top;
                           *out = static_cast<unsigned char>(sample * FULL / top);
                       });
    }
    *cuts = cutter.Take();
    return TORBELL_OK;
}

// ---- JPEG ---------------------------------------------------------------------------------------------------

// Grey and three-channel colour files are read by scan lines; four-channel (CMYK) ones are left to the whole
// decode. The scan lines of a picture's rows are the ones the whole decode reads, with the library's defaults; a
// scan line the decoder warns of (cut short, corrupt data) fails the cut as it fails the whole decode, since its
// pixels would be partly made up.
// Nothing with a destructor lives between the set jump and the reads that may come back to it.
int CutJpegRows(jpeg_decompress_struct& decoder, JpegErrors& errors, FILE* file, const PageImageInfo& info,
                Cutter& grey, Cutter& colourCutter, RowRead* read, std::vector<unsigned char>& line, Cutter*& cutter)
{
    if (setjmp(errors.jump) != 0)
        return Fail(TORBELL_UNREADABLE, PLACE, info.file + " cannot be decoded");
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    if (decoder.num_components != 1 && decoder.num_components != 3)
        return TORBELL_OK;
    *read = RowRead::Done;
    decoder.out_color_space = decoder.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&decoder);
    if (static_cast<int64_t>(decoder.output_width) != info.record.width ||
        static_cast<int64_t>(decoder.output_height) != info.record.height)
        return Fail(TORBELL_UNREADABLE, PLACE, info.file + " has changed since it was opened");
    const bool colour = decoder.output_components == RGB_CHANNELS;
    cutter = colour ? &colourCutter : &grey;
    line.resize(static_cast<size_t>(decoder.output_width) * decoder.output_components);
    for (int y = 0; y < cutter->Bottom(); ++y)
    {
        JSAMPROW rows[1] = {line.data()};
        if (jpeg_read_scanlines(&decoder, rows, 1) != 1 || errors.warned)
            return Fail(TORBELL_UNREADABLE, PLACE, info.file + " cannot be decoded");
        if (colour)
            cutter->Row(y, ColourPixels(line.data(), RGB_CHANNELS));
        else
            cutter->Row(y, GreyPixels(line.data()));
    }
    return TORBELL_OK;
}

int CutJpeg(FILE* file, const PageImageInfo& info, const std::vector<PixelBox>& boxes, std::vector<ImageCut>* cuts,
            RowRead* read)
{
    *read = RowRead::NotMine;
    jpeg_decompress_struct decoder{};
    JpegErrors errors;
    ReportTo(errors, decoder);
    // The pixel kind is known only from the header, so both cutters stand ready before the jump is set.
    Cutter grey(boxes, info.record, GREY_BYTES);
    Cutter colour(boxes, info.record, COLOUR_BYTES);
    Cutter* cutter = nullptr;
    std::vector<unsigned char> line;
    const int result = CutJpegRows(decoder, errors, file, info, grey, colour, read, line, cutter);
    jpeg_destroy_decompress(&decoder);
    if (result == TORBELL_OK && *read == RowRead::Done && cutter != nullptr)
        *cuts = cutter->Take();
    return result;
}

// ---- TIFF ---------------------------------------------------------------------------------------------------

struct TiffClose
{
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct TiffOptionsFree
{
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// The library's messages are not printed: a failure is told by its result.
int TiffQuiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

constexpr uint16_t TIFF_DEPTH_8 = 8;

enum class TiffKind
{
    BlackAndWhite,
    Grey,
    Colour,
    Other,
};

// Black-and-white pages, 8-bit grey pages with black at 0 and 8-bit RGB pages, stored top down, are read by scan
// lines; the others (a palette, 16 bits, white at 0 in grey, separate planes, another orientation or bit order,
// YCbCr) are left to the whole decode, which gives their pixels its own way.
TiffKind KindOf(TIFF* tiff)
{
    uint16_t bits = 1;
    uint16_t samples = 1;
    uint16_t planes = PLANARCONFIG_CONTIG;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    uint16_t fillOrder = FILLORDER_MSB2LSB;
    uint16_t photometric = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planes);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &fillOrder);
    if (TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) != 1 || planes != PLANARCONFIG_CONTIG ||
        orientation != ORIENTATION_TOPLEFT || fillOrder != FILLORDER_MSB2LSB)
        return TiffKind::Other;
    if (samples == 1 && bits == 1 && (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK))
        return TiffKind::BlackAndWhite;
    if (samples == 1 && bits == TIFF_DEPTH_8 && photometric == PHOTOMETRIC_MINISBLACK)
        return TiffKind::Grey;
    if (samples == 3 && bits == TIFF_DEPTH_8 && photometric == PHOTOMETRIC_RGB)
        return TiffKind::Colour;
    return TiffKind::Other;
}

int CutTiff(const PageImageInfo& info, const std::vector<PixelBox>& boxes, std::vector<ImageCut>* cuts, RowRead* read)
{
    *read = RowRead::NotMine;
    const std::unique_ptr<TIFFOpenOptions, TiffOptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options)
        return TORBELL_OK;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), TiffQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), TiffQuiet, nullptr);
    const std::unique_ptr<TIFF, TiffClose> tiff(TIFFOpenExt(info.file.c_str(), "r", options.get()));
    if (!tiff || TIFFSetDirectory(tiff.get(), static_cast<tdir_t>(info.page)) != 1)
        return TORBELL_OK;
    const TiffKind kind = KindOf(tiff.get());
    if (kind == TiffKind::Other)
        return TORBELL_OK;
    *read = RowRead::Done;
    uint32_t width = 0;
    uint32_t height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    if (static_cast<int64_t>(width) != info.record.width || static_cast<int64_t>(height) != info.record.height)
        return Fail(TORBELL_UNREADABLE, PLACE, info.file + " has changed since it was opened");
    uint16_t photometric = 0;
    TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    const int white = photometric == PHOTOMETRIC_MINISBLACK ? 1 : 0; // the bit of a white pixel
    std::vector<unsigned char> line(static_cast<size_t>(TIFFScanlineSize(tiff.get())));
    Cutter cutter(boxes, info.record, kind == TiffKind::Colour ? COLOUR_BYTES : GREY_BYTES);
    for (int y = 0; y < cutter.Bottom(); ++y)
    {
        if (TIFFReadScanline(tiff.get(), line.data(), static_cast<uint32_t>(y), 0) != 1)
            return Fail(TORBELL_UNREADABLE, PLACE, info.file + " cannot be decoded");
        if (kind == TiffKind::Colour)
            cutter.Row(y, ColourPixels(line.data(), RGB_CHANNELS));
        else if (kind == TiffKind::Grey)
            cutter.Row(y, GreyPixels(line.data()));
        else
            cutter.Row(y,
                       [&](int x, unsigned char* out)
                       {
                           const int bit = (line[static_cast<size_t>(x / BITS_PER_BYTE)] >> (7 - x % 8)) & 1;
                           *out = bit == white ? FULL : 0;
                       });
    }
    *cuts = cutter.Take();
    return TORBELL_OK;
}

// ---- Any other file -----------------------------------------------------------------------------------------

int CutWhole(const PageImageInfo& info, const std::vector<PixelBox>& boxes, std::vector<ImageCut>* cuts)
{
    IMG_AREA area{};
    std::shared_ptr<unsigned char> pixels;
    if (const int result = DecodeImage(info, &area, &pixels); result != TORBELL_OK)
        return result;
    if (area.width != info.record.width || area.height != info.record.height)
        return Fail(TORBELL_UNREADABLE, PLACE, info.file + " has changed since it was opened");
    const int bytes = area.bytesPerLine / area.width;
    Cutter cutter(boxes, area, bytes);
    for (int y = 0; y < cutter.Bottom(); ++y)
    {
        const unsigned char* line = pixels.get() + static_cast<size_t>(y) * area.bytesPerLine;
        cutter.Row(y,
                   [&](int x, unsigned char* out) { std::copy_n(line + static_cast<size_t>(x) * bytes, bytes, out); });
    }
    *cuts = cutter.Take();
    return TORBELL_OK;
}

constexpr std::array<unsigned char, 8> PNG_SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<unsigned char, 3> JPEG_START{0xFF, 0xD8, 0xFF};
// The byte orders a TIFF file starts with.
constexpr std::array<unsigned char, 2> TIFF_INTEL{'I', 'I'};
constexpr std::array<unsigned char, 2> TIFF_MOTOROLA{'M', 'M'};

} // namespace

int CutImage(const PageImageInfo& info, const std::vector<PixelBox>& boxes, std::vector<ImageCut>* cuts)
{
    for (const PixelBox& box : boxes)
        if (box.left < 0 || box.top < 0 || box.right > info.record.width || box.bottom > info.record.height ||
            box.right <= box.left || box.bottom <= box.top)
            return Fail(TORBELL_BAD_ARGUMENT, PLACE, "a box lies outside " + info.file);
    FilePtr file(std::fopen(info.file.c_str(), "rb"));
    if (!file)
        return Fail(TORBELL_NOT_FOUND, PLACE, info.file + " cannot be opened");
    std::array<unsigned char, PNG_SIGNATURE.size()> start{};
    const size_t got = std::fread(start.data(), 1, start.size(), file.get());
    std::rewind(file.get());
    const auto startsWith = [&](const auto& bytes)
    { return got >= bytes.size() && std::equal(bytes.begin(), bytes.end(), start.begin()); };
    RowRead read = RowRead::NotMine;
    int result = TORBELL_OK;
    if (info.page == 0 && startsWith(PNG_SIGNATURE))
        result = CutPng(file.get(), info, boxes, cuts, &read);
    else if (info.page == 0 && startsWith(JPEG_START))
        result = CutJpeg(file.get(), info, boxes, cuts, &read);
    else if (startsWith(TIFF_INTEL) || startsWith(TIFF_MOTOROLA))
    {
        file.reset();
        result = CutTiff(info, boxes, cuts, &read);
    }
    if (result != TORBELL_OK || read == RowRead::Done)
        return result;
    return CutWhole(info, boxes, cuts);
}

} // namespace torbell

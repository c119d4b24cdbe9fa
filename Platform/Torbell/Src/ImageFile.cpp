#include "ImageFile.h"

#include "Failure.h"
#include "ImageHeader.h"
#include "JpegFile.h"
#include "Owners.h"
#include "PngFile.h"

#include <allheaders.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace torbell
{
namespace
{

enum class ImageKind
{
    Png,
    Jpeg,
    Tiff,
    Other
};

constexpr int BITS_PER_BYTE = 8;
constexpr int GREY_DEPTH = 8;
constexpr int COLOUR_DEPTH = 32;
constexpr unsigned char OPAQUE = 255;
constexpr int64_t MILLION = 1000LL * 1000;
constexpr int CMYK_SAMPLES = 4;

void QuietLeptonica()
{
    // The library reports its own failures through its result codes.
    static const int previous = setMsgSeverity(L_SEVERITY_NONE);
    (void)previous;
}

ImageKind KindOf(int format)
{
    switch (format)
    {
    case IFF_PNG:
        return ImageKind::Png;
    case IFF_JFIF_JPEG:
        return ImageKind::Jpeg;
    case IFF_TIFF:
    case IFF_TIFF_PACKBITS:
    case IFF_TIFF_RLE:
    case IFF_TIFF_G3:
    case IFF_TIFF_G4:
    case IFF_TIFF_LZW:
    case IFF_TIFF_ZIP:
    case IFF_TIFF_JPEG:
        return ImageKind::Tiff;
    default:
        return ImageKind::Other;
    }
}

int FindKind(const std::string& file, const char* place, ImageKind* kind)
{
    QuietLeptonica();
    // Only a regular file is an image: a FIFO would hold the reader for ever, a device feed it without end.
    struct stat info
    {
    };
    if (stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return Fail(TORBELL_UNREADABLE, place, file + " is not a regular file");
    FilePtr stream(std::fopen(file.c_str(), "rb"));
    if (stream == nullptr)
        return Fail(TORBELL_NOT_FOUND, place, file + " cannot be opened");
    stream.reset();
    l_int32 format = IFF_UNKNOWN;
    if (findFileFormat(file.c_str(), &format) != 0)
        return Fail(TORBELL_UNREADABLE, place, file + " is no image");
    *kind = KindOf(format);
    if (*kind == ImageKind::Other)
        return Fail(TORBELL_UNREADABLE, place, file + " is not a PNG, JPEG or TIFF image");
    return TORBELL_OK;
}

bool IsAbsurd(int width, int height)
{
    return width <= 0 || height <= 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE ||
           static_cast<int64_t>(width) * height > MAX_IMAGE_PIXELS;
}

// Null after a failure of the thread: the reader's own where it tells one.
PixPtr ReadPage(const PageImageInfo& info, const char* place)
{
    ImageKind kind = ImageKind::Other;
    if (FindKind(info.file, place, &kind) != TORBELL_OK)
        return nullptr;
    if (kind == ImageKind::Png)
        return PixPtr(ReadPngPixels(info.file, place));
    // Four components are CMYK, which Leptonica turns into colour its own way.
    if (kind == ImageKind::Jpeg && info.samplesPerPixel != CMYK_SAMPLES)
        return PixPtr(ReadJpegPixels(info.file, place));
    PixPtr pix(kind == ImageKind::Tiff ? pixReadTiff(info.file.c_str(), info.page) : pixRead(info.file.c_str()));
    if (pix == nullptr)
        Fail(TORBELL_UNREADABLE, place, info.file + " cannot be decoded");
    return pix;
}

bool HasColour(PIX* pix)
{
    if (pixGetDepth(pix) == COLOUR_DEPTH)
        return true;
    PIXCMAP* colours = pixGetColormap(pix);
    l_int32 colour = 0;
    return colours != nullptr && pixcmapHasColor(colours, &colour) == 0 && colour != 0;
}

// Leptonica keeps each 32-bit word's bytes in the machine's order: the image's words are turned once, where they
// stand, and its rows then copied whole.
void CopyGreyRows(PIX* grey, int width, int height, unsigned char* out)
{
    pixEndianByteSwap(grey);
    const auto* data = reinterpret_cast<const unsigned char*>(pixGetData(grey));
    const size_t lineBytes = static_cast<size_t>(pixGetWpl(grey)) * sizeof(l_uint32);
    for (int y = 0; y < height; ++y)
        std::memcpy(out + static_cast<size_t>(y) * static_cast<size_t>(width),
                    data + static_cast<size_t>(y) * lineBytes, static_cast<size_t>(width));
}

// Rewrites a 32-bit image's words as R, G, B, 255 bytes where they stand, since a 32-bit image's rows have no
// padding: a colour page is then handed out without a second buffer of its size.
unsigned char* ColourBytesInPlace(PIX* colour, int width, int height)
{
    l_uint32* data = pixGetData(colour);
    const size_t words = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t n = 0; n < words; ++n)
    {
        const l_uint32 pixel = data[n];
        auto* bytes = reinterpret_cast<unsigned char*>(data + n);
        bytes[0] = static_cast<unsigned char>(pixel >> L_RED_SHIFT);
        bytes[1] = static_cast<unsigned char>(pixel >> L_GREEN_SHIFT);
        bytes[2] = static_cast<unsigned char>(pixel >> L_BLUE_SHIFT);
        bytes[3] = OPAQUE;
    }
    return reinterpret_cast<unsigned char*>(data);
}

// Where a failed opening is reported.
constexpr const char* HEADER_PLACE = "OpenPageImage";
// Pixels of this many samples or more are in colour.
constexpr int COLOUR_SAMPLES = 3;

int ReadTiffHeader(const std::string& file, int page, ImageHeader* header)
{
    // Asking the reader for a page the file lacks leaks its handle, so the page is checked against the count.
    int pages = 0;
    if (const int result = CountPages(file, &pages); result != TORBELL_OK)
        return result;
    if (page >= pages)
        return Fail(TORBELL_NOT_FOUND, HEADER_PLACE, file + " has " + std::to_string(pages) + " pages");
    l_int32 res = 0;
    l_int32 colourMap = 0;
    l_int32 format = 0;
    if (readHeaderTiff(file.c_str(), page, &header->width, &header->height, &header->bitsPerSample, &header->samples,
                       &res, &colourMap, &format) != 0)
        return Fail(TORBELL_UNREADABLE, HEADER_PLACE, file + ": page " + std::to_string(page) + " cannot be read");
    header->xRes = header->yRes = res;
    return TORBELL_OK;
}

int ReadSinglePageHeader(const std::string& file, ImageKind kind, int page, ImageHeader* header)
{
    if (page != 0)
        return Fail(TORBELL_NOT_FOUND, HEADER_PLACE, file + " has one page only");
    return kind == ImageKind::Png ? ReadPngHeader(file, HEADER_PLACE, header)
                                  : ReadJpegHeader(file, HEADER_PLACE, header);
}
} // namespace

int ReadImageHeader(const std::string& file, int page, int fallbackResolution, PageImageInfo* info)
{
    ImageKind kind = ImageKind::Other;
    if (const int result = FindKind(file, HEADER_PLACE, &kind); result != TORBELL_OK)
        return result;
    ImageHeader header;
    const int read =
        kind == ImageKind::Tiff ? ReadTiffHeader(file, page, &header) : ReadSinglePageHeader(file, kind, page, &header);
    if (read != TORBELL_OK)
        return read;
    if (IsAbsurd(header.width, header.height))
        return Fail(TORBELL_TOO_LARGE, HEADER_PLACE,
                    file + ": " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                        " pixels, beyond the " + std::to_string(MAX_IMAGE_SIDE) + " a side or " +
                        std::to_string(MAX_IMAGE_PIXELS / MILLION) + " million in all that are read");
    const int resolution = fallbackResolution > 0 ? fallbackResolution : DEFAULT_IMAGE_RESOLUTION;
    const int depth = header.bitsPerSample * header.samples;
    info->file = file;
    info->page = page;
    info->samplesPerPixel = header.samples;
    info->colour = header.samples >= COLOUR_SAMPLES; // a colour map's colours are only known once decoded
    const l_int32 xRes = header.xRes;
    const l_int32 yRes = header.yRes;
    info->statesResolution = xRes > 0;
    info->record =
        IMG_AREA{header.width,
                 header.height,
                 xRes > 0 ? xRes : resolution,
                 yRes > 0 ? yRes : (xRes > 0 ? xRes : resolution),
                 static_cast<int32_t>((static_cast<int64_t>(header.width) * depth + BITS_PER_BYTE - 1) / BITS_PER_BYTE),
                 depth};
    return TORBELL_OK;
}

int DecodeImage(const PageImageInfo& info, IMG_AREA* area, std::shared_ptr<unsigned char>* pixels)
{
    constexpr const char* place = "RecGetImgArea";
    PixPtr pix = ReadPage(info, place);
    if (pix == nullptr)
        return LastFailure().code;
    const int width = pixGetWidth(pix.get());
    const int height = pixGetHeight(pix.get());
    // The header was checked on opening, but the file may have changed since.
    if (IsAbsurd(width, height))
        return Fail(TORBELL_TOO_LARGE, place, info.file + " has grown beyond the bounds");
    const bool colour = HasColour(pix.get());
    // A colour page is mostly decoded at 32 bits already, a grey one at 8: their pixels are converted where they
    // are, not copied.
    PixPtr converted;
    if (colour ? pixGetDepth(pix.get()) == COLOUR_DEPTH
               : pixGetDepth(pix.get()) == GREY_DEPTH && pixGetColormap(pix.get()) == nullptr)
        converted = std::move(pix);
    else
        converted.reset(colour ? pixConvertTo32(pix.get()) : pixConvertTo8(pix.get(), 0));
    if (converted == nullptr || pixGetWidth(converted.get()) != width || pixGetHeight(converted.get()) != height ||
        (colour && pixGetWpl(converted.get()) != width))
        return Fail(TORBELL_UNREADABLE, place, info.file + " has pixels of an unknown kind");
    const int depth = colour ? COLOUR_DEPTH : GREY_DEPTH;
    const int bytesPerLine = width * (depth / BITS_PER_BYTE);
    if (colour)
    {
        unsigned char* bytes = ColourBytesInPlace(converted.get(), width, height);
        *pixels = std::shared_ptr<unsigned char>(std::shared_ptr<PIX>(converted.release(), PixFree()), bytes);
    }
    else
    {
        auto rows = std::make_shared<std::vector<unsigned char>>();
        try
        {
            rows->resize(static_cast<size_t>(bytesPerLine) * static_cast<size_t>(height));
        }
        catch (const std::bad_alloc&)
        {
            return Fail(TORBELL_NO_MEMORY, place, info.file + " needs more memory than there is");
        }
        CopyGreyRows(converted.get(), width, height, rows->data());
        *pixels = std::shared_ptr<unsigned char>(rows, rows->data());
    }
    *area = IMG_AREA{width, height, info.record.xResolution, info.record.yResolution, bytesPerLine, depth};
    return TORBELL_OK;
}

int CountPages(const std::string& file, int* pages)
{
    constexpr const char* place = "CountImagePages";
    ImageKind kind = ImageKind::Other;
    if (const int result = FindKind(file, place, &kind); result != TORBELL_OK)
        return result;
    if (kind != ImageKind::Tiff)
    {
        *pages = 1;
        return TORBELL_OK;
    }
    FilePtr stream(std::fopen(file.c_str(), "rb"));
    l_int32 count = 0;
    if (stream == nullptr || tiffGetCount(stream.get(), &count) != 0 || count < 1)
        return Fail(TORBELL_UNREADABLE, place, file + " has no readable pages");
    *pages = count;
    return TORBELL_OK;
}

} // namespace torbell

// Boxes cut from a page image hold the pixels that the whole decoded page holds there, for every kind of file,
// and a page is read only down to its lowest box.
#include "Torbell/TorbellImageCut.h"

#include "TempFolder.h"

#include <allheaders.h>
#include <gtest/gtest.h>
#include <tiffio.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace torbell;

constexpr int WIDTH = 61;
constexpr int HEIGHT = 37;

std::string BigEndian(uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    return BigEndian(static_cast<uint32_t>(data.size())) + body +
           BigEndian(static_cast<uint32_t>(
               crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

struct PngKind
{
    const char* name;
    int colourType;
    int depth;
    bool colourKey = false;
};

int Channels(int colourType)
{
    switch (colourType)
    {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// A PNG of seeded random samples of the kind, its deflated rows spread over IDAT chunks of 100 bytes, so that a
// file cut short still holds the first rows whole. A palette holds grey entries only when `greyPalette`.
std::string RandomPng(const PngKind& kind, std::mt19937& random, bool greyPalette = false)
{
    const size_t rowBytes = (static_cast<size_t>(WIDTH) * Channels(kind.colourType) * kind.depth + 7) / 8;
    std::string raw;
    for (int y = 0; y < HEIGHT; ++y)
    {
        raw += '\0';
        for (size_t n = 0; n < rowBytes; ++n)
            raw += static_cast<char>(random() & 0xFF);
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), Z_BEST_SPEED);
    packed.resize(size);

    std::string out = std::string("\x89PNG\r\n\x1a\n", 8);
    out += Chunk("IHDR", BigEndian(WIDTH) + BigEndian(HEIGHT) + static_cast<char>(kind.depth) +
                             static_cast<char>(kind.colourType) + std::string(3, '\0'));
    if (kind.colourType == 3)
    {
        std::string palette;
        for (int entry = 0; entry < (1 << kind.depth); ++entry)
        {
            const auto grey = static_cast<char>(random() & 0xFF);
            for (int channel = 0; channel < 3; ++channel)
                palette += greyPalette ? grey : static_cast<char>(random() & 0xFF);
        }
        out += Chunk("PLTE", palette);
    }
    if (kind.colourKey)
        out += Chunk("tRNS", std::string(kind.colourType == 2 ? 6 : 2, '\0'));
    constexpr size_t IDAT_BYTES = 100;
    for (size_t at = 0; at < packed.size(); at += IDAT_BYTES)
        out += Chunk("IDAT", packed.substr(at, IDAT_BYTES));
    out += Chunk("IEND", "");
    return out;
}

// A page of seeded random pixels of the depth, written by the image library in the format.
void WriteRandom(const std::string& path, int depth, int format, std::mt19937& random)
{
    PIX* pix = pixCreate(WIDTH, HEIGHT, depth);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            const l_uint32 value = depth == 32 ? (random() & 0xFFFFFF00u) : random() & ((1u << depth) - 1);
            pixSetPixel(pix, static_cast<l_uint32>(x), static_cast<l_uint32>(y), value);
        }
    pixSetResolution(pix, 150, 150);
    ASSERT_EQ(pixWrite(path.c_str(), pix, format), 0);
    pixDestroy(&pix);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A TIFF page of seeded random samples, written by libtiff itself for the kinds the image library does not write:
// black and white with 1 for white, grey with 0 for white.
void WriteTiff(const std::string& path, uint16_t bits, uint16_t photometric, std::mt19937& random)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, WIDTH);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, HEIGHT);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 5);
    std::vector<unsigned char> line(static_cast<size_t>(TIFFScanlineSize(tiff)));
    for (int y = 0; y < HEIGHT; ++y)
    {
        for (unsigned char& byte : line)
            byte = static_cast<unsigned char>(random() & 0xFF);
        ASSERT_EQ(TIFFWriteScanline(tiff, line.data(), static_cast<uint32_t>(y), 0), 1);
    }
    TIFFClose(tiff);
}

struct Whole
{
    IMG_AREA area{};
    std::vector<unsigned char> pixels;
};

Whole DecodeWhole(HIMG image)
{
    Whole whole;
    unsigned char* pixels = nullptr;
    EXPECT_EQ(RecGetImgArea(image, 0, 0, &whole.area, &pixels), TORBELL_OK) << LastFailure().message;
    if (pixels != nullptr)
        whole.pixels.assign(pixels, pixels + static_cast<size_t>(whole.area.bytesPerLine) * whole.area.height);
    RecFreeImgArea(pixels);
    return whole;
}

// The box's rows as the whole page holds them.
std::vector<unsigned char> Crop(const Whole& whole, const PixelBox& box)
{
    const int bytes = whole.area.bytesPerLine / whole.area.width;
    std::vector<unsigned char> out;
    for (int y = box.top; y < box.bottom; ++y)
    {
        const auto* row = whole.pixels.data() + static_cast<size_t>(y) * whole.area.bytesPerLine;
        out.insert(out.end(), row + static_cast<size_t>(box.left) * bytes,
                   row + static_cast<size_t>(box.right) * bytes);
    }
    return out;
}

const std::vector<PixelBox> BOXES{
    {0, 0, WIDTH, HEIGHT},                  // the whole page
    {3, 5, 20, 17},                         // inside
    {10, 4, 40, 30},                        // over the last one
    {WIDTH - 7, HEIGHT - 1, WIDTH, HEIGHT}, // the last row's corner
    {1, 2, 2, 3},                           // one pixel
};

void ExpectCutsMatchTheWholePage(const std::string& path, int page = 0)
{
    HIMG image = 0;
    ASSERT_EQ(OpenPageImage(path, page, 0, &image), TORBELL_OK) << LastFailure().message;
    const Whole whole = DecodeWhole(image);
    std::vector<ImageCut> cuts;
    ASSERT_EQ(CutPageImage(image, BOXES, &cuts), TORBELL_OK) << LastFailure().message;
    ASSERT_EQ(cuts.size(), BOXES.size());
    for (size_t n = 0; n < BOXES.size(); ++n)
    {
        SCOPED_TRACE("box " + std::to_string(n));
        const PixelBox& box = BOXES[n];
        const IMG_AREA& area = cuts[n].area;
        EXPECT_EQ(area.width, box.right - box.left);
        EXPECT_EQ(area.height, box.bottom - box.top);
        EXPECT_EQ(area.depth, whole.area.depth);
        EXPECT_EQ(area.bytesPerLine, area.width * whole.area.depth / 8);
        EXPECT_EQ(area.xResolution, whole.area.xResolution);
        EXPECT_EQ(area.yResolution, whole.area.yResolution);
        EXPECT_TRUE(cuts[n].pixels == Crop(whole, box));
    }
    ClosePageImage(image);
}

TEST(PageImageCuts, EveryKindOfPngGivesThePixelsOfTheWholePage)
{
    TempFolder folder;
    std::mt19937 random(20261229);
    for (const PngKind& kind :
         {PngKind{"grey 1", 0, 1}, PngKind{"grey 2", 0, 2}, PngKind{"grey 4", 0, 4}, PngKind{"grey 8", 0, 8},
          PngKind{"grey 16", 0, 16}, PngKind{"rgb 8", 2, 8}, PngKind{"rgb 16", 2, 16}, PngKind{"rgba 8", 6, 8},
          PngKind{"grey alpha 8", 4, 8}, PngKind{"palette 8", 3, 8}, PngKind{"palette 2", 3, 2},
          PngKind{"rgb 8, colour key", 2, 8, true}, PngKind{"grey 8, colour key", 0, 8, true}})
        for (const bool greyPalette : {false, true})
        {
            if (greyPalette && kind.colourType != 3)
                continue;
            SCOPED_TRACE(std::string(kind.name) + (greyPalette ? ", grey entries" : ""));
            folder.Write("page.png", RandomPng(kind, random, greyPalette));
            ExpectCutsMatchTheWholePage((folder.Path() / "page.png").string());
        }
}

TEST(PageImageCuts, JpegAndTiffPagesGiveThePixelsOfTheWholePage)
{
    TempFolder folder;
    std::mt19937 random(1229);
    struct Case
    {
        const char* name;
        int depth;
        int format;
    };
    for (const Case& c : {Case{"grey.jpg", 8, IFF_JFIF_JPEG}, Case{"colour.jpg", 32, IFF_JFIF_JPEG},
                          Case{"bw.tif", 1, IFF_TIFF_G4}, Case{"bw-packbits.tif", 1, IFF_TIFF_PACKBITS},
                          Case{"grey.tif", 8, IFF_TIFF_ZIP}, Case{"colour.tif", 32, IFF_TIFF_ZIP}})
    {
        SCOPED_TRACE(c.name);
        const std::string path = (folder.Path() / c.name).string();
        WriteRandom(path, c.depth, c.format, random);
        ExpectCutsMatchTheWholePage(path);
    }
    for (const auto& [name, bits, photometric] :
         {std::tuple{"bw, 1 white.tif", uint16_t{1}, uint16_t{PHOTOMETRIC_MINISBLACK}},
          std::tuple{"grey, 0 white.tif", uint16_t{8}, uint16_t{PHOTOMETRIC_MINISWHITE}}})
    {
        SCOPED_TRACE(name);
        const std::string path = (folder.Path() / name).string();
        WriteTiff(path, bits, photometric, random);
        ExpectCutsMatchTheWholePage(path);
    }
    // The second page of a TIFF.
    const std::string two = (folder.Path() / "two.tif").string();
    WriteRandom(two, 1, IFF_TIFF_G4, random);
    PIX* second = pixCreate(WIDTH, HEIGHT, 8);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            pixSetPixel(second, static_cast<l_uint32>(x), static_cast<l_uint32>(y), random() & 0xFF);
    ASSERT_EQ(pixWriteTiff(two.c_str(), second, IFF_TIFF_ZIP, "a"), 0);
    pixDestroy(&second);
    ExpectCutsMatchTheWholePage(two, 1);
}

// The rows below the lowest box are not read: a file cut short below it still gives its cuts, while its whole page
// cannot be decoded; a box over the missing rows (which a JPEG decoder would make up), a box outside the page and a
// closed handle are errors.
TEST(PageImageCuts, OnlyTheRowsDownToTheLowestBoxAreRead)
{
    TempFolder folder;
    std::mt19937 random(7);
    std::vector<std::pair<std::string, std::string>> files; // a name and the whole file's bytes
    for (const PngKind& kind : {PngKind{"grey 8", 0, 8}, PngKind{"rgb 8", 2, 8}})
        files.emplace_back(std::string(kind.name) + ".png", RandomPng(kind, random));
    for (const auto& [name, depth] : {std::pair{"grey.jpg", 8}, std::pair{"colour.jpg", 32}})
    {
        const std::string path = (folder.Path() / name).string();
        WriteRandom(path, depth, IFF_JFIF_JPEG, random);
        files.emplace_back(name, ReadFile(path));
    }
    for (const auto& [name, bytes] : files)
    {
        SCOPED_TRACE(name);
        const std::string path = (folder.Path() / ("short " + name)).string();
        folder.Write("short " + name, bytes.substr(0, bytes.size() * 2 / 3));
        HIMG image = 0;
        ASSERT_EQ(OpenPageImage(path, 0, 0, &image), TORBELL_OK);
        IMG_AREA area{};
        unsigned char* pixels = nullptr;
        EXPECT_NE(RecGetImgArea(image, 0, 0, &area, &pixels), TORBELL_OK);

        std::vector<ImageCut> cuts;
        EXPECT_EQ(CutPageImage(image, {{0, 0, WIDTH, HEIGHT / 3}, {5, 2, 9, 6}}, &cuts), TORBELL_OK)
            << LastFailure().message;
        EXPECT_EQ(cuts.size(), 2u);
        EXPECT_EQ(CutPageImage(image, {{0, 0, 4, HEIGHT}}, &cuts), TORBELL_UNREADABLE);
        EXPECT_TRUE(cuts.empty());
        for (const PixelBox& outside :
             {PixelBox{0, 0, WIDTH + 1, 4}, PixelBox{-1, 0, 4, 4}, PixelBox{0, 0, 4, HEIGHT + 1}, PixelBox{3, 3, 3, 9}})
            EXPECT_EQ(CutPageImage(image, {outside}, &cuts), TORBELL_BAD_ARGUMENT);
        ClosePageImage(image);
        EXPECT_EQ(CutPageImage(image, {{0, 0, 4, 4}}, &cuts), TORBELL_BAD_HANDLE);
    }
}

// A progressive JPEG is read whole before its first row comes out: a later scan that the decoder refuses makes the
// cut fail as the whole decode does, which gives the decoder's reason, and the decoder prints nothing.
TEST(PageImageCuts, AJpegScanTheDecoderRefusesFailsTheCutAndTheWholePage)
{
    TempFolder folder;
    std::mt19937 random(3);
    PIX* pix = pixCreate(WIDTH, HEIGHT, 8);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            pixSetPixel(pix, static_cast<l_uint32>(x), static_cast<l_uint32>(y), random() & 0xFF);
    const std::string path = (folder.Path() / "progressive.jpg").string();
    ASSERT_EQ(pixWriteJpeg(path.c_str(), pix, 75, 1), 0);
    pixDestroy(&pix);
    std::string bytes = ReadFile(path);
    // The second scan's header: length, component count, a selector and tables a component, then the first and
    // last coefficient of the band, which may not pass the 64th.
    const size_t scan = bytes.find("\xFF\xDA", bytes.find("\xFF\xDA") + 2);
    ASSERT_NE(scan, std::string::npos);
    const size_t components = static_cast<unsigned char>(bytes[scan + 4]);
    bytes[scan + 6 + 2 * components] = 64;
    folder.Write("progressive.jpg", bytes);

    HIMG image = 0;
    ASSERT_EQ(OpenPageImage(path, 0, 0, &image), TORBELL_OK);
    testing::internal::CaptureStderr();
    std::vector<ImageCut> cuts;
    EXPECT_EQ(CutPageImage(image, {{0, 0, 4, 4}}, &cuts), TORBELL_UNREADABLE);
    EXPECT_TRUE(cuts.empty());
    EXPECT_EQ(LastFailure().message, path + " cannot be decoded");
    IMG_AREA area{};
    unsigned char* pixels = nullptr;
    EXPECT_EQ(RecGetImgArea(image, 0, 0, &area, &pixels), TORBELL_UNREADABLE);
    EXPECT_EQ(LastFailure().message.rfind(path + " cannot be decoded: ", 0), 0u) << LastFailure().message;
    EXPECT_GT(LastFailure().message.size(), (path + " cannot be decoded: ").size());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ClosePageImage(image);
}

} // namespace

/*
 * Writes small pages with the image library, opens them as page images and checks the area
 * records, pixels and error codes that come back. WriteSample saves a SamplePage, and Decode takes
 * a file through open, decode, free and close, keeping a copy of the pixels. Decoded rows are
 * either 8-bit grey with 0 for black, or four bytes a pixel with red first, whatever depth the
 * file has.
 */
#include "Torbell/TorbellImage.h"

#include "TempFolder.h"

#include <allheaders.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sys/stat.h>

namespace
{

using namespace torbell;

// A 6 x 4 page: black pixels on the diagonal; in colour the first row is red.
PIX* SamplePage(int depth)
{
    // A new PIX is all zeros, which is white at depth 1 but black at 8 and 32. The deeper pages
    // therefore have to be whitened around the diagonal below. The caller destroys the result.
    PIX* pix = pixCreate(6, 4, depth);
    for (int i = 0; i < 4; ++i)
        pixSetPixel(pix, static_cast<l_uint32>(i), static_cast<l_uint32>(i), depth == 1 ? 1 : 0);
    if (depth == 8)
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 4; ++y)
                if (x != y)
                    pixSetPixel(pix, static_cast<l_uint32>(x), static_cast<l_uint32>(y), 255);
    if (depth == 32)
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 4; ++y)
            {
                l_uint32 colour = 0;
                // The first row wins over the diagonal: (0, 0) is red here, and the first black
                // pixel is (1, 1).
                composeRGBPixel(y == 0 ? 255 : (x == y ? 0 : 255), x == y || y == 0 ? 0 : 255,
                                x == y || y == 0 ? 0 : 255, &colour);
                pixSetPixel(pix, static_cast<l_uint32>(x), static_cast<l_uint32>(y), colour);
            }
    pixSetResolution(pix, 200, 200);
    return pix;
}

std::string WriteSample(const TempFolder& folder, const std::string& name, int depth, int format)
{
    const std::string path = (folder.Path() / name).string();
    PIX* pix = SamplePage(depth);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns one.
    EXPECT_EQ(pixWrite(path.c_str(), pix, format), 0);
    pixDestroy(&pix);
    return path;
}

struct Decoded
{
    IMG_AREA area{};
    std::vector<unsigned char> pixels;
};

Decoded Decode(const std::string& path, int page = 0)
{
    HIMG image = 0;
    Decoded decoded;
    EXPECT_EQ(OpenPageImage(path, page, 0, &image), TORBELL_OK) << LastFailure().message;
    unsigned char* pixels = nullptr;
    EXPECT_EQ(RecGetImgArea(image, 0, 0, &decoded.area, &pixels), TORBELL_OK) << LastFailure().message;
    // Pixels stay null when the decode fails. The copy has to be made before RecFreeImgArea takes
    // the buffer back.
    if (pixels != nullptr)
        decoded.pixels.assign(pixels, pixels + decoded.area.bytesPerLine * decoded.area.height);
    EXPECT_EQ(RecFreeImgArea(pixels), TORBELL_OK);
    EXPECT_EQ(ClosePageImage(image), TORBELL_OK);
    return decoded;
}

TEST(PageImages, BlackAndWhiteAndGreyPagesDecodeToGreyRows)
{
    TempFolder folder;
    for (const auto& [name, depth, format] :
         {std::tuple{"bw.tif", 1, IFF_TIFF_G4}, std::tuple{"grey.png", 8, IFF_PNG}, std::tuple{"bw.png", 1, IFF_PNG}})
    {
        SCOPED_TRACE(name);
        const Decoded page = Decode(WriteSample(folder, name, depth, format));
        EXPECT_EQ(page.area.width, 6);
        EXPECT_EQ(page.area.height, 4);
        EXPECT_EQ(page.area.xResolution, 200);
        // Rows are packed without padding: 6 grey pixels take 6 bytes, although the PIX itself
        // pads its rows to 32-bit words. Pixel (x, y) is thus at y * 6 + x.
        EXPECT_EQ(page.area.bytesPerLine, 6);
        EXPECT_EQ(page.area.depth, 8);
        ASSERT_EQ(page.pixels.size(), 24u);
        EXPECT_EQ(page.pixels[0], 0);     // (0, 0) black
        EXPECT_EQ(page.pixels[1], 255);   // (1, 0) white
        EXPECT_EQ(page.pixels[6 + 1], 0); // (1, 1) black
        EXPECT_EQ(page.pixels[3 * 6 + 5], 255);
    }
}

// Grey of 1, 2 and 4 bits a sample is widened to 8 bits, each level spread evenly from black to white, across
// rows that end inside a byte.
TEST(PageImages, PackedGreyPagesDecodeToTheirLevels)
{
    TempFolder folder;
    // 37 pixels take 37, 74 or 148 bits at the three depths, and none of these is a multiple of 8.
    constexpr int WIDTH = 37;
    for (const int depth : {1, 2, 4})
    {
        SCOPED_TRACE(depth);
        const int top = (1 << depth) - 1;
        PIX* pix = pixCreate(WIDTH, 2, depth);
        // Adding y shifts the levels by one in the second row, so a row that is repeated or read
        // from the wrong offset shows up.
        for (int x = 0; x < WIDTH; ++x)
            for (int y = 0; y < 2; ++y)
                pixSetPixel(pix, static_cast<l_uint32>(x), static_cast<l_uint32>(y),
                            static_cast<l_uint32>((x + y) % (top + 1)));
        const std::string path = (folder.Path() / ("packed" + std::to_string(depth) + ".png")).string();
        ASSERT_EQ(pixWrite(path.c_str(), pix, IFF_PNG), 0);
        pixDestroy(&pix);
        const Decoded page = Decode(path);
        // Fatal on a mismatch, since the loop below indexes up to the last pixel.
        ASSERT_EQ(page.pixels.size(), static_cast<size_t>(WIDTH * 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < WIDTH; ++x)
            {
                // A black-and-white image keeps 1 for black; grey keeps 0 for black.
                const int level = (x + y) % (top + 1);
                // For instance, level 2 at depth 2 gives 2 * 255 / 3 = 170, and level 7 at depth 4
                // gives 7 * 255 / 15 = 119. The division is exact because 255 is a multiple of 1,
                // 3 and 15.
                const int expected = depth == 1 ? (level == 1 ? 0 : 255) : level * 255 / top;
                ASSERT_EQ(page.pixels[static_cast<size_t>(y * WIDTH + x)], expected) << x << ", " << y;
            }
    }
}

TEST(PageImages, ColourPagesDecodeToRgbRows)
{
    TempFolder folder;
    const Decoded page = Decode(WriteSample(folder, "colour.png", 32, IFF_PNG));
    EXPECT_EQ(page.area.depth, 32);
    EXPECT_EQ(page.area.bytesPerLine, 24);
    ASSERT_EQ(page.pixels.size(), 96u);
    // Pixel (1, 0) starts at byte 4; its fourth byte is expected to be 255.
    EXPECT_EQ((std::array{page.pixels[4], page.pixels[5], page.pixels[6], page.pixels[7]}),
              (std::array<unsigned char, 4>{255, 0, 0, 255})); // (1, 0) red
    // The second row starts at byte 24, so this is the red byte of (1, 1).
    EXPECT_EQ(page.pixels[24 + 4], 0);                         // (1, 1) black
}

TEST(PageImages, JpegAndEveryTiffPageOpen)
{
    TempFolder folder;
    const Decoded jpeg = Decode(WriteSample(folder, "page.jpg", 8, IFF_JFIF_JPEG));
    // JPEG is lossy, so the size is compared and not exact pixels.
    EXPECT_EQ(jpeg.area.width, 6);

    const std::string tiff = (folder.Path() / "two.tif").string();
    PIX* first = SamplePage(1);
    // A size other than the first page's 6 x 4, so that the width tells which page was decoded.
    PIX* second = pixCreate(9, 5, 1);
    ASSERT_EQ(pixWriteTiff(tiff.c_str(), first, IFF_TIFF_G4, "w"), 0);
    ASSERT_EQ(pixWriteTiff(tiff.c_str(), second, IFF_TIFF_G4, "a"), 0);
    pixDestroy(&first);
    pixDestroy(&second);
    int pages = 0;
    ASSERT_EQ(CountImagePages(tiff, &pages), TORBELL_OK);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(Decode(tiff, 1).area.width, 9);
    HIMG image = 0;
    // Pages count from 0, so 2 is one past the end of this file.
    EXPECT_NE(OpenPageImage(tiff, 2, 0, &image), TORBELL_OK);
    EXPECT_EQ(image, 0u);
}

// The mirror reads the resolution in word 3 and the depth in word 6 of the store's record.
TEST(PageImages, InfoGivesTheFilesOwnDepthAndTheFallbackResolution)
{
    TempFolder folder;
    const std::string path = (folder.Path() / "nores.png").string();
    // No resolution is set on this page, so the 400 passed to OpenPageImage has to supply it.
    PIX* pix = pixCreate(10, 3, 1);
    ASSERT_EQ(pixWrite(path.c_str(), pix, IFF_PNG), 0);
    pixDestroy(&pix);
    HIMG image = 0;
    // A page number of -1 is accepted here as well.
    ASSERT_EQ(OpenPageImage(path, -1, 400, &image), TORBELL_OK);
    IMG_AREA record{};
    ASSERT_EQ(GetImgInfo(image, &record), TORBELL_OK);
    const auto* words = reinterpret_cast<const int32_t*>(&record);
    // The words named above count from 1, so word 3 is index 2 and word 6 is index 5. Only the low
    // 16 bits of the latter are compared with the depth.
    EXPECT_EQ(words[2], 400);
    EXPECT_EQ(words[5] & 0xffff, 1);
    // The record describes the file's packed rows: 10 pixels of 1 bit need 2 bytes, where a
    // decoded grey row would take 10.
    EXPECT_EQ(record.bytesPerLine, 2);
    PageImageInfo info;
    ASSERT_EQ(GetPageImageInfo(image, &info), TORBELL_OK);
    EXPECT_EQ(info.file, path);
    EXPECT_EQ(ClosePageImage(image), TORBELL_OK);
    EXPECT_EQ(ClosePageImage(image), TORBELL_BAD_HANDLE);
    EXPECT_EQ(GetImgInfo(image, &record), TORBELL_BAD_HANDLE);
}

// The CRC-32 that ends each PNG chunk, worked out bit by bit.
uint32_t Crc(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes)
    {
        crc ^= byte;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian(uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(const std::string& typeAndData)
{
    // The length counts the data without the four type letters, while the checksum covers both:
    // "IDAT" alone gives length 0. The argument must hold at least those four letters, or the
    // subtraction wraps round.
    return BigEndian(static_cast<uint32_t>(typeAndData.size() - 4)) + typeAndData + BigEndian(Crc(typeAndData));
}

// A PNG whose header claims a page of 100000 x 100000 pixels and that holds no pixels at all.
std::string HugePngHeader()
{
    // The five bytes are depth 1, grey, and zeros for compression, filter and interlace. The
    // explicit length keeps the zero bytes, which would otherwise end the string.
    const std::string header = "IHDR" + BigEndian(100000) + BigEndian(100000) + std::string("\x01\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk(header) + Chunk("IDAT") + Chunk("IEND");
}

TEST(PageImages, BadFilesAreErrorsNotCrashes)
{
    TempFolder folder;
    const std::string good = WriteSample(folder, "good.png", 8, IFF_PNG);
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The first half still holds the header, so this file opens and fails only when its pixels are
    // decoded.
    folder.Write("truncated.png", bytes.substr(0, bytes.size() / 2));
    folder.Write("huge.png", HugePngHeader());
    folder.Write("text.png", "this is no image at all");
    folder.Write("empty.tif", "");
    // A well-formed picture, but of a format that OpenPageImage refuses.
    WriteSample(folder, "page.bmp", 8, IFF_BMP);
    // Opening a FIFO for reading waits for a writer that never comes; a folder reads as nothing.
    ASSERT_EQ(mkfifo((folder.Path() / "fifo.png").c_str(), 0644), 0);
    std::filesystem::create_directory(folder.Path() / "folder.png");

    struct Case
    {
        const char* name;
        int openResult;
        // Checked only when the file opens; the 0 in the other rows is never compared.
        int decodeResult;
    };
    for (const Case& c :
         {Case{"missing.png", TORBELL_NOT_FOUND, 0}, Case{"huge.png", TORBELL_TOO_LARGE, 0},
          Case{"text.png", TORBELL_UNREADABLE, 0}, Case{"empty.tif", TORBELL_UNREADABLE, 0},
          Case{"page.bmp", TORBELL_UNREADABLE, 0}, Case{"truncated.png", TORBELL_OK, TORBELL_UNREADABLE},
          Case{"fifo.png", TORBELL_UNREADABLE, 0}, Case{"folder.png", TORBELL_UNREADABLE, 0}})
    {
        SCOPED_TRACE(c.name);
        HIMG image = 0;
        EXPECT_EQ(OpenPageImage((folder.Path() / c.name).string(), 0, 0, &image), c.openResult);
        int pages = 0;
        // Counting pages does not apply the size limit: huge.png is refused by OpenPageImage, yet
        // its pages can be counted.
        EXPECT_EQ(CountImagePages((folder.Path() / c.name).string(), &pages) == TORBELL_OK,
                  c.openResult == TORBELL_OK || c.openResult == TORBELL_TOO_LARGE);
        if (c.openResult != TORBELL_OK)
        {
            EXPECT_EQ(image, 0u);
            // CountImagePages has run since the open, so for huge.png this also shows that a
            // successful call leaves the earlier failure in place.
            EXPECT_EQ(LastFailure().code, c.openResult);
            continue;
        }
        IMG_AREA area{};
        // Any non-null address will do: the check below must see the failed decode set it to null.
        // It is never read through.
        unsigned char* pixels = reinterpret_cast<unsigned char*>(&area);
        EXPECT_EQ(RecGetImgArea(image, 0, 0, &area, &pixels), c.decodeResult);
        EXPECT_EQ(pixels, nullptr);
        ClosePageImage(image);
    }
}

TEST(PageImages, HandlesAndBuffersAreChecked)
{
    IMG_AREA area{};
    unsigned char* pixels = nullptr;
    EXPECT_EQ(RecGetImgArea(0, 0, 0, &area, &pixels), TORBELL_BAD_HANDLE);
    EXPECT_EQ(RecGetImgArea(12345, 0, 0, &area, &pixels), TORBELL_BAD_HANDLE);
    // An address that RecGetImgArea did not hand out must be recognised and reported, not freed.
    unsigned char foreign[4] = {};
    EXPECT_EQ(RecFreeImgArea(foreign), TORBELL_BAD_HANDLE);
    EXPECT_EQ(RecFreeImgArea(nullptr), TORBELL_BAD_HANDLE);

    TempFolder folder;
    HIMG image = 0;
    ASSERT_EQ(OpenPageImage(WriteSample(folder, "page.png", 8, IFF_PNG), 0, 0, &image), TORBELL_OK);
    // The handle is valid here, so the refusal comes from the second argument.
    EXPECT_EQ(RecGetImgArea(image, 1, 0, &area, &pixels), TORBELL_BAD_ARGUMENT);
    ASSERT_EQ(RecGetImgArea(image, 0, 0, &area, &pixels), TORBELL_OK);
    // Both handles of a page may name one bitmap: a closed handle leaves its buffers valid.
    EXPECT_EQ(ClosePageImage(image), TORBELL_OK);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(RecFreeImgArea(pixels), TORBELL_OK);
    // The first call ended the buffer's registration, so a second one gets an error instead of
    // freeing the memory twice.
    EXPECT_EQ(RecFreeImgArea(pixels), TORBELL_BAD_HANDLE);
}

} // namespace

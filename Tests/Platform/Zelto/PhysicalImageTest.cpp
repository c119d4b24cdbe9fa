// The page image: what the store derives from the file, and the handles under which its bitmap is found.
#include "PhysicalFixture.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

void PutBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// A PNG header: signature, IHDR and pHYs (checksums are not looked at).
std::string PngHeader(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType, uint32_t dotsPerMetre)
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutBigEndian(png, 13);
    png += "IHDR";
    PutBigEndian(png, width);
    PutBigEndian(png, height);
    png += {static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0, 0};
    PutBigEndian(png, 0);
    PutBigEndian(png, 9);
    png += "pHYs";
    PutBigEndian(png, dotsPerMetre);
    PutBigEndian(png, dotsPerMetre);
    png += '\x01';
    PutBigEndian(png, 0);
    PutBigEndian(png, 0);
    png += "IEND";
    PutBigEndian(png, 0);
    return png;
}

class PhysicalImageTest : public PhysicalPageTest
{
protected:
    void SetUp() override
    {
        PhysicalPageTest::SetUp();
        m_folder = std::filesystem::temp_directory_path() / ("zelto-image-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        m_image = L_PPGAddPImage(m_page);
    }

    void TearDown() override
    {
        PhysicalPageTest::TearDown();
        std::filesystem::remove_all(m_folder);
    }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const auto path = (m_folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    _ZS_IMGINFO Info(_ZS_OBJID image) const
    {
        _ZS_IMGINFO info{};
        EXPECT_EQ(L_PIGetImgInfo(image, &info), ZE_OK);
        return info;
    }

    std::filesystem::path m_folder;
    _ZS_OBJID m_image{};
};

} // namespace

TEST_F(PhysicalImageTest, InformationComesFromTheFilesHeader)
{
    constexpr uint32_t DOTS_PER_METRE_AT_300_DPI = 11811;
    const auto path = Write("page.png", PngHeader(1650, 2550, 1, 0, DOTS_PER_METRE_AT_300_DPI));
    ASSERT_EQ(L_PISetFileImage(m_image, path.c_str(), 0), ZE_OK);
    const _ZS_IMGINFO info = Info(m_image);
    EXPECT_EQ(info.width, 1650);
    EXPECT_EQ(info.height, 2550);
    EXPECT_EQ(info.resolution, 300);
    EXPECT_EQ(info.depth, 1);

    const auto rgb = Write("colour.png", PngHeader(10, 10, 8, 2, DOTS_PER_METRE_AT_300_DPI));
    ASSERT_EQ(L_PISetFileImage(m_image, rgb.c_str(), 0), ZE_OK);
    EXPECT_EQ(Info(m_image).depth, 24);

    const char* name = nullptr;
    int32_t pageNumber = -1;
    ASSERT_EQ(L_PIGetFileImage(m_image, &name, &pageNumber), ZE_OK);
    EXPECT_EQ(std::string(name), rgb);
    EXPECT_EQ(pageNumber, 0);
}

TEST_F(PhysicalImageTest, MissingOrForeignFileIsTolerated)
{
    for (const std::string& path : {(m_folder / "absent.png").string(), Write("text.png", "not an image")})
    {
        EXPECT_EQ(L_PISetFileImage(m_image, path.c_str(), 2), ZE_OK) << path;
        EXPECT_EQ(Info(m_image).resolution, 0) << path;
    }
    EXPECT_EQ(L_PISetFileImage(m_image, nullptr, 0), ZE_BAD_ARGUMENT);
    EXPECT_EQ(L_PISetFileImage(m_image, "x.png", -1), ZE_BAD_ARGUMENT);
}

// A page stored anew names the same file; where the file cannot tell, the first image's values are kept.
TEST_F(PhysicalImageTest, SameFileOnAnotherPageKeepsTheInformation)
{
    const auto path = Write("page.png", PngHeader(100, 200, 8, 0, 11811));
    ASSERT_EQ(L_PISetFileImage(m_image, path.c_str(), 0), ZE_OK);
    std::filesystem::remove(path);
    const _ZS_OBJID again = L_PPGAddPImage(m_page);
    ASSERT_EQ(L_PISetFileImage(again, path.c_str(), 0), ZE_OK);
    EXPECT_EQ(Info(again).resolution, 300);
    EXPECT_EQ(Info(again).width, 100);
}

// Only the images that still name the file and page lend them their values: one of another page of the file,
// one placed under another file since, or one gone with its page, does not.
TEST_F(PhysicalImageTest, OnlyImagesThatStillNameTheFileLendTheirInformation)
{
    const auto path = Write("page.png", PngHeader(100, 200, 8, 0, 11811));
    const auto other = Write("other.png", PngHeader(50, 50, 8, 0, 0));
    ASSERT_EQ(L_PISetFileImage(m_image, path.c_str(), 0), ZE_OK);
    std::filesystem::remove(path);
    const _ZS_OBJID secondPage = L_PPGAddPImage(m_page);
    ASSERT_EQ(L_PISetFileImage(secondPage, path.c_str(), 1), ZE_OK);
    EXPECT_EQ(Info(secondPage).resolution, 0);
    ASSERT_EQ(L_PISetFileImage(m_image, other.c_str(), 0), ZE_OK);
    const _ZS_OBJID moved = L_PPGAddPImage(m_page);
    ASSERT_EQ(L_PISetFileImage(moved, path.c_str(), 0), ZE_OK);
    EXPECT_EQ(Info(moved).resolution, 0);

    Write("page.png", PngHeader(100, 200, 8, 0, 11811));
    ASSERT_EQ(L_PISetFileImage(L_PPGAddPImage(m_page), path.c_str(), 0), ZE_OK);
    std::filesystem::remove(path);
    const _ZS_OBJID page = L_PGAddEmptyPhysicalPage(m_header); // every image of the old page goes
    const _ZS_OBJID last = L_PPGAddPImage(page);
    ASSERT_EQ(L_PISetFileImage(last, path.c_str(), 0), ZE_OK);
    EXPECT_EQ(Info(last).resolution, 0);
    EXPECT_EQ(Info(last).width, 0);
}

// A page image that is a pipe is not opened, which would wait for a writer for ever: it tells nothing.
TEST_F(PhysicalImageTest, APipeIsNotReadForItsHeader)
{
    const auto pipe = (m_folder / "page.png").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(L_PISetFileImage(m_image, pipe.c_str(), 0), ZE_OK);
    EXPECT_EQ(Info(m_image).width, 0);
    EXPECT_EQ(Info(m_image).resolution, 0);
}

TEST_F(PhysicalImageTest, BothHandlesNameOneBitmapThatOutlivesReleases)
{
    const auto path = Write("page.png", PngHeader(10, 10, 1, 0, 11811));
    ASSERT_EQ(L_PISetFileImage(m_image, path.c_str(), 3), ZE_OK);
    L_HIMG ocr = 0, display = 0;
    ASSERT_EQ(L_PIGetOCRHImg(m_image, &ocr), ZE_OK);
    ASSERT_EQ(L_PIGetHImg(m_image, &display), ZE_OK);
    EXPECT_NE(display, 0u);
    EXPECT_EQ(ocr, display);
    EXPECT_EQ(L_PIReleaseHImg(m_image), ZE_OK);
    EXPECT_EQ(L_PIReleaseOCRHImg(m_image), ZE_OK);

    const char* source = nullptr;
    int32_t pageNumber = -1;
    ASSERT_EQ(L_PIGetHImgSource(display, &source, &pageNumber), ZE_OK);
    EXPECT_EQ(std::string(source), path);
    EXPECT_EQ(pageNumber, 3);

    const _ZS_OBJID other = L_PPGAddPImage(m_page);
    L_HIMG otherHandle = 0;
    ASSERT_EQ(L_PIGetHImg(other, &otherHandle), ZE_OK);
    EXPECT_NE(otherHandle, display);

    ASSERT_EQ(L_PGAddEmptyPhysicalPage(m_header).page, m_page.page); // the old page and its images go
    EXPECT_EQ(L_PIGetHImgSource(display, &source, &pageNumber), ZE_NOT_FOUND);
}

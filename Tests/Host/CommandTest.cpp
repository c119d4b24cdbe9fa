// The formatter command as a user meets it: good runs from page files and page images, and a table of bad
// calls, each with its exit code, one line naming the file and the cause, no output left behind and the inputs
// unchanged.
#include "DocxParts.h"
#include "DrawnPage.h"

#include "Torbell/TorbellImage.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

const char* PAGE = R"({"format": "zelto-page", "version": 1,
 "physical": {"size": [11906, 16838],
   "fonts": [{"style": 1, "highLetterNumber": 1, "highLetterSize": 146}],
   "letters": [[72, 1444, 1500, 1508, 1646, 146, 1, 0], [105, 1515, 1545, 1620, 1646, 101, 1, 0],
               [32, 0, 0, 0, 0, 0, 0, 1]],
   "zones": [{"type": 0, "rects": [[1430, 1490, 1640, 1660]], "range": [0, 3]}]}})";

// The page with a scan beside it, named as the page file names it.
std::string PageWithImage(const std::string& image)
{
    std::string page = PAGE;
    page.insert(page.find(R"("fonts")"), R"("image": {"file": ")" + image + R"(", "page": 0, "dpi": 300, "id": 9},
   )");
    return page;
}

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A picture of a written document: its size in pixels and the grey of its centre (0 black, 255 white); all 0 but a
// white centre when the document holds none of that name.
struct Picture
{
    int width = 0;
    int height = 0;
    l_uint32 centre = 255;
};
constexpr l_uint32 DARK = 128; // a grey below it is dark

Picture PictureOf(const std::map<std::string, std::string>& parts, const std::string& name)
{
    const auto found = parts.find(name);
    if (found == parts.end())
        return {};
    PIX* cut = pixReadMem(reinterpret_cast<const l_uint8*>(found->second.data()), found->second.size());
    if (cut == nullptr)
        return {};
    Picture picture{pixGetWidth(cut), pixGetHeight(cut)};
    PIX* grey = pixConvertTo8(cut, 0);
    pixGetPixel(grey, picture.width / 2, picture.height / 2, &picture.centre);
    pixDestroy(&grey);
    pixDestroy(&cut);
    return picture;
}

Picture FirstPicture(const std::string& document)
{
    return PictureOf(DocxParts(document), "word/media/image1.png");
}

// The resolution that a kept page file gives its image, as the store reads it again; 0 when it cannot be read.
int KeptResolution(const fs::path& keptPage)
{
    const _ZS_OBJID page = L_NewZeltoPage(keptPage.c_str(), L_ZP_OPEN);
    if (IsNullId(page))
        return 0;
    _ZS_OBJID physical{};
    _ZS_OBJID image{};
    L_OBJTYPE type = L_OT_NONE;
    _ZS_IMGINFO info{};
    L_PGGetPhysicalPage(page, &physical);
    L_PPGInitPImageIterator(physical, nullptr, L_FALSE);
    L_PPGNextPImageId(physical, &image, &type);
    L_PIGetImgInfo(image, &info);
    L_CloseZeltoPage(page);
    return info.resolution;
}

struct Result
{
    int code = -1;
    std::string errors;
};

class CommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_dir);
        Write(m_dir / "page.lff", PAGE);
        Write(m_dir / "truncated.lff", std::string(PAGE).substr(0, 80));
        Write(m_dir / "foreign.lff", "PK\x03\x04 this is no page");
        Write(m_dir / "imaged.lff", PageWithImage("drawn.png"));
        DrawImages();
    }

    // A page of two lines, a blank page, a TIFF of two pages, an image that is no image and one cut short.
    void DrawImages()
    {
        using quibtest::Face;
        quibtest::DrawnPage drawn(SHEET_WIDTH, SHEET_HEIGHT);
        drawn.Text("Recognised pages", Face::Serif, TEXT_SIZE, MARGIN, MARGIN + TEXT_SIZE);
        drawn.Text("format like files", Face::Serif, TEXT_SIZE, MARGIN, MARGIN + 3 * TEXT_SIZE);
        fs::copy_file(drawn.Save("drawn.png"), m_dir / "drawn.png", fs::copy_options::overwrite_existing);
        fs::copy_file(quibtest::DrawnPage(SHEET_WIDTH, SHEET_HEIGHT).Save("blank.png"), m_dir / "blank.png",
                      fs::copy_options::overwrite_existing);

        quibtest::DrawnPage second(SHEET_WIDTH, SHEET_HEIGHT);
        second.Text("Second scanned page", Face::Sans, TEXT_SIZE, MARGIN, MARGIN + TEXT_SIZE);
        const fs::path secondPng = second.Save("second.png");
        PIX* first = pixRead((m_dir / "drawn.png").c_str());
        PIX* next = pixRead(secondPng.c_str());
        pixWriteTiff(P("scan.tif").c_str(), first, IFF_TIFF_ZIP, "w");
        pixWriteTiff(P("scan.tif").c_str(), next, IFF_TIFF_ZIP, "a");
        pixDestroy(&first);
        pixDestroy(&next);

        Write(m_dir / "broken.png", "this is no image");
        Write(m_dir / "huge.png", PngHeaderOnly(HUGE_SIDE, HUGE_SIDE));
        PIX* wide = pixCreate(torbell::MAX_IMAGE_SIDE, SHEET_HEIGHT, 1);
        pixWritePng(P("wide.png").c_str(), wide, 0);
        pixDestroy(&wide);
        std::ifstream in(m_dir / "drawn.png", std::ios::binary);
        std::string png(std::istreambuf_iterator<char>(in), {});
        Write(m_dir / "cut.png", png.substr(0, png.size() / 2));
    }

    // A PNG file's signature, header chunk for an image of the size and end chunk, with no pixels between.
    static std::string PngHeaderOnly(uint32_t width, uint32_t height)
    {
        std::string chunk = "IHDR";
        for (const uint32_t value : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8)
                chunk += static_cast<char>(value >> shift);
        chunk += std::string("\x01\x00\x00\x00\x00", 5); // one bit of grey a pixel
        uint32_t crc = 0xFFFFFFFF;
        for (const char c : chunk)
        {
            crc ^= static_cast<unsigned char>(c);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        crc = ~crc;
        std::string file("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
        file += chunk;
        for (int shift = 24; shift >= 0; shift -= 8)
            file += static_cast<char>(crc >> shift);
        return file + std::string("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
    }

    // The image that a kept page file names, relative to its folder.
    static std::string KeptImageName(const fs::path& file)
    {
        const _ZS_OBJID page = L_NewZeltoPage(file.c_str(), L_ZP_OPEN);
        EXPECT_FALSE(IsNullId(page)) << file;
        if (IsNullId(page))
            return {};
        _ZS_OBJID physical{};
        _ZS_OBJID image{};
        L_OBJTYPE type = L_OT_NONE;
        const char* name = nullptr;
        int32_t number = 0;
        L_PGGetPhysicalPage(page, &physical);
        L_PPGInitPImageIterator(physical, nullptr, L_FALSE);
        L_PPGNextPImageId(physical, &image, &type);
        L_PIGetFileImage(image, &name, &number);
        const std::string kept = name ? name : "";
        L_CloseZeltoPage(page);
        return kept;
    }

    // The letters of a kept page file, a line end read as a space.
    static std::string KeptText(const fs::path& file)
    {
        const _ZS_OBJID page = L_NewZeltoPage(file.c_str(), L_ZP_OPEN);
        EXPECT_FALSE(IsNullId(page)) << file;
        if (IsNullId(page))
            return {};
        _ZS_OBJID physical{};
        _ZS_LETTER* letters = nullptr;
        int32_t count = 0;
        L_PGGetPhysicalPage(page, &physical);
        L_PPGGetLetters(physical, &letters, &count);
        std::string text;
        for (int32_t i = 0; i < count; ++i)
            text += (letters[i].makeUp & L_MAKEUP_LINE_END) ? ' ' : static_cast<char>(letters[i].code);
        L_CloseZeltoPage(page);
        return text;
    }

    void TearDown() override
    {
        fs::remove_all(m_dir);
        fs::remove_all(fs::temp_directory_path() / ("quib-tests-" + std::to_string(getpid())));
    }

    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    Result Run(const std::string& arguments, const char* environment = "") const
    {
        const std::string command = std::string(environment) + " " + FORMATTER_COMMAND + " " + arguments + " 2>" +
                                    (m_dir / "stderr").string() + " >/dev/null";
        Result result;
        const int status = std::system(command.c_str());
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(m_dir / "stderr");
        result.errors.assign(std::istreambuf_iterator<char>(in), {});
        return result;
    }

    // A copy of the library's folder without one module; the command loads modules from its library's folder.
    std::string ModuleFolderWithout(const std::string& module) const
    {
        const fs::path folder = m_dir / ("lib-without-" + module);
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(FORMATTER_LIBRARY_DIR))
            if (entry.is_regular_file() && entry.path().extension() == ".so" && entry.path().filename() != module)
                fs::copy_file(entry.path(), folder / entry.path().filename());
        return folder.string();
    }

    std::string P(const char* name) const { return (m_dir / name).string(); }

    static constexpr int SHEET_WIDTH = 1200; // pixels at 300 dpi
    static constexpr int SHEET_HEIGHT = 900; // pixels
    static constexpr int MARGIN = 150;       // pixels
    static constexpr int TEXT_SIZE = 60;     // pixels of the em, about 14 pt
    static constexpr int HUGE_SIDE = 100000; // pixels, more than an image may have
    static constexpr int JPEG_QUALITY = 75;
    static constexpr size_t JPEG_HEAD_BYTES = 200; // of a JPEG file: its tables, without the frame's data

    fs::path m_dir = fs::temp_directory_path() / ("formatter-command-" + std::to_string(getpid()));
};

TEST_F(CommandTest, WritesTheDocumentAndLeavesTheInputAlone)
{
    const auto before = fs::last_write_time(P("page.lff"));
    const Result result = Run(P("page.lff") + " -q -o " + P("out.docx") + " --keep-pages " + P("kept"));
    EXPECT_EQ(result.code, 0) << result.errors;
    EXPECT_TRUE(result.errors.empty()) << result.errors;
    EXPECT_GT(fs::file_size(P("out.docx")), 0u);
    EXPECT_TRUE(fs::exists(m_dir / "kept" / "page.lff"));
    EXPECT_EQ(fs::last_write_time(P("page.lff")), before);
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

// A page file that the command kept holds its formatted page: given again, it makes the same document, its
// letters and their emphasis taken from the kept page rather than formatted once more from an emptied recognition.
TEST_F(CommandTest, AKeptPageGivesTheSameDocumentAgain)
{
    std::string page = PAGE;
    const std::string fonts = R"("fonts": [{"style": 1, "highLetterNumber": 1, "highLetterSize": 146}])";
    page.replace(page.find(fonts), fonts.size(),
                 R"("fonts": [{"style": 1, "highLetterNumber": 1, "highLetterSize": 146, "boldness": 1}])");
    Write(m_dir / "bold.lff", page);
    ASSERT_EQ(Run(P("bold.lff") + " -q -o " + P("first.docx") + " --keep-pages " + P("kept")).code, 0);
    const Result again = Run((m_dir / "kept" / "bold.lff").string() + " -q -o " + P("second.docx"));
    ASSERT_EQ(again.code, 0) << again.errors;
    const auto bytes = [](const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(P("first.docx")), bytes(P("second.docx")));
}

TEST_F(CommandTest, RecognisesEveryPageOfImagesMixedWithPageFiles)
{
    const Result result = Run(P("drawn.png") + " " + P("page.lff") + " " + P("scan.tif") + " -q -j 2 -o " +
                              P("out.docx") + " --keep-pages " + P("kept"));
    ASSERT_EQ(result.code, 0) << result.errors;
    EXPECT_TRUE(result.errors.empty()) << result.errors;
    EXPECT_GT(fs::file_size(P("out.docx")), 0u);
    const fs::path kept = m_dir / "kept";
    EXPECT_NE(KeptText(kept / "drawn.lff").find("Recognised pages format like files"), std::string::npos);
    EXPECT_NE(KeptText(kept / "page.lff").find("Hi"), std::string::npos);
    EXPECT_NE(KeptText(kept / "scan-01.lff").find("Recognised pages"), std::string::npos);
    EXPECT_NE(KeptText(kept / "scan-02.lff").find("Second scanned page"), std::string::npos);
    // Each kept page finds its image beside it.
    EXPECT_TRUE(fs::exists(kept / "drawn.png"));
    EXPECT_TRUE(fs::exists(kept / "scan.tif"));
}

// Every letter of a page file reaches the document as it stands: a line feed inside a line is a line break there,
// and a tab between two letters that touch stays a tab.
TEST_F(CommandTest, LineFeedsAndTabsOfAPageFileReachTheDocument)
{
    std::string page = PAGE;
    const std::string letters = R"([72, 1444, 1500, 1508, 1646, 146, 1, 0], [105, 1515, 1545, 1620, 1646, 101, 1, 0],)";
    page.replace(page.find(letters), letters.size(),
                 R"([65, 1444, 1500, 1508, 1646, 146, 1, 0], [66, 1508, 1500, 1572, 1646, 146, 1, 0],
               [10, 1572, 1500, 1580, 1646, 146, 1, 0], [67, 1580, 1500, 1644, 1646, 146, 1, 0],
               [9, 1644, 1500, 1644, 1646, 146, 1, 0], [68, 1644, 1500, 1708, 1646, 146, 1, 0],)");
    page.replace(page.find(R"("range": [0, 3])"), 15, R"("range": [0, 7])");
    Write(m_dir / "breaks.lff", page);
    const Result result = Run(P("breaks.lff") + " -q -o " + P("out.docx"));
    ASSERT_EQ(result.code, 0) << result.errors;
    const std::string xml = DocxParts(P("out.docx"))["word/document.xml"];
    EXPECT_NE(xml.find("<w:t>AB</w:t><w:br/><w:t>C</w:t><w:tab/><w:t>D"), std::string::npos) << xml;
}

// The resolution of a page's image is the page's own: the one the page file gives, over what the image states, or
// the one the image was recognised at. Pictures are cut at it, and the kept pages keep it.
TEST_F(CommandTest, APagesOwnResolutionHoldsForItsImage)
{
    constexpr int DPI = 150;
    constexpr int OTHER_DPI = 72; // as many tools state where they know none
    constexpr int WIDTH = 1240;   // pixels of A4 across at the resolution
    constexpr int HEIGHT = 1754;
    constexpr int SQUARE = 300; // pixels from the top left corner to a black square as large
    PIX* scan = pixCreate(WIDTH, HEIGHT, 1);
    pixRasterop(scan, SQUARE, SQUARE, SQUARE, SQUARE, PIX_SET, nullptr, 0, 0);
    pixWritePng(P("unstated.png").c_str(), scan, 0);
    pixSetResolution(scan, OTHER_DPI, OTHER_DPI);
    pixWritePng(P("misstated.png").c_str(), scan, 0);
    pixDestroy(&scan);
    const int twips = SQUARE * 1440 / DPI;
    const std::string square = "[" + std::to_string(twips) + ", " + std::to_string(twips) + ", " +
                               std::to_string(2 * twips) + ", " + std::to_string(2 * twips) + "]";
    for (const char* image : {"unstated", "misstated"})
    {
        std::string page = PageWithImage(std::string(image) + ".png");
        page.replace(page.find(R"("dpi": 300)"), 10, R"("dpi": 150)");
        page.replace(page.find(R"("range": [0, 3]})"), 16,
                     R"("range": [0, 3]}, {"type": 2, "rects": [)" + square + "]}");
        Write(m_dir / (std::string(image) + "-page.lff"), page);
    }
    const Result result = Run(P("unstated-page.lff") + " " + P("misstated-page.lff") + " " + P("unstated.png") +
                              " --dpi 150 -q -o " + P("out.docx") + " --keep-pages " + P("kept"));
    ASSERT_EQ(result.code, 0) << result.errors;
    EXPECT_TRUE(result.errors.empty()) << result.errors;

    // Both pages' pictures are cut from the black square, the same pixels, which the document holds once.
    const std::map<std::string, std::string> parts = DocxParts(P("out.docx"));
    EXPECT_FALSE(parts.contains("word/media/image2.png"));
    const Picture picture = PictureOf(parts, "word/media/image1.png");
    EXPECT_EQ(picture.width, SQUARE);
    EXPECT_EQ(picture.height, SQUARE);
    EXPECT_LT(picture.centre, DARK) << "the picture is cut from the black square";
    for (const char* kept : {"unstated-page.lff", "misstated-page.lff", "unstated.lff"})
        EXPECT_EQ(KeptResolution(m_dir / "kept" / kept), DPI) << kept;
}

// A scan of any kind that states no resolution is read at the one given with --dpi, and its pictures are cut
// there: none is left out as lying outside its image, and the kept page keeps that resolution.
TEST_F(CommandTest, AScanOfAnyKindIsCutAtTheResolutionItWasReadAt)
{
    constexpr int DPI = 150;
    constexpr int WIDTH = 1240; // pixels of A4 across at the resolution
    constexpr int HEIGHT = 1754;
    constexpr int SQUARE = 300; // pixels from the top left corner to a black square as large
    PIX* scan = pixCreate(WIDTH, HEIGHT, 8);
    pixSetAll(scan);
    pixRasterop(scan, SQUARE, SQUARE, SQUARE, SQUARE, PIX_CLR, nullptr, 0, 0);
    constexpr int JPEG_QUALITY = 90;
    ASSERT_EQ(pixWritePng(P("scan.png").c_str(), scan, 0), 0);
    ASSERT_EQ(pixWriteJpeg(P("scan.jpg").c_str(), scan, JPEG_QUALITY, 0), 0);
    pixDestroy(&scan);
    for (const std::string kind : {"png", "jpg"})
    {
        const std::string kept = (m_dir / ("kept-" + kind)).string();
        const Result result = Run((m_dir / ("scan." + kind)).string() + " --dpi " + std::to_string(DPI) + " -o " +
                                  P("out.docx") + " --keep-pages " + kept);
        ASSERT_EQ(result.code, 0) << kind << ": " << result.errors;
        EXPECT_EQ(result.errors.find("left out"), std::string::npos) << kind << ": " << result.errors;
        EXPECT_LT(FirstPicture(P("out.docx")).centre, DARK) << kind << ": the picture is cut from the black square";
        EXPECT_EQ(KeptResolution(fs::path(kept) / "scan.lff"), DPI) << kind;
    }
}

TEST_F(CommandTest, BlankImageGivesABlankPage)
{
    const Result result = Run(P("blank.png") + " -q -o " + P("out.docx") + " --keep-pages " + P("kept"));
    ASSERT_EQ(result.code, 0) << result.errors;
    EXPECT_TRUE(result.errors.empty()) << result.errors;
    EXPECT_GT(fs::file_size(P("out.docx")), 0u);
    EXPECT_EQ(KeptText(m_dir / "kept" / "blank.lff"), "");
}

TEST_F(CommandTest, BadCallsGiveTheirCodeAndLeaveNoOutput)
{
    struct Case
    {
        const char* what;
        std::string arguments;
        std::string environment;
        int code;
        std::string message; // the file named on the one line
    };
    const std::string noModule = ModuleFolderWithout("quib.so");
    const std::string noConverter = ModuleFolderWithout("trazeq.so");
    const std::string scan = Read(P("drawn.png"));
    constexpr int DENSE_DPI = 10000; // beyond any resolution that the recognition reads a page at
    PIX* dense = pixRead(P("drawn.png").c_str());
    pixSetResolution(dense, DENSE_DPI, DENSE_DPI);
    pixWritePng(P("dense.png").c_str(), dense, 0);
    pixDestroy(&dense);
    const std::array<Case, 21> cases{{
        {"no input", "-o " + P("out.docx"), "", 2, "PAGE"},
        {"no output", P("page.lff"), "", 2, "output"},
        {"missing file", P("absent.lff") + " -o " + P("out.docx"), "", 1, P("absent.lff") + ": no such file"},
        {"truncated file", P("truncated.lff") + " -o " + P("out.docx"), "", 1, P("truncated.lff")},
        {"foreign file", P("foreign.lff") + " -o " + P("out.docx"), "", 1, P("foreign.lff")},
        {"unwritable output", P("page.lff") + " -o " + P("no-folder/out.docx"), "", 1,
         P("no-folder/out.docx") + ": cannot be written"},
        {"unknown option", P("page.lff") + " --colour -o " + P("out.docx"), "", 2, "colour"},
        {"no image", P("broken.png") + " -o " + P("out.docx"), "", 1, P("broken.png") + ": a broken image"},
        {"image cut short", P("page.lff") + " " + P("cut.png") + " -o " + P("out.docx"), "", 1,
         P("cut.png") + ": a broken image"},
        {"missing language data", P("drawn.png") + " -l eng+zzz -o " + P("out.docx"), "", 1,
         "eng+zzz: the recognition's language data is not installed"},
        {"not a language list", P("drawn.png") + " -l 'eng;rm' -o " + P("out.docx"), "", 2, "eng;rm: not a list"},
        {"orientation data for a language", P("drawn.png") + " -l eng+osd -o " + P("out.docx"), "", 2,
         "eng+osd: the data that finds how a page is turned reads no text"},
        {"image too large", P("huge.png") + " -o " + P("out.docx"), "", 1,
         P("huge.png") + ": too large: 100000 x 100000 pixels, beyond the 65535 a side or 200 million in all"},
        {"output over the image of an input", P("imaged.lff") + " -o " + P("drawn.png"), "", 1,
         P("drawn.png") + ": is the page image of the input " + P("imaged.lff")},
        {"image too wide for the recognition", P("wide.png") + " -o " + P("out.docx"), "", 1,
         P("wide.png") + ": too large for the recognition: 65535 x 900 pixels, beyond the 32767 pixels a side"},
        {"no resolution", P("drawn.png") + " --dpi 0 -o " + P("out.docx"), "", 2, "dpi"},
        {"resolution beyond the recognition's", P("drawn.png") + " --dpi 2401 -o " + P("out.docx"), "", 2,
         "--dpi: Value 2401 not in range 1 to 2400"},
        {"image of a resolution beyond the recognition's", P("dense.png") + " -o " + P("out.docx"), "", 1,
         P("dense.png") + ": states 10000 dpi, beyond the 2400 that the recognition reads a page at"},
        {"no threads", P("drawn.png") + " -j 0 -o " + P("out.docx"), "", 2, "jobs"},
        {"absent recognition module", P("drawn.png") + " -o " + P("out.docx"), "LD_LIBRARY_PATH=" + noModule, 1,
         "quib.dll: the recognition module cannot be loaded"},
        {"absent converter module", P("page.lff") + " -o " + P("out.docx"), "LD_LIBRARY_PATH=" + noConverter, 1,
         "Trazeq.dlc: the converter cannot be loaded"},
    }};
    for (const Case& c : cases)
    {
        const Result result = Run(c.arguments, c.environment.c_str());
        EXPECT_EQ(result.code, c.code) << c.what << ": " << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.what << ": " << result.errors;
        // The command's own line names the cause.
        const size_t message = result.errors.find(c.message);
        const size_t line = message == std::string::npos ? 0 : result.errors.rfind('\n', message) + 1;
        EXPECT_EQ(result.errors.compare(line, 10, "formatter:"), 0) << c.what << ": " << result.errors;
        EXPECT_FALSE(fs::exists(P("out.docx"))) << c.what;
    }
    EXPECT_EQ(Read(P("drawn.png")), scan);
}

// Failures whose cause is not the input say what it is: an image kind that is not read, a page that has given
// every id, a temporary folder that is not there, a kept page that cannot take its place; names that fill a file
// name to its limit are written, and the settings' bad lines are shown with -v. Each names its file once.
TEST_F(CommandTest, EachFailureSaysItsOwnCause)
{
    struct Case
    {
        const char* what;
        std::string arguments;
        std::string environment;
        int code;
        std::string line; // the one line on standard error, without "formatter: "; empty for none
    };
    Write(m_dir / "image.gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;");
    std::string spent = PAGE;
    spent.replace(spent.find(R"("physical": {)"), 13, R"("page": {"nextId": 4294967296}, "physical": {"id": 2, )");
    spent.replace(spent.find(R"({"style": 1)"), 11, R"({"id": 3, "style": 1)");
    spent.replace(spent.find(R"({"type": 0)"), 10, R"({"id": 4, "type": 0)");
    Write(m_dir / "spent.lff", spent);
    ASSERT_EQ(mkfifo(P("pipe.docx").c_str(), 0644), 0);
    const std::string longName(245, 'n');
    const std::string longPage = std::string(251, 'p') + ".lff";
    Write(m_dir / longPage, PAGE);
    fs::create_directories(m_dir / "blocked" / "page.lff");
    fs::create_directories(m_dir / "config");
    Write(m_dir / "config" / "Formatter.ini", "[PageFormatter]\nno value on this line\n");
    const std::array<Case, 7> cases{{
        {"an image kind that is not read", P("image.gif") + " -q -o " + P("out.docx"), "", 1,
         P("image.gif") + ": neither a page file nor an image of a kind that the command reads (PNG, JPEG, TIFF)"},
        {"no local id left", P("spent.lff") + " -q -o " + P("out.docx"), "", 1,
         P("spent.lff") + ": every local id of the page is given; it takes no further object"},
        // Should the command go on to the FIFO, which nobody reads, it is ended in time.
        {"no temporary folder for a stream", P("page.lff") + " -q -o " + P("pipe.docx"), "TMPDIR= timeout 60", 1,
         P("pipe.docx") + ": has no temporary folder to make the document in (TMPDIR): No such file or directory"},
        {"an output name at the limit", P("page.lff") + " -q -o " + P((longName + ".docx").c_str()), "", 0, ""},
        {"a kept page name at the limit",
         P(longPage.c_str()) + " -q -o " + P("out.docx") + " --keep-pages " + P("kept"), "", 0, ""},
        {"a kept page that cannot take its place",
         P("page.lff") + " -q -o " + P("out.docx") + " --keep-pages " + P("blocked"), "", 1,
         P("blocked/page.lff") + ": cannot be written: Is a directory"},
        {"a bad settings line", P("page.lff") + " -v -o " + P("out.docx"), "FORMATTER_CONFIG_DIR=" + P("config"), 0,
         "warning: " + P("config/Formatter.ini") + ": line 2 is skipped"},
    }};
    for (const Case& c : cases)
    {
        const Result result = Run(c.arguments, c.environment.c_str());
        EXPECT_EQ(result.code, c.code) << c.what << ": " << result.errors;
        if (c.line.empty())
            EXPECT_EQ(result.errors, "") << c.what;
        else if (c.code == 0)
            EXPECT_NE(result.errors.find("formatter: " + c.line + "\n"), std::string::npos)
                << c.what << ": " << result.errors;
        else
            EXPECT_EQ(result.errors, "formatter: " + c.line + "\n") << c.what;
        fs::remove(P("out.docx"));
    }
    EXPECT_TRUE(fs::exists(m_dir / (longName + ".docx")));
    EXPECT_TRUE(fs::exists(m_dir / "kept" / longPage));
}

// A damaged PNG or JPEG is told in the command's one line, with what the decoder met; the decoders print nothing.
TEST_F(CommandTest, ADamagedImageIsOneLineThatSaysWhy)
{
    std::string damaged = Read(P("drawn.png"));
    damaged[damaged.size() / 2] = static_cast<char>(~damaged[damaged.size() / 2]);
    Write(m_dir / "damaged.png", damaged);
    PIX* drawn = pixRead(P("drawn.png").c_str());
    pixWriteJpeg(P("drawn.jpg").c_str(), drawn, JPEG_QUALITY, 0);
    pixDestroy(&drawn);
    const std::string jpeg = Read(P("drawn.jpg"));
    Write(m_dir / "cut.jpg", jpeg.substr(0, jpeg.size() / 2));
    Write(m_dir / "headless.jpg", jpeg.substr(0, JPEG_HEAD_BYTES));
    for (const char* image : {"cut.png", "damaged.png", "cut.jpg", "headless.jpg"})
    {
        const Result result = Run(P(image) + " -q -o " + P("out.docx"));
        EXPECT_EQ(result.code, 1) << result.errors;
        EXPECT_EQ(result.errors.rfind("formatter: " + P(image) + ": a broken image: its pixels cannot be read (", 0),
                  0u)
            << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
}

// The output is replaced through its links and keeps its mode; a FIFO is written into, and stays a FIFO.
TEST_F(CommandTest, TheOutputStaysTheKindOfFileItWas)
{
    const auto isDocument = [](const fs::path& file) { return Read(file).rfind("PK\x03\x04", 0) == 0; };
    fs::create_directories(m_dir / "elsewhere");
    Write(m_dir / "elsewhere" / "linked.docx", "old");
    fs::create_symlink(m_dir / "elsewhere" / "linked.docx", m_dir / "link.docx");
    fs::create_symlink("made.docx", m_dir / "dangling.docx");
    for (const char* link : {"link.docx", "dangling.docx"})
    {
        const Result result = Run(P("page.lff") + " -q -o " + P(link));
        EXPECT_EQ(result.code, 0) << link << ": " << result.errors;
        EXPECT_TRUE(fs::is_symlink(m_dir / link)) << link;
    }
    EXPECT_TRUE(isDocument(m_dir / "elsewhere" / "linked.docx"));
    EXPECT_TRUE(isDocument(m_dir / "made.docx"));

    for (const fs::perms mode : {fs::perms(0444), fs::perms(0640), fs::perms(0600)})
    {
        Write(m_dir / "moded.docx", "old");
        fs::permissions(m_dir / "moded.docx", mode);
        const Result result = Run(P("page.lff") + " -q -o " + P("moded.docx"));
        EXPECT_EQ(result.code, 0) << result.errors;
        EXPECT_EQ(fs::status(m_dir / "moded.docx").permissions(), mode);
        EXPECT_TRUE(isDocument(m_dir / "moded.docx"));
        fs::permissions(m_dir / "moded.docx", fs::perms::owner_write, fs::perm_options::add);
    }

    // A reader that gives up in time, should the command never open the FIFO.
    ASSERT_EQ(mkfifo(P("pipe.docx").c_str(), 0644), 0);
    const std::string command = "timeout 30 cat " + P("pipe.docx") + " >" + P("piped.docx") + " & " +
                                FORMATTER_COMMAND + " " + P("page.lff") + " -q -o " + P("pipe.docx") +
                                " 2>/dev/null; status=$?; wait; exit $status";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(fs::is_fifo(m_dir / "pipe.docx"));
    EXPECT_TRUE(isDocument(m_dir / "piped.docx"));
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

// Kept pages and their images: two inputs of one name are kept apart, each page naming its own scan; the folder
// of an input, an image that links out of its page's folder and an image that is no regular file are refused.
TEST_F(CommandTest, KeptPagesStayApartAndInsideTheirFolder)
{
    for (const char* folder : {"a", "b", "c", "d"})
        fs::create_directories(m_dir / folder);
    fs::copy_file(P("drawn.png"), m_dir / "a" / "page-01.png");
    fs::copy_file(P("blank.png"), m_dir / "b" / "page-01.png");
    for (const char* folder : {"a", "b", "c", "d"})
        Write(m_dir / folder / "page-01.lff", PageWithImage("page-01.png"));
    const Result apart =
        Run(P("a/page-01.lff") + " " + P("b/page-01.lff") + " -q -o " + P("out.docx") + " --keep-pages " + P("kept"));
    ASSERT_EQ(apart.code, 0) << apart.errors;
    const fs::path kept = m_dir / "kept";
    EXPECT_EQ(KeptText(kept / "page-01.lff"), KeptText(kept / "page-01-2.lff"));
    EXPECT_EQ(Read(kept / KeptImageName(kept / "page-01.lff")), Read(m_dir / "a" / "page-01.png"));
    EXPECT_EQ(Read(kept / KeptImageName(kept / "page-01-2.lff")), Read(m_dir / "b" / "page-01.png"));

    // A link from c out to the scans above it, and a socket in d where a scan should be.
    fs::create_symlink(m_dir / "drawn.png", m_dir / "c" / "page-01.png");
    const int socketFile = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketName = P("d/page-01.png");
    ASSERT_LT(socketName.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.c_str(), socketName.size() + 1);
    ASSERT_EQ(bind(socketFile, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    struct Case
    {
        const char* what;
        std::string arguments;
        std::string message;
    };
    const std::string input = Read(m_dir / "a" / "page-01.lff");
    for (const Case& c : {
             Case{"keep folder of an input", P("a/page-01.lff") + " --keep-pages " + P("a"),
                  P("a") + ": holds the input " + P("a/page-01.lff")},
             Case{"image linked out of its folder", P("c/page-01.lff") + " --keep-pages " + P("kept-c"),
                  P("c/page-01.lff") + ": its image page-01.png is a link out of the page file's folder"},
             Case{"image no regular file", P("d/page-01.lff") + " --keep-pages " + P("kept-d"),
                  P("d/page-01.png") + ": the page image cannot be kept: not a regular file"},
         })
    {
        const Result result = Run(c.arguments + " -q -o " + P("refused.docx"));
        EXPECT_EQ(result.code, 1) << c.what << ": " << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.what << ": " << result.errors;
        EXPECT_FALSE(fs::exists(P("refused.docx"))) << c.what;
    }
    close(socketFile);
    EXPECT_EQ(Read(m_dir / "a" / "page-01.lff"), input);
    EXPECT_FALSE(fs::exists(m_dir / "kept-c" / "page-01.png"));
}

// A dump or log path of the settings that names an input is refused before anything is written: the command
// never writes its inputs.
TEST_F(CommandTest, ASettingsPathThatNamesAnInputIsRefused)
{
    fs::create_directories(m_dir / "config");
    const std::string input = Read(P("page.lff"));
    for (const char* setting : {"[PageFormatter]\nDump_Before_PFMain = ", "[LogParameters]\nMainWorkFlow = "})
    {
        Write(m_dir / "config" / "Formatter.ini", setting + P("page.lff") + "\n");
        const Result result =
            Run(P("page.lff") + " -q -o " + P("out.docx"), ("FORMATTER_CONFIG_DIR=" + P("config")).c_str());
        EXPECT_EQ(result.code, 1) << setting << result.errors;
        EXPECT_NE(result.errors.find("names the input " + P("page.lff")), std::string::npos) << result.errors;
        EXPECT_EQ(Read(P("page.lff")), input) << setting;
        EXPECT_FALSE(fs::exists(P("out.docx")));
    }
}

// An output that --keep-pages would write, a kept page or its image, is refused before anything is written.
TEST_F(CommandTest, TheOutputIsNoFileThatTheKeptPagesTake)
{
    const fs::path kept = m_dir / "kept";
    fs::create_directories(kept);
    for (const auto& [output, message] : {std::pair{kept / "imaged.lff", "the page of " + P("imaged.lff")},
                                          {kept / "drawn.png", "the image of " + P("imaged.lff")},
                                          {kept / "blank.png", "the image of " + P("blank.png")}})
    {
        const Result result = Run(P("imaged.lff") + " " + P("blank.png") + " -q -o " + output.string() +
                                  " --keep-pages " + kept.string());
        EXPECT_EQ(result.code, 1) << output << ": " << result.errors;
        EXPECT_EQ(result.errors, "formatter: " + output.string() + ": is where --keep-pages keeps " + message + "\n");
        EXPECT_TRUE(fs::is_empty(kept)) << output;
    }
}

TEST_F(CommandTest, ExistingOutputSurvivesAFailure)
{
    Write(m_dir / "out.docx", "old");
    EXPECT_EQ(Run(P("page.lff") + " " + P("truncated.lff") + " -o " + P("out.docx")).code, 1);
    std::ifstream in(m_dir / "out.docx");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) // their shadow memory needs no address limit
// Each recognition thread keeps an engine of its own: asked for far more threads than pages and memory allow,
// the command runs as many as the memory holds, and a page that finds no memory at all is one failure, not a crash.
TEST_F(CommandTest, RecognitionThreadsAreBoundedByTheMemoryAtHand)
{
    constexpr int PAGES = 24;
    PIX* drawn = pixRead(P("drawn.png").c_str());
    for (int page = 0; page < PAGES; ++page)
        pixWriteTiff(P("many.tif").c_str(), drawn, IFF_TIFF_ZIP, page == 0 ? "w" : "a");
    pixDestroy(&drawn);
    const auto limited = [](int kilobytes) { return "ulimit -v " + std::to_string(kilobytes) + ";"; };
    constexpr int ROOMY_LIMIT = 1200 << 10; // kB of address space: a few threads' engines, not two dozen
    const Result roomy = Run(P("many.tif") + " -q -j 1024 -o " + P("out.docx"), limited(ROOMY_LIMIT).c_str());
    EXPECT_EQ(roomy.code, 0) << roomy.errors;
    EXPECT_TRUE(roomy.errors.empty()) << roomy.errors;
    EXPECT_TRUE(fs::exists(P("out.docx")));

    fs::remove(P("out.docx"));
    constexpr int TIGHT_LIMIT = 120 << 10; // kB: the libraries load, one engine and its page do not fit
    const Result tight = Run(P("many.tif") + " -q -j 1024 -o " + P("out.docx"), limited(TIGHT_LIMIT).c_str());
    EXPECT_EQ(tight.code, 1) << tight.errors;
    EXPECT_EQ(tight.errors.rfind("formatter: ", 0), 0u) << tight.errors;
    EXPECT_NE(tight.errors.find("memory"), std::string::npos) << tight.errors;
    EXPECT_FALSE(fs::exists(P("out.docx")));
}
#endif

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) // their shadow memory needs no address limit
// A good page file too large for the memory at hand is no bad file: the failure says that memory ran out, and where.
TEST_F(CommandTest, MemoryThatRunsOutIsSaidToBeMemory)
{
    constexpr int LETTERS = 2000000; // about 80 MB of page file
    constexpr int LIMIT = 150 << 10; // kB of address space: a small page is formatted in it, this one is not read
    std::string page = PAGE;
    const std::string letter = "[72, 1444, 1500, 1508, 1646, 146, 1, 0], ";
    std::string letters;
    letters.reserve(letter.size() * LETTERS);
    for (int i = 0; i < LETTERS; ++i)
        letters += letter;
    page.replace(page.find("[72, "), 0, letters);
    page.replace(page.find(R"("range": [0, 3])"), 15, R"("range": [0, )" + std::to_string(LETTERS + 3) + "]");
    Write(m_dir / "large.lff", page);
    const std::string limited = "ulimit -v " + std::to_string(LIMIT) + ";";
    EXPECT_EQ(Run(P("page.lff") + " -q -o " + P("small.docx"), limited.c_str()).code, 0);
    const Result result = Run(P("large.lff") + " -q -o " + P("out.docx"), limited.c_str());
    EXPECT_EQ(result.code, 1) << result.errors;
    EXPECT_EQ(result.errors, "formatter: " + P("large.lff") + ": memory ran out while the page file was read\n");
    EXPECT_FALSE(fs::exists(P("out.docx")));
}
#endif

TEST_F(CommandTest, HelpAndVersion)
{
    EXPECT_EQ(Run("--help").code, 0);
    EXPECT_EQ(Run("--version").code, 0);
}
} // namespace

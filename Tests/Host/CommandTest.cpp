// The formatter command as a user meets it: good runs from page files and page images, and a table of bad
// calls, each with its exit code, one line naming the file and the cause, no output left behind and the inputs
// unchanged.
#include "DrawnPage.h"

#include "Zelto/Zelto.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace
{
namespace fs = std::filesystem;

const char* PAGE = R"({"format": "zelto-page", "version": 1,
 "physical": {"size": [11906, 16838],
   "fonts": [{"style": 1, "highLetterNumber": 1, "highLetterSize": 146}],
   "letters": [[72, 1444, 1500, 1508, 1646, 146, 1, 0], [105, 1515, 1545, 1620, 1646, 101, 1, 0],
               [32, 0, 0, 0, 0, 0, 0, 1]],
   "zones": [{"type": 0, "rects": [[1430, 1490, 1640, 1660]], "range": [0, 3]}]}})";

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
        std::ifstream in(m_dir / "drawn.png", std::ios::binary);
        std::string png(std::istreambuf_iterator<char>(in), {});
        Write(m_dir / "cut.png", png.substr(0, png.size() / 2));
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
    const std::array<Case, 15> cases{{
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
        {"no resolution", P("drawn.png") + " --dpi 0 -o " + P("out.docx"), "", 2, "dpi"},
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
        // The command's own line names the cause; an image decoder may have spoken before it.
        const size_t message = result.errors.find(c.message);
        const size_t line = message == std::string::npos ? 0 : result.errors.rfind('\n', message) + 1;
        EXPECT_EQ(result.errors.compare(line, 10, "formatter:"), 0) << c.what << ": " << result.errors;
        EXPECT_FALSE(fs::exists(P("out.docx"))) << c.what;
    }
}

TEST_F(CommandTest, ExistingOutputSurvivesAFailure)
{
    Write(m_dir / "out.docx", "old");
    EXPECT_EQ(Run(P("page.lff") + " " + P("truncated.lff") + " -o " + P("out.docx")).code, 1);
    std::ifstream in(m_dir / "out.docx");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

TEST_F(CommandTest, HelpAndVersion)
{
    EXPECT_EQ(Run("--help").code, 0);
    EXPECT_EQ(Run("--version").code, 0);
}
} // namespace

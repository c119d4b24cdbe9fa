// The formatter command as a user meets it: a good run, and a table of bad calls, each with its exit code, one
// line naming the file and the cause, no output left behind and the inputs unchanged.
#include <gtest/gtest.h>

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
    }
    void TearDown() override { fs::remove_all(m_dir); }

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

    std::string P(const char* name) const { return (m_dir / name).string(); }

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

TEST_F(CommandTest, BadCallsGiveTheirCodeAndLeaveNoOutput)
{
    struct Case
    {
        const char* what;
        std::string arguments;
        const char* environment;
        int code;
        std::string message; // the file named on the one line
    };
    const std::array<Case, 7> cases{{
        {"no input", "-o " + P("out.docx"), "", 2, "PAGE"},
        {"no output", P("page.lff"), "", 2, "output"},
        {"missing file", P("absent.lff") + " -o " + P("out.docx"), "", 1, P("absent.lff") + ": no such file"},
        {"truncated file", P("truncated.lff") + " -o " + P("out.docx"), "", 1, P("truncated.lff")},
        {"foreign file", P("foreign.lff") + " -o " + P("out.docx"), "", 1, P("foreign.lff")},
        {"unwritable output", P("page.lff") + " -o " + P("no-folder/out.docx"), "", 1,
         P("no-folder/out.docx") + ": cannot be written"},
        {"unknown option", P("page.lff") + " --colour -o " + P("out.docx"), "", 2, "colour"},
    }};
    for (const Case& c : cases)
    {
        const Result result = Run(c.arguments, c.environment);
        EXPECT_EQ(result.code, c.code) << c.what << ": " << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.what << ": " << result.errors;
        EXPECT_EQ(result.errors.find("formatter:"), 0u) << c.what;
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

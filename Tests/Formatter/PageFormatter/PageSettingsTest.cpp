// What the settings ask of the page formatter: page windows fitted into the screen box, dumps of the stored pages.
#include "Formatter/Formatter.h"
#include "Formatter/PageFormatter/PageDrawing.h"
#include "Tests/Support/PageSketch.h"
#include "Torbell/TorbellWindow.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A folder of settings and one of debug windows for one test; both removed afterwards.
class SettingsFolders
{
public:
    explicit SettingsFolders(std::string settings)
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = fs::temp_directory_path() /
                 ("page-settings-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "config");
        // "$ROOT" in the settings stands for the test's own folder.
        for (size_t at = settings.find("$ROOT"); at != std::string::npos; at = settings.find("$ROOT"))
            settings.replace(at, 5, m_root.string());
        std::ofstream(m_root / "config" / "Formatter.ini") << settings;
        if (const char* old = std::getenv("FORMATTER_CONFIG_DIR"))
            m_oldConfig = old;
        ::setenv("FORMATTER_CONFIG_DIR", (m_root / "config").c_str(), 1);
        torbell::SetDebugWindowFolder((m_root / "windows").string());
    }
    ~SettingsFolders()
    {
        torbell::SetDebugWindowFolder("");
        if (m_oldConfig.empty())
            ::unsetenv("FORMATTER_CONFIG_DIR");
        else
            ::setenv("FORMATTER_CONFIG_DIR", m_oldConfig.c_str(), 1);
        fs::remove_all(m_root);
    }

    const fs::path& Root() const { return m_root; }

    // The pixel size of every window file written, as "width x height".
    std::vector<std::string> WindowSizes() const
    {
        torbell::FlushDebugWindows();
        std::vector<std::string> sizes;
        if (!fs::exists(m_root / "windows"))
            return sizes;
        const std::regex size(R"re(<svg [^>]*width="(\d+)" height="(\d+)")re");
        for (const auto& entry : fs::directory_iterator(m_root / "windows"))
        {
            std::stringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            const std::string svg = text.str();
            std::smatch found;
            sizes.push_back(std::regex_search(svg, found, size) ? found[1].str() + " x " + found[2].str() : "none");
        }
        return sizes;
    }

private:
    fs::path m_root;
    std::string m_oldConfig;
};

// The sketched pages are A4 in twips, 11906 wide and 16838 high: in a box 800 wide and 600 high they are fitted
// to its height.
constexpr const char* FITTED_A4 = "424 x 600";
} // namespace

TEST(PageSettings, DoPageFormatFitsItsWindowIntoTheScreenBoxOfTheSettings)
{
    const SettingsFolders folders("[PageFormatter]\nDraw_Reading_Order_Detection = 1\nScreenWidth = 800\n"
                                  "ScreenHeight = 600\n");
    const _ZS_OBJID source = PageFromSketch("A Title\n\nA paragraph of two\nlines of text.");
    const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
    EXPECT_EQ(DoPageFormat(source, target, nullptr), PFORMAT_OK);
    EXPECT_EQ(folders.WindowSizes(), std::vector<std::string>{FITTED_A4});
    EXPECT_EQ(L_CloseZeltoPage(target), ZE_OK);
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

TEST(PageSettings, TheWorkFlowsPageWindowIsFittedIntoTheDriversScreenBox)
{
    const SettingsFolders folders("");
    const _ZS_OBJID source = PageFromSketch("A Title");
    {
        VimaObjectRegistry registry;
        const VimaPageHeaderPtr header = VimaPageHeader::OpenPage(source, &registry, nullptr);
        VimaPtr physical;
        header->GetPhysPage(physical);
        ScreenBox& box = PageScreenBox();
        const ScreenBox kept = box;
        box = {800, 600};
        std::list<VimaPtr> areas;
        DrawPageWindow(physical, areas);
        box = kept;
        header->SetRegistry(nullptr);
        header->ReleaseTree();
    }
    EXPECT_EQ(folders.WindowSizes(), std::vector<std::string>{FITTED_A4});
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

TEST(PageSettings, TheStoredPagesAreDumpedBeforeAndAfterFormatting)
{
    const SettingsFolders folders("[PageFormatter]\nPageFormatter_DumpZeltoBeforePF = $ROOT/before.docx\n"
                                  "PageFormatter_DumpZeltoAfterPF = $ROOT/after.docx\n");
    const _ZS_OBJID source = PageFromSketch("A Title\n\nA paragraph of two\nlines of text.");
    const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
    EXPECT_EQ(DoPageFormat(source, target, nullptr), PFORMAT_OK);
    EXPECT_TRUE(fs::exists(folders.Root() / "before.docx"));
    EXPECT_TRUE(fs::exists(folders.Root() / "after.docx"));
    EXPECT_EQ(L_CloseZeltoPage(target), ZE_OK);
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

// The tree dumps and parameter logs write regular files only: one named by a FIFO that nobody reads would hold the
// page for ever. A regular file beside them is written as before.
TEST(PageSettings, TheDumpsAndLogsOpenNothingButRegularFiles)
{
    const SettingsFolders folders("[PageFormatter]\nDump_Before_PFMain = $ROOT/tree.fifo\n"
                                  "Dump_After_PFMain = $ROOT/tree.txt\n"
                                  "[LogParameters]\nMainWorkFlow = $ROOT/flow.fifo\n");
    for (const char* fifo : {"tree.fifo", "flow.fifo"})
        ASSERT_EQ(mkfifo((folders.Root() / fifo).c_str(), 0600), 0);
    // A page that still hangs is ended, and so fails, well before the test's own time runs out.
    constexpr unsigned HANG_SECONDS = 60;
    alarm(HANG_SECONDS);
    const _ZS_OBJID source = PageFromSketch("A Title\n\nA paragraph of two\nlines of text.");
    const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
    EXPECT_EQ(DoPageFormat(source, target, nullptr), PFORMAT_OK);
    alarm(0);
    EXPECT_GT(fs::file_size(folders.Root() / "tree.txt"), 0u);
    EXPECT_TRUE(fs::is_fifo(folders.Root() / "tree.fifo"));
    EXPECT_EQ(L_CloseZeltoPage(target), ZE_OK);
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

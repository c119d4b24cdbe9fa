// The command cut off while it writes: a file system that fills up under it, and the command killed at any
// moment. The old document and the old kept page files stay whole, byte for byte, unless the new one took their
// place whole; and the next run finds nothing in its way.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// One text zone over a run of words, a few hundred letters, so that each page file and the document are larger
// than the file size limit below.
std::string PageText(int number)
{
    std::string letters;
    std::string text = "Page " + std::to_string(number) + " holds words enough to make its file larger";
    int32_t left = 1440;
    for (const char c : text)
    {
        if (!letters.empty())
            letters += ", ";
        letters += "[" + std::to_string(int(c)) + ", " + std::to_string(left) + ", 1500, " +
                   std::to_string(left + 100) + ", 1646, 146, 1, 0]";
        left += 110;
    }
    letters += ", [32, 0, 0, 0, 0, 0, 0, 1]";
    return R"({"format": "zelto-page", "version": 1, "physical": {"size": [11906, 16838],
   "fonts": [{"style": 1, "highLetterNumber": 1, "highLetterSize": 146}], "letters": [)" +
           letters + R"(], "zones": [{"type": 0, "rects": [[1430, 1490, )" + std::to_string(left + 10) +
           R"(, 1660]], "range": [0, )" + std::to_string(text.size() + 1) + "]}]}}";
}

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

class InterruptedWrite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_dir / "in");
        for (int number = 1; number <= PAGES; ++number)
        {
            const std::string name = "p" + std::to_string(100 + number) + ".lff";
            Write(m_dir / "in" / name, PageText(number));
            m_inputs.push_back((m_dir / "in" / name).string());
            m_pageNames.push_back(name);
        }
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The command's arguments: every page, the output and the folder of kept pages.
    std::vector<std::string> Arguments(const fs::path& output, const fs::path& kept) const
    {
        std::vector<std::string> arguments{FORMATTER_COMMAND};
        arguments.insert(arguments.end(), m_inputs.begin(), m_inputs.end());
        arguments.insert(arguments.end(), {"-o", output.string(), "--keep-pages", kept.string()});
        return arguments;
    }

    // Starts the command in a child; `fileSizeLimit` bytes (0: none) is the largest file it may write.
    static pid_t Start(const std::vector<std::string>& arguments, rlim_t fileSizeLimit)
    {
        const pid_t child = fork();
        if (child != 0)
            return child;
        if (fileSizeLimit != 0)
        {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    static int Wait(pid_t child)
    {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    // A folder of outputs as a run leaves it: the document and the kept pages by name, and any other file.
    struct Outputs
    {
        std::string document;
        std::map<std::string, std::string> pages;
        std::vector<std::string> strays;
    };
    Outputs Collect(const fs::path& output, const fs::path& kept) const
    {
        Outputs found{Read(output), {}, {}};
        for (const auto& entry : fs::directory_iterator(output.parent_path()))
            if (entry.path() != output && entry.path() != kept)
                found.strays.push_back(entry.path().filename().string());
        for (const auto& entry : fs::directory_iterator(kept))
        {
            const std::string name = entry.path().filename().string();
            if (std::find(m_pageNames.begin(), m_pageNames.end(), name) != m_pageNames.end())
                found.pages[name] = Read(entry.path());
            else
                found.strays.push_back(name);
        }
        return found;
    }

    // The outputs of a finished run, made once in a folder of their own.
    Outputs Reference()
    {
        const fs::path folder = m_dir / "reference";
        fs::create_directories(folder / "kept");
        EXPECT_EQ(Wait(Start(Arguments(folder / "out.docx", folder / "kept"), 0)), 0);
        return Collect(folder / "out.docx", folder / "kept");
    }

    // A folder holding an old document and old kept pages.
    void PlantOldOutputs(const fs::path& folder) const
    {
        fs::remove_all(folder);
        fs::create_directories(folder / "kept");
        Write(folder / "out.docx", OLD_DOCUMENT);
        for (const std::string& name : m_pageNames)
            Write(folder / "kept" / name, OLD_PAGE);
    }

    // Each file is the old one or the reference's, whole.
    static void ExpectOldOrNew(const Outputs& found, const Outputs& reference)
    {
        EXPECT_TRUE(found.document == OLD_DOCUMENT || found.document == reference.document)
            << "the document is cut short: " << found.document.size() << " bytes";
        for (const auto& [name, text] : found.pages)
            EXPECT_TRUE(text == OLD_PAGE || text == reference.pages.at(name)) << name << " is cut short";
    }

    static constexpr int PAGES = 40;
    static constexpr const char* OLD_DOCUMENT = "the old document";
    static constexpr const char* OLD_PAGE = "the old page file";

    fs::path m_dir = fs::temp_directory_path() / ("formatter-interrupted-" + std::to_string(getpid()));
    std::vector<std::string> m_inputs;
    std::vector<std::string> m_pageNames;
};

} // namespace

TEST_F(InterruptedWrite, AFullFileSystemLeavesTheOldFilesWholeAndNoTemporaryBehind)
{
    const Outputs reference = Reference();
    ASSERT_EQ(reference.pages.size(), size_t{PAGES});
    ASSERT_TRUE(reference.strays.empty());
    // Every page file and the document are larger than the limit: the first write fails.
    const fs::path folder = m_dir / "full";
    PlantOldOutputs(folder);
    constexpr rlim_t FILE_SIZE_LIMIT = 1024; // bytes
    EXPECT_EQ(Wait(Start(Arguments(folder / "out.docx", folder / "kept"), FILE_SIZE_LIMIT)), 1);
    const Outputs found = Collect(folder / "out.docx", folder / "kept");
    EXPECT_EQ(found.document, OLD_DOCUMENT);
    for (const auto& [name, text] : found.pages)
        EXPECT_EQ(text, OLD_PAGE) << name;
    EXPECT_TRUE(found.strays.empty()) << found.strays.front();
}

TEST_F(InterruptedWrite, AKilledCommandLeavesEachFileOldOrNewAndTheNextRunFinishes)
{
    const Outputs reference = Reference();
    ASSERT_EQ(reference.pages.size(), size_t{PAGES});
    const fs::path folder = m_dir / "killed";
    // Killed at moments spread over a whole run, the last ones after it has ended.
    for (const int delay : {5, 20, 40, 60, 80, 100, 150, 200, 300, 500, 800})
    {
        SCOPED_TRACE("killed after " + std::to_string(delay) + " ms");
        PlantOldOutputs(folder);
        const pid_t child = Start(Arguments(folder / "out.docx", folder / "kept"), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(child, SIGKILL);
        Wait(child);
        ExpectOldOrNew(Collect(folder / "out.docx", folder / "kept"), reference);

        // A temporary left by the killed run is named for that run, and the next one writes past it and removes it.
        EXPECT_EQ(Wait(Start(Arguments(folder / "out.docx", folder / "kept"), 0)), 0);
        const Outputs next = Collect(folder / "out.docx", folder / "kept");
        EXPECT_EQ(next.document, reference.document);
        EXPECT_EQ(next.pages, reference.pages);
        EXPECT_EQ(next.strays, std::vector<std::string>{});
    }
}

TEST_F(InterruptedWrite, AnInterruptedCommandLeavesEachFileOldOrNewAndNoTemporaryBehind)
{
    const Outputs reference = Reference();
    ASSERT_EQ(reference.pages.size(), size_t{PAGES});
    const fs::path folder = m_dir / "interrupted";
    for (const int signal : {SIGINT, SIGTERM})
        for (const int delay : {5, 20, 40, 60, 80, 100, 150, 200, 300, 500})
        {
            SCOPED_TRACE(std::string(strsignal(signal)) + " after " + std::to_string(delay) + " ms");
            PlantOldOutputs(folder);
            const pid_t child = Start(Arguments(folder / "out.docx", folder / "kept"), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            kill(child, signal);
            const int status = Wait(child);
            EXPECT_TRUE(status == 0 || status == -signal) << status;
            const Outputs found = Collect(folder / "out.docx", folder / "kept");
            ExpectOldOrNew(found, reference);
            EXPECT_EQ(found.strays, std::vector<std::string>{});
        }
}

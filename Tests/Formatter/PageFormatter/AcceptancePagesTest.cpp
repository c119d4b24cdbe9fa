// The recognised pages with known answers (the sample in the repository and, when it is present, the acceptance
// corpus beside it) format without a logged error and keep every letter exactly once.
#include "Formatter/Formatter.h"
#include "Tests/Support/LogCapture.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The folders of page files: the sample, and the corpus named at build time or by FORMATTER_ACCEPTANCE_DIR.
std::vector<fs::path> PageFiles()
{
    std::vector<fs::path> roots{fs::path(SAMPLES_DIR)};
    const char* corpus = std::getenv("FORMATTER_ACCEPTANCE_DIR");
    roots.emplace_back(corpus && *corpus ? corpus : ACCEPTANCE_DIR);
    std::vector<fs::path> files;
    for (const fs::path& root : roots)
    {
        std::error_code error;
        if (!fs::is_directory(root, error))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root, error))
            if (entry.is_regular_file() && entry.path().extension() == ".lff")
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// How often each printing letter occurs on the page; spaces, tabs and control codes are the formatter's to change.
std::map<uint16_t, int> PrintingLetters(_ZS_OBJID header)
{
    std::map<uint16_t, int> counts;
    _ZS_OBJID physical{};
    _ZS_LETTER* letters = nullptr;
    int32_t count = 0;
    EXPECT_EQ(L_PGGetPhysicalPage(header, &physical), ZE_OK);
    EXPECT_EQ(L_PPGGetLetters(physical, &letters, &count), ZE_OK);
    for (int32_t i = 0; i < count; ++i)
        if (letters[i].code > u' ')
            ++counts[letters[i].code];
    return counts;
}

std::string Differences(const std::map<uint16_t, int>& source, const std::map<uint16_t, int>& target)
{
    std::string text;
    std::map<uint16_t, int> all = source;
    for (const auto& [code, n] : target)
        all.emplace(code, 0);
    for (const auto& [code, n] : all)
    {
        const int was = source.count(code) ? source.at(code) : 0;
        const int is = target.count(code) ? target.at(code) : 0;
        if (was != is)
            text += " U+" + std::to_string(code) + ": " + std::to_string(was) + " -> " + std::to_string(is);
    }
    return text;
}

TEST(AcceptancePages, FormatWithoutErrorsAndKeepEveryLetterOnce)
{
    const std::vector<fs::path> files = PageFiles();
    ASSERT_FALSE(files.empty()) << "the sample pages are part of the repository";
    // The page is formatted from a copy: closing a page writes its file back.
    const fs::path scratch = fs::temp_directory_path() / ("acceptance-pages-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    for (const fs::path& file : files)
    {
        SCOPED_TRACE(file.string());
        const fs::path copy = scratch / "page.lff";
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
        const LogCapture log;
        const _ZS_OBJID source = L_NewZeltoPage(copy.c_str(), L_ZP_OPEN);
        ASSERT_FALSE(IsNullId(source));
        const _ZS_OBJID target = L_NewZeltoPage("*acceptance-target", L_ZP_CREATE);
        const std::map<uint16_t, int> before = PrintingLetters(source);
        EXPECT_EQ(DoPageFormat(source, target, nullptr), PFORMAT_OK);
        const std::map<uint16_t, int> after = PrintingLetters(target);
        EXPECT_EQ(Differences(before, after), "") << "letters lost or doubled";
        for (const LoggedError& error : log.m_errors)
            ADD_FAILURE() << error.sourceFile << ":" << error.line << ": " << error.text;
        EXPECT_EQ(L_CloseZeltoPage(target), ZE_OK);
        EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
    }
    fs::remove_all(scratch);
}
} // namespace

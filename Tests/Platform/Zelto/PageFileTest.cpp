// Page files: save and load without loss, writes that never leave a half file, and bad files refused whole.
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

struct PageFile : ::testing::Test
{
    void SetUp() override
    {
        folder =
            std::filesystem::temp_directory_path() / ("zelto-pagefile-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string File(const std::string& name) const { return (folder / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }

    std::filesystem::path folder;
};

TEST_F(PageFile, HeaderSurvivesSaveAndLoad)
{
    const std::string file = File("page.lff");
    const _ZS_OBJID page = L_NewZeltoPage(file.c_str(), L_ZP_CREATE);
    ASSERT_FALSE(IsNullId(page));
    const uint32_t languages[] = {0, 7};
    ASSERT_EQ(L_PGSetPageState(page, 0x2c), ZE_OK);
    ASSERT_EQ(L_PGSetStatistics(page, 3, 41), ZE_OK);
    ASSERT_EQ(L_PGSetLanguages(page, languages, 2), ZE_OK);
    ASSERT_EQ(L_PGSetBackgroundColor(page, 0x00FF00), ZE_OK);
    ASSERT_EQ(L_CloseZeltoPage(page), ZE_OK);
    ASSERT_TRUE(std::filesystem::exists(file));

    const _ZS_OBJID loaded = L_NewZeltoPage(file.c_str(), L_ZP_OPEN);
    ASSERT_FALSE(IsNullId(loaded));
    uint32_t state = 0;
    int32_t statistic = 0;
    int32_t unset = -1;
    uint32_t* readLanguages = nullptr;
    uint32_t count = 0;
    uint32_t color = 0;
    EXPECT_EQ(L_PGGetPageState(loaded, &state), ZE_OK);
    EXPECT_EQ(L_PGGetStatistics(loaded, 3, &statistic), ZE_OK);
    EXPECT_EQ(L_PGGetStatistics(loaded, 7, &unset), ZE_OK);
    EXPECT_EQ(L_PGGetStatistics(loaded, 8, &unset), ZE_BAD_ARGUMENT);
    EXPECT_EQ(L_PGGetLanguages(loaded, &readLanguages, &count), ZE_OK);
    EXPECT_EQ(L_PGGetBackgroundColor(loaded, &color), ZE_OK);
    EXPECT_EQ(state, 0x2cu);
    EXPECT_EQ(statistic, 41);
    EXPECT_EQ(unset, 0);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(readLanguages[1], 7u);
    EXPECT_EQ(color, 0x00FF00u);
    EXPECT_EQ(L_CloseZeltoPage(loaded), ZE_OK);
}

TEST_F(PageFile, AStoragePageAdoptsThePageFileOfItsNameWithoutRewritingIt)
{
    const std::string file = File("adopted.lff");
    const _ZS_OBJID made = L_NewZeltoPage(file.c_str(), L_ZP_CREATE);
    L_PGSetPageState(made, 5);
    ASSERT_EQ(L_CloseZeltoPage(made), ZE_OK);
    const auto written = std::filesystem::last_write_time(file);

    const _ZS_OBJID storage = L_NewZeltoStorage("adopting");
    const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
    const _ZS_OBJID page = L_DDAddPage(document, file.c_str());
    uint32_t state = 0;
    EXPECT_EQ(L_PGGetPageState(page, &state), ZE_OK);
    EXPECT_EQ(state, 5u);
    EXPECT_EQ(L_CloseZeltoPage(page), ZE_BAD_ARGUMENT); // a storage's page closes with its storage
    const _ZS_OBJID inMemory = L_NewZeltoPage("*memory.lff", L_ZP_CREATE);
    L_PGSetPageState(inMemory, 9);
    EXPECT_EQ(L_DDAddPage(document, "*memory.lff"), inMemory); // an open page of that name is taken over
    EXPECT_EQ(L_CloseZeltoStorage(storage), ZE_OK);
    EXPECT_EQ(L_GetObjType(inMemory), L_OT_NONE);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
}

TEST_F(PageFile, BadFilesAreRefusedWholeNamingFileAndKey)
{
    struct Case
    {
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"{\"format\": \"zelto-page\", \"version\": 1", "(json)"},
        {"[1, 2]", "(top)"},
        {"{\"format\": \"other\", \"version\": 1}", "format"},
        {"{\"format\": \"zelto-page\", \"version\": 2}", "version"},
        {"{\"format\": \"zelto-page\", \"version\": 1, \"page\": {\"statistics\": [[9, 1]]}}", "page.statistics[0]"},
        {"{\"format\": \"zelto-page\", \"version\": 1, \"page\": {\"state\": -1}}", "page.state"},
    };
    std::string logged;
    ZeltoSetLogReceiver([&](const ZeltoLogRecord& r) { logged = std::string{r.text}; });
    for (const Case& c : cases)
    {
        const std::string file = File("bad.lff");
        Write("bad.lff", c.text);
        logged.clear();
        EXPECT_TRUE(IsNullId(L_NewZeltoPage(file.c_str(), L_ZP_OPEN))) << c.text;
        EXPECT_NE(logged.find(file), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.key), std::string::npos) << logged;

        const _ZS_OBJID storage = L_NewZeltoStorage("bad");
        const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
        EXPECT_TRUE(IsNullId(L_DDAddPage(document, file.c_str())));
        L_DDInitPageIterator(document);
        _ZS_OBJID none{};
        L_DDNextPage(document, &none, nullptr);
        EXPECT_TRUE(IsNullId(none));
        L_CloseZeltoStorage(storage);
    }
    ZeltoSetLogReceiver({});
    EXPECT_TRUE(IsNullId(L_NewZeltoPage(File("missing.lff").c_str(), L_ZP_OPEN)));
}

TEST_F(PageFile, AFailedWriteKeepsTheOldFileAndThePage)
{
    const std::string file = File("kept.lff");
    const _ZS_OBJID page = L_NewZeltoPage(file.c_str(), L_ZP_CREATE);
    L_PGSetPageState(page, 1);
    ASSERT_EQ(L_PGSavePageFile(page, nullptr), ZE_OK);
    std::ifstream before(file);
    const std::string old{std::istreambuf_iterator<char>(before), {}};
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    L_PGSetPageState(page, 2);
    const bool canStillWrite = std::ofstream(File("probe")).good(); // a privileged user writes anyway
    if (!canStillWrite)
    {
        EXPECT_EQ(L_CloseZeltoPage(page), ZE_FILE_ERROR);
        EXPECT_EQ(L_GetObjType(page), L_OT_PAGEHEADER);
        std::ifstream after(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), old);
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(L_CloseZeltoPage(page), ZE_OK);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

} // namespace

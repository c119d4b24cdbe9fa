// Page files: save and load without loss, writes that never leave a half file, and bad files refused whole.
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

// Each test gets an empty folder of its own, writes page files into it or lets the store save them
// there, and opens them again through L_NewZeltoPage or a storage's L_DDAddPage. Results are
// judged by the returned id, the error codes and the text that a log receiver keeps in a local
// string. A receiver refers to that local, so a test that sets one takes it away before it
// returns.
struct PageFile : ::testing::Test
{
    void SetUp() override
    {
        // The process id and the test's name both go into the folder name, so tests that run at
        // the same time in several processes do not share files.
        folder =
            std::filesystem::temp_directory_path() / ("zelto-pagefile-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an earlier run is emptied first;
        // remove_all accepts a folder that does not exist.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string File(const std::string& name) const { return (folder / name).string(); }
    // The unnamed stream closes at the end of the statement, so the text is on file before the
    // caller opens it. An existing file is cut to nothing first, which lets the loops below reuse
    // one name.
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
    // No save call comes before this: closing the page is what writes the file that the next line
    // looks for.
    ASSERT_EQ(L_CloseZeltoPage(page), ZE_OK);
    ASSERT_TRUE(std::filesystem::exists(file));

    const _ZS_OBJID loaded = L_NewZeltoPage(file.c_str(), L_ZP_OPEN);
    ASSERT_FALSE(IsNullId(loaded));
    uint32_t state = 0;
    int32_t statistic = 0;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int32_t unset = -1;
    uint32_t* readLanguages = nullptr;
    uint32_t count = 0;
    uint32_t color = 0;
    EXPECT_EQ(L_PGGetPageState(loaded, &state), ZE_OK);
    EXPECT_EQ(L_PGGetStatistics(loaded, 3, &statistic), ZE_OK);
    // Slot 7 is the last one accepted and slot 8 is refused. A slot that was never set reads as 0,
    // and the refused call must not disturb that value.
    EXPECT_EQ(L_PGGetStatistics(loaded, 7, &unset), ZE_OK);
    EXPECT_EQ(L_PGGetStatistics(loaded, 8, &unset), ZE_BAD_ARGUMENT);
    EXPECT_EQ(L_PGGetLanguages(loaded, &readLanguages, &count), ZE_OK);
    EXPECT_EQ(L_PGGetBackgroundColor(loaded, &color), ZE_OK);
    EXPECT_EQ(state, 0x2cu);
    EXPECT_EQ(statistic, 41);
    EXPECT_EQ(unset, 0);
    // This has to stop the test on failure, because the next line reads the second element of the
    // list.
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
    // Taken after the closing save and compared at the end, once the storage has closed: adopting
    // and closing an unchanged page must not write its file again.
    const auto written = std::filesystem::last_write_time(file);

    const _ZS_OBJID storage = L_NewZeltoStorage("adopting");
    const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
    const _ZS_OBJID page = L_DDAddPage(document, file.c_str());
    uint32_t state = 0;
    EXPECT_EQ(L_PGGetPageState(page, &state), ZE_OK);
    EXPECT_EQ(state, 5u);
    EXPECT_EQ(L_CloseZeltoPage(page), ZE_BAD_ARGUMENT); // a storage's page closes with its storage
    // This page is opened on its own first, so the storage must hand back the same id instead of
    // making a second page of that name.
    const _ZS_OBJID inMemory = L_NewZeltoPage("*memory.lff", L_ZP_CREATE);
    L_PGSetPageState(inMemory, 9);
    EXPECT_EQ(L_DDAddPage(document, "*memory.lff"), inMemory); // an open page of that name is taken over
    EXPECT_EQ(L_CloseZeltoStorage(storage), ZE_OK);
    // Closing the storage also ended the page it had taken over, so the old id no longer names an
    // object.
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
    // A key in parentheses stands for a fault that belongs to no single key: (json) for text that
    // does not parse, (top) for a top value that is no object. Otherwise the path leads to the
    // refused value: the pair [9, 1] names slot 9, past the last slot 7, and is reported as
    // page.statistics[0].
    const Case cases[] = {
        {"{\"format\": \"zelto-page\", \"version\": 1", "(json)"},
        {"[1, 2]", "(top)"},
        {"{\"format\": \"other\", \"version\": 1}", "format"},
        {"{\"format\": \"zelto-page\", \"version\": 2}", "version"},
        {"{\"format\": \"zelto-page\", \"version\": 1, \"page\": {\"statistics\": [[9, 1]]}}", "page.statistics[0]"},
        {"{\"format\": \"zelto-page\", \"version\": 1, \"page\": {\"state\": -1}}", "page.state"},
    };
    std::string logged;
    // Each entry replaces the one before, so the checks see the last entry logged since the string
    // was cleared.
    ZeltoSetLogReceiver([&](const ZeltoLogRecord& r) { logged = std::string{r.text}; });
    for (const Case& c : cases)
    {
        const std::string file = File("bad.lff");
        Write("bad.lff", c.text);
        logged.clear();
        EXPECT_TRUE(IsNullId(L_NewZeltoPage(file.c_str(), L_ZP_OPEN))) << c.text;
        EXPECT_NE(logged.find(file), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.key), std::string::npos) << logged;

        // The same file is tried by the second way in, through a document of a storage. The
        // refusal must leave the document without a page, so its iterator gives the null id at the
        // first step.
        const _ZS_OBJID storage = L_NewZeltoStorage("bad");
        const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
        EXPECT_TRUE(IsNullId(L_DDAddPage(document, file.c_str())));
        L_DDInitPageIterator(document);
        _ZS_OBJID none{};
        L_DDNextPage(document, &none, nullptr);
        EXPECT_TRUE(IsNullId(none));
        L_CloseZeltoStorage(storage);
    }
    // The receiver holds a reference to the local string, so it is removed before that string goes
    // out of scope.
    ZeltoSetLogReceiver({});
    // Opening does not create: a name with no file behind it gives the null id.
    EXPECT_TRUE(IsNullId(L_NewZeltoPage(File("missing.lff").c_str(), L_ZP_OPEN)));
}

// The logical half of a page whose articles nest `depth` deep.
std::string NestedArticles(int depth)
{
    // The innermost article already counts as one level, so the loop adds depth - 1 around it. A
    // depth of 65 gives logical.articles[0] followed by 64 steps of .children[0].
    std::string nest = R"({"kind": "article", "children": []})";
    for (int level = 1; level < depth; ++level)
        nest = R"({"kind": "article", "children": [)" + nest + "]}";
    return R"({"format": "zelto-page", "version": 1, "logical": {"size": [100, 100], "margin": [0, 0, 0, 0],
        "fonts": [], "charStyles": [], "paraStyles": [], "arealikes": [], "extraFrames": [], "articles": [)" +
           nest + R"(], "runs": []}})";
}

std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST_F(PageFile, HostileFilesAreRefusedWithTheirKeyAndNothingElse)
{
    // The object is left open here; each case adds its keys and the closing brace.
    const std::string top = R"({"format": "zelto-page", "version": 1, )";
    const std::string physical = R"("physical": {"size": [100, 100], "fonts": [], "letters": [], "zones": []})";
    struct Case
    {
        const char* what;
        std::string text;
        std::string message; // what the log entry holds after the file's name
    };
    // With nextId 4294967295 the physical page takes the last 32-bit id and its first zone finds
    // none. 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, so it must be refused
    // as out of range. At 15000 levels the parser gives up before the logical objects are looked
    // at, hence (json) and no path.
    const Case cases[] = {
        {"logical objects nested past the limit", NestedArticles(65),
         ": logical.articles[0]" + Repeated(".children[0]", 64) + ": nests logical objects too deeply"},
        {"logical objects nested past the parser's depth", NestedArticles(15000), ": (json): "},
        {"a half given twice", top + physical + ", " + physical + "}", ": physical: the key is given twice"},
        {"a zone's key given twice", top + R"("physical": {"size": [100, 100], "fonts": [], "letters": [],
             "zones": [{"type": 2, "type": 0, "rects": [[0, 0, 10, 10]]}]}})",
         ": physical.zones[0].type: the key is given twice"},
        {"a key of control characters given twice", top + R"("page": {"\u0001": 1, "\u0001": 2}})",
         ": page.\\x01: the key is given twice"},
        {"no id left for the page's objects",
         top + R"("page": {"nextId": 4294967295}, "physical": {"size": [100, 100], "fonts": [], "letters": [],
             "zones": [{"type": 2, "rects": [[0, 0, 10, 10]]}]}})",
         ": physical.zones[0]: no local id is left for it"},
        {"letters and no zone",
         top + R"("physical": {"size": [100, 100], "fonts": [], "letters": [[65, 0, 0, 9, 9, 9, 0, 1]],
             "zones": []}})",
         ": physical.letters[0]: lies in no text or table zone"},
        {"a next id past the last", top + R"("page": {"nextId": 4294967297}})", ": page.nextId: out of range"},
        {"bytes that are not UTF-8", top + "\"page\": {\"state\": \"\xFF\xFE\x01\"}}", ": (json): "},
    };
    std::string logged;
    ZeltoSetLogReceiver([&](const ZeltoLogRecord& r) { logged = std::string{r.text}; });
    for (const Case& c : cases)
    {
        const std::string file = File("hostile.lff");
        Write("hostile.lff", c.text);
        logged.clear();
        const _ZS_OBJID page = L_NewZeltoPage(file.c_str(), L_ZP_OPEN);
        EXPECT_TRUE(IsNullId(page)) << c.what;
        // A page that loads against expectation is closed, so that it does not spoil the next case
        // or the object count at the end.
        if (!IsNullId(page))
            L_CloseZeltoPage(page);
        // Position 0 means that the entry begins with the file's name, directly followed by the
        // message. Where the message ends in "(json): ", the parser's own words may follow.
        EXPECT_EQ(logged.find(file + c.message), 0u) << c.what << ": " << logged;
        const auto printable = [](char ch) { return ch >= 0x20 && ch <= 0x7E; };
        // The folder's path depends on the machine, so the check starts behind the file's name.
        // What comes from the file must be printable ASCII: the control character in a key has to
        // appear as the four characters \x01.
        EXPECT_TRUE(std::all_of(logged.begin() + file.size(), logged.end(), printable)) << c.what << ": " << logged;
    }
    ZeltoSetLogReceiver({});
    EXPECT_EQ(ZeltoOpenObjectCount(), 0);
}

TEST_F(PageFile, APageNeverGivesAnIdTwice)
{
    const std::string file = File("last-ids.lff");
    // Two ids are left, 4294967294 and 4294967295: the physical page takes the first and the zone
    // the second.
    Write("last-ids.lff", R"({"format": "zelto-page", "version": 1, "page": {"nextId": 4294967294}})");
    const _ZS_OBJID header = L_NewZeltoPage(file.c_str(), L_ZP_OPEN);
    ASSERT_FALSE(IsNullId(header));
    const _ZS_OBJID physical = L_PGAddEmptyPhysicalPage(header);
    const _ZS_OBJID zone = L_PPGAddPZone(physical);
    ASSERT_FALSE(IsNullId(zone));
    EXPECT_EQ(zone.localId, 4294967295u);
    // The counter must not wrap round to ids already given. Both kinds of object are refused with
    // the null id, and the objects made before stay valid.
    EXPECT_TRUE(IsNullId(L_PPGAddPZone(physical)));
    EXPECT_TRUE(IsNullId(L_PPGAddPFrame(physical)));
    EXPECT_EQ(L_GetObjType(physical), L_OT_PHYSPAGE);
    EXPECT_EQ(L_GetObjType(zone), L_OT_PZONE);
    EXPECT_EQ(L_PZClosePZone(zone), ZE_OK);
    EXPECT_EQ(L_PPGCloseLPhysicalPage(physical), ZE_OK);
    // A null name saves to the file the page was opened from.
    EXPECT_EQ(L_PGSavePageFile(header, nullptr), ZE_OK);
    EXPECT_EQ(L_CloseZeltoPage(header), ZE_OK);

    // The saved page says that every id is given, and loads so.
    const _ZS_OBJID again = L_NewZeltoPage(file.c_str(), L_ZP_OPEN);
    ASSERT_FALSE(IsNullId(again));
    _ZS_OBJID reloaded{};
    ASSERT_EQ(L_PGGetPhysicalPage(again, &reloaded), ZE_OK);
    EXPECT_TRUE(IsNullId(L_PPGAddPZone(reloaded)));
    EXPECT_EQ(L_CloseZeltoPage(again), ZE_OK);
}

TEST_F(PageFile, AFailedWriteKeepsTheOldFileAndThePage)
{
    const std::string file = File("kept.lff");
    const _ZS_OBJID page = L_NewZeltoPage(file.c_str(), L_ZP_CREATE);
    L_PGSetPageState(page, 1);
    ASSERT_EQ(L_PGSavePageFile(page, nullptr), ZE_OK);
    std::ifstream before(file);
    const std::string old{std::istreambuf_iterator<char>(before), {}};
    // Without the write right on the folder no new file can be made in it, while the old one can
    // still be read.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    L_PGSetPageState(page, 2);
    const bool canStillWrite = std::ofstream(File("probe")).good(); // a privileged user writes anyway
    if (!canStillWrite)
    {
        // A close that cannot save reports the error and leaves the page open with its changes, so
        // that the caller can try again.
        EXPECT_EQ(L_CloseZeltoPage(page), ZE_FILE_ERROR);
        EXPECT_EQ(L_GetObjType(page), L_OT_PAGEHEADER);
        std::ifstream after(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), old);
    }
    // The right to write comes back before the second close, which must now succeed, and before
    // TearDown, which could not empty the folder without it.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(L_CloseZeltoPage(page), ZE_OK);
    // Neither the failed write nor the good ones may leave a temporary file behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

} // namespace

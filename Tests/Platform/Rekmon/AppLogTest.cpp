/*
 * Drives the log module's factory through settings, logs, timers, dumps and drawings, and compares
 * the files left behind with expected text. Each test makes its AppLogFolder before its Factory,
 * so $FORMATTER_CONFIG_DIR is set before OpenSettings runs and the factory is released before the
 * folder is deleted. A log, dump or drawing is released before its file is read.
 */
#include "Rekmon/AppLog.h"
#include "Tests/Platform/Rekmon/AppLogFolder.h"
#include "Tests/Vima/Core/TestNodes.h"
#include "Torbell/TorbellModules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace
{

namespace fs = std::filesystem;

// The factory of the module, as the library loads it.
class Factory
{
public:
    Factory()
    {
        const auto create =
            reinterpret_cast<CreateRekmonFn>(GetProcAddress(LoadLibraryA(APPLOG_MODULE_NAME), APPLOG_ENTRY_NAME));
        // Without the entry point there is nothing to call, and m_factory stays null, which
        // operator bool reports.
        if (create)
            create(&m_factory);
    }
    ~Factory()
    {
        if (m_factory)
            m_factory->Release();
    }
    IAppLogFactory* operator->() const { return m_factory; }
    explicit operator bool() const { return m_factory != nullptr; }

private:
    IAppLogFactory* m_factory = nullptr;
};

TEST(AppLog, WithoutItsSettingsFileNothingIsHandedOutOrWritten)
{
    const AppLogFolder folder;
    const Factory factory;
    ASSERT_TRUE(factory) << torbell::GetModuleError();
    // A junk address rather than null, so that the check below proves a refused OpenLog clears the
    // caller's pointer.
    IAppLog* log = reinterpret_cast<IAppLog*>(1);
    EXPECT_NE(factory->OpenLog("Early", &log), 0);
    EXPECT_EQ(log, nullptr);
    EXPECT_NE(factory->OpenSettings(APPLOG_SETTINGS_FILE), 0);
    // Asked again after the failed OpenSettings: the failure must not leave the factory handing
    // out logs.
    EXPECT_NE(factory->OpenLog("FormatterManager", &log), 0);
    EXPECT_EQ(log, nullptr);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(AppLog, NamesThatCouldLeaveTheFolderAreRefused)
{
    // Dumps are on and no Logs list is given, so the refusals below come from the names and not
    // from the settings.
    const AppLogFolder folder("[AppLog]\nFolder = out\nDumps = 1\n");
    // The file really exists beside the folder, so OpenSettings refuses the path and not a missing
    // file. It lies outside what ~AppLogFolder deletes, hence the remove below.
    std::ofstream(folder.Path().parent_path() / "stray.ini") << "[AppLog]\n";
    const Factory factory;
    EXPECT_NE(factory->OpenSettings("../stray.ini"), 0);
    fs::remove(folder.Path().parent_path() / "stray.ini");
    ASSERT_EQ(factory->OpenSettings(APPLOG_SETTINGS_FILE), 0);

    for (const char* name : {"../escape", "/tmp/escape", ".hidden", "a/b", ""})
    {
        IAppLog* log = nullptr;
        IObjDump* dump = nullptr;
        EXPECT_NE(factory->OpenLog(name, &log), 0) << name;
        EXPECT_NE(factory->GetObjDump(name, &dump), 0) << name;
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "out"));
}

TEST(AppLog, RecordsOfSeveralThreadsComeOutWholeOneALine)
{
    const AppLogFolder folder("[AppLog]\nFolder = out\nLogs = Trace, Other\n");
    const Factory factory;
    ASSERT_EQ(factory->OpenSettings(APPLOG_SETTINGS_FILE), 0);
    IAppLog* refused = nullptr;
    EXPECT_NE(factory->OpenLog("NotListed", &refused), 0);
    IAppLog* log = nullptr;
    ASSERT_EQ(factory->OpenLog("Trace", &log), 0);

    constexpr int RECORDS = 200; // records a thread
    // Both threads share one log, and a record takes eleven calls, so the calls of two records can
    // interleave unless the log keeps each thread's record together.
    auto writer = [log](int thread)
    {
        for (int record = 0; record < RECORDS; ++record)
            log->PutChar(APPLOG_RECORD_BEGIN)
                ->PutChar(APPLOG_RECORD_SOURCE)
                ->PutString("Src/Writer.cpp")
                ->PutInt(thread)
                ->PutChar(APPLOG_KIND_ERROR)
                ->PutString("thread ")
                ->PutInt(thread)
                ->PutString(" record ")
                ->PutInt(record)
                ->PutString(" \n")
                ->PutChar(APPLOG_RECORD_END);
    };
    std::thread first(writer, 1);
    std::thread second(writer, 2);
    first.join();
    second.join();
    // No kind is put in this record, and it must come out as "info". It follows both joins, so it
    // is the last line of the file.
    log->PutChar(APPLOG_RECORD_BEGIN)->PutChar(APPLOG_RECORD_SOURCE)->PutString("Src/Plain.cpp")->PutInt(9);
    log->PutString("plain")->PutChar(APPLOG_RECORD_END);
    log->Release();

    std::istringstream lines(Contents(folder.Path() / "out" / "Trace.log"));
    // The \1 ties the thread number in the source position to the one in the text, so a line mixed
    // from threads 1 and 2 fails. The match must cover the whole line, so the space and line break
    // that the writer puts before the record's end must be gone.
    const std::regex whole(R"(.* error Src/Writer\.cpp:([12]) thread \1 record \d+)");
    int count = 0;
    std::string line;
    // Stops at the plain record and leaves it in `line` for the check after the loop.
    while (std::getline(lines, line) && line.find("Plain") == std::string::npos)
    {
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
        ++count;
    }
    EXPECT_EQ(count, 2 * RECORDS);
    EXPECT_NE(line.find(" info Src/Plain.cpp:9 plain"), std::string::npos) << line;
}

TEST(AppLog, TimersDumpsAndDrawingsWriteWhereTheSettingsSay)
{
    const AppLogFolder folder("[AppLog]\nFolder = out\nDumps = 1\nDrawings = yes\n");
    const Factory factory;
    ASSERT_EQ(factory->OpenSettings(APPLOG_SETTINGS_FILE), 0);

    IAppLog* log = nullptr;
    ASSERT_EQ(factory->OpenLog("Timed", &log), 0);
    int timer = 0;
    // C++17 evaluates the call left of -> before the next call's arguments, so ResetTimer gets the
    // number that CreateTimer has just stored.
    log->CreateTimer("ProcessCommand", &timer)->ResetTimer(timer)->StartTimer(timer)->StopTimer(timer);
    // Almost nothing runs between start and stop, so 0 is a valid reading; a removed timer reads 0
    // as well.
    EXPECT_GE(log->GetTimerValue(timer), 0);
    log->RemoveTimer(timer);
    EXPECT_EQ(log->GetTimerValue(timer), 0);
    log->Release();

    IObjDump* dump = nullptr;
    ASSERT_EQ(factory->GetObjDump("ResultDump", &dump), 0);
    dump->BeginObject("Outer");
    dump->WriteInt("Size", -1);
    dump->BeginObject("Inner");
    dump->WriteBool("Value", true);
    dump->WriteString("Name", "text");
    dump->EndObject();
    dump->EndLine();
    dump->EndObject();
    dump->EndLine();
    dump->Release();
    EXPECT_EQ(Contents(folder.Path() / "out" / "ResultDump.txt"),
              "Outer {\n  Size: -1\n  Inner {\n    Value: true\n    Name: text\n  }\n}\n");

    IAppLogDrawing* drawing = nullptr;
    ASSERT_EQ(factory->GetDrawing("Page", &drawing), 0);
    // The number becomes part of the file name: "Page" and 3 give Page-3.svg.
    drawing->BeginDrawing(3);
    // The arguments are two corners, while SVG wants a size: 110 - 10 = 100 wide and 70 - 20 = 50
    // high.
    drawing->DrawRect(10, 20, 110, 70);
    drawing->EndDrawing();
    drawing->Release();
    EXPECT_NE(Contents(folder.Path() / "out" / "Page-3.svg").find(R"(<rect x="10" y="20" width="100" height="50")"),
              std::string::npos);
}

TEST(AppLog, MirrorNodesAndWideTextsDumpIntoTheLogsDumpObjects)
{
    const AppLogFolder folder("[AppLog]\nFolder = out\nDumps = 1\n");
    const Factory factory;
    ASSERT_EQ(factory->OpenSettings(APPLOG_SETTINGS_FILE), 0);
    IObjDump* dump = nullptr;
    ASSERT_EQ(factory->GetObjDump("NodeDump", &dump), 0);

    VimaPtr area = MakeNode<VN_LAREA>({4, 9});
    area->m_ownID = {1, 2, 30};
    // With a single rectangle the bounding box equals it, so the same four numbers appear twice in
    // the dump.
    area->m_shape.AddRect({10, 20, 110, 70});
    area->DumpToObjDump(dump);
    // The last character takes two UTF-16 units, which must be joined into one code in the file.
    dump->WriteWString("Name", u"K\u00f6nyv \U0001F4D6");
    dump->WriteShort("Short", -2);
    dump->EndLine();
    dump->Release();

    EXPECT_EQ(Contents(folder.Path() / "out" / "NodeDump.txt"),
              "VimaNode {\n  Obj Type: " + std::string(area->GetClassName()) +
                  "\n  SectionId: 1\n  PageId: 2\n  LocalId: 30\n"
                  "  VimaShape {\n    BoundingRect.left: 10\n    BoundingRect.top: 20\n    BoundingRect.right: 110\n"
                  "    BoundingRect.bottom: 70\n    NumberOfRects: 1\n    RectIdx: 0\n    Left: 10\n    Top: 20\n"
                  "    Right: 110\n    Bottom: 70\n  }\n  Range.low: 4\n  Range.high: 9\n}\n"
                  "Name: K\u00f6nyv \U0001F4D6\nShort: -2\n");
}

} // namespace

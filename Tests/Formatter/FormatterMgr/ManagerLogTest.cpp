/*
 * Runs real formatter managers against a scratch log folder and checks what they write there, or
 * that they write nothing. PostOneChange drives two managers through registration, a failing
 * delivery, a surplus release and destruction, and both tests call it once an AppLogFolder is in
 * place. The first test then reads the finished log text, while the second one counts folder
 * entries.
 */
#include "Rekmon/AppLog.h"
#include "TestClients.h"
#include "Tests/Platform/Rekmon/AppLogFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

namespace fs = std::filesystem;

constexpr _ZS_OBJID ZONE{7, 1, 10};

// Registers a failing and a recording sink, posts one change and gives everything back; answers the storage id
// as the log writes it.
std::string PostOneChange()
{
    const FormatterFactoryScope factory;
    const TestStorage storage;
    const TestStorage otherStorage;
    const _ZS_OBJID STORAGE = storage.Id();
    const _ZS_OBJID OTHER_STORAGE = otherStorage.Id();
    ZFMFormatterMgr::GetFormatterMgr(OTHER_STORAGE);
    ZFMFormatterMgr* manager = ZFMFormatterMgr::GetFormatterMgr(STORAGE);
    RecordingSink throwing;
    RecordingSink staying;
    throwing.onSend = [](const ZFMMessageList&) { throw std::runtime_error("sink failed"); };
    manager->RegisterClient(&throwing);
    // The staying sink has to be the poster, because a sender is not sent its own change and the
    // throwing sink must get it to fail. The formatter takes id 1 and the throwing sink 2, so this
    // id is 3, the number the log test looks for.
    const uint32_t poster = manager->RegisterClient(&staying);
    ZFMMessage change(MT_Modification);
    change.SetId(MI_NewObject);
    change.SetObjId(ZONE);
    change.SetObjType(L_OT_PZONE);
    manager->NewModification(poster, change);
    ZFMFormatterMgr::ReleaseFormatterMgr(STORAGE);
    ZFMFormatterMgr::ReleaseFormatterMgr(STORAGE); // one too many, while another storage's manager keeps the log
    ZFMFormatterMgr::ReleaseFormatterMgr(OTHER_STORAGE);
    return "(" + std::to_string(STORAGE.section) + "," + std::to_string(STORAGE.page) + "," +
           std::to_string(STORAGE.localId) + ")";
}

TEST(ManagerLog, RecordsGoToTheManagersLogWithTheirSourceFile)
{
    const AppLogFolder folder("[AppLog]\nFolder = logs\n");
    const std::string storage = PostOneChange();
    const auto log = Contents(folder.Path() / "logs" / "FormatterManager.log");
    for (const char* expected : {
             " info Formatter/FormatterMgr/ZFMFormatterMgr.cpp:",
             "ZFMFormatterMgr::ZFMRegisteredClientMap::Register: 3",
             "Notification: MT_Modification - MI_NewObject (7, 1, 10 Zone)",
             " error Formatter/FormatterMgr/ZFMRegisteredClientMap.cpp:",
             "\"Can't send Notification!!\"",
             "ZFMFormatterMgr::ReleaseFormatterMgr: Can't find storageId",
             "ZFMFormatterMgr::~ZFMFormatterMgr",
         })
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
    EXPECT_NE(log.find("ZFMFormatterMgr::GetFormatterMgr: " + storage), std::string::npos) << log;
}

TEST(ManagerLog, ASettingsFileThatFailsToOpenLeavesTheManagersSilent)
{
    const AppLogFolder folder("");
    fs::create_directory(folder.Path() / APPLOG_SETTINGS_FILE); // there, but no file to read
    PostOneChange();
    // The one entry is the directory made above; a log folder or file would raise the count to
    // two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

} // namespace

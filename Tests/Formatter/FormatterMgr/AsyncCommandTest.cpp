#include "TestClients.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace
{

constexpr _ZS_OBJID ZONE{3, 1, 10};

ZFMMessageList OneCommand()
{
    ZFMMessageList list;
    list.AddMessage(Command(MI_ChangeZoneType, ZONE, L_OT_PZONE));
    return list;
}

ZFMMessage Change()
{
    ZFMMessage change(MT_Modification);
    change.SetId(MI_ModifyObject);
    change.SetObjId(ZONE);
    return change;
}

// A manager whose next asynchronous command is held inside the formatter until the test lets it go.
class HeldCommandTest : public testing::Test
{
protected:
    HeldCommandTest() : m_manager(ZFMFormatterMgr::GetFormatterMgr(m_storage.Id()))
    {
        m_editor = m_manager->RegisterClient(&m_editorSink);
        m_other = m_manager->RegisterClient(&m_otherSink);
        FakeFormatter::HoldCommands();
        m_manager->BeginCommand(m_editor, OneCommand());
        FakeFormatter::AwaitHeldCommand();
    }
    ~HeldCommandTest() override
    {
        FakeFormatter::ReleaseCommands();
        if (m_manager)
            ZFMFormatterMgr::ReleaseFormatterMgr(m_storage.Id());
    }

    FormatterFactoryScope m_factory;
    TestStorage m_storage;
    ZFMFormatterMgr* m_manager;
    RecordingSink m_editorSink;
    RecordingSink m_otherSink;
    uint32_t m_editor = 0;
    uint32_t m_other = 0;
};

TEST_F(HeldCommandTest, ASecondCommandIsRefusedUntilTheFirstEnds)
{
    ZFMMessageList result;
    m_manager->DoCommand(m_other, OneCommand(), result);
    m_manager->BeginCommand(m_other, OneCommand());
    m_manager->BeginCommand(m_editor, OneCommand());
    // Bracket calls from outside would reset the running command; they are ignored.
    m_manager->EndModification(m_editor, ZFMMessageList{});
    m_manager->BeginModification(m_other);
    m_manager->DoCommand(m_other, OneCommand(), result);
    EXPECT_TRUE(result.empty());
    EXPECT_FALSE(m_manager->GetCommandResult(m_editor, result));
    EXPECT_EQ(m_otherSink.CountHeard(MI_StartCommand), 1u);
    EXPECT_EQ(m_otherSink.CountHeard(MI_EndCommand), 0u);

    FakeFormatter::ReleaseCommands();
    ASSERT_TRUE(m_manager->WaitForCommand());
    ASSERT_TRUE(m_manager->GetCommandResult(m_editor, result));
    EXPECT_EQ(Describe(result), "MI_EndCommand 0:0:0");
    EXPECT_EQ(m_otherSink.Heard(), (std::vector<std::string>{"MI_StartCommand 3:1:10", "MI_ModifyObject 3:1:10",
                                                             "MI_OpenObject 3:1:10", "MI_EndCommand 3:1:10"}));

    m_manager->DoCommand(m_other, OneCommand(), result);
    EXPECT_EQ(result.size(), 1u) << "accepted again once the worker ended the command";
}

TEST_F(HeldCommandTest, ChangesFromOtherThreadsReachTheFormatterOnlyAfterItsCommand)
{
    m_manager->NewModification(m_other, Change());
    EXPECT_EQ(m_editorSink.Heard(), (std::vector<std::string>{"MI_ModifyObject 3:1:10"}));
    const auto formatterBefore = FakeFormatter::LastMade()->Heard();
    EXPECT_EQ(formatterBefore, (std::vector<std::string>{"MI_StartCommand 3:1:10"}));

    FakeFormatter::ReleaseCommands();
    m_manager->WaitForCommand();
    const auto formatterAfter = FakeFormatter::LastMade()->Heard();
    EXPECT_EQ(formatterAfter,
              (std::vector<std::string>{"MI_StartCommand 3:1:10", "MI_ModifyObject 3:1:10", "MI_EndCommand 3:1:10"}));
    EXPECT_FALSE(FakeFormatter::SawOverlap());
}

TEST_F(HeldCommandTest, ReleaseAndUnregisterMeanwhileWaitForTheWorker)
{
    m_manager->UnRegisterClient(m_editor);
    std::thread releasing([this] { ZFMFormatterMgr::ReleaseFormatterMgr(m_storage.Id()); });
    FakeFormatter::ReleaseCommands();
    releasing.join();
    m_manager = nullptr;
    EXPECT_EQ(m_otherSink.CountHeard(MI_EndCommand), 1u);
    EXPECT_TRUE(m_editorSink.Heard().empty());
}

TEST(AsyncCommands, ASinkMaySendTheNextCommandWhenItHearsTheEnd)
{
    const FormatterFactoryScope factory;
    const TestStorage storage;
    const _ZS_OBJID STORAGE = storage.Id();
    ZFMFormatterMgr* manager = ZFMFormatterMgr::GetFormatterMgr(STORAGE);
    RecordingSink editorSink;
    RecordingSink chaining;
    const uint32_t editor = manager->RegisterClient(&editorSink);
    int started = 0;
    const uint32_t chainer = manager->RegisterClient(&chaining);
    chaining.onSend = [&](const ZFMMessageList& list)
    {
        if (list.front().GetId() == MI_EndCommand && started++ == 0)
            manager->BeginCommand(chainer, OneCommand());
    };

    manager->BeginCommand(editor, OneCommand());
    while (editorSink.CountHeard(MI_EndCommand) == 0)
        manager->WaitForCommand();
    manager->WaitForCommand();
    EXPECT_EQ(editorSink.CountHeard(MI_StartCommand), 1u) << "the chained command ran";
    ZFMFormatterMgr::ReleaseFormatterMgr(STORAGE);
}

// Eight threads obtain, register, command, post and release at random on two storages; under ThreadSanitizer
// this shows the locking free of races, and the run's end shows it free of deadlocks and leaks.
TEST(AsyncCommands, EightThreadsAtRandomOnTwoStorages)
{
    const FormatterFactoryScope factory;
    const TestStorage first;
    const TestStorage second;
    const _ZS_OBJID STORAGE = first.Id();
    const _ZS_OBJID SECOND_STORAGE = second.Id();
    constexpr int THREADS = 8;
    constexpr int ROUNDS = 150; // actions a thread
    std::vector<std::thread> threads;
    for (int seed = 1; seed <= THREADS; ++seed)
        threads.emplace_back(
            [seed, STORAGE, SECOND_STORAGE]
            {
                std::mt19937 random(static_cast<unsigned>(seed));
                for (int round = 0; round < ROUNDS; ++round)
                {
                    const _ZS_OBJID storage = random() % 2 ? STORAGE : SECOND_STORAGE;
                    ZFMFormatterMgr* manager = ZFMFormatterMgr::GetFormatterMgr(storage);
                    RecordingSink sink;
                    const uint32_t client = manager->RegisterClient(random() % 3 ? &sink : nullptr);
                    ZFMMessageList list;
                    switch (random() % 6)
                    {
                    case 0:
                        manager->DoCommand(client, OneCommand(), list);
                        break;
                    case 1:
                        manager->BeginCommand(client, OneCommand());
                        break;
                    case 2:
                        manager->NewModification(client, Change());
                        break;
                    case 3:
                        manager->SendNotification(client, Change());
                        break;
                    case 4:
                        manager->GetModificationList(client, list);
                        manager->GetCommandResult(client, list);
                        break;
                    default:
                        manager->BeginCommand(client, OneCommand());
                        manager->WaitForCommand();
                    }
                    manager->UnRegisterClient(client);
                    ZFMFormatterMgr::ReleaseFormatterMgr(storage);
                }
            });
    for (auto& thread : threads)
        thread.join();

    EXPECT_FALSE(FakeFormatter::SawOverlap());
    for (const auto storage : {STORAGE, SECOND_STORAGE})
    {
        ZFMFormatterMgr* manager = ZFMFormatterMgr::GetFormatterMgr(storage);
        EXPECT_EQ(manager->RegisterClient(nullptr), 2u) << "every manager was released and destroyed";
        ZFMFormatterMgr::ReleaseFormatterMgr(storage);
    }
}

} // namespace

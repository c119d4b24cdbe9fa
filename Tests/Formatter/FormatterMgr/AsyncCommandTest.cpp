#include "TestClients.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

// Waits, a bounded while, until every manager is destroyed; true when they are.
bool AwaitNoManager()
{
    constexpr int ATTEMPTS = 10000; // of a millisecond each
    for (int attempt = 0; attempt < ATTEMPTS && FakeFormatter::LiveCount() > 0; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return FakeFormatter::LiveCount() == 0;
}

// The release runs on a thread of its own; this gives it the time to reach its wait for the worker before the
// held command goes on. The outcome does not hang on it, only whether the waiting is put to the test.
void LetTheReleaseReachItsWait()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// A sink that hears the end starts the next command while the release to zero waits for the first: the release
// waits for the chained command too, which runs whole before the manager goes.
TEST_F(HeldCommandTest, AReleaseWaitsForTheCommandThatASinkChainsMeanwhile)
{
    bool chained = false;
    m_otherSink.onSend = [&](const ZFMMessageList& list)
    {
        if (list.front().GetId() == MI_EndCommand && !chained)
        {
            chained = true;
            m_manager->BeginCommand(m_other, OneCommand());
        }
    };
    std::thread releasing([this] { ZFMFormatterMgr::ReleaseFormatterMgr(m_storage.Id()); });
    LetTheReleaseReachItsWait();
    FakeFormatter::ReleaseCommands();
    releasing.join();
    m_manager = nullptr;
    EXPECT_TRUE(chained);
    EXPECT_EQ(m_editorSink.CountHeard(MI_StartCommand), 1u) << "the chained command started";
    EXPECT_EQ(m_editorSink.CountHeard(MI_EndCommand), 1u) << "and ended before the manager went";
    EXPECT_EQ(FakeFormatter::LiveCount(), 0);
}

// The last reference given back from a sink on the worker: the delivery goes on to the later sinks with the
// manager whole, and the manager goes when the worker ends.
TEST_F(HeldCommandTest, TheLastReleaseFromASinkOnTheWorkerTakesEffectWhenTheWorkerEnds)
{
    RecordingSink laterSink;
    m_manager->RegisterClient(&laterSink);
    m_otherSink.onSend = [this](const ZFMMessageList& list)
    {
        if (list.front().GetId() == MI_EndCommand)
            ZFMFormatterMgr::ReleaseFormatterMgr(m_storage.Id());
    };
    std::atomic<bool> formatterAliveForLaterSink{false};
    laterSink.onSend = [&](const ZFMMessageList& list)
    {
        if (list.front().GetId() == MI_EndCommand)
            formatterAliveForLaterSink = FakeFormatter::LastMade() != nullptr;
    };
    FakeFormatter::ReleaseCommands();
    EXPECT_TRUE(AwaitNoManager());
    m_manager = nullptr;
    EXPECT_EQ(laterSink.CountHeard(MI_EndCommand), 1u);
    EXPECT_TRUE(formatterAliveForLaterSink);
    // Obtaining a manager again waits for that worker's very end, and it is a new one.
    ZFMFormatterMgr* again = ZFMFormatterMgr::GetFormatterMgr(m_storage.Id());
    EXPECT_EQ(again->RegisterClient(nullptr), 2u);
    ZFMFormatterMgr::ReleaseFormatterMgr(m_storage.Id());
}

// Obtaining the storage's manager while the release to zero waits for its worker gives a new manager only once
// the old one is gone, never a second one beside it.
TEST_F(HeldCommandTest, NoSecondManagerIsMadeWhileTheFirstIsBeingDestroyed)
{
    std::thread releasing([this] { ZFMFormatterMgr::ReleaseFormatterMgr(m_storage.Id()); });
    LetTheReleaseReachItsWait();
    ZFMFormatterMgr* second = nullptr;
    int formattersWhenObtained = 0;
    std::thread obtaining(
        [&]
        {
            second = ZFMFormatterMgr::GetFormatterMgr(m_storage.Id());
            formattersWhenObtained = FakeFormatter::LiveCount();
        });
    LetTheReleaseReachItsWait();
    FakeFormatter::ReleaseCommands();
    releasing.join();
    obtaining.join();
    m_manager = nullptr;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(formattersWhenObtained, 1) << "the old manager was gone";
    EXPECT_EQ(second->RegisterClient(nullptr), 2u) << "a fresh manager";
    ZFMFormatterMgr::ReleaseFormatterMgr(m_storage.Id());
    EXPECT_EQ(FakeFormatter::LiveCount(), 0);
}

// The worker stops being the worker when its command ends, before the end is told: the sinks that hear it after
// one that started the next command find that command running on another thread and cannot reset it, run the
// formatter beside it or wait for it from this thread.
TEST(AsyncCommands, SinksAfterTheOneThatChainsACommandFindItRunning)
{
    const FormatterFactoryScope factory;
    const TestStorage storage;
    ZFMFormatterMgr* manager = ZFMFormatterMgr::GetFormatterMgr(storage.Id());
    RecordingSink editorSink;
    RecordingSink chaining;
    RecordingSink later;
    const uint32_t editor = manager->RegisterClient(&editorSink);
    const uint32_t chainer = manager->RegisterClient(&chaining);
    const uint32_t laterClient = manager->RegisterClient(&later);
    bool chained = false;
    chaining.onSend = [&](const ZFMMessageList& list)
    {
        if (list.front().GetId() == MI_EndCommand && !chained)
        {
            chained = true;
            manager->BeginCommand(chainer, OneCommand());
        }
    };
    bool acted = false;
    ZFMMessageList laterResult;
    bool laterWaited = true;
    bool chainedResultReady = true;
    later.onSend = [&](const ZFMMessageList& list)
    {
        if (list.front().GetId() != MI_EndCommand || acted)
            return;
        acted = true;
        manager->EndModification(laterClient, ZFMMessageList{});
        manager->EndCommand(laterClient, false);
        manager->DoCommand(laterClient, OneCommand(), laterResult);
        ZFMMessageList chainedResult;
        chainedResultReady = manager->GetCommandResult(chainer, chainedResult);
        laterWaited = manager->WaitForCommand();
    };

    manager->BeginCommand(editor, OneCommand());
    while (editorSink.CountHeard(MI_EndCommand) == 0)
        manager->WaitForCommand();
    manager->WaitForCommand();
    EXPECT_TRUE(chained);
    EXPECT_TRUE(acted);
    EXPECT_TRUE(laterResult.empty()) << "refused while the chained command runs";
    EXPECT_FALSE(chainedResultReady);
    EXPECT_FALSE(laterWaited) << "a worker's thread does not wait for the manager's commands";
    EXPECT_EQ(chaining.CountHeard(MI_EndCommand), 1u) << "no end was told for the chained command but its own";
    EXPECT_FALSE(FakeFormatter::SawOverlap());
    ZFMMessageList result;
    ASSERT_TRUE(manager->GetCommandResult(chainer, result));
    EXPECT_EQ(Describe(result), "MI_EndCommand 0:0:0");
    ZFMFormatterMgr::ReleaseFormatterMgr(storage.Id());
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

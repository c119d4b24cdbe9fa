/*
 * Exercises ZFMFormatterMgr through its clients: sinks register, commands and changes go in, and
 * the tests compare what the sinks heard, the command result and the fetched modification lists.
 * Client ids start at 1 for each manager, and a formatter takes the first one, so the ids show
 * whether a formatter exists and whether a manager is new. The formatter factory has to be in
 * place before a manager is obtained and is put back after the release, by member order in the
 * fixture and by scope or by hand in the lifetime tests.
 */
#include "TestClients.h"

#include <gtest/gtest.h>

namespace
{

constexpr _ZS_OBJID ZONE{1, 2, 10};

using Lines = std::vector<std::string>;

ZFMMessageList One(const ZFMMessage& message)
{
    ZFMMessageList list;
    list.AddMessage(message);
    return list;
}

// A manager of a fresh storage, with the stand-in formatter as its first client.
class ManagerTest : public testing::Test
{
protected:
    ManagerTest() : m_manager(ZFMFormatterMgr::GetFormatterMgr(m_storage.Id())) {}
    ~ManagerTest() override { ZFMFormatterMgr::ReleaseFormatterMgr(m_storage.Id()); }

    ZFMFormatterMgr& Manager() { return *m_manager; }
    FakeFormatter& Formatter() { return *FakeFormatter::LastMade(); }

private:
    // The declaration order matters: members are built from top to bottom, so the factory is
    // installed and the storage exists before GetFormatterMgr runs in the initializer list. On the
    // way out the destructor body releases the manager first, and then the storage and the factory
    // go.
    FormatterFactoryScope m_factory;
    TestStorage m_storage;
    ZFMFormatterMgr* m_manager;
};

TEST_F(ManagerTest, OneCommandReachesEveryClientButItsSender)
{
    RecordingSink sender;
    RecordingSink watcher;
    ASSERT_EQ(Formatter().ClientId(), 1u);
    const uint32_t senderId = Manager().RegisterClient(&sender);
    const uint32_t watcherId = Manager().RegisterClient(&watcher);
    ASSERT_EQ(senderId, 2u);
    ASSERT_EQ(watcherId, 3u);

    ZFMMessageList result;
    Manager().DoCommand(senderId, One(Command(MI_DeleteZone, ZONE, L_OT_PZONE)), result);

    EXPECT_EQ(sender.Heard(), (Lines{"MI_ModifyObject 1:2:10", "MI_OpenObject 1:2:10"}));
    EXPECT_EQ(watcher.Heard(), (Lines{"MI_StartCommand 1:2:10", "MI_ModifyObject 1:2:10", "MI_OpenObject 1:2:10",
                                      "MI_EndCommand 1:2:10"}));
    EXPECT_EQ(Formatter().Heard(), (Lines{"MI_StartCommand 1:2:10", "MI_EndCommand 1:2:10"}));
    EXPECT_EQ(Describe(result), "MI_EndCommand 0:0:0");

    for (const uint32_t client : {senderId, watcherId})
    {
        ZFMMessageList pending;
        Manager().GetModificationList(client, pending);
        EXPECT_EQ(Describe(pending), "MI_ModifyObject 1:2:10") << client;
        // A fetch hands over the waiting changes and forgets them, and it replaces what the list
        // held, so the same variable comes back empty. MI_OpenObject is missing above because
        // notifications are delivered but not kept for fetching.
        Manager().GetModificationList(client, pending);
        EXPECT_TRUE(pending.empty()) << client;
    }
    // The formatter hears every change and never fetches: nothing piles up for it.
    ZFMMessageList formatterPending;
    Manager().GetModificationList(Formatter().ClientId(), formatterPending);
    EXPECT_TRUE(formatterPending.empty());
}

TEST_F(ManagerTest, AnEmptyCommandIsAboutNothingAndAnUnknownClientChangesNothing)
{
    RecordingSink watcher;
    // A client without a sink is valid: it gets an id and can send commands and fetch changes, but
    // nothing is delivered to it.
    const uint32_t senderId = Manager().RegisterClient(nullptr);
    Manager().RegisterClient(&watcher);

    ZFMMessageList result;
    Manager().DoCommand(senderId, ZFMMessageList{}, result);
    EXPECT_EQ(watcher.Heard(), (Lines{"MI_StartCommand 0:0:0", "MI_EndCommand 0:0:0"}));

    ZFMMessageList untouched = One(Command(MI_Undo, ZONE, L_OT_PZONE));
    // The list goes in with content so that a cleared or overwritten result would show. The
    // watcher's count of two, both from the empty command before, proves that no start or end
    // notice went out for client 99.
    Manager().DoCommand(99, One(Command(MI_Undo, ZONE, L_OT_PZONE)), untouched);
    EXPECT_EQ(Describe(untouched), "MI_Undo 1:2:10");
    EXPECT_EQ(watcher.Heard().size(), 2u);
    EXPECT_FALSE(Manager().GetCommandResult(99, untouched));
}

TEST_F(ManagerTest, LaterSinksAreServedWhenOneThrowsOrUnregistersItself)
{
    RecordingSink throwing;
    RecordingSink leaving;
    RecordingSink staying;
    throwing.onSend = [](const ZFMMessageList&) { throw std::runtime_error("sink failed"); };
    const uint32_t throwingId = Manager().RegisterClient(&throwing);
    const uint32_t leavingId = Manager().RegisterClient(&leaving);
    // The callback needs the id, so it is set after registration. It unregisters its own sink
    // while the manager is delivering to it, which must neither deadlock nor make the delivery
    // skip the sinks behind it. The first change is still recorded, since RecordingSink records
    // after the callback; the second no longer arrives.
    leaving.onSend = [&](const ZFMMessageList&) { Manager().UnRegisterClient(leavingId); };
    const uint32_t stayingId = Manager().RegisterClient(&staying);
    const uint32_t fetchingId = Manager().RegisterClient(nullptr);

    ZFMMessage change(MT_Modification);
    change.SetId(MI_NewObject);
    change.SetObjId(ZONE);
    Manager().NewModification(throwingId, change);
    Manager().NewModification(throwingId, change);

    EXPECT_EQ(leaving.Heard(), (Lines{"MI_NewObject 1:2:10"}));
    EXPECT_EQ(staying.Heard(), (Lines{"MI_NewObject 1:2:10", "MI_NewObject 1:2:10"}));
    EXPECT_EQ(Formatter().Heard().size(), 2u);
    ZFMMessageList pending;
    Manager().GetModificationList(fetchingId, pending);
    EXPECT_EQ(pending.size(), 2u);
    // The staying client has a sink and still finds both changes here: delivery does not use up
    // what waits for a fetch.
    Manager().GetModificationList(stayingId, pending);
    EXPECT_EQ(pending.size(), 2u);
    Manager().GetModificationList(throwingId, pending);
    EXPECT_TRUE(pending.empty()) << "a sender never hears its own changes";

    // A sender that is no client posts nothing; a notice from sender 0 reaches every sink.
    Manager().NewModification(99, change);
    // Ids start at 1, so sender 0 shuts nobody out. This is also the call that reaches the
    // throwing sink, which sent the earlier changes itself and was not given them; the staying
    // sink, registered after it, must still hear the notice.
    Manager().SendNotification(0, Command(MI_ClosePage, ZONE, L_OT_PAGEHEADER));
    EXPECT_EQ(staying.Heard().back(), "MI_ClosePage 1:2:10");
    EXPECT_EQ(staying.Heard().size(), 3u);
}

TEST_F(ManagerTest, ClientIdsAreNeverReused)
{
    const uint32_t first = Manager().RegisterClient(nullptr);
    Manager().UnRegisterClient(first);
    Manager().UnRegisterClient(first);
    // The formatter holds 1 and the first client had 2, so the next id is 3. Unregistering twice
    // must not disturb the counter.
    EXPECT_EQ(Manager().RegisterClient(nullptr), first + 1);
}

TEST_F(ManagerTest, AModificationBracketHoldsOffCommandsUntilItEnds)
{
    RecordingSink watcher;
    const uint32_t editor = Manager().RegisterClient(nullptr);
    Manager().RegisterClient(&watcher);

    Manager().BeginModification(editor);
    ZFMMessageList result;
    // Even the client that opened the bracket is held off: the call returns with an empty result
    // instead of waiting, and the command has to be given again after EndModification.
    Manager().DoCommand(editor, One(Command(MI_Undo, ZONE, L_OT_PZONE)), result);
    EXPECT_TRUE(result.empty());
    Manager().EndModification(editor, ZFMMessageList{});
    Manager().DoCommand(editor, One(Command(MI_Undo, ZONE, L_OT_PZONE)), result);
    EXPECT_EQ(result.size(), 1u);
    EXPECT_EQ(watcher.CountHeard(MI_StartCommand), 2u);
}

TEST(FilteredSink, HearsEveryListWhateverItsFilters)
{
    struct Sink : ZFMFilteredSendNotification
    {
        std::string heard;
        bool SendToClient(const ZFMMessageList& list) override
        {
            heard = Describe(list);
            return true;
        }
    } sink;
    sink.AddFilter(ZONE);
    sink.AddFilter(MI_NewObject);
    ZFMMessage change(MT_Modification);
    change.SetId(MI_NewObject);
    change.SetObjId(ZONE);
    // Send is called directly, without a manager, and has to pass the list on to the SendToClient
    // override.
    sink.Send(One(change));
    EXPECT_EQ(sink.heard, "MI_NewObject 1:2:10");
}

TEST(ManagerLifetime, OneManagerAStorageWhileAnybodyHoldsIt)
{
    const FormatterFactoryScope factory;
    const TestStorage storage;
    const TestStorage otherStorage;
    const _ZS_OBJID STORAGE = storage.Id();
    const _ZS_OBJID OTHER_STORAGE = otherStorage.Id();
    ZFMFormatterMgr* first = ZFMFormatterMgr::GetFormatterMgr(STORAGE);
    ZFMFormatterMgr* other = ZFMFormatterMgr::GetFormatterMgr(OTHER_STORAGE);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ZFMFormatterMgr::GetFormatterMgr(STORAGE), first);
    EXPECT_NE(other, first);
    EXPECT_EQ(first->RegisterClient(nullptr), 2u);

    ZFMFormatterMgr::ReleaseFormatterMgr(STORAGE);
    // Going on to 3 shows that this is still the same manager, as a new one would answer 2.
    EXPECT_EQ(first->RegisterClient(nullptr), 3u) << "one release of two keeps the manager";
    ZFMFormatterMgr::ReleaseFormatterMgr(STORAGE);
    ZFMFormatterMgr::ReleaseFormatterMgr(STORAGE); // one too many: refused, the other storage's manager stays
    EXPECT_EQ(other->RegisterClient(nullptr), 2u);
    ZFMFormatterMgr::ReleaseFormatterMgr(OTHER_STORAGE);

    ZFMFormatterMgr* fresh = ZFMFormatterMgr::GetFormatterMgr(STORAGE);
    // The id is compared rather than the pointer, because a new manager may get the address of the
    // old one. The old manager gave out 3 last and would answer 4 now; 2 means a new count with a
    // new formatter as client 1.
    EXPECT_EQ(fresh->RegisterClient(nullptr), 2u) << "the last release destroyed the manager";
    ZFMFormatterMgr::ReleaseFormatterMgr(STORAGE);
}

TEST(ManagerLifetime, WithoutAFormatterCommandsStillStartAndEnd)
{
    const auto previous = ZFMSetRealTimeFormatterFactory(nullptr);
    const TestStorage storage;
    const _ZS_OBJID STORAGE = storage.Id();
    ZFMFormatterMgr* manager = ZFMFormatterMgr::GetFormatterMgr(STORAGE);
    RecordingSink watcher;
    const uint32_t editor = manager->RegisterClient(nullptr);
    // With no formatter to register first, the editor itself becomes client 1.
    EXPECT_EQ(editor, 1u);
    manager->RegisterClient(&watcher);
    ZFMMessageList result;
    manager->DoCommand(editor, One(Command(MI_Undo, ZONE, L_OT_PZONE)), result);
    EXPECT_EQ(watcher.Heard(), (Lines{"MI_StartCommand 1:2:10", "MI_EndCommand 1:2:10"}));
    EXPECT_TRUE(result.empty());
    ZFMFormatterMgr::ReleaseFormatterMgr(STORAGE);
    ZFMSetRealTimeFormatterFactory(previous);
}

// A formatter whose command fails with an exception instead of a result.
class ThrowingFormatter : public FakeFormatter
{
public:
    void ProcessCommand(ZFMCommand&) override { throw std::runtime_error("formatter failed"); }
    static std::unique_ptr<ZFMRealTimeFormatter> Make() { return std::make_unique<ThrowingFormatter>(); }
};

TEST(ManagerLifetime, AFormatterThatThrowsStillEndsItsCommandWithAnInternalError)
{
    const auto previous = ZFMSetRealTimeFormatterFactory(&ThrowingFormatter::Make);
    const TestStorage storage;
    const _ZS_OBJID STORAGE = storage.Id();
    ZFMFormatterMgr* manager = ZFMFormatterMgr::GetFormatterMgr(STORAGE);
    RecordingSink watcher;
    const uint32_t editor = manager->RegisterClient(nullptr);
    manager->RegisterClient(&watcher);

    for (int round = 0; round < 2; ++round)
    {
        ZFMMessageList result;
        manager->DoCommand(editor, One(Command(MI_Undo, ZONE, L_OT_PZONE)), result);
        ASSERT_EQ(Describe(result), "MI_EndCommand 1:2:10") << round;
        const auto* code = static_cast<const ZFMErrorCodeMsgAttr*>(result.front().GetAttr(MAT_ErrorCode));
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->GetValue(), 38);
    }
    // The same failure by way of BeginCommand. The wait has to come before the count, which is
    // then three: one end notice from each round above and one from this command.
    manager->BeginCommand(editor, One(Command(MI_Undo, ZONE, L_OT_PZONE)));
    EXPECT_TRUE(manager->WaitForCommand());
    EXPECT_EQ(watcher.CountHeard(MI_EndCommand), 3u);
    ZFMFormatterMgr::ReleaseFormatterMgr(STORAGE);
    ZFMSetRealTimeFormatterFactory(previous);
}

} // namespace

#include "TestClients.h"

#include "Formatter/FormatterMgr/ZFMNames.h"
#include "Zelto/ZeltoStorage.h"

#include <atomic>

namespace
{

std::mutex g_gateLock;
std::condition_variable g_gateChanged;
// This flag and the count below are guarded by g_gateLock, and changes to them that a waiter needs
// are announced through g_gateChanged.
bool g_holding = false;
int g_heldInside = 0;
std::atomic<bool> g_overlap{false};
std::atomic<FakeFormatter*> g_lastMade{nullptr};
std::atomic<int> g_live{0};

} // namespace

std::string Describe(const ZFMMessageList& list)
{
    std::string text;
    for (const auto& message : list)
    {
        const auto id = message.GetObjId();
        text += (text.empty() ? "" : ", ") + std::string(ZFMMessageIdName(message.GetId())) + ' ' +
                std::to_string(id.section) + ':' + std::to_string(id.page) + ':' + std::to_string(id.localId);
    }
    return text;
}

bool RecordingSink::Send(const ZFMMessageList& list)
{
    // The callback runs without the lock, so it may call back into this sink or the manager. If it
    // throws, the list is not recorded.
    if (onSend)
        onSend(list);
    const std::scoped_lock guard(m_lock);
    m_heard.push_back(Describe(list));
    return true;
}

std::vector<std::string> RecordingSink::Heard() const
{
    const std::scoped_lock guard(m_lock);
    return m_heard;
}

size_t RecordingSink::CountHeard(ZFMMessageId id) const
{
    const std::scoped_lock guard(m_lock);
    const std::string name = ZFMMessageIdName(id);
    size_t count = 0;
    // Only the start of a line is compared, so a list counts once at most, by its first message.
    for (const auto& line : m_heard)
        count += line.rfind(name, 0) == 0;
    return count;
}

FakeFormatter::~FakeFormatter()
{
    FakeFormatter* self = this;
    // Clears the pointer only if it still names this formatter; one made later stays. A failed
    // exchange overwrites its first argument, hence the local copy.
    g_lastMade.compare_exchange_strong(self, nullptr);
    if (m_manager && m_clientId != 0)
        m_manager->UnRegisterClient(m_clientId);
    --g_live;
}

void FakeFormatter::SetStorage(_ZS_OBJID, ZFMFormatterMgr* manager)
{
    if (m_manager && m_clientId != 0)
        m_manager->UnRegisterClient(m_clientId);
    m_manager = manager;
    m_clientId = manager ? manager->RegisterClient(this) : 0;
}

void FakeFormatter::Enter()
{
    const std::scoped_lock guard(m_lock);
    // The lock covers the counter and not the whole call, so a second caller gets in and is
    // noticed instead of being blocked.
    if (++m_inside > 1)
        g_overlap = true;
}

void FakeFormatter::Leave()
{
    const std::scoped_lock guard(m_lock);
    --m_inside;
}

void FakeFormatter::ProcessCommand(ZFMCommand& command)
{
    Enter();
    {
        std::unique_lock gate(g_gateLock);
        if (g_holding)
        {
            ++g_heldInside;
            g_gateChanged.notify_all();
            // Waiting gives up the gate lock, so other threads can release the gate. The block
            // ends before any change is posted, which keeps the lock out of calls to the manager.
            g_gateChanged.wait(gate, [] { return !g_holding; });
            --g_heldInside;
        }
    }
    for (const auto& message : command.GetCommandList())
    {
        ZFMMessage change(MT_Modification);
        change.SetId(MI_ModifyObject);
        change.SetObjId(message.GetObjId());
        change.SetObjType(message.GetObjType());
        m_manager->NewModification(m_clientId, change);

        ZFMMessage opened(MT_Notification);
        opened.SetId(MI_OpenObject);
        opened.SetObjId(message.GetObjId());
        opened.AddAttr(0, std::make_unique<ZFMBoolMsgAttr>(true));
        m_manager->SendNotification(m_clientId, opened);
    }
    // One result for the whole command, however many messages it has, even none.
    ZFMMessage result(MT_Notification);
    result.SetId(MI_EndCommand);
    result.AddAttr(std::make_unique<ZFMErrorCodeMsgAttr>(ZE_OK));
    command.AddResult(result);
    Leave();
}

bool FakeFormatter::Send(const ZFMMessageList& list)
{
    Enter();
    {
        const std::scoped_lock guard(m_lock);
        m_heard.push_back(Describe(list));
    }
    Leave();
    return true;
}

std::vector<std::string> FakeFormatter::Heard() const
{
    const std::scoped_lock guard(m_lock);
    return m_heard;
}

void FakeFormatter::HoldCommands()
{
    const std::scoped_lock gate(g_gateLock);
    g_holding = true;
}

void FakeFormatter::ReleaseCommands()
{
    {
        const std::scoped_lock gate(g_gateLock);
        g_holding = false;
    }
    g_gateChanged.notify_all();
}

void FakeFormatter::AwaitHeldCommand()
{
    std::unique_lock gate(g_gateLock);
    // Returns at once if a command is already held. Without HoldCommands and a command under way
    // it would wait for good.
    g_gateChanged.wait(gate, [] { return g_heldInside > 0; });
}

bool FakeFormatter::SawOverlap()
{
    return g_overlap;
}

std::unique_ptr<ZFMRealTimeFormatter> FakeFormatter::Make()
{
    auto formatter = std::make_unique<FakeFormatter>();
    ++g_live;
    g_lastMade = formatter.get();
    return formatter;
}

FakeFormatter* FakeFormatter::LastMade()
{
    return g_lastMade;
}

int FakeFormatter::LiveCount()
{
    return g_live;
}

ZFMMessage Command(ZFMMessageId id, _ZS_OBJID object, L_OBJTYPE type)
{
    ZFMMessage message(MT_Command);
    message.SetId(id);
    message.SetObjId(object);
    message.SetObjType(type);
    return message;
}

TestStorage::TestStorage() : m_id(L_NewZeltoStorage("manager test")) {}

TestStorage::~TestStorage()
{
    L_CloseZeltoStorage(m_id);
}

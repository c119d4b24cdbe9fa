// Commands, notifications and modifications of one manager, and the worker of an asynchronous command.
#include "Formatter/FormatterMgr/AppLogHolder.h"
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"

#include <atomic>
#include <utility>

namespace
{

// The manager whose asynchronous command this thread carries out, if any: set while the command runs, and
// cleared when it ends, before its end is told, so that a sink hearing the end on this thread is a caller like
// any other.
thread_local const ZFMFormatterMgr* t_workerOf = nullptr;
// The manager whose worker this thread is, until the worker's function returns.
thread_local const ZFMFormatterMgr* t_workerThreadOf = nullptr;
// References to that manager that its sinks gave back on this thread, to be given back when the worker ends.
thread_local int t_deferredReleases = 0;

// Worker threads are numbered in the order they start, so that dumps of a command name the same thread each run.
std::atomic<uint32_t> g_workerCount{0};

// A command that escapes the formatter with an exception still ends with one result.
constexpr _ZE_ERROR INTERNAL_ERROR = static_cast<_ZE_ERROR>(38);

} // namespace

bool ZFMFormatterMgr::IsOnWorker() const
{
    return t_workerOf == this;
}

bool ZFMFormatterMgr::IsWorkerThreadOf(const ZFMFormatterMgr* manager)
{
    return manager != nullptr && t_workerThreadOf == manager;
}

bool ZFMFormatterMgr::DeferReleaseToWorkerEnd(_ZS_OBJID storage)
{
    if (t_workerThreadOf == nullptr || t_workerThreadOf->m_storageId != storage)
        return false;
    ++t_deferredReleases;
    return true;
}

bool ZFMFormatterMgr::IsAsyncCommandRunning() const
{
    return m_asyncClient != 0;
}

bool ZFMFormatterMgr::CanProcessCommand(uint32_t, const ZFMMessageList&) const
{
    return m_busyClient == 0;
}

bool ZFMFormatterMgr::HoldsBackFrom(const ZFMRegisteredClient& client) const
{
    return !client.queuesModifications && IsAsyncCommandRunning() && !IsOnWorker();
}

void ZFMFormatterMgr::HoldBack(const ZFMMessageList& list)
{
    m_heldBack.push_back(list);
}

void ZFMFormatterMgr::DeliverHeldBack()
{
    while (!m_heldBack.empty())
    {
        auto lists = std::move(m_heldBack);
        m_heldBack.clear();
        for (const auto& list : lists)
            m_clientMap.SendTo(m_formatterClient, list);
    }
}

void ZFMFormatterMgr::ProcessCommand(ZFMCommand* command, ZFMFormatterMgr* manager)
{
    if (manager->m_realTimeFormatter)
        manager->m_realTimeFormatter->ProcessCommand(*command);
}

void ZFMFormatterMgr::RunCommand(ZFMCommand& command)
{
    try
    {
        ProcessCommand(&command, this);
    }
    catch (...)
    {
        // The command must still end, or the manager would stay busy for good.
        ZFM_LOG(Log(), RecordKind::Error) << "\"Unknown Exception in ZFMFormatterMgr::ProcessCommand\"";
        ZFMMessage result(MT_Notification);
        result.SetId(MI_EndCommand);
        if (!command.GetCommandList().empty())
        {
            result.SetObjId(command.GetCommandList().front().GetObjId());
            result.SetObjType(command.GetCommandList().front().GetObjType());
        }
        result.AddAttr(std::make_unique<ZFMErrorCodeMsgAttr>(INTERNAL_ERROR));
        command.AddResult(result);
    }
}

void ZFMFormatterMgr::DoCommand(uint32_t client, const ZFMMessageList& command, ZFMMessageList& result)
{
    ZFM_LOG(Log(), RecordKind::Plain) << "ZFMFormatterMgr::DoCommand";
    const ZFMCriticalSectionMgr guard(m_instanceLock);
    // The record is held for the whole command, whoever unregisters the client meanwhile.
    const auto record = m_clientMap.Get(client);
    if (!record || !CanProcessCommand(client, command))
        return;
    record->command.NewCommand(command);
    RunCommand(record->command);
    record->command.EndCommand(false);
    record->command.GetResult(result);
}

void ZFMFormatterMgr::BeginCommand(uint32_t client, const ZFMMessageList& command)
{
    // Threads of earlier commands have ended their work under the locks; they are joined once the locks are left.
    std::vector<std::thread> finished;
    {
        const ZFMCriticalSectionMgr guard(m_instanceLock);
        const auto record = m_clientMap.Get(client);
        if (!record || !CanProcessCommand(client, command))
            return;
        record->command.NewCommand(command);
        record->command.SetThreadId(++g_workerCount);
        {
            const std::scoped_lock asyncGuard(m_asyncLock);
            finished = TakeFinishedWorkers();
            m_asyncClient = client;
            ++m_asyncRunning;
        }
        try
        {
            // The worker gets its own hold on the record, so that unregistering the client cannot free it.
            std::thread worker(&ZFMFormatterMgr::ProcessThreadCommand, this, record);
            const std::scoped_lock asyncGuard(m_asyncLock);
            m_workers.push_back(std::move(worker));
        }
        catch (...)
        {
            // No thread: the command ends at once, without results.
            {
                const std::scoped_lock asyncGuard(m_asyncLock);
                m_asyncClient = 0;
            }
            record->command.SetThreadId(0);
            record->command.EndCommand(false);
            EndAsyncRun();
        }
    }
    for (auto& worker : finished)
        worker.join();
}

std::vector<std::thread> ZFMFormatterMgr::TakeFinishedWorkers()
{
    // A command started from a sink on the previous worker's own thread keeps that thread's handle for later.
    std::vector<std::thread> finished;
    std::vector<std::thread> kept;
    for (auto& worker : m_workers)
        (worker.get_id() == std::this_thread::get_id() ? kept : finished).push_back(std::move(worker));
    m_workers = std::move(kept);
    return finished;
}

void ZFMFormatterMgr::ProcessThreadCommand(ZFMFormatterMgr* manager, const std::shared_ptr<ZFMRegisteredClient>& client)
{
    t_workerOf = manager;
    t_workerThreadOf = manager;
    manager->RunCommand(client->command);
    manager->FinishAsyncCommand(*client);
    const _ZS_OBJID storage = manager->m_storageId;
    t_workerThreadOf = nullptr;
    // What the sinks gave back goes back now that nothing of this worker walks the manager any more; the last
    // reference destroys it here.
    for (int releases = std::exchange(t_deferredReleases, 0); releases > 0; --releases)
        ReleaseFormatterMgr(storage);
}

void ZFMFormatterMgr::FinishAsyncCommand(ZFMRegisteredClient& client)
{
    const ZFMCriticalSectionMgr guard(m_instanceLock);
    DeliverHeldBack();
    // The command is over for this thread before anything is told, and the manager is idle again, so that a sink
    // hearing the end may send the next command, and the sinks after it see that command as another thread's.
    t_workerOf = nullptr;
    {
        const std::scoped_lock asyncGuard(m_asyncLock);
        m_asyncClient = 0;
    }
    client.command.EndCommand(false);
    EndAsyncRun();
}

void ZFMFormatterMgr::EndAsyncRun()
{
    {
        const std::scoped_lock asyncGuard(m_asyncLock);
        --m_asyncRunning;
    }
    m_asyncEnded.notify_all();
}

bool ZFMFormatterMgr::WaitForCommand()
{
    if (IsWorkerThreadOf(this))
        return false;
    std::unique_lock guard(m_asyncLock);
    m_asyncEnded.wait(guard, [this] { return m_asyncRunning == 0; });
    return true;
}

bool ZFMFormatterMgr::GetCommandResult(uint32_t client, ZFMMessageList& result)
{
    const ZFMCriticalSectionMgr guard(m_instanceLock);
    const auto record = m_clientMap.Get(client);
    if (!record || (IsAsyncCommandRunning() && m_asyncClient == client))
        return false;
    record->command.GetResult(result);
    return true;
}

void ZFMFormatterMgr::SendNotification(uint32_t sender, const ZFMMessage& message)
{
    ZFMMessageList list;
    list.AddMessage(message);
    SendNotification(sender, list);
}

void ZFMFormatterMgr::SendNotification(uint32_t sender, const ZFMMessageList& list)
{
    const ZFMCriticalSectionMgr guard(m_instanceLock);
    m_clientMap.SendNotification(sender, list);
}

void ZFMFormatterMgr::NewModification(uint32_t sender, const ZFMMessage& message)
{
    ZFMMessageList list;
    list.AddMessage(message);
    NewModification(sender, list);
}

void ZFMFormatterMgr::NewModification(uint32_t sender, const ZFMMessageList& list)
{
    const ZFMCriticalSectionMgr guard(m_instanceLock);
    if (!m_clientMap.Get(sender))
        return;
    m_clientMap.AddModifications(sender, list);
    m_clientMap.SendNotification(sender, list);
}

void ZFMFormatterMgr::GetModificationList(uint32_t client, ZFMMessageList& list)
{
    const ZFMCriticalSectionMgr guard(m_instanceLock);
    const auto record = m_clientMap.Get(client);
    if (!record)
        return;
    list = record->pendingModifications;
    record->pendingModifications.clear();
}

void ZFMFormatterMgr::BeginModification(uint32_t client, const ZFMMessageList& command)
{
    const ZFMCriticalSectionMgr guard(m_instanceLock);
    if (IsAsyncCommandRunning() && !IsOnWorker())
        return;
    if (const auto record = m_clientMap.Get(client))
        record->command.NewCommand(command);
}

void ZFMFormatterMgr::BeginModification(uint32_t client)
{
    BeginModification(client, ZFMMessageList{});
}

void ZFMFormatterMgr::EndModification(uint32_t client, const ZFMMessageList&)
{
    const ZFMCriticalSectionMgr guard(m_instanceLock);
    if (IsAsyncCommandRunning() && !IsOnWorker())
        return;
    if (const auto record = m_clientMap.Get(client))
        record->command.EndCommand(false);
}

void ZFMFormatterMgr::StartCommand(uint32_t client)
{
    const ZFMCriticalSectionMgr guard(m_instanceLock);
    if (IsAsyncCommandRunning() && !IsOnWorker())
        return;
    m_busyClient = client;
}

void ZFMFormatterMgr::EndCommand(uint32_t, bool)
{
    const ZFMCriticalSectionMgr guard(m_instanceLock);
    if (IsAsyncCommandRunning() && !IsOnWorker())
        return;
    m_busyClient = 0;
}

// The managers of all storages: obtaining, releasing, constructing and destroying one, and its clients.
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"

#include "Formatter/FormatterMgr/AppLogHolder.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

struct ManagerInfo
{
    std::unique_ptr<ZFMFormatterMgr> manager;
    int32_t refCount = 0;
    // Being destroyed outside the lock (manager then is null): the entry stays until the manager is gone, so that
    // no second manager of the storage is made beside it.
    const ZFMFormatterMgr* dying = nullptr;
};

// The static lock guards the map, the counts and the log holder; gone is told whenever a dying manager is gone.
struct ManagerRegistry
{
    ZFMCriticalSection lock;
    std::condition_variable_any gone;
    std::map<_ZS_OBJID, ManagerInfo, decltype(&ZFMObjIdLess)> managers{ZFMObjIdLess};
    std::shared_ptr<CAppLogHolder> logHolder;
    // Workers that destroyed their own manager as they ended: nobody waited for them, so the next caller that
    // obtains a manager joins them, and the library's unload at the latest. A leaf lock of its own.
    std::mutex selfEndedLock;
    std::vector<std::thread> selfEnded;

    // Managers still held when the library unloads are left alone: their owners may still be tearing down.
    ~ManagerRegistry()
    {
        for (auto& entry : managers)
            static_cast<void>(entry.second.manager.release());
        JoinSelfEnded();
    }

    void JoinSelfEnded()
    {
        std::vector<std::thread> ended;
        {
            const std::scoped_lock guard(selfEndedLock);
            ended = std::move(selfEnded);
            selfEnded.clear();
        }
        for (auto& worker : ended)
            if (worker.get_id() != std::this_thread::get_id())
                worker.join();
            else
                worker.detach();
    }
};

ManagerRegistry& Registry()
{
    static ManagerRegistry registry;
    return registry;
}

std::atomic<ZFMRealTimeFormatterFactory> g_formatterFactory{nullptr};

IAppLog* LogOf(const std::shared_ptr<CAppLogHolder>& holder)
{
    return holder ? holder->GetLog() : nullptr;
}

// Destroys a manager taken out of its entry, outside the static lock: its destructor waits for its workers, which
// must be free to obtain and release managers until they end. Then the entry goes, and with the last one the log.
void DestroyOutsideTheLock(_ZS_OBJID storage, std::unique_ptr<ZFMFormatterMgr> manager)
{
    const ZFMFormatterMgr* const destroyed = manager.get();
    manager.reset();
    auto& registry = Registry();
    std::shared_ptr<CAppLogHolder> lastHolder;
    {
        const ZFMCriticalSectionMgr guard(registry.lock);
        if (const auto entry = registry.managers.find(storage);
            entry != registry.managers.end() && entry->second.dying == destroyed)
            registry.managers.erase(entry);
        if (registry.managers.empty())
            lastHolder = std::move(registry.logHolder);
    }
    registry.gone.notify_all();
}

} // namespace

ZFMRealTimeFormatterFactory ZFMSetRealTimeFormatterFactory(ZFMRealTimeFormatterFactory factory)
{
    return g_formatterFactory.exchange(factory);
}

ZFMFormatterMgr* ZFMFormatterMgr::GetFormatterMgr(_ZS_OBJID storage)
{
    auto& registry = Registry();
    registry.JoinSelfEnded();
    std::unique_lock guard(*registry.lock.Native());
    try
    {
        if (!registry.logHolder)
            registry.logHolder = std::make_shared<CAppLogHolder>();
        ZFM_LOG(LogOf(registry.logHolder), RecordKind::Information)
            << "ZFMFormatterMgr::GetFormatterMgr: (" << int{storage.section} << "," << int{storage.page} << ","
            << storage.localId << ")";

        auto entry = registry.managers.find(storage);
        while (entry != registry.managers.end() && entry->second.dying)
        {
            // A worker of the dying manager cannot wait for it: the manager waits for the worker.
            if (IsWorkerThreadOf(entry->second.dying))
            {
                ZFM_LOG(LogOf(registry.logHolder), RecordKind::Error)
                    << "\"ZFMFormatterMgr::GetFormatterMgr: the storage's manager is being destroyed\"";
                return nullptr;
            }
            registry.gone.wait(guard);
            entry = registry.managers.find(storage);
        }
        if (!registry.logHolder)
            registry.logHolder = std::make_shared<CAppLogHolder>();
        if (entry == registry.managers.end())
        {
            // The constructor is private: only this function makes managers.
            std::unique_ptr<ZFMFormatterMgr> manager(new ZFMFormatterMgr(storage, registry.logHolder));
            entry = registry.managers.emplace(storage, ManagerInfo{std::move(manager), 0}).first;
        }
        ++entry->second.refCount;
        ZFM_LOG(LogOf(registry.logHolder), RecordKind::Plain) << "ZFMFormatterMgr::GetFormatterMgr";
        return entry->second.manager.get();
    }
    catch (...)
    {
        ZFM_LOG(LogOf(registry.logHolder), RecordKind::Error)
            << "\"Unknow Exception in ZFMFormatterMgr::GetFormatterMgr\"";
        if (registry.managers.empty())
            registry.logHolder.reset();
        return nullptr;
    }
}

void ZFMFormatterMgr::ReleaseFormatterMgr(_ZS_OBJID storage)
{
    // A sink on the manager's worker is called under the manager's locks and walked by the worker: the reference
    // is given back when the worker ends.
    if (DeferReleaseToWorkerEnd(storage))
        return;
    std::unique_ptr<ZFMFormatterMgr> released;
    {
        auto& registry = Registry();
        const ZFMCriticalSectionMgr guard(registry.lock);
        IAppLog* log = LogOf(registry.logHolder);
        try
        {
            ZFM_LOG(log, RecordKind::Information) << "ZFMFormatterMgr::ReleaseFormatterMgr: (" << int{storage.section}
                                                  << "," << int{storage.page} << "," << storage.localId << ")";
            const auto entry = registry.managers.find(storage);
            if (entry == registry.managers.end() || entry->second.dying || entry->second.refCount <= 0)
            {
                ZFM_LOG(log, RecordKind::Error) << "ZFMFormatterMgr::ReleaseFormatterMgr: Can't find storageId";
                return;
            }
            ManagerInfo& info = entry->second;
            if (--info.refCount > 0)
                return;
            info.dying = info.manager.get();
            released = std::move(info.manager);
        }
        catch (...)
        {
            ZFM_LOG(log, RecordKind::Error) << "\"Unknown Exception in ZFMFormatterMgr::ReleaseFormatterMgr\"";
        }
    }
    if (released)
        DestroyOutsideTheLock(storage, std::move(released));
}

ZFMFormatterMgr::ZFMFormatterMgr(_ZS_OBJID storage, std::shared_ptr<CAppLogHolder> logHolder)
    : m_clientMap(this), m_storageId(storage), m_logHolder(std::move(logHolder))
{
    // The formatter is made unbound and then bound, which registers it as this manager's first client.
    if (const auto factory = g_formatterFactory.load())
    {
        m_realTimeFormatter = factory();
        if (m_realTimeFormatter)
            m_realTimeFormatter->SetStorage(storage, this);
    }
    ZFM_LOG(Log(), RecordKind::Plain) << "ZFMFormatterMgr::ZFMFormatterMgr";
}

ZFMFormatterMgr::~ZFMFormatterMgr()
{
    ZFM_LOG(Log(), RecordKind::Plain) << "ZFMFormatterMgr::~ZFMFormatterMgr";
    JoinWorkers();
    // The formatter unregisters itself, so it goes while the client map is whole.
    m_realTimeFormatter.reset();
}

// A sink that hears a command end may start the next one while the destructor waits: the waiting goes on until a
// round finds no worker left.
void ZFMFormatterMgr::JoinWorkers()
{
    std::thread self;
    for (;;)
    {
        std::vector<std::thread> workers;
        {
            const std::scoped_lock guard(m_asyncLock);
            workers = std::move(m_workers);
            m_workers.clear();
        }
        if (workers.empty())
            break;
        for (auto& worker : workers)
        {
            // The worker that destroys its manager at its own end cannot wait for itself.
            if (worker.get_id() == std::this_thread::get_id())
                self = std::move(worker);
            else
                worker.join();
        }
    }
    if (self.joinable())
    {
        auto& registry = Registry();
        const std::scoped_lock guard(registry.selfEndedLock);
        registry.selfEnded.push_back(std::move(self));
    }
}

IAppLog* ZFMFormatterMgr::Log() const
{
    return LogOf(m_logHolder);
}

uint32_t ZFMFormatterMgr::RegisterClient(ZFMSendNotification* sink)
{
    return m_clientMap.Register(sink);
}

void ZFMFormatterMgr::UnRegisterClient(uint32_t client)
{
    m_clientMap.UnRegister(client);
}

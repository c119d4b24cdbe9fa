// The managers of all storages: obtaining, releasing, constructing and destroying one, and its clients.
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"

#include "Formatter/FormatterMgr/AppLogHolder.h"

#include <atomic>
#include <map>

namespace
{

struct ManagerInfo
{
    std::unique_ptr<ZFMFormatterMgr> manager;
    int32_t refCount = 0;
};

// The static lock guards the map, the counts and the log holder.
struct ManagerRegistry
{
    ZFMCriticalSection lock;
    std::map<_ZS_OBJID, ManagerInfo, decltype(&ZFMObjIdLess)> managers{ZFMObjIdLess};
    std::shared_ptr<CAppLogHolder> logHolder;

    // Managers still held when the library unloads are left alone: their owners may still be tearing down.
    ~ManagerRegistry()
    {
        for (auto& entry : managers)
            static_cast<void>(entry.second.manager.release());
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

} // namespace

ZFMRealTimeFormatterFactory ZFMSetRealTimeFormatterFactory(ZFMRealTimeFormatterFactory factory)
{
    return g_formatterFactory.exchange(factory);
}

ZFMFormatterMgr* ZFMFormatterMgr::GetFormatterMgr(_ZS_OBJID storage)
{
    auto& registry = Registry();
    const ZFMCriticalSectionMgr guard(registry.lock);
    try
    {
        if (!registry.logHolder)
            registry.logHolder = std::make_shared<CAppLogHolder>();
        ZFM_LOG(LogOf(registry.logHolder), RecordKind::Information)
            << "ZFMFormatterMgr::GetFormatterMgr: (" << int{storage.section} << "," << int{storage.page} << ","
            << storage.localId << ")";

        auto entry = registry.managers.find(storage);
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
    // The last release destroys the manager after the static lock is left: its destructor waits for a running
    // worker, which must be free to take the manager's locks until it ends.
    std::unique_ptr<ZFMFormatterMgr> released;
    std::shared_ptr<CAppLogHolder> lastHolder;
    {
        auto& registry = Registry();
        const ZFMCriticalSectionMgr guard(registry.lock);
        IAppLog* log = LogOf(registry.logHolder);
        try
        {
            ZFM_LOG(log, RecordKind::Information) << "ZFMFormatterMgr::ReleaseFormatterMgr: (" << int{storage.section}
                                                  << "," << int{storage.page} << "," << storage.localId << ")";
            const auto entry = registry.managers.find(storage);
            if (entry == registry.managers.end())
            {
                ZFM_LOG(log, RecordKind::Error) << "ZFMFormatterMgr::ReleaseFormatterMgr: Can't find storageId";
                return;
            }
            if (--entry->second.refCount <= 0)
            {
                released = std::move(entry->second.manager);
                registry.managers.erase(entry);
            }
            if (registry.managers.empty())
                lastHolder = std::move(registry.logHolder);
        }
        catch (...)
        {
            ZFM_LOG(log, RecordKind::Error) << "\"Unknown Exception in ZFMFormatterMgr::ReleaseFormatterMgr\"";
        }
    }
    released.reset();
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
    std::vector<std::thread> workers;
    {
        const std::scoped_lock guard(m_asyncLock);
        workers = std::move(m_workers);
    }
    for (auto& worker : workers)
    {
        // Releasing the last reference from inside the manager's own command cannot wait for that command.
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else
            worker.join();
    }
    // The formatter unregisters itself, so it goes while the client map is whole.
    m_realTimeFormatter.reset();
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

/*
 * Keeps the manager's clients under increasing ids and carries message lists from one client to
 * the others. A list can travel two ways: AddModifications stores it in the receiving clients'
 * pending lists, while SendNotification calls their sinks at once or has the manager hold it back.
 * The methods that touch the client list hold one lock, and the same thread takes it again in
 * nested calls, so it has to be re-entrant.
 */
#include "Formatter/FormatterMgr/AppLogHolder.h"
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"
#include "Formatter/FormatterMgr/ZFMNames.h"
#include "Zelto/ZeltoNames.h"

#include <array>
#include <cstdio>

using ClientMap = ZFMFormatterMgr::ZFMRegisteredClientMap;

ZFMFormatterMgr::ZFMRegisteredClient::ZFMRegisteredClient(ZFMSendNotification* clientSink, ZFMFormatterMgr* manager,
                                                          uint32_t id)
    : sink(clientSink), command(manager)
{
    command.SetClient(id);
}

IAppLog* ClientMap::Log() const
{
    return m_manager ? m_manager->Log() : nullptr;
}

uint32_t ClientMap::Register(ZFMSendNotification* sink)
{
    const ZFMCriticalSectionMgr guard(m_lock);
    // Ids count upwards and are not handed out again after UnRegister, so a stale id finds nothing
    // rather than a newer client.
    const uint32_t id = m_nextClientId++;
    auto client = std::make_shared<ZFMRegisteredClient>(sink, m_manager, id);
    // Recognises the real-time formatter by its sink, which works only if the manager already
    // holds the formatter when it registers. Without the null test, a client with no sink would
    // match a manager with no formatter.
    if (m_manager && sink && sink == m_manager->m_realTimeFormatter.get())
    {
        // Makes AddModifications pass the formatter over.
        client->queuesModifications = false;
        m_manager->m_formatterClient = id;
    }
    m_clients.emplace_back(id, std::move(client));
    ZFM_LOG(Log(), RecordKind::Information) << "ZFMFormatterMgr::ZFMRegisteredClientMap::Register: " << id;
    return id;
}

void ClientMap::UnRegister(uint32_t id)
{
    const ZFMCriticalSectionMgr guard(m_lock);
    ZFM_LOG(Log(), RecordKind::Information) << "ZFMFormatterMgr::ZFMRegisteredClientMap::UnRegister: " << id;
    for (auto entry = m_clients.begin(); entry != m_clients.end(); ++entry)
        if (entry->first == id)
        {
            // Erasing invalidates the iterator, so the loop must end here. A caller that still
            // holds the shared pointer keeps the client alive.
            m_clients.erase(entry);
            return;
        }
}

std::shared_ptr<ZFMFormatterMgr::ZFMRegisteredClient> ClientMap::Find(uint32_t id)
{
    const ZFMCriticalSectionMgr guard(m_lock);
    for (const auto& [clientId, client] : m_clients)
        if (clientId == id)
            return client;
    return nullptr;
}

std::shared_ptr<ZFMFormatterMgr::ZFMRegisteredClient> ClientMap::Get(uint32_t id)
{
    const ZFMCriticalSectionMgr guard(m_lock);
    ZFM_LOG(Log(), RecordKind::Information) << "ZFMFormatterMgr::ZFMRegisteredClientMap::Get: " << id;
    return Find(id);
}

std::vector<uint32_t> ClientMap::Ids()
{
    const ZFMCriticalSectionMgr guard(m_lock);
    std::vector<uint32_t> ids;
    ids.reserve(m_clients.size());
    for (const auto& entry : m_clients)
        ids.push_back(entry.first);
    return ids;
}

void ClientMap::AddModifications(uint32_t sender, const ZFMMessageList& list)
{
    const ZFMCriticalSectionMgr guard(m_lock);
    ZFM_LOG(Log(), RecordKind::Information) << "ZFMFormatterMgr::ZFMRegisteredClientMap::AddModifications: " << sender;
    // Walking the list directly is possible because no sink is called here; a client without a
    // sink can queue as well.
    for (const auto& [id, client] : m_clients)
        if (id != sender && client->queuesModifications)
            client->pendingModifications.AddMessages(list);
}

void ClientMap::LogNotification(uint32_t sender, const ZFMMessageList& list)
{
    IAppLog* log = Log();
    if (!log)
        return;
    ZFM_LOG(log, RecordKind::Information) << "ZFMFormatterMgr::ZFMRegisteredClientMap::SendNotification: " << sender;
    for (const auto& message : list)
    {
        const _ZS_OBJID id = message.GetObjId();
        constexpr size_t LINE_CAPACITY = 512; // characters of one notification line
        std::array<char, LINE_CAPACITY> line{};
        // Section 1, page 2 and local id 7 print as "(1, 2,  7 ...)". Text beyond the buffer is
        // cut off and the line stays terminated.
        std::snprintf(line.data(), line.size(), "Notification: %s - %s (%d,%2d,%3d %s) \n",
                      ZFMMessageTypeName(message.GetType()), ZFMMessageIdName(message.GetId()), int{id.section},
                      int{id.page}, static_cast<int>(id.localId), L_GetObjTypeName(message.GetObjType()));
        ZFM_LOG(log, RecordKind::Information) << line.data();
    }
}

// The caller must have checked that the sink is not null.
void ClientMap::Deliver(uint32_t id, ZFMRegisteredClient& client, const ZFMMessageList& list)
{
    ZFM_LOG(Log(), RecordKind::Information) << "ZFMFormatterMgr::ZFMRegisteredClientMap::SendNotification Send: " << id;
    try
    {
        client.sink->Send(list);
    }
    catch (...)
    {
        // A failing sink costs only its own delivery.
        ZFM_LOG(Log(), RecordKind::Error) << "\"Can't send Notification!!\"";
    }
}

void ClientMap::SendNotification(uint32_t sender, const ZFMMessageList& list)
{
    const ZFMCriticalSectionMgr guard(m_lock);
    LogNotification(sender, list);
    // A sink may unregister itself or others while it is called: walk the ids as they were, and look each up.
    for (const uint32_t id : Ids())
    {
        // The shared pointer keeps the client alive through the call even if its sink unregisters
        // it.
        const auto client = Find(id);
        if (!client || id == sender || !client->sink)
            continue;
        if (m_manager && m_manager->HoldsBackFrom(*client))
            m_manager->HoldBack(list);
        else
            Deliver(id, *client, list);
    }
}

// Reaches one client directly: unlike SendNotification, it neither asks the manager about holding
// back nor lists the messages in the log.
void ClientMap::SendTo(uint32_t id, const ZFMMessageList& list)
{
    const ZFMCriticalSectionMgr guard(m_lock);
    if (const auto client = Find(id); client && client->sink)
        Deliver(id, *client, list);
}

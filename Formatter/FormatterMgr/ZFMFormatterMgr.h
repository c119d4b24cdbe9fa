// The formatter manager: one per storage, the meeting point of everything that edits the storage interactively.
//
// Callers obtain a storage's manager with GetFormatterMgr and give it back with ReleaseFormatterMgr, once each;
// the manager lives while anybody holds it. Clients register a sink and get a client id (0 is never a client).
// A client's command is a list of command messages, run on the caller's thread (DoCommand) or on a worker thread
// (BeginCommand); one command runs at a time per manager, and a command sent meanwhile is refused without a word.
// While a command runs the other clients hear that it starts and ends, and every change the real-time formatter
// reports is queued for, and sent to, every client but the reporter.
//
// Threads: every operation may be called from any thread. The locks are the static one (managers and their
// counts), then a manager's instance lock, then its client-map lock; all are re-entrant for their holder, so a
// sink may call its manager back from the delivering thread. A manager released to zero, or a client unregistered,
// while its asynchronous command runs stays usable until the worker ends: the release waits for every worker,
// those that a sink starts meanwhile included. A release from a sink on the manager's worker takes effect when
// that worker ends. A storage's manager that is being destroyed is not handed out: GetFormatterMgr waits
// until it is gone (and answers null on that manager's own worker, which it would wait for).
// Failures are reported to nobody: unknown clients and refused commands are ignored, command failures travel as
// result messages, and GetFormatterMgr answers null when it cannot make a manager.
#pragma once

#include "Formatter/FormatterMgr/ZFMCommand.h"
#include "Formatter/FormatterMgr/ZFMCriticalSection.h"
#include "Formatter/FormatterMgr/ZFMRealTimeFormatter.h"
#include "Formatter/FormatterMgr/ZFMSendNotification.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class CAppLogHolder;
class IAppLog;

class FORMATTER_API ZFMFormatterMgr
{
public:
    // One client: its sink (not owned), the modifications it has not fetched and its command record.
    struct ZFMRegisteredClient
    {
        ZFMRegisteredClient(ZFMSendNotification* clientSink, ZFMFormatterMgr* manager, uint32_t id);

        ZFMSendNotification* sink;
        ZFMMessageList pendingModifications;
        ZFMCommand command;
        // The real-time formatter hears every change through its sink and never fetches, so nothing is queued
        // for it.
        bool queuesModifications = true;
    };

    // The registered clients in registration order, under their own re-entrant lock. Records are shared so that
    // a record stays whole for whoever still uses it after its client is unregistered.
    class FORMATTER_API ZFMRegisteredClientMap
    {
    public:
        ZFMRegisteredClientMap() = default;
        explicit ZFMRegisteredClientMap(ZFMFormatterMgr* manager) : m_manager(manager) {}
        ZFMRegisteredClientMap(const ZFMRegisteredClientMap&) = delete;
        ZFMRegisteredClientMap& operator=(const ZFMRegisteredClientMap&) = delete;

        void SetFormatterMgr(ZFMFormatterMgr* manager) { m_manager = manager; }
        uint32_t Register(ZFMSendNotification* sink);
        void UnRegister(uint32_t id);
        std::shared_ptr<ZFMRegisteredClient> Get(uint32_t id);
        // Appends copies of the list to the pending list of every client but the sender.
        void AddModifications(uint32_t sender, const ZFMMessageList& list);
        // Sends the list to every client but the sender that has a sink; sender 0 reaches them all.
        void SendNotification(uint32_t sender, const ZFMMessageList& list);
        // Sends the list to that one client's sink, if it has one.
        void SendTo(uint32_t id, const ZFMMessageList& list);

    private:
        IAppLog* Log() const;
        std::vector<uint32_t> Ids();
        std::shared_ptr<ZFMRegisteredClient> Find(uint32_t id);
        void Deliver(uint32_t id, ZFMRegisteredClient& client, const ZFMMessageList& list);
        void LogNotification(uint32_t sender, const ZFMMessageList& list);

        std::vector<std::pair<uint32_t, std::shared_ptr<ZFMRegisteredClient>>> m_clients;
        ZFMFormatterMgr* m_manager = nullptr;
        uint32_t m_nextClientId = 1;
        ZFMCriticalSection m_lock;
    };

    static ZFMFormatterMgr* GetFormatterMgr(_ZS_OBJID storage);
    static void ReleaseFormatterMgr(_ZS_OBJID storage);

    ~ZFMFormatterMgr();
    ZFMFormatterMgr(const ZFMFormatterMgr&) = delete;
    ZFMFormatterMgr& operator=(const ZFMFormatterMgr&) = delete;

    // A null sink is legal: the client then only fetches its modifications.
    uint32_t RegisterClient(ZFMSendNotification* sink);
    // Removes the client with its pending modifications; its sink is not told.
    void UnRegisterClient(uint32_t client);

    // Runs the command on the caller's thread; afterwards result holds the command's results. A refused command
    // or an unknown client leaves result untouched.
    void DoCommand(uint32_t client, const ZFMMessageList& command, ZFMMessageList& result);
    // Starts the command on a worker thread and returns at once.
    void BeginCommand(uint32_t client, const ZFMMessageList& command);
    // Waits until no asynchronous command of this manager runs and its end has been told. False, at once, when called
    // on a worker of this manager (from a sink during its command or its end), which could never see it end.
    bool WaitForCommand();
    // The results of the client's last command. False, with result untouched, when the client is unknown or its
    // asynchronous command still runs.
    bool GetCommandResult(uint32_t client, ZFMMessageList& result);

    // Sends to every client but the sender that has a sink; nothing is queued.
    void SendNotification(uint32_t sender, const ZFMMessage& message);
    void SendNotification(uint32_t sender, const ZFMMessageList& list);
    // Queues copies for every client but the sender and sends them; ignored when the sender is no client.
    void NewModification(uint32_t sender, const ZFMMessage& message);
    void NewModification(uint32_t sender, const ZFMMessageList& list);
    // Hands the client its pending modifications and empties its queue.
    void GetModificationList(uint32_t client, ZFMMessageList& list);

    // Start and end a client's command record without running anything; they do not look at the busy mark, but
    // are ignored while an asynchronous command runs, which they would otherwise reset.
    void BeginModification(uint32_t client, const ZFMMessageList& command);
    void BeginModification(uint32_t client);
    void EndModification(uint32_t client, const ZFMMessageList& list);
    // Set and clear the busy mark; ignored while an asynchronous command runs, except from its worker.
    void StartCommand(uint32_t client);
    void EndCommand(uint32_t client, bool all);

    _ZS_OBJID GetStorage() const { return m_storageId; }

private:
    ZFMFormatterMgr(_ZS_OBJID storage, std::shared_ptr<CAppLogHolder> logHolder);

    bool CanProcessCommand(uint32_t client, const ZFMMessageList& command) const;
    bool IsAsyncCommandRunning() const;
    bool IsOnWorker() const;
    static bool IsWorkerThreadOf(const ZFMFormatterMgr* manager);
    // True, with the release noted for the worker's end, on a worker of the storage's manager.
    static bool DeferReleaseToWorkerEnd(_ZS_OBJID storage);
    void JoinWorkers();
    bool HoldsBackFrom(const ZFMRegisteredClient& client) const;
    void HoldBack(const ZFMMessageList& list);
    void DeliverHeldBack();
    void RunCommand(ZFMCommand& command);
    static void ProcessCommand(ZFMCommand* command, ZFMFormatterMgr* manager);
    static void ProcessThreadCommand(ZFMFormatterMgr* manager, const std::shared_ptr<ZFMRegisteredClient>& client);
    void FinishAsyncCommand(ZFMRegisteredClient& client);
    std::vector<std::thread> TakeFinishedWorkers();
    void EndAsyncRun();
    IAppLog* Log() const;

    ZFMRegisteredClientMap m_clientMap;
    std::unique_ptr<ZFMRealTimeFormatter> m_realTimeFormatter;
    _ZS_OBJID m_storageId;
    uint32_t m_busyClient = 0;
    ZFMCriticalSection m_instanceLock;
    std::shared_ptr<CAppLogHolder> m_logHolder;

    // The asynchronous command. m_asyncClient is set under the instance lock and the async lock together, so
    // reading it under either is safe; the async lock is a leaf: nothing else is taken while it is held.
    std::mutex m_asyncLock;
    std::condition_variable m_asyncEnded;
    uint32_t m_asyncClient = 0;
    int m_asyncRunning = 0;             // workers that have not yet told their command's end
    std::vector<std::thread> m_workers; // not yet joined
    // What other threads sent the real-time formatter while its asynchronous command ran; delivered from the
    // worker before the command ends, so that the formatter is never called on two threads at once.
    std::vector<ZFMMessageList> m_heldBack;
    uint32_t m_formatterClient = 0;
};

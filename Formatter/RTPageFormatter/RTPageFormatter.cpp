// The real-time formatter object: construction, storage binding, the command cycle and the change reports.
#include "Formatter/RTPageFormatter/RTPageFormatter.h"

namespace
{

// The formatter starts unbound: with a null manager the constructor registers no client, and a
// later SetStorage call binds it.
std::unique_ptr<ZFMRealTimeFormatter> MakeRealTimeFormatter()
{
    return std::make_unique<CRTPageFormatter>(L_NULL_ID, nullptr);
}

// Every manager made after the library is loaded gets a real-time formatter.
const bool g_factoryRegistered = (ZFMSetRealTimeFormatterFactory(&MakeRealTimeFormatter), true);

} // namespace

CRTPageFormatter::CRTPageFormatter(_ZS_OBJID storage, ZFMFormatterMgr* manager)
{
    ResetMembers();
    SetStorage(storage, manager);
    m_log = std::make_unique<CRTAppLog>();
    m_undoList.SetFormatter(this);
    RT_LOG(Log(), RTLogKind::Plain) << "CRTPageFormatter";
    // The undo list gets the pointer that m_log owns, so the destructor has to take it back before
    // m_log is reset.
    m_undoList.SetLog(Log());
    m_reload = true;
}

CRTPageFormatter::~CRTPageFormatter()
{
    RT_LOG(Log(), RTLogKind::Plain) << "CRTPageFormatter::~CRTPageFormatter";
    // Client id 0 means not registered, so a formatter that was never bound skips this.
    if (m_formatterMgr && m_clientId != 0)
        m_formatterMgr->UnRegisterClient(m_clientId);
    ReleasePage();
    // Entries may report while they go: nobody is listening any more.
    m_undoList.SetFormatter(nullptr);
    m_undoList.Clear();
    m_modifications.clear();
    m_undoList.SetLog(nullptr);
    m_log.reset();
}

void CRTPageFormatter::ResetMembers()
{
    // m_clientId is not reset here. Clearing the manager while a client is registered would lose
    // the pointer needed to unregister it, so this runs only before the first SetStorage.
    m_storageId = L_NULL_ID;
    m_pageId = L_NULL_ID;
    m_ocrOptions = 0;
    m_registry.reset();
    m_formatterMgr = nullptr;
}

void CRTPageFormatter::SetStorage(_ZS_OBJID storage, ZFMFormatterMgr* manager)
{
    // The id belongs to the old manager, so it is given back there before the new manager replaces
    // the pointer. A null manager leaves the formatter unbound with id 0.
    if (m_formatterMgr && m_clientId != 0)
        m_formatterMgr->UnRegisterClient(m_clientId);
    m_clientId = 0;
    m_storageId = storage;
    m_formatterMgr = manager;
    if (manager)
        m_clientId = manager->RegisterClient(this);
}

void CRTPageFormatter::ProcessCommand(ZFMCommand& command)
{
    {
        // The lock covers only the flag, so that Send on another thread can queue its messages
        // while the command runs instead of waiting for it.
        const std::scoped_lock guard(m_outsideLock);
        m_commandRunning = true;
    }
    RT_LOG(Log(), RTLogKind::Plain) << "Begin Command";
    CRTLogTimer timer(Log(), "ProcessCommand");
    // Each result carries the codes of its own command only.
    m_result = ZFMMessage(MT_Notification);
    m_result.SetId(MI_EndCommand);
    const ZFMMessageList& messages = command.GetCommandList();
    if (!messages.empty())
    {
        m_result.SetObjId(messages.front().GetObjId());
        m_result.SetObjType(messages.front().GetObjType());
    }
    try
    {
        IObjDump* dump = m_log ? m_log->ObjDump("RTResultDump") : nullptr;
        try
        {
            // An exception ends the list, but codes already added stay in m_result. If the second
            // of three messages throws an unknown exception, the third never runs and the result
            // holds the first message's codes followed by 38.
            for (const ZFMMessage& message : messages)
                CallCommand(message);
        }
        catch (...)
        {
            if (dump)
                dump->Release();
            throw;
        }
        m_result.Dump(dump);
        if (dump)
            dump->Release();
        command.AddResult(m_result);
    }
    catch (const _ZE_ERROR code)
    {
        // A thrown store code is passed on unchanged; anything else that is thrown becomes 38
        // below.
        AddErrorCodeAttr(code);
        command.AddResult(m_result);
        RT_LOG(Log(), RTLogKind::Error) << "Exception In CRTPageFormatter::ProcessCommand";
    }
    catch (...)
    {
        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_INTERNAL_ERROR));
        command.AddResult(m_result);
        RT_LOG(Log(), RTLogKind::Error) << "Unknown Exception In CRTPageFormatter::ProcessCommand";
    }
    timer.End("End Command", __FILE__, __LINE__);

    // What other clients changed meanwhile is followed now, in the order it arrived.
    const std::scoped_lock guard(m_outsideLock);
    // The lock is held until the flag is cleared, so a Send arriving now waits and is handled
    // after the held-back lists. The mutex is not recursive: nothing called from this loop may
    // call Send on this thread.
    while (!m_heldBack.empty())
    {
        std::vector<ZFMMessageList> held = std::move(m_heldBack);
        m_heldBack.clear();
        for (const ZFMMessageList& list : held)
            HandleOutsideChanges(list);
    }
    m_commandRunning = false;
}

_ZE_ERROR CRTPageFormatter::AddErrorCodeAttr(_ZE_ERROR code)
{
    m_result.AddAttr(std::make_unique<ZFMErrorCodeMsgAttr>(code));
    return code;
}

// ---- Change reports ----------------------------------------------------------------------------------------------

namespace
{

// The node must not be null; both callers check that first.
ZFMMessage MessageAbout(ZFMMessageType type, ZFMMessageId id, const VimaPtr& node)
{
    ZFMMessage message(type);
    message.SetId(id);
    message.SetObjId(node->m_ownID);
    message.SetObjType(VimaStoreTypeOf(node->GetType()));
    return message;
}

} // namespace

void CRTPageFormatter::AddModification(const VimaPtr& node, ZFMMessageId id, bool flush)
{
    // A null node returns before the flush, so reports queued earlier stay queued.
    if (!node)
        return;
    m_modifications.AddMessage(MessageAbout(MT_Modification, id, node));
    if (flush)
        FlushModifications();
}

void CRTPageFormatter::FlushModifications()
{
    if (m_formatterMgr && !m_modifications.empty())
        m_formatterMgr->NewModification(m_clientId, m_modifications);
    // The queue is emptied without a manager too, so reports made while unbound are dropped, not
    // delivered after a later binding.
    m_modifications.clear();
}

void CRTPageFormatter::SendOpenObject(const VimaPtr& node, bool flag)
{
    if (!node)
        return;
    // This goes out directly and not through m_modifications, so it can overtake modification
    // reports that are still queued.
    ZFMMessage notice = MessageAbout(MT_Notification, MI_OpenObject, node);
    notice.AddAttr(0, std::make_unique<ZFMBoolMsgAttr>(flag));
    if (m_formatterMgr)
        m_formatterMgr->SendNotification(m_clientId, notice);
}

void CRTPageFormatter::SendToEveryClient(const ZFMMessage& message)
{
    if (m_formatterMgr)
        m_formatterMgr->SendNotification(0, message);
}

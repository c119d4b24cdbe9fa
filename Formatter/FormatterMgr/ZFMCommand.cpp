#include "Formatter/FormatterMgr/ZFMCommand.h"

#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"
#include "Rekmon/AppLog.h"

ZFMMessage ZFMCommand::Notice(ZFMMessageId id) const
{
    // A notice is about the command's first object, or about nothing for an empty command.
    ZFMMessage notice(MT_Notification);
    notice.SetId(id);
    if (!m_commandList.empty())
    {
        notice.SetObjId(m_commandList.front().GetObjId());
        notice.SetObjType(m_commandList.front().GetObjType());
    }
    return notice;
}

void ZFMCommand::NewCommand(const ZFMMessageList& command)
{
    m_manager->StartCommand(m_clientId);
    m_threadId = 0;
    m_commandList = command;
    m_modificationList.clear();
    m_resultList.clear();
    m_manager->SendNotification(m_clientId, Notice(MI_StartCommand));
}

void ZFMCommand::EndCommand(bool all)
{
    m_manager->EndCommand(m_clientId, all);
    constexpr uint32_t EVERY_CLIENT = 0;
    m_manager->SendNotification(all ? EVERY_CLIENT : m_clientId, Notice(MI_EndCommand));
}

void ZFMCommand::Dump(IObjDump* dump) const
{
    if (!dump)
        return;
    dump->BeginObject("ZFMCommand");
    dump->WriteInt("ThreadId", static_cast<int32_t>(m_threadId));
    dump->WriteString("CommandList", "OBJ");
    m_commandList.Dump(dump);
    dump->WriteString("ModificationList", "OBJ");
    m_modificationList.Dump(dump);
    dump->WriteInt("ZFMClientId", static_cast<int32_t>(m_clientId));
    dump->WriteString("Result", "OBJ");
    m_resultList.Dump(dump);
    dump->EndObject();
    dump->EndLine();
}

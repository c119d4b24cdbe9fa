// One client's command record: the messages of its current command and the results the real-time formatter adds.
// Every registered client owns one, reused for each of its commands; starting a command empties it.
//
// The manager touches a record under its instance lock; while an asynchronous command runs, its worker alone
// uses that client's record, and the results can be fetched once it has ended (ZFMFormatterMgr::GetCommandResult).
#pragma once

#include "Formatter/FormatterMgr/ZFMMessage.h"

class ZFMFormatterMgr;

class FORMATTER_API ZFMCommand
{
public:
    explicit ZFMCommand(ZFMFormatterMgr* manager) : m_manager(manager) {}

    void SetClient(uint32_t client) { m_clientId = client; }
    uint32_t GetClient() const { return m_clientId; }
    ZFMFormatterMgr* GetFormatterMgr() const { return m_manager; }
    // The messages of the current command, in the order the client sent them.
    const ZFMMessageList& GetCommandList() const { return m_commandList; }
    void SetThreadId(uint32_t threadId) { m_threadId = threadId; }

    // Marks the client busy, takes a copy of the command and tells the other clients that it starts.
    void NewCommand(const ZFMMessageList& command);
    // Clears the busy mark and tells that the command ended: every client when all is set, else all but this one.
    void EndCommand(bool all);

    void AddResult(const ZFMMessage& result) { m_resultList.AddMessage(result); }
    void GetResult(ZFMMessageList& result) const { result = m_resultList; }

    void Dump(IObjDump* dump) const;

private:
    ZFMMessage Notice(ZFMMessageId id) const;

    uint32_t m_threadId = 0;
    ZFMMessageList m_commandList;
    ZFMMessageList m_modificationList; // emptied with each command; nothing fills it
    uint32_t m_clientId = 0;
    ZFMMessageList m_resultList;
    ZFMFormatterMgr* m_manager;
};

// Every log entry a run writes, as "module: text" or "error: text"; a test fails on any it did not ask for.
#pragma once

#include "Zelto/ZeltoLog.h"

#include <string>
#include <vector>

class LoggedEntries
{
public:
    LoggedEntries()
    {
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& record)
            {
                if (record.event == ZeltoLogEvent::Open)
                    m_module = record.module;
                else if (record.event == ZeltoLogEvent::Text)
                    m_entries.push_back(m_module + ": " + std::string(record.text));
                else if (record.event == ZeltoLogEvent::Error)
                    m_entries.push_back("error: " + std::string(record.text));
            });
    }
    ~LoggedEntries() { ZeltoSetLogReceiver({}); }
    LoggedEntries(const LoggedEntries&) = delete;
    LoggedEntries& operator=(const LoggedEntries&) = delete;

    // All entries, one a line.
    std::string All() const
    {
        std::string all;
        for (const std::string& entry : m_entries)
            all += entry + '\n';
        return all;
    }
    std::vector<std::string> m_entries;

private:
    std::string m_module;
};

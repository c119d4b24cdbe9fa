// Records what the store's log receives while the capture lives, or counts its errors alone.
#pragma once

#include "Zelto/Zelto.h"

#include <string>
#include <vector>

struct LoggedError
{
    std::string module;
    std::string sourceFile;
    int line = 0;
    std::string text;
    int error = 0;
    int indent = 0;
};

class LogCapture
{
public:
    LogCapture()
    {
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& record)
            {
                if (record.event == ZeltoLogEvent::Error)
                    m_errors.push_back({std::string(record.module), std::string(record.sourceFile), record.line,
                                        std::string(record.text), record.error, record.indent});
                else if (record.event == ZeltoLogEvent::Text)
                    m_texts.emplace_back(record.text);
                else if (record.event == ZeltoLogEvent::Open)
                    m_modules.emplace_back(record.module);
            });
    }
    ~LogCapture() { ZeltoSetLogReceiver({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LoggedError> m_errors;
    std::vector<std::string> m_texts;
    std::vector<std::string> m_modules;
};

// Counts the store's error entries while it lives and keeps nothing else, so that it can watch a timed run.
class StoreErrorCount
{
public:
    StoreErrorCount()
    {
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& record)
            {
                if (record.event == ZeltoLogEvent::Error)
                    ++m_errors;
            });
    }
    ~StoreErrorCount() { ZeltoSetLogReceiver({}); }
    StoreErrorCount(const StoreErrorCount&) = delete;
    StoreErrorCount& operator=(const StoreErrorCount&) = delete;
    int Errors() const { return m_errors; }

private:
    int m_errors = 0;
};

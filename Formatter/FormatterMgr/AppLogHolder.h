// The application log of the managers: the log library loaded at run time, its factory and the log named
// "FormatterManager". Any failure on the way leaves the holder without a log, and every record is then skipped.
// Shared by all managers; it lives while one of them does.
#pragma once

#include "Rekmon/AppLog.h"

#include <cstdint>

// A log of the log library, opened by name: the loaded module, its log manager and the log. A missing module,
// entry or settings file leaves the manager and the log null (the module stays loaded once loaded). Throws only
// what the library throws.
struct AppLogOpening
{
    void* library = nullptr;
    IAppLogFactory* manager = nullptr;
    IAppLog* log = nullptr;
};
AppLogOpening OpenApplicationLog(const char* logName);

class CAppLogHolder
{
public:
    CAppLogHolder();
    ~CAppLogHolder();
    CAppLogHolder(const CAppLogHolder&) = delete;
    CAppLogHolder& operator=(const CAppLogHolder&) = delete;

    IAppLog* GetLog() const { return m_log; }

private:
    void Open();
    void Close();

    IAppLogFactory* m_factory = nullptr;
    void* m_library = nullptr;
    IAppLog* m_log = nullptr;
};

enum class RecordKind
{
    Plain,
    Information,
    Error,
};

// One record of the manager's log, framed with its source file and line and written when the scope ends. Every
// piece is skipped when there is no log.
class ZFMLogRecord
{
public:
    ZFMLogRecord(IAppLog* log, RecordKind kind, const char* file, int line);
    ~ZFMLogRecord();
    ZFMLogRecord(const ZFMLogRecord&) = delete;
    ZFMLogRecord& operator=(const ZFMLogRecord&) = delete;

    ZFMLogRecord& operator<<(const char* text);
    ZFMLogRecord& operator<<(int value);
    ZFMLogRecord& operator<<(uint32_t value) { return *this << static_cast<int>(value); }

private:
    IAppLog* m_log;
};

#define ZFM_LOG(log, kind) ZFMLogRecord((log), (kind), __FILE__, __LINE__)

// The real-time formatter's application log: the log library loaded at run time, its manager and the log named
// "RealTimePageFormatter". Without the library, its settings file or the log, nothing is written and every
// record, timer and dump below is skipped; the formatter works the same.
//
// Owned by the formatter; records are written on the command's thread (the log keeps one record per thread).
#pragma once

#include "Rekmon/AppLog.h"

#include <string>

enum class RTLogKind
{
    Plain,
    Error,       // a fault the formatter detected or caught
    FailedCheck, // a condition the caller was expected to meet
    Entry,       // entering a command handler
};

class CRTAppLog
{
public:
    CRTAppLog();
    ~CRTAppLog();
    CRTAppLog(const CRTAppLog&) = delete;
    CRTAppLog& operator=(const CRTAppLog&) = delete;

    IAppLog* Log() const { return m_log; }
    // A dump object of that name, or null; the caller releases it.
    IObjDump* ObjDump(const char* name) const;
    // A drawing object of that name, or null; the caller releases it.
    IAppLogDrawing* Drawing(const char* name) const;

private:
    void Open();

    void* m_library = nullptr;
    IAppLogFactory* m_manager = nullptr;
    IAppLog* m_log = nullptr;
};

// One record framed with its source file and line, written when the scope ends.
class CRTLogRecord
{
public:
    CRTLogRecord(IAppLog* log, RTLogKind kind, const char* file, int line);
    ~CRTLogRecord();
    CRTLogRecord(const CRTLogRecord&) = delete;
    CRTLogRecord& operator=(const CRTLogRecord&) = delete;

    CRTLogRecord& operator<<(const char* text);
    CRTLogRecord& operator<<(const std::string& text) { return *this << text.c_str(); }
    CRTLogRecord& operator<<(int value);

private:
    IAppLog* m_log;
};

// A named timer, started on construction; End writes the elapsed time after the given text and removes it.
class CRTLogTimer
{
public:
    CRTLogTimer(IAppLog* log, const char* name);
    ~CRTLogTimer();
    CRTLogTimer(const CRTLogTimer&) = delete;
    CRTLogTimer& operator=(const CRTLogTimer&) = delete;

    void End(const char* text, const char* file, int line);

private:
    IAppLog* m_log;
    int m_id = 0;
};

#define RT_LOG(log, kind) CRTLogRecord((log), (kind), __FILE__, __LINE__)
// A failed check: the condition's text after "Exp.: ".
#define RT_CHECK_FAILED(log, text) (RT_LOG((log), RTLogKind::FailedCheck) << "Exp.: " << (text))

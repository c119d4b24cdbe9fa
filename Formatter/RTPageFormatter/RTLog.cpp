/*
 * Frames messages and timings as records in a log that may be absent. CRTAppLog obtains the
 * library, manager and log together and holds them until it is destroyed, so records and timers,
 * which keep only a bare log pointer, must not outlive it. A null log turns their calls into
 * no-ops.
 */
#include "Formatter/RTPageFormatter/RTLog.h"

#include "Formatter/FormatterMgr/AppLogHolder.h"

#include "Torbell/TorbellModules.h"

#include <cstdio>
#include <utility>

namespace
{

constexpr const char* FORMATTER_LOG_NAME = "RealTimePageFormatter";
constexpr size_t TIME_TEXT_SIZE = 256; // the elapsed time is printed into at most 255 characters

} // namespace

CRTAppLog::CRTAppLog()
{
    try
    {
        Open();
    }
    catch (...)
    {
        // A library that fails while opening may have handed out half-made objects: they are dropped, not released.
        m_manager = nullptr;
        m_log = nullptr;
    }
}

void CRTAppLog::Open()
{
    const AppLogOpening opening = OpenApplicationLog(FORMATTER_LOG_NAME);
    m_library = opening.library;
    m_manager = opening.manager;
    m_log = opening.log;
}

// The library goes last because the code behind both Release calls lives in it.
CRTAppLog::~CRTAppLog()
{
    if (m_log)
        std::exchange(m_log, nullptr)->Release();
    if (m_manager)
        std::exchange(m_manager, nullptr)->Release();
    if (m_library)
        FreeLibrary(std::exchange(m_library, nullptr));
}

IObjDump* CRTAppLog::ObjDump(const char* name) const
{
    IObjDump* dump = nullptr;
    if (m_manager)
        m_manager->GetObjDump(name, &dump);
    return dump;
}

IAppLogDrawing* CRTAppLog::Drawing(const char* name) const
{
    IAppLogDrawing* drawing = nullptr;
    if (m_manager)
        m_manager->GetDrawing(name, &drawing);
    return drawing;
}

// Writes the frame's head: begin mark, source mark, file and line, then a kind mark, which Plain
// leaves out.
CRTLogRecord::CRTLogRecord(IAppLog* log, RTLogKind kind, const char* file, int line) : m_log(log)
{
    if (!m_log)
        return;
    m_log->PutChar(APPLOG_RECORD_BEGIN)->PutChar(APPLOG_RECORD_SOURCE)->PutString(file)->PutInt(line);
    switch (kind)
    {
    case RTLogKind::Error:
        m_log->PutChar(APPLOG_KIND_ERROR);
        break;
    case RTLogKind::FailedCheck:
        m_log->PutChar(APPLOG_KIND_FAILED_CHECK);
        break;
    case RTLogKind::Entry:
        m_log->PutChar(APPLOG_KIND_INFO);
        break;
    case RTLogKind::Plain:
        break;
    }
}

// Closes the frame; a temporary record ends with its full statement, after the last <<.
CRTLogRecord::~CRTLogRecord()
{
    if (m_log)
        m_log->PutChar(APPLOG_RECORD_END);
}

CRTLogRecord& CRTLogRecord::operator<<(const char* text)
{
    if (m_log)
        m_log->PutString(text);
    return *this;
}

CRTLogRecord& CRTLogRecord::operator<<(int value)
{
    if (m_log)
        m_log->PutInt(value);
    return *this;
}

CRTLogTimer::CRTLogTimer(IAppLog* log, const char* name) : m_log(log)
{
    // C++17 evaluates the chain left to right, so CreateTimer can fill m_id before ResetTimer and
    // StartTimer read it.
    if (m_log)
        m_log->CreateTimer(name, &m_id)->ResetTimer(m_id)->StartTimer(m_id);
}

CRTLogTimer::~CRTLogTimer()
{
    if (m_log)
        m_log->RemoveTimer(m_id);
}

void CRTLogTimer::End(const char* text, const char* file, int line)
{
    if (!m_log)
        return;
    m_log->StopTimer(m_id);
    char time[TIME_TEXT_SIZE];
    std::snprintf(time, sizeof time, "%d", m_log->GetTimerValue(m_id));
    CRTLogRecord(m_log, RTLogKind::Plain, file, line) << text << " Time: " << time;
    m_log->RemoveTimer(m_id);
    // With the log cleared, a second End does nothing and the destructor does not remove the timer
    // again.
    m_log = nullptr;
}

#include "Formatter/FormatterMgr/AppLogHolder.h"

#include "Torbell/TorbellModules.h"

#include <utility>

namespace
{

constexpr int SETTINGS_OPENED = 0;
constexpr const char* MANAGER_LOG_NAME = "FormatterManager";

} // namespace

CAppLogHolder::CAppLogHolder()
{
    try
    {
        Open();
    }
    catch (...)
    {
        // A log library that fails while opening leaves the managers without a log; what it handed out so far
        // may be half made, so it is dropped, not released (a loaded module stays loaded in any case).
        m_factory = nullptr;
        m_library = nullptr;
        m_log = nullptr;
    }
}

AppLogOpening OpenApplicationLog(const char* logName)
{
    AppLogOpening opening;
    opening.library = LoadLibraryA(APPLOG_MODULE_NAME);
    if (!opening.library)
        return opening;
    const auto create = reinterpret_cast<CreateRekmonFn>(GetProcAddress(opening.library, APPLOG_ENTRY_NAME));
    if (!create)
        return opening;
    create(&opening.manager);
    if (!opening.manager)
        return opening;
    if (opening.manager->OpenSettings(APPLOG_SETTINGS_FILE) != SETTINGS_OPENED)
    {
        std::exchange(opening.manager, nullptr)->Release();
        return opening;
    }
    opening.manager->OpenLog(logName, &opening.log);
    return opening;
}

void CAppLogHolder::Open()
{
    const AppLogOpening opening = OpenApplicationLog(MANAGER_LOG_NAME);
    m_library = opening.library;
    m_factory = opening.manager;
    m_log = opening.log;
}

CAppLogHolder::~CAppLogHolder()
{
    try
    {
        Close();
    }
    catch (...)
    {
        // Nothing more can be given back.
    }
}

void CAppLogHolder::Close()
{
    if (m_log)
        std::exchange(m_log, nullptr)->Release();
    if (m_factory)
        std::exchange(m_factory, nullptr)->Release();
    if (m_library)
        FreeLibrary(std::exchange(m_library, nullptr));
}

ZFMLogRecord::ZFMLogRecord(IAppLog* log, RecordKind kind, const char* file, int line) : m_log(log)
{
    if (!m_log)
        return;
    m_log->PutChar(APPLOG_RECORD_BEGIN)->PutChar(APPLOG_RECORD_SOURCE)->PutString(file)->PutInt(line);
    if (kind == RecordKind::Information)
        m_log->PutChar(APPLOG_KIND_INFO);
    else if (kind == RecordKind::Error)
        m_log->PutChar(APPLOG_KIND_ERROR);
}

ZFMLogRecord::~ZFMLogRecord()
{
    if (m_log)
        m_log->PutChar(APPLOG_RECORD_END);
}

ZFMLogRecord& ZFMLogRecord::operator<<(const char* text)
{
    if (m_log)
        m_log->PutString(text);
    return *this;
}

ZFMLogRecord& ZFMLogRecord::operator<<(int value)
{
    if (m_log)
        m_log->PutInt(value);
    return *this;
}

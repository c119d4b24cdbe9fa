/*
 * Builds log records out of chained calls and keeps named timers. Each thread has its own record
 * in a map, and the record's stage decides whether the next text is the source file, the line
 * number or part of the message. The begin code starts the record afresh; the end code writes it
 * as one line and drops it. One lock covers records and timers: the public methods take it, and
 * the helpers that touch records count on it being held.
 */
#include "Log.h"

namespace rekmon
{
namespace
{

spdlog::level::level_enum LevelOf(int kind)
{
    switch (kind)
    {
    case APPLOG_KIND_ERROR:
        return spdlog::level::err;
    case APPLOG_KIND_FAILED_CHECK:
        return spdlog::level::warn;
    default:
        return spdlog::level::info;
    }
}

bool IsKind(int code)
{
    return code == APPLOG_KIND_INFO || code == APPLOG_KIND_ERROR || code == APPLOG_KIND_FAILED_CHECK;
}

std::string WithoutTrailingBreaks(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

Log::Record& Log::CurrentRecord()
{
    // A thread without a record gets one in the Message stage, so text put before a begin code
    // counts as message.
    return m_records[std::this_thread::get_id()];
}

void Log::Append(Record& record, const std::string& text)
{
    switch (record.stage)
    {
    case Stage::File:
        record.file = text;
        record.stage = Stage::Line;
        return;
    case Stage::Line:
        // PutInt(42) arrives here as "42" and is turned back into 42; text that does not start
        // with a number gives 0.
        record.line = std::atoi(text.c_str());
        record.stage = Stage::Kind;
        return;
    default:
        record.message += text;
        record.stage = Stage::Message;
    }
}

void Log::Write(const Record& record)
{
    const auto message = WithoutTrailingBreaks(record.message);
    if (record.file.empty())
        m_output->log(LevelOf(record.kind), "{}", message);
    else
        m_output->log(LevelOf(record.kind), "{}:{} {}", record.file, record.line, message);
}

IAppLog* Log::PutChar(int code)
{
    const std::scoped_lock guard(m_lock);
    auto& record = CurrentRecord();
    if (code == APPLOG_RECORD_BEGIN)
        record = Record{Stage::Begun};
    else if (code == APPLOG_RECORD_SOURCE && record.stage == Stage::Begun)
        record.stage = Stage::File;
    else if (code == APPLOG_RECORD_END)
    {
        Write(record);
        // Ends the life of what the reference names, so it must follow Write, and nothing may use
        // the reference afterwards.
        m_records.erase(std::this_thread::get_id());
    }
    else if (record.stage == Stage::Kind && IsKind(code))
    {
        // A kind counts only directly after the source line: 105 there sets the kind, while later
        // in the message it adds the letter i.
        record.kind = code;
        record.stage = Stage::Message;
    }
    else if (code >= ' ' && code < 0x7F)
        Append(record, std::string(1, static_cast<char>(code)));
    return this;
}

IAppLog* Log::PutInt(int value)
{
    const std::scoped_lock guard(m_lock);
    Append(CurrentRecord(), std::to_string(value));
    return this;
}

IAppLog* Log::PutString(const char* text)
{
    const std::scoped_lock guard(m_lock);
    Append(CurrentRecord(), text ? text : "");
    return this;
}

IAppLog* Log::CreateTimer(const char* name, int* id)
{
    const std::scoped_lock guard(m_lock);
    // Ids count up and are not reused after RemoveTimer, so an old id does not reach a newer
    // timer.
    const int newId = m_nextTimerId++;
    m_timers[newId].name = name ? name : "";
    if (id)
        *id = newId;
    return this;
}

IAppLog* Log::ResetTimer(int id)
{
    const std::scoped_lock guard(m_lock);
    // Keeps the name but clears the time and the running mark, so a running timer has to be
    // started again.
    if (auto found = m_timers.find(id); found != m_timers.end())
        found->second = Timer{found->second.name};
    return this;
}

IAppLog* Log::StartTimer(int id)
{
    const std::scoped_lock guard(m_lock);
    if (auto found = m_timers.find(id); found != m_timers.end())
    {
        found->second.start = std::chrono::steady_clock::now();
        found->second.running = true;
    }
    return this;
}

IAppLog* Log::StopTimer(int id)
{
    const std::scoped_lock guard(m_lock);
    if (auto found = m_timers.find(id); found != m_timers.end() && found->second.running)
    {
        // Adds to earlier stretches: runs of 30 ms and 20 ms with no reset between them give 50.
        found->second.elapsed += std::chrono::steady_clock::now() - found->second.start;
        found->second.running = false;
    }
    return this;
}

int Log::GetTimerValue(int id)
{
    const std::scoped_lock guard(m_lock);
    const auto found = m_timers.find(id);
    if (found == m_timers.end())
        return 0;
    auto elapsed = found->second.elapsed;
    if (found->second.running)
        elapsed += std::chrono::steady_clock::now() - found->second.start;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

IAppLog* Log::RemoveTimer(int id)
{
    const std::scoped_lock guard(m_lock);
    m_timers.erase(id);
    return this;
}

void Log::Release()
{
    delete this;
}

} // namespace rekmon

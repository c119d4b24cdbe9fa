// One named log: records assembled per thread and written as one line each, and named timers.
#pragma once

#include "Rekmon/AppLog.h"

#include <spdlog/logger.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rekmon
{

class Log final : public IAppLog
{
public:
    explicit Log(std::shared_ptr<spdlog::logger> output) : m_output(std::move(output)) {}

    IAppLog* PutChar(int code) override;
    IAppLog* PutInt(int value) override;
    IAppLog* PutString(const char* text) override;

    IAppLog* CreateTimer(const char* name, int* id) override;
    IAppLog* ResetTimer(int id) override;
    IAppLog* StartTimer(int id) override;
    IAppLog* StopTimer(int id) override;
    int GetTimerValue(int id) override;
    IAppLog* RemoveTimer(int id) override;

    void Release() override;

private:
    // Where a record under construction stands: its source file and line come first, then an optional kind.
    enum class Stage
    {
        Begun,
        File,
        Line,
        Kind,
        Message,
    };

    struct Record
    {
        Stage stage = Stage::Message;
        std::string file;
        int line = 0;
        int kind = 0;
        std::string message;
    };

    struct Timer
    {
        std::string name;
        std::chrono::steady_clock::time_point start{};
        std::chrono::steady_clock::duration elapsed{};
        bool running = false;
    };

    Record& CurrentRecord();
    static void Append(Record& record, const std::string& text);
    void Write(const Record& record);

    std::shared_ptr<spdlog::logger> m_output;
    std::mutex m_lock;
    std::map<std::thread::id, Record> m_records;
    std::map<int, Timer> m_timers;
    int m_nextTimerId = 1;
};

} // namespace rekmon

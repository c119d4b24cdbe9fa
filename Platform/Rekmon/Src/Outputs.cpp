/*
 * Hands out file loggers from one process-wide map, so callers naming the same path and pattern
 * share a single writer.
 */
#include "Outputs.h"

#include <spdlog/sinks/basic_file_sink.h>

#include <map>
#include <mutex>
#include <string>

namespace rekmon
{
namespace
{

constexpr const char* RECORD_PATTERN = "%Y-%m-%d %H:%M:%S.%e [%t] %l %v";
constexpr const char* PLAIN_PATTERN = "%v";

std::shared_ptr<spdlog::logger> SharedFile(const std::filesystem::path& path, const char* pattern)
{
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<spdlog::logger>> files;

    const std::scoped_lock guard(lock);
    // The pattern is part of the key because a logger here is given just one. If opening the file
    // throws, the entry stays null and the next call tries again.
    auto& file = files[path.string() + '\n' + pattern];
    if (!file)
    {
        std::filesystem::create_directories(path.parent_path());
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string());
        file = std::make_shared<spdlog::logger>(path.filename().string(), std::move(sink));
        file->set_pattern(pattern);
        file->set_level(spdlog::level::trace);
        // Flushes after every line, so that lines already logged are not lost in the stream's
        // buffer if the process crashes.
        file->flush_on(spdlog::level::trace);
    }
    return file;
}

} // namespace

std::shared_ptr<spdlog::logger> RecordFile(const std::filesystem::path& path)
{
    return SharedFile(path, RECORD_PATTERN);
}

std::shared_ptr<spdlog::logger> PlainFile(const std::filesystem::path& path)
{
    return SharedFile(path, PLAIN_PATTERN);
}

} // namespace rekmon

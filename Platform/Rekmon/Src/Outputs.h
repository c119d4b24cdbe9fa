// The files that logs and dumps write into. One writer a file for the whole process, so that two factories
// opening the same log append whole lines to it without mixing them.
#pragma once

#include <spdlog/logger.h>

#include <filesystem>
#include <memory>

namespace rekmon
{

// A record writer: a time, thread and level before each line.
std::shared_ptr<spdlog::logger> RecordFile(const std::filesystem::path& path);
// A plain writer: lines as they are given.
std::shared_ptr<spdlog::logger> PlainFile(const std::filesystem::path& path);

} // namespace rekmon

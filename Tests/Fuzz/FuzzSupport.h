// What the fuzz targets that go through page files share: a scratch folder for the files of a run, the store's
// errors since the run began, and the promise check that aborts, after those errors, when a promise is broken.
#pragma once

#include "Zelto/ZeltoLog.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fuzz
{

// The texts of the errors the store posted since the run began; the first call makes the store post them here.
inline std::vector<std::string>& StoreErrors()
{
    static std::vector<std::string> errors;
    static const bool listening = []
    {
        ZeltoSetLogReceiver(
            [](const ZeltoLogRecord& record)
            {
                if (record.event == ZeltoLogEvent::Error)
                    errors.emplace_back(record.text);
            });
        return true;
    }();
    (void)listening;
    return errors;
}

// Whether the store posted an error that names the file, as a refused file's reason does.
inline bool StoreErrorNames(const std::string& file)
{
    for (const std::string& text : StoreErrors())
        if (text.rfind(file + ": ", 0) == 0)
            return true;
    return false;
}

inline void Require(bool promise, const char* what)
{
    if (promise)
        return;
    for (const std::string& error : StoreErrors())
        std::fprintf(stderr, "store error: %s\n", error.c_str());
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// A scratch folder of the process, named after the target, removed when it ends.
class Scratch
{
public:
    explicit Scratch(const std::string& target)
        : m_folder(std::filesystem::temp_directory_path() / (target + "." + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_folder);
    }
    ~Scratch()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string File(const char* name) const { return (m_folder / name).string(); }

private:
    std::filesystem::path m_folder;
};

inline std::string Bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Write(const std::string& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "the scratch file is written");
}

} // namespace fuzz

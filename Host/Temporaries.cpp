#include "Temporaries.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <regex>
#include <unistd.h>

namespace host
{
namespace
{
namespace fs = std::filesystem;

constexpr size_t MAX_TEMPORARY_NAME = 4200; // bytes with the terminating zero, a long path and its suffixes
constexpr size_t TEMPORARY_KINDS = 5;
constexpr unsigned char UTF8_CONTINUATION_MASK = 0xC0; // the top bits of a byte inside a UTF-8 character
constexpr unsigned char UTF8_CONTINUATION = 0x80;

struct Slot
{
    std::atomic<bool> set = false;
    char name[MAX_TEMPORARY_NAME] = {};
};

// Fixed storage, so that the handler reads names without allocating.
std::array<Slot, TEMPORARY_KINDS> g_slots;

extern "C" void OnInterrupt(int signal)
{
    for (Slot& slot : g_slots)
        if (slot.set.load())
            unlink(slot.name);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

Slot& SlotOf(Temporary kind)
{
    return g_slots.at(static_cast<size_t>(kind));
}

// The process named by a temporary is gone: its files are no one's.
bool IsGone(const std::string& pid)
{
    errno = 0;
    const long number = std::strtol(pid.c_str(), nullptr, 10);
    return number > 0 && number != getpid() && kill(static_cast<pid_t>(number), 0) != 0 && errno == ESRCH;
}
} // namespace

std::string TemporaryBase(const std::string& name)
{
    if (name.size() <= MAX_TEMPORARY_BASE)
        return name;
    // Cut where a character starts, so that the name stays whole characters.
    size_t end = MAX_TEMPORARY_BASE;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & UTF8_CONTINUATION_MASK) == UTF8_CONTINUATION)
        --end;
    return name.substr(0, end);
}

std::string TemporaryName(const fs::path& file, const char* kind)
{
    return (file.parent_path() / TemporaryBase(file.filename().string())).string() + "." + kind +
           std::to_string(getpid());
}

void Register(Temporary kind, const std::string& file)
{
    Slot& slot = SlotOf(kind);
    slot.set = false;
    if (file.size() >= sizeof slot.name)
        return;
    std::memcpy(slot.name, file.c_str(), file.size() + 1);
    slot.set = true;
}

void Release(Temporary kind)
{
    SlotOf(kind).set = false;
}

InterruptGuard::InterruptGuard()
{
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

InterruptGuard::~InterruptGuard()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    for (Slot& slot : g_slots)
        slot.set = false;
}

void RemoveStaleTemporaries(const fs::path& folder, const std::set<std::string>& names)
{
    // NAME.probePID, NAME.partPID, NAME.tmpPID, NAME.partPID.tmpPID, and the zip library's NAME.partPID.tmpPID.XXXXXX
    // that earlier runs left.
    static const std::regex temporary(R"((.+?)\.(probe|part|tmp)([0-9]+)(\.tmp[0-9]+(\.[A-Za-z0-9]{6})?)?)");
    std::set<std::string> bases;
    for (const std::string& name : names)
        bases.insert(TemporaryBase(name));
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        std::smatch parts;
        if (std::regex_match(name, parts, temporary) && bases.contains(parts[1].str()) && IsGone(parts[3].str()) &&
            entry->is_regular_file(error))
            fs::remove(entry->path(), error);
    }
}
} // namespace host

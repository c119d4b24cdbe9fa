#include "Memory.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace host
{
namespace
{
constexpr uint64_t NO_LIMIT = std::numeric_limits<uint64_t>::max();
constexpr uint64_t KIBIBYTE = 1024; // bytes

// The "MemAvailable:" line of the kernel's memory figures, in kB there.
uint64_t SystemAvailable()
{
    std::ifstream in("/proc/meminfo");
    std::string key;
    uint64_t value = 0;
    std::string unit;
    while (in >> key >> value >> unit)
        if (key == "MemAvailable:")
            return value * KIBIBYTE;
    return NO_LIMIT;
}

// The address space limit less what is mapped already (the first figure of statm, in pages).
uint64_t AddressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return NO_LIMIT;
    std::ifstream in("/proc/self/statm");
    uint64_t pages = 0;
    if (!(in >> pages))
        return NO_LIMIT;
    const uint64_t mapped = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    return limit.rlim_cur > mapped ? limit.rlim_cur - mapped : 0;
}

uint64_t ReadFigure(const std::string& file)
{
    std::ifstream in(file);
    uint64_t value = 0;
    return in >> value ? value : NO_LIMIT; // "max" reads as no figure
}

// The group of the process in the unified hierarchy: "0::/PATH" in /proc/self/cgroup.
uint64_t ControlGroupLeft()
{
    std::ifstream in("/proc/self/cgroup");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("0::", 0) == 0)
        {
            const std::string folder = "/sys/fs/cgroup" + line.substr(3);
            const uint64_t limit = ReadFigure(folder + "/memory.max");
            const uint64_t used = ReadFigure(folder + "/memory.current");
            if (limit == NO_LIMIT || used == NO_LIMIT)
                return NO_LIMIT;
            return limit > used ? limit - used : 0;
        }
    return NO_LIMIT;
}
} // namespace

uint64_t MemoryAtHand()
{
    return std::min({SystemAvailable(), AddressSpaceLeft(), ControlGroupLeft()});
}
} // namespace host

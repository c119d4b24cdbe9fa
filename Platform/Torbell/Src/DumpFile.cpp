#include "Torbell/TorbellDumpFile.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torbell
{
namespace
{
// A new dump file may be read and written by all, less the umask, as a stream opened for writing makes it.
constexpr mode_t NEW_DUMP_MODE = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
} // namespace

FILE* OpenDumpFile(const char* path, const char* mode)
{
    if (!path || !*path)
        return nullptr;
    const bool append = std::strcmp(mode, "a") == 0;
    // Opened without waiting, so that a FIFO without a reader gives no hold either.
    const int descriptor =
        open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : 0), NEW_DUMP_MODE);
    if (descriptor < 0)
        return nullptr;
    struct stat info
    {
    };
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || (!append && ftruncate(descriptor, 0) != 0))
    {
        close(descriptor);
        return nullptr;
    }
    FILE* file = fdopen(descriptor, append ? "a" : "w");
    if (!file)
        close(descriptor);
    return file;
}

} // namespace torbell

#include "Output.h"

#include "Failure.h"
#include "Temporaries.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace host
{
namespace
{
namespace fs = std::filesystem;

constexpr int MAX_LINKS = 40;          // followed from the output to its file, as the system's own bound
constexpr mode_t PERMISSIONS = 07777;  // the bits of a mode that a new file takes over
constexpr size_t COPY_BLOCK = 1 << 16; // bytes
constexpr const char* DOCUMENT_TEMPORARY = "formatter.docx"; // the name a streamed document is made under

// The output with its links followed; the last name may be a file not made yet.
fs::path FollowLinks(const std::string& output)
{
    fs::path path = output;
    for (int followed = 0;; ++followed)
    {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        if (followed == MAX_LINKS)
            throw Failure(output, "its links lead round in a circle");
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            throw Failure(output, "its link cannot be read: " + error.message());
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
}

// A new file can be made beside the target; otherwise the failure says what cannot be written.
void Probe(const fs::path& target, const std::string& output, const std::string& what = "cannot be written")
{
    const std::string probe = TemporaryName(target, "probe");
    Register(Temporary::Probe, probe);
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        const std::string cause = std::strerror(errno);
        Release(Temporary::Probe);
        throw Failure(output, what + ": " + cause);
    }
    close(fd);
    unlink(probe.c_str());
    Release(Temporary::Probe);
}

void WriteThrough(const OutputPlace& place, const std::string& finished)
{
    const int from = open(finished.c_str(), O_RDONLY | O_CLOEXEC);
    // No O_CREAT: the device or FIFO is written, never made or replaced.
    const int to = from < 0 ? -1 : open(place.output.c_str(), O_WRONLY | O_CLOEXEC);
    const bool copied = to >= 0 && CopyInto(from, to);
    const std::string cause = std::strerror(errno);
    const bool closed = to < 0 || close(to) == 0;
    if (from >= 0)
        close(from);
    unlink(finished.c_str());
    if (!copied || !closed)
        throw Failure(place.output, "cannot be written: " + cause);
}
} // namespace

bool CopyInto(int from, int to)
{
    std::array<char, COPY_BLOCK> block{};
    for (;;)
    {
        const ssize_t got = read(from, block.data(), block.size());
        if (got == 0)
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        for (ssize_t done = 0; done < got;)
        {
            const ssize_t put = write(to, block.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return false;
            done += put;
        }
    }
}

OutputPlace PlaceOutput(const std::string& output, const std::vector<std::string>& inputs)
{
    std::error_code error;
    for (const std::string& input : inputs)
        if (fs::equivalent(input, output, error))
            throw Failure(output, "is one of the inputs");
    OutputPlace place{output, output, false, std::nullopt};
    struct stat info
    {
    };
    if (stat(output.c_str(), &info) == 0)
    {
        if (S_ISDIR(info.st_mode))
            throw Failure(output, "is a folder");
        if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))
        {
            if (access(output.c_str(), W_OK) != 0)
                throw Failure(output, std::string("cannot be written: ") + std::strerror(errno));
            place.stream = true;
            // The document is made whole in the temporary folder before it is written through: a folder that is
            // not there fails now, before the work.
            const fs::path folder = fs::temp_directory_path(error);
            if (error)
                throw Failure(output, "has no temporary folder to make the document in (TMPDIR): " + error.message());
            place.temporaryFolder = folder.string();
            Probe(folder / DOCUMENT_TEMPORARY, output,
                  "cannot be made in the temporary folder " + place.temporaryFolder);
            return place;
        }
        if (!S_ISREG(info.st_mode))
            throw Failure(output, "is a device or socket, not a file");
        place.mode = info.st_mode & PERMISSIONS;
    }
    place.target = FollowLinks(output).string();
    Probe(place.target, output);
    return place;
}

std::string FinishedDocumentName(const OutputPlace& place)
{
    if (place.stream)
        return TemporaryName(fs::path(place.temporaryFolder) / DOCUMENT_TEMPORARY, "part");
    return TemporaryName(place.target, "part");
}

bool SyncToDisk(const char* path)
{
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool synced = fsync(file) == 0;
    close(file);
    return synced;
}

void PutInPlace(const OutputPlace& place, const std::string& finished)
{
    if (place.stream)
        return WriteThrough(place, finished);
    if ((place.mode && chmod(finished.c_str(), *place.mode) != 0) || !SyncToDisk(finished.c_str()) ||
        std::rename(finished.c_str(), place.target.c_str()) != 0)
    {
        const std::string cause = std::strerror(errno);
        unlink(finished.c_str());
        throw Failure(place.output, "cannot be written: " + cause);
    }
}
} // namespace host

// The files that the command writes before they take their names: removed when the command is interrupted, and
// named so that a later run can tell and remove those that a killed one left.
//
// A temporary is the final name (its first 215 bytes, for a longer one) with ".probe", ".part" or ".tmp" and the
// process id after it (and more after that, for the converter's own). Only the command's main thread registers and
// releases names; the handler reads them from a signal.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace host
{
enum class Temporary
{
    Probe,         // the test that the output's folder takes a new file
    Document,      // the document, until it replaces the output
    ConvertedPart, // the converter's own temporary of the document
    KeptPage,      // the store's temporary of the kept page file being written
    KeptImage,     // a kept page's image, until it replaces the old copy
};

// Longest file name that a temporary is named from, in bytes: a longer one is cut to it, so that the suffixes of
// the command's temporaries, the converter's and the zip library's after them fit in a file name of 255.
inline constexpr size_t MAX_TEMPORARY_BASE = 215;
// The file name that a temporary of the file is named from: the name, or its first MAX_TEMPORARY_BASE bytes.
std::string TemporaryBase(const std::string& name);
// "NAME.partPID" for this process.
std::string TemporaryName(const std::filesystem::path& file, const char* kind);

// Removes the temporary of that kind when the command is interrupted, until released. A name too long to hold
// is not registered; its file is left to a later run.
void Register(Temporary kind, const std::string& file);
void Release(Temporary kind);

// From construction to destruction SIGINT and SIGTERM remove the registered files, then end the command as the
// signal would.
class InterruptGuard
{
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
};

// Removes the temporaries in `folder` of the files named that a process no longer running left.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::set<std::string>& names);
} // namespace host

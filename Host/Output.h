// Where the document goes: a file replaced whole, through any links to it, keeping its mode; or a character
// device or FIFO, written through as a stream and never replaced.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace host
{
struct OutputPlace
{
    std::string output;          // as given
    std::string target;          // the file that is replaced: the output with its links followed
    bool stream = false;         // a character device or FIFO
    std::optional<mode_t> mode;  // of the file replaced, kept by the new one
    std::string temporaryFolder; // where the document is written first for a stream
};

// Checks that the output can be made where it is to stand: not an input, not a folder or other special file, a
// folder that takes a new file. Throws a Failure naming the output.
OutputPlace PlaceOutput(const std::string& output, const std::vector<std::string>& inputs);

// Where the finished document is written first: beside the target, or in the temporary folder for a stream.
std::string FinishedDocumentName(const OutputPlace& place);

// Puts the finished document in its place: renamed over the target once it is on disk, or copied into the stream
// and removed. Throws a Failure naming the output; the finished file is removed either way.
void PutInPlace(const OutputPlace& place, const std::string& finished);

// Copies what `from` holds, from where it stands, into `to`; false with errno set when a read or write fails.
bool CopyInto(int from, int to);

// Puts a finished file on disk before it replaces the old one, so that a crash leaves the one or the other whole.
bool SyncToDisk(const char* path);
} // namespace host

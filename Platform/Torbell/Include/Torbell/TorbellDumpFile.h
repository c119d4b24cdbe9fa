// The files that dumps and logs for debugging are written to. Safe from any thread.
#pragma once

#include "Torbell/TorbellApi.h"

#include <cstdio>

namespace torbell
{
// Opens a dump or log file for writing ("w") or appending ("a"): a regular file, or a new one. A FIFO, device or
// socket there is not opened (writing into it could hold formatting for ever), nor is a file truncated before it
// is known to be regular. Null when the file is not opened; the caller closes what it gets.
TORBELL_API FILE* OpenDumpFile(const char* path, const char* mode);
} // namespace torbell

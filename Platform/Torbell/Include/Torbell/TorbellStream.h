// Temporary stream names and the removal of streams. A stream name that starts with '*' names a page that the
// store keeps in memory: it has no file, and removing it only succeeds. Safe from any thread.
#pragma once

#include "Torbell/TorbellApi.h"

#include <stdexcept>
#include <string>

class TORBELL_API CFMStream
{
public:
    // Writes a fresh name for a page kept in memory ("*TMP00000001.lff", counting up within the process) into
    // the buffer of size characters, the NUL included. 0 on success; TORBELL_TOO_LARGE (with an empty buffer
    // when size > 0) when the name does not fit; TORBELL_BAD_ARGUMENT for a null buffer.
    static int GetTempStreamName(char* buffer, int size);
    // Removes the stream. A file that is not there is success unless mustExist is set.
    static int Remove(const char* name, bool mustExist);
};

namespace torbell
{
// What CFMStreamExcp throws: the code and the failure's place are in the message and in LastFailure().
class TORBELL_API StreamError : public std::runtime_error
{
public:
    StreamError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int Code() const { return m_code; }

private:
    int m_code;
};
} // namespace torbell

// The same operations, throwing torbell::StreamError where CFMStream returns a nonzero code.
class TORBELL_API CFMStreamExcp
{
public:
    static void GetTempStreamName(char* buffer, int size);
    static void Remove(const char* name, bool mustExist);
};

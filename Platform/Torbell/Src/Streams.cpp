#include "Torbell/TorbellStream.h"

#include "Failure.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace
{

constexpr char MEMORY_STREAM_MARK = '*';
std::atomic<unsigned> s_lastTempStream{0};

void ThrowIfFailed(int code)
{
    if (code != torbell::TORBELL_OK)
    {
        const torbell::Failure failure = torbell::LastFailure();
        throw torbell::StreamError(code, failure.place + ": " + failure.message);
    }
}

} // namespace

int CFMStream::GetTempStreamName(char* buffer, int size)
{
    using namespace torbell;
    if (buffer == nullptr || size <= 0)
        return Fail(TORBELL_BAD_ARGUMENT, "CFMStream::GetTempStreamName", "no buffer");
    char name[32];
    const int length = std::snprintf(name, sizeof name, "%cTMP%08u.lff", MEMORY_STREAM_MARK, ++s_lastTempStream);
    if (length >= size)
    {
        buffer[0] = '\0';
        return Fail(TORBELL_TOO_LARGE, "CFMStream::GetTempStreamName",
                    "a buffer of " + std::to_string(size) + " characters is too small");
    }
    std::memcpy(buffer, name, static_cast<size_t>(length) + 1);
    return TORBELL_OK;
}

int CFMStream::Remove(const char* name, bool mustExist)
{
    using namespace torbell;
    constexpr const char* place = "CFMStream::Remove";
    if (name == nullptr || name[0] == '\0')
        return Fail(TORBELL_BAD_ARGUMENT, place, "no stream name");
    if (name[0] == MEMORY_STREAM_MARK)
        return TORBELL_OK;
    std::error_code error;
    if (std::filesystem::remove(name, error))
        return TORBELL_OK;
    if (error)
        return Fail(TORBELL_WRITE_FAILED, place, std::string(name) + ": " + error.message());
    return mustExist ? Fail(TORBELL_NOT_FOUND, place, std::string(name) + " does not exist") : TORBELL_OK;
}

void CFMStreamExcp::GetTempStreamName(char* buffer, int size)
{
    ThrowIfFailed(CFMStream::GetTempStreamName(buffer, size));
}

void CFMStreamExcp::Remove(const char* name, bool mustExist)
{
    ThrowIfFailed(CFMStream::Remove(name, mustExist));
}

// Export macro of the engine library and the result codes that its plain functions return.
#pragma once

#if defined(FORMATTER_BUILDING_PLATFORM)
#define TORBELL_API __attribute__((visibility("default")))
#else
#define TORBELL_API
#endif

#include <string>

namespace torbell
{

// Result of the library's plain functions: 0 is success, anything else names what went wrong.
enum TorbellResult : int
{
    TORBELL_OK = 0,
    TORBELL_BAD_ARGUMENT = 1, // a null pointer, an unknown kind or a name that is not a plain file name
    TORBELL_NOT_FOUND = 2,    // no such file, entry, setting or module
    TORBELL_UNREADABLE = 3,   // a file that exists but cannot be read or decoded
    TORBELL_TOO_LARGE = 4,    // an image or a value beyond the library's bounds
    TORBELL_NO_MEMORY = 5,
    TORBELL_WRITE_FAILED = 6,
    TORBELL_BAD_HANDLE = 7, // a handle or buffer that the library did not hand out, or one already released
};

// The last failure of the calling thread: its code, the function that met it and what it met.
struct Failure
{
    int code = TORBELL_OK;
    std::string place;
    std::string message;
};
TORBELL_API Failure LastFailure();

} // namespace torbell

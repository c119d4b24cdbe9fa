/*
 * Keeps each thread's latest failure, overwriting the one before.
 */
#include "Failure.h"

namespace torbell
{
namespace
{
thread_local Failure t_lastFailure;
} // namespace

int Fail(int code, const char* place, std::string message)
{
    t_lastFailure = Failure{code, place, std::move(message)};
    return code;
}

// Success doesn't clear it, so check a result code first.
Failure LastFailure()
{
    return t_lastFailure;
}

} // namespace torbell

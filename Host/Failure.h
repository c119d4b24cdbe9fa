// How the command's work ends when it cannot go on.
#pragma once

#include <stdexcept>
#include <string>

namespace host
{
// A failure that ends the run: the file it concerns and what went wrong. A cause that names the file first (a
// message of the store's) names it once.
struct Failure : std::runtime_error
{
    Failure(const std::string& file, const std::string& cause)
        : std::runtime_error(cause.starts_with(file + ": ") ? cause : file + ": " + cause)
    {
    }
};

// A failure of the command line itself, found only once its values are looked at.
struct UsageFailure : Failure
{
    using Failure::Failure;
};
} // namespace host

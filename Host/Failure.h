// How the command's work ends when it cannot go on.
#pragma once

#include <stdexcept>
#include <string>

namespace host
{
// A failure that ends the run: the file it concerns and what went wrong.
struct Failure : std::runtime_error
{
    Failure(const std::string& file, const std::string& cause) : std::runtime_error(file + ": " + cause) {}
};

// A failure of the command line itself, found only once its values are looked at.
struct UsageFailure : Failure
{
    using Failure::Failure;
};
} // namespace host

// The command's work, apart from its command line.
#pragma once

#include <string>
#include <vector>

namespace host
{
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILURE_ = 1;
inline constexpr int EXIT_USAGE = 2;

struct Options
{
    std::vector<std::string> pages;
    std::string output;
    std::string keepPages;
    bool quiet = false;
    bool verbose = false;
    bool progress = false; // a progress bar on standard error
};

int Run(const Options& options);
} // namespace host

// The command's work, apart from its command line.
#pragma once

#include <string>
#include <vector>

namespace host
{
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILURE_ = 1;
inline constexpr int EXIT_USAGE = 2;
inline constexpr int DEFAULT_DPI = 300; // dots per inch
// Dots per inch beyond which the recognition engine takes no resolution as credible: its measures of ink and
// letters are per inch, so at such a claim a page of text reads as specks.
inline constexpr int MAX_DPI = 2400;

struct Options
{
    std::vector<std::string> pages; // page files and page images
    std::string output;
    std::string keepPages;
    bool quiet = false;
    bool verbose = false;
    bool progress = false;         // a progress bar on standard error
    std::string languages = "eng"; // of the recognition, for page images
    int dpi = DEFAULT_DPI;         // of a page image that states none
    int jobs = 0;                  // pages recognised side by side; 0: one a core
};

int Run(const Options& options);
} // namespace host

// What the command checks of the library's settings file before it starts.
#pragma once

#include "Run.h"

#include <string>
#include <vector>

namespace host
{
// Refuses a dump or log path of Formatter.ini that names one of the files given (the command's inputs, which it
// never writes), before anything is written. With -v, says which lines of the file are skipped as bad.
void CheckSettings(const Options& options, const std::vector<std::string>& inputs);
} // namespace host

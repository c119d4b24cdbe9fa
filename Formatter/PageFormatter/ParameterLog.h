// The parameter logs of the work flow and the area formatter: a file of labelled dumps of what a step was given,
// switched on by a path in section "LogParameters" of the settings. Each write opens and closes the file itself.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <cstdio>
#include <list>
#include <string>

// A header line: thirteen at-signs, the label, thirteen at-signs; leading newlines unless told otherwise.
enum class LeadingNewlines
{
    yes,
    no
};
void WriteLogHeader(FILE* file, const char* label, LeadingNewlines newlines = LeadingNewlines::yes);
// A phase marker: "\n\n------ CHP<n> ----------\n\n".
void WritePhaseMarker(FILE* file, int32_t phase);
// Appends the phase marker and the dump of the list to the log; nothing for an empty path.
void AppendPhaseDump(const std::string& path, int32_t phase, const std::list<VimaPtr>& nodes);

/*
 * Writes the separators of the parameter logs, either to a file the caller has open or, with a
 * node dump, to a path.
 */
#include "Formatter/PageFormatter/ParameterLog.h"

#include "Vima/Core/VimaDumps.h"

#include <string>

void WriteLogHeader(FILE* file, const char* label, LeadingNewlines newlines)
{
    std::fprintf(file, "%s@@@@@@@@@@@@@ %s @@@@@@@@@@@@@\n", newlines == LeadingNewlines::yes ? "\n\n" : "", label);
}

void WritePhaseMarker(FILE* file, int32_t phase)
{
    std::fprintf(file, "\n\n------ CHP%d ----------\n\n", phase);
}

void AppendPhaseDump(const std::string& path, int32_t phase, const std::list<VimaPtr>& nodes)
{
    if (path.empty())
        return;
    // Same text as WritePhaseMarker's, so change both together.
    const std::string marker = "\n\n------ CHP" + std::to_string(phase) + " ----------\n\n";
    DumpNodeListToFile(nodes, path.c_str(), marker.c_str());
}

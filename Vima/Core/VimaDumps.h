// Text dumps of node lists, for the page formatter's before/after dumps and its phase log.
// Neither lets an exception out; a file that cannot be opened makes them do nothing.
#pragma once

#include "Torbell/TorbellDumpFile.h"
#include "Vima/Core/VimaNode.h"

#include <cstdio>
#include <list>

using torbell::OpenDumpFile;

// Dumps every node of the list, each as a tree of depth 0; nothing for a null stream.
void DumpNodeList(const std::list<VimaPtr>& nodes, FILE* file);
// Appends the header text and the list's dump to the file; nothing for a null or empty path.
void DumpNodeListToFile(const std::list<VimaPtr>& nodes, const char* path, const char* header);

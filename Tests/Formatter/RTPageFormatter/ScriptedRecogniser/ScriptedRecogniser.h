// A recognition module for tests, loaded by name in place of the real one: each call of its two entries takes
// the next answer of a script that the test sets, writes it into the page it was given as the real module
// would, and is remembered, so that a test can see what the formatter asked.
#pragma once

#include "Zelto/ZeltoTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scripted
{

// A zone the recogniser finds: its type, box and text lines, or, for a table, the grid it draws.
struct Zone
{
    int32_t type = 0;
    _ZS_RECT box{}; // an empty box stands for the box of the zone the recogniser was given
    std::vector<std::string> lines;
    int32_t rows = 0; // a table zone's grid, rows and columns of equal size
    int32_t cols = 0;
};

struct Answer
{
    int32_t result = 0;
    std::vector<Zone> zones;       // recognition: what the given zone is found to hold
    std::vector<int32_t> progress; // values reported on the way
    int32_t rows = 0, cols = 0;    // table parsing: the grid written under the zone
};

struct Call
{
    std::string entry;
    uint32_t flags = 0;
    int32_t zoneType = -1;
    int32_t contents = -1;
    _ZS_RECT zone{};
    int32_t letters = 0;
};

struct Script
{
    std::vector<Answer> answers; // taken in turn; once they are used up, the last one again
    std::vector<Call> calls;
};

// The module's entry that hands the script over; the test keeps it alive while the module is used.
using SetScriptEntry = void (*)(Script* script);
inline constexpr const char* MODULE_NAME = "scriptedquib.dll";
inline constexpr const char* SET_SCRIPT = "ScriptedRecogniserSetScript";

// Letter geometry of the written text, twips.
inline constexpr int32_t LETTER_WIDTH = 100;
inline constexpr int32_t LETTER_HEIGHT = 200;
inline constexpr int32_t LINE_PITCH = 280;

} // namespace scripted

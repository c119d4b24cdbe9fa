// Marks of a letter that the engine read apart: the dot of an i or an accent that its layout set on the line
// beside, as a word of its own.
#pragma once

#include "Model.h"

namespace quib
{

// A word of one small mark that the engine doubts, standing inside a word of another line, is part of the letter
// under it: the word goes, and that letter's box takes its ink in.
void JoinStrayMarks(std::vector<RecZone>& zones);

} // namespace quib

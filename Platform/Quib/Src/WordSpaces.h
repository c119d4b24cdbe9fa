// Spaces that the engine missed: two short words set close can be read as one.
#pragma once

#include "Model.h"

namespace quib
{

// Parts each word of the line whose letters stand on their glyphs' ink at a gap as wide as the line's usual space
// between words: the letters after the gap become a word of their own. Not between two digits, which tabular
// figures set with wide gaps around a narrow one. Gives the indices of the words it made, in order; their looks
// are the whole word's and are to be measured again.
std::vector<size_t> SplitAtSpaces(RecLine& line);

} // namespace quib

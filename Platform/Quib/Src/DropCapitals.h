// Drop capitals: a letter several lines tall at the start of a paragraph, whose lines stand indented beside it.
// The engine's layout takes it for a picture or for noise and leaves it out; it is read here on its own and
// becomes the first letter of its first line.
#pragma once

#include "Model.h"

namespace tesseract
{
class TessBaseAPI;
}

namespace quib
{

// Finds the drop capitals beside the text zones on the ink (1 bit, the engine's reading done) and adds each,
// read by the engine as one letter, as a word at the start of its first line that the next word follows
// without a space.
void AddDropCapitals(tesseract::TessBaseAPI& engine, PIX* ink, int dpi, std::vector<RecZone>& zones);

} // namespace quib

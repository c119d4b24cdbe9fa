// A table's shaded rows: the engine's page layout can take rows shaded dark behind white lettering for a picture
// and read nothing in them, though they are as wide as the table below or above them and its borders run through
// them.
#pragma once

#include "RuleLines.h"

namespace tesseract
{
class TessBaseAPI;
}

namespace quib
{

// Reads again, as text, each graphic zone that is a ruled table's shaded rows: a zone as wide as the grid, whose
// outer rules run on to it over the page's ink (1 bit, rules in). What the engine reads there surely (its mean
// confidence over the letters) takes the zone's place; a zone that reads as no text stays a picture. ink is the
// ink the engine reads (rules taken out).
void ReadShadedRows(tesseract::TessBaseAPI& engine, PIX* pageInk, const Rules& rules, int dpi,
                    std::vector<RecZone>& zones);

} // namespace quib

// Drop caps: letters in a drop-cap font become the drop-cap format of their paragraph (type, lines beside it,
// distance to the text, letter count, size); drop letters of a later line move to the paragraph's first line; a
// short one-line paragraph left of another paragraph's first lines becomes that paragraph's drop cap and leaves
// the page (with its area, when it stood alone there).
//
// logPage is null when a single area is formatted. The pass catches every failure and returns quietly, leaving
// what it did so far.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>

void FormatDropCaps(std::list<VimaPtr>& DropFonts, const VimaPtr& logPage, std::list<VimaPtr>& TextAreas,
                    VimaPtr& defrun);

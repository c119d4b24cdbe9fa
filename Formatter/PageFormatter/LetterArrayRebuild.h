// Letter array rebuild: at the end of the work flow the letters of every paragraph go back into the owner's letter
// array in reading order (text areas, then table cells), with line ends, forced breaks and paragraph ends marked,
// and paragraphs, lines, runs and word information get page letter ranges. Then each paragraph's most frequent
// font size is found and the text lines are taken out of the paragraphs.
//
// The owner is the physical page, or the area when one area is formatted alone; any other owner is left alone.
#pragma once

#include "Formatter/PageFormatter/FmtPara.h"
#include "Vima/Physical/LetterArray.h"

#include <list>

void RebuildLetterArray(VimaPtr owner, std::list<VimaPtr>& TextAreas, std::list<VimaPtr>& TableAreas);
void StoreLetters(FmtPara& para, const VimaPtr& owner, LetterArray& letters);
void StoreLetters(FmtTextLine& line, LetterArray& letters);
void ComputeMostFontSizes(const VimaPtr& defrun, std::list<VimaPtr>& TextAreas);
void RemoveTextLines(std::list<VimaPtr>& TextAreas, std::list<VimaPtr>& TableAreas);

// Text line building: the page's letters cut into formatter text lines, placed into their text areas and table
// cells, measured and searched for tab stops; and the line operations that the later phases share.
//
// Called on the formatting thread, one page (or one area) at a time. All state lives in the call: the drop-cap box
// that measuring carries from line to line is a value the caller owns. Nothing is reported.
#pragma once

#include "Formatter/PageFormatter/FmtTextLine.h"
#include "Vima/Physical/LetterArray.h"

#include <list>
#include <span>

// The box of the last drop cap measured; lines that overlap it vertically are measured from its left edge.
struct DropCapBox
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Cuts the letters into lines at every line-end mark (and after the last letter), places each line and empties
// the array.
void BuildTextLines(LetterArray& letters, std::list<VimaPtr>& DropFonts, std::list<VimaPtr>& TextAreas,
                    std::list<VimaPtr>& TableAreas, std::list<VimaPtr>& RunList, const VimaPtr& defrun);

// The first node whose shape holds the point; the end for none, and always for the point (0, 0).
std::list<VimaPtr>::const_iterator FindNodeAtPoint(const std::list<VimaPtr>& nodes, int32_t x, int32_t y);

// Distance from x to the left (fromLeft) or right edge of the shape's rectangle at height y, in steps of 36.
int32_t SpaceToEdge(int32_t x, bool fromLeft, int32_t y, const VimaShape& shape);

void CountDroppedLetters(FmtTextLine& line, std::span<const _ZS_LETTER> letters, const std::list<VimaPtr>& DropFonts);
void SetLetters(FmtTextLine& line, std::span<const _ZS_LETTER> letters);
void ComputeExpansion(FmtTextLine& line, const VimaPtr& defrun);
void ComputeGeometry(FmtTextLine& line, const VimaPtr& defrun);
// The first text-run child holding the letter index (relative to the line), else the default run.
VimaPtr FindRun(const FmtTextLine& line, int32_t letterIndex, const VimaPtr& defaultRun);
void FindTabs(FmtTextLine& line);
void MeasureSpaces(FmtTextLine& line, DropCapBox& dropCap);
void MeasureRightVirtual(FmtTextLine& line, const VimaPtr& node);
// Tab characters become spaces again (when the line has tab stops) and the stops are dropped.
void ClearTabs(FmtTextLine& line);
// Whether the line's tabs are only the stretched word gaps of a justified line: the first word of the line after
// it would not have fitted into the room its tab gaps take beyond an ordinary word space each. Recognised tabs
// are never word gaps.
bool TabsAreWordGaps(const FmtTextLine& line, const FmtTextLine& next);
// Inserts a copy of the letter at the position (appends beyond the end) and moves the children's ranges.
void InsertLetter(FmtTextLine& line, const _ZS_LETTER& letter, int32_t position);
// Removes the letter at the position (nothing beyond the end) and moves the children's ranges.
void RemoveLetter(FmtTextLine& line, int32_t position);

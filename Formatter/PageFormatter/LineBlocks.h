// Blocks by line height and spacing: the first phases of the work flow measure every line, mark the lines of and
// beside drop caps and cut each text area into blocks of like line height and regular line spacing.
//
// A block is an FmtArea without a parent holding its lines in its m_auxNodes list; a text area keeps its blocks, in
// reading order, in its own m_auxNodes list. The workers visit the areas of the list in order, skip what is no
// area, report nothing and catch nothing.
#pragma once

#include "Formatter/PageFormatter/FmtArea.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"

#include <list>

void MeasureAreaLines(std::list<VimaPtr>& areas);
// Measures the area's lines and those of its tables' cells, with the drop-cap box of the lines measured before.
void MeasureLinesOfArea(const VimaPtr& area, DropCapBox& dropCap);
void MarkDropCapLines(std::list<VimaPtr>& TextAreas);
void SetBaselineDistances(std::list<VimaPtr>& TextAreas);
void SplitAreasByLineHeight(std::list<VimaPtr>& TextAreas);
void SplitBlocksBySpacing(std::list<VimaPtr>& TextAreas);

// Cuts the source's lines (a block's lines, or an area's children) before every text line marked m_breakBefore but
// the first; each piece becomes a new block appended to out.
void SplitAtBreaks(const std::list<VimaPtr>& source, std::list<VimaPtr>& out);
// The block's shape becomes the box of its text lines.
void FitBlockToLines(const VimaPtr& block);
// The usual baseline distance of the block's lines, stored in its m_LineSpacing; 0 when undetermined.
int32_t ComputeLineSpacing(const VimaPtr& block);
// The same over a text area's own children (its lines once its blocks are dropped).
int32_t ComputeAreaLineSpacing(const VimaPtr& area);

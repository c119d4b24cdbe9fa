// Paragraph building: justified blocks are found, the first line of every block is marked as a paragraph start,
// and the loose lines of every text area are gathered greedily into paragraphs that take their place. Also the
// paragraph operations the later phases share. Report nothing, catch nothing.
#pragma once

#include "Formatter/PageFormatter/FmtPara.h"

#include <list>

void DetectJustifiedBlocks(std::list<VimaPtr>& TextAreas);
void MarkParagraphStarts(std::list<VimaPtr>& TextAreas);
void BuildParagraphs(std::list<VimaPtr>& TextAreas);

// Offers the line to the paragraph: true when it was taken (and moved under the paragraph). A paragraph without
// lines always takes its first line.
bool AddLine(FmtPara& para, const VimaPtr& node);
// Clips the bounding rectangles of the shape and of the letter box to the parent's.
void ClipToParent(FmtPara& para);
// The paragraph's widening: the union of its lines' widenings by their text runs.
void ComputeExpansion(FmtPara& para, const VimaPtr& defrun);
// In a justified paragraph, tabs that were only wide word gaps become spaces again.
void ClearUnneededTabs(FmtPara& para);
// Finds the decimal point of a number in the paragraph's text (m_decimalAlign, m_decimalPos, m_hasDecimalPos).
void FindDecimalPoint(FmtPara& para);

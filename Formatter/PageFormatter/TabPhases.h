// Tab and early paragraph phases: single tab stops normalised, blocks cut before bullet lines, bullet items and
// centred or right-aligned blocks made paragraphs that replace their lines in the text area. Report nothing,
// catch nothing.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>

void NormaliseSingleTabs(std::list<VimaPtr>& TextAreas);
void SplitBlocksAtBulletLines(std::list<VimaPtr>& TextAreas);
void MakeBulletParagraphs(std::list<VimaPtr>& TextAreas);
void MakeAlignedParagraphs(std::list<VimaPtr>& TextAreas);

// Whether the block is one bullet item; gives the paragraph's first-line and left indents.
bool IsBulletBlock(const VimaPtr& block, const VimaPtr& area, int32_t& firstIndent, int32_t& leftIndent);
// How many lines after the first would have had their first word fit at the end of the line above.
int32_t CountFitBreaks(const VimaPtr& block);

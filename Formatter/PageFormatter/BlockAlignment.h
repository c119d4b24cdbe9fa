// Block alignment and space cuts: lines beside a drop cap take their block's usual left space; justified, centred
// and right-aligned blocks are found; other blocks are cut where the right space, then the left space departs
// from the usual value. Report nothing, catch nothing.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>

void AlignDropCapLines(std::list<VimaPtr>& TextAreas);
void SplitBlocksByRightSpace(std::list<VimaPtr>& TextAreas);
void SplitBlocksByLeftSpace(std::list<VimaPtr>& TextAreas);

// Marks the block justified (m_Alignment L_ALIGN_JUSTIFIED) when its edges line up, undoing tabs that were only
// wide word gaps.
void DetectJustified(const VimaPtr& block, const VimaPtr& area);
// Marks the block centred or right-aligned and answers whether it is either.
bool DetectCentredOrRight(const VimaPtr& block, const VimaPtr& area);

// For every text area: each block is marked by the marker and cut at the marks; the pieces replace the blocks.
using BlockMarker = void (*)(const VimaPtr& block, const VimaPtr& area);
void SplitBlocksByMarks(std::list<VimaPtr>& TextAreas, BlockMarker marker);

// The paragraph styles of a formatted page: the page's paragraphs are clustered by their formats, each style
// that paragraphs use becomes a paragraph style of the logical page, every paragraph points at its style and keeps
// only its format relative to it, and at last every paragraph's format is rounded to the document's formatting
// steps.
//
// Runs once per page, after the driver and before the save, on the formatting thread. A failure of the style
// finding (too many distinct formats, for one) ends the step quietly: what was set so far stays, the rest of the
// paragraphs keep their styles and formats.
#pragma once

#include "Vima/Core/VimaParaFormat.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <vector>

// Paragraphs with fewer letters than this take no part in the clustering.
inline constexpr int32_t STYLE_MIN_PARA_LETTERS = 4;

void FindPageParaStyles(const VimaPageHeaderPtr& page);
// The paragraphs under the node, depth first in child order, through framed objects, columns, multi-columns and
// areas; tables and their cells are not entered.
void CollectParagraphs(const VimaPtr& node, std::vector<VimaTypedPtr<VimaLPara>>& out);
// Rounds each set field to the nearest multiple of its step, halves away from zero: the three indents by
// indentStep, the spaces by spaceStep, the line-spacing value by lineSpacingStep, the drop cap's distance by
// extraStep and every tab position by tabStep. A step of 0 leaves its fields as they are.
void RoundParaFormat(VimaParaFormat& format, int32_t indentStep, int32_t spaceStep, int32_t lineSpacingStep,
                     int32_t extraStep, int32_t tabStep);

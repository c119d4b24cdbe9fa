// Area-list paragraph formatting: every paragraph of the listed areas gets its line spacing, alignment, indents
// and spaces before and after; blank lines between paragraphs of text areas become empty paragraphs; tables and
// pictures among them get their spacing and alignment or indent. Reports nothing.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>

void FormatAreaListParagraphs(std::list<VimaPtr>& areas, bool setIndents, const VimaPtr& defrun, bool textAreas);
void SetParagraphEndLines(const VimaPtr& area);
void FindBlankParagraphs(const VimaPtr& area);
void SetParagraphLineSpacing(const VimaPtr& area);
// A paragraph with a hanging indent and tab stops gets a tab stop at its left indent and a tab in its first line.
void AddHangingIndentTabs(std::list<VimaPtr>& TextAreas);

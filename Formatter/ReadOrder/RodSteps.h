// The steps of reading-order detection that the driver runs after the layout is saved, and the article builder
// that the page formatter calls after its main work flow.
//
// Each step changes the logical page in the mirror tree only and reports failure by throwing; the driver catches,
// logs and goes on (RodDriver.h). All run on the page formatter's thread.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>

// Grows every area of the page (and of its framed areas) up to its neighbours, the page edge and its glyphs'
// reach; items are the page's areas and lines, then the header and footer objects.
void Increasing(const VimaPtr& pageHeader, std::list<VimaPtr>& items, std::list<VimaPtr>& formatterRuleLines,
                std::list<VimaPtr>& framedAreas);
// Grows tables to their rule lines; lines it makes itself are appended to localRuleLines.
void IncreaseTables(const VimaPtr& logPage, std::list<VimaPtr>& formatterRuleLines, std::list<VimaPtr>& localRuleLines);
// Makes sections of graphics that stand between sections.
void TurnGraphicsIntoMC(VimaPtr& logPage);
// Adjusts the multi-column sections to each other and to the areas and frames that overlap them.
void MultiColumnAdjusting(VimaPtr& logPage, std::list<VimaPtr>& formatterRuleLines);
// Puts pictures that stand in a column into that column.
void PicturesToColumn(VimaPtr& logPage);
// Grows the columns of each section into the free space around them.
void IncreaseColumns(VimaPtr& logPage, std::list<VimaPtr>& formatterRuleLines);
// Stretches the areas of each column to the column's grid.
void IncreaseToColumn(const VimaPtr& logPage, std::list<VimaPtr>& formatterRuleLines);
// The second adjustment of the sections, after the columns have grown.
void MultiColumnAdjustingII(VimaPtr& logPage);
// Joins text areas split by recognition; removed areas leave textAreas.
void Join(VimaPtr& pageHeader, std::list<VimaPtr>& textAreas, std::list<VimaPtr>& formatterRuleLines);
// Straightens rule lines and snaps their ends together.
void SmoothRuleLines(VimaPtr& logPage);
// Sets each area's and framed area's distance from the surrounding text.
void SetDistanceFromText(VimaPtr& logPage);
// Sets the logical page's margins from its contents.
void SetMargin(VimaPtr& logPage);
// Sets the column separators of each section.
void SetColSep(VimaPtr& logPage);

// Gives the logical page its reading order, anchors and one article with its groups; headers and footers go into
// groups of their own. Always true.
bool BuildArticles(VimaPtr& logPage, std::list<VimaPtr>& headerObjects, std::list<VimaPtr>& footerObjects,
                   std::list<VimaPtr>& frames);

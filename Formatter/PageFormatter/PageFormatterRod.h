// Reading-order detection as the page formatter calls it. Until the reading-order component is part of this
// build, PageFormatterRodPending.cpp stands in for it: detection then leaves the page as it is and reports its
// progress, and no articles are built.
#pragma once

#include "Vima/Core/DebugWindow.h"
#include "Vima/Core/VimaNode.h"

#include <list>

using RodProgress = int (*)(int percent);

// Reports startPercent, runs the steps unless the callback asked to stop, reports endPercent; fills the header and
// footer lists; never throws.
void DoRod(VimaPtr pageHeader, IDebugWindow* window, RodProgress progress, int startPercent, int endPercent,
           std::list<VimaPtr>* headerObjects, std::list<VimaPtr>* footerObjects, std::list<VimaPtr>* textAreas,
           std::list<VimaPtr>* formatterRuleLines, std::list<VimaPtr>* frames);
// Makes the logical page's articles and groups over its areas.
bool BuildArticles(VimaPtr& logPage, std::list<VimaPtr>& headerObjects, std::list<VimaPtr>& footerObjects,
                   std::list<VimaPtr>& frames);

// PLACEHOLDER: stands in for reading-order detection until its component joins the build; delete this file then
// and include its headers from PageFormatterRod.h.
#include "Formatter/PageFormatter/PageFormatterRod.h"

void DoRod(VimaPtr, IDebugWindow*, RodProgress progress, int startPercent, int endPercent, std::list<VimaPtr>*,
           std::list<VimaPtr>*, std::list<VimaPtr>*, std::list<VimaPtr>*, std::list<VimaPtr>*)
{
    if (progress && progress(startPercent) == 0)
        progress(endPercent);
}

bool BuildArticles(VimaPtr&, std::list<VimaPtr>&, std::list<VimaPtr>&, std::list<VimaPtr>&)
{
    return true; // PLACEHOLDER: no articles until reading-order detection joins the build
}

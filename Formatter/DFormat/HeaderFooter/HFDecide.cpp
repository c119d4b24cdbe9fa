// Deciding a page's header and footer where no neighbour matched: the page keeps the lines that already lie in
// its header (footer) groups, and stands as a group of its own.
#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"

#include "Formatter/DFormat/HeaderFooter/HFLineKinds.h"

#include <new>

namespace
{
void DecideOnItsOwn(CPageCandidates& page, std::unique_ptr<CDFParaList>& decided, const CDFParaList& candidates,
                    CPagePairMap& pairs)
{
    if (decided)
        return;
    std::vector<const CDFParaRecord*> marked;
    for (const CDFParaRecord& line : candidates)
        if (IsMarkedLine(line))
            marked.push_back(&line);
    if (marked.empty())
        return;
    try
    {
        decided = std::make_unique<CDFParaList>();
        for (const CDFParaRecord* line : marked)
            decided->FindOrAdd(*line);
        pairs.Add(&page, &page, true);
    }
    catch (const std::bad_alloc&)
    {
        RaiseOutOfMemory("CHeaderFooterConsolidation::Compute");
    }
}
} // namespace

void CHeaderFooterConsolidation::Compute(CPageCandidates* page)
{
    DecideOnItsOwn(*page, page->m_headerLines, page->m_pageRecord->m_headerParas, m_headerPairs);
    DecideOnItsOwn(*page, page->m_footerLines, page->m_pageRecord->m_footerParas, m_footerPairs);
}

// Deciding a page's header and footer where no neighbour matched: the page keeps the lines that already lie in
// its header (footer) groups, and stands as a group of its own. In a document of several pages such a line is
// kept only when it holds a digit, a page number the neighbours could not confirm; any other line the reading
// order marked (a heading or a short line at the page's foot) stays in the body.
#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"

#include "Formatter/DFormat/HeaderFooter/HFLineKinds.h"
#include "Torbell/TorbellChars.h"

#include <algorithm>
#include <new>

namespace
{
enum class UnmatchedLines
{
    AllMarked,        // a document of one page: its marked lines are its header and footer
    MarkedWithDigits, // several pages: only a page number stands without a match
};

bool HoldsDigit(const CDFParaRecord& line)
{
    return std::any_of(line.text.begin(), line.text.end(), [](char16_t c) { return torbell::IsDigit(c) != 0; });
}

void DecideOnItsOwn(CPageCandidates& page, std::unique_ptr<CDFParaList>& decided, const CDFParaList& candidates,
                    CPagePairMap& pairs, UnmatchedLines kept)
{
    if (decided)
        return;
    std::vector<const CDFParaRecord*> marked;
    for (const CDFParaRecord& line : candidates)
        if (IsMarkedLine(line) && (kept == UnmatchedLines::AllMarked || HoldsDigit(line)))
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
    const UnmatchedLines kept = m_pages.size() > 1 ? UnmatchedLines::MarkedWithDigits : UnmatchedLines::AllMarked;
    DecideOnItsOwn(*page, page->m_headerLines, page->m_pageRecord->m_headerParas, m_headerPairs, kept);
    DecideOnItsOwn(*page, page->m_footerLines, page->m_pageRecord->m_footerParas, m_footerPairs, kept);
}

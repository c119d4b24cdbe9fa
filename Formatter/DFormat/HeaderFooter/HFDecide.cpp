// Deciding a page's header and footer where no neighbour matched: the page keeps the lines that already lie in
// its header (footer) groups, and stands as a group of its own. In a document of several pages such a line is
// kept only when it holds a digit, a page number the neighbours could not confirm; any other line the reading
// order marked (a heading or a short line at the page's foot) stays in the body. A page alone keeps its marked
// header, which the reading order takes only from the page's head, but its marked footer only where a running
// footer stands, at the page's foot: the reading order takes a footer from far up the page, and without a
// neighbour to confirm it, the closing lines of a letter or a notice under its text are the body's.
#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"

#include "Formatter/DFormat/HeaderFooter/HFLineKinds.h"
#include "Torbell/TorbellChars.h"

#include <algorithm>
#include <new>
#include <optional>

namespace
{
// A footer that no neighbour confirms ends at most this far above the page's bottom edge (page units): as near
// the foot as a running header must begin to the top, an inch.
constexpr int32_t MAX_LONE_FOOTER_RISE = 1500;

enum class UnmatchedLines
{
    AllMarked,        // a document of one page, header side: its marked lines are its header
    MarkedAtPageFoot, // a document of one page, footer side: its marked lines, when they stand at the page's foot
    MarkedWithDigits, // several pages: only a page number stands without a match
};

bool HoldsDigit(const CDFParaRecord& line)
{
    return std::any_of(line.text.begin(), line.text.end(), [](char16_t c) { return torbell::IsDigit(c) != 0; });
}

bool HasBox(const CDFParaRecord& line)
{
    return line.rect.left != -1;
}

// Whether a page alone keeps these marked lines as its footer: when the lowest of them ends within a footer's
// reach of the page's bottom edge. Lines of a document footer, built before or put there in the editor, stand
// where they are; lines without a box, or a page without a size, give nothing to measure, and stand too.
bool StandsAsLoneFooter(const std::vector<const CDFParaRecord*>& lines, const CDFPageRecord& page)
{
    std::optional<int32_t> lowest;
    for (const CDFParaRecord* line : lines)
    {
        if (!IsPagesOwnMark(*line))
            return true;
        if (HasBox(*line))
            lowest = std::max(lowest.value_or(line->rect.bottom), line->rect.bottom);
    }
    if (!lowest || page.m_pagesize.height <= 0)
        return true;
    return int64_t{page.m_pagesize.height} - *lowest <= MAX_LONE_FOOTER_RISE;
}

void DecideOnItsOwn(CPageCandidates& page, std::unique_ptr<CDFParaList>& decided, const CDFParaList& candidates,
                    CPagePairMap& pairs, UnmatchedLines kept)
{
    if (decided)
        return;
    std::vector<const CDFParaRecord*> marked;
    for (const CDFParaRecord& line : candidates)
        if (IsMarkedLine(line) && (kept != UnmatchedLines::MarkedWithDigits || HoldsDigit(line)))
            marked.push_back(&line);
    if (marked.empty())
        return;
    if (kept == UnmatchedLines::MarkedAtPageFoot && !StandsAsLoneFooter(marked, *page.m_pageRecord))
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
    const bool alone = m_pages.size() <= 1;
    DecideOnItsOwn(*page, page->m_headerLines, page->m_pageRecord->m_headerParas, m_headerPairs,
                   alone ? UnmatchedLines::AllMarked : UnmatchedLines::MarkedWithDigits);
    DecideOnItsOwn(*page, page->m_footerLines, page->m_pageRecord->m_footerParas, m_footerPairs,
                   alone ? UnmatchedLines::MarkedAtPageFoot : UnmatchedLines::MarkedWithDigits);
}

// Driving the consolidation over the document: page numbers first, then two passes of line comparisons with each
// page's neighbours at distances 1 and 2, and last the groups of pages whose lines matched.
#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"

#include "Formatter/DFormat/DocFormatter/CProgressed.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Vima/Core/DFError.h"

#include <map>
#include <numeric>
#include <vector>

namespace
{
// The results the entry gives, as the document functions give them.
constexpr int CONSOLIDATION_DONE = 0;
constexpr int CONSOLIDATION_STORE_FAILED = 7;
constexpr int CONSOLIDATION_INTERNAL_FAILED = 38;
// Store codes from this one on are the formatters' own failures, passed on like a stop.
constexpr int FIRST_PASSED_ON_CODE = 38;

// The pages a page is compared with, nearest first.
std::vector<size_t> NeighboursOf(size_t i, size_t count)
{
    std::vector<size_t> neighbours;
    const size_t last = count - 1;
    if (i >= 1)
        neighbours.push_back(i - 1);
    if (i < last)
        neighbours.push_back(i + 1);
    if (i >= 2)
        neighbours.push_back(i - 2);
    if (i + 1 < last)
        neighbours.push_back(i + 2);
    return neighbours;
}

void EraseUnmatched(CPagePairMap& pairs)
{
    std::erase_if(pairs, [](const auto& entry) { return !entry.second; });
    pairs.m_cursor = pairs.end();
}

HeaderFooterPage PageOf(const CPageCandidates& record, bool header)
{
    HeaderFooterPage page;
    page.pageId = record.m_pageId;
    if (record.m_matchedNumbers)
        page.pageNumbers = *record.m_matchedNumbers;
    const CDFParaList* lines = header ? record.m_headerLines.get() : record.m_footerLines.get();
    if (lines != nullptr)
        for (const CDFParaRecord& line : *lines)
            page.paragraphs.Add(line.id);
    return page;
}

// The groups of one side. Each record joins the group of the first matched page it meets; two groups that a
// pair links become one, the later one's pages appended to the earlier one's. Merged groups are found through
// a union-find over group numbers, so that a merge moves no record.
class SideGroups
{
public:
    SideGroups(std::list<HeaderFooterGroup>& result, bool header) : m_result(result), m_header(header) {}

    void Join(const CPageCandidates& a, const CPageCandidates& b)
    {
        const auto mappedA = m_groupOf.find(&a);
        const auto mappedB = m_groupOf.find(&b);
        const bool hasA = mappedA != m_groupOf.end();
        const bool hasB = mappedB != m_groupOf.end();
        if (hasA && hasB)
            Merge(Root(mappedA->second), Root(mappedB->second));
        else if (hasA)
            Append(Root(mappedA->second), b);
        else if (hasB)
            Append(Root(mappedB->second), a);
        else
        {
            const size_t group = NewGroup();
            Append(group, b);
            if (!ObjIdEqual(a.m_pageId, b.m_pageId))
                Append(group, a);
        }
    }

private:
    size_t NewGroup()
    {
        m_result.emplace_front().isHeader = m_header;
        m_groups.push_back(m_result.begin());
        m_parent.push_back(m_parent.size());
        return m_groups.size() - 1;
    }
    size_t Root(size_t group)
    {
        while (m_parent[group] != group)
        {
            m_parent[group] = m_parent[m_parent[group]];
            group = m_parent[group];
        }
        return group;
    }
    void Append(size_t group, const CPageCandidates& record)
    {
        m_groups[group]->pages.push_back(PageOf(record, m_header));
        m_groupOf.emplace(&record, group);
    }
    void Merge(size_t into, size_t from)
    {
        if (into == from)
            return;
        auto& pages = m_groups[into]->pages;
        pages.splice(pages.end(), m_groups[from]->pages);
        m_result.erase(m_groups[from]);
        m_parent[from] = into;
    }

    std::list<HeaderFooterGroup>& m_result;
    bool m_header;
    std::vector<std::list<HeaderFooterGroup>::iterator> m_groups;
    std::vector<size_t> m_parent;
    std::map<const CPageCandidates*, size_t> m_groupOf;
};

void BuildSide(CPagePairMap& pairs, std::list<HeaderFooterGroup>& result, bool header)
{
    SideGroups groups(result, header);
    for (pairs.m_cursor = pairs.begin(); pairs.m_cursor != pairs.end(); ++pairs.m_cursor)
        if (pairs.m_cursor->second)
            groups.Join(*pairs.m_cursor->first.first, *pairs.m_cursor->first.second);
}
} // namespace

void CHeaderFooterConsolidation::Process(std::list<HeaderFooterGroup>& result)
{
    const size_t count = m_pages.size();
    for (size_t i = 0; i < count; ++i)
    {
        CPageCandidates& page = m_pages[i];
        if (!page.TakesPart())
            continue;
        CollectPageNumbers(page);
        for (const size_t n : NeighboursOf(i, count))
        {
            CollectPageNumbers(m_pages[n]);
            CheckPageNumber(page, m_pages[n]);
        }
    }
    for (CPageCandidates& page : m_pages)
        if (page.m_prepared)
            HidePageNumbers(page);

    // A stop or a failure while the digits are cut out still gives the page records their texts back.
    try
    {
        for (int pass = 0; pass < 2; ++pass)
        {
            ComparePass();
            if (pass == 0)
            {
                EraseUnmatched(m_footerPairs);
                EraseUnmatched(m_headerPairs);
            }
        }
    }
    catch (...)
    {
        RestoreSavedTexts();
        throw;
    }

    BuildSide(m_headerPairs, result, true);
    BuildSide(m_footerPairs, result, false);
}

// A pass compares each page that takes part with its neighbours, then decides what no match decided.
void CHeaderFooterConsolidation::ComparePass()
{
    const size_t count = m_pages.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (m_progress != nullptr)
            m_progress->IncProgressValue(m_progressSpan / 2);
        CPageCandidates* page = &m_pages[i];
        if (!page->TakesPart())
            continue;
        for (const size_t n : NeighboursOf(i, count))
        {
            CheckPages(page, &m_pages[n], true);
            CheckPages(page, &m_pages[n], false);
        }
        Compute(page);
    }
    for (CPageCandidates& page : m_pages)
        if (page.m_prepared)
            RestorePageNumbers(page);
}

void CHeaderFooterConsolidation::RestoreSavedTexts()
{
    for (CPageCandidates& page : m_pages)
        for (CDFParaList* lines : {&page.m_pageRecord->m_headerParas, &page.m_pageRecord->m_footerParas})
            for (CDFParaRecord& line : *lines)
                if (const auto saved = m_savedTexts.find(line.id); saved != m_savedTexts.end())
                    line.text = saved->second;
}

namespace
{
template <class PageList>
int Consolidate(const PageList& pageList, DFPageMap* pageMap, std::list<HeaderFooterGroup>& result,
                CProgressed* progress, int progressSpan)
{
    try
    {
        CHeaderFooterConsolidation consolidation(pageList, pageMap, progress, progressSpan);
        consolidation.Process(result);
        return CONSOLIDATION_DONE;
    }
    catch (const _ZE_ERROR& error)
    {
        if (error == DF_STOP_REQUESTED || error >= FIRST_PASSED_ON_CODE)
            throw;
        DF_WARNING(DF_STEP_FAILED, "DocFormatter - HeaderFooter : Zelto Error !!!");
        return CONSOLIDATION_STORE_FAILED;
    }
    catch (const CDFError&)
    {
        DF_WARNING(DF_STEP_FAILED, "DocFormatter - HeaderFooter : Internal Error !!!");
        return CONSOLIDATION_INTERNAL_FAILED;
    }
    catch (...)
    {
        DF_WARNING(DF_STEP_FAILED, "DocFormatter - HeaderFooter : Generic Error !!!");
        return CONSOLIDATION_INTERNAL_FAILED;
    }
}
} // namespace

int ConsolidateHeadersFooters(const std::list<VimaPageHeaderPtr>& pageList, DFPageMap* pageMap,
                              std::list<HeaderFooterGroup>& result, CProgressed* progress, int progressSpan)
{
    return Consolidate(pageList, pageMap, result, progress, progressSpan);
}

int ConsolidateHeadersFooters(const std::vector<_ZS_OBJID>& pageList, DFPageMap* pageMap,
                              std::list<HeaderFooterGroup>& result, CProgressed* progress, int progressSpan)
{
    return Consolidate(pageList, pageMap, result, progress, progressSpan);
}

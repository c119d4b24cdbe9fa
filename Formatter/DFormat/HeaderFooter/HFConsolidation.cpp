/*
 * Builds one candidate record for each listed page that the page map holds, in list order, and
 * finds it again by page id. The records point into the page map, while their matched numbers and
 * decided lines are their own and are copied deeply. The pair map remembers the outcome of
 * comparing two pages, whichever of them is named first. Running out of memory while copying a
 * record is raised as an internal error.
 */
#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"

#include "Vima/Core/DFError.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <new>
#include <string>

// Must not return: CompareLines ends its catch block with this call and has no value to give after
// it. A null place leaves the bare message.
void RaiseOutOfMemory(const char* where)
{
    const std::string bare = "There is not enough memory!";
    const std::string message = where == nullptr ? bare : std::string(where) + " : " + bare;
    DF_RAISE_ERROR(DF_INTERNAL_ERROR, message.c_str());
}

namespace
{
template <class T>
std::unique_ptr<T> DeepCopy(const std::unique_ptr<T>& source);

template <>
std::unique_ptr<PageNumberSet> DeepCopy(const std::unique_ptr<PageNumberSet>& source)
{
    if (!source)
        return nullptr;
    return std::make_unique<PageNumberSet>(*source);
}

// A keyed list is copied record by record, so that the copy's index points into the copy.
template <>
std::unique_ptr<CDFParaList> DeepCopy(const std::unique_ptr<CDFParaList>& source)
{
    // Null must stay null, since LinesOf takes any list that exists, even an empty one, as the
    // page's decided lines.
    if (!source)
        return nullptr;
    auto copy = std::make_unique<CDFParaList>();
    for (const CDFParaRecord& line : *source)
        copy->FindOrAdd(line);
    return copy;
}
} // namespace

CPageCandidates::CPageCandidates(const CPageCandidates& other)
    : m_pageId(other.m_pageId), m_index(other.m_index), m_pageNumbers(other.m_pageNumbers), m_mode(other.m_mode),
      m_pageRecord(other.m_pageRecord), m_prepared(other.m_prepared)
{
    try
    {
        m_matchedNumbers = DeepCopy(other.m_matchedNumbers);
        m_headerLines = DeepCopy(other.m_headerLines);
        m_footerLines = DeepCopy(other.m_footerLines);
    }
    catch (const std::bad_alloc&)
    {
        RaiseOutOfMemory(nullptr);
    }
}

CPageCandidates& CPageCandidates::operator=(const CPageCandidates& other)
{
    if (this != &other)
    {
        // Copying first means that a failure for lack of memory leaves this record as it was.
        CPageCandidates copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The page with the lower index comes first in the key, so pages 5 and 2 are stored and looked up
// as 2 and 5.
void CPagePairMap::Add(CPageCandidates* a, CPageCandidates* b, bool matched)
{
    if (b->m_index < a->m_index)
        std::swap(a, b);
    emplace(PagePair{a, b}, matched);
}

// Null means the pair has not been compared yet; a pointer to false means it was compared and did
// not match.
const bool* CPagePairMap::Lookup(CPageCandidates* a, CPageCandidates* b) const
{
    if (b->m_index < a->m_index)
        std::swap(a, b);
    const auto it = find(PagePair{a, b});
    return it == end() ? nullptr : &it->second;
}

CHeaderFooterConsolidation::CHeaderFooterConsolidation(const std::vector<_ZS_OBJID>& pageList, DFPageMap* pageMap,
                                                       CProgressed* progress, int progressSpan)
    : m_pageMap(pageMap), m_progress(progress), m_progressSpan(progressSpan)
{
    m_pages.reserve(pageList.size());
    for (const _ZS_OBJID& pageId : pageList)
        AddPage(pageId);
}

CHeaderFooterConsolidation::CHeaderFooterConsolidation(const std::list<VimaPageHeaderPtr>& pageList, DFPageMap* pageMap,
                                                       CProgressed* progress, int progressSpan)
    : m_pageMap(pageMap), m_progress(progress), m_progressSpan(progressSpan)
{
    m_pages.reserve(pageList.size());
    for (const VimaPageHeaderPtr& page : pageList)
        if (page.Get() != nullptr)
            AddPage(page.Get()->m_ownID);
}

// A page the page map does not hold has no candidate lines to offer: it gets no record, and its neighbours
// close up, so that the records' places stay their indices.
void CHeaderFooterConsolidation::AddPage(_ZS_OBJID pageId)
{
    if (m_pageMap == nullptr)
        return;
    const auto found = m_pageMap->find(pageId);
    if (found == m_pageMap->end())
        return;
    CPageCandidates& record = m_pages.emplace_back();
    record.m_pageId = pageId;
    // With pages A, B, C listed and B not in the map, C gets index 1.
    record.m_index = static_cast<int32_t>(m_pages.size() - 1);
    record.m_mode = found->second.m_mode;
    record.m_pageRecord = &found->second;
    m_pageIndex.emplace(pageId, m_pages.size() - 1);
}

// The pointer leads into m_pages, so adding records later could invalidate it. Null when the page
// got no record.
CPageCandidates* CHeaderFooterConsolidation::FindPage(_ZS_OBJID pageId)
{
    const auto found = m_pageIndex.find(pageId);
    return found == m_pageIndex.end() ? nullptr : &m_pages[found->second];
}

// The pages tied to a page by document headers and footers: those of a header or footer whose article is the
// page's id, and, for the header/footer step, those that show a header or footer the page shows.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"

namespace
{
std::vector<VimaDHdrFooterPtr> Under(const std::multimap<_ZS_OBJID, VimaDHdrFooterPtr, ObjIdOrder>& map, _ZS_OBJID id)
{
    const auto [first, last] = map.equal_range(id);
    std::vector<VimaDHdrFooterPtr> found;
    for (auto it = first; it != last; ++it)
        found.push_back(it->second);
    return found;
}
} // namespace

// The entries under one key keep the document's order of its headers and footers.
CDocFormatter::BatchRelatives CDocFormatter::LookUpRelatives() const
{
    BatchRelatives lookup;
    if (!m_logDoc)
        return lookup;
    for (const VimaDHdrFooterPtr& hdrFooter : m_logDoc->m_hdrFooters)
    {
        lookup.byArticle.emplace(hdrFooter->m_article, hdrFooter);
        for (const _ZS_OBJID& page : hdrFooter->m_pageIds)
            lookup.byPage.emplace(page, hdrFooter);
    }
    return lookup;
}

std::vector<VimaDHdrFooterPtr> CDocFormatter::HdrFootersOfArticle(_ZS_OBJID articleId) const
{
    if (m_batchRelatives)
        return Under(m_batchRelatives->byArticle, articleId);
    std::vector<VimaDHdrFooterPtr> found;
    if (m_logDoc)
        for (const VimaDHdrFooterPtr& hdrFooter : m_logDoc->m_hdrFooters)
            if (ObjIdEqual(hdrFooter->m_article, articleId))
                found.push_back(hdrFooter);
    return found;
}

std::vector<VimaDHdrFooterPtr> CDocFormatter::HdrFootersShownOn(_ZS_OBJID pageId) const
{
    if (m_batchRelatives)
        return Under(m_batchRelatives->byPage, pageId);
    std::vector<VimaDHdrFooterPtr> found;
    if (m_logDoc)
        for (const VimaDHdrFooterPtr& hdrFooter : m_logDoc->m_hdrFooters)
            if (hdrFooter->m_pageIds.contains(pageId))
                found.push_back(hdrFooter);
    return found;
}

void CDocFormatter::ForceRelatives(const VimaDHdrFooter& hdrFooter, TObjIdStore& changedPages, uint32_t mode)
{
    if (m_batchRelatives && !m_batchRelatives->forced.emplace(&hdrFooter, mode).second)
        return;
    for (const _ZS_OBJID& page : hdrFooter.m_pageIds)
    {
        changedPages.FindOrAdd(page);
        ForceToFormatPage(page, mode);
    }
}

void CDocFormatter::FindRelativePages(_ZS_OBJID objId, TObjIdStore changedPages, uint32_t mode)
{
    DF_OPERATION(op, "CDocFormatter::FindRelativePages");
    if (changedPages.Find(objId) != changedPages.end())
    {
        op.End();
        return;
    }
    changedPages.Add(objId);
    // Only the header/footer and margin work is passed on to the relatives.
    const uint32_t passed = mode & (DF_OPTION_HDRFTR | DF_OPTION_MARGINS);
    ForceToFormatPage(objId, passed);
    for (const VimaDHdrFooterPtr& hdrFooter : HdrFootersOfArticle(objId))
        ForceRelatives(*hdrFooter, changedPages, passed);
    if (mode & DF_OPTION_HDRFTR)
        for (const VimaDHdrFooterPtr& hdrFooter : HdrFootersShownOn(objId))
            ForceRelatives(*hdrFooter, changedPages, passed);
    op.End();
}

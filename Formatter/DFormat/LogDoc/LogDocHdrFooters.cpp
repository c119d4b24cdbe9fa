// Document headers and footers: which header and footer article each page shows, which object an article made,
// and the page sets of odd-page and even-page objects, narrow here and wide in the store.
#include "Formatter/DFormat/LogDoc/CLogDoc.h"

#include "Formatter/DFormat/LogDoc/LogDocOperation.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <algorithm>
#include <iterator>

namespace
{
// Any value other than L_HF_HEADER counts as a footer.
bool IsFooter(const VimaDHdrFooter& object)
{
    return object.m_hdrfooter != L_HF_HEADER;
}
} // namespace

void CLogDoc::SetPageHeader(L_OBJID pageId, L_OBJID articleId)
{
    LOGDOC_OPERATION(op, "CLogDoc::SetPageHeader");
    // Indexing creates the pair for a page not seen before. For a known page it replaces the
    // header and leaves the footer half alone.
    m_pageHdrFtrIds[pageId].first = articleId;
}

void CLogDoc::SetPageFooter(L_OBJID pageId, L_OBJID articleId)
{
    LOGDOC_OPERATION(op, "CLogDoc::SetPageFooter");
    m_pageHdrFtrIds[pageId].second = articleId;
}

void CLogDoc::RemovePageHeader(L_OBJID pageId)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemovePageHeader");
    // Only the header half is cleared, as the page may still show a footer. Using find rather than
    // indexing keeps an unknown page from being entered.
    if (const auto it = m_pageHdrFtrIds.find(pageId); it != m_pageHdrFtrIds.end())
        it->second.first = L_NULL_ID;
}

void CLogDoc::RemovePageFooter(L_OBJID pageId)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemovePageFooter");
    if (const auto it = m_pageHdrFtrIds.find(pageId); it != m_pageHdrFtrIds.end())
        it->second.second = L_NULL_ID;
}

L_OBJID CLogDoc::GetPageHeader(L_OBJID pageId)
{
    LOGDOC_OPERATION(op, "CLogDoc::GetPageHeader");
    const auto it = m_pageHdrFtrIds.find(pageId);
    // The null id stands both for a page that was never entered and for one whose header was
    // removed.
    return it == m_pageHdrFtrIds.end() ? L_NULL_ID : it->second.first;
}

L_OBJID CLogDoc::GetPageFooter(L_OBJID pageId)
{
    LOGDOC_OPERATION(op, "CLogDoc::GetPageFooter");
    const auto it = m_pageHdrFtrIds.find(pageId);
    return it == m_pageHdrFtrIds.end() ? L_NULL_ID : it->second.second;
}

// An article holds at most one header and one footer, entered in either order: the first two entries decide.
VimaDHdrFooterPtr CLogDoc::FindOfKind(L_OBJID articleId, bool footer)
{
    auto it = m_hdrFtrByArticle.find(articleId);
    // Entries of one article lie side by side, so a change of key ends the search. If the header
    // was entered first and the footer is wanted, the first pass rejects the header and the second
    // returns the footer.
    for (int looked = 0; looked < 2 && it != m_hdrFtrByArticle.end() && it->first == articleId; ++looked, ++it)
        if (IsFooter(*it->second) == footer)
            return it->second;
    return nullptr;
}

VimaDHdrFooterPtr CLogDoc::AddHdrFooter(L_OBJID articleId, const std::list<L_OBJID>& pages, int whereVisible,
                                        const VimaShape& shape, bool footer)
{
    // An article already known in this kind reuses its object. Called with no pages, it then
    // returns that object unchanged, whatever shape and whereVisible say.
    VimaDHdrFooterPtr object = FindOfKind(articleId, footer);
    if (!object)
    {
        object = CreateChild(VN_DHDRFOOTER, L_NULL_ID);
        m_hdrFooters.insert(object);
        object->m_article = articleId;
        object->m_hdrfooter = footer ? L_HF_FOOTER : L_HF_HEADER;
        object->m_shape = shape;
        // Zero means that no visibility was given: a new object then shows everywhere, while an
        // existing one keeps what it has.
        object->m_wherevisible = whereVisible != 0 ? whereVisible : L_WHERE_EVERYWHERE;
        m_hdrFtrByArticle.emplace(articleId, object);
    }
    else if (!pages.empty())
    {
        // A header refilled from its pages takes their new outline; the outline it had may lie elsewhere now.
        if (shape.Count() > 0)
            object->m_shape = shape;
        if (whereVisible != 0)
            object->m_wherevisible = whereVisible;
    }
    for (const L_OBJID& page : pages)
    {
        // Pages are added to those already there and none is dropped: an object on {p1} called
        // with {p2} ends on {p1, p2}. The page table is updated in the same step so that both
        // agree.
        object->m_pageIds.insert(page);
        if (footer)
            SetPageFooter(page, articleId);
        else
            SetPageHeader(page, articleId);
    }
    return object;
}

VimaDHdrFooterPtr CLogDoc::AddHeader(L_OBJID articleId, const std::list<L_OBJID>& pages, int whereVisible,
                                     const VimaShape& shape)
{
    LOGDOC_OPERATION(op, "CLogDoc::AddHeader");
    return AddHdrFooter(articleId, pages, whereVisible, shape, false);
}

VimaDHdrFooterPtr CLogDoc::AddFooter(L_OBJID articleId, const std::list<L_OBJID>& pages, int whereVisible,
                                     const VimaShape& shape)
{
    LOGDOC_OPERATION(op, "CLogDoc::AddFooter");
    return AddHdrFooter(articleId, pages, whereVisible, shape, true);
}

void CLogDoc::RemoveHdrFooter(L_OBJID articleId, L_OBJID pageId, bool footer)
{
    // This local pointer keeps the object alive while the child list and the tables let go of it
    // below.
    const VimaDHdrFooterPtr object = FindOfKind(articleId, footer);
    if (!object)
        return;
    object->m_pageIds.erase(pageId);
    if (footer)
        RemovePageFooter(pageId);
    else
        RemovePageHeader(pageId);
    // The object lives as long as one page is left in its set.
    if (!object->m_pageIds.empty())
        return;
    // The object may stand in the child list more than once, and the search starts afresh after
    // each removal instead of using an iterator into a changed list.
    while (std::find(Children().begin(), Children().end(), object) != Children().end())
        RemoveChild(object);
    m_hdrFooters.erase(object);
    // Erasing by key would also drop the article's other kind, so the one entry is sought by
    // object. The loop must stop after the erase, which invalidates the iterator.
    for (auto it = m_hdrFtrByArticle.find(articleId); it != m_hdrFtrByArticle.end() && it->first == articleId; ++it)
        if (it->second == object)
        {
            m_hdrFtrByArticle.erase(it);
            break;
        }
}

void CLogDoc::RemoveHeader(L_OBJID articleId, L_OBJID pageId)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemoveHeader");
    RemoveHdrFooter(articleId, pageId, false);
}

void CLogDoc::RemoveFooter(L_OBJID articleId, L_OBJID pageId)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemoveFooter");
    RemoveHdrFooter(articleId, pageId, true);
}

VimaDHdrFooterPtr CLogDoc::FindHeaderFooter(L_OBJID articleId)
{
    LOGDOC_OPERATION(op, "CLogDoc::FindHeaderFooter");
    // Gives whichever entry is found for the article, header or footer; FindOfKind is the one that
    // tells them apart.
    const auto it = m_hdrFtrByArticle.find(articleId);
    return it == m_hdrFtrByArticle.end() ? VimaDHdrFooterPtr() : it->second;
}

// The store shows an odd-page object on the following pages too and an even-page object on the preceding ones.
void CLogDoc::AddHdrFooterPageList(const VimaPtr& hdrFtr, const PageOrder& pageOrder)
{
    // Widens only the object's own page set. m_pageHdrFtrIds is left alone, so GetPageHeader and
    // GetPageFooter do not report the added pages.
    LOGDOC_OPERATION(op, "CLogDoc::AddHdrFooterPageList");
    try
    {
        const VimaDHdrFooterPtr object(hdrFtr);
        if (!object)
            return;
        const bool odd = object->m_wherevisible == L_WHERE_ODDPAGE;
        if (!odd && object->m_wherevisible != L_WHERE_EVENPAGE)
            return;
        // The walk needs a copy. For an odd-page object on {p1}, walking the live set could add
        // p2, then meet p2 and add p3, and so on to the end of the document; the copy gives {p1,
        // p2}.
        const VimaIdSet shown = object->m_pageIds;
        for (const _ZS_OBJID& page : shown)
        {
            const auto place = pageOrder.place.find(page);
            if (place == pageOrder.place.end())
                continue;
            // The last page has no follower and the first no predecessor. The test for a place
            // above 0 also keeps the subtraction from wrapping.
            if (odd && place->second + 1 < pageOrder.ids.size())
                object->m_pageIds.insert(pageOrder.ids[place->second + 1]);
            else if (!odd && place->second > 0)
                object->m_pageIds.insert(pageOrder.ids[place->second - 1]);
        }
    }
    catch (...)
    {
        op.Warn("Internal Error - Ignored");
    }
}

// The partner of a page that shows the object is a page the store added: the pages are walked in document order
// (backwards for even pages) and each kept page's partner is dropped. Pages the document does not list stay.
void CLogDoc::CutHdrFooterPageList(const VimaPtr& hdrFtr)
{
    LOGDOC_OPERATION(op, "CLogDoc::CutHdrFooterPageList");
    try
    {
        const VimaDHdrFooterPtr object(hdrFtr);
        if (!object)
            return;
        const bool odd = object->m_wherevisible == L_WHERE_ODDPAGE;
        if (!odd && object->m_wherevisible != L_WHERE_EVENPAGE)
            return;
        // For an odd-page object on {p1, p2, p3, p4}, p1 stays and p2 goes, then p3 stays and p4
        // goes, leaving {p1, p3}. Walked backwards for an even-page object, the same set becomes
        // {p4, p2}.
        const auto cut = [&](auto first, auto last)
        {
            for (auto it = first; it != last; ++it)
            {
                if (!object->m_pageIds.contains((*it)->m_ownID))
                    continue;
                const auto partner = std::next(it);
                // A kept page at the end of the walk has no partner, so nothing is left to drop.
                if (partner == last)
                    return;
                object->m_pageIds.erase((*partner)->m_ownID);
                it = partner;
            }
        };
        if (odd)
            cut(m_pages.begin(), m_pages.end());
        else
            cut(m_pages.rbegin(), m_pages.rend());
    }
    catch (...)
    {
        op.Warn("Internal Error - Ignored");
    }
}

// The logical document's pages and its article sequence. The store is changed first; the mirror follows only
// when the store did what was asked.
#include "Vima/Document/VimaLogDoc.h"

#include "Vima/Physical/VimaPageHeader.h"
#include "Zelto/Zelto.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int32_t LOG_INDENT = 2;

// Refuses an operation on a page the document does not hold, before any store call.
[[noreturn]] void RefusePage(const char* file, int line, const char* text)
{
    // The file and line are the caller's, since each caller passes its own __FILE__ and __LINE__,
    // so the logged error points at the refused operation and not at this helper.
    L_NewError("VIMA", file, line, text, ZE_BAD_PLACE, L_NULL_ID, LOG_INDENT);
    throw ZE_BAD_PLACE;
}
} // namespace

// Finds a page by its id and then compares the pointers, so another node that merely carries the
// same id counts as not held. A null page gives the end of the list as well.
VimaLogDoc::PagePlace VimaLogDoc::FindPage(const VimaPtr& page)
{
    if (!page)
        return m_pages.end();
    const auto place = FindPage(page->m_ownID);
    return place != m_pages.end() && *place == page ? place : m_pages.end();
}

// The index can keep list iterators because a std::list iterator stays valid until its own element
// is erased, whatever is inserted or moved around it.
VimaLogDoc::PagePlace VimaLogDoc::FindPage(_ZS_OBJID pageId)
{
    const auto entry = m_pagePlaces.find(pageId);
    return entry == m_pagePlaces.end() ? m_pages.end() : entry->second;
}

VimaLogDoc::PagePlace VimaLogDoc::PlacePage(PagePlace before, const VimaPageHeaderPtr& header)
{
    const auto place = m_pages.insert(before, header);
    m_pagePlaces.insert_or_assign(header->m_ownID, place);
    return place;
}

void VimaLogDoc::RequirePage(const VimaPtr& page, const char* operation)
{
    if (!page)
        RefusePage(__FILE__, __LINE__, operation);
}

// Builds the child but does not enter it in the page list; the caller does that with PlacePage. An
// article list already filed under this page number is kept.
VimaPageHeaderPtr VimaLogDoc::MakePage(_ZS_OBJID pageId, const char* pageName)
{
    const VimaPtr page = CreateChild(VN_PAGEHEADER, pageId);
    page->RegisterInPage();
    VimaPageHeaderPtr header(page);
    header->m_name = pageName ? pageName : "";
    m_pageArticles.try_emplace(pageId.page);
    return header;
}

VimaPageHeaderPtr VimaLogDoc::InsertPage(const VimaPtr& insertafter, const char* pagename)
{
    // A page that is not in the page list would give a stored page that the list never shows.
    const bool atFront = !insertafter || IsNullId(insertafter->m_ownID);
    const auto after = atFront ? m_pages.end() : FindPage(insertafter);
    if (!atFront && after == m_pages.end())
        RefusePage(__FILE__, __LINE__, "InsertPage after a page that the document does not hold");
    _ZS_OBJID pageId{};
    const _ZS_OBJID afterId = atFront ? L_NULL_ID : insertafter->m_ownID;
    DOC_ADD(pageId, L_DDInsertPage(m_ownID, afterId, pagename));
    VimaPageHeaderPtr header = MakePage(pageId, pagename);
    // PlacePage inserts before the given place, hence the step past the found page: with pages A,
    // B, C and an insertion after A, the new page goes before B.
    PlacePage(atFront ? m_pages.begin() : std::next(after), header);
    return header;
}

VimaPageHeaderPtr VimaLogDoc::AddPage(const char* pagename)
{
    _ZS_OBJID pageId{};
    DOC_ADD(pageId, L_DDAddPage(m_ownID, pagename));
    VimaPageHeaderPtr header = MakePage(pageId, pagename);
    PlacePage(m_pages.end(), header);
    return header;
}

void VimaLogDoc::RemovePage(const VimaPtr& page)
{
    const auto it = FindPage(page);
    if (it == m_pages.end())
        return;
    // This reference keeps the header alive while the child list and the page list let go of it,
    // as its id is still read in between.
    const VimaPageHeaderPtr header = *it;
    // Must come before the map entry is erased: that entry's list tells which article ids to take
    // out of the store's sequence.
    DeleteLArticleId(header->m_ownID);
    m_pageArticles.erase(header->m_ownID.page);
    m_removedPageIds.push_back(header->m_ownID);
    RemoveChild(header);
    m_pagePlaces.erase(header->m_ownID);
    m_pages.erase(it);
}

void VimaLogDoc::ChangePageOrder(const VimaPtr& page1, const VimaPtr& page2)
{
    RequirePage(page1, "ChangePageOrder without a first page");
    RequirePage(page2, "ChangePageOrder without a second page");
    DOC_MUST(L_DDChangePageOrder(m_ownID, page1->m_ownID, page2->m_ownID));
    const auto it1 = FindPage(page1);
    const auto it2 = FindPage(page2);
    if (it1 == m_pages.end() || it2 == m_pages.end())
        return;
    // The list nodes stay where they are and exchange their pages, so the index follows the pages.
    std::iter_swap(it1, it2);
    // After swapping A and C in A, B, C, it1 holds C and it2 holds A, so each id is read through
    // the iterator and not from page1 or page2.
    m_pagePlaces.insert_or_assign((*it1)->m_ownID, it1);
    m_pagePlaces.insert_or_assign((*it2)->m_ownID, it2);
    EnterArticlesAgain(page1);
    EnterArticlesAgain(page2);
}

void VimaLogDoc::MovePageAfter(const VimaPtr& page1, const VimaPtr& page2)
{
    RequirePage(page1, "MovePageAfter without a page to move");
    const _ZS_OBJID afterId = page2 ? page2->m_ownID : L_NULL_ID;
    DOC_MUST(L_DDMovePageAfter(m_ownID, page1->m_ownID, afterId));
    const auto it1 = FindPage(page1);
    if (it1 == m_pages.end())
        return;
    // Splicing relinks the node without copying it, so the iterator in m_pagePlaces still points
    // at this page and the index needs no update.
    if (IsNullId(afterId))
        m_pages.splice(m_pages.begin(), m_pages, it1);
    else
    {
        const auto it2 = FindPage(page2);
        if (it2 == m_pages.end())
            return;
        if (it2 != it1)
            m_pages.splice(std::next(it2), m_pages, it1);
    }
    // Only after the move, since InsertLArticle looks for the preceding article from the page's
    // present place in the list.
    EnterArticlesAgain(page1);
}

// Puts the page's articles back into the sequence at the page's new place, in their old order.
void VimaLogDoc::EnterArticlesAgain(const VimaPtr& page)
{
    const auto entry = m_pageArticles.find(page->m_ownID.page);
    // A copy, because DeleteLArticleId empties the page's list and InsertLArticle then fills it
    // again.
    const std::list<_ZS_OBJID> articles = entry == m_pageArticles.end() ? std::list<_ZS_OBJID>() : entry->second;
    DeleteLArticleId(page->m_ownID);
    for (const _ZS_OBJID& articleId : articles)
        InsertLArticle(page->m_ownID, articleId);
}

// Only the page part of the id selects the list, and a page number without an entry is left alone.
void VimaLogDoc::DeleteLArticleId(_ZS_OBJID pageId)
{
    const auto entry = m_pageArticles.find(pageId.page);
    if (entry == m_pageArticles.end())
        return;
    for (const _ZS_OBJID& id : entry->second)
        DOC_TRY(L_DDDeleteLArticleId(m_ownID, id));
    entry->second.clear();
}

void VimaLogDoc::InsertLArticle(_ZS_OBJID pageId, _ZS_OBJID articleId)
{
    _ZS_OBJID prevArticleId{};
    const auto lastOf = [this](_ZS_OBJID page) -> const _ZS_OBJID*
    {
        const auto entry = m_pageArticles.find(page.page);
        return entry == m_pageArticles.end() || entry->second.empty() ? nullptr : &entry->second.back();
    };
    if (const _ZS_OBJID* last = lastOf(pageId))
        prevArticleId = *last;
    else
    {
        // Behind the last article of the nearest earlier page that has one; first when there is none.
        auto it = FindPage(pageId);
        // A page outside the list, or the first one, leaves the previous id null. With P1 holding
        // a1 and a2 and P2 and P3 empty, an article for P3 passes P2 and goes behind a2.
        while (it != m_pages.end() && it != m_pages.begin())
        {
            --it;
            if (const _ZS_OBJID* earlier = lastOf((*it)->m_ownID))
            {
                prevArticleId = *earlier;
                break;
            }
        }
    }
    DOC_TRY(L_DDInsertLArticle(m_ownID, prevArticleId, articleId));
    // Makes the list if there is none yet, as for a loaded page that had no articles. Appending
    // here lets the next insertion for this page find this article as its predecessor.
    m_pageArticles[pageId.page].push_back(articleId);
}

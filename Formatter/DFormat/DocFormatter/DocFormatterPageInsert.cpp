// Pages entering and leaving the document while the formatter is open: a new page takes its place in the page
// list and its articles theirs in the article sequence; a removed page first gives back its share of the document
// headers and footers, its attributes, styles and fonts.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"

namespace
{
// The open that the page's creation holds, given back on a failure before the insertion gives it back itself:
// a page that could not be read must not stay open in the store.
class CreationOpen
{
public:
    explicit CreationOpen(_ZS_OBJID page) : m_page(page) {}
    ~CreationOpen()
    {
        if (!m_released)
            L_PGClosePage(m_page);
    }
    CreationOpen(const CreationOpen&) = delete;
    CreationOpen& operator=(const CreationOpen&) = delete;
    void Release() { m_released = true; }

private:
    _ZS_OBJID m_page;
    bool m_released = false;
};
} // namespace

void CDocFormatter::PlaceArticles(const CDFPageRecord& page) const
{
    for (const _ZS_OBJID& article : page.m_articles)
        m_logDoc->InsertLArticle(page.m_pageId, article);
}

_ZS_OBJID CDocFormatter::InsertPage(const char* streamname, _ZS_OBJID insertPageId)
{
    DF_OPERATION(op, "CDocFormatter::InsertPage(L_CONST_STREAMNAME streamname,L_OBJID insertPageId)");
    const _ZS_OBJID back = m_logDoc->InsertPageAndOpen(streamname, insertPageId);
    if (IsNullId(back))
    {
        op.End();
        return L_NULL_ID;
    }
    // The page stays open in the store until it has its record: the reading opens it once more on the
    // formatter's own account, and the creation's open is given back here.
    CreationOpen creation(back);
    UpdatePageList();
    if (const auto it = m_pages.find(back); it != m_pages.end())
        PlaceArticles(it->second);
    else
        m_unplacedPages.insert(back);
    creation.Release();
    DF_MUST(op, m_lastError, L_PGClosePage(back));
    op.End();
    return back;
}

void CDocFormatter::RemovePage(_ZS_OBJID objId)
{
    DF_OPERATION(op, "CDocFormatter::RemovePage(const L_OBJID\tobjId)");
    const auto it = m_pages.find(objId);
    if (it == m_pages.end())
    {
        // A page whose intake failed has no record, yet it leaves the document all the same.
        m_unplacedPages.erase(objId);
        if (m_unreadPages.erase(objId) != 0)
        {
            m_logDoc->RemovePage(objId);
            UpdatePageList();
        }
        op.End();
        return;
    }
    WithdrawPage(op, it->second, DocGroups::Regroup);
    m_logDoc->RemovePage(objId);
    ErasePageRecord(objId);
    UpdatePageList();
    op.End();
}

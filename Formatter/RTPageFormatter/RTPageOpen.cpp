// Opening the page of a command's object, reloading it after outside changes, and closing it.
#include "Formatter/RTPageFormatter/RTPageFormatter.h"

#include "Zelto/Zelto.h"

namespace
{

constexpr uint32_t PAGE_HEADER_LOCAL_ID = 1; // where a page's header is looked for first

_ZS_OBJID UsualPageHeader(_ZS_OBJID object)
{
    return _ZS_OBJID{object.section, object.page, PAGE_HEADER_LOCAL_ID};
}

void Check(_ZE_ERROR result)
{
    if (result != ZE_OK)
        throw result;
}

} // namespace

void CRTPageFormatter::OpenPage(_ZS_OBJID objectId)
{
    if (IsNullId(objectId))
    {
        // A command about no object works on the open page, but never on one that is out of date.
        if (m_pageHeader && m_reload)
            objectId = m_pageId;
        else
            return;
    }
    if (m_pageHeader && objectId.page == m_pageId.page && !m_reload)
        return;
    ReleasePage();
    m_reload = false;
    try
    {
        m_pageId = UsualPageHeader(objectId);
        if (L_PGOpenPage(m_pageId) != ZE_OK)
        {
            m_pageId = FindPageHeader(objectId);
            Check(L_PGOpenPage(m_pageId));
        }
        LoadPage();
    }
    catch (...)
    {
        // A failed opening leaves no page: the next command opens afresh and nothing sees the old tree.
        ReleasePage();
        m_pageId = L_NULL_ID;
        throw;
    }
}

void CRTPageFormatter::LoadPage()
{
    m_registry = std::make_unique<VimaObjectRegistry>();
    try
    {
        m_pageHeader = VimaPageHeader::OpenPage(m_pageId, m_registry.get(), nullptr);
    }
    catch (...)
    {
        L_PGClosePage(m_pageId);
        throw;
    }
    if (m_pageHeader)
    {
        m_logPage = m_pageHeader->m_logicalPage;
        m_physPage = m_pageHeader->m_physicalPage;
    }
    L_PGClosePage(m_pageId);
}

// Drops the open tree and everything that refers to it; the next command loads its page afresh.
void CRTPageFormatter::ReleasePage()
{
    m_reload = true;
    m_undoList.Clear();
    m_logPage = nullptr;
    m_physPage = nullptr;
    if (m_pageHeader)
    {
        m_pageHeader->SetRegistry(nullptr);
        m_registry.reset();
        m_pageHeader->ReleaseTree();
        m_pageHeader = nullptr;
    }
    m_registry.reset();
}

_ZS_OBJID CRTPageFormatter::FindPageHeader(_ZS_OBJID objectId)
{
    _ZS_OBJID document{};
    Check(L_SGetLogicalDocument(m_storageId, &document));
    Check(L_DDOpenDLogicalDocument(document));
    _ZS_OBJID found = L_NULL_ID;
    try
    {
        Check(L_DDInitPageIterator(document));
        _ZS_OBJID page{};
        const char* name = nullptr;
        Check(L_DDNextPage(document, &page, &name));
        // Every page takes part, the first one included.
        while (!IsNullId(page))
        {
            if (page.page == objectId.page)
            {
                found = page;
                break;
            }
            L_DDNextPage(document, &page, &name);
        }
    }
    catch (...)
    {
        L_DDCloseDLogicalDocument(document);
        throw;
    }
    L_DDCloseDLogicalDocument(document);
    return found;
}

void CRTPageFormatter::EndPage()
{
    ReleasePage();
}

void CRTPageFormatter::SaveDeferredAnchors()
{
    if (m_pageHeader && m_registry)
        m_registry->SaveDeferredAnchors();
}

/*
 * Binds a document formatter to one storage and keeps its page map in step with the document's
 * page list. Binding sets up the logical-document cache and, where the storage has a manager, a
 * client whose messages pass through the work gate. The page-list walk numbers the pages and opens
 * and reads those without a record; the mode bits forced on a record then decide which pages are
 * opened for work. Pages opened here are remembered in one set, which closing empties. A failed
 * reading is noted under a running count, so a later walk can try the page again.
 */
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"

#include "Formatter/DFormat/DocFormatter/CNotification.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <algorithm>

// The work gate is made before the body runs because SetStorage goes through ReleaseClient, which
// already calls on it. The handler looks up m_notification at each delivery, since the client can
// be replaced or be null.
CDocFormatter::CDocFormatter(_ZS_OBJID storageId, _ZS_OBJID virtualPageId, uint32_t options)
    : m_workGate(std::make_unique<DFWorkGate>(
          [this](const ZFMMessageList& messages)
          {
              if (m_notification)
                  m_notification->HandleMessages(messages);
          }))
{
    DF_OPERATION(op, "CDocFormatter::CDocFormatter");
    m_options = options;
    SetStorage(storageId, virtualPageId);
    m_progressFunc = DontDoAnything;
    m_progressTotal = 100;
    m_progressValue = 0;
    m_canceled = false;
    op.End();
}

void CDocFormatter::SetStorage(_ZS_OBJID storageId, _ZS_OBJID virtualPageId)
{
    DF_OPERATION(op, "CDocFormatter::SetStorage");
    try
    {
        m_virtualPageId = virtualPageId;
        m_storageId = storageId;
        _ZS_OBJID l_logDocId{};
        DF_MUST(op, m_lastError, L_SGetLogicalDocument(m_storageId, &l_logDocId));
        if (IsNullId(l_logDocId))
        {
            // A storage without a logical document gets one here; only its id is needed further
            // on, so it is closed at once.
            l_logDocId = DF_MUST_ADD(op, m_lastError, L_SAddNewLogicalDocument(m_storageId));
            DF_MUST(op, m_lastError, L_DDCloseDLogicalDocument(l_logDocId));
        }
        if (m_logDoc)
            m_logDoc->ReleaseTree();
        m_logDoc = CLogDocPtr(new CLogDoc(VimaPtr()));
        m_registry = std::make_unique<VimaObjectRegistry>();
        m_logDoc->SetLogDocId(storageId, l_logDocId);
        m_logDoc->SetRegistry(m_registry.get());

        ReleaseClient();
        m_formatterMgr = ZFMFormatterMgr::GetFormatterMgr(m_storageId);
        if (m_formatterMgr)
        {
            m_notification = std::make_unique<CNotification>(this);
            m_notification->m_clientId = m_formatterMgr->RegisterClient(m_notification.get());
            m_notification->m_formatterMgr = m_formatterMgr;
        }
    }
    catch (const _ZE_ERROR&)
    {
        op.Raise("Zelto Error ! Unable to SET logical document");
    }
    op.End();
}

// Unregistering comes first, so that no delivery can reach a client that is going away, and it finishes any
// delivery under way (the manager holds its locks while it delivers).
void CDocFormatter::ReleaseClient()
{
    if (m_notification && m_notification->m_formatterMgr)
        m_notification->m_formatterMgr->UnRegisterClient(m_notification->m_clientId);
    if (m_formatterMgr)
        ZFMFormatterMgr::ReleaseFormatterMgr(m_storageId);
    m_formatterMgr = nullptr;
    m_notification.reset();
    // Whatever is still queued was meant for the client just gone. Left in the gate, it would be
    // handed to the next client registered.
    m_workGate->DropQueued();
}

CDocFormatter::~CDocFormatter()
{
    DF_OPERATION(op, "CDocFormatter::~CDocFormatter");
    try
    {
        // This has a try block of its own, so that a failure here still lets the pages be closed
        // and the cache released.
        ReleaseClient();
    }
    catch (...)
    {
        op.Warn("Destructor Error !!!!!");
    }
    try
    {
        ClosePages();
        if (m_logDoc)
        {
            m_logDoc->ReleaseTree();
            m_logDoc->ClearObjectIds();
            // The cache is counted and can outlive the formatter, so it must let go of the
            // registry before that is destroyed below.
            m_logDoc->SetRegistry(nullptr);
        }
        m_registry.reset();
    }
    catch (...)
    {
        op.Warn("Destructor Error !!!!!");
    }
    // The page records are destroyed with the members after this; their blocks are not freed one by one but go
    // back all at once with the pool.
    m_recordPool.Close();
    op.End();
}

CDFPageRecord* CDocFormatter::FindPageRecord(_ZS_OBJID pageId)
{
    if (m_recentPage != nullptr && ObjIdEqual(m_recentPageId, pageId))
        return m_recentPage;
    const auto it = m_pages.find(pageId);
    if (it == m_pages.end())
        return nullptr;
    m_recentPageId = pageId;
    // Map nodes do not move when others are added, so this pointer stays good until its own record
    // is erased. A miss is not remembered.
    m_recentPage = &it->second;
    return m_recentPage;
}

void CDocFormatter::ErasePageRecord(_ZS_OBJID pageId)
{
    // Clearing the pointer is enough: FindPageRecord tests it before it compares the id.
    if (ObjIdEqual(m_recentPageId, pageId))
        m_recentPage = nullptr;
    m_pages.erase(pageId);
}

// A page without a record answers 0, the same as a record with no state bits set.
uint32_t CDocFormatter::GetPageState(_ZS_OBJID pageId) const
{
    const auto it = m_pages.find(pageId);
    return it == m_pages.end() ? 0 : it->second.m_pagestate;
}

// Bits are only added: a page at 0x1 forced with 0x4 ends at 0x5. A page without a record is
// passed over silently.
void CDocFormatter::ForceToFormatPage(_ZS_OBJID pageId, uint32_t mode)
{
    const auto it = m_pages.find(pageId);
    if (it != m_pages.end())
        it->second.m_mode |= mode;
}

void CDocFormatter::ForceToFormatAllPage(uint32_t mode)
{
    for (auto& [id, page] : m_pages)
        page.m_mode |= mode;
}

void CDocFormatter::OpenPage(_ZS_OBJID pageheaderId)
{
    if (m_openPages.contains(pageheaderId))
        return;
    DF_OPERATION(op, "CDocFormatter::OpenPage");
    try
    {
        DF_MUST(op, m_lastError, L_PGOpenPage(pageheaderId));
        // Entered only after the store has opened the page, so ClosePages does not try to close
        // one that failed to open.
        m_openPages.insert(pageheaderId);
    }
    catch (const _ZE_ERROR&)
    {
        op.End();
        op.Raise(" Unable to Open Page ");
    }
    op.End();
}

void CDocFormatter::OpenWorkingPages()
{
    DF_OPERATION(op, "CDocFormatter::OpenWorkingPages");
    for (auto& [id, page] : m_pages)
    {
        try
        {
            if (page.m_mode != 0)
                OpenPage(page.m_pageId);
            // Several pages may ask for the virtual page; once it is open, OpenPage returns early
            // for the rest.
            if (page.m_mode & DF_OPTION_HDRFTR)
                OpenPage(m_virtualPageId);
        }
        catch (const _ZE_ERROR&)
        {
            op.Warn("Zelto Error -  Open Page error");
        }
        catch (const CDFError&)
        {
            op.Warn("DocFormatter - Open Page error");
        }
        catch (...)
        {
            op.Warn("Internal Error - Open Page error");
            op.End();
            throw;
        }
    }
    UpdatePagesData();
    op.End();
}

void CDocFormatter::ClosePages()
{
    DF_OPERATION(op, "CDocFormatter::ClosePages");
    // The id leaves the set even when its closing fails, so the loop ends and a later OpenPage
    // opens the page afresh.
    for (auto it = m_openPages.begin(); it != m_openPages.end(); it = m_openPages.erase(it))
    {
        try
        {
            DF_MUST(op, m_lastError, L_PGClosePage(*it));
        }
        catch (const _ZE_ERROR&)
        {
            op.Warn("Zelto Error -  Close Page error");
        }
    }
    if (m_registry)
        m_registry->PurgeUnreferenced();
    op.End();
}

void CDocFormatter::UpdatePageList()
{
    DF_OPERATION(op, "CDocFormatter::UpdatePageList");
    int32_t index = 1;
    DFPageWalk records(m_pages);
    for (const VimaPageHeaderPtr& pageHeader : m_logDoc->m_pages)
    {
        const _ZS_OBJID id = pageHeader->m_ownID;
        try
        {
            auto it = records.Find(id);
            if (it == m_pages.end() && TakeInPage(op, id))
                it = m_pages.find(id);
            if (it != m_pages.end())
                it->second.m_pageIndex = index;
        }
        catch (const _ZE_ERROR&)
        {
            op.End();
            op.Raise("Zelto Error - Reading error");
        }
        catch (...)
        {
            op.Warn("Internal Error - Reading error");
            op.End();
            throw;
        }
        // An unread page uses up its number too: with the second of three pages unread, the others
        // get 1 and 3.
        ++index;
    }
    op.End();
}

// One page that cannot be read costs only itself: it stays in the document without a record, and the next walk
// tries it again.
bool CDocFormatter::TakeInPage(const DFOperation& op, _ZS_OBJID pageId)
{
    try
    {
        OpenPage(pageId);
        AddPage(pageId);
    }
    catch (const CDFError&)
    {
        op.Warn("Internal Error - Reading error");
        NoteUnreadPage(pageId);
        return false;
    }
    if (const auto it = m_pages.find(pageId); it != m_pages.end())
    {
        it->second.m_pagestate |= PAGESTATE_TO_FORMAT;
        // A page added while it could not be read takes its articles' place now, as an added page does.
        if (m_unplacedPages.erase(pageId) != 0)
            PlaceArticles(it->second);
    }
    // This stands outside the try block, so a failure to open the virtual page goes to the caller
    // instead of marking this page as unread.
    if (m_options & DF_OPTION_HDRFTR)
        OpenPage(m_virtualPageId);
    return true;
}

bool CDocFormatter::TakeInIfUnread(_ZS_OBJID pageId)
{
    // A page that has a record again is left alone, even if a failure is still noted for it.
    if (!m_unreadPages.contains(pageId) || m_pages.contains(pageId))
        return false;
    DF_OPERATION(op, "CDocFormatter::TakeInIfUnread");
    TakeInPage(op, pageId);
    op.End();
    return true;
}

void CDocFormatter::NoteUnreadPage(_ZS_OBJID pageId)
{
    if (m_pages.contains(pageId))
        RemovePageData(pageId);
    // A repeated failure replaces the older count, so the page counts as failed in the latest call
    // as well.
    m_unreadPages.insert_or_assign(pageId, ++m_failedReadings);
}

bool CDocFormatter::LeftUnreadSince(uint64_t failedReadings) const
{
    // The comparison is strict: a caller that noted 4 before its work finds a page that failed as
    // number 5, but not one last failed as number 4.
    return std::any_of(m_unreadPages.begin(), m_unreadPages.end(),
                       [&](const auto& unread) { return unread.second > failedReadings; });
}

/*
 * Loads, saves and draws a whole page tree from its root node. Open reads the header, then the
 * physical and the logical half, and finally resolves the links that had to wait until both halves
 * were in the registry. SaveToPageHeader goes the same way in the other direction: ids are
 * cleared, both halves are added, and then the waiting links are written. Failures are counted by
 * the registry, and each run reports the difference between the count before and after it.
 */
#include "Vima/Physical/VimaPageHeader.h"

#include "Vima/Core/TorbellDebugWindow.h"
#include "Vima/Core/VimaDrawStyle.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Physical/VimaPImage.h"
#include "Zelto/ZeltoPage.h"

VIMA_REGISTER_NODE(VimaPageHeader)

VimaPageHeader::VimaPageHeader(const VimaPtr& parent) : VimaStoredNode(parent)
{
    Reset(nullptr);
}

VimaPageHeader::VimaPageHeader(const VimaPtr& parent, _ZS_OBJID id, VimaObjectRegistry* registry, VimaLoadFilter filter)
    : VimaStoredNode(parent)
{
    // The registry must be set before Open, which takes its failure count from it and resolves the
    // links through it.
    Reset(registry);
    m_openFailures = Open(id, filter);
}

VimaPageHeader::~VimaPageHeader() = default;

VimaPageHeaderPtr VimaPageHeader::OpenPage(_ZS_OBJID id, VimaObjectRegistry* registry, VimaLoadFilter filter)
{
    VimaPageHeaderPtr page = VimaFactory::Create(VN_PAGEHEADER);
    page->Reset(registry);
    try
    {
        page->m_openFailures = page->Open(id, filter);
    }
    catch (...)
    {
        // The nodes loaded so far are released explicitly before the exception goes on; dropping
        // the page pointer alone is not relied on for that.
        page->ReleaseTree();
        throw;
    }
    return page;
}

void VimaPageHeader::Reset(VimaObjectRegistry* registry)
{
    m_pageState = 0;
    m_backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    m_Version = 0;
    m_languages.clear();
    m_physpageZeltoId = L_NULL_ID;
    m_logpageZeltoId = L_NULL_ID;
    m_registry = registry;
}

void VimaPageHeader::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_PGOpenPage(m_ownID)));
    table.Close(VIMA_CALL(L_PGClosePage(m_ownID)));
}

// The registry's count runs on over several operations, so only the difference belongs to this
// one: with 3 before and 5 now the result is 2. Without a registry nothing is counted and the
// result is 0.
int32_t VimaPageHeader::FailuresSince(int32_t before) const
{
    return m_registry ? m_registry->StoreFailures() - before : 0;
}

int32_t VimaPageHeader::Open(_ZS_OBJID id, VimaLoadFilter filter)
{
    const int32_t before = m_registry ? m_registry->StoreFailures() : 0;
    // The ids are cleared before the new one is set; the other way round the id to be opened would
    // be lost.
    ClearObjectIds();
    m_ownID = id;
    Load(filter);
    // Zones are read before the logical page exists, so their areas can be found only now, after
    // both halves are loaded.
    if (m_registry)
        m_registry->ResolveDeferredAnchors();
    return FailuresSince(before);
}

void VimaPageHeader::Load(VimaLoadFilter filter)
{
    Read();
    // A filter that refuses this pair gets the header's own attributes and neither half of the
    // page.
    if (filter && !filter(L_OT_PAGEHEADER, L_OT_NONE))
        return;
    LoadChildren(filter);
}

void VimaPageHeader::Read()
{
    m_collectedChildren.clear();
    const bool opened = Run(VimaStoreTable::Step::Open).Opened();
    if (IsNullId(m_ownID))
        return;
    RegisterInPage();
    VIMA_CHECK(L_PGGetVersion(m_ownID, &m_Version));
    VIMA_CHECK(L_PGGetPhysicalPage(m_ownID, &m_physpageZeltoId));
    VIMA_CHECK(L_PGGetLogicalPage(m_ownID, &m_logpageZeltoId));
    // Both ends of the index range are included. A statistic whose call fails gets no entry, so
    // that a later Save does not write a made-up zero for it.
    for (int32_t statIndex = L_STAT_FIRST; statIndex <= L_STAT_LAST; ++statIndex)
    {
        int32_t value = 0;
        if (VIMA_CHECK(L_PGGetStatistics(m_ownID, (L_STATISTICS_TYPE)statIndex, &value)))
            m_statistics.emplace(statIndex, value);
    }
    VIMA_CHECK(L_PGGetPageState(m_ownID, &m_pageState));
    uint32_t* tempLangArray = nullptr;
    uint32_t langNumber = 0;
    m_languages.clear();
    // The languages are copied into the mirror. If the call fails or gives no array, the list
    // stays empty from the clear above.
    if (VIMA_CHECK(L_PGGetLanguages(m_ownID, &tempLangArray, &langNumber)) && tempLangArray)
        m_languages.assign(tempLangArray, tempLangArray + langNumber);
    VIMA_CHECK(L_PGGetBackgroundColor(m_ownID, &m_backgroundColor));
    if (opened)
        Run(VimaStoreTable::Step::Close);
}

void VimaPageHeader::LoadChildren(VimaLoadFilter filter)
{
    // Loading again reflects the store again: the halves of an earlier load go first.
    for (VimaPtr* half : {static_cast<VimaPtr*>(&m_physicalPage), static_cast<VimaPtr*>(&m_logicalPage)})
        if (*half)
        {
            (*half)->ReleaseTree();
            RemoveChild(*half);
            half->Reset();
        }
    // The physical page goes first, with its own filter question. The logical page has a separate
    // one, so a caller can load either half alone.
    if ((!filter || filter(L_OT_PAGEHEADER, L_OT_PHYSPAGE)) && !IsNullId(m_physpageZeltoId))
    {
        m_physicalPage = CreateChild(VN_PHYSPAGE, m_physpageZeltoId);
        m_physicalPage->Load(filter);
    }
    if (filter && !filter(L_OT_PAGEHEADER, L_OT_LOGPAGE))
        return;
    if (IsNullId(m_logpageZeltoId))
        return;
    m_logicalPage = CreateChild(VN_LOGPAGE, m_logpageZeltoId);
    m_logicalPage->Load(filter);
}

int32_t VimaPageHeader::SaveToPageHeader(_ZS_OBJID pageHeaderID)
{
    // A node with an id opens its stored object on Save, and one without an id adds a new object.
    // Clearing the ids therefore makes the whole tree be written anew under the given header.
    ClearObjectIds();
    if (!m_registry)
    {
        // Saving needs a registry for the failure count and the deferred links. This one stays
        // with the page after the save, until ReleaseTree.
        m_ownRegistry = std::make_unique<VimaObjectRegistry>();
        SetRegistry(m_ownRegistry.get());
    }
    const int32_t before = m_registry->StoreFailures();
    m_ownID = pageHeaderID;
    const bool opened = VIMA_CHECK(L_PGOpenPage(pageHeaderID));
    RegisterInPage();
    Save(L_NULL_ID, VN_NODE);
    // Zones saved before their areas had ids wait in the registry. Their links can be written only
    // now, after the logical page is saved, and while the page is still open.
    m_registry->SaveDeferredAnchors();
    if (opened)
        VIMA_CHECK(L_PGClosePage(m_ownID));
    return FailuresSince(before);
}

// The parent arguments are not used, because a page header has no parent in the tree. It expects
// the page to be open and m_ownID to be set, as SaveToPageHeader arranges.
void VimaPageHeader::Save(_ZS_OBJID, tagVN)
{
    if (m_physicalPage)
        m_physicalPage->Save(m_ownID, VN_NODE);
    if (m_logicalPage)
        m_logicalPage->Save(m_ownID, VN_NODE);
    for (const auto& [index, value] : m_statistics)
        VIMA_CHECK(L_PGSetStatistics(m_ownID, index, value));
    VIMA_CHECK(L_PGSetPageState(m_ownID, m_pageState));
    // An empty list is written as a null pointer with the count 0, which also clears languages
    // stored earlier.
    VIMA_CHECK(L_PGSetLanguages(m_ownID, m_languages.empty() ? nullptr : m_languages.data(),
                                static_cast<uint32_t>(m_languages.size())));
    VIMA_CHECK(L_PGSetBackgroundColor(m_ownID, m_backgroundColor));
}

void VimaPageHeader::GetLogPage(VimaPtr& out)
{
    // The page is made with the null id, so the next save adds it to the store as a new object.
    if (!m_logicalPage)
        m_logicalPage = CreateChild(VN_LOGPAGE, L_NULL_ID);
    out = m_logicalPage;
}

void VimaPageHeader::ReleaseTree()
{
    for (VimaPtr* half : {static_cast<VimaPtr*>(&m_physicalPage), static_cast<VimaPtr*>(&m_logicalPage)})
        if (*half)
        {
            (*half)->ReleaseTree();
            half->Reset();
        }
    VimaNode::ReleaseTree();
    if (m_ownRegistry)
    {
        // The registry this page made holds every node it saved, this one included: it goes last.
        auto registry = std::move(m_ownRegistry);
        // The nodes' registry pointer is cleared before the registry is destroyed, so that none of
        // them is left with a dangling one.
        SetRegistry(nullptr);
        registry.reset();
    }
}

void VimaPageHeader::Copy(const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}

std::optional<std::span<const _ZS_LETTER>> VimaPageHeader::PageLetters() const
{
    // No value means that there is no physical page; a page without letters gives an empty span
    // instead.
    if (!m_physicalPage)
        return std::nullopt;
    return m_physicalPage->m_letterArray.Letters();
}

void VimaPageHeader::DrawDebug(const char* title)
{
    try
    {
        VimaDrawStyle style;
        DrawDebugPage(title, style);
        Draw(style, 0, 0);
    }
    catch (...) // a debug window is a debugging aid: a failure while drawing ends the drawing only
    {
    }
}

void VimaPageHeader::DrawDebugPage(const char* title, VimaDrawStyle& style)
{
    style = VimaDrawStyle();
    for (int32_t type = 0; type < VimaDrawStyle::WINDOW_SLOTS; ++type)
        style.SetWindow(type, nullptr);
    if (!m_physicalPage)
        return;
    // The window belongs to this node. Opening another one replaces and destroys the earlier
    // window, and with it what an earlier style points at.
    m_debugWindow = m_physicalPage->OpenDebugWindow(title ? title : "");
    if (!m_debugWindow)
        return;
    // The style gets a plain pointer, so it may be used only as long as m_debugWindow keeps this
    // window.
    style = VimaDrawStyle(m_debugWindow.get());
    m_debugWindow->update();
}

#include "Vima/Document/VimaLogDoc.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Document/VimaDCharStyle.h"
#include "Vima/Document/VimaDFont.h"
#include "Vima/Document/VimaDHdrFooter.h"
#include "Vima/Document/VimaDParaAttr.h"
#include "Vima/Document/VimaDParaStyle.h"
#include "Vima/Document/VimaDocDump.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Zelto/Zelto.h"

#include <optional>
#include <utility>

VIMA_REGISTER_NODE(VimaLogDoc)

namespace
{
// Runs the code when the scope ends, also when a step throws.
template <class F>
class AtScopeEnd
{
public:
    explicit AtScopeEnd(F code) : m_code(std::move(code)) {}
    ~AtScopeEnd() { m_code(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    F m_code;
};

// Creates the child for a stored object and reads it. An object that fails to be built or read is taken out
// again and entered in neither set, so the rest of the document still loads.
template <class Ptr, class Read>
void LoadObject(VimaLogDoc& document, tagVN type, _ZS_OBJID id, VimaCreationSet<Ptr>& current,
                VimaCreationSet<Ptr>& stored, Read read)
{
    VimaPtr child;
    Ptr object;
    try
    {
        child = document.CreateChild(type, id);
        object = child;
        if (object)
            read(*object);
    }
    catch (const _ZE_ERROR&)
    {
        if (child)
        {
            document.RemoveChild(child);
            child->ReleaseTree();
        }
        return;
    }
    if (!object)
        return;
    // The newest mirror orders last, so the end is its place and the sets are filled without a search.
    current.insert(current.end(), object);
    stored.insert(stored.end(), object);
}

// Saves every mirror of the current set and deletes from the store every one that only the stored set holds,
// walking both in their common order; the stored set is brought to the current one on the way, entry by entry, so
// that a save of a document in which little changed copies no set.
template <class Ptr, class Delete>
void SaveKind(_ZS_OBJID documentId, VimaCreationSet<Ptr>& current, VimaCreationSet<Ptr>& stored, Delete remove)
{
    const VimaCreationOrder before;
    auto it1 = current.begin();
    auto it2 = stored.begin();
    while (it1 != current.end() || it2 != stored.end())
    {
        // Mostly both sets hold the same object here, which needs no look at the objects' serials.
        if (it1 != current.end() && it2 != stored.end() && *it1 == *it2)
        {
            if (*it1)
                (*it1)->Save(documentId, (*it1)->GetType());
            ++it1;
            ++it2;
        }
        else if (it2 == stored.end() || (it1 != current.end() && before(*it1, *it2)))
        {
            if (*it1)
                (*it1)->Save(documentId, (*it1)->GetType());
            stored.insert(it2, *it1);
            ++it1;
        }
        else
        {
            if (*it2 && !IsNullId((*it2)->m_ownID))
                remove(*it2);
            it2 = stored.erase(it2);
        }
    }
}
} // namespace

// The child list draws on the table pool, which is made after the node's base: the list keeps only its address
// until the first child comes.
VimaLogDoc::VimaLogDoc(const VimaPtr& parent)
    : VimaNode(parent, &m_tablePool), m_storedHdrFooters(&m_tablePool), m_storedParaAttrs(&m_tablePool),
      m_storedParaStyles(&m_tablePool), m_storedCharStyles(&m_tablePool), m_storedFonts(&m_tablePool),
      m_hdrFooters(&m_tablePool), m_paraAttrs(&m_tablePool), m_paraStyles(&m_tablePool), m_charStyles(&m_tablePool),
      m_fonts(&m_tablePool)
{
}

VimaLogDoc::~VimaLogDoc()
{
    m_tablePool.Close();
    // The base's child list goes after the pool; what it still holds goes back to the pool now.
    RemoveAllChildren();
}

void VimaLogDoc::ReleaseTree()
{
    m_storedHdrFooters.clear();
    m_storedParaAttrs.clear();
    m_storedParaStyles.clear();
    m_storedCharStyles.clear();
    m_storedFonts.clear();
    VimaNode::ReleaseTree();
}

void VimaLogDoc::ClearObjectIds()
{
    m_pages.clear();
    m_pagePlaces.clear();
    m_pageArticles.clear();
    m_storedHdrFooters.clear();
    m_storedParaAttrs.clear();
    m_storedParaStyles.clear();
    m_storedCharStyles.clear();
    m_storedFonts.clear();
    m_hdrFooters.clear();
    m_paraAttrs.clear();
    m_paraStyles.clear();
    m_charStyles.clear();
    m_fonts.clear();
}

// A reload reflects the store again: the mirrors of the earlier load leave the tree.
void VimaLogDoc::DropChildren()
{
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
        child->ReleaseTree();
    RemoveAllChildren();
}

void VimaLogDoc::Load(VimaLoadFilter)
{
    ClearObjectIds();
    DropChildren();
    DOC_MUST(L_DDOpenDLogicalDocument(m_ownID));
    if (IsNullId(m_ownID))
        return;
    DOC_CLOSE_AT_END(close, L_DDCloseDLogicalDocument);
    RegisterInPage();
    LoadStyles();
    LoadArticles();
    LoadPages();
    LoadHdrFooters();
}

// Each kind's links are looked up in the registry while it is read: fonts before the character styles that use
// them, those before the paragraph styles, and those before the paragraph attributes.
void VimaLogDoc::LoadStyles()
{
    DOC_MUST(L_DDInitDFontIterator(m_ownID, nullptr, L_FALSE));
    DOC_WALK_IDS(l_dfontId, L_DDNextDFontId(m_ownID, &l_dfontId, nullptr),
                 [&](_ZS_OBJID id) {
                     LoadObject(*this, VN_DFONT, id, m_fonts, m_storedFonts, [](VimaDFont& o) { o.LoadAndRegister(); });
                 });
    DOC_MUST(L_DDInitDCharStyleIterator(m_ownID, nullptr, L_FALSE));
    DOC_WALK_IDS(l_dcharStyleId, L_DDNextDCharStyleId(m_ownID, &l_dcharStyleId, nullptr),
                 [&](_ZS_OBJID id)
                 {
                     LoadObject(*this, VN_DCHARSTYLE, id, m_charStyles, m_storedCharStyles,
                                [](VimaDCharStyle& o) { o.LoadAndRegister(); });
                 });
    DOC_MUST(L_DDInitDParaStyleIterator(m_ownID, nullptr, L_FALSE));
    DOC_WALK_IDS(l_dparaStyleId, L_DDNextDParaStyleId(m_ownID, &l_dparaStyleId, nullptr),
                 [&](_ZS_OBJID id)
                 {
                     LoadObject(*this, VN_DPARASTYLE, id, m_paraStyles, m_storedParaStyles,
                                [](VimaDParaStyle& o) { o.LoadAndRegister(); });
                 });
    DOC_MUST(L_DDInitDParaAttrIterator(m_ownID, nullptr, L_FALSE));
    DOC_WALK_IDS(l_dparaAttrId, L_DDNextDParaAttrId(m_ownID, &l_dparaAttrId, nullptr),
                 [&](_ZS_OBJID id) {
                     LoadObject(*this, VN_DPARAATTR, id, m_paraAttrs, m_storedParaAttrs,
                                [](VimaDParaAttr& o) { o.Load(nullptr); });
                 });
}

void VimaLogDoc::LoadHdrFooters()
{
    DOC_MUST(L_DDInitDHdrFooterIterator(m_ownID, nullptr, L_FALSE));
    DOC_WALK_IDS(l_dhdrfooterId, L_DDNextDHdrFooterId(m_ownID, &l_dhdrfooterId, nullptr),
                 [&](_ZS_OBJID id)
                 {
                     LoadObject(*this, VN_DHDRFOOTER, id, m_hdrFooters, m_storedHdrFooters,
                                [](VimaDHdrFooter& o) { o.Load(nullptr); });
                 });
}

// Files the article sequence by page. Each id is merged into its page's list at a moving position, so that a
// page's list holds its articles in the order the sequence gives them.
void VimaLogDoc::LoadArticles()
{
    DOC_MUST(L_DDInitLArticleIterator(m_ownID, nullptr, L_FALSE));
    std::optional<uint16_t> currentPage;
    std::list<_ZS_OBJID>* entry = nullptr;
    std::list<_ZS_OBJID>::iterator position;
    DOC_WALK_IDS(l_larticleId, L_DDNextLArticleId(m_ownID, &l_larticleId, nullptr),
                 [&](_ZS_OBJID articleId)
                 {
                     if (!currentPage || articleId.page != *currentPage)
                     {
                         if (entry)
                             entry->erase(position, entry->end());
                         entry = &m_pageArticles[articleId.page];
                         position = entry->begin();
                         currentPage = articleId.page;
                     }
                     if (position == entry->end())
                         entry->push_back(articleId);
                     else if (*position == articleId)
                         ++position;
                     else
                         entry->insert(position, articleId);
                 });
}

void VimaLogDoc::LoadPages()
{
    DOC_MUST(L_DDInitPageIterator(m_ownID));
    _ZS_OBJID l_pageId{};
    for (;;)
    {
        const _ZS_OBJID previous = l_pageId;
        const char* aPageName = nullptr;
        // A failed call goes on with the id it gave, unless the store did not move on.
        if (!DOC_TRY(L_DDNextPage(m_ownID, &l_pageId, &aPageName)) && l_pageId == previous)
            return;
        if (IsNullId(l_pageId))
            return;
        VimaPtr page;
        try
        {
            page = CreateChild(VN_PAGEHEADER, l_pageId);
            page->RegisterInPage();
            VimaPageHeaderPtr header(page);
            header->m_name = aPageName ? aPageName : "";
            PlacePage(m_pages.end(), header);
        }
        catch (const _ZE_ERROR&)
        {
            if (page)
            {
                RemoveChild(page);
                page->ReleaseTree();
            }
        }
    }
}

void VimaLogDoc::Save(_ZS_OBJID parentObjId, tagVN)
{
    bool opened = false;
    // The queued page deletions are carried out and the document is closed also when saving its objects throws.
    const AtScopeEnd finish(
        [this, &opened]
        {
            DeleteRemovedPages();
            if (opened)
                DOC_TRY(L_DDCloseDLogicalDocument(m_ownID));
        });
    if (IsNullId(m_ownID))
    {
        DOC_ADD(m_ownID, L_SAddNewLogicalDocument(parentObjId));
        opened = true;
        RegisterInPage();
        // Nothing of the new document is in the store yet.
        m_storedHdrFooters.clear();
        m_storedParaAttrs.clear();
        m_storedParaStyles.clear();
        m_storedCharStyles.clear();
        m_storedFonts.clear();
    }
    else
    {
        DOC_MUST(L_DDOpenDLogicalDocument(m_ownID));
        opened = true;
    }
    SaveObjects();
}

// A character style writes its font's id, a paragraph style its character style's id and a paragraph
// attribute its paragraph style's id: each kind is saved after the kind it links to.
void VimaLogDoc::SaveObjects()
{
    SaveKind(m_ownID, m_fonts, m_storedFonts, [this](const VimaPtr& o) { DOC_TRY(L_DFDeleteDFont(o->m_ownID)); });
    SaveKind(m_ownID, m_charStyles, m_storedCharStyles,
             [this](const VimaPtr& o) { DOC_TRY(L_DCSDeleteDCharStyle(o->m_ownID)); });
    SaveKind(m_ownID, m_paraStyles, m_storedParaStyles,
             [this](const VimaPtr& o) { DOC_TRY(L_DPSDeleteDParaStyle(o->m_ownID)); });
    SaveKind(m_ownID, m_paraAttrs, m_storedParaAttrs,
             [this](const VimaPtr& o) { DOC_TRY(L_DPDeleteDParaAttr(o->m_ownID)); });
    SaveKind(m_ownID, m_hdrFooters, m_storedHdrFooters,
             [this](const VimaPtr& o) { DOC_TRY(L_DHFDeleteHdrFooter(o->m_ownID)); });
}

void VimaLogDoc::DeleteRemovedPages()
{
    for (const _ZS_OBJID& pageId : m_removedPageIds)
        DOC_TRY(L_DDDeletePage(m_ownID, pageId));
    m_removedPageIds.clear();
}

void VimaLogDoc::Dump(FILE* file, int32_t depth, int32_t index)
{
    VimaNode::Dump(file, depth, index);
    auto number = static_cast<int32_t>(Children().size());
    for (const VimaPageHeaderPtr& page : m_pages)
    {
        const auto entry = m_pageArticles.find(page->m_ownID.page);
        if (entry == m_pageArticles.end())
            continue;
        for (const _ZS_OBJID& articleId : entry->second)
        {
            const VimaPtr article = m_registry ? m_registry->Find(articleId) : VimaPtr();
            if (article)
                article->Dump(file, depth + 1, number);
            else
            {
                std::fprintf(file, "************************ Begin Vima Object ************************\n");
                std::fprintf(file, "%d, %d: %s [0x%08X]\n", depth + 1, number, "VimaLArticle", 0U);
                DumpIdLine(file, articleId);
                std::fprintf(file, "************************ End Vima Object ************************\n\n");
            }
            ++number;
        }
    }
}

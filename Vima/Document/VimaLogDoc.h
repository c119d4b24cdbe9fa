// The mirror of a storage's logical document: its document objects (fonts, character and paragraph styles,
// paragraph attributes, headers and footers), its pages in document order and its article sequence by page.
//
// Load reads everything in one pass. The document objects are kept twice: the current sets, which the document
// cache edits, and the stored sets, what the store last held; Save adds what is only current, deletes what is only
// stored and writes every current object. Page and article operations change the store at once (a page's removal
// waits for the next Save) and then the mirror.
//
// Ownership: the document is a root. Its document objects and page headers are its children and are also held by
// the sets and the page list. The owner gives it a registry (SetRegistry) before Load or any page operation, and
// releases it with ReleaseTree before the last reference goes. Used by one thread at a time.
//
// Failures: a failed open, iterator start, page insertion or page move is logged and thrown as _ZE_ERROR; an add
// that gives the null id is thrown as ZE_BAD_PLACE. Deletions and article-sequence calls are logged only. A
// document object or page that fails to load is left out and loading goes on.
#pragma once

#include "Vima/Core/VimaNode.h"
#include "Vima/Document/VimaDocStore.h"
#include "Vima/Document/VimaTablePool.h"

#include <list>
#include <map>
#include <memory_resource>
#include <set>

class VimaPageHeader;
class VimaDFont;
class VimaDCharStyle;
class VimaDParaStyle;
class VimaDParaAttr;
class VimaDHdrFooter;
using VimaPageHeaderPtr = VimaTypedPtr<VimaPageHeader>;
using VimaDFontPtr = VimaTypedPtr<VimaDFont>;
using VimaDCharStylePtr = VimaTypedPtr<VimaDCharStyle>;
using VimaDParaStylePtr = VimaTypedPtr<VimaDParaStyle>;
using VimaDParaAttrPtr = VimaTypedPtr<VimaDParaAttr>;
using VimaDHdrFooterPtr = VimaTypedPtr<VimaDHdrFooter>;

// Sets of mirrors ordered by creation, so that saves and dumps repeat from run to run. A document's own sets take
// their nodes from the document's table pool; any other set (a copy, a local) from the heap.
template <class Ptr>
using VimaCreationSet = std::pmr::set<Ptr, VimaCreationOrder>;

class VimaLogDoc : public VimaNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LOGDOC;

    explicit VimaLogDoc(const VimaPtr& parent);
    ~VimaLogDoc() override;

    tagVN GetType() const override { return NODE_TYPE; }
    const char* GetClassName() const override { return "LogDoc"; }
    // Reads the document objects, the article sequence and the pages; the children of an earlier load go first.
    // The filter is not consulted.
    void Load(VimaLoadFilter filter) override;
    // Creates the document under the storage (parentId) when it has no id, then reconciles the document objects
    // kind by kind and deletes the removed pages. The parent type is not consulted.
    void Save(_ZS_OBJID parentObjId, tagVN parentType) override;
    // The node's block and its children, then one block per article of each page.
    void Dump(FILE* file, int32_t depth, int32_t index) override;
    // Empties the page list, the article map and the ten sets; ids, children and removed pages stay.
    void ClearObjectIds() override;
    // Lets go of the objects removed since the last save, which wait in the stored sets still naming this document
    // as their parent, then releases the tree.
    void ReleaseTree() override;

    // ---- Pages ----------------------------------------------------------------------------------------------
    // A new page after insertAfter (first when its id is null). A page that is not in the page list is refused
    // with ZE_BAD_PLACE before the store is asked, so no stored page is left outside the list.
    VimaPageHeaderPtr InsertPage(const VimaPtr& insertAfter, const char* pageName);
    VimaPageHeaderPtr AddPage(const char* pageName);
    // Takes the page out of the mirror and its articles out of the sequence; the store deletes it at Save.
    void RemovePage(const VimaPtr& page);
    void ChangePageOrder(const VimaPtr& page1, const VimaPtr& page2);
    // Moves page1 behind page2, or to the front when page2's id is null.
    void MovePageAfter(const VimaPtr& page1, const VimaPtr& page2);

    // ---- The article sequence -------------------------------------------------------------------------------
    // Takes every article of the page out of the sequence; its list stays, empty.
    void DeleteLArticleId(_ZS_OBJID pageId);
    // Enters the article behind the last article of its page, or of the nearest earlier page that has one.
    void InsertLArticle(_ZS_OBJID pageId, _ZS_OBJID articleId);

    // The pool the document's tables take their nodes from: a document holds one entry per paragraph in several
    // tables, and nodes that lie together in the order they were made are walked without a miss for each.
    VimaTablePool* TablePool() { return &m_tablePool; }

private:
    // First, so that it outlives every table that draws on it.
    VimaTablePool m_tablePool;

public:
    // ---- Fields ---------------------------------------------------------------------------------------------
    VimaCreationSet<VimaDHdrFooterPtr> m_storedHdrFooters;
    VimaCreationSet<VimaDParaAttrPtr> m_storedParaAttrs;
    VimaCreationSet<VimaDParaStylePtr> m_storedParaStyles;
    VimaCreationSet<VimaDCharStylePtr> m_storedCharStyles;
    VimaCreationSet<VimaDFontPtr> m_storedFonts;
    std::list<_ZS_OBJID> m_removedPageIds;
    // Edited only through the page operations above, which keep the page index in step.
    std::list<VimaPageHeaderPtr> m_pages;
    // Per page number (the page part of an id), its articles in sequence order.
    std::map<uint16_t, std::list<_ZS_OBJID>> m_pageArticles;
    VimaCreationSet<VimaDHdrFooterPtr> m_hdrFooters;
    VimaCreationSet<VimaDParaAttrPtr> m_paraAttrs;
    VimaCreationSet<VimaDParaStylePtr> m_paraStyles;
    VimaCreationSet<VimaDCharStylePtr> m_charStyles;
    VimaCreationSet<VimaDFontPtr> m_fonts;

private:
    void DropChildren();
    void LoadStyles();
    void LoadArticles();
    void LoadPages();
    void LoadHdrFooters();
    void SaveObjects();
    void DeleteRemovedPages();
    VimaPageHeaderPtr MakePage(_ZS_OBJID pageId, const char* pageName);
    using PagePlace = std::list<VimaPageHeaderPtr>::iterator;
    PagePlace FindPage(const VimaPtr& page);
    PagePlace FindPage(_ZS_OBJID pageId);
    PagePlace PlacePage(PagePlace before, const VimaPageHeaderPtr& header);
    void EnterArticlesAgain(const VimaPtr& page);
    static void RequirePage(const VimaPtr& page, const char* operation);

    // Each page's place in m_pages by its id, so that no page operation walks the list.
    std::map<_ZS_OBJID, PagePlace, ObjIdOrder> m_pagePlaces;
};

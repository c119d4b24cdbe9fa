// The document formatter's cache of one storage's logical document: the mirror of the document with the tables
// that map page fonts and styles onto document fonts and styles, file paragraph attributes under their styles and
// record which header and footer articles each page shows.
//
// Tables and their rules:
// - A page-level id is in a by-id table exactly when it is in the id set of the document object the table gives
//   for it. Each current font, character style and paragraph style is the by-value entry of its own value, and no
//   two current objects of one kind have equal values: Load and Update merge equal objects, and every Add looks
//   the value up before it creates anything.
// - The name sets hold at least the names of the current styles, so a generated name never repeats one in use.
// - The page sets of odd-page and even-page headers and footers are narrow here (the pages that show them) and
//   wide in the store (with the partner pages); Save widens them for the write and restores them afterwards.
//
// Ownership: the document formatter holds the cache in a counted pointer, gives it its ids (SetLogDocId) and its
// page-tree registry (SetRegistry), and calls ReleaseTree before it drops the last reference. Every pointer in a
// table is counted; the cache never deletes a document object itself.
//
// Threads: the document formatter's thread only; no lock. Save refills the process-wide preferred paragraph
// formats without a lock.
//
// Failures: each operation logs "<name> : Start" and "<name> : End". A failed store call is posted with its text
// and thrown as _ZE_ERROR; the operations turn that into a CDFError 34 "<name> : <message>". Broken links are
// warnings (code 34) and the operation goes on.
#pragma once

#include "Formatter/DFormat/LogDoc/LogDocKeys.h"
#include "Formatter/DFormat/Styles/PreferredParaFormats.h"
#include "Vima/Document/VimaDCharStyle.h"
#include "Vima/Document/VimaDFont.h"
#include "Vima/Document/VimaDHdrFooter.h"
#include "Vima/Document/VimaDParaAttr.h"
#include "Vima/Document/VimaDParaStyle.h"
#include "Vima/Document/VimaLogDoc.h"
#include "Vima/Geometry/ObjectIds.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using L_OBJID = _ZS_OBJID;

using L_CONST_STREAMNAME = const char*;

// The pages in document order and each page's place in it.
struct PageOrder
{
    explicit PageOrder(const std::list<VimaPageHeaderPtr>& pages);

    std::vector<_ZS_OBJID> ids;
    std::map<_ZS_OBJID, size_t, ObjIdOrder> place;
};

class CLogDoc : public VimaLogDoc
{
public:
    enum class OpenState : int32_t
    {
        Open = 1,
        Closed = 2,
    };

    explicit CLogDoc(const VimaPtr& parent);
    ~CLogDoc() override;
    // A cache without a parent, closed, for the storage's logical document, working with the registry.
    static VimaTypedPtr<CLogDoc> Create(L_OBJID storageID, L_OBJID logDoc, VimaObjectRegistry* registry);

    using VimaLogDoc::Load;
    using VimaLogDoc::Save;

    void SetLogDocId(L_OBJID storageID, L_OBJID logDoc);
    // Opens the logical document in the store; nothing when it is open already.
    void OpenLogDoc();
    // Closes it; nothing when it is closed already.
    void CloseLogDoc();
    OpenState GetOpenState() const { return m_openState; }

    // The nine tables, then the mirror's own dump.
    void Dump(FILE* file, int32_t depth, int32_t index) override;
    // Empties the tables, the name sets and the page index as well as the mirror's sets.
    void ClearObjectIds() override;

    // ---- Load, update, save (LogDocLoad.cpp, LogDocUpdate.cpp, LogDocSave.cpp) ------------------------------
    // Reads the logical document through the mirror and builds the tables, merging objects of equal value.
    virtual void Load();
    // Writes names, widened header and footer page sets and the mirror back to the store; refills the preferred
    // paragraph formats.
    virtual void Save();
    // Re-reads the store's fonts, styles and paragraph attributes, which other clients may have changed.
    virtual void Update();
    void SetPreferredParaStyles(ParaFormatElementSet& elements);
    void GetNextCharStyleName(std::u16string& name);
    void GetNextParaStyleName(std::u16string& name);

    // ---- Pages (LogDocPages.cpp) ----------------------------------------------------------------------------
    // A new page after insertPageId: first for the null id, last for an id that is no page of the document.
    L_OBJID InsertPageAndOpen(L_CONST_STREAMNAME streamname, L_OBJID insertPageId);
    // position 0: first; -1: last.
    L_OBJID InsertPageAndOpen(L_CONST_STREAMNAME streamname, int position);
    void RemovePage(L_OBJID pageId);
    void ChangePageOrder(L_OBJID aPage1Id, L_OBJID aPage2Id);
    // Page 1 behind page 2; to the front when page 2 is no page of the document.
    void MovePage(L_OBJID aPage1Id, L_OBJID aPage2Id);

    // ---- Headers and footers (LogDocHdrFooters.cpp) ----------------------------------------------------------
    void SetPageHeader(L_OBJID pageId, L_OBJID articleId);
    void SetPageFooter(L_OBJID pageId, L_OBJID articleId);
    void RemovePageHeader(L_OBJID pageId);
    void RemovePageFooter(L_OBJID pageId);
    L_OBJID GetPageHeader(L_OBJID pageId);
    L_OBJID GetPageFooter(L_OBJID pageId);
    // The article's header (footer), created when it has none, shown on the pages. whereVisible 0 keeps an
    // existing header's visibility and gives a new one L_WHERE_EVERYWHERE.
    VimaDHdrFooterPtr AddHeader(L_OBJID articleId, const std::list<L_OBJID>& pages, int whereVisible,
                                const VimaShape& shape);
    VimaDHdrFooterPtr AddFooter(L_OBJID articleId, const std::list<L_OBJID>& pages, int whereVisible,
                                const VimaShape& shape);
    // Takes the page out of the article's header (footer); the object goes when no page is left.
    void RemoveHeader(L_OBJID articleId, L_OBJID pageId);
    void RemoveFooter(L_OBJID articleId, L_OBJID pageId);
    // The first object entered for the article, header or footer; null when none.
    VimaDHdrFooterPtr FindHeaderFooter(L_OBJID articleId);
    // Adds the partner pages of an odd-page (the following) or even-page (the preceding) header or footer.
    static void AddHdrFooterPageList(const VimaPtr& hdrFtr, const PageOrder& pageOrder);
    // Drops those partners again: walks the document's pages forwards (odd) or backwards (even) and drops the
    // partner of each page kept.
    void CutHdrFooterPageList(const VimaPtr& hdrFtr);

    // ---- Fonts and character styles (LogDocFonts.cpp) -------------------------------------------------------
    // The document font of the page font, created when no document font has its value. Never null.
    VimaDFontPtr AddFont(L_OBJID fontId);
    void RemoveLFont(L_OBJID lFontId);
    void RemoveDFont(VimaDFontPtr& dFont);
    VimaDCharStylePtr AddCharStyle(L_OBJID CharStyleId);
    void RemoveLCharStyle(L_OBJID lCharStyleId);
    void RemoveCharStyle(VimaDCharStylePtr& dCharStyle);

    // ---- Paragraph styles and attributes (LogDocParaStyles.cpp) ----------------------------------------------
    VimaDParaStylePtr AddParaStyle(const ParagraphStyle& value);
    // The document style of the page style; a page style not mapped yet is filed under *preferred when given,
    // else under its own value. The null id with a value is AddParaStyle(value).
    VimaDParaStylePtr AddParaStyle(L_OBJID lParaStyleId, const ParagraphStyle* preferred);
    // Unmaps the page style; its document style goes when no page style is left and its state is not 0.
    void RemoveLParaStyle(L_OBJID lParaStyleId);
    void RemoveParaStyle(VimaDParaStylePtr& dParaStyle);
    // Links a page style to a document style directly, moving it from the style it was linked to.
    void LinkLParaStyle(L_OBJID lParaStyleId, const VimaDParaStylePtr& dParaStyle);
    // A new attribute set, already in the store so that its id can be given to the paragraph.
    VimaDParaAttrPtr AddParaAttr(const ParagraphAttrValue& value, int textLength);
    void RemoveParaAttr(const VimaDParaAttrPtr& dParaAttr);
    // Files an attribute set under another style, moving its weight along.
    void RefileParaAttr(const VimaDParaAttrPtr& dParaAttr, const VimaDParaStylePtr& dParaStyle);

    // ---- Tables ---------------------------------------------------------------------------------------------
    // The tables that hold an entry per paragraph attribute set or per page take their nodes from the document's
    // table pool.
    using ParaAttrByStyle = std::pmr::multimap<VimaDParaStylePtr, VimaDParaAttrPtr, ObjectOrder>;

    L_OBJID m_storageId{};
    OpenState m_openState = OpenState::Closed;
    std::map<_ZS_OBJID, std::pair<_ZS_OBJID, _ZS_OBJID>, ObjIdOrder> m_pageHdrFtrIds;
    std::multimap<_ZS_OBJID, VimaDHdrFooterPtr, ObjIdOrder> m_hdrFtrByArticle;
    ParaAttrByStyle m_paraAttrByStyle;
    std::pmr::map<_ZS_OBJID, VimaDParaStylePtr, ObjIdOrder> m_dParaStyleByLId;
    std::map<ParagraphStyle, VimaDParaStylePtr> m_dParaStyleByValue;
    std::pmr::map<_ZS_OBJID, VimaDCharStylePtr, ObjIdOrder> m_dCharStyleByLId;
    std::map<CharacterStyle, VimaDCharStylePtr> m_dCharStyleByValue;
    std::pmr::map<_ZS_OBJID, VimaDFontPtr, ObjIdOrder> m_dFontByLId;
    std::map<Font, VimaDFontPtr, FontOrder> m_dFontByValue;
    std::set<std::u16string> m_charStyleNames;
    int32_t m_charStyleCounter = 1;
    std::set<std::u16string> m_paraStyleNames;
    int32_t m_paraStyleCounter = 1;

private:
    struct MergeMaps;

    // Paragraph attributes: the entry of each attribute in m_paraAttrByStyle, so a removal needs no walk.
    void FileParaAttr(const VimaDParaAttrPtr& attr);
    bool UnfileParaAttr(const VimaDParaAttr* attr);
    VimaDParaStylePtr NewParaStyle(const ParagraphStyle& value);
    void EraseParaStyleValue(const VimaDParaStylePtr& style);

    void LoadHeaderFooters();
    void FileLoadedParaAttrs(const MergeMaps& merges);
    void MergeFont(const VimaDFontPtr& font, MergeMaps& merges);
    void MergeCharStyle(const VimaDCharStylePtr& style, MergeMaps& merges);
    void MergeParaStyle(const VimaDParaStylePtr& style, MergeMaps& merges);
    void DropDuplicates(const MergeMaps& merges);
    void EnterStyleNames();

    template <class Ptr>
    bool UpdateKind(tagVN type, VimaCreationSet<Ptr>& current, VimaCreationSet<Ptr>& stored, MergeMaps& merges);
    template <class Ptr>
    void MergeOfKind(const Ptr& object, MergeMaps& merges);
    struct AttrWalk;
    void UpdateParaAttr(_ZS_OBJID id, MergeMaps& merges, AttrWalk& walk);
    void DropEntriesOfGoneObjects();
    void DropLinksToGoneObjects(std::vector<VimaDParaAttrPtr>& orphans);
    void RenameStyles();
    VimaDHdrFooterPtr FindOfKind(L_OBJID articleId, bool footer);
    VimaDHdrFooterPtr AddHdrFooter(L_OBJID articleId, const std::list<L_OBJID>& pages, int whereVisible,
                                   const VimaShape& shape, bool footer);
    void RemoveHdrFooter(L_OBJID articleId, L_OBJID pageId, bool footer);
    VimaPageHeaderPtr RegisteredPage(L_OBJID pageId) const;
    void IndexPages();

    std::pmr::unordered_map<const VimaDParaAttr*, ParaAttrByStyle::iterator> m_paraAttrEntries;
    // The entry filed last while it stands, which is the last entry of its style.
    std::optional<ParaAttrByStyle::iterator> m_lastFiled;
    // The pages of m_pages by id, so that no operation walks the page list to find one.
    std::pmr::map<_ZS_OBJID, VimaPageHeaderPtr, ObjIdOrder> m_pageIndex;
};

using CLogDocPtr = VimaTypedPtr<CLogDoc>;

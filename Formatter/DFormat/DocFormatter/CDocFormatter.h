// The document formatter of one storage: the storage's logical-document cache, the manager client that follows
// other clients' changes, and the page map, one record per page header, which the store readers fill.
//
// Ownership: the formatter owns its registry, its manager client and its page records; it holds one reference on
// the storage's formatter manager and the counted cache. The exported document functions create, drive and
// delete it.
//
// Threads: the document functions are called from one thread at a time, and not during an asynchronous command.
// The manager client may be called on another thread; what it receives while the formatter works (a WorkScope
// is alive) is queued and handled when the work ends, on the thread that ends it.
//
// Failures: store calls post "<operation> calling : <call>" and throw _ZE_ERROR; most steps turn failures into
// warnings (DFWarning, code 34) and go on. The constructor throws CDFError 34 when the logical document cannot be
// bound; the destructor never throws.
#pragma once

#include "Formatter/DFormat/DocFormatter/CProgressed.h"
#include "Formatter/DFormat/DocFormatter/DFPageRecord.h"
#include "Formatter/DFormat/DocFormatter/DFWorkGate.h"
#include "Formatter/DFormat/LogDoc/CLogDoc.h"
#include "Vima/Core/VimaBlockPool.h"
#include "Vima/Core/VimaObjectRegistry.h"

#include <iterator>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <set>
#include <vector>

class CNotification;
class DFOperation;
class ZFMFormatterMgr;
class VimaShape;
struct HeaderFooterGroup;

using DFPageMap = std::pmr::map<_ZS_OBJID, CDFPageRecord, ObjIdOrder>;
using DFIdSet = std::set<_ZS_OBJID, ObjIdOrder>;

// Finds the records of pages visited in document order. A batch lists its pages in the order of their ids, so the
// record after the last one found is nearly always the next one asked for: that one is taken without a search of
// the map. Records added during the walk keep it valid; one erased during it is not allowed.
class DFPageWalk
{
public:
    explicit DFPageWalk(DFPageMap& pages) : m_pages(pages), m_next(pages.begin()) {}

    DFPageMap::iterator Find(const _ZS_OBJID& pageId)
    {
        const auto found = m_next != m_pages.end() && m_next->first == pageId ? m_next : m_pages.find(pageId);
        if (found != m_pages.end())
            m_next = std::next(found);
        return found;
    }

private:
    DFPageMap& m_pages;
    DFPageMap::iterator m_next;
};

class CDocFormatter : public CProgressed
{
public:
    CDocFormatter(_ZS_OBJID storageId, _ZS_OBJID virtualPageId, uint32_t options);
    ~CDocFormatter();
    CDocFormatter(const CDocFormatter&) = delete;
    CDocFormatter& operator=(const CDocFormatter&) = delete;

    void SetStorage(_ZS_OBJID storageId, _ZS_OBJID virtualPageId);
    VimaPtr GetLogDoc() const { return m_logDoc; }
    CLogDoc* LogDoc() const { return m_logDoc.Get(); }

    // Held by every document function while it works on the formatter; see DFWorkGate.
    using WorkScope = DFWorkGate::Scope;
    DFWorkGate& WorkGate() { return *m_workGate; }

    // ---- Page map -------------------------------------------------------------------------------------------
    // The page's record, or null. The readers report one page's objects in a row, so the record found last is
    // kept at hand and answers them without a search of the map.
    CDFPageRecord* FindPageRecord(_ZS_OBJID pageId);
    // Every record leaves the map here, so that none is kept at hand after it is gone.
    void ErasePageRecord(_ZS_OBJID pageId);
    uint32_t GetPageState(_ZS_OBJID pageId) const;
    void ForceToFormatPage(_ZS_OBJID pageId, uint32_t mode);
    void ForceToFormatAllPage(uint32_t mode);
    // Forces the page and the pages that share its document header or footer; the store is a copy.
    void FindRelativePages(_ZS_OBJID objId, TObjIdStore changedPages, uint32_t mode);
    // Numbers the pages in document order and takes in those the map does not hold yet, the pages whose reading
    // failed before included. A page that cannot be read is noted as unread and the walk goes on.
    void UpdatePageList();
    // Reads the page again when its reading had failed, so that a call naming it forces a page with a record.
    // True when the page was one whose reading had failed, whether it could be read now or not.
    bool TakeInIfUnread(_ZS_OBJID pageId);
    // Notes a page of the document that could not be read; what a partial reading made of its record goes.
    void NoteUnreadPage(_ZS_OBJID pageId);
    // Counts the readings that failed in this formatter's life, so that a call can tell those of its own.
    uint64_t FailedReadings() const { return m_failedReadings; }
    // True when a page whose reading failed after the given count is still unread.
    bool LeftUnreadSince(uint64_t failedReadings) const;
    void OpenPage(_ZS_OBJID pageheaderId);
    void OpenWorkingPages();
    void ClosePages();

    // ---- Page intake and the reader callbacks ---------------------------------------------------------------
    void AddPage(_ZS_OBJID pageheaderId);
    void AddInterestGroup(_ZS_OBJID pageId, _ZS_OBJID groupId, int groupType);
    void AddPageArticle(_ZS_OBJID pageId, _ZS_OBJID articleId);
    void AddFont(_ZS_OBJID pageId, _ZS_OBJID fontId);
    void AddCharStyle(_ZS_OBJID pageId, _ZS_OBJID charStyleId);
    void AddParaStyle(_ZS_OBJID pageId, _ZS_OBJID paraStyleId, int textLength);
    void AddMColumn(_ZS_OBJID pageId, _ZS_OBJID mcolumnId, _ZS_OBJID parentId);
    void AddColumn(_ZS_OBJID pageId, _ZS_OBJID columnId, _ZS_OBJID parentId);
    void AddArea(_ZS_OBJID pageId, _ZS_OBJID areaId, _ZS_OBJID parentId);
    void AddHeaderParagraph(_ZS_OBJID pageId, _ZS_OBJID paraId, _ZS_OBJID groupId);
    void AddFooterParagraph(_ZS_OBJID pageId, _ZS_OBJID paraId, _ZS_OBJID groupId);
    void AddCrossRef(_ZS_OBJID pageId, _ZS_OBJID crossRefId, const TExternalReference& ref);
    void AddParagraph(_ZS_OBJID pageId, _ZS_OBJID paraId, _ZS_OBJID groupId, int groupType);

    // Writes one cross reference into a paragraph of a stored page.
    static void AddNewCrossRef(_ZS_OBJID paraId, const TExternalReference& ref);

    // ---- The document steps ---------------------------------------------------------------------------------
    void Format();
    void FormatPreprocess();
    static void FormatCrossref(CDFPageRecord& page);
    static void FormatMargin();
    void BuildColumnInfo(CDFPageRecord& page);

    // ---- Built on the page map by the page operations, the style step and the header/footer step -------------
    void FormatStyle();
    // Reads again the pages due for the style step whose paragraph records a work-up has dropped.
    void ReadAgainPagesDueForStyles();
    static void FindPossibleHeaderFooters(CDFPageRecord& page);
    void FormatHeaderFooter();
    // Takes the page out of its document header (footer); a header that no page shows any more goes.
    void RemoveDocHeader(_ZS_OBJID pageId, _ZS_OBJID virtualPhysPageId);
    void RemoveDocFooter(_ZS_OBJID pageId, _ZS_OBJID virtualPhysPageId);
    // Gives the group that holds each listed (object, container) pair the new group type; never throws.
    void SetParentGroup(TObjPairStore& objList, int newGroupType, const std::set<int>& replaceTypes,
                        const std::set<int>& keepTypes);
    // ---- Document headers and footers on the virtual page ----------------------------------------------------
    // Builds the group's document header (footer) on the virtual page from its model page's lines and lists the
    // other pages' lines under it. The article is in: the one to take over (or null), out: the one that holds it.
    void CreateDocHeaderFooter(HeaderFooterGroup& group, _ZS_OBJID physPageId, _ZS_OBJID logPageId, VimaShape& outline,
                               _ZS_OBJID& docHeaderFooterArticle);
    // The nearest proper ancestor of the object with the store type; a chain that ends first throws ZE_BAD_PLACE.
    static _ZS_OBJID FindAncestorOfType(_ZS_OBJID id, L_OBJTYPE type);
    // Deletes every paragraph under the article and the areas that held them; the article itself when asked,
    // else only its direct sub-articles and groups.
    void RemoveDocHeaderFooter(_ZS_OBJID docHeaderFooterArticle, _ZS_OBJID physPageId, bool deleteArticle);
    // Deletes a paragraph of the virtual page with its children, fonts and letters, and withdraws it from the cache.
    void RemovePara(_ZS_OBJID paraId, _ZS_OBJID physPageId);

    _ZS_OBJID InsertPage(const char* streamname, _ZS_OBJID insertPageId);
    void RemovePage(_ZS_OBJID objId);
    void RemovePageData(_ZS_OBJID objId);
    void ChangePageOrder(_ZS_OBJID page1, _ZS_OBJID page2);
    void MovePage(_ZS_OBJID page1, _ZS_OBJID page2);
    void RegisterToUpdatePageData(_ZS_OBJID pageId);
    void UpdatePagesData();
    void UpdatePageData(_ZS_OBJID pageId);

    // ---- What building a document header or footer is made of ------------------------------------------------
    // A new, empty text area on the logical page with the area's background colour; closed on return.
    _ZS_OBJID CopyAreaToThisPage(_ZS_OBJID AreaId, _ZS_OBJID logPageId);
    // A copy of the paragraph at the end of the area, with letters of its own appended to the physical page, its
    // children, attribute and fonts, its shape moved by the offsets. A failure after the paragraph is made ends
    // the copy with a warning and still returns the paragraph.
    _ZS_OBJID CopyParaToThisPage(_ZS_OBJID paraId, _ZS_OBJID areaId, _ZS_OBJID physPageId, _ZS_OBJID logPageId,
                                 int xOffset, int yOffset);
    // Gives each stretch of listed (paragraph, group) pairs that lie together in one area an area, area group and
    // zone of its own, split off the objects before and after it; moves each such area into destId, after
    // insertAfter, when destId is given. objectList comes back as the (area group, parent) pairs handled, and
    // changedObjects receives the page-level objects whose areas were split.
    void SplitArea(CDFPageRecord* pagePtr, TObjPairStore& objectList, DFIdSet& changedObjects, _ZS_OBJID destId,
                   _ZS_OBJID insertAfter);
    // The nearest group of type L_GT_AREA at or above the group, and its parent.
    void FindAreaGroup(_ZS_OBJID groupId, _ZS_OBJID& areaGroup, _ZS_OBJID& areaGroupParent);
    // The object on the way up from id whose parent is the logical page; id itself when it stands there.
    static _ZS_OBJID FindPageLevelObject(_ZS_OBJID id);

    // ---- State ----------------------------------------------------------------------------------------------
    std::unique_ptr<CNotification> m_notification; // null when the storage has no manager
    std::unique_ptr<VimaObjectRegistry> m_registry;
    ZFMFormatterMgr* m_formatterMgr = nullptr;
    // The page records lie one after the other in the order the readers make them, so the steps that go through
    // every page read memory in order; the formatter's end gives their blocks back all at once.
    VimaBlockPool m_recordPool;
    DFPageMap m_pages{&m_recordPool};
    uint32_t m_options = 0;
    CLogDocPtr m_logDoc;
    _ZS_OBJID m_virtualPageId{};
    _ZS_OBJID m_storageId{};
    _ZE_ERROR m_lastError = ZE_OK;
    DFIdSet m_openPages;
    DFIdSet m_pagesToUpdate;
    // Pages of the document whose intake failed, each with the count of failed readings at its last failure:
    // reading goes on past them, every page-list walk tries them again, and the document functions report a
    // call whose own reading left one unread.
    std::map<_ZS_OBJID, uint64_t, ObjIdOrder> m_unreadPages;
    // Pages that InsertPage added while they could not be read: their articles take their place in the article
    // sequence once the page is read.
    DFIdSet m_unplacedPages;
    // The rectangle of the paragraph read last, which stands in for a shapeless paragraph's own.
    _ZS_RECT m_lastParaRect{};

private:
    void ReleaseClient();
    // The document headers and footers whose article is the id, and those that the page shows.
    std::vector<VimaDHdrFooterPtr> HdrFootersOfArticle(_ZS_OBJID articleId) const;
    std::vector<VimaDHdrFooterPtr> HdrFootersShownOn(_ZS_OBJID pageId) const;
    void ForceRelatives(const VimaDHdrFooter& hdrFooter, TObjIdStore& changedPages, uint32_t mode);
    void WorkUpPage(const DFOperation& op, CDFPageRecord& page);
    void ReadPageData(const DFOperation& op, CDFPageRecord& pageInfo);
    enum class DocGroups
    {
        Regroup,
        Keep,
    };
    void WithdrawPage(const DFOperation& op, CDFPageRecord& page, DocGroups groups);
    void ClearParagraphAttributes(const DFOperation& op, CDFPageRecord& page);
    void ReadPageAgain(const DFOperation& op, CDFPageRecord& page);
    void RegroupDocGroup(const DFOperation& op, _ZS_OBJID group, int newGroupType);
    void OpenForcedPages(const std::map<_ZS_OBJID, uint32_t, ObjIdOrder>& modesBefore);
    // Opens and reads a page the map does not hold; false, with the page noted as unread, when it cannot be read.
    bool TakeInPage(const DFOperation& op, _ZS_OBJID pageId);
    // Enters the page's articles into the article sequence behind those of the pages before it.
    void PlaceArticles(const CDFPageRecord& page) const;

    uint64_t m_failedReadings = 0;
    std::unique_ptr<DFWorkGate> m_workGate;
    _ZS_OBJID m_recentPageId{};
    CDFPageRecord* m_recentPage = nullptr;
    // While the registered pages are read again, no page set of a document header or footer changes: the
    // headers and footers are looked up by page and by article instead of walked for every page, and each
    // forces its pages once for the batch with the same bits.
    struct BatchRelatives
    {
        std::multimap<_ZS_OBJID, VimaDHdrFooterPtr, ObjIdOrder> byArticle;
        std::multimap<_ZS_OBJID, VimaDHdrFooterPtr, ObjIdOrder> byPage;
        std::set<std::pair<const VimaDHdrFooter*, uint32_t>> forced;
    };
    BatchRelatives LookUpRelatives() const;
    std::optional<BatchRelatives> m_batchRelatives;
};

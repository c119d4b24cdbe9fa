// The cross references of one stored page, renewed on the store alone: the page's letters are searched once as
// a whole, and each address goes to the paragraph whose letters it overlaps first.
#include "Formatter/DFormat/Tokens/DFCrossref.h"
#include "Formatter/Document/DocumentSection.h"

#include <deque>
#include <map>
#include <vector>

namespace
{
constexpr const char* CROSSREF_NAME = "CDocFormatter::FormatCrossrefOnOnePage";

// Letter ranges ordered by place: overlapping ranges count as one key, so the map keeps the first of them.
struct RangeBefore
{
    bool operator()(const L_COUNTRANGE& a, const L_COUNTRANGE& b) const { return a.high <= b.low; }
};
using RegionMap = std::map<L_COUNTRANGE, _ZS_OBJID, RangeBefore>;

// What the walk of the logical page gathers: the paragraphs' text regions and their old cross references.
struct PageWalk
{
    const DFOperation& op;
    _ZE_ERROR lastError = ZE_OK;
    RegionMap regions;
    std::vector<_ZS_OBJID> oldCrossRefs;
    // Children go to the front as they come, so an object's descendants are visited before its earlier siblings.
    std::deque<_ZS_OBJID> work;
};

template <class Next>
void QueueChildren(PageWalk& walk, Next next)
{
    for (;;)
    {
        _ZS_OBJID childId{};
        next(childId);
        if (IsNullId(childId))
            return;
        walk.work.push_front(childId);
    }
}

void VisitLogicalPage(PageWalk& walk, _ZS_OBJID obj)
{
    DF_MUST(walk.op, walk.lastError, L_LPGInitArticleIterator(obj, nullptr, L_FALSE));
    QueueChildren(walk, [&](_ZS_OBJID& childId)
                  { DF_MUST(walk.op, walk.lastError, L_LPGNextArticleId(obj, &childId, nullptr)); });
}

void VisitArticle(PageWalk& walk, _ZS_OBJID obj, bool& open)
{
    DF_MUST(walk.op, walk.lastError, L_LARTOpenLArticle(obj));
    open = true;
    DF_MUST(walk.op, walk.lastError, L_LARTInitLGrouplikeIterator(obj, nullptr, L_FALSE));
    QueueChildren(walk,
                  [&](_ZS_OBJID& childId)
                  {
                      L_OBJTYPE otype{};
                      DF_MUST(walk.op, walk.lastError, L_LARTNextLGrouplikeId(obj, &childId, &otype, nullptr));
                  });
    DF_MUST(walk.op, walk.lastError, L_LARTCloseLArticle(obj));
    open = false;
}

void VisitGroup(PageWalk& walk, _ZS_OBJID obj, bool& open)
{
    DF_MUST(walk.op, walk.lastError, L_LGOpenLGroup(obj));
    open = true;
    DF_MUST(walk.op, walk.lastError, L_LGInitLGrouplikeIterator(obj, nullptr, L_FALSE));
    QueueChildren(walk,
                  [&](_ZS_OBJID& childId)
                  {
                      L_OBJTYPE otype{};
                      DF_MUST(walk.op, walk.lastError, L_LGNextLGrouplikeId(obj, &childId, &otype, nullptr));
                  });
    DF_MUST(walk.op, walk.lastError, L_LGCloseLGroup(obj));
    open = false;
}

// An empty region has no place among the others (it would be equal to its neighbours and break the order), and
// no address can overlap it.
void VisitParagraph(PageWalk& walk, _ZS_OBJID obj, bool& open)
{
    DF_MUST(walk.op, walk.lastError, L_LPOpenLPara(obj));
    open = true;
    L_COUNTRANGE textRegion{};
    DF_MUST(walk.op, walk.lastError, L_LPGetTextRegion(obj, &textRegion));
    if (textRegion.low < textRegion.high)
        walk.regions.emplace(textRegion, obj);
    DF_MUST(walk.op, walk.lastError, L_LPInitLCrossRefIterator(obj, nullptr, L_FALSE));
    for (;;)
    {
        L_COUNTRANGE refRange{};
        _ZS_OBJID crossRefId{};
        DF_MUST(walk.op, walk.lastError, L_LPNextLCrossRefId(obj, &refRange, &crossRefId, nullptr));
        if (IsNullId(crossRefId))
            break;
        walk.oldCrossRefs.push_back(crossRefId);
    }
    DF_MUST(walk.op, walk.lastError, L_LPCloseLPara(obj));
    open = false;
}

void VisitTable(PageWalk& walk, _ZS_OBJID obj, bool& open)
{
    DF_MUST(walk.op, walk.lastError, L_LTOpenLTable(obj));
    open = true;
    DF_MUST(walk.op, walk.lastError, L_LTInitLCellIterator(obj));
    QueueChildren(walk, [&](_ZS_OBJID& childId) { DF_MUST(walk.op, walk.lastError, L_LTNextLCell(obj, &childId)); });
    DF_MUST(walk.op, walk.lastError, L_LTCloseLTable(obj));
    open = false;
}

void VisitCell(PageWalk& walk, _ZS_OBJID obj, bool& open)
{
    DF_MUST(walk.op, walk.lastError, L_LCOpenLCell(obj));
    open = true;
    DF_MUST(walk.op, walk.lastError, L_LCInitLParalikeIterator(obj, nullptr, L_FALSE));
    QueueChildren(walk,
                  [&](_ZS_OBJID& childId)
                  {
                      L_OBJTYPE otype{};
                      DF_MUST(walk.op, walk.lastError, L_LCNextLParalikeId(obj, &childId, &otype, nullptr));
                  });
    // Like every other kind, a cell whose close failed is still open and is closed once more.
    DF_MUST(walk.op, walk.lastError, L_LCCloseLCell(obj));
    open = false;
}

// Only the kinds that lead to paragraphs are opened; every other kind is passed over.
void Visit(PageWalk& walk, _ZS_OBJID obj, L_OBJTYPE type, bool& open)
{
    switch (type)
    {
    case L_OT_LOGPAGE:
        VisitLogicalPage(walk, obj);
        break;
    case L_OT_LARTICLE:
        VisitArticle(walk, obj, open);
        break;
    case L_OT_LGROUP:
        VisitGroup(walk, obj, open);
        break;
    case L_OT_LPARA:
        VisitParagraph(walk, obj, open);
        break;
    case L_OT_LTABLE:
        VisitTable(walk, obj, open);
        break;
    case L_OT_LCELL:
        VisitCell(walk, obj, open);
        break;
    default:
        break;
    }
}

// The close of an object left open by a failure; its own failure ends the whole call.
void CloseVisited(PageWalk& walk, _ZS_OBJID obj, L_OBJTYPE type)
{
    switch (type)
    {
    case L_OT_LARTICLE:
        DF_MUST(walk.op, walk.lastError, L_LARTCloseLArticle(obj));
        break;
    case L_OT_LGROUP:
        DF_MUST(walk.op, walk.lastError, L_LGCloseLGroup(obj));
        break;
    case L_OT_LPARA:
        DF_MUST(walk.op, walk.lastError, L_LPCloseLPara(obj));
        break;
    case L_OT_LTABLE:
        DF_MUST(walk.op, walk.lastError, L_LTCloseLTable(obj));
        break;
    case L_OT_LCELL:
        DF_MUST(walk.op, walk.lastError, L_LCCloseLCell(obj));
        break;
    default:
        break;
    }
}

// A store failure costs only the object it met: what the walk gathered before stays, and the walk goes on.
void VisitOne(PageWalk& walk, _ZS_OBJID obj)
{
    bool open = false;
    const L_OBJTYPE type = L_GetObjType(obj);
    try
    {
        Visit(walk, obj, type, open);
    }
    catch (const _ZE_ERROR&)
    {
        if (open)
            CloseVisited(walk, obj, type);
        walk.op.Warn("Zelto Error !!! - Ignored");
    }
    catch (...)
    {
        if (open)
            CloseVisited(walk, obj, type);
        walk.op.Raise("Internal Error !!! Reading the article view");
    }
}

void WalkLogicalPage(PageWalk& walk, _ZS_OBJID logpageId)
{
    walk.work.push_back(logpageId);
    while (!walk.work.empty())
    {
        const _ZS_OBJID obj = walk.work.front();
        walk.work.pop_front();
        VisitOne(walk, obj);
    }
}

// The earliest paragraph region that overlaps the address, or none.
const _ZS_OBJID* ParagraphOf(const RegionMap& regions, const L_COUNTRANGE& address)
{
    const auto it = regions.lower_bound(address);
    if (it == regions.end() || address.high <= it->first.low)
        return nullptr;
    return &it->second;
}

// The page's three parts, each closed again only when it was opened.
struct StoredPage
{
    _ZS_OBJID pageHeaderId{};
    _ZS_OBJID physpageId{};
    _ZS_OBJID logpageId{};
    bool headerOpen = false;
    bool logicalOpen = false;
    bool physicalOpen = false;
};

void Open(const DFOperation& op, _ZE_ERROR& lastError, StoredPage& page)
{
    const _ZS_OBJID pageHeaderId = page.pageHeaderId;
    DF_MUST(op, lastError, L_PGOpenPage(pageHeaderId));
    page.headerOpen = true;
    _ZS_OBJID physpageId{};
    _ZS_OBJID logpageId{};
    DF_MUST(op, lastError, L_PGGetPhysicalPage(pageHeaderId, &physpageId));
    DF_MUST(op, lastError, L_PGGetLogicalPage(pageHeaderId, &logpageId));
    page.physpageId = physpageId;
    page.logpageId = logpageId;
    DF_MUST(op, lastError, L_LPGOpenLLogicalPage(logpageId));
    page.logicalOpen = true;
    DF_MUST(op, lastError, L_PPGOpenLPhysicalPage(physpageId));
    page.physicalOpen = true;
}

void Close(const DFOperation& op, _ZE_ERROR& lastError, StoredPage& page)
{
    const _ZS_OBJID physpageId = page.physpageId;
    const _ZS_OBJID logpageId = page.logpageId;
    const _ZS_OBJID pageHeaderId = page.pageHeaderId;
    if (page.physicalOpen)
    {
        DF_MUST(op, lastError, L_PPGCloseLPhysicalPage(physpageId));
        page.physicalOpen = false;
    }
    if (page.logicalOpen)
    {
        DF_MUST(op, lastError, L_LPGCloseLLogicalPage(logpageId));
        page.logicalOpen = false;
    }
    if (page.headerOpen)
    {
        DF_MUST(op, lastError, L_PGClosePage(pageHeaderId));
        page.headerOpen = false;
    }
}

// After a failure: a close that fails too is posted, and the closes after it are not made.
void CloseAfterFailure(const DFOperation& op, _ZE_ERROR& lastError, StoredPage& page)
{
    try
    {
        Close(op, lastError, page);
    }
    catch (...)
    {
    }
}

DFORMAT_ERROR RenewCrossRefs(const DFOperation& op, _ZE_ERROR& lastError, StoredPage& page)
{
    Open(op, lastError, page);
    const _ZS_OBJID physpageId = page.physpageId;
    _ZS_LETTER* letters = nullptr;
    int32_t numberOf = 0;
    DF_MUST(op, lastError, L_PPGGetLetters(physpageId, &letters, &numberOf));

    std::vector<TExternalReference> found;
    // A failed search keeps the old references: it is reported before anything is deleted.
    const int searched = FindExternalReferences(letters, numberOf, {}, &found);
    if (searched != DF_SUCCESS)
    {
        CloseAfterFailure(op, lastError, page);
        return static_cast<DFORMAT_ERROR>(searched);
    }

    PageWalk walk{op};
    WalkLogicalPage(walk, page.logpageId);
    for (auto& oldCrossRef : walk.oldCrossRefs)
        DF_MUST(op, lastError, L_LCRDeleteLCrossRef(oldCrossRef));

    for (const TExternalReference& address : found)
    {
        const _ZS_OBJID* paragraph = ParagraphOf(walk.regions, address.textRange);
        if (paragraph == nullptr)
            op.Warn("Internal Error - Try to add a new CrossRef, but can't find the correct paragraph");
        else
            CDocFormatter::AddNewCrossRef(*paragraph, address);
    }
    Close(op, lastError, page);
    return DF_SUCCESS;
}
} // namespace

// Writes a Start line and no End line.
DFORMAT_ERROR FormatCrossrefOnOnePage(_ZS_OBJID pageHeaderId)
{
    const DFOperation op(CROSSREF_NAME, __FILE__, __LINE__);
    _ZE_ERROR lastError = ZE_OK;
    StoredPage page;
    page.pageHeaderId = pageHeaderId;
    try
    {
        return RenewCrossRefs(op, lastError, page);
    }
    catch (const _ZE_ERROR&)
    {
        CloseAfterFailure(op, lastError, page);
        return DF_STORE_FAILED;
    }
    catch (...)
    {
        CloseAfterFailure(op, lastError, page);
        return DF_INTERNAL_FAILED;
    }
}

// The logical document: its pages in order, the article sequence and the document objects.
#include "StoreKinds.h"
#include "StorePages.h"

#include "Zelto/ZeltoDocument.h"
#include "Zelto/ZeltoPage.h"

using namespace Zelto;

namespace
{

// Nothing here reads these objects: their construction during static initialization is their whole
// use. A new document kind needs its own line, and leaving one out gives no compile error.
const KindRegistration<LogDoc> registerLogDoc;
const KindRegistration<DFont> registerDFont;
const KindRegistration<DCharStyle> registerDCharStyle;
const KindRegistration<DParaStyle> registerDParaStyle;
const KindRegistration<DParaAttr> registerDParaAttr;
const KindRegistration<DHdrFooter> registerDHdrFooter;

// The document's cursors, one per iterator.
enum DocumentWalk : int
{
    // Every walk has its own cursor, so a walk over fonts can be nested in one over pages. Two
    // walks over the same list share a cursor, and starting the second disturbs the first.
    kWalkPages,
    kWalkArticles,
    kWalkFonts,
    kWalkCharStyles,
    kWalkParaStyles,
    kWalkParaAttrs,
    kWalkHdrFooters,
};

// Makes (or adopts, or loads) the page named `streamName` for the document's storage. A page of the document
// always has both halves, so one that adopts nothing starts empty.
PageHeader* PageForDocument(const LogDoc& document, const char* streamName)
{
    // A null stream name is treated as an empty one. An empty name never matches a loose page, so
    // each such call makes a new page.
    const std::string name = streamName == nullptr ? std::string{} : std::string{streamName};
    const Storage* storage = StorageOf(*document.page);
    if (Page* loose = name.empty() ? nullptr : FindLoosePage(name))
    {
        // Adopting changes only the owning storage and the open count. The page keeps its number
        // and content, so ids into it taken earlier stay valid. The extra open is the document's
        // caller's, who gets the page open.
        loose->storage = storage->id;
        PageHeader* header = HeaderOf(*loose);
        ++header->openCount;
        return header;
    }
    PageHeader* header = MakePage(name);
    if (header == nullptr)
        return nullptr;
    header->page->storage = storage->id;
    // The file is looked for only when the page is not temporary. A page without a file is a new
    // one and not an error; a file that exists but cannot be loaded is.
    if (header->page->temporary || !PageFileExists(name))
        GiveEmptyHalves(*header);
    else if (LoadPageFile(name, *header->page) != ZE_OK)
    {
        // The page was made before its file was read, so a failed load must take it away again.
        // Otherwise a partly filled page that no document lists would stay behind.
        DestroyPage(header->page->number);
        return nullptr;
    }
    return header;
}

// Finds or makes the page, then lists its header id. The pointer `after` has two meanings: a null
// pointer appends, while a pointer to an id inserts behind that id, even when the id is null. With
// pages A, B and `after` naming A, the new page N gives A, N, B.
_ZS_OBJID PlacePage(const _ZS_OBJID& documentId, const _ZS_OBJID* after, const char* streamName)
{
    // Held from the lookup of the document to the listing of the page, so that no other locked
    // call can remove the document or the page `after` between the check and the insertion.
    std::scoped_lock lock(StoreLock());
    LogDoc* document = nullptr;
    if (Resolve(documentId, document) != ZE_OK)
        return L_NULL_ID;
    // Checked before a page is made or adopted, so that a wrong `after` leaves the store as it
    // was.
    if (after != nullptr && !IsNullId(*after) && !document->pages.Contains(*after))
        return L_NULL_ID;
    PageHeader* header = PageForDocument(*document, streamName);
    if (header == nullptr)
        return L_NULL_ID;
    if (after == nullptr)
        document->pages.Append(header->id);
    else
        document->pages.InsertAfter(header->id, *after);
    return header->id;
}

// A page of this document, by header id.
_ZE_ERROR CheckPage(const LogDoc& document, const _ZS_OBJID& page)
{
    // The order of the tests decides the code: null id, then dead id, then an id the document does
    // not list. A living object of another kind, or a page of another document, therefore gives
    // ZE_NOT_FOUND and not ZE_WRONG_KIND.
    if (IsNullId(page))
        return ZE_NULL_ID;
    if (Find(page) == nullptr)
        return ZE_DEAD_ID;
    return document.pages.Contains(page) ? ZE_OK : ZE_NOT_FOUND;
}

// The member pointer chooses which of the document's child lists receives the new object; the kind
// must be named by the caller, since no argument reveals it.
template <class Kind>
_ZS_OBJID AddToDocument(const _ZS_OBJID& document, ChildList LogDoc::*list)
{
    return Add<Kind, LogDoc>(document, list);
}

// For the child lists only. Pages and articles are kept as ids of objects that live elsewhere, and
// their walks step with NextListed instead of NextChild.
_ZE_ERROR WalkInit(const _ZS_OBJID& id, int walk, ChildList LogDoc::*list, L_BOOL backwards)
{
    return Write<LogDoc>(id, [&](LogDoc& d) { return InitWalk(d, walk, d.*list, backwards); });
}

_ZE_ERROR WalkNext(const _ZS_OBJID& id, int walk, _ZS_OBJID* child)
{
    // Tested before the document is touched, so a call without a place for its answer does not
    // move the cursor.
    if (!Need(child))
        return ZE_BAD_ARGUMENT;
    return Write<LogDoc>(id, [&](LogDoc& d) { return NextChild(d, walk, child, nullptr); });
}

} // namespace

_ZE_ERROR L_DDOpenDLogicalDocument(_ZS_OBJID document)
{
    return Open<LogDoc>(document);
}

_ZE_ERROR L_DDCloseDLogicalDocument(_ZS_OBJID document)
{
    return Close<LogDoc>(document);
}

// ---- Pages --------------------------------------------------------------------------------------------------

_ZS_OBJID L_DDAddPage(_ZS_OBJID document, const char* streamName)
{
    return PlacePage(document, nullptr, streamName);
}

// Passes the address of its own parameter, which is never a null pointer, so this call always
// takes the inserting path of PlacePage.
_ZS_OBJID L_DDInsertPage(_ZS_OBJID document, _ZS_OBJID after, const char* streamName)
{
    return PlacePage(document, &after, streamName);
}

// Removes the page from the order and destroys it with everything on it, so ids of objects on that
// page must not be used afterwards.
_ZE_ERROR L_DDDeletePage(_ZS_OBJID document, _ZS_OBJID page)
{
    return Write<LogDoc>(document,
                         [&](LogDoc& d)
                         {
                             if (const _ZE_ERROR error = CheckPage(d, page); error != ZE_OK)
                                 return error;
                             d.pages.Remove(page);
                             // The header id carries the number of its own page: an id with page 7
                             // destroys page 7. CheckPage has already shown that the id is one of
                             // this document's headers.
                             DestroyPage(page.page);
                             return ZE_OK;
                         });
}

// Exchanges the places of two pages and leaves the others where they are: swapping A and C in A,
// B, C, D gives C, B, A, D.
_ZE_ERROR L_DDChangePageOrder(_ZS_OBJID document, _ZS_OBJID page1, _ZS_OBJID page2)
{
    return Write<LogDoc>(document,
                         [&](LogDoc& d)
                         {
                             // Both ids are checked before anything changes, so an error leaves
                             // the order intact.
                             for (const _ZS_OBJID& page : {page1, page2})
                                 if (const _ZE_ERROR error = CheckPage(d, page); error != ZE_OK)
                                     return error;
                             if (page1 == page2)
                                 return ZE_OK;
                             // A copy, needed because the list is cleared before it is filled
                             // again.
                             std::vector<_ZS_OBJID> order = d.pages.Items();
                             // Each id is rewritten at most once in a single pass. Two passes,
                             // first page1 to page2 and then page2 to page1, would turn both
                             // places into page1.
                             for (_ZS_OBJID& id : order)
                                 id = id == page1 ? page2 : id == page2 ? page1 : id;
                             d.pages.Clear();
                             for (const _ZS_OBJID& id : order)
                                 d.pages.Append(id);
                             return ZE_OK;
                         });
}

// Puts page1 directly behind page2: moving A behind C in A, B, C, D gives B, C, A, D. A null page2
// is accepted and handed to InsertAfter, while page1 must be a listed page.
_ZE_ERROR L_DDMovePageAfter(_ZS_OBJID document, _ZS_OBJID page1, _ZS_OBJID page2)
{
    return Write<LogDoc>(document,
                         [&](LogDoc& d)
                         {
                             if (const _ZE_ERROR error = CheckPage(d, page1); error != ZE_OK)
                                 return error;
                             if (!IsNullId(page2))
                                 if (const _ZE_ERROR error = CheckPage(d, page2); error != ZE_OK)
                                     return error;
                             // Must come before the removal: with equal ids, page1 would be taken
                             // out and then have to follow a page that is no longer listed.
                             if (page1 == page2)
                                 return ZE_OK;
                             d.pages.Remove(page1);
                             d.pages.InsertAfter(page1, page2);
                             return ZE_OK;
                         });
}

// Pages are walked forwards only; the other walks of the document take a direction.
_ZE_ERROR L_DDInitPageIterator(_ZS_OBJID document)
{
    return Write<LogDoc>(document, [&](LogDoc& d) { return InitWalk(d, kWalkPages, d.pages, L_FALSE); });
}

_ZE_ERROR L_DDNextPage(_ZS_OBJID document, _ZS_OBJID* page, const char** streamName)
{
    if (!Need(page))
        return ZE_BAD_ARGUMENT;
    return Write<LogDoc>(document,
                         [&](LogDoc& d)
                         {
                             // Its result is not used: the end of the walk shows as a null id with
                             // a null name. The caller's loop should test the id.
                             NextListed(d, kWalkPages, page, nullptr);
                             const Page* found = IsNullId(*page) ? nullptr : FindPage(page->page);
                             // The name points into the page's own string, so it lasts only while
                             // the page lives and keeps its name. Callers who do not need it may
                             // pass null.
                             if (streamName != nullptr)
                                 *streamName = found == nullptr ? nullptr : found->fileName.c_str();
                         });
}

// ---- Article sequence ---------------------------------------------------------------------------------------

_ZE_ERROR L_DDInsertLArticle(_ZS_OBJID document, _ZS_OBJID after, _ZS_OBJID article)
{
    // The sequence holds only ids, so an article stays on the page where it was made. It must be
    // alive and of the article kind when it is inserted.
    return Write<LogDoc>(document,
                         [&](LogDoc& d)
                         {
                             if (IsNullId(article))
                                 return ZE_NULL_ID;
                             const Object* found = Find(article);
                             if (found == nullptr)
                                 return ZE_DEAD_ID;
                             if (found->kind != L_OT_LARTICLE)
                                 return ZE_WRONG_KIND;
                             d.articles.InsertAfter(article, after);
                             return ZE_OK;
                         });
}

_ZE_ERROR L_DDDeleteLArticleId(_ZS_OBJID document, _ZS_OBJID article)
{
    // Takes out the id and leaves the article itself alone. The article is not looked up, so the
    // id of one that has since been deleted can still be removed.
    return Write<LogDoc>(document, [&](LogDoc& d) { return d.articles.Remove(article) ? ZE_OK : ZE_NOT_FOUND; });
}

_ZE_ERROR L_DDInitLArticleIterator(_ZS_OBJID document, L_ITERFILTER, L_BOOL backwards)
{
    return Write<LogDoc>(document, [&](LogDoc& d) { return InitWalk(d, kWalkArticles, d.articles, backwards); });
}

_ZE_ERROR L_DDNextLArticleId(_ZS_OBJID document, _ZS_OBJID* article, L_ITERRESERVED)
{
    if (!Need(article))
        return ZE_BAD_ARGUMENT;
    return Write<LogDoc>(document, [&](LogDoc& d) { return NextListed(d, kWalkArticles, article, nullptr); });
}

// ---- Document objects ---------------------------------------------------------------------------------------

_ZS_OBJID L_DDAddDFont(_ZS_OBJID document)
{
    return AddToDocument<DFont>(document, &LogDoc::fonts);
}

_ZS_OBJID L_DDAddDCharStyle(_ZS_OBJID document)
{
    return AddToDocument<DCharStyle>(document, &LogDoc::charStyles);
}

_ZS_OBJID L_DDAddDParaStyle(_ZS_OBJID document)
{
    return AddToDocument<DParaStyle>(document, &LogDoc::paraStyles);
}

_ZS_OBJID L_DDAddDParaAttr(_ZS_OBJID document)
{
    return AddToDocument<DParaAttr>(document, &LogDoc::paraAttrs);
}

_ZS_OBJID L_DDAddHdr(_ZS_OBJID document)
{
    // Headers and footers share one kind and one list; only the type set here tells them apart. A
    // walk over them yields both mixed, and L_DHFGetType separates them.
    return Add<DHdrFooter, LogDoc>(document, &LogDoc::hdrFooters, [](DHdrFooter& h) { h.type = L_HF_HEADER; });
}

_ZS_OBJID L_DDAddFooter(_ZS_OBJID document)
{
    return Add<DHdrFooter, LogDoc>(document, &LogDoc::hdrFooters, [](DHdrFooter& h) { h.type = L_HF_FOOTER; });
}

_ZE_ERROR L_DDInitDFontIterator(_ZS_OBJID document, L_ITERFILTER, L_BOOL backwards)
{
    return WalkInit(document, kWalkFonts, &LogDoc::fonts, backwards);
}

_ZE_ERROR L_DDNextDFontId(_ZS_OBJID document, _ZS_OBJID* font, L_ITERRESERVED)
{
    return WalkNext(document, kWalkFonts, font);
}

_ZE_ERROR L_DDInitDCharStyleIterator(_ZS_OBJID document, L_ITERFILTER, L_BOOL backwards)
{
    return WalkInit(document, kWalkCharStyles, &LogDoc::charStyles, backwards);
}

_ZE_ERROR L_DDNextDCharStyleId(_ZS_OBJID document, _ZS_OBJID* style, L_ITERRESERVED)
{
    return WalkNext(document, kWalkCharStyles, style);
}

_ZE_ERROR L_DDInitDParaStyleIterator(_ZS_OBJID document, L_ITERFILTER, L_BOOL backwards)
{
    return WalkInit(document, kWalkParaStyles, &LogDoc::paraStyles, backwards);
}

_ZE_ERROR L_DDNextDParaStyleId(_ZS_OBJID document, _ZS_OBJID* style, L_ITERRESERVED)
{
    return WalkNext(document, kWalkParaStyles, style);
}

_ZE_ERROR L_DDInitDParaAttrIterator(_ZS_OBJID document, L_ITERFILTER, L_BOOL backwards)
{
    return WalkInit(document, kWalkParaAttrs, &LogDoc::paraAttrs, backwards);
}

_ZE_ERROR L_DDNextDParaAttrId(_ZS_OBJID document, _ZS_OBJID* attr, L_ITERRESERVED)
{
    return WalkNext(document, kWalkParaAttrs, attr);
}

_ZE_ERROR L_DDInitDHdrFooterIterator(_ZS_OBJID document, L_ITERFILTER, L_BOOL backwards)
{
    return WalkInit(document, kWalkHdrFooters, &LogDoc::hdrFooters, backwards);
}

_ZE_ERROR L_DDNextDHdrFooterId(_ZS_OBJID document, _ZS_OBJID* hdrFooter, L_ITERRESERVED)
{
    return WalkNext(document, kWalkHdrFooters, hdrFooter);
}

// The logical page: its size and margin, its letters and page-wide run attributes, and its six lists.
#include "LogicalKinds.h"

using namespace Zelto;

namespace
{

// A page's frame goes back to the list it came from: extra frames stay extra.
_ZE_ERROR MoveFrameToPage(LLogicalPage& page, const _ZS_OBJID& after)
{
    // The home list is compared by address with the extraFrames list of the frame's own parent
    // page, so the place it comes from decides and not the page given here. The kind test has to
    // come before the cast, since an object's parent need not be a page.
    const Object* pending = Pending();
    const bool extra = pending != nullptr && pending->parent != nullptr && pending->parent->kind == L_OT_LOGPAGE &&
                       pending->home == &static_cast<const LLogicalPage*>(pending->parent)->extraFrames;
    // A frame taken from page A's extraFrames lands in page B's extraFrames; one from A's
    // arealikes, or from inside another frame, lands in B's arealikes. With nothing pending the
    // choice also falls on arealikes, and MovePending's own result answers the call.
    return MovePending(extra ? page.extraFrames : page.arealikes, after, L_OT_LFRAMED);
}

} // namespace

// Reads through the base type Object, so one call answers for pages, areas, paragraphs and fonts
// alike. An object without a parent is no error: the caller gets L_NULL_ID.
_ZE_ERROR L_LOGetParentId(_ZS_OBJID id, _ZS_OBJID* parent)
{
    if (!Need(parent))
        return ZE_BAD_ARGUMENT;
    return Read<Object>(id,
                        [&](Object& object) { *parent = object.parent != nullptr ? object.parent->id : L_NULL_ID; });
}

_ZE_ERROR L_LPGOpenLLogicalPage(_ZS_OBJID page)
{
    return Open<LLogicalPage>(page);
}
_ZE_ERROR L_LPGCloseLLogicalPage(_ZS_OBJID page)
{
    return Close<LLogicalPage>(page);
}
_ZE_ERROR L_LPGGetPageSize(_ZS_OBJID page, _ZS_SIZE* size)
{
    return GetField(page, size, &LLogicalPage::size);
}
_ZE_ERROR L_LPGSetPageSize(_ZS_OBJID page, _ZS_SIZE size)
{
    return SetField(page, size, &LLogicalPage::size);
}
_ZE_ERROR L_LPGGetMargin(_ZS_OBJID page, _ZS_MARGIN* margin)
{
    return GetField(page, margin, &LLogicalPage::margin);
}
_ZE_ERROR L_LPGSetMargin(_ZS_OBJID page, _ZS_MARGIN margin)
{
    return SetField(page, margin, &LLogicalPage::margin);
}

// Letters are kept on the physical page, while the logical page holds their run attributes, so the
// call crosses over from one to the other.
_ZE_ERROR L_LPGAddLetters(_ZS_OBJID page, const _ZS_LETTER* letters, int32_t count)
{
    return Write<LLogicalPage>(page,
                               [&](LLogicalPage& logical)
                               {
                                   PPage* physical = PhysicalPageOfLogical(logical);
                                   // A logical page with no physical counterpart has nowhere to
                                   // put letters and gives ZE_NOT_FOUND.
                                   return physical == nullptr ? ZE_NOT_FOUND : AppendLetters(*physical, letters, count);
                               });
}

_ZE_ERROR L_LPGSetCharFormat(_ZS_OBJID page, L_COUNTRANGE range, _ZS_CHARFORMAT format)
{
    return Write<LLogicalPage>(page, [&](LLogicalPage& logical) { return ApplyFormat(logical, range, format); });
}

_ZE_ERROR L_LPGSetLFontId(_ZS_OBJID page, L_COUNTRANGE range, _ZS_OBJID font)
{
    return Write<LLogicalPage>(page, [&](LLogicalPage& logical) { return ApplyFont(logical, range, font); });
}

// The template argument picks the kind to create and the member pointer picks the list. Areas,
// columns, multi-columns, frames and rule lines share arealikes, so a single sequence holds their
// order relative to each other.
_ZS_OBJID L_LPGAddLArea(_ZS_OBJID page)
{
    return Add<LArea>(page, &LLogicalPage::arealikes);
}
_ZS_OBJID L_LPGAddLColumn(_ZS_OBJID page)
{
    return Add<LColumn>(page, &LLogicalPage::arealikes);
}
_ZS_OBJID L_LPGAddLMultiColumn(_ZS_OBJID page)
{
    return Add<LMultiColumn>(page, &LLogicalPage::arealikes);
}
_ZS_OBJID L_LPGAddLFramed(_ZS_OBJID page)
{
    return Add<LFramed>(page, &LLogicalPage::arealikes);
}
_ZS_OBJID L_LPGAddLRuleLine(_ZS_OBJID page)
{
    return Add<LRuleLine>(page, &LLogicalPage::arealikes);
}
// Makes the same LFramed type as L_LPGAddLFramed; only the list tells the two apart, and
// MoveFrameToPage reads that difference back when the frame is moved.
_ZS_OBJID L_LPGAddExtraLFramed(_ZS_OBJID page)
{
    return Add<LFramed>(page, &LLogicalPage::extraFrames);
}
_ZS_OBJID L_LPGAddLArticle(_ZS_OBJID page)
{
    return Add<LArticle>(page, &LLogicalPage::articles);
}
_ZS_OBJID L_LPGAddLFont(_ZS_OBJID page)
{
    return Add<LFont>(page, &LLogicalPage::fonts);
}
_ZS_OBJID L_LPGAddLCharStyle(_ZS_OBJID page)
{
    return Add<LCharStyle>(page, &LLogicalPage::charStyles);
}
_ZS_OBJID L_LPGAddLParaStyle(_ZS_OBJID page)
{
    return Add<LParaStyle>(page, &LLogicalPage::paraStyles);
}

// The Insert calls create a new object and take the sibling it goes after; the InsertThis calls
// further down place an object that exists already and so return an error code, not an id.
_ZS_OBJID L_LPGInsertLArea(_ZS_OBJID page, _ZS_OBJID after)
{
    return AddAfter<LArea>(page, &LLogicalPage::arealikes, after);
}
_ZS_OBJID L_LPGInsertLColumn(_ZS_OBJID page, _ZS_OBJID after)
{
    return AddAfter<LColumn>(page, &LLogicalPage::arealikes, after);
}
_ZS_OBJID L_LPGInsertLMultiColumn(_ZS_OBJID page, _ZS_OBJID after)
{
    return AddAfter<LMultiColumn>(page, &LLogicalPage::arealikes, after);
}
_ZS_OBJID L_LPGInsertLFramed(_ZS_OBJID page, _ZS_OBJID after)
{
    return AddAfter<LFramed>(page, &LLogicalPage::arealikes, after);
}
_ZS_OBJID L_LPGInsertLRuleLine(_ZS_OBJID page, _ZS_OBJID after)
{
    return AddAfter<LRuleLine>(page, &LLogicalPage::arealikes, after);
}
_ZS_OBJID L_LPGInsertExtraLFramed(_ZS_OBJID page, _ZS_OBJID after)
{
    return AddAfter<LFramed>(page, &LLogicalPage::extraFrames, after);
}
_ZS_OBJID L_LPGInsertLArticle(_ZS_OBJID page, _ZS_OBJID after)
{
    return AddAfter<LArticle>(page, &LLogicalPage::articles, after);
}

_ZE_ERROR L_LPGInsertThisLArea(_ZS_OBJID page, _ZS_OBJID after)
{
    return MoveHere<LArea>(page, &LLogicalPage::arealikes, after);
}
_ZE_ERROR L_LPGInsertThisLColumn(_ZS_OBJID page, _ZS_OBJID after)
{
    return MoveHere<LColumn>(page, &LLogicalPage::arealikes, after);
}
_ZE_ERROR L_LPGInsertThisLMultiColumn(_ZS_OBJID page, _ZS_OBJID after)
{
    return MoveHere<LMultiColumn>(page, &LLogicalPage::arealikes, after);
}
// A frame may belong in either of two lists and its type does not say which, so this call cannot
// name a fixed list as the other InsertThis calls do.
_ZE_ERROR L_LPGInsertThisLFramed(_ZS_OBJID page, _ZS_OBJID after)
{
    return Write<LLogicalPage>(page, [&](LLogicalPage& logical) { return MoveFrameToPage(logical, after); });
}
_ZE_ERROR L_LPGInsertThisLRuleLine(_ZS_OBJID page, _ZS_OBJID after)
{
    return MoveHere<LRuleLine>(page, &LLogicalPage::arealikes, after);
}
_ZE_ERROR L_LPGInsertThisLArticle(_ZS_OBJID page, _ZS_OBJID after)
{
    return MoveHere<LArticle>(page, &LLogicalPage::articles, after);
}

// The filter has no name because it is not used: the walk covers arealikes whatever is passed, and
// only the direction is taken over. The LWALK_ value ties this call to its Next call, so both must
// name the same one.
_ZE_ERROR L_LPGInitArealikeIterator(_ZS_OBJID page, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(page, LWALK_AREALIKES, &LLogicalPage::arealikes, backwards);
}
// The kind is handed out here because arealikes mixes five kinds. The other Next calls pass
// nullptr, as each of their lists holds one kind.
_ZE_ERROR L_LPGNextArealikeId(_ZS_OBJID page, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED)
{
    return NextInList<LLogicalPage>(page, LWALK_AREALIKES, child, type);
}
_ZE_ERROR L_LPGInitExtraLFramedIterator(_ZS_OBJID page, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(page, LWALK_EXTRA_FRAMES, &LLogicalPage::extraFrames, backwards);
}
_ZE_ERROR L_LPGNextExtraLFramedId(_ZS_OBJID page, _ZS_OBJID* child, L_ITERRESERVED)
{
    return NextInList<LLogicalPage>(page, LWALK_EXTRA_FRAMES, child, nullptr);
}
_ZE_ERROR L_LPGInitArticleIterator(_ZS_OBJID page, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(page, LWALK_ARTICLES, &LLogicalPage::articles, backwards);
}
_ZE_ERROR L_LPGNextArticleId(_ZS_OBJID page, _ZS_OBJID* child, L_ITERRESERVED)
{
    return NextInList<LLogicalPage>(page, LWALK_ARTICLES, child, nullptr);
}
_ZE_ERROR L_LPGInitLFontIterator(_ZS_OBJID page, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(page, LWALK_FONTS, &LLogicalPage::fonts, backwards);
}
_ZE_ERROR L_LPGNextLFontId(_ZS_OBJID page, _ZS_OBJID* child, L_ITERRESERVED)
{
    return NextInList<LLogicalPage>(page, LWALK_FONTS, child, nullptr);
}
_ZE_ERROR L_LPGInitLCharStyleIterator(_ZS_OBJID page, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(page, LWALK_CHAR_STYLES, &LLogicalPage::charStyles, backwards);
}
_ZE_ERROR L_LPGNextLCharStyleId(_ZS_OBJID page, _ZS_OBJID* child, L_ITERRESERVED)
{
    return NextInList<LLogicalPage>(page, LWALK_CHAR_STYLES, child, nullptr);
}
_ZE_ERROR L_LPGInitLParaStyleIterator(_ZS_OBJID page, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(page, LWALK_PARA_STYLES, &LLogicalPage::paraStyles, backwards);
}
_ZE_ERROR L_LPGNextLParaStyleId(_ZS_OBJID page, _ZS_OBJID* child, L_ITERRESERVED)
{
    return NextInList<LLogicalPage>(page, LWALK_PARA_STYLES, child, nullptr);
}

// The document's fonts, styles, paragraph attributes and headers and footers.
#include "StoreKinds.h"

#include "Zelto/ZeltoDocument.h"

using namespace Zelto;

namespace
{

// Each listing kind has one iterator.
constexpr int kWalkListed = 0;

// A link or a listed id must name a living object of the expected kind.
_ZE_ERROR CheckLink(const _ZS_OBJID& id, L_OBJTYPE kind)
{
    // Null, dead and wrong kind are told apart in this order, so a caller can see whether a link
    // was never filled in, has outlived its target or names the wrong thing.
    if (IsNullId(id))
        return ZE_NULL_ID;
    const Object* object = Find(id);
    if (object == nullptr)
        return ZE_DEAD_ID;
    return object->kind == kind ? ZE_OK : ZE_WRONG_KIND;
}

// Appends an id to one of the owner's id lists. The list records a reference and not ownership:
// the object named stays where it was made. A refused id leaves the list unchanged.
template <class Kind>
_ZE_ERROR ListId(const _ZS_OBJID& owner, IdList Kind::*list, const _ZS_OBJID& id, L_OBJTYPE kind)
{
    return Write<Kind>(owner,
                       [&](Kind& k)
                       {
                           if (const _ZE_ERROR error = CheckLink(id, kind); error != ZE_OK)
                               return error;
                           (k.*list).Append(id);
                           return ZE_OK;
                       });
}

// Unlike ListId, this does not check the id with CheckLink, so an entry whose object has been
// deleted can still be taken out.
template <class Kind>
_ZE_ERROR UnlistId(const _ZS_OBJID& owner, IdList Kind::*list, const _ZS_OBJID& id)
{
    return Write<Kind>(owner, [&](Kind& k) { return (k.*list).Remove(id) ? ZE_OK : ZE_NOT_FOUND; });
}

// One cursor serves each object, so starting a walk again on the same object restarts it,
// whichever direction the earlier one had.
template <class Kind>
_ZE_ERROR InitListed(const _ZS_OBJID& owner, IdList Kind::*list, L_BOOL backwards)
{
    return Write<Kind>(owner, [&](Kind& k) { return InitWalk(k, kWalkListed, k.*list, backwards); });
}

// Takes no list, because InitListed has already tied the cursor to one; the Init call must come
// first. With no member pointer to deduce it from, callers name Kind explicitly.
template <class Kind>
_ZE_ERROR NextListedId(const _ZS_OBJID& owner, _ZS_OBJID* id)
{
    if (!Need(id))
        return ZE_BAD_ARGUMENT;
    return Write<Kind>(owner, [&](Kind& k) { return NextListed(k, kWalkListed, id, nullptr); });
}

// The text handed out is held by the object and lasts until the next call on it, so a caller who
// needs the name longer must copy it.
template <class Kind>
_ZE_ERROR GetName(const _ZS_OBJID& id, std::u16string Kind::*name, const char16_t** out)
{
    if (!Need(out))
        return ZE_BAD_ARGUMENT;
    return Read<Kind>(id, [&](Kind& k) { *out = CopyOut(k, k.*name); });
}

template <class Kind>
_ZE_ERROR SetName(const _ZS_OBJID& id, std::u16string Kind::*name, const char16_t* in)
{
    return Write<Kind>(id, [&](Kind& k) { k.*name = FromWide(in); });
}

// Returns the stored id as it is. The target was checked when the link was set but may have been
// deleted since, so a caller must be ready for a dead id.
template <class Kind>
_ZE_ERROR GetLink(const _ZS_OBJID& id, _ZS_OBJID Kind::*link, _ZS_OBJID* out)
{
    if (!Need(out))
        return ZE_BAD_ARGUMENT;
    return Read<Kind>(id, [&](Kind& k) { *out = k.*link; });
}

// With `nullAllowed` false, the null id is refused with ZE_NULL_ID, so such a link can be pointed
// at another object but not cleared. Only the paragraph style of a paragraph attribute allows
// null.
template <class Kind>
_ZE_ERROR SetLink(const _ZS_OBJID& id, _ZS_OBJID Kind::*link, const _ZS_OBJID& target, L_OBJTYPE kind,
                  bool nullAllowed = false)
{
    return Write<Kind>(id,
                       [&](Kind& k)
                       {
                           // An error returns before the assignment, so the old link survives a
                           // refused one.
                           if (!(nullAllowed && IsNullId(target)))
                               if (const _ZE_ERROR error = CheckLink(target, kind); error != ZE_OK)
                                   return error;
                           k.*link = target;
                           return ZE_OK;
                       });
}

// Fills the groups that `format` leaves unset from `style`.
ParaFormat MergedWithStyle(const ParaFormat& format, const ParaFormat& style)
{
    // Groups set in the style are kept verbatim, so its record can be read directly.
    const _ZS_PARAFORMAT& fromStyle = style.record;
    // Starts from the format's own values, so only the gaps have to be filled and neither argument
    // is changed.
    ParaFormat merged = format;
    // Bits set in the style and clear in the format. With format 0x005 (alignment, left indent)
    // and style 0x014 (left indent, space before), this is 0x010: only space before is taken, and
    // the format's own left indent wins.
    const uint32_t missing = style.record.set & ~format.record.set;
    // Copies all the fields of one group, given as member pointers, or none of them. A new field
    // in _ZS_PARAFORMAT must be added to its group's call below, or a merge will silently leave it
    // at the format's value.
    const auto take = [&](uint32_t bit, auto... fields)
    {
        if (missing & bit)
            ((merged.record.*fields = fromStyle.*fields), ...);
    };
    take(L_PF_ALIGNMENT, &_ZS_PARAFORMAT::alignment);
    take(L_PF_FIRSTLINEINDENT, &_ZS_PARAFORMAT::firstLineIndent);
    take(L_PF_LEFTINDENT, &_ZS_PARAFORMAT::leftIndent);
    take(L_PF_RIGHTINDENT, &_ZS_PARAFORMAT::rightIndent);
    take(L_PF_SPACEBEFORE, &_ZS_PARAFORMAT::spaceBefore);
    take(L_PF_SPACEAFTER, &_ZS_PARAFORMAT::spaceAfter);
    // Type and amount share one bit and must travel together, since an amount means something else
    // under another type.
    take(L_PF_LINESPACING, &_ZS_PARAFORMAT::lineSpacingType, &_ZS_PARAFORMAT::lineSpacing);
    take(L_PF_BULLET, &_ZS_PARAFORMAT::bulletChar, &_ZS_PARAFORMAT::bulletNumber, &_ZS_PARAFORMAT::bulletType,
         &_ZS_PARAFORMAT::bulletFormat, &_ZS_PARAFORMAT::bulletSpace, &_ZS_PARAFORMAT::bulletLevel,
         &_ZS_PARAFORMAT::bulletRestart);
    // The two keep flags have no bit of their own; they count as set whenever pagination is.
    take(L_PF_PAGINATION, &_ZS_PARAFORMAT::pagination, &_ZS_PARAFORMAT::keepWithNext, &_ZS_PARAFORMAT::keepTogether);
    take(L_PF_DROPCAP, &_ZS_PARAFORMAT::dropCapType, &_ZS_PARAFORMAT::sizeInLine, &_ZS_PARAFORMAT::dropCapDistance,
         &_ZS_PARAFORMAT::charNumber, &_ZS_PARAFORMAT::dropCapExtra);
    // Tab stops are kept in ParaFormat beside the record, so they are copied from there and not
    // through the record's pointer.
    if (missing & L_PF_TABS)
        merged.tabs = style.tabs;
    // The result claims the groups of both. In the example above, 0x005 with 0x010 gives 0x015;
    // groups that neither sets stay unset.
    merged.record.set |= missing;
    return merged;
}

} // namespace

// ---- Document fonts -----------------------------------------------------------------------------------------

_ZE_ERROR L_DFOpenDFont(_ZS_OBJID font)
{
    return Open<DFont>(font);
}

_ZE_ERROR L_DFCloseDFont(_ZS_OBJID font)
{
    return Close<DFont>(font);
}

_ZE_ERROR L_DFDeleteDFont(_ZS_OBJID font)
{
    return Delete<DFont>(font);
}

_ZE_ERROR L_DFGetFontName(_ZS_OBJID font, const char16_t** name)
{
    if (!Need(name))
        return ZE_BAD_ARGUMENT;
    // The name sits inside the font's attribute record, where the member pointer of GetName cannot
    // reach, so the copy is made here directly.
    return Read<DFont>(font, [&](DFont& f) { *name = CopyOut(f, f.attr.name); });
}

_ZE_ERROR L_DFSetFontName(_ZS_OBJID font, const char16_t* name)
{
    return Write<DFont>(font, [&](DFont& f) { f.attr.name = FromWide(name); });
}

_ZE_ERROR L_DFGetFamily(_ZS_OBJID font, int32_t* family)
{
    if (!Need(family))
        return ZE_BAD_ARGUMENT;
    return Read<DFont>(font, [&](DFont& f) { *family = f.attr.family; });
}

_ZE_ERROR L_DFSetFamily(_ZS_OBJID font, int32_t family)
{
    // The value is stored as given and not compared with L_FONTFAMILY; a reader should expect
    // values outside that enum.
    return Write<DFont>(font, [&](DFont& f) { f.attr.family = family; });
}

_ZE_ERROR L_DFGetPitch(_ZS_OBJID font, int32_t* pitch)
{
    if (!Need(pitch))
        return ZE_BAD_ARGUMENT;
    return Read<DFont>(font, [&](DFont& f) { *pitch = f.attr.pitch; });
}

_ZE_ERROR L_DFSetPitch(_ZS_OBJID font, int32_t pitch)
{
    return Write<DFont>(font, [&](DFont& f) { f.attr.pitch = pitch; });
}

// Ties a document font to the page fonts that belong to it. Only ids of kind L_OT_LFONT are
// accepted; a physical font gives ZE_WRONG_KIND.
_ZE_ERROR L_DFAddLFont(_ZS_OBJID font, _ZS_OBJID pageFont)
{
    return ListId(font, &DFont::pageFonts, pageFont, L_OT_LFONT);
}

_ZE_ERROR L_DFDeleteLFontId(_ZS_OBJID font, _ZS_OBJID pageFont)
{
    return UnlistId(font, &DFont::pageFonts, pageFont);
}

_ZE_ERROR L_DFInitLFontIterator(_ZS_OBJID font, L_ITERFILTER, L_BOOL backwards)
{
    return InitListed(font, &DFont::pageFonts, backwards);
}

_ZE_ERROR L_DFNextLFontId(_ZS_OBJID font, _ZS_OBJID* pageFont, L_ITERRESERVED)
{
    return NextListedId<DFont>(font, pageFont);
}

// ---- Document character styles ------------------------------------------------------------------------------

_ZE_ERROR L_DCSOpenDCharStyle(_ZS_OBJID style)
{
    return Open<DCharStyle>(style);
}

_ZE_ERROR L_DCSCloseDCharStyle(_ZS_OBJID style)
{
    return Close<DCharStyle>(style);
}

_ZE_ERROR L_DCSDeleteDCharStyle(_ZS_OBJID style)
{
    return Delete<DCharStyle>(style);
}

_ZE_ERROR L_DCSGetStyleName(_ZS_OBJID style, const char16_t** name)
{
    return GetName(style, &DCharStyle::name, name);
}

_ZE_ERROR L_DCSSetStyleName(_ZS_OBJID style, const char16_t* name)
{
    return SetName(style, &DCharStyle::name, name);
}

_ZE_ERROR L_DCSGetCharFormat(_ZS_OBJID style, _ZS_CHARFORMAT* format)
{
    if (!Need(format))
        return ZE_BAD_ARGUMENT;
    // A character format holds no pointers, so plain assignment gives the caller an independent
    // copy that later calls do not disturb.
    return Read<DCharStyle>(style, [&](DCharStyle& s) { *format = s.format; });
}

_ZE_ERROR L_DCSSetCharFormat(_ZS_OBJID style, _ZS_CHARFORMAT format)
{
    // Replaces the whole format, set mask included. To change one group, read the format first,
    // alter the field and its bit, and write it back.
    return Write<DCharStyle>(style, [&](DCharStyle& s) { s.format = format; });
}

_ZE_ERROR L_DCSGetFontId(_ZS_OBJID style, _ZS_OBJID* font)
{
    return GetLink(style, &DCharStyle::font, font);
}

_ZE_ERROR L_DCSSetFontId(_ZS_OBJID style, _ZS_OBJID font)
{
    // The font must exist before the style can name it, and the null id is refused.
    return SetLink(style, &DCharStyle::font, font, L_OT_DFONT);
}

_ZE_ERROR L_DCSAddLCharStyle(_ZS_OBJID style, _ZS_OBJID pageStyle)
{
    // Lists character styles kept on pages, L_OT_LCHARSTYLE; a document style such as this one is
    // refused as the wrong kind.
    return ListId(style, &DCharStyle::pageStyles, pageStyle, L_OT_LCHARSTYLE);
}

_ZE_ERROR L_DCSDeleteLCharStyleId(_ZS_OBJID style, _ZS_OBJID pageStyle)
{
    return UnlistId(style, &DCharStyle::pageStyles, pageStyle);
}

_ZE_ERROR L_DCSInitLCharStyleIterator(_ZS_OBJID style, L_ITERFILTER, L_BOOL backwards)
{
    return InitListed(style, &DCharStyle::pageStyles, backwards);
}

_ZE_ERROR L_DCSNextLCharStyleId(_ZS_OBJID style, _ZS_OBJID* pageStyle, L_ITERRESERVED)
{
    return NextListedId<DCharStyle>(style, pageStyle);
}

// ---- Document paragraph styles ------------------------------------------------------------------------------

_ZE_ERROR L_DPSOpenDParaStyle(_ZS_OBJID style)
{
    return Open<DParaStyle>(style);
}

_ZE_ERROR L_DPSCloseDParaStyle(_ZS_OBJID style)
{
    return Close<DParaStyle>(style);
}

_ZE_ERROR L_DPSDeleteDParaStyle(_ZS_OBJID style)
{
    return Delete<DParaStyle>(style);
}

_ZE_ERROR L_DPSGetStyleName(_ZS_OBJID style, const char16_t** name)
{
    return GetName(style, &DParaStyle::name, name);
}

_ZE_ERROR L_DPSSetStyleName(_ZS_OBJID style, const char16_t* name)
{
    return SetName(style, &DParaStyle::name, name);
}

_ZE_ERROR L_DPSGetParFormat(_ZS_OBJID style, _ZS_PARAFORMAT* format)
{
    if (!Need(format))
        return ZE_BAD_ARGUMENT;
    // The format may carry tab stops, whose array the style keeps for the caller. It lasts until
    // the next call on this style, so copy the stops before making one.
    return Read<DParaStyle>(style, [&](DParaStyle& s) { CopyOut(s, s.format, format); });
}

_ZE_ERROR L_DPSSetParFormat(_ZS_OBJID style, _ZS_PARAFORMAT format)
{
    // The result of the copy is passed on, so a format that CopyIn refuses is reported to the
    // caller.
    return Write<DParaStyle>(style, [&](DParaStyle& s) { return CopyIn(&format, s.format); });
}

_ZE_ERROR L_DPSGetState(_ZS_OBJID style, int32_t* state)
{
    if (!Need(state))
        return ZE_BAD_ARGUMENT;
    // A plain number carried for the caller; nothing in these calls acts on it.
    return Read<DParaStyle>(style, [&](DParaStyle& s) { *state = s.state; });
}

_ZE_ERROR L_DPSSetState(_ZS_OBJID style, int32_t state)
{
    return Write<DParaStyle>(style, [&](DParaStyle& s) { s.state = state; });
}

_ZE_ERROR L_DPSGetDCharStyle(_ZS_OBJID style, _ZS_OBJID* charStyle)
{
    return GetLink(style, &DParaStyle::charStyle, charStyle);
}

_ZE_ERROR L_DPSSetDCharStyle(_ZS_OBJID style, _ZS_OBJID charStyle)
{
    // The link goes to a document character style, so a style that lives on a page is refused
    // here.
    return SetLink(style, &DParaStyle::charStyle, charStyle, L_OT_DCHARSTYLE);
}

_ZE_ERROR L_DPSAddLParaStyle(_ZS_OBJID style, _ZS_OBJID pageStyle)
{
    return ListId(style, &DParaStyle::pageStyles, pageStyle, L_OT_LPARASTYLE);
}

_ZE_ERROR L_DPSDeleteLParStyleId(_ZS_OBJID style, _ZS_OBJID pageStyle)
{
    return UnlistId(style, &DParaStyle::pageStyles, pageStyle);
}

_ZE_ERROR L_DPSInitLParaStyleIterator(_ZS_OBJID style, L_ITERFILTER, L_BOOL backwards)
{
    return InitListed(style, &DParaStyle::pageStyles, backwards);
}

_ZE_ERROR L_DPSNextLParaStyleId(_ZS_OBJID style, _ZS_OBJID* pageStyle, L_ITERRESERVED)
{
    return NextListedId<DParaStyle>(style, pageStyle);
}

// ---- Document paragraph attributes --------------------------------------------------------------------------

_ZE_ERROR L_DPOpenDParaAttr(_ZS_OBJID attr)
{
    return Open<DParaAttr>(attr);
}

_ZE_ERROR L_DPCloseDParaAttr(_ZS_OBJID attr)
{
    return Close<DParaAttr>(attr);
}

_ZE_ERROR L_DPDeleteDParaAttr(_ZS_OBJID attr)
{
    return Delete<DParaAttr>(attr);
}

// Without `merged`, the caller sees only what the attribute itself sets; with it, groups left
// unset are filled from the linked paragraph style. An attribute that sets centred alignment,
// under a style with left alignment and 120 twips before, merges to centred with 120 before.
_ZE_ERROR L_DPGetParFormat(_ZS_OBJID attr, _ZS_PARAFORMAT* format, L_BOOL merged)
{
    if (!Need(format))
        return ZE_BAD_ARGUMENT;
    return Read<DParaAttr>(attr,
                           [&](DParaAttr& a)
                           {
                               // Find gives null for a style that has been deleted, and the cast
                               // keeps null or gives it for another kind. A lost style is
                               // therefore no error: the attribute's own format is returned alone.
                               const auto* style = merged != L_FALSE && !IsNullId(a.paraStyle)
                                                       ? dynamic_cast<const DParaStyle*>(Find(a.paraStyle))
                                                       : nullptr;
                               if (style != nullptr)
                                   CopyOut(a, MergedWithStyle(a.format, style->format), format);
                               else
                                   CopyOut(a, a.format, format);
                           });
}

_ZE_ERROR L_DPSetParFormat(_ZS_OBJID attr, _ZS_PARAFORMAT format)
{
    // Writing back a format that was read merged makes the style's groups the attribute's own, and
    // later changes of the style would no longer show through. Read it unmerged before editing.
    return Write<DParaAttr>(attr, [&](DParaAttr& a) { return CopyIn(&format, a.format); });
}

_ZE_ERROR L_DPGetDParaStyleId(_ZS_OBJID attr, _ZS_OBJID* style)
{
    return GetLink(attr, &DParaAttr::paraStyle, style);
}

_ZE_ERROR L_DPSetDParaStyleId(_ZS_OBJID attr, _ZS_OBJID style)
{
    // Here the null id is allowed and detaches the attribute from its style; a merged read then
    // gives the same as an unmerged one.
    return SetLink(attr, &DParaAttr::paraStyle, style, L_OT_DPARASTYLE, true);
}

// ---- Document headers and footers ---------------------------------------------------------------------------

_ZE_ERROR L_DHFOpenHdrFooter(_ZS_OBJID hdrFooter)
{
    return Open<DHdrFooter>(hdrFooter);
}

_ZE_ERROR L_DHFCloseHdrFooter(_ZS_OBJID hdrFooter)
{
    return Close<DHdrFooter>(hdrFooter);
}

_ZE_ERROR L_DHFDeleteHdrFooter(_ZS_OBJID hdrFooter)
{
    return Delete<DHdrFooter>(hdrFooter);
}

_ZE_ERROR L_DHFGetType(_ZS_OBJID hdrFooter, int32_t* type)
{
    if (!Need(type))
        return ZE_BAD_ARGUMENT;
    // The type was chosen by L_DDAddHdr or L_DDAddFooter when the object was made.
    return Read<DHdrFooter>(hdrFooter, [&](DHdrFooter& h) { *type = h.type; });
}

_ZE_ERROR L_DHFGetWhereVisible(_ZS_OBJID hdrFooter, int32_t* whereVisible)
{
    if (!Need(whereVisible))
        return ZE_BAD_ARGUMENT;
    return Read<DHdrFooter>(hdrFooter, [&](DHdrFooter& h) { *whereVisible = h.whereVisible; });
}

_ZE_ERROR L_DHFSetWhereVisible(_ZS_OBJID hdrFooter, int32_t whereVisible)
{
    // The L_WHEREVISIBLE values are bits and can be combined: first page (1) with odd pages (2) is
    // 3, and all three together are 7, everywhere.
    return Write<DHdrFooter>(hdrFooter, [&](DHdrFooter& h) { h.whereVisible = whereVisible; });
}

_ZE_ERROR L_DHFGetShape(_ZS_OBJID hdrFooter, _ZS_SHAPE* shape)
{
    if (!Need(shape))
        return ZE_BAD_ARGUMENT;
    // The rectangles are an array kept by this object for the caller, so they last only until the
    // next call on it.
    return Read<DHdrFooter>(hdrFooter, [&](DHdrFooter& h) { CopyOut(h, h.shape, shape); });
}

_ZE_ERROR L_DHFSetShape(_ZS_OBJID hdrFooter, _ZS_SHAPE shape)
{
    // The caller keeps its own rectangle array; a shape that CopyIn refuses is reported through
    // the returned code.
    return Write<DHdrFooter>(hdrFooter, [&](DHdrFooter& h) { return CopyIn(&shape, h.shape); });
}

_ZE_ERROR L_DHFGetLArticleId(_ZS_OBJID hdrFooter, _ZS_OBJID* article)
{
    return GetLink(hdrFooter, &DHdrFooter::article, article);
}

_ZE_ERROR L_DHFSetLArticleId(_ZS_OBJID hdrFooter, _ZS_OBJID article)
{
    // The article holds the text and must already be stored. It can be replaced by another article
    // but not cleared, as null is refused.
    return SetLink(hdrFooter, &DHdrFooter::article, article, L_OT_LARTICLE);
}

_ZE_ERROR L_DHFAddLLogicalPage(_ZS_OBJID hdrFooter, _ZS_OBJID logicalPage)
{
    // Lists the logical pages tied to this header or footer. The ids wanted are those of logical
    // pages, L_OT_LOGPAGE; a page header id gives ZE_WRONG_KIND.
    return ListId(hdrFooter, &DHdrFooter::logicalPages, logicalPage, L_OT_LOGPAGE);
}

_ZE_ERROR L_DHFDeleteLLogicalPageId(_ZS_OBJID hdrFooter, _ZS_OBJID logicalPage)
{
    return UnlistId(hdrFooter, &DHdrFooter::logicalPages, logicalPage);
}

_ZE_ERROR L_DHFInitLLogicalPageIterator(_ZS_OBJID hdrFooter, L_ITERFILTER, L_BOOL backwards)
{
    return InitListed(hdrFooter, &DHdrFooter::logicalPages, backwards);
}

_ZE_ERROR L_DHFNextLLogicalPageId(_ZS_OBJID hdrFooter, _ZS_OBJID* logicalPage, L_ITERRESERVED)
{
    // Steps the object's single cursor, so L_DHFInitLLogicalPageIterator has to come before the
    // first call.
    return NextListedId<DHdrFooter>(hdrFooter, logicalPage);
}

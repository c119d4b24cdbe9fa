// Paragraphs with their formats, letters and text, and the objects that mark stretches of their text: text
// lines, field codes and cross references. Ranges that a paragraph's iterators yield are relative to its first
// letter; the marks keep page indices.
#include "LogicalKinds.h"

#include <span>

using namespace Zelto;

namespace
{

// Implements the calls on a paragraph and on the marks inside it, mostly as thin wrappers that
// hand an object id with a member pointer or a lambda to shared templates such as Read, Write and
// GetField. Two ways of counting meet here: the paragraph's region and the marks' stored ranges
// index the page's letters, while the letter, field code and iterator calls speak in offsets from
// region.low. Iteration takes an Init call and then repeated Next calls, joined by an LWALK_ value
// for each kind of item. Text and letters are read from the physical page at each call, so they
// follow whatever region was set last.
constexpr char16_t LINE_FEED = u'\n';
constexpr uint16_t SPACE = 0x20;

// The letters of the paragraph's physical page; none when the page has none.
std::span<const _ZS_LETTER> PageLetters(const LPara& para)
{
    // The span only views the page's own container, so it must be used up before that container
    // changes; the callers copy out of it within the same Read.
    const PPage* physical = PhysicalPageOfLogical(para);
    return physical == nullptr ? std::span<const _ZS_LETTER>() : std::span<const _ZS_LETTER>(physical->letters);
}

// Undoes the shift made in L_LPAddLFieldCode: in a paragraph whose region is 100 to 150, a mark at
// 110 to 115 comes out as 10 to 15. Nothing is clamped, so a mark that begins before the paragraph
// gets a negative low.
L_COUNTRANGE Relative(const L_COUNTRANGE& range, const LPara& para)
{
    return {range.low - para.region.low, range.high - para.region.low};
}

// Serves the setters of both the current and the original format; `field` picks which one is
// replaced. The new value is built in a local, so a failed copy leaves the stored format as it
// was.
_ZE_ERROR SetParaFormatOf(const _ZS_OBJID& id, const _ZS_PARAFORMAT& in, ParaFormat LPara::*field)
{
    return Write<LPara>(id,
                        [&](LPara& para)
                        {
                            ParaFormat format;
                            if (const _ZE_ERROR error = CopyIn(&in, format); error != ZE_OK)
                                return error;
                            // The getters below hand on the stored format without normalising it,
                            // so that has to happen on the way in.
                            NormaliseParaFormat(format);
                            para.*field = std::move(format);
                            return ZE_OK;
                        });
}

// The paragraph's own format, or with merged set, the groups it leaves unset taken from its paragraph style.
ParaFormat EffectiveFormat(const LPara& para, L_BOOL merged)
{
    if (merged == L_FALSE)
        return para.format;
    LParaStyle* style = nullptr;
    // A style that does not resolve is no error here: the caller gets the paragraph's own format,
    // just as if merged were not set.
    if (Resolve(para.paraStyle, style) != ZE_OK)
        return para.format;
    // The style goes first as the base and the paragraph's format second; the other way round, the
    // style would win over what the paragraph sets itself.
    return MergeParaFormat(style->format, para.format);
}

// A mark's iterator: the next child that `accept` takes, with its own range made relative to the paragraph.
template <class Mark>
_ZE_ERROR NextMark(const _ZS_OBJID& id, LogicalWalk walk, L_COUNTRANGE* region, _ZS_OBJID* mark)
{
    // Only `mark` is required, because the range is looked up through the id written there;
    // `region` may be null.
    if (!Need(mark))
        return ZE_BAD_ARGUMENT;
    // Stepping moves the walk kept with the paragraph, hence Write for what looks to the caller
    // like a query.
    return Write<LPara>(id,
                        [&](LPara& para)
                        {
                            if (const _ZE_ERROR error = NextChild(para, walk, mark, nullptr); error != ZE_OK)
                                return error;
                            if (region != nullptr)
                            {
                                // The cast gives null both for an id with no object behind it and
                                // for an object of another kind. The caller then gets an empty
                                // range, not one left over from the step before.
                                const auto* object = dynamic_cast<const Mark*>(Find(*mark));
                                *region = object != nullptr ? Relative(object->range, para) : L_COUNTRANGE{};
                            }
                            return ZE_OK;
                        });
}

} // namespace

// ---- Paragraphs --------------------------------------------------------------------------------------------------

_ZE_ERROR L_LPOpenLPara(_ZS_OBJID para)
{
    return Open<LPara>(para);
}
_ZE_ERROR L_LPDeleteLPara(_ZS_OBJID para)
{
    return Delete<LPara>(para);
}
_ZE_ERROR L_LPSave(_ZS_OBJID para)
{
    return Detach<LPara>(para);
}

_ZE_ERROR L_LPCloseLPara(_ZS_OBJID para)
{
    // Held over both steps, so that no other holder of the lock can come between the close and the
    // reset of the run walk.
    std::scoped_lock lock(StoreLock());
    // When the close fails, the run walk and its end mask are left as they were.
    if (const _ZE_ERROR error = Close<LPara>(para); error != ZE_OK)
        return error;
    // Closing ends the run walk and forgets its end mask.
    Write<LPara>(para,
                 [](LPara& p)
                 {
                     // The mask lives outside runWalk, so resetting the walk alone, as
                     // L_LPInitTextRunIterator does, would keep it. With zero, no makeUp bit ends
                     // a run.
                     p.runEndMask = 0;
                     p.runWalk = {};
                 });
    return ZE_OK;
}

_ZE_ERROR L_LPGetTextRegion(_ZS_OBJID para, L_COUNTRANGE* region)
{
    return GetField(para, region, &LPara::region);
}
// The region is judged where it is used: L_LPGetText refuses one that overhangs the page's
// letters, while the run walk clamps it. Marks keep their page indices when it changes, so moving
// low from 100 to 90 makes a mark at 110 read as offset 20 where it read as 10.
_ZE_ERROR L_LPSetTextRegion(_ZS_OBJID para, L_COUNTRANGE region)
{
    return SetField(para, region, &LPara::region);
}

_ZE_ERROR L_LPGetParFormat(_ZS_OBJID para, _ZS_PARAFORMAT* format, L_BOOL merged)
{
    if (!Need(format))
        return ZE_BAD_ARGUMENT;
    return Read<LPara>(para, [&](LPara& p) { CopyOut(p, EffectiveFormat(p, merged), format); });
}
_ZE_ERROR L_LPSetParFormat(_ZS_OBJID para, _ZS_PARAFORMAT format)
{
    return SetParaFormatOf(para, format, &LPara::format);
}
// Takes no merged flag: the original format is returned without the paragraph style's groups.
_ZE_ERROR L_LPGetOrigParFormat(_ZS_OBJID para, _ZS_PARAFORMAT* format)
{
    if (!Need(format))
        return ZE_BAD_ARGUMENT;
    return Read<LPara>(para, [&](LPara& p) { CopyOut(p, p.originalFormat, format); });
}
_ZE_ERROR L_LPSetOrigParFormat(_ZS_OBJID para, _ZS_PARAFORMAT format)
{
    return SetParaFormatOf(para, format, &LPara::originalFormat);
}
_ZE_ERROR L_LPSetSpaceBefore(_ZS_OBJID para, int32_t space)
{
    return Write<LPara>(para,
                        [&](LPara& p)
                        {
                            p.format.record.spaceBefore = space;
                            // This setter writes into the record directly, so it must also raise
                            // the group's bit; otherwise a merged read would treat the value as
                            // unset and take the style's. The OR keeps the bits of the other
                            // groups.
                            p.format.record.set |= L_PF_SPACEBEFORE;
                        });
}
_ZE_ERROR L_LPSetSpaceAfter(_ZS_OBJID para, int32_t space)
{
    return Write<LPara>(para,
                        [&](LPara& p)
                        {
                            p.format.record.spaceAfter = space;
                            // Needed for the same reason as the bit in L_LPSetSpaceBefore.
                            p.format.record.set |= L_PF_SPACEAFTER;
                        });
}
_ZE_ERROR L_LPGetDParaAttrId(_ZS_OBJID para, _ZS_OBJID* attribute)
{
    if (!Need(attribute))
        return ZE_BAD_ARGUMENT;
    // The id goes out through LiveLink and not as stored, since the linked object may have been
    // deleted after the link was set.
    return Read<LPara>(para, [&](LPara& p) { *attribute = LiveLink(p.dParaAttr); });
}
_ZE_ERROR L_LPSetDParaAttrId(_ZS_OBJID para, _ZS_OBJID attribute)
{
    return SetField(para, attribute, &LPara::dParaAttr);
}
_ZE_ERROR L_LPGetLParaStyle(_ZS_OBJID para, _ZS_OBJID* style)
{
    if (!Need(style))
        return ZE_BAD_ARGUMENT;
    return Read<LPara>(para, [&](LPara& p) { *style = LiveLink(p.paraStyle); });
}
_ZE_ERROR L_LPSetLParaStyle(_ZS_OBJID para, _ZS_OBJID style)
{
    return SetField(para, style, &LPara::paraStyle);
}
_ZE_ERROR L_LPGetShape(_ZS_OBJID para, _ZS_SHAPE* shape)
{
    return GetShapeOf(para, shape, &LPara::shape);
}
_ZE_ERROR L_LPSetShape(_ZS_OBJID para, _ZS_SHAPE shape)
{
    return SetShapeOf(para, shape, &LPara::shape);
}

// Builds the text with one code unit for each letter and changes at most the last. Letters "a",
// "b" and a space that carries L_MAKEUP_LINE_END give "a", "b" and a line feed; a line-ending
// space further inside stays a space.
_ZE_ERROR L_LPGetText(_ZS_OBJID para, const char16_t** text)
{
    if (!Need(text))
        return ZE_BAD_ARGUMENT;
    return Read<LPara>(
        para,
        [&](LPara& p)
        {
            const std::span<const _ZS_LETTER> pageLetters = PageLetters(p);
            const auto count = static_cast<int32_t>(pageLetters.size());
            // The whole region must lie within the page's letters, which also keeps each index in
            // the loop in bounds. An empty region inside those limits passes and gives empty text.
            if (p.region.low < 0 || p.region.high < p.region.low || p.region.high > count)
                return ZE_OUT_OF_RANGE;
            std::u16string out;
            for (int32_t i = p.region.low; i < p.region.high; ++i)
            {
                const _ZS_LETTER& letter = pageLetters[static_cast<size_t>(i)];
                const bool closesText = i + 1 == p.region.high && (letter.makeUp & L_MAKEUP_LINE_END) != 0;
                // A last letter with the line-end bit but another code, such as a hyphen, is kept,
                // so no visible character is lost.
                out.push_back(closesText && letter.code == SPACE ? LINE_FEED : static_cast<char16_t>(letter.code));
            }
            *text = CopyOut(p, out);
            return ZE_OK;
        });
}

// Takes offsets from the paragraph's first letter: with a region that starts at 100, asking for 0
// to 5 copies page letters 100 to 104.
_ZE_ERROR L_LPGetLetters(_ZS_OBJID para, const _ZS_LETTER** letters, L_COUNTRANGE region)
{
    if (!Need(letters))
        return ZE_BAD_ARGUMENT;
    return Read<LPara>(para,
                       [&](LPara& p)
                       {
                           const std::span<const _ZS_LETTER> pageLetters = PageLetters(p);
                           // Widened before the addition, because two large 32-bit values could
                           // overflow: 2,000,000,000 plus 2,000,000,000 does not fit in an
                           // int32_t.
                           const int64_t low = int64_t(p.region.low) + region.low;
                           const int64_t high = int64_t(p.region.low) + region.high;
                           const auto count = int64_t(pageLetters.size());
                           // The upper limit is the page's letter count, not the paragraph's end.
                           // The sum `low` is tested besides region.low because the paragraph's
                           // own low might be negative.
                           if (region.low < 0 || region.high < region.low || low < 0 || high > count)
                               return ZE_OUT_OF_RANGE;
                           // The copy lives in the paragraph's output buffer, so the caller does
                           // not own the pointer, and the next successful call for this paragraph
                           // replaces what it points to.
                           auto& out = p.Out().letters;
                           if (high == low)
                           {
                               // An empty range succeeds with a null pointer, and the letters of
                               // an earlier call are dropped.
                               out.clear();
                               *letters = nullptr;
                               return ZE_OK;
                           }
                           out.assign(pageLetters.begin() + low, pageLetters.begin() + high);
                           *letters = out.empty() ? nullptr : out.data();
                           return ZE_OK;
                       });
}

// The new line gets no range or rectangle here; L_LTLSetRange and L_LTLSetBoundingRect supply
// them.
_ZS_OBJID L_LPAddLTextLine(_ZS_OBJID para)
{
    return Add<LTextLine>(para, &LPara::textLines);
}
// The filter parameter is unnamed and so has no effect; the same holds for the field code and
// cross reference walks.
_ZE_ERROR L_LPInitLTextLineIterator(_ZS_OBJID para, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(para, LWALK_TEXT_LINES, &LPara::textLines, backwards);
}
// Yields the id alone, unlike the walks over field codes and cross references. L_LTLGetRange gives
// the line's range, in page indices.
_ZE_ERROR L_LPNextLTextLine(_ZS_OBJID para, _ZS_OBJID* line, L_ITERRESERVED)
{
    return NextInList<LPara>(para, LWALK_TEXT_LINES, line, nullptr);
}

// Turns offsets into page indices: with a region that starts at 100, 10 to 15 is stored as 110 to
// 115, and L_LPNextLFieldCode gives 10 to 15 back as long as the region stays put.
_ZS_OBJID L_LPAddLFieldCode(_ZS_OBJID para, L_COUNTRANGE region)
{
    // Covers both the lookup and the Add, so the region.low used for the shift still holds when
    // the field code is created.
    std::scoped_lock lock(StoreLock());
    LPara* p = nullptr;
    // The function returns an id and no error code, so a paragraph that does not resolve shows up
    // as the null id.
    if (Resolve(para, p) != ZE_OK)
        return L_NULL_ID;
    const L_COUNTRANGE range{region.low + p->region.low, region.high + p->region.low};
    return Add<LFieldCode>(para, &LPara::fieldCodes, [&](LFieldCode& field) { field.range = range; });
}
_ZE_ERROR L_LPInitLFieldCodeIterator(_ZS_OBJID para, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(para, LWALK_FIELD_CODES, &LPara::fieldCodes, backwards);
}
_ZE_ERROR L_LPNextLFieldCode(_ZS_OBJID para, L_COUNTRANGE* region, _ZS_OBJID* fieldCode, L_ITERRESERVED)
{
    return NextMark<LFieldCode>(para, LWALK_FIELD_CODES, region, fieldCode);
}

// Takes no region, unlike L_LPAddLFieldCode, so the range has to follow through L_LCRSetRange, in
// page indices.
_ZS_OBJID L_LPAddLCrossRef(_ZS_OBJID para)
{
    return Add<LCrossRef>(para, &LPara::crossRefs);
}
_ZE_ERROR L_LPInitLCrossRefIterator(_ZS_OBJID para, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(para, LWALK_CROSS_REFS, &LPara::crossRefs, backwards);
}
_ZE_ERROR L_LPNextLCrossRefId(_ZS_OBJID para, L_COUNTRANGE* region, _ZS_OBJID* crossRef, L_ITERRESERVED)
{
    return NextMark<LCrossRef>(para, LWALK_CROSS_REFS, region, crossRef);
}

_ZE_ERROR L_LPInitPWordInfoIterator(_ZS_OBJID para)
{
    return Write<LPara>(para,
                        [&](LPara& p)
                        {
                            PPage* physical = PhysicalPageOfLogical(p);
                            if (physical == nullptr)
                                return ZE_NOT_FOUND;
                            // Sets the walk on all the words of the page; those outside the
                            // paragraph are passed over only in L_LPNextPWordInfoId.
                            p.CursorOf(LWALK_WORDS).Init(physical->words, false);
                            return ZE_OK;
                        });
}
_ZE_ERROR L_LPNextPWordInfoId(_ZS_OBJID para, _ZS_OBJID* word, L_COUNTRANGE* region)
{
    if (!Need(word))
        return ZE_BAD_ARGUMENT;
    return Write<LPara>(para,
                        [&](LPara& p)
                        {
                            // The walk stands on the words of the page it began on, which may since be gone.
                            PPage* physical = PhysicalPageOfLogical(p);
                            // A word counts only when it lies wholly inside the region: for 100 to
                            // 150, a word at 98 to 103 is skipped and one at 100 to 103 is taken.
                            // Both sides are page indices, so the test comes before Relative.
                            const auto inside = [&](const WordRecord& w)
                            { return w.range.low >= p.region.low && w.range.high <= p.region.high; };
                            const WordRecord* info =
                                physical != nullptr ? NextWord(p, *physical, LWALK_WORDS, inside) : nullptr;
                            // Running out of words and having lost the page are treated alike: the
                            // walk ends and the call still returns ZE_OK, so a loop must stop on
                            // the null id and not on an error.
                            if (info == nullptr)
                                p.EndWalk(LWALK_WORDS);
                            *word = info != nullptr ? _ZS_OBJID{0, physical->page->number, info->localId} : L_NULL_ID;
                            if (region != nullptr)
                                *region = info != nullptr ? Relative(info->range, p) : L_COUNTRANGE{};
                            return ZE_OK;
                        });
}

// ---- Text lines --------------------------------------------------------------------------------------------------

_ZE_ERROR L_LTLOpenLTextLine(_ZS_OBJID line)
{
    return Open<LTextLine>(line);
}
_ZE_ERROR L_LTLCloseLTextLine(_ZS_OBJID line)
{
    return Close<LTextLine>(line);
}
_ZE_ERROR L_LTLDeleteLTextLine(_ZS_OBJID line)
{
    return Delete<LTextLine>(line);
}
_ZE_ERROR L_LTLGetRange(_ZS_OBJID line, L_COUNTRANGE* range)
{
    return GetField(line, range, &LTextLine::range);
}
// Expects page indices, not offsets from the paragraph's first letter.
_ZE_ERROR L_LTLSetRange(_ZS_OBJID line, L_COUNTRANGE range)
{
    return SetField(line, range, &LTextLine::range);
}
_ZE_ERROR L_LTLGetBoundingRect(_ZS_OBJID line, _ZS_RECT* rect)
{
    return GetField(line, rect, &LTextLine::rect);
}
_ZE_ERROR L_LTLSetBoundingRect(_ZS_OBJID line, _ZS_RECT rect)
{
    return SetField(line, rect, &LTextLine::rect);
}

// ---- Cross references --------------------------------------------------------------------------------------------

_ZE_ERROR L_LCROpenLCrossRef(_ZS_OBJID crossRef)
{
    return Open<LCrossRef>(crossRef);
}
_ZE_ERROR L_LCRCloseLCrossRef(_ZS_OBJID crossRef)
{
    return Close<LCrossRef>(crossRef);
}
_ZE_ERROR L_LCRDeleteLCrossRef(_ZS_OBJID crossRef)
{
    return Delete<LCrossRef>(crossRef);
}
_ZE_ERROR L_LCRGetRange(_ZS_OBJID crossRef, L_COUNTRANGE* range)
{
    return GetField(crossRef, range, &LCrossRef::range);
}
// Expects page indices, since L_LPNextLCrossRefId subtracts the paragraph's region.low when it
// reports the range.
_ZE_ERROR L_LCRSetRange(_ZS_OBJID crossRef, L_COUNTRANGE range)
{
    return SetField(crossRef, range, &LCrossRef::range);
}
_ZE_ERROR L_LCRGetURL(_ZS_OBJID crossRef, const char16_t** url)
{
    return GetTextOf(crossRef, url, &LCrossRef::url);
}
_ZE_ERROR L_LCRSetURL(_ZS_OBJID crossRef, const char16_t* url)
{
    return SetTextOf(crossRef, url, &LCrossRef::url);
}
_ZE_ERROR L_LCRGetObjectId(_ZS_OBJID crossRef, _ZS_OBJID* object)
{
    if (!Need(object))
        return ZE_BAD_ARGUMENT;
    return Read<LCrossRef>(crossRef, [&](LCrossRef& ref) { *object = LiveLink(ref.object); });
}
_ZE_ERROR L_LCRSetObjectId(_ZS_OBJID crossRef, _ZS_OBJID object)
{
    return SetField(crossRef, object, &LCrossRef::object);
}

// ---- Field codes -------------------------------------------------------------------------------------------------

_ZE_ERROR L_LFCOpenLFieldCode(_ZS_OBJID fieldCode)
{
    return Open<LFieldCode>(fieldCode);
}
_ZE_ERROR L_LFCCloseLFieldCode(_ZS_OBJID fieldCode)
{
    return Close<LFieldCode>(fieldCode);
}
_ZE_ERROR L_LFCDeleteLFieldCode(_ZS_OBJID fieldCode)
{
    return Delete<LFieldCode>(fieldCode);
}
_ZE_ERROR L_LFCGetRange(_ZS_OBJID fieldCode, L_COUNTRANGE* range)
{
    return GetField(fieldCode, range, &LFieldCode::range);
}
// Counts differently from L_LPAddLFieldCode: to put the field at offsets 10 to 15 of a paragraph
// that starts at 100, pass 110 to 115.
_ZE_ERROR L_LFCSetRange(_ZS_OBJID fieldCode, L_COUNTRANGE range)
{
    return SetField(fieldCode, range, &LFieldCode::range);
}
_ZE_ERROR L_LFCGetType(_ZS_OBJID fieldCode, uint32_t* type)
{
    return GetField(fieldCode, type, &LFieldCode::fieldType);
}
_ZE_ERROR L_LFCSetType(_ZS_OBJID fieldCode, uint32_t type)
{
    return SetField(fieldCode, type, &LFieldCode::fieldType);
}

// The physical page: size, margins, the letter array and the lists of its objects.
#include "PhysicalKinds.h"

#include <algorithm>

namespace Zelto
{
namespace
{

// Serves the calls on a physical page, along with helpers that the page file code uses too. The
// calls take an object id and pass a lambda or a member pointer to shared templates such as Read,
// Write and Add, which get from the id to the PPage. Zones and words refer to letters by index
// ranges with an exclusive high, so a change to the letter array can touch them too. Deleting
// letters therefore runs in a fixed order: erase, lower the page's own ranges, then tell the
// listeners.
const KindRegistration<PPage> registerPage;
const KindRegistration<PFont> registerFont;
const KindRegistration<PImage> registerImage;
const KindRegistration<PZone> registerZone;
const KindRegistration<PRuleLine> registerRuleLine;
const KindRegistration<PFrame> registerFrame;
const KindRegistration<PTable> registerTable;
const KindRegistration<PCell> registerCell;

std::vector<LettersRemovedListener>& RemovedListeners()
{
    static std::vector<LettersRemovedListener> listeners;
    return listeners;
}

bool ValidLetters(const _ZS_LETTER* letters, int32_t count)
{
    // Null is accepted with count 0: letters + count is then null as well, and the callers'
    // insert, assign and copy work on an empty run. A negative count is refused before it can form
    // a pointer in front of the array.
    return count >= 0 && (count == 0 || letters != nullptr);
}

// Lowers the ranges the physical half keeps: zones (and the zones of tables) and word information.
void LowerOwnRanges(PPage& page, int32_t low, int32_t high)
{
    for (Object* zone : page.zones.Items())
    {
        auto& z = static_cast<PZone&>(*zone);
        z.range = LowerRange(z.range, low, high);
    }
    for (WordRecord& word : page.words.Items())
        word.range = LowerRange(word.range, low, high);
}

} // namespace

// Existing indices stay right, since the new letters go behind the last one, so no range needs
// lowering. The letters must not come from page.letters itself, as a vector cannot insert a run of
// its own elements this way.
_ZE_ERROR AppendLetters(PPage& page, const _ZS_LETTER* letters, int32_t count)
{
    if (!ValidLetters(letters, count))
        return ZE_BAD_ARGUMENT;
    page.letters.insert(page.letters.end(), letters, letters + count);
    return ZE_OK;
}

void ListenToRemovedLetters(LettersRemovedListener listener)
{
    std::scoped_lock lock(StoreLock());
    RemovedListeners().push_back(std::move(listener));
}

// Maps a range to where it lies once the letters from low up to, not including, high are gone.
// Removing 5 to 8 turns {3, 10} into {3, 7}, {6, 12} into {5, 9} and {6, 7} into the empty {5, 5}.
// Both ends go through the same non-falling mapping, so low cannot pass high.
_ZS_RANGE LowerRange(_ZS_RANGE range, int32_t low, int32_t high)
{
    const auto lower = [&](int32_t at)
    {
        if (at >= high)
            return at - (high - low);
        return at > low ? low : at;
    };
    return {lower(range.low), lower(range.high)};
}

// Gives the null id for a link whose object Find no longer knows, so that the page file writer
// stores no dangling link.
_ZS_OBJID LiveLink(const _ZS_OBJID& id)
{
    return IsNullId(id) || Find(id) == nullptr ? L_NULL_ID : id;
}

PPage* PhysicalPageOf(const PageHeader& header)
{
    for (Object* child : header.physical.Items())
        if (auto* page = dynamic_cast<PPage*>(child))
            return page;
    return nullptr;
}

} // namespace Zelto

using namespace Zelto;

_ZE_ERROR L_PPGOpenLPhysicalPage(_ZS_OBJID page)
{
    return Open<PPage>(page);
}

_ZE_ERROR L_PPGCloseLPhysicalPage(_ZS_OBJID page)
{
    return Close<PPage>(page);
}

_ZE_ERROR L_PPGGetPageSize(_ZS_OBJID page, _ZS_SIZE* size)
{
    if (!Need(size))
        return ZE_BAD_ARGUMENT;
    return Read<PPage>(page, [&](PPage& p) { *size = p.size; });
}

_ZE_ERROR L_PPGSetPageSize(_ZS_OBJID page, _ZS_SIZE size)
{
    return Write<PPage>(page, [&](PPage& p) { p.size = size; });
}

_ZE_ERROR L_PPGGetMargin(_ZS_OBJID page, _ZS_MARGIN* margin)
{
    if (!Need(margin))
        return ZE_BAD_ARGUMENT;
    return Read<PPage>(page, [&](PPage& p) { *margin = p.margin; });
}

_ZE_ERROR L_PPGSetMargin(_ZS_OBJID page, _ZS_MARGIN margin)
{
    return Write<PPage>(page, [&](PPage& p) { p.margin = margin; });
}

_ZE_ERROR L_PPGGetLetters(_ZS_OBJID page, _ZS_LETTER** letters, int32_t* count)
{
    if (!Need(letters, count))
        return ZE_BAD_ARGUMENT;
    return Read<PPage>(page,
                       [&](PPage& p)
                       {
                           // The caller gets a pointer into this copy, not into p.letters, so
                           // changing the page's letters leaves the returned array alone. The next
                           // call that refills the same buffer overwrites it.
                           std::vector<_ZS_LETTER>& out = p.Out().letters;
                           out = p.letters;
                           *letters = out.empty() ? nullptr : out.data();
                           *count = static_cast<int32_t>(out.size());
                       });
}

_ZE_ERROR L_PPGGetNumberOfLetters(_ZS_OBJID page, int32_t* count)
{
    if (!Need(count))
        return ZE_BAD_ARGUMENT;
    return Read<PPage>(page, [&](PPage& p) { *count = static_cast<int32_t>(p.letters.size()); });
}

_ZE_ERROR L_PPGSetLetters(_ZS_OBJID page, const _ZS_LETTER* letters, int32_t count)
{
    if (!ValidLetters(letters, count))
        return ZE_BAD_ARGUMENT;
    // Replaces the whole array. Unlike L_PPGDeleteLetters it leaves the ranges of zones and words
    // as they are and calls no listener.
    return Write<PPage>(page, [&](PPage& p) { p.letters.assign(letters, letters + count); });
}

_ZE_ERROR L_PPGModifyLetters(_ZS_OBJID page, int32_t first, const _ZS_LETTER* letters, int32_t count)
{
    if (!ValidLetters(letters, count) || first < 0)
        return ZE_BAD_ARGUMENT;
    return Write<PPage>(page,
                        [&](PPage& p)
                        {
                            // Summed in 64 bits, since first 2147483647 with count 1 would
                            // overflow an int32_t. With 10 letters and first 8, count 2 fits and
                            // count 3 is refused; the array is not extended.
                            if (int64_t{first} + count > static_cast<int64_t>(p.letters.size()))
                                return ZE_OUT_OF_RANGE;
                            std::copy(letters, letters + count, p.letters.begin() + first);
                            return ZE_OK;
                        });
}

_ZE_ERROR L_PPGDeleteLetters(_ZS_OBJID page, _ZS_RANGE range)
{
    return Write<PPage>(page,
                        [&](PPage& p)
                        {
                            if (range.low < 0 || range.low > range.high ||
                                range.high > static_cast<int32_t>(p.letters.size()))
                                return ZE_OUT_OF_RANGE;
                            if (range.low == range.high)
                                return ZE_OK;
                            p.letters.erase(p.letters.begin() + range.low, p.letters.begin() + range.high);
                            // The page's own ranges are lowered before the listeners run, so a
                            // listener already finds zones and words that match the shortened
                            // array.
                            LowerOwnRanges(p, range.low, range.high);
                            // low and high are positions in the array as it was before the erase,
                            // the form LowerRange expects.
                            for (const LettersRemovedListener& listener : RemovedListeners())
                                listener(p, range.low, range.high);
                            return ZE_OK;
                        });
}

_ZS_OBJID L_PPGAddPFont(_ZS_OBJID page)
{
    return Add<PFont, PPage>(page, &PPage::fonts);
}

_ZS_OBJID L_PPGAddPImage(_ZS_OBJID page)
{
    return Add<PImage, PPage>(page, &PPage::images);
}

_ZS_OBJID L_PPGAddPZone(_ZS_OBJID page)
{
    return Add<PZone, PPage>(page, &PPage::zones);
}

_ZS_OBJID L_PPGInsertPZone(_ZS_OBJID page, _ZS_OBJID after)
{
    return Insert<PZone, PPage>(page, &PPage::zones, after);
}

_ZS_OBJID L_PPGAddPWordInfo(_ZS_OBJID page)
{
    // Stays null when Write does not run the lambda or AddWord gives no word, which is how the
    // caller learns of a failure.
    _ZS_OBJID added = L_NULL_ID;
    Write<PPage>(page,
                 [&](PPage& p)
                 {
                     if (WordRecord* word = AddWord(p); word != nullptr)
                     {
                         word->openCount = 1;
                         added = _ZS_OBJID{0, p.page->number, word->localId};
                     }
                 });
    return added;
}

_ZS_OBJID L_PPGAddPRuleLine(_ZS_OBJID page)
{
    return Add<PRuleLine, PPage>(page, &PPage::ruleLines);
}

_ZS_OBJID L_PPGAddPFrame(_ZS_OBJID page)
{
    return Add<PFrame, PPage>(page, &PPage::frames);
}

_ZE_ERROR L_PPGInitPFontIterator(_ZS_OBJID page, const void*, L_BOOL backwards)
{
    return InitOver<PPage>(page, WALK_FONTS, &PPage::fonts, backwards);
}

_ZE_ERROR L_PPGNextPFontId(_ZS_OBJID page, _ZS_OBJID* id, L_OBJTYPE* type)
{
    return NextOver<PPage>(page, WALK_FONTS, id, type);
}

_ZE_ERROR L_PPGInitPImageIterator(_ZS_OBJID page, const void*, L_BOOL backwards)
{
    return InitOver<PPage>(page, WALK_IMAGES, &PPage::images, backwards);
}

_ZE_ERROR L_PPGNextPImageId(_ZS_OBJID page, _ZS_OBJID* id, L_OBJTYPE* type)
{
    return NextOver<PPage>(page, WALK_IMAGES, id, type);
}

_ZE_ERROR L_PPGInitPZoneIterator(_ZS_OBJID page, const void*, L_BOOL backwards)
{
    return InitOver<PPage>(page, WALK_ZONES, &PPage::zones, backwards);
}

_ZE_ERROR L_PPGNextPZoneId(_ZS_OBJID page, _ZS_OBJID* id, L_OBJTYPE* type)
{
    return NextOver<PPage>(page, WALK_ZONES, id, type);
}

_ZE_ERROR L_PPGInitPWordInfoIterator(_ZS_OBJID page, const void*)
{
    // The cursor lives in the page under WALK_WORDS, so two callers walking the words of one page
    // share a position. Setting it changes the page object, hence Write although no content
    // changes. The false makes the walk run forwards.
    return Write<PPage>(page, [](PPage& p) { p.CursorOf(WALK_WORDS).Init(p.words, false); });
}

_ZE_ERROR L_PPGNextPWordInfoId(_ZS_OBJID page, _ZS_OBJID* id, _ZS_RANGE* range)
{
    if (!Need(id))
        return ZE_BAD_ARGUMENT;
    return Write<PPage>(page,
                        [&](PPage& p)
                        {
                            // The end of the walk is no error: word is null, id becomes L_NULL_ID
                            // and the call still returns ZE_OK, so a caller's loop has to stop on
                            // the null id.
                            const WordRecord* word = NextWord(p, p, WALK_WORDS);
                            *id = word != nullptr ? _ZS_OBJID{0, p.page->number, word->localId} : L_NULL_ID;
                            if (range != nullptr)
                                *range = word != nullptr ? word->range : _ZS_RANGE{};
                            return ZE_OK;
                        });
}

_ZE_ERROR L_PPGInitPRuleLineIterator(_ZS_OBJID page, const void*, L_BOOL backwards)
{
    return InitOver<PPage>(page, WALK_RULE_LINES, &PPage::ruleLines, backwards);
}

_ZE_ERROR L_PPGNextPRuleLineId(_ZS_OBJID page, _ZS_OBJID* id, L_OBJTYPE* type)
{
    return NextOver<PPage>(page, WALK_RULE_LINES, id, type);
}

_ZE_ERROR L_PPGInitPFrameIterator(_ZS_OBJID page, const void*, L_BOOL backwards)
{
    return InitOver<PPage>(page, WALK_FRAMES, &PPage::frames, backwards);
}

_ZE_ERROR L_PPGNextPFrameId(_ZS_OBJID page, _ZS_OBJID* id, L_OBJTYPE* type)
{
    return NextOver<PPage>(page, WALK_FRAMES, id, type);
}

// Word information: a word as recognition saw it, its letters and the alternative words offered for it. Words
// are records in their page's table (PhysicalKinds.h); the calls below reach them by id as they reach objects,
// under the same lock, with the same failures and the same open counts. A word hands out its shape and its
// alternatives from its page's buffers, which last until the page hands out the same sort again.
#include "PhysicalKinds.h"

#include <algorithm>

using namespace Zelto;

// ---- The table ------------------------------------------------------------------------------------------------

WordMore& WordRecord::More()
{
    if (!more)
        more = std::make_unique<WordMore>();
    return *more;
}

// Rebuilds the full shape from its compact form. Rects::None gives a bounding box without
// rectangles, Rects::Box a single rectangle equal to the box, and Rects::More the stored list.
Shape WordRecord::ShapeOf() const
{
    Shape shape;
    shape.boundingBox = box;
    if (rects == Rects::Box)
        shape.rects = {box};
    else if (rects == Rects::More && more)
        shape.rects = more->rects;
    return shape;
}

void WordRecord::SetShape(const Shape& shape)
{
    // Old rectangles go first, whichever form follows, so none linger behind a word that no longer
    // uses them. The alternatives in the same block are kept.
    box = shape.boundingBox;
    if (more)
        more->rects.clear();
    if (shape.rects.empty())
        rects = Rects::None;
    else if (shape.rects.size() == 1 && shape.rects.front() == shape.boundingBox)
        rects = Rects::Box;
    else
    {
        rects = Rects::More;
        More().rects = shape.rects;
    }
}

namespace
{
// Finds the first record whose id is not below localId: the record itself if present, otherwise
// the place to insert it. This needs the records sorted by id, which Add preserves by inserting
// right here.
auto PlaceOf(std::vector<WordRecord>& records, uint32_t localId)
{
    return std::lower_bound(records.begin(), records.end(), localId,
                            [](const WordRecord& word, uint32_t id) { return word.localId < id; });
}
} // namespace

WordRecord* WordTable::Find(uint32_t localId)
{
    const auto place = PlaceOf(m_records, localId);
    return place != m_records.end() && place->localId == localId ? &*place : nullptr;
}

// Records lie in a vector, so adding or removing one can move the others: a WordRecord pointer or
// reference must not be kept across either. Callers must bring an id not yet in the table, as no
// duplicate is looked for.
WordRecord& WordTable::Add(uint32_t localId)
{
    const auto place = PlaceOf(m_records, localId);
    // Taken before the insertion, which invalidates the iterator.
    const auto index = static_cast<size_t>(place - m_records.begin());
    WordRecord& word = *m_records.emplace(place);
    word.localId = localId;
    NoteInserted(index);
    return word;
}

// An unknown id is ignored. As in Add, the index is worked out before the vector changes.
void WordTable::Remove(uint32_t localId)
{
    const auto place = PlaceOf(m_records, localId);
    if (place == m_records.end() || place->localId != localId)
        return;
    const auto index = static_cast<size_t>(place - m_records.begin());
    m_records.erase(place);
    NoteRemoved(index);
}

namespace Zelto
{

// Goes from the id to its page, from there to the physical page, and then to the record; a gap at
// any step gives null. When page is passed it is set to match the result, except that a null id or
// a nonzero section returns before touching it.
WordRecord* FindWord(const _ZS_OBJID& id, PPage** page)
{
    if (IsNullId(id) || id.section != 0)
        return nullptr;
    Page* home = FindPage(id.page);
    const auto* header = home != nullptr ? dynamic_cast<const PageHeader*>(home->root) : nullptr;
    PPage* physical = header != nullptr ? PhysicalPageOf(*header) : nullptr;
    WordRecord* word = physical != nullptr ? physical->words.Find(id.localId) : nullptr;
    if (page != nullptr)
        *page = word != nullptr ? physical : nullptr;
    return word;
}

// Returns null when no local id could be given. The pointer holds only until the page's words
// change.
WordRecord* AddWord(PPage& page, uint32_t localId)
{
    localId = GiveLocalId(*page.page, localId);
    return localId == 0 ? nullptr : &page.words.Add(localId);
}

// Moves the walk on to the next word that accept lets through; an empty accept takes each word.
// Reaching the end, or a cursor that isn't on this page's words, ends the walk and gives null.
const WordRecord* NextWord(Object& owner, PPage& page, int iterator,
                           const std::function<bool(const WordRecord&)>& accept)
{
    Cursor& cursor = owner.CursorOf(iterator);
    if (cursor.List() == &page.words)
        for (ptrdiff_t at = cursor.Advance(); at >= 0; at = cursor.Advance())
        {
            const WordRecord& word = page.words.Items()[static_cast<size_t>(at)];
            if (!accept || accept(word))
                return &word;
        }
    owner.EndWalk(iterator);
    return nullptr;
}

L_OBJTYPE RecordKind(const _ZS_OBJID& id)
{
    return FindWord(id) != nullptr ? L_OT_PWORDINFO : L_OT_NONE;
}

// Objects and words draw on the same local ids within a page, so both must be asked before an id
// counts as free.
bool HoldsLocalId(const Page& page, uint32_t localId)
{
    return page.Find(localId) != nullptr || FindWord(_ZS_OBJID{0, page.number, localId}) != nullptr;
}

void AppendOpenRecords(const Page& page, std::vector<_ZS_OBJID>& open)
{
    const auto* header = dynamic_cast<const PageHeader*>(page.root);
    const PPage* physical = header != nullptr ? PhysicalPageOf(*header) : nullptr;
    if (physical == nullptr)
        return;
    for (const WordRecord& word : physical->words.Items())
        if (word.openCount > 0)
            open.push_back(_ZS_OBJID{0, page.number, word.localId});
}

} // namespace Zelto

namespace
{

// Runs fn(page, word) on the word under the store lock, failing as an object's call fails.
template <class Fn>
_ZE_ERROR OnWord(const _ZS_OBJID& id, Fn&& fn)
{
    // Held until fn returns, so the record can't be moved or deleted by another call while fn uses
    // it.
    std::scoped_lock lock(StoreLock());
    if (InjectedFailure()) [[unlikely]]
        return ZE_STORE_ERROR;
    if (IsNullId(id))
        return ZE_NULL_ID;
    PPage* page = nullptr;
    WordRecord* word = FindWord(id, &page);
    // An id that leads to an object but not to a word is the wrong kind; one that leads to nothing
    // is dead.
    if (word == nullptr)
        return Find(id) != nullptr ? ZE_WRONG_KIND : ZE_DEAD_ID;
    // A function without a result counts as a success; one with a result decides the call's error
    // code itself.
    if constexpr (std::is_void_v<std::invoke_result_t<Fn&, PPage&, WordRecord&>>)
    {
        fn(*page, *word);
        return ZE_OK;
    }
    else
        return static_cast<_ZE_ERROR>(fn(*page, *word));
}

} // namespace

// ---- The calls ------------------------------------------------------------------------------------------------

_ZE_ERROR L_PWIOpenPWordInfo(_ZS_OBJID word)
{
    return OnWord(word, [](PPage&, WordRecord& w) { ++w.openCount; });
}

// A surplus close, or the close of a deleted word, succeeds, as an object's does.
_ZE_ERROR L_PWIClosePWordInfo(_ZS_OBJID word)
{
    const _ZE_ERROR error = OnWord(word,
                                   [](PPage&, WordRecord& w)
                                   {
                                       if (w.openCount > 0)
                                           --w.openCount;
                                   });
    return error == ZE_DEAD_ID ? ZE_OK : error;
}

_ZE_ERROR L_PWIDeletePWordInfo(_ZS_OBJID word)
{
    // Remove takes the id by value, which matters here: w is destroyed during the call. The open
    // count is not consulted, so an open word is deleted as well.
    return OnWord(word, [](PPage& page, WordRecord& w) { page.words.Remove(w.localId); });
}

_ZE_ERROR L_PWIGetShape(_ZS_OBJID word, _ZS_SHAPE* shape)
{
    if (!Need(shape))
        return ZE_BAD_ARGUMENT;
    return OnWord(word, [&](PPage& page, WordRecord& w) { CopyOut(page, w.ShapeOf(), shape); });
}

_ZE_ERROR L_PWISetShape(_ZS_OBJID word, _ZS_SHAPE shape)
{
    return OnWord(word,
                  [&](PPage&, WordRecord& w)
                  {
                      // Read into a copy first, so a shape that CopyIn refuses leaves the word's
                      // old one whole.
                      Shape copy;
                      const _ZE_ERROR error = CopyIn(&shape, copy);
                      if (error == ZE_OK)
                          w.SetShape(copy);
                      return error;
                  });
}

_ZE_ERROR L_PWIGetRange(_ZS_OBJID word, _ZS_RANGE* range)
{
    if (!Need(range))
        return ZE_BAD_ARGUMENT;
    return OnWord(word, [&](PPage&, WordRecord& w) { *range = w.range; });
}

// The range indexes the page's letters, which must already hold it.
_ZE_ERROR L_PWISetRange(_ZS_OBJID word, _ZS_RANGE range)
{
    return OnWord(word,
                  [&](PPage& page, WordRecord& w)
                  {
                      const auto letters = static_cast<int32_t>(page.letters.size());
                      // High may equal the number of letters, so it stands one past the last
                      // letter, unlike the cell ranges of a table. With 5 letters, {2, 5} and the
                      // empty {5, 5} pass, while {2, 6} and {3, 2} fail.
                      if (range.low < 0 || range.low > range.high || range.high > letters)
                          return ZE_OUT_OF_RANGE;
                      w.range = range;
                      return ZE_OK;
                  });
}

_ZE_ERROR L_PWIGetFlags(_ZS_OBJID word, uint32_t* flags)
{
    if (!Need(flags))
        return ZE_BAD_ARGUMENT;
    return OnWord(word, [&](PPage&, WordRecord& w) { *flags = w.flags; });
}

_ZE_ERROR L_PWISetFlags(_ZS_OBJID word, uint32_t flags)
{
    return OnWord(word, [&](PPage&, WordRecord& w) { w.flags = flags; });
}

_ZE_ERROR L_PWIInitAlternativeWordIterator(_ZS_OBJID word)
{
    return OnWord(word,
                  [&](PPage&, WordRecord& w)
                  {
                      // Without this block the word has no alternatives, so there is no position
                      // to reset and none is made.
                      if (w.more)
                          w.more->nextAlternative = 0;
                  });
}

// The end of the list is no error: the call returns ZE_OK and leaves text null. The position is
// kept in the word itself, so two callers walking the same word share it.
_ZE_ERROR L_PWINextAlternativeWord(_ZS_OBJID word, const char16_t** text)
{
    if (!Need(text))
        return ZE_BAD_ARGUMENT;
    *text = nullptr;
    return OnWord(word,
                  [&](PPage& page, WordRecord& w)
                  {
                      if (w.more && w.more->nextAlternative < w.more->alternatives.size())
                          *text = CopyOut(page, w.more->alternatives[w.more->nextAlternative++]);
                  });
}

// Appends without looking for duplicates. A walk under way goes by index and will still reach the
// new word.
_ZE_ERROR L_PWIAddAlternativeWord(_ZS_OBJID word, const char16_t* text)
{
    if (!Need(text))
        return ZE_BAD_ARGUMENT;
    return OnWord(word, [&](PPage&, WordRecord& w) { w.More().alternatives.push_back(FromWide(text)); });
}

_ZE_ERROR L_PWIDeleteAllAlternativeWord(_ZS_OBJID word)
{
    return OnWord(word,
                  [&](PPage&, WordRecord& w)
                  {
                      if (!w.more)
                          return;
                      w.more->alternatives.clear();
                      // Without this, a position of 3 left from an earlier walk would hide the
                      // first three alternatives added later. The block itself stays, as it may
                      // hold the word's rectangles.
                      w.more->nextAlternative = 0;
                  });
}

#include "Model.h"
#include "StorePages.h"

#include "Zelto/ZeltoTesting.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace Zelto
{
namespace
{

constexpr uint32_t kHighestPageNumber = 0xFFFF; // page numbers are 16 bits and never 0

struct PageTable
{
    std::array<std::unique_ptr<Page>, kHighestPageNumber + 1> pages;
    std::array<SlotView, kHighestPageNumber + 1> slots; // each living page's slots, by its number
    uint32_t nextFresh = 1;
    std::set<uint16_t> reusable; // numbers of closed temporary pages, smallest first
    // The numbers of the pages by file name that may not yet belong to a storage, smallest first. A page leaves
    // its name's set when it is destroyed, or when a search finds that it has been adopted, which lasts.
    std::map<std::string, std::set<uint16_t>, std::less<>> looseByName;
};

PageTable& Pages()
{
    static PageTable table;
    return table;
}

uint64_t KeyOf(const _ZS_OBJID& id)
{
    return (uint64_t{id.section} << 48) | (uint64_t{id.page} << 32) | id.localId;
}

// Which IdLists name an id, one entry for each listing: a list knows its members in one step, and a deleted
// object leaves every list that names it at once.
using ListingIndex = std::unordered_multimap<uint64_t, IdList*>;

ListingIndex& ListedIn()
{
    static ListingIndex index;
    return index;
}

ListingIndex::iterator ListingOf(const _ZS_OBJID& id, const IdList* list)
{
    auto [at, end] = ListedIn().equal_range(KeyOf(id));
    for (; at != end; ++at)
        if (at->second == list)
            return at;
    return ListedIn().end();
}

void Unindex(const _ZS_OBJID& id, const IdList* list)
{
    if (const auto listing = ListingOf(id, list); listing != ListedIn().end())
        ListedIn().erase(listing);
}

std::map<L_OBJTYPE, KindFactory>& Factories()
{
    static std::map<L_OBJTYPE, KindFactory> factories;
    return factories;
}

thread_local _ZS_OBJID t_pending{};

// ---- Failing a chosen store call, for tests ----

struct CallCounter
{
    std::atomic<uint64_t> calls{0};
    std::atomic<uint64_t> failAt{0};
    std::atomic<bool> failed{false};
    std::atomic<uint64_t> searchSteps{0};
};

CallCounter& Counter()
{
    static CallCounter counter;
    return counter;
}

// The store call this thread is in: how deep the lock is taken, and whether the call is the chosen one.
struct ThreadCall
{
    int depth = 0;
    bool fails = false;
    bool failed = false;
};
thread_local ThreadCall t_call;

void CollectSubtree(Object& object, std::vector<Object*>& out)
{
    for (ChildList* list : object.childLists)
        for (Object* child : list->Items())
            CollectSubtree(*child, out);
    out.push_back(&object);
}

bool IsWithin(const Object* candidate, const Object& ancestor)
{
    for (; candidate != nullptr; candidate = candidate->parent)
        if (candidate == &ancestor)
            return true;
    return false;
}

} // namespace

// ---- ListBase and Cursor ------------------------------------------------------------------------------------

ListBase::~ListBase()
{
    ForEachCursor([](Cursor* cursor) { cursor->m_list = nullptr; });
}

template <class Fn>
void ListBase::ForEachCursor(Fn&& fn) const
{
    if (m_firstCursor != nullptr)
        fn(m_firstCursor);
    for (Cursor* cursor : m_moreCursors)
        fn(cursor);
}

void ListBase::Follow(Cursor* cursor)
{
    if (m_firstCursor == nullptr)
        m_firstCursor = cursor;
    else
        m_moreCursors.push_back(cursor);
}

void ListBase::Unfollow(Cursor* cursor)
{
    if (m_firstCursor == cursor)
    {
        m_firstCursor = nullptr;
        if (!m_moreCursors.empty())
        {
            m_firstCursor = m_moreCursors.back();
            m_moreCursors.pop_back();
        }
    }
    else
        std::erase(m_moreCursors, cursor);
    // A list that no second walk follows any more keeps no room for cursors.
    if (m_moreCursors.empty())
        std::vector<Cursor*>().swap(m_moreCursors);
}

// A child put in at or before the cursor's place is not yielded by the walk under way.
void ListBase::NoteInserted(size_t index)
{
    const auto at = static_cast<ptrdiff_t>(index);
    ForEachCursor(
        [at](Cursor* cursor)
        {
            if (at <= cursor->m_next)
                ++cursor->m_next;
        });
}

// Removing the child the cursor would yield next leaves the cursor on that child's follower.
void ListBase::NoteRemoved(size_t index)
{
    const auto at = static_cast<ptrdiff_t>(index);
    ForEachCursor(
        [at](Cursor* cursor)
        {
            if (at < cursor->m_next || (cursor->m_backwards && at == cursor->m_next))
                --cursor->m_next;
        });
}

Cursor::~Cursor()
{
    Detach();
}

void Cursor::Detach()
{
    if (m_list != nullptr)
        m_list->Unfollow(this);
    m_list = nullptr;
    m_next = -1;
}

void Cursor::Init(ListBase& list, bool backwards)
{
    if (m_list != &list)
    {
        Detach();
        m_list = &list;
        list.Follow(this);
    }
    m_backwards = backwards;
    m_next = backwards ? static_cast<ptrdiff_t>(list.Size()) - 1 : 0;
}

ptrdiff_t Cursor::Advance()
{
    if (m_list == nullptr || m_next < 0 || m_next >= static_cast<ptrdiff_t>(m_list->Size()))
        return -1;
    const ptrdiff_t index = m_next;
    m_next += m_backwards ? -1 : 1;
    return index;
}

// ---- ChildList ----------------------------------------------------------------------------------------------

ChildList::ChildList(Object* owner) : m_owner(owner)
{
    owner->childLists.push_back(this);
}

ptrdiff_t ChildList::IndexOf(const Object* child) const
{
    const auto found = std::find(m_items.begin(), m_items.end(), child);
    return found == m_items.end() ? -1 : found - m_items.begin();
}

void ChildList::Append(Object& child)
{
    ++m_changes;
    m_items.push_back(&child);
    child.home = this;
    child.parent = m_owner;
    NoteInserted(m_items.size() - 1);
}

bool ChildList::InsertAfter(Object& child, const Object* after)
{
    size_t index = 0;
    if (after != nullptr)
    {
        const ptrdiff_t at = IndexOf(after);
        if (at < 0)
            return false;
        index = static_cast<size_t>(at) + 1;
    }
    ++m_changes;
    m_items.insert(m_items.begin() + static_cast<ptrdiff_t>(index), &child);
    child.home = this;
    child.parent = m_owner;
    NoteInserted(index);
    return true;
}

void ChildList::Remove(Object& child)
{
    const ptrdiff_t at = IndexOf(&child);
    if (at < 0)
        return;
    ++m_changes;
    m_items.erase(m_items.begin() + at);
    child.home = nullptr;
    child.parent = nullptr;
    NoteRemoved(static_cast<size_t>(at));
}

void ChildList::RemoveAll(const std::vector<Object*>& children)
{
    std::unordered_set<const Object*> doomed;
    for (Object* child : children)
        if (child->home == this)
            doomed.insert(child);
    if (doomed.empty())
        return;
    ++m_changes;
    // From the end, so that each index noted is the child's index while the ones before it are still there.
    for (size_t i = m_items.size(); i-- > 0;)
        if (doomed.contains(m_items[i]))
        {
            m_items[i]->home = nullptr;
            m_items[i]->parent = nullptr;
            NoteRemoved(i);
        }
    std::erase_if(m_items, [&](const Object* child) { return doomed.contains(child); });
}

void ChildList::Arrange(std::vector<Object*> order)
{
    ++m_changes;
    m_items = std::move(order);
}

// ---- IdList -------------------------------------------------------------------------------------------------

IdList::~IdList()
{
    for (const _ZS_OBJID& id : m_items)
        Unindex(id, this);
}

// The index of listings answers without walking the list.
bool IdList::Contains(const _ZS_OBJID& id) const
{
    return ListingOf(id, this) != ListedIn().end();
}

std::vector<_ZS_OBJID>::iterator IdList::PositionOf(const _ZS_OBJID& id)
{
    const auto found = std::find(m_items.rbegin(), m_items.rend(), id);
    return found == m_items.rend() ? m_items.end() : std::prev(found.base());
}

void IdList::Append(const _ZS_OBJID& id)
{
    InsertAfter(id, m_items.empty() ? L_NULL_ID : m_items.back());
}

void IdList::InsertAfter(const _ZS_OBJID& id, const _ZS_OBJID& after)
{
    if (IsNullId(id) || Contains(id))
        return;
    // After the last, or after an id not listed, is the end.
    size_t index = IsNullId(after) ? 0 : m_items.size();
    if (!IsNullId(after) && !m_items.empty() && after != m_items.back() && Contains(after))
        index = static_cast<size_t>(PositionOf(after) - m_items.begin()) + 1;
    m_items.insert(m_items.begin() + static_cast<ptrdiff_t>(index), id);
    ListedIn().emplace(KeyOf(id), this);
    NoteInserted(index);
}

// An id not listed is answered by the index; a listed one is looked for from the end, so that emptying a list
// from its end never walks it.
bool IdList::Remove(const _ZS_OBJID& id)
{
    if (!Contains(id))
        return false;
    const auto found = PositionOf(id);
    const auto index = static_cast<size_t>(found - m_items.begin());
    m_items.erase(found);
    Unindex(id, this);
    NoteRemoved(index);
    return true;
}

void IdList::Clear()
{
    while (!m_items.empty())
        Remove(m_items.back());
}

// ---- Object and Page ----------------------------------------------------------------------------------------

Object::~Object() = default;

Cursor& Object::CursorOf(int iterator)
{
    for (WalkCursor* walk = m_cursors.get(); walk != nullptr; walk = walk->next.get())
        if (walk->iterator == iterator)
            return walk->cursor;
    auto added = std::make_unique<WalkCursor>();
    added->iterator = iterator;
    added->next = std::move(m_cursors);
    m_cursors = std::move(added);
    return m_cursors->cursor;
}

void Object::EndWalk(int iterator)
{
    for (std::unique_ptr<WalkCursor>* link = &m_cursors; *link != nullptr; link = &(*link)->next)
        if ((*link)->iterator == iterator)
        {
            *link = std::move((*link)->next);
            return;
        }
}

OutBuffers& Object::Out()
{
    if (!m_out)
        m_out = std::make_unique<OutBuffers>();
    return *m_out;
}

namespace
{
// How far past the slots in use an id may lie and still get a slot of its own: a little headroom for ids
// read from a file out of order, and no more than the slots there are already.
constexpr size_t kSlotHeadroom = 1024;
} // namespace

Object* ObjectTable::Find(uint32_t localId) const
{
    if (localId < m_slots.size() && m_slots[localId] != nullptr)
        return m_slots[localId].get();
    if (m_far.empty())
        return nullptr;
    const auto found = m_far.find(localId);
    return found == m_far.end() ? nullptr : found->second.get();
}

void ObjectTable::Put(uint32_t localId, std::unique_ptr<Object> object)
{
    if (const auto far = m_far.find(localId); far != m_far.end())
    {
        far->second = std::move(object);
        return;
    }
    if (localId >= m_slots.size() && localId - m_slots.size() < m_slots.size() + kSlotHeadroom)
        m_slots.resize(size_t{localId} + 1);
    if (localId < m_slots.size())
    {
        m_count += m_slots[localId] == nullptr ? 1 : 0;
        m_slots[localId] = std::move(object);
        if (m_view != nullptr)
            *m_view = {m_slots.data(), m_slots.size()};
        return;
    }
    m_far.emplace(localId, std::move(object));
    ++m_count;
}

void ObjectTable::Publish(SlotView* view)
{
    m_view = view;
    if (m_view != nullptr)
        *m_view = {m_slots.data(), m_slots.size()};
}

void ObjectTable::Erase(uint32_t localId)
{
    if (localId < m_slots.size() && m_slots[localId] != nullptr)
    {
        m_slots[localId].reset();
        --m_count;
    }
    else if (m_far.erase(localId) != 0)
        --m_count;
}

std::vector<Object*> ObjectTable::All() const
{
    std::vector<Object*> all;
    all.reserve(m_count);
    for (const auto& slot : m_slots)
        if (slot != nullptr)
            all.push_back(slot.get());
    for (const auto& [localId, object] : m_far)
        all.push_back(object.get());
    return all;
}

uint32_t ObjectTable::Next(uint32_t after) const
{
    // An id kept in the map may lie below ids that got slots later.
    const auto far = m_far.upper_bound(after);
    const size_t farId = far == m_far.end() ? SIZE_MAX : far->first;
    for (size_t localId = size_t{after} + 1; localId < std::min(m_slots.size(), farId); ++localId)
        if (m_slots[localId] != nullptr)
            return static_cast<uint32_t>(localId);
    return far == m_far.end() ? 0 : far->first;
}

StoreMutex& StoreLock()
{
    static StoreMutex lock;
    return lock;
}

bool TakeInjectedFailure()
{
    if (!t_call.fails)
        return false;
    t_call.failed = true;
    return true;
}

void EnterCountedCall()
{
    if (t_call.depth++ != 0)
        return;
    const uint64_t number = ++Counter().calls;
    t_call.fails = number == Counter().failAt.load();
    t_call.failed = false;
}

void CountSearchSteps(uint64_t steps)
{
    Counter().searchSteps += steps;
}

void LeaveCountedCall()
{
    if (t_call.depth == 0 || --t_call.depth != 0)
        return;
    if (t_call.failed)
        Counter().failed = true;
    t_call.fails = false;
    t_call.failed = false;
}

Page* NewPage(std::string fileName)
{
    if (InjectedFailure())
        return nullptr;
    PageTable& table = Pages();
    uint16_t number = 0;
    if (!table.reusable.empty())
    {
        number = *table.reusable.begin();
        table.reusable.erase(table.reusable.begin());
    }
    else if (table.nextFresh <= kHighestPageNumber)
        number = static_cast<uint16_t>(table.nextFresh++);
    else
    {
        LogStoreError("Pages",
                      "the store's page limit is reached: it has given all " + std::to_string(kHighestPageNumber) +
                          " page numbers",
                      ZE_NO_PAGE_NUMBER, L_NULL_ID);
        return nullptr;
    }
    auto page = std::make_unique<Page>();
    page->number = number;
    page->temporary = !fileName.empty() && fileName.front() == '*';
    page->fileName = std::move(fileName);
    if (!page->fileName.empty())
        table.looseByName[page->fileName].insert(number);
    page->objects.Publish(&table.slots[number]);
    table.pages[number] = std::move(page);
    return table.pages[number].get();
}

void DestroyPage(uint16_t number)
{
    PageTable& table = Pages();
    std::unique_ptr<Page> page = std::move(table.pages[number]);
    if (!page)
        return;
    // A page being destroyed is not found any more, its objects no more than itself.
    page->objects.Publish(nullptr);
    table.slots[number] = {};
    if (const auto named = table.looseByName.find(page->fileName); named != table.looseByName.end())
    {
        named->second.erase(number);
        if (named->second.empty())
            table.looseByName.erase(named);
    }
    if (page->root != nullptr)
        DeleteSubtree(*page->root);
    // Objects outside the root's tree leave their listings too, or a reused page number would revive them.
    for (uint32_t localId = page->objects.Next(0); localId != 0; localId = page->objects.Next(localId))
        DeleteSubtree(*page->objects.Find(localId));
    if (page->temporary)
        table.reusable.insert(number);
}

Page* FindPage(uint16_t number)
{
    return Pages().pages[number].get();
}

std::vector<Page*> AllPages()
{
    std::vector<Page*> pages;
    for (const auto& page : Pages().pages)
        if (page)
            pages.push_back(page.get());
    return pages;
}

Page* FirstLoosePage(const std::string& fileName, const std::function<bool(Page&)>& isLoose)
{
    PageTable& table = Pages();
    const auto named = table.looseByName.find(fileName);
    if (named == table.looseByName.end())
        return nullptr;
    std::set<uint16_t>& numbers = named->second;
    Page* found = nullptr;
    uint64_t steps = 0;
    for (auto number = numbers.begin(); number != numbers.end() && found == nullptr;)
    {
        ++steps;
        Page* page = FindPage(*number);
        if (!IsNullId(page->storage))
            number = numbers.erase(number);
        else if (isLoose(*page))
            found = page;
        else
            ++number;
    }
    CountSteps(steps);
    if (numbers.empty())
        table.looseByName.erase(named);
    return found;
}

Object* Find(const _ZS_OBJID& id)
{
    if (id.section != 0 || id.page == 0 || id.localId == 0)
        return nullptr;
    const PageTable& table = Pages();
    // Nearly every object is in its page's slots; the page itself is read only for one that is not.
    if (const SlotView& view = table.slots[id.page]; id.localId < view.size)
        if (Object* object = view.slots[id.localId].get(); object != nullptr)
            return object;
    const Page* page = table.pages[id.page].get();
    return page == nullptr ? nullptr : page->Find(id.localId);
}

// ---- Kinds --------------------------------------------------------------------------------------------------

void RegisterKind(L_OBJTYPE kind, KindFactory factory)
{
    Factories()[kind] = std::move(factory);
}

std::unique_ptr<Object> MakeKind(L_OBJTYPE kind)
{
    const auto found = Factories().find(kind);
    return found == Factories().end() ? nullptr : found->second();
}

// ---- Creating, placing and deleting -------------------------------------------------------------------------

namespace
{

Object* Register(Page& page, std::unique_ptr<Object> object, uint32_t localId)
{
    localId = GiveLocalId(page, localId);
    if (localId == 0)
    {
        LogStoreError("Ids",
                      (page.fileName.empty() ? std::string("a page") : page.fileName) +
                          ": every local id of the page is given; it takes no further object",
                      ZE_STORE_ERROR, page.root != nullptr ? page.root->id : L_NULL_ID);
        return nullptr;
    }
    object->id = _ZS_OBJID{0, page.number, localId};
    object->page = &page;
    Object& placed = *object;
    page.objects.Put(localId, std::move(object));
    if (page.root == nullptr && localId == 1)
        page.root = &placed;
    return &placed;
}
} // namespace

uint32_t GiveLocalId(Page& page, uint32_t localId)
{
    constexpr uint64_t LAST_LOCAL_ID = UINT32_MAX;
    if (localId == 0)
    {
        if (page.nextLocalId > LAST_LOCAL_ID)
            return 0;
        localId = static_cast<uint32_t>(page.nextLocalId);
    }
    page.nextLocalId = std::max(page.nextLocalId, uint64_t{localId} + 1);
    return localId;
}

Object* Adopt(Page& page, std::unique_ptr<Object> object, ChildList* list, uint32_t localId)
{
    Object* placed = Register(page, std::move(object), localId);
    if (placed != nullptr && list != nullptr)
        list->Append(*placed);
    return placed;
}

Object* AdoptAfter(ChildList& list, std::unique_ptr<Object> object, const Object* after)
{
    Object* placed = Register(*list.Owner()->page, std::move(object), 0);
    if (placed != nullptr && !list.InsertAfter(*placed, after))
        list.Append(*placed);
    return placed;
}

void DeleteSubtree(Object& object)
{
    std::vector<Object*> doomed;
    CollectSubtree(object, doomed);
    if (object.home != nullptr)
        object.home->Remove(object);
    for (Object* gone : doomed)
    {
        const auto [first, end] = ListedIn().equal_range(KeyOf(gone->id));
        std::vector<IdList*> lists;
        for (auto listing = first; listing != end; ++listing)
            lists.push_back(listing->second);
        for (IdList* list : lists)
            list->Remove(gone->id);
    }
    // Children go before their parents, so that no list outlives the pointers it holds.
    for (Object* gone : doomed)
    {
        Page& page = *gone->page;
        if (page.root == gone)
            page.root = nullptr;
        page.objects.Erase(gone->id.localId);
    }
}

_ZE_ERROR MoveTo(Object& object, ChildList& list, const Object* after)
{
    if (list.Owner()->page != object.page || IsWithin(list.Owner(), object))
        return ZE_BAD_PLACE;
    if (after == &object)
        return ZE_OK;
    if (object.home != nullptr)
        object.home->Remove(object);
    if (!list.InsertAfter(object, after))
        list.Append(object);
    return ZE_OK;
}

void SetPending(Object* object)
{
    t_pending = object == nullptr ? L_NULL_ID : object->id;
}

Object* Pending()
{
    return Find(t_pending);
}

// ---- Iterators ----------------------------------------------------------------------------------------------

_ZE_ERROR InitWalk(Object& owner, int iterator, ChildList& list, L_BOOL backwards)
{
    owner.CursorOf(iterator).Init(list, backwards != L_FALSE);
    return ZE_OK;
}

_ZE_ERROR InitWalk(Object& owner, int iterator, IdList& list, L_BOOL backwards)
{
    owner.CursorOf(iterator).Init(list, backwards != L_FALSE);
    return ZE_OK;
}

_ZE_ERROR NextChild(Object& owner, int iterator, _ZS_OBJID* child, int32_t* type,
                    const std::function<bool(const Object&)>& accept)
{
    Cursor& cursor = owner.CursorOf(iterator);
    const auto* list = dynamic_cast<const ChildList*>(cursor.List());
    Object* found = nullptr;
    if (list != nullptr)
        for (ptrdiff_t at = cursor.Advance(); at >= 0; at = cursor.Advance())
        {
            Object* candidate = list->At(static_cast<size_t>(at));
            if (!accept || accept(*candidate))
            {
                found = candidate;
                break;
            }
        }
    if (child != nullptr)
        *child = found != nullptr ? found->id : L_NULL_ID;
    if (type != nullptr)
        *type = found != nullptr ? found->kind : L_OT_NONE;
    if (found == nullptr)
        owner.EndWalk(iterator);
    return ZE_OK;
}

namespace
{
// A walk of listed ids yields one id per call and looks each id up in its page's slots, which for the lists of a
// document are another page's at every step: the slots of the ids beside the one yielded are fetched into the
// cache while the caller works, so that a walk of a long list does not wait for memory at every step. Either
// neighbour, since a walk may run backwards.
void FetchSlot(const _ZS_OBJID& id)
{
    if (const SlotView& view = Pages().slots[id.page]; id.localId < view.size)
        __builtin_prefetch(view.slots + id.localId);
}

void FetchSlotsBeside(const IdList& list, ptrdiff_t at)
{
    if (at + 1 < static_cast<ptrdiff_t>(list.Size()))
        FetchSlot(list.At(static_cast<size_t>(at + 1)));
    if (at > 0)
        FetchSlot(list.At(static_cast<size_t>(at - 1)));
}
} // namespace

_ZE_ERROR NextListed(Object& owner, int iterator, _ZS_OBJID* id, int32_t* type)
{
    Cursor& cursor = owner.CursorOf(iterator);
    const auto* list = dynamic_cast<const IdList*>(cursor.List());
    const Object* found = nullptr;
    _ZS_OBJID listed = L_NULL_ID;
    if (list != nullptr)
        for (ptrdiff_t at = cursor.Advance(); at >= 0; at = cursor.Advance())
        {
            listed = list->At(static_cast<size_t>(at));
            if ((found = Find(listed)) != nullptr)
            {
                FetchSlotsBeside(*list, at);
                break;
            }
        }
    // The id comes from the list, which names the object found: a listed object on another page is not read
    // unless its kind is asked for, since a document's lists name one object on each of its pages.
    if (id != nullptr)
        *id = found != nullptr ? listed : L_NULL_ID;
    if (type != nullptr)
        *type = found != nullptr ? found->kind : L_OT_NONE;
    if (found == nullptr)
        owner.EndWalk(iterator);
    return ZE_OK;
}

int32_t CountChildren(const ChildList& list, const std::function<bool(const Object&)>& accept)
{
    return static_cast<int32_t>(std::count_if(list.Items().begin(), list.Items().end(),
                                              [&](const Object* o) { return !accept || accept(*o); }));
}

// ---- Values -------------------------------------------------------------------------------------------------

_ZE_ERROR CopyIn(const _ZS_SHAPE* in, Shape& out)
{
    if (in == nullptr || in->numberOfRects < 0 || (in->numberOfRects > 0 && in->rects == nullptr))
        return ZE_BAD_ARGUMENT;
    out.boundingBox = in->boundingBox;
    out.rects.assign(in->rects, in->rects + in->numberOfRects);
    return ZE_OK;
}

_ZE_ERROR CopyIn(const _ZS_PARAFORMAT* in, ParaFormat& out)
{
    if (in == nullptr || in->numberOfTab < 0 || ((in->set & L_PF_TABS) && in->numberOfTab > 0 && in->tabs == nullptr))
        return ZE_BAD_ARGUMENT;
    out.record = *in;
    out.record.tabs = nullptr;
    if (in->tabs != nullptr)
        out.tabs.assign(in->tabs, in->tabs + in->numberOfTab);
    else
        out.tabs.clear();
    out.record.numberOfTab = static_cast<int32_t>(out.tabs.size());
    return ZE_OK;
}

_ZE_ERROR CopyIn(const _ZS_FONTATTR* in, FontAttr& out)
{
    if (in == nullptr)
        return ZE_BAD_ARGUMENT;
    out.name = FromWide(in->name);
    out.family = in->family;
    out.pitch = in->pitch;
    return ZE_OK;
}

void CopyOut(Object& owner, const Shape& in, _ZS_SHAPE* out)
{
    std::vector<_ZS_RECT>& buffer = owner.Out().rects;
    buffer = in.rects;
    out->boundingBox = in.boundingBox;
    out->numberOfRects = static_cast<int32_t>(buffer.size());
    out->rects = buffer.empty() ? nullptr : buffer.data();
}

// Groups whose bit is not set read as the empty format's values, whatever was stored under them.
void CopyOut(Object& owner, const ParaFormat& in, _ZS_PARAFORMAT* out)
{
    const _ZS_PARAFORMAT empty{};
    _ZS_PARAFORMAT record = in.record;
    const uint32_t set = record.set;
    const auto keep = [&](uint32_t bit, auto... fields)
    {
        if (!(set & bit))
            ((record.*fields = empty.*fields), ...);
    };
    keep(L_PF_ALIGNMENT, &_ZS_PARAFORMAT::alignment);
    keep(L_PF_FIRSTLINEINDENT, &_ZS_PARAFORMAT::firstLineIndent);
    keep(L_PF_LEFTINDENT, &_ZS_PARAFORMAT::leftIndent);
    keep(L_PF_RIGHTINDENT, &_ZS_PARAFORMAT::rightIndent);
    keep(L_PF_SPACEBEFORE, &_ZS_PARAFORMAT::spaceBefore);
    keep(L_PF_SPACEAFTER, &_ZS_PARAFORMAT::spaceAfter);
    keep(L_PF_LINESPACING, &_ZS_PARAFORMAT::lineSpacingType, &_ZS_PARAFORMAT::lineSpacing);
    keep(L_PF_BULLET, &_ZS_PARAFORMAT::bulletChar, &_ZS_PARAFORMAT::bulletNumber, &_ZS_PARAFORMAT::bulletType,
         &_ZS_PARAFORMAT::bulletFormat, &_ZS_PARAFORMAT::bulletSpace, &_ZS_PARAFORMAT::bulletLevel,
         &_ZS_PARAFORMAT::bulletRestart);
    keep(L_PF_PAGINATION, &_ZS_PARAFORMAT::pagination, &_ZS_PARAFORMAT::keepWithNext, &_ZS_PARAFORMAT::keepTogether);
    keep(L_PF_DROPCAP, &_ZS_PARAFORMAT::dropCapType, &_ZS_PARAFORMAT::sizeInLine, &_ZS_PARAFORMAT::dropCapDistance,
         &_ZS_PARAFORMAT::charNumber, &_ZS_PARAFORMAT::dropCapExtra);
    // A format without stops hands out no buffer, so reading one leaves the object as small as it was.
    if (!(set & L_PF_TABS) || in.tabs.empty())
    {
        record.numberOfTab = 0;
        record.tabs = nullptr;
        *out = record;
        return;
    }
    std::vector<_ZS_TABSTOP>& buffer = owner.Out().tabs;
    buffer = in.tabs;
    record.numberOfTab = static_cast<int32_t>(buffer.size());
    record.tabs = buffer.data();
    *out = record;
}

void CopyOut(Object& owner, const FontAttr& in, _ZS_FONTATTR* out)
{
    out->name = CopyOut(owner, in.name);
    out->family = in.family;
    out->pitch = in.pitch;
}

const char16_t* CopyOut(Object& owner, const std::u16string& text)
{
    owner.Out().text = text;
    return owner.Out().text.c_str();
}

std::u16string FromWide(const char16_t* text)
{
    return text == nullptr ? std::u16string{} : std::u16string{text};
}

// ---- Test support -------------------------------------------------------------------------------------------

std::vector<_ZS_OBJID> OpenObjects()
{
    std::scoped_lock lock(StoreLock().Uncounted());
    std::vector<_ZS_OBJID> open;
    for (const Page* page : AllPages())
    {
        for (const Object* object : page->objects.All())
            if (object->openCount > 0)
                open.push_back(object->id);
        AppendOpenRecords(*page, open);
    }
    std::sort(open.begin(), open.end(), [](const _ZS_OBJID& a, const _ZS_OBJID& b) { return KeyOf(a) < KeyOf(b); });
    return open;
}

} // namespace Zelto

void ZeltoFailCall(uint64_t failAt)
{
    using namespace Zelto;
    std::scoped_lock lock(StoreLock().Uncounted());
    Counter().calls = 0;
    Counter().searchSteps = 0;
    Counter().failAt = failAt;
    Counter().failed = false;
    g_countingCalls = true;
}

uint64_t ZeltoStopCounting()
{
    using namespace Zelto;
    std::scoped_lock lock(StoreLock().Uncounted());
    g_countingCalls = false;
    Counter().failAt = 0;
    return Counter().calls;
}

bool ZeltoChosenCallFailed()
{
    return Zelto::Counter().failed;
}

uint64_t ZeltoSearchSteps()
{
    return Zelto::Counter().searchSteps;
}

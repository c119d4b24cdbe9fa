// The store's object model: every object kind is a struct over `Object`, owned by its page's table. (A page's
// words alone are records of their physical page instead, see PhysicalKinds.h.)
//
// How a family adds a kind:
//   1. Derive a struct from `Object` with `static constexpr L_OBJTYPE Kind = L_OT_...;`, its fields and its child
//      lists, and pass the kind to the base:
//          struct LArea : Object
//          {
//              static constexpr L_OBJTYPE Kind = L_OT_LAREA;
//              LArea() : Object(Kind) {}
//              int32_t areaType = 0;
//              ChildList paralikes{this};   // owned children, in store order
//              IdList groups;               // listed (not owned) ids
//          };
//   2. Register a factory once, so that page files and other families can make it without seeing the struct:
//          static const KindRegistration<LArea> registerArea;
//   3. Write each L_ function as a line over the templates below, in the global namespace:
//          _ZE_ERROR L_LAGetAreaType(_ZS_OBJID id, int32_t* type)
//          { return Read<LArea>(id, [&](LArea& a) { *type = a.areaType; }); }
//          _ZS_OBJID L_LAAddLPara(_ZS_OBJID area) { return Add<LPara, LArea>(area, &LArea::paralikes); }
//      A lambda may return void (success) or a _ZE_ERROR. Out pointers are checked with `Need(ptr)`.
//
// Threads: every template takes the one store lock (recursive, so calls nest). Code inside a lambda runs under it
// and may call other L_ functions.
#pragma once

#include "Zelto/ZeltoTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Zelto
{

struct Object;
struct Page;
class Cursor;

// ---- Ordered lists with cursors that survive changes --------------------------------------------------------

// The part of an ordered list that keeps its cursors in step with insertions and removals.
class ListBase
{
public:
    ListBase() = default;
    ListBase(const ListBase&) = delete;
    ListBase& operator=(const ListBase&) = delete;
    virtual ~ListBase();

    virtual size_t Size() const = 0;

protected:
    void NoteInserted(size_t index);
    void NoteRemoved(size_t index);

private:
    friend class Cursor;
    void Follow(Cursor* cursor);
    void Unfollow(Cursor* cursor);
    template <class Fn>
    void ForEachCursor(Fn&& fn) const;

    // Nearly every list has at most one walk under way: it is held here, and further walks beside it.
    Cursor* m_firstCursor = nullptr;
    std::vector<Cursor*> m_moreCursors;
};

// A walk over one list. When the child it would yield next is removed, it yields that child's follower.
class Cursor
{
public:
    Cursor() = default;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor();

    void Init(ListBase& list, bool backwards);
    void Detach();
    // The index to yield, advancing past it; -1 at the end or when never started.
    ptrdiff_t Advance();
    ListBase* List() const { return m_list; }

private:
    friend class ListBase;
    ListBase* m_list = nullptr;
    ptrdiff_t m_next = -1;
    bool m_backwards = false;
};

// The owned children of one object in store order. Registers itself with its owner, so that deletion and page
// files see every list: declare it as `ChildList name{this};`.
class ChildList : public ListBase
{
public:
    explicit ChildList(Object* owner);

    size_t Size() const override { return m_items.size(); }
    Object* At(size_t index) const { return m_items[index]; }
    const std::vector<Object*>& Items() const { return m_items; }
    Object* Owner() const { return m_owner; }
    ptrdiff_t IndexOf(const Object* child) const;

    void Append(Object& child);
    // Inserts after `after`; null means first. Returns false (and changes nothing) when `after` is not here.
    bool InsertAfter(Object& child, const Object* after);
    void Remove(Object& child);
    // Takes every child of `children` out of the list in one pass; the others keep their order.
    void RemoveAll(const std::vector<Object*>& children);
    // Puts the list's own children in the order given, which holds each of them once. A walk under way goes on
    // from the same index.
    void Arrange(std::vector<Object*> order);
    // A count that grows with each change of the list's members or order, so that what is worked out from the
    // list can tell whether it still holds.
    uint64_t Changes() const { return m_changes; }

private:
    Object* m_owner;
    std::vector<Object*> m_items;
    uint64_t m_changes = 0;
};

// Listed ids (group members, document font members): each id at most once, in listing order. Deleted objects
// leave every IdList that names them.
class IdList : public ListBase
{
public:
    IdList() = default;
    ~IdList() override;

    size_t Size() const override { return m_items.size(); }
    const _ZS_OBJID& At(size_t index) const { return m_items[index]; }
    const std::vector<_ZS_OBJID>& Items() const { return m_items; }
    bool Contains(const _ZS_OBJID& id) const;

    // Adding an id already listed does nothing.
    void Append(const _ZS_OBJID& id);
    // After null means first; an `after` not listed appends.
    void InsertAfter(const _ZS_OBJID& id, const _ZS_OBJID& after);
    bool Remove(const _ZS_OBJID& id);
    void Clear();

private:
    // The position of a listed id, searched from the end: the latest listed go first.
    std::vector<_ZS_OBJID>::iterator PositionOf(const _ZS_OBJID& id);

    std::vector<_ZS_OBJID> m_items;
};

// ---- Objects ------------------------------------------------------------------------------------------------

// Copies of what an object hands out, kept until the next call that hands out the same sort of buffer.
struct OutBuffers
{
    std::vector<_ZS_RECT> rects;
    std::vector<_ZS_TABSTOP> tabs;
    std::vector<_ZS_LETTER> letters;
    std::u16string text;
};

struct Object
{
    explicit Object(L_OBJTYPE kind) : kind(kind) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const L_OBJTYPE kind;
    _ZS_OBJID id{};
    Page* page = nullptr;
    Object* parent = nullptr;  // the containing object; null for a page's root
    ChildList* home = nullptr; // the list under the parent that holds this object
    int32_t openCount = 0;
    std::vector<ChildList*> childLists; // filled by ChildList's constructor

    // The cursor of one iterator kind of this object (any small number a family chooses, one per Init call).
    Cursor& CursorOf(int iterator);
    // Forgets the cursor of a walk that has ended. An ended walk yields nothing until its next Init, whatever
    // the list does meanwhile, just as a cursor never started: so only the walks under way hold memory.
    void EndWalk(int iterator);
    OutBuffers& Out();
    // Lets go of what the object handed out; a caller's copy of it lasts only until its next call on the object.
    void ReleaseOut() { m_out.reset(); }

private:
    // One cursor of an iterator kind; each is made when a walk of that kind starts and gone when it ends, so a
    // small object stays in the cache.
    struct WalkCursor
    {
        int iterator = 0;
        Cursor cursor;
        std::unique_ptr<WalkCursor> next;
    };
    std::unique_ptr<WalkCursor> m_cursors;
    std::unique_ptr<OutBuffers> m_out;
};

// ---- Pages --------------------------------------------------------------------------------------------------

// Where a page's slots are, kept beside its page number, so that finding an object by id goes straight from the
// number to the slot.
struct SlotView
{
    const std::unique_ptr<Object>* slots = nullptr;
    size_t size = 0;
};

// The objects of one id space by local id. Ids are handed out in sequence, so most live in a slot vector that
// finds them in one step; an id far past the others (a page file may name any) is kept in a map instead, so
// that no file can make the vector huge.
class ObjectTable
{
public:
    ObjectTable() = default;
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    Object* Find(uint32_t localId) const;
    // From now on `view` names the slots, whenever they move; null stops that.
    void Publish(SlotView* view);
    // Owns the object under the id, destroying one held there before.
    void Put(uint32_t localId, std::unique_ptr<Object> object);
    void Erase(uint32_t localId);
    // The living objects by ascending local id.
    std::vector<Object*> All() const;
    // The smallest local id in use past `after`, or 0 when there is none.
    uint32_t Next(uint32_t after) const;

private:
    std::vector<std::unique_ptr<Object>> m_slots; // by local id; slot 0 is never used
    std::map<uint32_t, std::unique_ptr<Object>> m_far;
    size_t m_count = 0;
    SlotView* m_view = nullptr;
};

// An id space: the objects of one page (or of a storage's document) by local id. Local id 1 is the root.
struct Page
{
    uint16_t number = 0;
    std::string fileName;     // the page file; empty for a storage's own objects
    bool temporary = false;   // a name that starts with '*': in memory only, gone on close
    _ZS_OBJID storage{};      // the storage the page belongs to, null for a page file not yet adopted
    uint64_t nextLocalId = 1; // past the last local id when every id has been given
    ObjectTable objects;
    Object* root = nullptr;
    // The resolution the page file gave each image file and page of it: an image the page stores anew for the same
    // file keeps it, over what the file states.
    std::map<std::pair<std::string, int32_t>, int32_t> imageResolutions;

    Object* Find(uint32_t localId) const { return objects.Find(localId); }
};

// Set while a test counts store calls; off, the count costs each lock and unlock this one load.
inline std::atomic<bool> g_countingCalls{false};
// The count of the outermost lock a thread takes, and its end.
void EnterCountedCall();
void LeaveCountedCall();
// Adds to the steps that searches by grid position or by page name take, while a test counts store calls.
void CountSearchSteps(uint64_t steps);
inline void CountSteps(uint64_t steps)
{
    if (g_countingCalls.load(std::memory_order_relaxed)) [[unlikely]]
        CountSearchSteps(steps);
}

// The one store lock; recursive, since L_ functions call each other. Taking it from outside the store is one
// store call: while a test fails a chosen call (ZeltoTesting.h), the outermost lock of each thread counts it.
class StoreMutex
{
public:
    void lock()
    {
        m_lock.lock();
        if (g_countingCalls.load(std::memory_order_relaxed)) [[unlikely]]
            EnterCountedCall();
    }
    void unlock()
    {
        if (g_countingCalls.load(std::memory_order_relaxed)) [[unlikely]]
            LeaveCountedCall();
        m_lock.unlock();
    }
    // The lock itself, for what is not a store call (the test counts of open objects, the type of an id).
    std::recursive_mutex& Uncounted() { return m_lock; }

private:
    std::recursive_mutex m_lock;
};
StoreMutex& StoreLock();

// Whether this thread's store call is the one a test fails. Such a call fails at every id it resolves and every
// page it makes, and so returns what the call returns when its object is not there.
bool TakeInjectedFailure();
inline bool InjectedFailure()
{
    return g_countingCalls.load(std::memory_order_relaxed) && TakeInjectedFailure();
}

// Makes a page with a fresh page number (reused from closed temporary pages); null when none is left.
Page* NewPage(std::string fileName);
// Destroys a page and all its objects; its number is freed for reuse when the page was temporary.
void DestroyPage(uint16_t number);
Page* FindPage(uint16_t number);
// Every living page, by page number.
std::vector<Page*> AllPages();
// The living pages of a file name, by page number.
// The page of the smallest number of that file name that belongs to no storage and that `isLoose` takes.
Page* FirstLoosePage(const std::string& fileName, const std::function<bool(Page&)>& isLoose);

// The living object an id names, or null.
Object* Find(const _ZS_OBJID& id);

// A page's words are records, not objects (PhysicalKinds.h); these answer for them where the store speaks of
// every id. The kind of the record an id names, L_OT_NONE for none; whether a page holds an object or a record
// under a local id; the ids of a page's open records.
L_OBJTYPE RecordKind(const _ZS_OBJID& id);
bool HoldsLocalId(const Page& page, uint32_t localId);
void AppendOpenRecords(const Page& page, std::vector<_ZS_OBJID>& open);

// Gives a local id of the page: `localId` when not 0, else the next one; 0 when the page has given its last.
// Giving an id moves the next one past it, so that no id is given twice.
uint32_t GiveLocalId(Page& page, uint32_t localId);

// ---- Kinds by code ------------------------------------------------------------------------------------------

using KindFactory = std::function<std::unique_ptr<Object>()>;
void RegisterKind(L_OBJTYPE kind, KindFactory factory);
std::unique_ptr<Object> MakeKind(L_OBJTYPE kind); // null for an unregistered kind

template <class Kind>
struct KindRegistration
{
    KindRegistration()
    {
        RegisterKind(Kind::Kind, [] { return std::make_unique<Kind>(); });
    }
};

// ---- Creating, placing and deleting -------------------------------------------------------------------------

// Puts a new object into `page` with the next local id (or `localId` when not 0, for page files) and places it
// at the end of `list` (or nowhere, when list is null: the page's root). Returns the object, or null (and the
// object is gone) when the page has given its last local id: an id is never given twice.
Object* Adopt(Page& page, std::unique_ptr<Object> object, ChildList* list, uint32_t localId = 0);
// Places a new object after `after` in `list` (null: first); an `after` not in the list appends. Null as Adopt.
Object* AdoptAfter(ChildList& list, std::unique_ptr<Object> object, const Object* after);

// Removes an object and its owned subtree, takes their ids out of every IdList and closes their cursors.
void DeleteSubtree(Object& object);

// Moves `object` with its subtree after `after` in `list` (null: first). Same list and `after` equal to the
// object leave it in place. Refused (ZE_BAD_PLACE) across pages or into its own subtree.
_ZE_ERROR MoveTo(Object& object, ChildList& list, const Object* after);

// The object Save marked on this thread for InsertThis, or null.
void SetPending(Object* object);
Object* Pending();

// ---- Checking ids and arguments ----------------------------------------------------------------------------

// The code for an id that does not name a living object of the wanted kind.
template <class Kind>
_ZE_ERROR Resolve(const _ZS_OBJID& id, Kind*& out)
{
    out = nullptr;
    if (InjectedFailure()) [[unlikely]]
        return ZE_STORE_ERROR;
    if (IsNullId(id))
        return ZE_NULL_ID;
    Object* object = Find(id);
    if (object == nullptr)
        return RecordKind(id) != L_OT_NONE ? ZE_WRONG_KIND : ZE_DEAD_ID;
    // The exact kind, as nearly every call names it, needs no walk of the class hierarchy.
    out = typeid(*object) == typeid(Kind) ? static_cast<Kind*>(object) : dynamic_cast<Kind*>(object);
    return out != nullptr ? ZE_OK : ZE_WRONG_KIND;
}

template <class... Pointers>
bool Need(const Pointers*... pointers)
{
    return ((pointers != nullptr) && ...);
}

namespace Detail
{
template <class Fn, class Kind>
_ZE_ERROR Call(Fn& fn, Kind& object)
{
    if constexpr (std::is_void_v<std::invoke_result_t<Fn&, Kind&>>)
    {
        fn(object);
        return ZE_OK;
    }
    else
        return static_cast<_ZE_ERROR>(fn(object));
}
} // namespace Detail

// Runs fn on the object under the store lock. Read and Write differ only in intent; a failure changes nothing.
template <class Kind, class Fn>
_ZE_ERROR Read(const _ZS_OBJID& id, Fn&& fn)
{
    std::scoped_lock lock(StoreLock());
    Kind* object = nullptr;
    if (const _ZE_ERROR error = Resolve(id, object); error != ZE_OK)
        return error;
    return Detail::Call(fn, *object);
}

template <class Kind, class Fn>
_ZE_ERROR Write(const _ZS_OBJID& id, Fn&& fn)
{
    return Read<Kind>(id, std::forward<Fn>(fn));
}

// Add: a new Kind at the end of the parent's list, left open. `init` may set its fields first.
template <class Kind, class Parent>
_ZS_OBJID Add(const _ZS_OBJID& parentId, ChildList Parent::*list, const std::function<void(Kind&)>& init = {})
{
    std::scoped_lock lock(StoreLock());
    Parent* parent = nullptr;
    if (Resolve(parentId, parent) != ZE_OK)
        return L_NULL_ID;
    auto object = std::make_unique<Kind>();
    if (init)
        init(*object);
    Object* added = Adopt(*parent->page, std::move(object), &(parent->*list));
    if (added == nullptr)
        return L_NULL_ID;
    added->openCount = 1;
    return added->id;
}

// Insert: a new Kind after `after` in the parent's list (null: first; an `after` not in it appends), left open.
template <class Kind, class Parent>
_ZS_OBJID Insert(const _ZS_OBJID& parentId, ChildList Parent::*list, const _ZS_OBJID& after,
                 const std::function<void(Kind&)>& init = {})
{
    std::scoped_lock lock(StoreLock());
    Parent* parent = nullptr;
    if (Resolve(parentId, parent) != ZE_OK)
        return L_NULL_ID;
    const Object* afterObject = IsNullId(after) ? nullptr : Find(after);
    if (!IsNullId(after) && afterObject == nullptr)
        return L_NULL_ID;
    auto object = std::make_unique<Kind>();
    if (init)
        init(*object);
    Object* added = AdoptAfter(parent->*list, std::move(object), afterObject);
    if (added == nullptr)
        return L_NULL_ID;
    added->openCount = 1;
    return added->id;
}

// Delete: removes a Kind with its owned subtree.
template <class Kind>
_ZE_ERROR Delete(const _ZS_OBJID& id)
{
    return Write<Kind>(id, [](Kind& object) { DeleteSubtree(object); });
}

// Save: marks a Kind for the next InsertThis on this thread; it stays where it is until then.
template <class Kind>
_ZE_ERROR Detach(const _ZS_OBJID& id)
{
    return Write<Kind>(id, [](Kind& object) { SetPending(&object); });
}

// InsertThis: moves the pending object, which must be a Child, after `after` in the parent's list.
template <class Child, class Parent>
_ZE_ERROR InsertThis(const _ZS_OBJID& parentId, ChildList Parent::*list, const _ZS_OBJID& after)
{
    std::scoped_lock lock(StoreLock());
    Parent* parent = nullptr;
    if (const _ZE_ERROR error = Resolve(parentId, parent); error != ZE_OK)
        return error;
    auto* child = dynamic_cast<Child*>(Pending());
    if (child == nullptr)
        return Pending() == nullptr ? ZE_NOT_FOUND : ZE_WRONG_KIND;
    const Object* afterObject = IsNullId(after) ? nullptr : Find(after);
    if (!IsNullId(after) && afterObject == nullptr)
        return ZE_DEAD_ID;
    const _ZE_ERROR error = MoveTo(*child, parent->*list, afterObject);
    if (error == ZE_OK)
        SetPending(nullptr);
    return error;
}

// Open and Close are counted and never required; a surplus close, or the close of a deleted object, succeeds.
// The close that leaves an object unopened lets go of the copies it handed out (a page's letters, a paragraph's
// text), so that a store read once does not keep them for as long as the page lives.
template <class Kind>
_ZE_ERROR Open(const _ZS_OBJID& id)
{
    return Write<Kind>(id, [](Kind& object) { ++object.openCount; });
}

template <class Kind>
_ZE_ERROR Close(const _ZS_OBJID& id)
{
    std::scoped_lock lock(StoreLock());
    Kind* object = nullptr;
    const _ZE_ERROR error = Resolve(id, object);
    if (error == ZE_DEAD_ID)
        return ZE_OK;
    if (error != ZE_OK)
        return error;
    if (object->openCount > 0)
        --object->openCount;
    if (object->openCount == 0)
        object->ReleaseOut();
    return ZE_OK;
}

// ---- Iterators ----------------------------------------------------------------------------------------------

// Init of an iterator over an owned list: rewinds the cursor; backwards walks from the end.
_ZE_ERROR InitWalk(Object& owner, int iterator, ChildList& list, L_BOOL backwards);
_ZE_ERROR InitWalk(Object& owner, int iterator, IdList& list, L_BOOL backwards);

// Next: the following child that `accept` takes (all, when empty), or the null id and type 0 at the end.
// Either out pointer may be null.
_ZE_ERROR NextChild(Object& owner, int iterator, _ZS_OBJID* child, int32_t* type,
                    const std::function<bool(const Object&)>& accept = {});
// Next over listed ids: skips ids that no longer name a living object, gives their kind in `type`.
_ZE_ERROR NextListed(Object& owner, int iterator, _ZS_OBJID* id, int32_t* type);

// The number of children of `list` that `accept` takes.
int32_t CountChildren(const ChildList& list, const std::function<bool(const Object&)>& accept = {});

// ---- Values kept by the store -------------------------------------------------------------------------------

struct Shape
{
    _ZS_RECT boundingBox{};
    std::vector<_ZS_RECT> rects;

    friend bool operator==(const Shape&, const Shape&) = default;
};

struct ParaFormat
{
    _ZS_PARAFORMAT record{}; // tabs is always null here; the stops are in `tabs`
    std::vector<_ZS_TABSTOP> tabs;
};

struct FontAttr
{
    std::u16string name;
    int32_t family = L_FFDONTCARE;
    int32_t pitch = L_FP_DEFAULT;

    friend bool operator==(const FontAttr&, const FontAttr&) = default;
};

// Copy in: verbatim; a null record is ZE_BAD_ARGUMENT; a count below 0 or rects missing is ZE_BAD_ARGUMENT.
_ZE_ERROR CopyIn(const _ZS_SHAPE* in, Shape& out);
_ZE_ERROR CopyIn(const _ZS_PARAFORMAT* in, ParaFormat& out);
_ZE_ERROR CopyIn(const _ZS_FONTATTR* in, FontAttr& out);
// Copy out: pointers in the record point into the object's out buffers.
void CopyOut(Object& owner, const Shape& in, _ZS_SHAPE* out);
void CopyOut(Object& owner, const ParaFormat& in, _ZS_PARAFORMAT* out);
void CopyOut(Object& owner, const FontAttr& in, _ZS_FONTATTR* out);
// A zero-terminated UTF-16 string handed out from the object's text buffer.
const char16_t* CopyOut(Object& owner, const std::u16string& text);
std::u16string FromWide(const char16_t* text); // null reads as empty

// ---- Page headers -------------------------------------------------------------------------------------------

// The root of a page (local id 1): its physical page and logical page, at most one of each.
struct PageHeader : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_PAGEHEADER;
    PageHeader() : Object(Kind) {}

    ChildList physical{this};
    ChildList logical{this};
    uint32_t pageState = 0;
    uint32_t backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    uint32_t version = 1;
    std::vector<uint32_t> languages;
    std::map<int32_t, int32_t> statistics; // by statistics type; unset types read as 0
};

// ---- Test support -------------------------------------------------------------------------------------------

// Ids of the objects still open, by page number and local id.
std::vector<_ZS_OBJID> OpenObjects();

} // namespace Zelto

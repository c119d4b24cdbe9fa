// Store calls of the document-level mirror classes.
//
// Unlike the page-tree classes, a document object stops at a store failure that matters: DOC_MUST logs the call
// (module "VIMA", the file and line, the call's text, its code, the null id, indent 2) and throws the code as
// _ZE_ERROR. DOC_TRY logs the same way and goes on. DOC_ADD creates an object once; the null id is logged and
// thrown as ZE_BAD_PLACE. An OpenObjectGuard closes what was opened when its scope ends, also when a step throws,
// so a failed read or save leaves nothing open in the store.
#pragma once

#include "Vima/Core/VimaParaFormat.h"
#include "Vima/Core/VimaStoreProtocol.h"
#include "Vima/Document/VimaIdSet.h"
#include "Vima/Geometry/ObjectIds.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#define DOC_MUST(expr) VimaCheckStoreCall(*this, VimaFailurePolicy::Throw, (expr), #expr, __FILE__, __LINE__)
#define DOC_TRY(expr) VimaCheckStoreCall(*this, VimaFailurePolicy::LogAndGoOn, (expr), #expr, __FILE__, __LINE__)
#define DOC_ADD(target, expr)                                                                                          \
    do                                                                                                                 \
    {                                                                                                                  \
        (target) = (expr);                                                                                             \
        if (IsNullId(target))                                                                                          \
            VimaCheckStoreCall(*this, VimaFailurePolicy::Throw, ZE_BAD_PLACE, #target " = " #expr, __FILE__,           \
                               __LINE__);                                                                              \
    } while (false)

// Closes a store object when the scope ends; a failing close is logged only.
class OpenObjectGuard
{
public:
    using CloseCall = _ZE_ERROR (*)(_ZS_OBJID);

    OpenObjectGuard(VimaNode& node, _ZS_OBJID id, CloseCall close, const char* text, const char* file, int line)
        : m_node(node), m_id(id), m_close(close), m_text(text), m_file(file), m_line(line)
    {
    }
    ~OpenObjectGuard()
    {
        VimaCheckStoreCall(m_node, VimaFailurePolicy::LogAndGoOn, m_close(m_id), m_text, m_file, m_line);
    }
    OpenObjectGuard(const OpenObjectGuard&) = delete;
    OpenObjectGuard& operator=(const OpenObjectGuard&) = delete;

private:
    VimaNode& m_node;
    _ZS_OBJID m_id;
    CloseCall m_close;
    const char* m_text;
    const char* m_file;
    int m_line;
};

#define DOC_CLOSE_AT_END(guard, closeFunction)                                                                         \
    const OpenObjectGuard guard(*this, m_ownID, closeFunction, #closeFunction "(m_ownID)", __FILE__, __LINE__)

// Walks an id iterator: `next(id)` gives the store's result and the next id. A failed call is logged and the walk
// goes on with the id it put out, unless that id is the one before (the store did not move on) or null.
template <class Next, class Visit>
void WalkStoreIds(VimaNode& node, const char* text, const char* file, int line, Next next, Visit visit)
{
    _ZS_OBJID id{};
    for (;;)
    {
        const _ZS_OBJID before = id;
        const _ZE_ERROR result = next(id);
        if (!VimaCheckStoreCall(node, VimaFailurePolicy::LogAndGoOn, result, text, file, line) && id == before)
            return;
        if (IsNullId(id))
            return;
        visit(id);
    }
}

// A parameter's name cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define DOC_WALK_IDS(idName, nextExpr, visit)                                                                          \
    WalkStoreIds(                                                                                                      \
        *this, #nextExpr, __FILE__, __LINE__, [&](_ZS_OBJID& idName) -> _ZE_ERROR { return nextExpr; }, visit)
// NOLINTEND(bugprone-macro-parentheses)

// Makes the store's links equal the current set: links what only the current set holds, unlinks what only the
// stored set holds, in one walk of both in id order, then copies current into stored. Failures are logged by the
// calls and the walk goes on, so no id is sent twice.
template <class Link, class Unlink>
void ReconcileIds(const VimaIdSet& current, VimaIdSet& stored, Link link, Unlink unlink)
{
    auto it1 = current.begin();
    auto it2 = stored.begin();
    const ObjIdOrder less;
    while (it1 != current.end() || it2 != stored.end())
    {
        if (it2 == stored.end() || (it1 != current.end() && less(*it1, *it2)))
            link(*it1++);
        else if (it1 == current.end() || less(*it2, *it1))
            unlink(*it2++);
        else
        {
            ++it1;
            ++it2;
        }
    }
    stored = current;
}

// Makes both id sets of an object that was read again hold exactly the ids read. A set that holds them already
// stays as it is, so that reading an object whose links did not change builds no set.
inline void KeepIds(std::vector<_ZS_OBJID> ids, VimaIdSet& current, VimaIdSet& stored)
{
    std::sort(ids.begin(), ids.end(), ObjIdOrder());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const auto holds = [&ids](const VimaIdSet& set)
    { return std::equal(set.begin(), set.end(), ids.begin(), ids.end()); };
    if (!holds(current))
        current = VimaIdSet(ids.begin(), ids.end());
    if (!holds(stored))
        stored = VimaIdSet(ids.begin(), ids.end());
}

// A zero-terminated wide string handed out by the store, or empty when the store gave none.
inline std::u16string StoreString(const char16_t* text)
{
    return text ? std::u16string(text) : std::u16string();
}

// Reads a document font or style and registers it when it names a store object; the one body of the three
// classes' LoadAndRegister.
inline void ReadAndRegister(VimaStoredNode& node)
{
    node.Read();
    if (!IsNullId(node.m_ownID))
        node.RegisterInPage();
}

// The values of a document object as the store last had them, so that a save passes over an object that nothing
// changed since its last read or write. Records are taken field by field as the store keeps them (a paragraph
// format without its tab pointer, then its stops), so two records that hold the same values give the same bytes.
// An empty state equals no object's, so clearing it forces the next write.
//
// The bytes of a paragraph format and a link id fit in the state itself, so the state of most objects lives in
// the object's own memory and a save that checks thousands of them reads no further block for each; a longer
// state (tab stops, names) moves to the heap.
//
// A state made with Against takes the same values but compares them with the given record as they come instead
// of keeping them, so the check before a save allocates nothing; it must not outlive that record.
class VimaStoreState
{
public:
    VimaStoreState() = default;
    VimaStoreState(VimaStoreState&& other) noexcept { *this = std::move(other); }
    VimaStoreState& operator=(VimaStoreState&& other) noexcept
    {
        if (this == &other)
            return *this;
        m_size = other.m_size;
        m_checking = other.m_checking;
        m_equal = other.m_equal;
        m_heap = std::move(other.m_heap);
        std::memcpy(m_inline, other.m_inline, sizeof m_inline);
        other.Clear();
        return *this;
    }
    VimaStoreState(const VimaStoreState&) = delete;
    VimaStoreState& operator=(const VimaStoreState&) = delete;

    // The state checked against keeps the stored state's address in its inline bytes.
    // NOLINTBEGIN(bugprone-sizeof-expression)
    static VimaStoreState Against(const VimaStoreState& stored)
    {
        VimaStoreState state;
        state.m_checking = true;
        const VimaStoreState* const against = &stored;
        std::memcpy(state.m_inline, &against, sizeof against);
        return state;
    }
    // NOLINTEND(bugprone-sizeof-expression)

    template <class T>
    requires std::is_trivially_copyable_v<T> VimaStoreState& Add(const T& value) { return AddBytes(&value, sizeof(T)); }
    VimaStoreState& Add(const std::u16string& text)
    {
        Add(text.size());
        return AddBytes(text.data(), text.size() * sizeof(char16_t));
    }
    VimaStoreState& Add(const VimaParaFormat& format)
    {
        // The fields before the tab pointer, the count after it, then the stops.
        AddBytes(static_cast<const _ZS_PARAFORMAT*>(&format), offsetof(_ZS_PARAFORMAT, tabs));
        Add(format.numberOfTab);
        for (const _ZS_TABSTOP& stop : format.Tabs())
            Add(stop);
        return *this;
    }
    void Clear()
    {
        m_heap.reset();
        m_size = 0;
        m_checking = false;
        m_equal = true;
    }
    bool operator==(const VimaStoreState& other) const
    {
        return m_size != 0 && m_size == other.m_size && std::memcmp(Data(), other.Data(), m_size) == 0;
    }
    // For a state made with Against: whether the values taken are exactly the record's, which is not empty.
    bool Matches() const
    {
        const VimaStoreState* const against = Against();
        return against && m_equal && against->m_size != 0 && m_size == against->m_size;
    }

private:
    // A paragraph format's fields and a link id.
    static constexpr size_t INLINE_BYTES = offsetof(_ZS_PARAFORMAT, tabs) + sizeof(int32_t) + sizeof(_ZS_OBJID);

    // NOLINTBEGIN(bugprone-sizeof-expression)
    const VimaStoreState* Against() const
    {
        if (!m_checking)
            return nullptr;
        const VimaStoreState* against = nullptr;
        std::memcpy(&against, m_inline, sizeof against);
        return against;
    }
    // NOLINTEND(bugprone-sizeof-expression)
    const char* Data() const { return m_heap ? m_heap->data() : m_inline; }
    VimaStoreState& AddBytes(const void* data, size_t size)
    {
        if (!m_checking)
            Append(static_cast<const char*>(data), size);
        else if (m_equal)
        {
            // While checking, the size counts the bytes compared so far.
            const VimaStoreState& against = *Against();
            m_equal = m_size + size <= against.m_size && std::memcmp(against.Data() + m_size, data, size) == 0;
            m_size += static_cast<uint32_t>(size);
        }
        return *this;
    }
    void Append(const char* data, size_t size)
    {
        if (!m_heap && m_size + size <= INLINE_BYTES)
            std::memcpy(m_inline + m_size, data, size);
        else
        {
            if (!m_heap)
                m_heap = std::make_unique<std::string>(m_inline, m_size);
            m_heap->append(data, size);
        }
        m_size += static_cast<uint32_t>(size);
    }

    // The bytes kept; while checking, the bytes compared.
    uint32_t m_size = 0;
    bool m_checking = false;
    bool m_equal = true;
    std::unique_ptr<std::string> m_heap;
    // The bytes, while they fit; while checking, the address of the record compared with.
    char m_inline[INLINE_BYTES];
};

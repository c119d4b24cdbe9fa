// Records kept in the order they were added and found by key.
//
// The key of a record is its leading field or fields: T is a standard-layout record that starts with a K (a
// _ZS_OBJID, or an ObjIdPair for records keyed by two ids). With K equal to T the whole record is the key, ordered
// by its leading id. Keys are unique in the index: a record added while another holds its key stays in the list
// unindexed. Positions stay valid until their record is erased. The list owns its copies; one thread at a time.
#pragma once

#include "Vima/Geometry/ObjectIds.h"

#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

// A key of two object ids: the first decides, then the second.
struct ObjIdPair
{
    _ZS_OBJID first{};
    _ZS_OBJID second{};
};

struct ObjIdPairOrder
{
    bool operator()(const ObjIdPair& a, const ObjIdPair& b) const
    {
        if (ObjIdLess(a.first, b.first))
            return true;
        if (ObjIdLess(b.first, a.first))
            return false;
        return ObjIdLess(a.second, b.second);
    }
};

namespace keyed_list_detail
{
// The leading bytes of a standard-layout record, read as its key.
template <class Lead, class T>
Lead Leading(const T& record)
{
    static_assert(std::is_standard_layout_v<T> && std::is_trivially_copyable_v<Lead> && sizeof(Lead) <= sizeof(T),
                  "a keyed record starts with its key");
    Lead lead{};
    std::memcpy(static_cast<void*>(&lead), static_cast<const void*>(&record), sizeof(Lead));
    return lead;
}

template <class K>
struct KeyOrder
{
    // The whole record as key: ordered by its leading id.
    bool operator()(const K& a, const K& b) const { return ObjIdLess(Leading<_ZS_OBJID>(a), Leading<_ZS_OBJID>(b)); }
};
template <>
struct KeyOrder<_ZS_OBJID> : ObjIdOrder
{
};
template <>
struct KeyOrder<ObjIdPair> : ObjIdPairOrder
{
};
} // namespace keyed_list_detail

template <class K, class T>
class CKeyedList
{
public:
    using Records = std::list<T>;
    using iterator = typename Records::iterator;
    using const_iterator = typename Records::const_iterator;
    using Index = std::map<K, iterator, keyed_list_detail::KeyOrder<K>>;

    CKeyedList() = default;
    // A copy holds its own records and its own index over them; records its source left unindexed stay so.
    CKeyedList(const CKeyedList& other) { CopyFrom(other); }
    CKeyedList& operator=(const CKeyedList& other)
    {
        if (this != &other)
        {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    // A move keeps the records' nodes, so the index stays valid.
    CKeyedList(CKeyedList&&) noexcept = default;
    CKeyedList& operator=(CKeyedList&&) noexcept = default;
    ~CKeyedList() = default;

    static K KeyOf(const T& record)
    {
        if constexpr (std::is_same_v<K, T>)
            return record;
        else
            return keyed_list_detail::Leading<K>(record);
    }

    iterator begin() { return m_records.begin(); }
    iterator end() { return m_records.end(); }
    const_iterator begin() const { return m_records.begin(); }
    const_iterator end() const { return m_records.end(); }
    size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }

    // The indexed record with the key, else end().
    iterator Find(const K& key)
    {
        const auto found = m_index.find(key);
        return found == m_index.end() ? m_records.end() : found->second;
    }

    bool Lookup(const K& key, iterator& out)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return false;
        out = found->second;
        return true;
    }

    // Appends a copy; indexes it unless its key is already indexed. The index position and whether it was
    // indexed.
    std::pair<typename Index::iterator, bool> Add(const T& record) { return Append(record); }
    // The same, taking over the record.
    std::pair<typename Index::iterator, bool> Add(T&& record) { return Append(std::move(record)); }

    // The indexed record with the record's key, or the newly added copy.
    iterator FindOrAdd(const T& record) { return FindOrAppend(record); }
    // The same, taking over the record when it is added.
    iterator FindOrAdd(T&& record) { return FindOrAppend(std::move(record)); }

    // Erases an indexed record and its index entry; the position after it. A record that is not indexed under
    // its current key stays, and end() is returned.
    iterator Erase(iterator pos)
    {
        const auto entry = m_index.find(KeyOf(*pos));
        if (entry == m_index.end() || entry->second != pos)
            return m_records.end();
        m_index.erase(entry);
        if (m_indexOf)
            m_indexOf->erase(&*pos);
        return m_records.erase(pos);
    }

    // Re-indexes a record whose key fields were changed in place. When another record holds the new key, that
    // one keeps it and this record is no longer found by key; an unindexed record stays unindexed.
    void UpdateKey(iterator pos)
    {
        if (!m_indexOf)
            MapIndexEntries();
        const auto back = m_indexOf->find(&*pos);
        if (back == m_indexOf->end())
            return;
        m_index.erase(back->second);
        const auto result = m_index.emplace(KeyOf(*pos), pos);
        if (result.second)
            back->second = result.first;
        else
            m_indexOf->erase(back);
    }

    void Clear()
    {
        m_index.clear();
        m_indexOf.reset();
        m_records.clear();
    }

private:
    template <class Record>
    std::pair<typename Index::iterator, bool> Append(Record&& record)
    {
        const auto pos = m_records.insert(m_records.end(), std::forward<Record>(record));
        const auto result = m_index.emplace(KeyOf(*pos), pos);
        if (result.second && m_indexOf)
            m_indexOf->emplace(&*pos, result.first);
        return result;
    }

    template <class Record>
    iterator FindOrAppend(Record&& record)
    {
        const auto found = Find(KeyOf(record));
        if (found != m_records.end())
            return found;
        Append(std::forward<Record>(record));
        return std::prev(m_records.end());
    }

    void CopyFrom(const CKeyedList& other)
    {
        const std::unordered_set<const T*> indexed = other.IndexedRecords();
        for (const T& record : other.m_records)
        {
            const auto pos = m_records.insert(m_records.end(), record);
            if (indexed.contains(&record))
                m_index.emplace(KeyOf(*pos), pos);
        }
    }

    // The records that an index entry leads to.
    std::unordered_set<const T*> IndexedRecords() const
    {
        std::unordered_set<const T*> indexed;
        for (const auto& [key, pos] : m_index)
            indexed.insert(&*pos);
        return indexed;
    }

    void MapIndexEntries()
    {
        m_indexOf = std::make_unique<std::unordered_map<const T*, typename Index::iterator>>();
        for (auto entry = m_index.begin(); entry != m_index.end(); ++entry)
            m_indexOf->emplace(&*entry->second, entry);
    }

    Records m_records;
    Index m_index;
    // Each indexed record's index entry, so that a key update does not walk the index. Most lists never update
    // a key, so the map is made at the first update and kept from then on.
    std::unique_ptr<std::unordered_map<const T*, typename Index::iterator>> m_indexOf;
};

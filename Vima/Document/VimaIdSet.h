// The ids of linked store objects, each once, in the id order: the page-level ids a document font or style
// stands for, the pages a header or footer shows on.
//
// The ids lie in one sorted vector. A document object of a long document stands for one id of each of many
// pages, which its reads compare and its merges walk: a vector is walked and compared in one sweep of memory,
// where a tree's nodes lie wherever the heap had room. Ids mostly come in rising order (pages are made in
// sequence), so an insertion is nearly always an append. Iterators are invalidated by any insertion or erasure.
#pragma once

#include "Vima/Geometry/ObjectIds.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

class VimaIdSet
{
public:
    using value_type = _ZS_OBJID;
    using const_iterator = std::vector<_ZS_OBJID>::const_iterator;
    using iterator = const_iterator;
    using size_type = size_t;

    VimaIdSet() = default;
    VimaIdSet(std::initializer_list<_ZS_OBJID> ids) : VimaIdSet(ids.begin(), ids.end()) {}
    template <std::input_iterator It>
    VimaIdSet(It first, It last) : m_ids(first, last)
    {
        if (!std::is_sorted(m_ids.begin(), m_ids.end(), ObjIdOrder()))
            std::sort(m_ids.begin(), m_ids.end(), ObjIdOrder());
        m_ids.erase(std::unique(m_ids.begin(), m_ids.end()), m_ids.end());
    }

    const_iterator begin() const { return m_ids.begin(); }
    const_iterator end() const { return m_ids.end(); }
    size_t size() const { return m_ids.size(); }
    bool empty() const { return m_ids.empty(); }
    void clear() { m_ids.clear(); }

    const_iterator find(const _ZS_OBJID& id) const
    {
        const auto it = LowerBound(id);
        return it != m_ids.end() && *it == id ? it : m_ids.end();
    }
    bool contains(const _ZS_OBJID& id) const { return find(id) != m_ids.end(); }
    size_t count(const _ZS_OBJID& id) const { return contains(id) ? 1 : 0; }

    // The id's place, and whether it was added; an id held already stays as it is.
    std::pair<const_iterator, bool> insert(const _ZS_OBJID& id)
    {
        if (m_ids.empty() || ObjIdLess(m_ids.back(), id))
        {
            m_ids.push_back(id);
            return {std::prev(m_ids.end()), true};
        }
        const auto it = LowerBound(id);
        if (it != m_ids.end() && *it == id)
            return {it, false};
        return {m_ids.insert(it, id), true};
    }
    // The number of ids taken out: 1 or 0.
    size_t erase(const _ZS_OBJID& id)
    {
        const auto it = find(id);
        if (it == m_ids.end())
            return 0;
        m_ids.erase(it);
        return 1;
    }

    bool operator==(const VimaIdSet& other) const { return m_ids == other.m_ids; }

private:
    std::vector<_ZS_OBJID>::const_iterator LowerBound(const _ZS_OBJID& id) const
    {
        return std::lower_bound(m_ids.begin(), m_ids.end(), id, ObjIdOrder());
    }

    std::vector<_ZS_OBJID> m_ids;
};
